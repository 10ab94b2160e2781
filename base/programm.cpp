/*
 * Runs the program's start and end: builds the version text, decides read-only mode from switches,
 * a write-protected appointment file and a READONLY.TXT notice, and claims or releases a named
 * reservation in DudUvuvi.ini of the program folder. All state lives in file-scope globals: the
 * read-only flag, the stored version text, the claim this process holds with its hourly renewal
 * timer, an overridable command line and an overridable immediate-end handler. A successful claim
 * fills g_anspruch and starts the timer, whose timeout calls ReservierungErneuern; a release or a
 * lost claim clears both. VersionErmitteln (via StartVermerken) must run before EndeVermerken,
 * which writes the stored text.
 */
#include "base/programm.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/datumstexte.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Product name that begins every message box title and the in-use message.
const QString kProdukt = QStringLiteral("Quendras-Dorvel");

// Only SchreibschutzPruefen and NurLesenSetzen put this back to false; while it is set,
// DateiReservierung neither claims nor releases.
bool g_nurLesen = false;
// Filled only by VersionErmitteln; EndeVermerken writes it as it stands, so it is empty if that
// never ran.
QString g_versionsText;
// True only while ProgrammBeenden runs; if the immediate end never returns it stays true until the
// process is gone.
bool g_endet = false;
// Once BefehlszeileSetzen ran, Befehlszeile returns g_befehlszeile, even an empty one, instead of
// the application's arguments.
bool g_befehlszeileGesetzt = false;
QStringList g_befehlszeile;
// When set, ProgrammSofortBeenden calls this instead of ending the process.
std::function<void(int)> g_sofortEnde;

// The claim this process holds: reservation name and the user name written as holder.
struct Anspruch {
    // Set only after the claim was written and read back. name is the rewritten section suffix;
    // benutzer is the holder name that was written, so release and renewal compare the file
    // against it rather than against a freshly read Benutzername.
    bool gehalten = false;
    QString name;
    QString benutzer;
};
Anspruch g_anspruch;
// A QPointer reads as null once the timer is deleted with its parent application, so
// erneuerungStarten then creates a new one.
QPointer<QTimer> g_erneuerung;
// A running program renews its claim well within the 5-hour lapse.
constexpr int kErneuernMs = 60 * 60 * 1000;

// Message texts use "~" as line break: "a~~b" becomes "a\r\n\r\nb".
QString crlf(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

// Resolved on each call, so the name found follows the folder's current contents.
QString dudUvuvi()
{
    return platform::resolveIn(ProgrammOrdner(), QStringLiteral("DudUvuvi.ini"));
}

// Claim and release of the reservation run under this lock, so that two starts cannot both
// find the reservation free. When the lock cannot be had (folder not writable, a hung
// holder) the step runs without it rather than blocking the start.
class ReservierungsSperre
{
public:
    // The lock file sits beside DudUvuvi.ini in the program folder.
    ReservierungsSperre()
        : m_lock(ProgrammOrdner() + QStringLiteral("/DudUvuvi.ini.reservierung.lock"))
    {
        // A lock file older than 30 seconds counts as stale and can be taken over, so a crashed
        // holder blocks later starts only that long.
        m_lock.setStaleLockTime(30000);
        // Waits at most 5 seconds; the result is ignored, so the guarded step runs either way, and
        // QLockFile releases on destruction only what it got.
        m_lock.tryLock(5000);
    }

private:
    QLockFile m_lock;
};

// Minute boundaries between two moments (like counting "n" intervals).
qint64 minutenGrenzen(const QDateTime &von, const QDateTime &bis)
{
    // Counts whole minutes from date and wall-clock time, ignoring seconds: 10:59:59 to 11:00:00
    // gives 1, 11:00:00 to 11:00:59 gives 0.
    auto minuten = [](const QDateTime &d) {
        return d.date().toJulianDay() * 1440 + d.time().hour() * 60 + d.time().minute();
    };
    return minuten(bis) - minuten(von);
}

// Returns iniWrite's success, which the claim needs to notice an unwritable file; the IniSchreiben
// calls here have their result ignored.
bool schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    return platform::iniWrite(dudUvuvi(), abschnitt, schluessel, wert);
}

