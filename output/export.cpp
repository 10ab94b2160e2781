#include "output/export.h"

#include "base/codec.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "rules/vario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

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

namespace {

// The length of a section after ExportAbschnittWandeln (of more than one character). The
// sections of a large page are counted in loops the compiler turns into vector code.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
qsizetype gewandelteLaenge(const char16_t *d, qsizetype n, qsizetype nLeer, qsizetype nEnde)
{
    qsizetype blanks = 0, umbrueche = 0;
    for (qsizetype i = 0; i < n; ++i)
        blanks += d[i] == u' ';
    for (qsizetype i = 0; i + 1 < n; ++i)
        umbrueche += (d[i] == u'\r') & (d[i + 1] == u'\n');
    return n + blanks * (nLeer - 1) + umbrueche * (nEnde - 2);
}

// The characters von to bis of a section of n characters converted into z; a CR LF is
// never cut by von or bis. Returns the end of the written text.
char16_t *wandelnIn(const char16_t *d, qsizetype von, qsizetype bis, qsizetype n, QStringView cr,
                    QStringView space, char16_t *z)
{
    // Character by character: the words between blanks are short, so a copy call for each
    // would cost more than the characters themselves.
    const char16_t *leer = space.utf16(), *ende = cr.utf16();
    const qsizetype nLeer = space.size(), nEnde = cr.size();
    for (qsizetype i = von; i < bis; ++i) {
        const char16_t c = d[i];
        if (c > u' ') {
            *z++ = c;
        } else if (c == u' ') {
            for (qsizetype k = 0; k < nLeer; ++k)
                *z++ = leer[k];
        } else if (c == u'\r' && i + 1 < n && d[i + 1] == u'\n') {
            for (qsizetype k = 0; k < nEnde; ++k)
                *z++ = ende[k];
            ++i;
        } else {
            *z++ = c;
        }
    }
    return z;
}

const char16_t *zeichen(const QString &s)
{
    return reinterpret_cast<const char16_t *>(s.constData());
}

} // namespace

QString ExportAbschnittWandeln(const QString &abschnitt, const QString &cr, const QString &space)
{
    if (abschnitt.size() <= 1)
        return abschnitt;
    const char16_t *d = zeichen(abschnitt);
    const qsizetype n = abschnitt.size();
    // The length of the result is counted first, so it is allocated once.
    QString r(gewandelteLaenge(d, n, space.size(), cr.size()), Qt::Uninitialized);
    wandelnIn(d, 0, n, n, cr, space, reinterpret_cast<char16_t *>(r.data()));
    return r;
}

namespace {

// The page while its placeholders are replaced: a list of pieces of the template and of the
// sections, so a large page is neither copied for each placeholder nor are its sections
// converted into texts of their own; the page is written once at its known length.
class Seitenbau
{
public:
    Seitenbau(const QString &vorlage, const Meldungsabschnitte &abschnitte, const QString &cr, const QString &space)
        : abschnitte_(abschnitte), cr_(cr), space_(space), laenge_(vorlage.size())
    {
        // A section can stay unconverted while the placeholders are looked for when no
        // placeholder can reach into the texts for its blanks and line ends: then a
        // placeholder is found in the section exactly where it is found after converting.
        spaeterWandeln_ = trennt(cr) && trennt(space);
        Quelle &v = quellen_[0];
        v.text = zeichen(vorlage);
        v.laenge = vorlage.size();
        v.bereit = true;
        v.klammern = klammernIn(v.text, v.laenge);
        if (v.laenge > 0)
            stuecke_.push_back({0, 0, v.laenge});
    }

