/*
 * Builds the about-box texts: the caption from the application title and the version, and the
 * system-information lines. InfoAngabenErmitteln gathers the user name, the folders, the
 * ModulPaket32 setting and the program file's modification time, and InfoZeilen turns them into CR
 * LF separated lines.
 */
#include "entry/infotext.h"

#include "base/benutzer.h"
#include "base/dateien.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "rules/datenordner.h"

#include <QFileInfo>

QString InfoTitel(const QString &anwendungsTitel)
{
    return QStringLiteral("Infos über ") + anwendungsTitel + QStringLiteral(" · Version ") + VersionsAnzeige();
}

QString InfoZeilen(const InfoAngaben &a)
{
    QStringList zeilen;
    // An empty user name leaves this line out.
    if (!a.benutzer.isEmpty())
        zeilen << QStringLiteral("Benutzername / Rechnerstation: ") + a.benutzer;
    // The data folder is shown when known, else the program folder; either line goes through
    // GrossKlein.
    zeilen << GrossKlein(a.datenOrdner.isEmpty() ? QStringLiteral("Ordner: ") + a.programmOrdner
                                                 : QStringLiteral("Daten-Ordner: ") + a.datenOrdner);
    zeilen << QStringLiteral("Modul-Paket: Installiert ist ") + a.modulPaket + QStringLiteral(" und benötigt wird e");
    zeilen << QStringLiteral("Version ") + VersionsAnzeige();
    zeilen << QStringLiteral("Freigabe ") + (a.freigabe.isValid()
                                                 ? a.freigabe.toString(QStringLiteral("'am' dd.MM.yyyy 'um' hh:mm"))
                                                 : QStringLiteral("Unbekannt"));
    // The lines are joined with "~" and each "~" becomes CR LF: "a", "b" gives "a\r\nb". A "~"
    // inside a value also becomes a break.
    return Ersetzen(zeilen.join(u'~'), QStringLiteral("~"), QStringLiteral("\r\n"));
}

InfoAngaben InfoAngabenErmitteln()
{
    InfoAngaben a;
    a.benutzer = Benutzername();
    a.datenOrdner = DatenOrdner();
    a.programmOrdner = ProgrammOrdner();
    a.modulPaket =
        IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("ModulPaket32"), QStringLiteral("?"));
    const QString exe = platform::resolve(ProgrammOrdner() + u'/' + platform::programName());
    // A missing program file leaves freigabe invalid, which shows as "Unbekannt".
    if (DateiVorhanden(exe))
        a.freigabe = QFileInfo(exe).lastModified();
    return a;
}