void erneuerungStarten()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object no renewal runs.
    if (!app)
        return;
    if (!g_erneuerung) {
        // Parented to the application, so it is deleted with it; created once and reused, and
        // start() restarts the full hour.
        g_erneuerung = new QTimer(app);
        g_erneuerung->setInterval(kErneuernMs);
        // ReservierungErneuern may itself stop this timer when the file names another holder.
        QObject::connect(g_erneuerung.data(), &QTimer::timeout, [] { ReservierungErneuern(); });
    }
    g_erneuerung->start();
}

void erneuerungAnhalten()
{
    if (g_erneuerung)
        g_erneuerung->stop();
}

bool schreibgeschuetzt(const QFileInfo &fi)
{
    // No write bit for anybody is the read-only attribute (also for root); a file this user
    // may not write counts the same.
    const QFileDevice::Permissions schreib = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return !(fi.permissions() & schreib) || !fi.isWritable();
}

} // namespace

// --- Version ---------------------------------------------------------------------------

int VersionHaupt() { return 4; }
int VersionNeben() { return 10; }
int VersionRevision() { return 0; }

QString VersionErmitteln()
{
    // With 4, 10 and 0 this gives "4.100000"; the widths are minimums, so a larger number is not
    // cut.
    g_versionsText = QStringLiteral("%1.%2%3")
                         .arg(VersionHaupt())
                         .arg(VersionNeben(), 2, 10, QLatin1Char('0'))
                         .arg(VersionRevision(), 4, 10, QLatin1Char('0'));
    return g_versionsText;
}

QString VersionsText()
{
    return g_versionsText;
}

QString VersionsAnzeige()
{
    // Same numbers with dots, computed afresh, so it does not depend on VersionErmitteln having
    // run.
    return QStringLiteral("%1.%2.%3")
        .arg(VersionHaupt())
        .arg(VersionNeben(), 2, 10, QLatin1Char('0'))
        .arg(VersionRevision(), 4, 10, QLatin1Char('0'));
}

// --- Read-only mode ----------------------------------------------------------------------

bool NurLesen()
{
    return g_nurLesen;
}

void NurLesenSetzen(bool wert)
{
    g_nurLesen = wert;
}

void SchreibschutzPruefen()
{
    SchreibschutzPruefen(Befehlszeile());
}

