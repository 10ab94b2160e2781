#include "output/export.h"

#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "rules/vario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ExportEinstellungen ExportEinstellungen::lesen(const QString &iniPfad)
{
    ExportEinstellungen e;
    const auto wert = [&](const char *abschnitt, const char *schluessel, const QString &vorgabe) {
        return IniLesen(iniPfad, QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel), vorgabe);
    };
    e.aktiviert = Val(wert("Allgemein", "Aktiviert", QStringLiteral("0"))) != 0;
    e.zeigeExport = Val(wert("Allgemein", "ZeigeExport", QStringLiteral("0"))) != 0;
    e.zeigeDorvel = Val(wert("Allgemein", "ZeigeDorvel", QStringLiteral("1"))) != 0;
    e.vorlage = wert("Dateien", "Vorlage", e.vorlage);
    e.ausgabe = wert("Dateien", "Ausgabe", e.ausgabe);
    e.cr = wert("Format", "CR", e.cr);
    e.space = wert("Format", "Space", e.space);
    return e;
}

QString ExportOrdner()
{
    return platform::resolveIn(ProgrammOrdner(), QStringLiteral("Ausgabe"));
}

bool AlsSeitengenerator()
{
    const ExportEinstellungen e =
        ExportEinstellungen::lesen(platform::resolveIn(ExportOrdner(), QStringLiteral("Ausgabe.ini")));
    return e.aktiviert && !e.zeigeDorvel;
}

QString ExportVorlageText(const QByteArray &vorlage)
{
    const QString t = platform::fromCp1252(vorlage);
    QString seite;
    seite.reserve(t.size() + t.size() / 16 + 2);
    qsizetype start = 0;
    const qsizetype n = t.size();
    while (start < n) {
        qsizetype cr = t.indexOf(u'\r', start);
        if (cr < 0) {
            seite += QStringView(t).mid(start);
            seite += QStringLiteral("\r\n");
            break;
        }
        seite += QStringView(t).mid(start, cr - start);
        seite += QStringLiteral("\r\n");
        start = cr + 1;
        if (start < n && t[start] == u'\n')
            ++start;
    }
    return seite;
}

QString ExportAbschnittWandeln(const QString &abschnitt, const QString &cr, const QString &space)
{
    if (abschnitt.size() <= 1)
        return abschnitt;
    // The text between blanks and line ends is copied in one piece; the length of the
    // result is counted first, so it is allocated once.
    const char16_t *d = reinterpret_cast<const char16_t *>(abschnitt.constData());
    const qsizetype n = abschnitt.size();
    qsizetype blanks = 0, umbrueche = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] == u' ')
            ++blanks;
        else if (d[i] == u'\r' && i + 1 < n && d[i + 1] == u'\n')
            ++umbrueche;
    }
    QString r(n + blanks * (space.size() - 1) + umbrueche * (cr.size() - 2), Qt::Uninitialized);
    char16_t *z = reinterpret_cast<char16_t *>(r.data());
    const auto kopieren = [&z](const char16_t *von, qsizetype anzahl) {
        std::copy(von, von + anzahl, z);
        z += anzahl;
    };
    const char16_t *leer = reinterpret_cast<const char16_t *>(space.constData());
    const char16_t *ende = reinterpret_cast<const char16_t *>(cr.constData());
    qsizetype lauf = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i];
        if (c == u' ') {
            kopieren(d + lauf, i - lauf);
            kopieren(leer, space.size());
            lauf = i + 1;
        } else if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') {
            kopieren(d + lauf, i - lauf);
            kopieren(ende, cr.size());
            ++i;
            lauf = i + 1;
        }
    }
    kopieren(d + lauf, n - lauf);
    return r;
}

