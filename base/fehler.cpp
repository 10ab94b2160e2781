/*
 * Turns error numbers into German messages and reports them. A table gives each classic run-time
 * error number its text, FehlerTipp adds a hint for some numbers, and SystemFehlerNummer and
 * DateiFehlerNummer map errno codes and file conditions onto those numbers. FehlerMelden records
 * the error in [Fehler] of the settings, plays the system sound and asks whether to print. On yes,
 * FehlerProtokoll builds the protocol lines, which go to the installed output or, without one,
 * into a text file in the temp folder that is also shown in a message box. Three process-wide
 * hooks, for screen and printer details, the data folder and the protocol output, are set through
 * their setters before an error is reported.
 */
#include "base/fehler.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

#include <cerrno>

#include <unistd.h>

#include <utility>

namespace {

// One number and its UTF-16 text; FehlerText searches the table linearly and returns the first
// match.
struct Eintrag {
    int nummer;
    const char16_t *text;
};

// German texts of the classic run-time error numbers.
const Eintrag kFehlerTexte[] = {
    {3, u"Return ohne GoSub"},
    {5, u"Unzulässiger Prozeduraufruf oder ungültiges Argument"},
    {6, u"Überlauf"},
    {7, u"Nicht genügend Speicher"},
    {9, u"Index außerhalb des gültigen Bereichs"},
    {10, u"Datenfeld ist unveränderlich oder momentan gesperrt"},
    {11, u"Division durch Null"},
    {13, u"Typen unverträglich"},
    {14, u"Nicht genügend Zeichenfolgenspeicher"},
    {16, u"Ausdruck zu komplex"},
    {17, u"Angeforderte Operation nicht durchführbar"},
    {18, u"Unterbrechung durch Benutzer"},
    {20, u"Fortsetzen ohne Fehler nicht möglich"},
    {28, u"Nicht genügend Stapelspeicher"},
    {35, u"Sub, Function oder Property nicht definiert"},
    {47, u"Zu viele Clients für DLL-Anwendung"},
    {48, u"Fehler beim Laden einer DLL"},
    {49, u"Falsche DLL-Aufrufkonvention"},
    {51, u"Interner Fehler"},
    {52, u"Dateiname oder -nummer falsch"},
    {53, u"Datei nicht gefunden"},
    {54, u"Dateimodus falsch"},
    {55, u"Datei bereits geöffnet"},
    {57, u"Fehler beim Lesen/Schreiben auf Gerät"},
    {58, u"Datei existiert bereits"},
    {59, u"Falsche Datensatzlänge"},
    {61, u"Datenträger voll"},
    {62, u"Einlesen hinter Dateiende"},
    {63, u"Falsche Datensatznummer"},
    {64, u"Dateiname falsch"},
    {67, u"Zu viele Dateien"},
    {68, u"Gerät nicht verfügbar"},
    {70, u"Zugriff verweigert"},
    {71, u"Datenträger nicht bereit"},
    {74, u"Umbenennen bei Angabe unterschiedlicher Laufwerke nicht möglich"},
    {75, u"Fehler beim Zugriff auf Pfad/Datei"},
    {76, u"Pfad nicht gefunden"},
    {91, u"Objektvariable oder With-Blockvariable nicht festgelegt"},
    {92, u"For-Schleife nicht initialisiert"},
    {93, u"Ungültige Musterzeichenfolge"},
    {94, u"Unzulässige Verwendung von Null"},
    {321, u"Ungültiges Dateiformat"},
    {322, u"Erforderliche temporäre Datei kann nicht angelegt werden"},
    {380, u"Unzulässiger Eigenschaftswert"},
    {381, u"Unzulässiger Index für Eigenschaften-Array"},
    {429, u"Objekterstellung durch ActiveX-Komponente nicht möglich"},
    {438, u"Objekt unterstützt diese Eigenschaft oder Methode nicht"},
    {480, u"AutoRedraw-Bild kann nicht erstellt werden"},
    {481, u"Ungültiges Bild"},
    {482, u"Druckerfehler"},
    {483, u"Druckertreiber unterstützt angegebene Eigenschaft nicht"},
    {484, u"Problem beim Abrufen von Druckerinformationen vom System. Stellen Sie sicher, dass der Drucker korrekt eingerichtet ist"},
    {485, u"Ungültiger Bildtyp"},
    {486, u"Formularbild kann nicht mit diesem Druckertyp gedruckt werden"},
    {8015, u"Einstellungen für Kommunikationsanschluss konnten nicht festgelegt werden"},
    {8018, u"Operation nur gültig, wenn der Anschluss geöffnet ist"},
    {8002, u"Ungültige Anschlussnummer"},
    {8005, u"Anschluss bereits geöffnet"},
    {8012, u"Gerät ist nicht geöffnet"},
};

// Function-local statics are created on first use, so a hook can be set at any time, even from
// static initialisation elsewhere; an empty function means no hook is installed.
std::function<ProtokollAngaben()> &angabenQuelle()
{
    static std::function<ProtokollAngaben()> q;
    return q;
}

std::function<QString()> &datenOrdnerQuelle()
{
    static std::function<QString()> q;
    return q;
}

std::function<void(const QStringList &)> &protokollAusgabe()
{
    static std::function<void(const QStringList &)> a;
    return a;
}

// The running program as its file is named, with the system's spelling of its name.
QString programmDatei()
{
    // A case-insensitive match against the known program names returns the fixed spelling from the
    // list; any other name comes back unchanged.
    const QString n = platform::programName();
    static const char *const namen[] = {"Dorvelin", "Dorvel", "Dorvelol", "DorvMemo"};
    for (const char *name : namen) {
        if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    }
    return n;
}

// The files whose presence and date the protocol lists, from the System folder.
const char *const kHilfsdateien[] = {
    "Asycfilt.dll", "Comcat.dll", "Comctl32.ocx", "Comctl32.dll", "Comdlg32.ocx", "Ctl3d32.dll",
    "Msacal70.ocx", "Mscal.ocx", "Mscomm32.ocx", "Msflxgrd.ocx", "Msmask32.ocx",
    "libQt6Core.so.6", "libQt6Widgets.so.6",
    "Oleaut32.dll", "Olepro32.dll", "Divo32.dll", "Stdole2.tlb", "Tabctl32.ocx",
};

// "~" becomes CRLF, as in the notice texts of the other modules.
QString tilde(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

// Pads to the given width and cuts longer text, so a 40-character path shrinks to 35 and the date
// column stays aligned.
QString ausfuellen(const QString &text, int breite)
{
    return text.leftJustified(breite, u' ', true);
}

// Settings of the maker's address at the end of the protocol.
QString hersteller(const char *schluessel, const QString &vorgabe)
{
    // An empty file argument reads the settings file that IniLesen uses by default; a missing key
    // gives the default.
    return IniLesen(QString(), QStringLiteral("Hersteller"), QLatin1String(schluessel), vorgabe);
}

void protokollAlsText(const QStringList &zeilen)
{
    const QString pfad = TempOrdner() + QStringLiteral("/Fehlerprotokoll.txt");
    // The message names the file only when the atomic write succeeded; otherwise only the text is
    // shown.
    const bool gesichert = platform::writeFileAtomic(pfad, platform::joinCrLf(zeilen));
    QString text = zeilen.join(QStringLiteral("\r\n")).trimmed();
    if (gesichert)
        text += QStringLiteral("\r\n\r\nDas Protokoll wurde in der Datei »") + pfad + QStringLiteral("« gesichert.");
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Fehlerprotokoll"));
}

} // namespace

// Any number not in the table, negatives included, gives the generic application error text.
QString FehlerText(int nummer)
{
    for (const Eintrag &e : kFehlerTexte) {
        if (e.nummer == nummer)
            return QString::fromUtf16(e.text);
    }
    return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
}

// Returns an empty string for numbers without a hint, and FehlerMelden then adds nothing.
QString FehlerTipp(int nummer)
{
    switch (nummer) {
    case 482:
        return QStringLiteral("Tipp: Ist der Drucker angeschaltet?");
    case 52:
    case 53:
    case 64:
    case 75:
    case 76:
        return QStringLiteral("Tipp: Ist der Dateiname in Ordnung?");
    case 70:
        return QStringLiteral("Tipp: Ist der Schreibschutz entfernt?");
    case 71:
        return QStringLiteral("Tipp: Ist eine Diskette eingelegt?");
    case 380:
        return QStringLiteral("Tipp: Evtl. andere Schriftart wählen.");
    default:
        return QStringLiteral("");
    }
}

namespace {

// True when the folder of the path exists. A relative path lies in the current folder, which
// may have been removed meanwhile (the system still finds "." there, as an empty shell).
bool ordnerDa(const QString &pfad)
{
    const QString p = platform::slashes(pfad);
    // When the current folder is gone, a relative path has no folder even if "." still resolves.
    if (QDir::isRelativePath(p) && !platform::currentFolderExists())
        return false;
    return QFileInfo(QFileInfo(p).absolutePath()).isDir();
}

} // namespace

// Maps an errno code to a run-time error number, 0 staying 0 and unknown codes giving 75. For
// ENOENT on "/a/b/c.txt", an existing "/a/b" gives 53 (file not found), otherwise 76 (path not
// found).
int SystemFehlerNummer(int systemFehler, const QString &pfad)
{
    switch (systemFehler) {
    case 0:
        return 0;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return 61;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return 70;
    case ENOENT:
        // A missing folder on the way, or the file itself.
        return ordnerDa(pfad) ? 53 : 76;
    case ENOTDIR:
    case ELOOP:
        return 76;
    case ENAMETOOLONG:
    case EILSEQ:
        return 64;
    case EEXIST:
        return 58;
    case EMFILE:
    case ENFILE:
        return 67;
    case EIO:
        return 57;
    case ENXIO:
    case ENODEV:
        return 68;
    case ENOMEDIUM:
        return 71;
    case EXDEV:
        return 74;
    case ENOMEM:
        return 7;
    default:
        return 75;
    }
}

// For example, ENOSPC gives "Datenträger voll (61).".
QString SystemFehlerText(int systemFehler, const QString &pfad)
{
    const int nummer = SystemFehlerNummer(systemFehler, pfad);
    return FehlerText(nummer) + QStringLiteral(" (") + QString::number(nummer) + QStringLiteral(").");
}

namespace {

bool gleicherPfad(const QString &a, const QString &b)
{
    // Compares absolute paths, so a relative and an absolute spelling of the same file match;
    // symbolic links are not resolved.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

// Checks run in order: a blank name gives 52; next, the last helper error if it concerned this
// path, given in either the raw or the resolved spelling. After that: a missing folder gives 76, a
// directory 75, a missing file 53 when reading and, when writing, 75 or 70 depending on whether
// the folder is writable, and a permission lack 70; anything else is 75.
int DateiFehlerNummer(const QString &pfad, bool schreiben)
{
    if (pfad.trimmed().isEmpty())
        return 52;
    const QString p = platform::resolve(pfad);
    // The system's own error of the helper call that just failed on this file.
    const platform::FileError zuletzt = platform::lastFileError();
    if (zuletzt.code != 0 && (gleicherPfad(zuletzt.path, pfad) || gleicherPfad(zuletzt.path, p)))
        return SystemFehlerNummer(zuletzt.code, zuletzt.path);
    const QFileInfo info(p);
    const QString ordner = info.absolutePath();
    if (!ordnerDa(p))
        return 76;
    if (info.isDir())
        return 75;
    if (!info.exists())
        return schreiben ? (QFileInfo(ordner).isWritable() ? 75 : 70) : 53;
    if (schreiben ? !info.isWritable() : !info.isReadable())
        return 70;
    return 75;
}

// Zero asks for available memory, any other value for total physical memory; e.g. 2,000,000 pages
// of 4096 bytes give 8,192,000,000. Returns 0 when sysconf fails.
qint64 Arbeitsspeicher(int welche)
{
    const long seiten = sysconf(welche != 0 ? _SC_PHYS_PAGES : _SC_AVPHYS_PAGES);
    const long groesse = sysconf(_SC_PAGESIZE);
    if (seiten <= 0 || groesse <= 0)
        return 0;
    return qint64(seiten) * qint64(groesse);
}

// Accepts the classic processor type numbers; unknown numbers give an empty string.
QString ProzessorName(int typ)
{
    switch (typ) {
    case 386: return QStringLiteral("386");
    case 486: return QStringLiteral("486");
    case 586: return QStringLiteral("Pentium");
    case 860: return QStringLiteral("Intel 860");
    case 2000: return QStringLiteral("MIPS R2000");
    case 3000: return QStringLiteral("MIPS R3000");
    case 4000: return QStringLiteral("MIPS R3000");
    case 21064: return QStringLiteral("ALPHA 21064");
    case 601: return QStringLiteral("PPC 601");
    case 603: return QStringLiteral("PPC 603");
    case 604: return QStringLiteral("PPC 604");
    case 620: return QStringLiteral("PPC 620");
    default: return QStringLiteral("");
    }
}

QString ProzessorName()
{
    // Only "i386" is mapped, to "Pentium"; every other architecture is shown as Qt names it, e.g.
    // "x86_64".
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == QLatin1String("i386"))
        return ProzessorName(586);
    return arch;
}

// Returns the previous source so a caller can restore it afterwards.
std::function<ProtokollAngaben()> setProtokollAngabenQuelle(std::function<ProtokollAngaben()> quelle)
{
    return std::exchange(angabenQuelle(), std::move(quelle));
}

void setDatenOrdnerQuelle(std::function<QString()> quelle)
{
    datenOrdnerQuelle() = std::move(quelle);
}

// Returns the previous output so a caller can restore it afterwards.
std::function<void(const QStringList &)> setProtokollAusgabe(std::function<void(const QStringList &)> ausgabe)
{
    return std::exchange(protokollAusgabe(), std::move(ausgabe));
}

QStringList FehlerProtokoll(const QString &meldung)
{
    QStringList z;
    const QDateTime jetzt = platform::now();
    const auto quelle = angabenQuelle();
    // Without a source, the default ProtokollAngaben fill the font, screen and printer lines.
    const ProtokollAngaben angaben = quelle ? quelle() : ProtokollAngaben();
    z << QString() << QString() << QStringLiteral("F E H L E R P R O T O K O L L")
      << QStringLiteral("=============================") << QString();
    // Like printed text: each line break ends a line, so a closing "~~" gives two empty lines.
    z << tilde(meldung).split(QStringLiteral("\r\n"));
    z << QString();
    // The date appears twice: as the platform's date-time text and as day, month name, four-digit
    // year and weekday.
    z << QStringLiteral("Datum:      ") + platform::dateTimeText(jetzt) + QStringLiteral(" · ")
             + QStringLiteral("%1.%2.%3 %4")
                   .arg(jetzt.date().day(), 2, 10, QLatin1Char('0'))
                   .arg(platform::monthName(jetzt.date().month()))
                   .arg(jetzt.date().year(), 4, 10, QLatin1Char('0'))
                   .arg(platform::weekdayName(jetzt.date().dayOfWeek()))
             + QStringLiteral(" · (true)");
    z << QStringLiteral("User:       ") + Benutzername();
    z << QStringLiteral("Programm:   ") + programmDatei();
    z << QStringLiteral("Version:    ") + VersionsAnzeige();
    z << QStringLiteral("Prg-Ordner: ") + ProgrammOrdner();
    z << QStringLiteral("Dat-Ordner: ") + (datenOrdnerQuelle() ? datenOrdnerQuelle()() : QString());
    z << QStringLiteral("Akt-Ordner: ") + QDir::currentPath();
    {
        // The regional signs themselves are what this line shows.
        const QLocale gebiet = QLocale::system();
        // 10000/3 as a float is printed with seven significant digits, "3333.333", with the
        // locale's decimal sign. In the grouped form, dots are first parked as \x1 so that turning
        // commas into the decimal sign cannot mix with them; the parked dots then become the group
        // separator.
        const float drittel = 10000.0f / 3.0f;
        QString zahl = QString::number(double(drittel), 'g', 7);
        zahl.replace(u'.', gebiet.decimalPoint());
        QString gruppiert = platform::formatNumber(double(drittel), 1, true);
        gruppiert.replace(u'.', u'\x1');
        gruppiert.replace(u',', gebiet.decimalPoint());
        gruppiert.replace(u'\x1', gebiet.groupSeparator());
        z << QStringLiteral("Num.Format: ") + zahl + QStringLiteral("  ") + gruppiert;
    }
    z << QStringLiteral("Fonts:      ") + QString::number(angaben.bildschirmSchriften) + QStringLiteral(" Scr  ")
             + QString::number(angaben.druckerSchriften) + QStringLiteral(" Prn");
    z << QStringLiteral("CPU:        ") + ProzessorName();
    // Bytes divided by 1048576 give MB; 0.5 is added before formatting without decimals, e.g.
    // 8,192,000,000 bytes give 7812.5 + 0.5 = 7813.
    z << QStringLiteral("RAM:        ")
             + platform::formatNumber(double(Arbeitsspeicher(1)) / 1048576.0 + 0.5, 0) + QStringLiteral(" MB");
    z << QStringLiteral("Video:      ") + QString::number(angaben.bildschirmBreite) + QStringLiteral(" x ")
             + QString::number(angaben.bildschirmHoehe) + QStringLiteral(" Pixel");
    z << QStringLiteral("Drucker:    ") + angaben.drucker;
    z << QString();
    const QString system = SystemOrdner();
    // Each helper file's path is padded to 35 columns; its modification date follows only when the
    // file exists.
    for (const char *datei : kHilfsdateien) {
        const QString pfad = system + u'/' + QLatin1String(datei);
        QString zeile = ausfuellen(pfad, 35);
        if (DateiVorhanden(pfad))
            zeile += platform::dateTimeText(QFileInfo(pfad).lastModified());
        z << zeile;
    }
    z << QString() << QString() << QString() << QString();
    const QString strich = QStringLiteral("________________________________________");
    // Blank lines with rules for name, fax, phone and e-mail to be filled in by hand on the
    // printout.
    z << QStringLiteral("Ihr Name: ") + strich << QString() << QString();
    z << QStringLiteral("Fax Nr. : ") + strich << QString() << QString();
    z << QStringLiteral("Fon Nr. : ") + strich << QString() << QString();
    z << QStringLiteral("eMail   : ") + strich << QString() << QString() << QString();
    z << QStringLiteral("Diesen Ausdruck können Sie per Post an");
    z << hersteller("Anschrift", QStringLiteral("Quendra Software, Postfach 11 22, 12345 Musterstadt"));
    z << QStringLiteral("oder per Fax an ") + hersteller("Fax", QStringLiteral("01234 / 56 78 90")) + QStringLiteral(" senden.");
    z << QStringLiteral("Weitere Hinweise finden Sie auch unter ")
             + hersteller("Fehlerseite", WebAdresse() + QStringLiteral("fehlerhilfe"));
    return z;
}

// Number 0 returns 0 at once, with no record and no dialog; a negative number skips the
// description line. Returns 5 for Yes or No and 2 for Cancel.
int FehlerMelden(int nummer, const QString &kontext, int pos)
{
    if (nummer == 0)
        return 0;
    platform::setMousePointer(platform::vbDefault);
    QString zusammenhang = kontext;
    if (!zusammenhang.isEmpty())
        zusammenhang += QStringLiteral("~~");
    const QString fehlertext = FehlerText(nummer);
    QString beschreibung;
    if (nummer > 0)
        beschreibung = fehlertext + QStringLiteral(" (") + QString::number(nummer) + QStringLiteral(").~~");
    QString tipp = FehlerTipp(nummer);
    if (!tipp.isEmpty())
        tipp += QStringLiteral("~~");

    const QString programm = programmDatei();
    const QString abschnitt = QStringLiteral("Fehler");
    // The [Fehler] record is written before the user answers, so it remains even when the dialog
    // is cancelled.
    IniSchreiben(QString(), abschnitt, QStringLiteral("Programm"), programm);
    IniSchreiben(QString(), abschnitt, QStringLiteral("Wann"), platform::dateTimeText(platform::now()));
    IniSchreiben(QString(), abschnitt, QStringLiteral("Nummer"), QString::number(nummer) + QStringLiteral(", ") + fehlertext);
    IniSchreiben(QString(), abschnitt, QStringLiteral("Pos"), QString::number(pos));
    IniSchreiben(QString(), abschnitt, QStringLiteral("Txt1"), zusammenhang);
    IniSchreiben(QString(), abschnitt, QStringLiteral("Txt2"), beschreibung);

    KlangAusgeben(QStringLiteral("#SystemHand"));

    const QString meldung = QStringLiteral("Es ist ein Fehler im Programm ") + programm
                            + QStringLiteral(" aufgetreten.~~") + zusammenhang + beschreibung + tipp;
    // Default button 2 makes No the preselected answer; the message is system-modal.
    const int antwort = platform::MsgBox(tilde(meldung + QStringLiteral("Möchten Sie die Meldung ausdrucken?")),
                                         platform::vbYesNoCancel | platform::vbCritical
                                             | platform::vbDefaultButton2 | platform::vbSystemModal,
                                         QStringLiteral("Fehler im Programm ") + programm);
    if (antwort == platform::vbYes) {
        const QStringList zeilen = FehlerProtokoll(meldung);
        // An installed output replaces the text file entirely; the same lines go to either.
        if (const auto ausgabe = protokollAusgabe())
            ausgabe(zeilen);
        else
            protokollAlsText(zeilen);
        return 5;
    }
    if (antwort == platform::vbNo)
        return 5;
    return 2;
}