void SchreibschutzPruefen(const QStringList &argumente)
{
    // Starts from false, so each call re-evaluates every source and drops a read-only mode set
    // earlier, for instance by the reservation.
    g_nurLesen = false;

    if (SchalterGesetzt(argumente, QStringLiteral("readonly")) || SchalterGesetzt(argumente, QStringLiteral("/readonly")))
        g_nurLesen = true;

    // The first appointment file of the program folder, in the order a listing gives.
    const QFileInfoList dateien =
        QDir(ProgrammOrdner()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Only the first "dvl" file in case-insensitive name order is checked; the loop stops after it
    // whether or not it was protected.
    for (const QFileInfo &fi : dateien) {
        if (fi.suffix().compare(QStringLiteral("dvl"), Qt::CaseInsensitive) != 0)
            continue;
        if (DateiVorhanden(fi.absoluteFilePath()) && schreibgeschuetzt(fi))
            g_nurLesen = true;
        break;
    }

    // The notice file: the one in the current folder wins over the one in its parent.
    const QString aktuell = QDir::currentPath();
    const QString eltern = QDir::cleanPath(aktuell + QStringLiteral("/.."));
    QString hinweis;
    const QString obenDatei = platform::resolveIn(eltern, QStringLiteral("READONLY.TXT"));
    // isFile keeps a folder named READONLY.TXT from counting.
    if (QFileInfo(obenDatei).isFile())
        hinweis = obenDatei;
    const QString hierDatei = platform::resolveIn(aktuell, QStringLiteral("READONLY.TXT"));
    if (QFileInfo(hierDatei).isFile())
        hinweis = hierDatei;
    if (hinweis.isEmpty())
        return;

    // Any notice file forces read-only, even when it cannot be read or holds only blank lines;
    // only the message depends on its text.
    g_nurLesen = true;

    QStringList zeilen;
    if (!platform::readTextLines(hinweis, zeilen))
        return;
    QString text;
    // Lines are joined with "\r" and then any "~" in the file also becomes "\r\n"; trailing breaks
    // are then stripped, so lines "a" and "" give "a".
    for (const QString &z : zeilen)
        text += z + QLatin1Char('\r');
    text = crlf(text);
    while (!text.isEmpty() && (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n'))))
        text.chop(1);
    if (text.isEmpty())
        return;

    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    // More than 600 characters shows the first 600 plus "...".
    if (text.size() > 600)
        text = text.left(600) + QStringLiteral("...");
    platform::MsgBox(text, platform::vbOKOnly | platform::vbInformation, kProdukt + QStringLiteral(", nur Leserechte"));
}

// --- Command line ------------------------------------------------------------------------

QStringList Befehlszeile()
{
    if (g_befehlszeileGesetzt)
        return g_befehlszeile;
    // mid(1) drops the program path, the first argument.
    return QCoreApplication::arguments().mid(1);
}

void BefehlszeileSetzen(const QStringList &argumente)
{
    g_befehlszeile = argumente;
    g_befehlszeileGesetzt = true;
}

bool SchalterGesetzt(const QString &schalter)
{
    return SchalterGesetzt(Befehlszeile(), schalter);
}

bool SchalterGesetzt(const QStringList &argumente, const QString &schalter)
{
    // Each argument is trimmed before the comparison; the switch is compared as given.
    for (const QString &a : argumente)
        if (a.trimmed().compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString SchalterWert(const QString &praefix)
{
    return SchalterWert(Befehlszeile(), praefix);
}

QString SchalterWert(const QStringList &argumente, const QString &praefix)
{
    // Arguments are not trimmed here, and the first that begins with the prefix wins.
    for (const QString &a : argumente)
        if (a.startsWith(praefix, Qt::CaseInsensitive))
            return a.mid(praefix.size());
    return QString();
}

// --- Multi-user reservation --------------------------------------------------------------

bool DateiReservierung(int modus, QString &name)
{
    // Read-only mode neither claims nor releases, and reports success.
    if (g_nurLesen)
        return true;
    // The caller's string is rewritten in place; an empty name stays empty and gives the section
    // "UserJetzt_".
    if (!name.isEmpty())
        name = Anfangsbuchstaben(name);

    const QString dud = dudUvuvi();
    // The key is written back with the value just read, so it appears in the file with its default
    // "0"; any value Val turns nonzero switches the reservation off.
    const QString aus = IniLesen(dud, QStringLiteral("Allgemein"), QStringLiteral("NoDudUvuvi"), QStringLiteral("0"));
    IniSchreiben(dud, QStringLiteral("Allgemein"), QStringLiteral("NoDudUvuvi"), aus);
    if (Val(aus) != 0)
        return true;

    const QString abschnitt = QStringLiteral("UserJetzt_") + name;

    if (modus == 0) {
        // Only the holder gives the reservation up.
        const QString selbst = (g_anspruch.gehalten && g_anspruch.name == name) ? g_anspruch.benutzer : Benutzername();
        {
            ReservierungsSperre sperre;
            const QString inhaber = IniLesen(dud, abschnitt, QStringLiteral("User"));
            // Clears User only when the file names this user; Seit and the section stay.
            if (!inhaber.isEmpty() && inhaber == selbst)
                schreiben(abschnitt, QStringLiteral("User"), QStringLiteral(""));
        }
        // The local claim is dropped even when the file named someone else.
        if (g_anspruch.name == name) {
            g_anspruch = Anspruch();
            erneuerungAnhalten();
        }
        return true;
    }
    // Any modus other than 0 and 1 does nothing and returns true.
    if (modus != 1)
        return true;

    const QString selbst = Benutzername();
    QString inhaber;
    QDateTime seit;
    bool beansprucht = false;
    {
        ReservierungsSperre sperre;
        inhaber = IniLesen(dud, abschnitt, QStringLiteral("User"));
        const QString seitText = IniLesen(dud, abschnitt, QStringLiteral("Seit"));
        const QDateTime jetzt = platform::now();
        // A missing or unreadable Seit counts as 1970, far beyond the lapse, so such a holder is
        // ignored.
        if (!platform::parseStoredDateTime(seitText, jetzt, seit))
            seit = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
        // More than 300 minute boundaries in either direction lapse the claim: Seit 08:00 and now
        // 13:01 gives 301, free; 13:00 gives 300, still held.
        if (qAbs(minutenGrenzen(seit, jetzt)) > 300)
            inhaber.clear();
        // The user's own name counts as free, so a restart by the same user claims again.
        if (inhaber == selbst)
            inhaber.clear();
        if (inhaber.isEmpty()) {
            // && stops at the first failed write, so Seit is written only after User.
            beansprucht = schreiben(abschnitt, QStringLiteral("User"), selbst)
                && schreiben(abschnitt, QStringLiteral("Seit"), platform::dateTimeText(jetzt));
            if (beansprucht) {
                // Read back: another start may have written in between without the lock.
                beansprucht = IniLesen(dud, abschnitt, QStringLiteral("User")) == selbst;
            }
        }
    }

    // A free slot with beansprucht false means a write failed or the read-back found another name;
    // both end in read-only mode with this notice.
    if (inhaber.isEmpty()) {
        if (beansprucht) {
            // The claim is recorded only now, after the read-back matched.
            g_anspruch = {true, name, selbst};
            erneuerungStarten();
            return true;
        }
        g_nurLesen = true;
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(crlf(QStringLiteral("Die Termindaten konnten nicht für Sie reserviert werden, weil die Datei "
                                             "»DudUvuvi.ini« im Programmordner nicht geschrieben werden kann.~~"
                                             "Das Programm wird schreibgeschützt geöffnet.")),
                         platform::vbOKOnly | platform::vbExclamation, kProdukt + QStringLiteral(" Datei-Reservierung"));
        return true;
    }

    // Another user holds the data.
    QString text = kProdukt;
    if (!name.isEmpty())
        text += QStringLiteral(" (") + name + QStringLiteral(")");
    // The age of the claim goes to DauerText in whole seconds.
    text += QStringLiteral(" wird seit ") + DauerText(double(qAbs(seit.secsTo(platform::now())))) + QStringLiteral(" von ")
        + inhaber + QStringLiteral(" genutzt.");
    text += QStringLiteral("~~Wählen Sie bitte ...");
    text += QStringLiteral("~~OK, um das Programm schreibgeschützt zu öffnen.");
    text += QStringLiteral("~~Abbrechen, um das Programm nicht zu starten.~");
    text = crlf(text);
    const QString titel = kProdukt + QStringLiteral(" Datei-Reservierung");

    KlangAusgeben(QStringLiteral("#SystemHand"));
    // Cancel is the default button; any answer other than OK, closing included, leads to the end
    // below.
    const int antwort = MsgBoxMitHilfe(text,
                                       platform::vbOKCancel | platform::vbCritical | platform::vbDefaultButton2,
                                       titel, QStringLiteral("Dorvel.hlp"), 3004);
    if (antwort == platform::vbOK) {
        g_nurLesen = true;
        return true;
    }

    // Only with a nonzero Benutzechrichtigen is a message asked for, prefilled with this user's
    // name; it is stored with recipient and time in the single Nachricht section, replacing any
    // earlier one.
    const QString melden = IniLesen(dud, QStringLiteral("Allgemein"), QStringLiteral("Benachrichtigen"), QStringLiteral("0"));
    if (Val(melden) != 0) {
        const QString nachricht =
            InputBoxMitHilfe(QStringLiteral("Bitte geben Sie eine Nachricht für ") + inhaber + QStringLiteral(" ein."), titel,
                             selbst + QStringLiteral(" möchte auch mal ") + kProdukt + QStringLiteral(" benutzen."),
                             QStringLiteral("Dorvel.hlp"), 3004);
        if (!nachricht.isEmpty()) {
            IniSchreiben(dud, QStringLiteral("Nachricht"), QStringLiteral("Text"), nachricht);
            IniSchreiben(dud, QStringLiteral("Nachricht"), QStringLiteral("User"), inhaber);
            IniSchreiben(dud, QStringLiteral("Nachricht"), QStringLiteral("Date"), platform::dateTimeText(platform::now()));
        }
    }
    // Read-only is set first, so a test handler that makes ProgrammSofortBeenden return leaves the
    // process read-only, and false tells the caller to stop.
    g_nurLesen = true;
    ProgrammSofortBeenden(0);
    return false;
}

bool DateiReservierung(int modus)
{
    // Uses the section "UserJetzt_" with no name part.
    QString leer;
    return DateiReservierung(modus, leer);
}

bool ReservierungErneuern()
{
    // Without a held claim nothing is written.
    if (!g_anspruch.gehalten)
        return false;
    const QString abschnitt = QStringLiteral("UserJetzt_") + g_anspruch.name;
    bool erneuert = false;
    {
        ReservierungsSperre sperre;
        // Seit is written only while the file still names the stored holder.
        if (IniLesen(dudUvuvi(), abschnitt, QStringLiteral("User")) == g_anspruch.benutzer)
            erneuert = schreiben(abschnitt, QStringLiteral("Seit"), platform::dateTimeText(platform::now()));
    }
    // A failed write while the file still names this holder keeps the claim and the timer for the
    // next try; only another name, read again outside the lock, drops it.
    if (!erneuert && IniLesen(dudUvuvi(), abschnitt, QStringLiteral("User")) != g_anspruch.benutzer) {
        // Someone else holds it now: stop renewing, and never release it at the end.
        g_anspruch = Anspruch();
        erneuerungAnhalten();
    }
    return erneuert;
}

// --- Settings migration, start and end -----------------------------------------------------

void IniDateienUmstellen()
{
    const QString win = WindowsOrdner();
    // Each copy runs only when the new file is missing and the old one exists, so it happens once.
    if (!DateiVorhanden(win + QStringLiteral("/Quendra.ini"))) {
        const QString alt = platform::resolveIn(win, QStringLiteral("Varnok.ini"));
        if (DateiVorhanden(alt)) {
            QFile::copy(alt, win + QStringLiteral("/Quendra.ini"));
            static const char16_t *const zeilen[9] = {
                u"",
                u"",
                u"Alle Einstellungen werden ab Programmversion 2001.04",
                u"in der Datei »Quendra.ini« gespeichert.",
                u"",
                u"Diese Datei »Varnok.ini« wird nur noch",
                u"von älteren Versionen verwendet.",
                u"",
                u"",
            };
            // Each line starts with "-", its text framed by spaces, padded with "-" to 99
            // characters; an empty text gives 99 dashes, and the keys run "Info-01" to "Info-09".
            for (int n = 1; n <= 9; ++n) {
                const QString text = QString::fromUtf16(zeilen[n - 1]);
                QString zeile = QStringLiteral("-");
                if (!text.isEmpty())
                    zeile += QLatin1Char(' ') + text + QLatin1Char(' ');
                while (zeile.size() < 99)
                    zeile += QLatin1Char('-');
                IniSchreiben(alt, QStringLiteral("Allgemein"), QStringLiteral("Info-0") + QString::number(n), zeile);
            }
        }
    }
    // The printer settings are copied independently of the main settings, also only once.
    if (DateiVorhanden(win + QStringLiteral("/Quen_Prn.ini")))
        return;
    const QString altPrn = platform::resolveIn(win, QStringLiteral("VnokPrn.ini"));
    if (!DateiVorhanden(altPrn))
        return;
    QFile::copy(altPrn, win + QStringLiteral("/Quen_Prn.ini"));
}

void StartVermerken()
{
    VersionErmitteln();
}

void EndeVermerken()
{
    // The real folder, unchanged: the scheduler and the launcher start programs from it.
    QString dir = ProgrammOrdner();
    // An empty program folder is recorded as "/", so Dir is never empty.
    if (dir.isEmpty())
        dir = QStringLiteral("/");
    IniSchreiben(QString(), QString(), QStringLiteral("Dir"), dir);
    IniSchreiben(QString(), QString(), QStringLiteral("Ver"), g_versionsText);
    // VerBit is "32" before the version text, for example "324.100000".
    IniSchreiben(QString(), QString(), QStringLiteral("VerBit"), QStringLiteral("32") + g_versionsText);
}

void ProgrammBeenden(int code)
{
    g_endet = true;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        // Closing handlers run; a program without windows has no such slot.
        if (app->metaObject()->indexOfMethod("closeAllWindows()") >= 0)
            QMetaObject::invokeMethod(app, "closeAllWindows", Qt::DirectConnection);
        // One pass over pending events lets work queued by the closing handlers run before the
        // end.
        QCoreApplication::processEvents();
    }
    ProgrammSofortBeenden(code);
    // Reached only when a test handler returned from ProgrammSofortBeenden.
    g_endet = false;
}

bool ProgrammEndetGerade()
{
    return g_endet;
}

void ProgrammSofortBeenden(int code)
{
    if (g_sofortEnde) {
        g_sofortEnde(code);
        return;
    }
    // Flushes all C streams, because _Exit skips atexit handlers, static destructors and stream
    // flushing.
    std::fflush(nullptr);
    std::_Exit(code);
}

void setSofortEndeHandler(std::function<void(int)> handler)
{
    g_sofortEnde = std::move(handler);
}

int LaufzeitMillisekunden()
{
    const QString sekunden = qEnvironmentVariable("QUENDRA_LAUFZEIT");
    // The upper bound of int's maximum divided by 1000 (2147483 seconds) keeps the product within
    // int: at most 2147483000 milliseconds.
    return int(platform::ganzeZahl<qint64>(QStringView(sekunden), 0, std::numeric_limits<int>::max() / 1000) * 1000);
}

// --- Starting programs -------------------------------------------------------------------

QString ProgrammDateiFinden(const QString &name, const QString &ordner)
{
    // "Tools\Foo.EXE" becomes "Tools/Foo.EXE", and the candidates are "Tools/Foo" first, then
    // "Tools/Foo.EXE".
    QString n = platform::slashes(name.trimmed());
    if (n.isEmpty())
        return QString();
    const QString basis = platform::slashes(ordner.trimmed());
    QStringList namen;
    if (n.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        namen << n.left(n.size() - 4);
    namen << n;

    auto datei = [](const QString &p) {
        const QFileInfo fi(p);
        return fi.isFile() ? fi.absoluteFilePath() : QString();
    };

    for (const QString &k : namen) {
        // A name with a folder counts from ordner (itself taken from the current folder) or the
        // current folder, and is never searched for elsewhere.
        if (k.contains(u'/')) {
            QString p = k;
            if (QDir::isRelativePath(p))
                p = (basis.isEmpty() ? QDir::currentPath() : QDir(QDir::currentPath()).absoluteFilePath(basis))
                    + QLatin1Char('/') + p;
            const QString f = datei(platform::resolve(QDir::cleanPath(p)));
            if (!f.isEmpty())
                return f;
            continue;
        }
        // A bare name is looked for in the program folder, then ordner, then the current folder,
        // then the search path; candidates run in turn, so "Foo" on the path wins over "Foo.EXE"
        // in the program folder.
        QStringList ordnerListe{ProgrammOrdner()};
        if (!basis.isEmpty())
            ordnerListe << QDir(QDir::currentPath()).absoluteFilePath(basis);
        ordnerListe << QDir::currentPath();
        for (const QString &o : ordnerListe) {
            const QString f = datei(platform::resolveIn(o, k));
            if (!f.isEmpty())
                return f;
        }
        const QString imPfad = QStandardPaths::findExecutable(k);
        if (!imPfad.isEmpty())
            return imPfad;
    }
    return QString();
}

bool ProgrammAusfuehren(const QString &befehlszeile, const QString &ordner)
{
    // Splits on blanks, keeping double-quoted parts together; the first part is the program.
    QStringList teile = QProcess::splitCommand(befehlszeile);
    if (teile.isEmpty())
        return false;
    QString arbeitsordner;
    if (!ordner.trimmed().isEmpty()) {
        // The working folder counts from the current folder and must exist, otherwise nothing is
        // searched or started.
        arbeitsordner = platform::resolve(QDir(QDir::currentPath()).absoluteFilePath(platform::slashes(ordner.trimmed())));
        if (!QFileInfo(arbeitsordner).isDir())
            return false;
    }
    // takeFirst leaves only the arguments in teile, and the working folder also serves as the
    // search folder for a relative program name.
    const QString programm = ProgrammDateiFinden(teile.takeFirst(), arbeitsordner);
    if (programm.isEmpty())
        return false;
    return platform::ProgrammStartenOhneShell(programm, teile, arbeitsordner);
}