    // Every occurrence of the placeholder (it starts with "{", any letter case) replaced by
    // the section (-1: the empty text), the search going on behind each inserted text.
    void ersetzen(QStringView name, int abschnitt)
    {
        const Stelle ende{stuecke_.size(), 0};
        std::vector<Stueck> neu;
        Stelle kopiert{0, stuecke_.empty() ? 0 : stuecke_[0].von};
        Stelle suche = kopiert;
        qsizetype anzahl = 0;
        // At most as many replacements as the page has characters less one.
        const qsizetype grenze = laenge_ - 1;
        qsizetype ersatzLaenge = 0;
        while (anzahl < grenze) {
            const Stelle fund = naechsteKlammer(suche);
            if (fund.stueck == ende.stueck)
                break;
            Stelle dahinter;
            if (!passt(fund, name, dahinter)) {
                suche = {fund.stueck, fund.pos + 1};
                continue;
            }
            kopieren(neu, kopiert, fund);
            if (abschnitt >= 0) {
                const int q = abschnitt + 1;
                ersatzLaenge = vorbereiten(q);
                if (quellen_[size_t(q)].laenge > 0)
                    neu.push_back({q, 0, quellen_[size_t(q)].laenge});
            }
            ++anzahl;
            kopiert = suche = dahinter;
        }
        if (anzahl == 0)
            return;
        kopieren(neu, kopiert, ende);
        stuecke_ = std::move(neu);
        laenge_ += anzahl * (ersatzLaenge - name.size());
    }

    QString text() const
    {
        // Room for the values of the variables ({datum}, ...), so that expanding them in the
        // page does not move the whole page to a new place; room never used is never touched.
        QString seite;
        seite.reserve(laenge_ + 4096);
        seite.resize(laenge_);
        char16_t *z = reinterpret_cast<char16_t *>(seite.data());
        for (const Stueck &s : stuecke_) {
            const Quelle &q = quellen_[size_t(s.quelle)];
            if (q.wandeln) {
                z = wandelnIn(q.text, s.von, s.bis, q.laenge, cr_, space_, z);
            } else {
                std::copy(q.text + s.von, q.text + s.bis, z);
                z += s.bis - s.von;
            }
        }
        Q_ASSERT(z == reinterpret_cast<char16_t *>(seite.data()) + laenge_);
        return seite;
    }

private:
    // The template (0) or a section (1 + its number).
    struct Quelle {
        const char16_t *text = nullptr;
        qsizetype laenge = 0;
        bool bereit = false;
        bool wandeln = false;   // converted only when the page is written
        qsizetype gewandelt = 0; // its length on the page
        std::vector<qsizetype> klammern; // the places of its "{"
        QString eigen;          // the converted section, when it is converted at once
    };
    struct Stueck {
        int quelle;
        qsizetype von, bis;
    };
    // A place in the page: a piece and a place in its source.
    struct Stelle {
        size_t stueck;
        qsizetype pos;
    };

