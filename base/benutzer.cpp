/*
 * Finds the user name and checks the regional settings. The name comes from the first source that
 * gives one: the program's ini entry, the login name (a function set for tests can replace it),
 * the environment and Win.ini. If all fail, an input box asks for it. When the ini entry was
 * empty, the final name is written to it. The regional check collects hints with "~" as line-break
 * marks, turns them into CR LF, and may ask whether to keep the reminder, storing the answer in
 * the ini.
 */
#include "base/benutzer.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"

#include <QDate>
#include <QProcessEnvironment>

namespace {

constexpr int kHoechstLaenge = 99;

// An environment variable looked up ignoring the case of its name.
QString umgebung(const QString &name)
{
    // An exact match is tried first. Only then are all names compared ignoring case, and the first
    // matching key in the list keys() gives wins, so "user" answers a lookup of "User".
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(name))
        return env.value(name);
    const QStringList namen = env.keys();
    for (const QString &n : namen) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return env.value(n);
    }
    return QString();
}

std::function<QString()> &benutzerQuelle()
{
    // Empty until setWindowsBenutzerQuelle sets it; while empty, WindowsBenutzer falls back to the
    // platform's login name.
    static std::function<QString()> q;
    return q;
}

} // namespace

QString WindowsBenutzer()
{
    return benutzerQuelle() ? benutzerQuelle()() : platform::loginName();
}

void setWindowsBenutzerQuelle(std::function<QString()> quelle)
{
    benutzerQuelle() = std::move(quelle);
}

QString Benutzername()
{
    const QString allgemein = QStringLiteral("Allgemein");
    QString name = IniLesen(QString(), allgemein, QStringLiteral("User"), QString());
    // Taken before the other sources fill name, because only an empty ini entry is written back at
    // the end.
    const bool warLeer = name.isEmpty();
    if (name.isEmpty())
        name = WindowsBenutzer();
    // A variable is only looked up while name is still empty, so the first non-empty one in this
    // order wins.
    for (const char *var : {"User", "USERID", "Station", "Username", "LOGNAME"}) {
        if (!name.isEmpty())
            break;
        name = umgebung(QLatin1String(var));
    }
    if (name.isEmpty())
        name = IniLesen(QStringLiteral("Win.ini"), QStringLiteral("MS User Info"), QStringLiteral("DefName"), QString());
    // Trimmed before it is cut, so surrounding blanks do not count toward the 99 characters.
    name = name.trimmed().left(kHoechstLaenge);
    if (!name.isEmpty())
        name = GrossKlein(name);
    // Unattended runs answer every box with its proposal; they must not ask forever.
    int unbeantwortet = 0;
    // A name of blanks only counts as none. The box proposes the current text, so automatic
    // dialogs would hand the same empty text back on every pass.
    while (name.trimmed().isEmpty()) {
        // Twenty boxes are shown; on the 21st pass the fixed name is taken instead.
        if (platform::dialogsAuto() && ++unbeantwortet > 20) {
            name = QStringLiteral("Benutzer");
            break;
        }
        KlangAusgeben(QStringLiteral("#SystemQuestion"));
        name = platform::InputBox(QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."),
                                  QStringLiteral("Benutzername"), name)
                   .left(kHoechstLaenge);
    }
    if (warLeer)
        name = IniSchreiben(QString(), allgemein, QStringLiteral("User"), name);
    return name;
}

QString SystemDatumPruefen()
{
    const QDateTime jetzt = platform::now();
    if (jetzt.date() >= QDate(1999, 1, 1))
        return QStringLiteral("");
    return QStringLiteral("Überprüfen Sie bitte das vom System gemeldete Datum. Es lautet »")
           + platform::dateTimeText(jetzt) + QStringLiteral("«.");
}

QString LaenderEinstellungPruefen(int frage)
{
    return LaenderEinstellungPruefen(frage, QLocale::system());
}

QString LaenderEinstellungPruefen(int frage, const QLocale &gebiet)
{
    QString hinweise;
    const QString dezimal = gebiet.decimalPoint();
    const QString gruppe = gebiet.groupSeparator();
    // Each hint ends in "~~", which becomes an empty line once "~" is replaced by CR LF below.
    if (dezimal != QLatin1String(",") || gruppe != QLatin1String(".") || dezimal == gruppe)
        hinweise += QStringLiteral("Als Dezimaltrennzeichen sollte ein Komma und als Gruppierungszeichen ein Punkt "
                                   "eingestellt sein. Es könnte sein, dass Berechnungen und Zahlenformatierungen "
                                   "falsch durchgeführt werden!~~");
    // The short date form must put the day first and use no "/": 31.12.1997 then reads
    // back as a date.
    const QDate probe(1997, 12, 31);
    const QString datumsText = gebiet.toString(probe, QLocale::ShortFormat);
    const QString form = gebiet.dateFormat(QLocale::ShortFormat);
    const qsizetype tag = form.indexOf(u'd');
    const qsizetype monat = form.indexOf(u'M');
    // Day first means d before M and y after M in the short format. In "dd.MM.yyyy", d is at 0, M
    // at 3 and y at 6, so it passes. A form like "M/d/yy" fails because M comes first.
    const bool tagZuerst = tag >= 0 && monat >= 0 && tag < monat && form.indexOf(u'y') > monat;
    // The check fails on any of three things: a "/" as third character (as in "12/31/97"), an
    // order other than day, month, year, or a sample text that does not read back as December
    // under the same locale.
    if ((datumsText.size() > 2 && datumsText.at(2) == u'/') || !tagZuerst
        || gebiet.toDate(datumsText, QLocale::ShortFormat).month() != 12)
        hinweise += QStringLiteral("Als Datumsformat sollte die Form tt.mm.jjjj gewählt werden. Es könnte sein, dass "
                                   "Berechnungen und Formatierungen falsch durchgeführt werden!~~");
    const QString systemDatum = SystemDatumPruefen();
    if (!systemDatum.isEmpty())
        hinweise += systemDatum + QStringLiteral("~~");

    QString warnung;
    if (!hinweise.isEmpty()) {
        warnung = QStringLiteral("Die Software erwartet eine Ländereinstellung, wie sie im deutschsprachigen Gebiet "
                                 "üblich ist.~~")
                  + hinweise
                  + QStringLiteral("Die Einstellungen können Sie innerhalb der Systemsteuerung / "
                                   "Ländereinstellungen vornehmen.");
        if (frage != 0)
            warnung += QStringLiteral("~~Diesen Hinweis als Erinnerung weiterhin anzeigen?");
        warnung = Ersetzen(warnung, QStringLiteral("~"), QStringLiteral("\r\n"));
    }
    const QString allgemein = QStringLiteral("Allgemein");
    // A stored 0 means the reminder was declined earlier. The warning is still returned, but no
    // box appears.
    if (Val(IniLesen(QString(), allgemein, QStringLiteral("LänderHinweis"), QStringLiteral("1"))) == 0)
        return warnung;
    if (!warnung.isEmpty() && frage != 0) {
        // Only an explicit No turns the reminder off; Yes leaves the entry as it was.
        if (platform::MsgBox(warnung, platform::vbYesNo | platform::vbCritical, QStringLiteral("Ländereinstellung"))
            == platform::vbNo)
            IniSchreiben(QString(), allgemein, QStringLiteral("LänderHinweis"), QStringLiteral("0"));
    }
    return warnung;
}