namespace {

// Where the placeholder (it starts with "{") occurs from ab on, in any letter case; -1 when
// nowhere. Only the places of a "{" are compared, so a page of many messages is not folded
// to one case as a whole for each placeholder.
qsizetype platzhalterFinden(const QString &seite, QStringView name, qsizetype ab)
{
    const QStringView text(seite);
    for (qsizetype p = seite.indexOf(u'{', ab); p >= 0; p = seite.indexOf(u'{', p + 1))
        if (text.mid(p, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return -1;
}

// Every occurrence of the placeholder (any letter case) replaced, the search going on
// behind each inserted text, as Ersetzen does; built in one pass for large pages.
QString platzhalterErsetzen(const QString &seite, QStringView name, const QString &ersatz)
{
    qsizetype fund = platzhalterFinden(seite, name, 0);
    if (fund < 0)
        return seite;
    const qsizetype grenze = seite.size() - 1;
    QString r;
    r.reserve(seite.size() + ersatz.size() * 2);
    qsizetype pos = 0, anzahl = 0;
    while (fund >= 0 && anzahl < grenze) {
        r += QStringView(seite).sliced(pos, fund - pos);
        r += ersatz;
        ++anzahl;
        pos = fund + name.size();
        fund = platzhalterFinden(seite, name, pos);
    }
    r += QStringView(seite).sliced(pos);
    return r;
}

} // namespace

QString ExportSeiteBauen(const QString &vorlageText, const Meldungsabschnitte &abschnitte, const QString &cr,
                         const QString &space)
{
    struct Platzhalter {
        const char16_t *name;
        int abschnitt; // -1: the empty text
    };
    static const Platzhalter liste[] = {
        {u"{Kopfzeile}", 0},        {u"{MeldungenVergangenheit}", 1}, {u"{MeldungenHeute}", 2},
        {u"{MeldungenZukunft}", 3}, {u"{MeldungenDCI}", 5},           {u"{MeldungenAstro}", 7},
        {u"{PrgInfos}", -1},
    };
    QString seite = vorlageText;
    for (const Platzhalter &p : liste) {
        const QStringView name(p.name);
        if (platzhalterFinden(seite, name, 0) < 0)
            continue;
        const QString ersatz =
            p.abschnitt < 0 ? QString() : ExportAbschnittWandeln(abschnitte[size_t(p.abschnitt)], cr, space);
        seite = platzhalterErsetzen(seite, name, ersatz);
    }
    return seite;
}

namespace {

// Run-time error numbers of the file steps.
constexpr int kPfadNichtGefunden = 76;
constexpr int kZugriffsfehler = 75;

ExportErgebnis fehler(ExportErgebnis e, int nummer, const QString &text)
{
    e.fehlerNummer = nummer;
    e.fehlerText = text;
    return e;
}

} // namespace

ExportErgebnis TerminAusgabe_Export(const Meldungsabschnitte &abschnitte)
{
    ExportErgebnis e;
    const QString ordner = ExportOrdner();
    const QString ini = platform::resolveIn(ordner, QStringLiteral("Ausgabe.ini"));
    const ExportEinstellungen s = ExportEinstellungen::lesen(ini);
    if (!s.aktiviert)
        return e;

    const QString vorlagePfad = platform::resolveIn(ordner, platform::slashes(s.vorlage));
    const QString seitenPfad = platform::resolveIn(ordner, platform::slashes(VarioErsetzen(s.ausgabe)));

    // The template is created empty when it does not exist.
    QByteArray vorlage;
    {
        QFile f(vorlagePfad);
        if (!QFileInfo(platform::folderOf(vorlagePfad)).isDir())
            return fehler(e, kPfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
        if (!f.exists()) {
            if (!f.open(QIODevice::WriteOnly))
                return fehler(e, kZugriffsfehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
            f.close();
        } else {
            if (!f.open(QIODevice::ReadOnly))
                return fehler(e, kZugriffsfehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
            vorlage = f.readAll();
        }
    }

    QString seite = ExportSeiteBauen(ExportVorlageText(vorlage), abschnitte, s.cr, s.space);
    seite = VarioErsetzen(seite);

    if (!QFileInfo(platform::folderOf(seitenPfad)).isDir())
        return fehler(e, kPfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
    QString fehlerText;
    if (!platform::writeFileAtomic(seitenPfad, platform::toCp1252(seite), &fehlerText))
        return fehler(e, kZugriffsfehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    e.geschrieben = true;
    e.seite = seitenPfad;

    if (s.zeigeExport)
        platform::DateiOeffnen(seitenPfad);
    e.weiter = s.zeigeDorvel;
    return e;
}