    // Whether the text stops every placeholder: no brace, and a character no placeholder
    // name holds (ASCII characters other than letters fold to nothing but themselves).
    static bool trennt(const QString &s)
    {
        return !s.contains(u'{') && !s.contains(u'}')
            && std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128 && !c.isLetter(); });
    }

    static std::vector<qsizetype> klammernIn(const char16_t *d, qsizetype n)
    {
        std::vector<qsizetype> r;
        const QStringView t(d, n);
        for (qsizetype p = t.indexOf(u'{'); p >= 0; p = t.indexOf(u'{', p + 1))
            r.push_back(p);
        return r;
    }

    // Makes the section ready for inserting; returns its length on the page.
    qsizetype vorbereiten(int q)
    {
        Quelle &quelle = quellen_[size_t(q)];
        if (quelle.bereit)
            return quelle.gewandelt;
        const QString &a = abschnitte_[size_t(q - 1)];
        quelle.bereit = true;
        if (a.size() > 1 && spaeterWandeln_) {
            quelle.text = zeichen(a);
            quelle.laenge = a.size();
            quelle.wandeln = true;
            quelle.gewandelt = gewandelteLaenge(quelle.text, quelle.laenge, space_.size(), cr_.size());
        } else {
            quelle.eigen = ExportAbschnittWandeln(a, cr_, space_);
            quelle.text = zeichen(quelle.eigen);
            quelle.laenge = quelle.gewandelt = quelle.eigen.size();
        }
        quelle.klammern = klammernIn(quelle.text, quelle.laenge);
        return quelle.gewandelt;
    }

    // The first "{" at or behind the place; {stuecke_.size(), 0} when there is none.
    Stelle naechsteKlammer(Stelle ab) const
    {
        for (size_t i = ab.stueck; i < stuecke_.size(); ++i) {
            const Stueck &s = stuecke_[i];
            const std::vector<qsizetype> &k = quellen_[size_t(s.quelle)].klammern;
            const auto it = std::lower_bound(k.begin(), k.end(), i == ab.stueck ? ab.pos : s.von);
            if (it != k.end() && *it < s.bis)
                return {i, *it};
        }
        return {stuecke_.size(), 0};
    }

    // Whether the placeholder stands at the place, across the pieces; dahinter: its end.
    bool passt(Stelle bei, QStringView name, Stelle &dahinter) const
    {
        char16_t fenster[64];
        const qsizetype n = name.size();
        Q_ASSERT(n <= qsizetype(std::size(fenster)));
        qsizetype gelesen = 0;
        size_t i = bei.stueck;
        qsizetype p = bei.pos;
        while (gelesen < n) {
            if (p == stuecke_[i].bis) {
                if (++i == stuecke_.size())
                    return false;
                p = stuecke_[i].von;
            }
            const Stueck &s = stuecke_[i];
            const qsizetype k = std::min(n - gelesen, s.bis - p);
            const char16_t *t = quellen_[size_t(s.quelle)].text;
            std::copy(t + p, t + p + k, fenster + gelesen);
            gelesen += k;
            p += k;
        }
        dahinter = {i, p};
        return QStringView(fenster, n).compare(name, Qt::CaseInsensitive) == 0;
    }

    // The page text from von up to bis appended to the pieces.
    void kopieren(std::vector<Stueck> &neu, Stelle von, Stelle bis) const
    {
        for (size_t i = von.stueck; i < stuecke_.size() && i <= bis.stueck; ++i) {
            const Stueck &s = stuecke_[i];
            const qsizetype a = i == von.stueck ? von.pos : s.von;
            const qsizetype b = i == bis.stueck ? bis.pos : s.bis;
            if (b > a)
                neu.push_back({s.quelle, a, b});
        }
    }

    const Meldungsabschnitte &abschnitte_;
    const QString &cr_;
    const QString &space_;
    bool spaeterWandeln_ = false;
    std::array<Quelle, 11> quellen_;
    std::vector<Stueck> stuecke_;
    qsizetype laenge_; // of the page as it will be written
};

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
    Seitenbau bau(vorlageText, abschnitte, cr, space);
    for (const Platzhalter &p : liste)
        bau.ersetzen(QStringView(p.name), p.abschnitt);
    return bau.text();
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

// Writes the page in Windows-1252. Its bytes are put over its own characters, block by
// block (a byte takes half the room of a character, so only characters already encoded
// are overwritten): the large page is not allocated a second time.
bool seiteSchreiben(const QString &pfad, QString seite)
{
    const qsizetype n = seite.size();
    char *bytes = reinterpret_cast<char *>(seite.data());
    constexpr qsizetype block = 4096;
    char puffer[block];
    for (qsizetype i = 0; i < n; i += block) {
        const QStringView stueck = QStringView(seite).mid(i, block);
        platform::toCp1252Into(stueck, puffer);
        std::memcpy(bytes + i, puffer, size_t(stueck.size()));
    }
    return platform::writeFileAtomic(pfad, QByteArray::fromRawData(bytes, n));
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
    if (!QFileInfo(platform::folderOf(vorlagePfad)).isDir())
        return fehler(e, kPfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
    if (!QFileInfo::exists(vorlagePfad) ? !platform::writeFileAtomic(vorlagePfad, QByteArray())
                                        : !platform::readFile(vorlagePfad, vorlage))
        return fehler(e, kZugriffsfehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));

    QString seite = ExportSeiteBauen(ExportVorlageText(vorlage), abschnitte, s.cr, s.space);
    VarioErsetzenIn(seite);

    if (!QFileInfo(platform::folderOf(seitenPfad)).isDir())
        return fehler(e, kPfadNichtGefunden, QStringLiteral("Pfad nicht gefunden"));
    if (!seiteSchreiben(seitenPfad, std::move(seite))) {
        const int nummer = DateiFehlerNummer(seitenPfad, true);
        return fehler(e, nummer, FehlerText(nummer));
    }
    e.geschrieben = true;
    e.seite = seitenPfad;

    if (s.zeigeExport)
        platform::DateiOeffnen(seitenPfad);
    e.weiter = s.zeigeDorvel;
    return e;
}
