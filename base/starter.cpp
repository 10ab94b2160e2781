/*
 * Maps a row index of a fixed four-row table to a program file, finds that file in the folder
 * stored under the row's section in the settings, and either starts it or decides to hide its
 * entry. StarterEintrag guards the index, and ProgrammPfad builds on it. ProgrammStarten and
 * ProgrammVerbergen take their decision from ProgrammPfad alone, so a program counts as installed
 * only when that path is non-empty.
 */
#include "base/starter.h"

#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/text.h"

#include <QFileInfo>

namespace {

const StarterZeile kTabelle[StarterAnzahl] = {
    {QStringLiteral("kelmaro"), QStringLiteral("kelmaro.exe"), QStringLiteral("Kelmaro"), QStringLiteral("&Kelmaro...")},
    {QStringLiteral("ulvaris"), QStringLiteral("ulvaris.exe"), QStringLiteral("Ulvaris"), QStringLiteral("&Ulvaris...")},
    {QStringLiteral("dorvel"), QStringLiteral("dorvelin.exe"), QStringLiteral("Dorvel"), QStringLiteral("&Dorvel...")},
    {QStringLiteral("mendrako"), QStringLiteral("mendrako.exe"), QStringLiteral("Mendrako"), QStringLiteral("&Mendrako...")},
};

QString ohneExe(const QString &name)
{
    // The suffix test ignores case and cuts four characters, so "X.EXE" gives "X". A name without
    // the suffix comes back unchanged.
    return name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

} // namespace

StarterZeile StarterEintrag(int index)
{
    // An index outside 0..3 yields a row with all fields empty, and callers detect it by the empty
    // section.
    if (index < 0 || index >= StarterAnzahl)
        return {};
    return kTabelle[index];
}

QString ProgrammPfad(int index)
{
    const StarterZeile zeile = StarterEintrag(index);
    if (zeile.abschnitt.isEmpty())
        return QString();
    QString ordner = IniLesen(QString(), zeile.abschnitt, QStringLiteral("dir"), QString());
    // A folder that is missing, or that begins with "a:" in either case, counts as not installed.
    if (ordner.isEmpty() || ordner.left(2).compare(QStringLiteral("a:"), Qt::CaseInsensitive) == 0)
        return QString();
    ordner = platform::slashes(ordner);
    // Trailing slashes are cut, but a single-character folder such as "/" is kept whole.
    while (ordner.size() > 1 && ordner.endsWith(u'/'))
        ordner.chop(1);
    // Executables drop ".exe"; the name is looked up ignoring case.
    for (const QString &name : {ohneExe(zeile.datei), zeile.datei}) {
        const QString pfad = platform::resolveIn(ordner, name);
        // The file must pass both QFileInfo::isFile and DateiVorhanden. For "dorvelin.exe" the
        // name "dorvelin" is tried first, then "dorvelin.exe".
        if (QFileInfo(pfad).isFile() && DateiVorhanden(pfad))
            return pfad;
    }
    return QString();
}

bool ProgrammStarten(int index)
{
    // The hourglass is set before the lookup and reset on each of the three return paths.
    platform::setMousePointer(platform::vbHourglass);
    const StarterZeile zeile = StarterEintrag(index);
    const QString pfad = ProgrammPfad(index);
    if (pfad.isEmpty()) {
        platform::setMousePointer(platform::vbDefault);
        QString text = QStringLiteral("Das Programm ") + zeile.name
            + QStringLiteral(" ist auf diesem System nicht installiert.~~Sie können die aktuelle Version kostenlos aus "
                             "dem Internet unter der URL ")
            + WebAdresse() + QStringLiteral(" laden.~~Starten Sie ") + zeile.name
            + QStringLiteral(" bitte nach der Installation einmal manuell, damit ") + QStringLiteral("Dorvel")
            + QStringLiteral(" es auf Ihrem System finden kann.");
        // Each "~" becomes CR LF, so "~~" leaves an empty line between the paragraphs of the
        // message box.
        text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
        MsgBoxMitHilfe(text, platform::vbOKOnly | platform::vbExclamation, zeile.name + QStringLiteral(" nicht installiert."),
                       QStringLiteral("werbung.hlp"), 1007);
        platform::setMousePointer(platform::vbDefault);
        return false;
    }
    // Started in its own folder; the current folder of this program never changes.
    const QString ordner = QFileInfo(pfad).absolutePath();
    const bool gestartet = platform::ProgrammStartenOhneShell(pfad, {}, ordner);
    if (!gestartet) {
        const QFileInfo fi(pfad);
        // The reported number follows the file's state after the failed start: 53 when it does not
        // exist, 70 when it is not executable, and 75 otherwise.
        const int nummer = !fi.exists() ? 53 : (!fi.isExecutable() ? 70 : 75);
        FehlerMelden(nummer, QStringLiteral("Es ist ein Fehler beim Starten des Quendras-Programms aufgetreten."));
        platform::setMousePointer(platform::vbDefault);
        return false;
    }
    platform::setMousePointer(platform::vbDefault);
    return true;
}

bool ProgrammVerbergen(int index)
{
    const QString pfad = ProgrammPfad(index);
    if (pfad.isEmpty())
        return false;
    // The running program's name anywhere in the path: "dorvel" also hides the entry of
    // "dorvelin", and a folder named after the running program hides its row too.
    const QString programm = KleinText(platform::programName());
    // An empty program name hides nothing. Otherwise the test is a plain lower-case substring
    // search over the whole path.
    return !programm.isEmpty() && KleinText(pfad + u' ').contains(programm);
}
