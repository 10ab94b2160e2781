/*
 * Builds repeatable appointment lines and a throwaway installation for the benchmarks. A seeded
 * Mersenne Twister first draws each line's kind from one number in 0..99, then its dates, spans,
 * filter, cycle, addressee and message from the fixed text tables. TermineErzeugen makes the lines
 * unique, passes them through the entry program's expiry routine, and makes them unique again
 * where the roll-forward made two equal. TermineGeladen and TermineDateiErzeugen turn the lines
 * into file bytes and back. Umgebung builds the folders, settings files, environment variables and
 * fixed clock that the program code reads; umgebung() makes it once, and TermineAblegen writes
 * through it.
 */
#include "support/generator.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/programm.h"
#include "entry/ablauf.h"
#include "entry/terminzeile.h"
#include "rules/datenordner.h"
#include "rules/datum.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <chrono>
#include <random>
#include <thread>

namespace bench {

namespace {

// The names carry umlauts, ß and Ö, so generated lines contain characters outside ASCII that the
// Windows-1252 encoding of the file must carry through.
const char *const kVornamen[] = {"Lena",   "Jonas", "Mia",  "Paul",   "Emma",    "Ben",   "Hannah", "Lukas",
                                 "Sophie", "Felix", "Lea",  "Jürgen", "Marlene", "Özlem", "Karl",   "Greta"};
const char *const kNachnamen[] = {"Berger", "Krüger", "Schäfer", "Weiß", "Hoffmann", "Schulz", "Koch", "Bäcker"};

const char *const kEinmalig[] = {
    "09:30 Zahnarzt Dr. Krüger (Kontrolle)",
    "Elternabend Klasse 4b",
    "Steuererklärung abgeben°°Belege aus dem Ordner »Steuer« mitnehmen",
    "Frist für den Widerspruch endet in {DiffAt:}",
    "Noch {Diff:} bis zum Urlaub an der Ostsee",
    "14:00 Besprechung Projekt Nord°°Raum 2.14, Unterlagen ausdrucken",
    "TÜV-Prüfung fällig in {Diff:}",
    "Reifenwechsel in der Werkstatt",
    "Konzertkarten abholen, Abendkasse ab 18:30",
    "Rückgabe der Bücher an die Stadtbibliothek",
    "Vertrag kündigen: noch {DiffWt:} Werktage",
    "{urlaub}",
};
const char *const kMonatlich[] = {
    "Miete überweisen ({ZyklusZähler:%1}. Monat)",
    "Zählerstand Strom ablesen",
    "Abo-Rechnung prüfen, [19,99*12;0.00] EUR im Jahr",
    "Sparplan: [250*{m};0] EUR seit Januar",
    "Kreditrate Nr. {ZyklusZähler:%1} fällig",
    "Blumen gießen°°auch die auf dem Balkon",
};
const char *const kWoechentlich[] = {
    "10:00 Teambesprechung",
    "Altpapier an die Straße stellen",
    "{müll}",
    "18:30 Chorprobe im Gemeindehaus",
    "Wochenmarkt: Gemüse und Käse",
    "07:15 Laufgruppe am Stadtpark",
};
// Entries containing "%1" in kFilterSonst get a number from 1 to 52 through mitZahl, for example
// "kw%1" with 17 gives "kw17".
const char *const kFilterWoche[] = {"Mo", "Di,Do", "!Sa;!So", "Fr", "Mi;!kw1", "1-7", "Sa,So"};
const char *const kFilterSonst[] = {"kw%1", "Mär", "Dez", "15", "1-7;Mo", "!Aug", "Okt,Nov"};
// "Dyn%" appears twice, so it is drawn in two of five picks.
const char *const kChancen[] = {"10%", "50%", "Dyn%", "25%", "Dyn%"};
const char *const kAusdruecke[] = {"1+1",         "19,99*12",     "{j}-1960",        "(850+120)*12",
                                   "2^10",        "7 mod 3",      "sqr(2)*100",      "1250,50*12",
                                   "({m}-1)*250", "365/7",        "int(1234,5678)",  "100*(1+0,03)^5"};
// "Alle" fills seven of the ten slots, so about 70% of lines go to everyone and about 10% to each
// named addressee.
const char *const kAn[] = {"Alle", "Alle", "Alle", "Alle", "Alle", "Alle", "Alle", "Anna", "Bernd", "Carla"};

// N comes from the array type, so entries can be added to a table without changing any count;
// every call advances the generator, so the order of calls fixes the output for a seed.
template <size_t N>
QString waehle(std::mt19937 &z, const char *const (&liste)[N])
{
    return QString::fromUtf8(liste[std::uniform_int_distribution<size_t>(0, N - 1)(z)]);
}

// Both bounds are inclusive: zahl(z, 0, 99) yields one of 100 values.
int zahl(std::mt19937 &z, int von, int bis)
{
    return std::uniform_int_distribution<int>(von, bis)(z);
}

// "%1" in a text from the lists, where there is one, becomes the number.
QString mitZahl(const QString &text, int zahl)
{
    // The check keeps arg from running on a text with no placeholder; such texts come back
    // unchanged, although the caller has still drawn a number.
    return text.contains(QStringLiteral("%1")) ? text.arg(zahl) : text;
}

QString name(std::mt19937 &z)
{
    return waehle(z, kVornamen) + u' ' + waehle(z, kNachnamen);
}

// The date is stored as its sort text from SortierText; the remaining arguments go into the
// aggregate in declaration order.
Termin termin(const QDate &datum, const QString &ab, const QString &bis, const QString &filter, const QString &zyklus,
              const QString &an, const QString &meldung)
{
    return Termin{SortierText(datum), ab, bis, filter, zyklus, an, meldung};
}

// One line of the mix. Dates of recurring lines may lie before the day of the save: the
// expiry pass of the save moves them on.
Termin einTermin(std::mt19937 &z, const QDate &tag)
{
    const QString an = waehle(z, kAn);
    // Cumulative thresholds split the 100 values into 30 one-time, 25 yearly, 15 monthly, 12
    // weekly, 6 filtered, 5 chance, 3 quarterly and 4 calculation lines.
    const int art = zahl(z, 0, 99);
    if (art < 30) { // one-time, from the day of the save on
        // The two span tables are drawn independently; three of the five bis entries are "-".
        static const char *const ab[] = {"-", "1T", "3T", "1W", "2W"};
        static const char *const bis[] = {"-", "-", "-", "1T", "2T"};
        // 0 to 400 days after the save day, so a one-time date never lies before that day and is
        // not removed by the expiry pass.
        return termin(tag.addDays(zahl(z, 0, 400)), waehle(z, ab), waehle(z, bis), QStringLiteral("-"),
                      QStringLiteral("-"), an, waehle(z, kEinmalig));
    }
    if (art < 55) { // yearly: birthdays and anniversaries with their age
        // The day stops at 28, so every month, February included, gives a valid date.
        const QDate geboren(zahl(z, 1930, 2020), zahl(z, 1, 12), zahl(z, 1, 28));
        // Set in the year before the save, so the date lies in the past and the expiry pass has to
        // move it on: saved 11 May 2026, born 3 Aug 1975, gives 3 Aug 2025 here.
        const QDate naechster(tag.year() - 1, geboren.month(), geboren.day());
        static const char *const ab[] = {"1W", "3T", "2W", "1T"};
        // The birth date as text fills the %2 formulas; case 3 uses only the name.
        const QString g = platform::dateText(geboren);
        QString m;
        switch (zahl(z, 0, 4)) {
        case 0: m = QStringLiteral("Geburtstag von %1: wird {DiffJa:%2} alt").arg(name(z), g); break;
        case 1: m = QStringLiteral("%1 hat Geburtstag ({DiffJa2:%2} Jahre), noch {Diff:}").arg(name(z), g); break;
        case 2: m = QStringLiteral("Hochzeitstag von %1: seit {DiffJa:%2} verheiratet").arg(name(z), g); break;
        case 3: m = QStringLiteral("{geb}: %1").arg(name(z)); break;
        default: m = QStringLiteral("Todestag %1 ({DiffJa:%2})°°Blumen besorgen").arg(name(z), g); break;
        }
        return termin(naechster, waehle(z, ab), QStringLiteral("1T"), QStringLiteral("-"), QStringLiteral("1J"), an,
                      m);
    }
    if (art < 70) { // monthly, with a repetition counter
        const QString m = mitZahl(waehle(z, kMonatlich), zahl(z, 1, 60));
        // A day from 1 to 28 in the save month, then 0 to 2 months back: saved 11 May 2026, day
        // 20, two months back, gives 20 March 2026.
        return termin(QDate(tag.year(), tag.month(), zahl(z, 1, 28)).addMonths(-zahl(z, 0, 2)), QStringLiteral("3T"),
                      QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("1M"), an, m);
    }
    if (art < 82) { // weekly with weekday filters
        static const char *const zyklen[] = {"1W", "1W", "2W"};
        // Starts 0 to 13 days before the save day, so up to two weekly cycles may have to be
        // rolled forward.
        return termin(tag.addDays(-zahl(z, 0, 13)), QStringLiteral("6T"), QStringLiteral("-"), waehle(z, kFilterWoche),
                      waehle(z, zyklen), an, waehle(z, kWoechentlich));
    }
    if (art < 88) { // week-number, month and day filters on long ranges
        const QString filter = mitZahl(waehle(z, kFilterSonst), zahl(z, 1, 52));
        // From 30 days before to 300 days after the save day.
        return termin(tag.addDays(zahl(z, -30, 300)), QStringLiteral("1M"), QStringLiteral("1M"), filter,
                      QStringLiteral("1J"), an, QStringLiteral("Saisonhinweis: ") + waehle(z, kWoechentlich));
    }
    if (art < 93) { // chances
        return termin(tag.addDays(zahl(z, 0, 60)), QStringLiteral("2W"), QStringLiteral("-"), waehle(z, kChancen),
                      QStringLiteral("-"), an, QStringLiteral("Vielleicht heute: ") + waehle(z, kEinmalig));
    }
    if (art < 96) { // quarterly
        // Up to 80 days back, which stays within one quarterly cycle.
        return termin(tag.addDays(-zahl(z, 0, 80)), QStringLiteral("1W"), QStringLiteral("-"), QStringLiteral("-"),
                      QStringLiteral("1Q"), an, QStringLiteral("Zählerstände ablesen und notieren"));
    }
    // calculations
    return termin(tag.addDays(zahl(z, 0, 200)), QStringLiteral("1W"), QStringLiteral("1T"), QStringLiteral("-"),
                  QStringLiteral("-"), an,
                  QStringLiteral("Budget: [%1;0.00] EUR, Jahr {j}").arg(waehle(z, kAusdruecke)));
}

// Creates the parent folders first; a failed open or a short write ends the process through
// qFatal, so a benchmark never runs on a partial file.
void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("Kann %s nicht schreiben", qPrintable(pfad));
}

} // namespace

QDateTime Stichtag()
{
    // The clock installed by Umgebung returns this same value, so the generator's dates and the
    // program's "now" agree.
    return QDateTime(QDate(2026, 5, 14), QTime(8, 0));
}

QStringList TermineErzeugen(int n, const QDate &gespeichertAm, quint32 saat)
{
    // The seed fixes every draw: the same n, date and seed give the same lines.
    std::mt19937 z(saat);
    QStringList zeilen;
    zeilen.reserve(n);
    // Every line differs from the others (the entry program reads equal neighbours once).
    QSet<QString> schon;
    schon.reserve(n);
    for (int i = 0; i < n; ++i) {
        Termin t = einTermin(z, gespeichertAm);
        QString zeile = TerminzeileBauen(t);
        // On a clash the built line gets " (2)", " (3)" and so on until the text is unused: a
        // third equal line becomes "... (3)" when "... (2)" is already taken.
        for (int nr = 2; schon.contains(zeile); ++nr)
            zeile = TerminzeileBauen(t) + QStringLiteral(" (%1)").arg(nr);
        schon.insert(zeile);
        zeilen.append(zeile);
    }
    // Saved by the entry program: rolled forward to the day of the save and sorted.
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, gespeichertAm, nullptr);
    // The expiry pass must succeed and keep exactly n lines; otherwise the process stops with the
    // reported error text.
    if (!r.ok || zeilen.size() != n)
        qFatal("Erzeugte Termine sind fehlerhaft: %s", qPrintable(r.fehlerText));
    // Rolled forward, two lines may have become equal.
    schon.clear();
    bool geaendert = false;
    // The suffix is added to the rolled-forward text held in ursprung, never to an already
    // suffixed one.
    for (QString &zeile : zeilen) {
        const QString ursprung = zeile;
        for (int nr = 2; schon.contains(zeile); ++nr) {
            zeile = ursprung + QStringLiteral(" (%1)").arg(nr);
            geaendert = true;
        }
        schon.insert(zeile);
    }
    // Sorted again only when a suffix was added; otherwise the order left by the expiry pass
    // stands.
    if (geaendert)
        NachDatumOrdnen(zeilen);
    return zeilen;
}

QStringList TermineGeladen(int n, const QDate &gespeichertAm, quint32 saat)
{
    // The lines go through file bytes, Windows-1252 decoding and line splitting, so each one is a
    // fresh string produced in file order.
    QStringList zeilen = platform::splitLines(platform::fromCp1252(TermineDateiErzeugen(TermineErzeugen(n, gespeichertAm, saat))));
    // Drops the header line that TermineDateiErzeugen puts first.
    zeilen.removeFirst();
    return zeilen;
}

QByteArray TermineDateiErzeugen(const QStringList &zeilen)
{
    QStringList alle;
    alle.reserve(zeilen.size() + 1);
    // The header is always the first line; readers of these bytes must skip it, as TermineGeladen
    // does.
    alle.append(QStringLiteral("..Dorvelin 4.100000"));
    alle.append(zeilen);
    return platform::joinCrLf(alle);
}

QStringList FilterErzeugen(int n, quint32 saat)
{
    std::mt19937 z(saat);
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Weekday filters, other filters and chances are each picked with probability one third.
        switch (zahl(z, 0, 2)) {
        case 0: out.append(waehle(z, kFilterWoche)); break;
        case 1: out.append(mitZahl(waehle(z, kFilterSonst), zahl(z, 1, 52))); break;
        default: out.append(waehle(z, kChancen)); break;
        }
    }
    return out;
}

QStringList AusdrueckeErzeugen(int n, quint32 saat)
{
    std::mt19937 z(saat);
    QStringList out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        // The formulas in braces are expanded before the evaluator sees the text.
        QString a = waehle(z, kAusdruecke);
        // The values match the year and month of Stichtag(): "({m}-1)*250" becomes "(5-1)*250".
        a.replace(QStringLiteral("{j}"), QStringLiteral("2026"));
        a.replace(QStringLiteral("{m}"), QStringLiteral("5"));
        out.append(a);
    }
    return out;
}

Umgebung::Umgebung()
{
    // Every folder lies under the temporary directory, which QTemporaryDir removes together with
    // the object.
    const QString w = m_wurzel.path();
    app = w + QStringLiteral("/app");
    win = w + QStringLiteral("/win");
    daten = w + QStringLiteral("/daten");
    for (const QString &o : {app, win, daten, w + QStringLiteral("/tmp")})
        QDir().mkpath(o);
    // The feed files and the abbreviation list are copied from the data folder of the source tree.
    for (const char *datei : {"Feiertag.dci", "Astro.dci", "Kuerzel.lst"})
        QFile::copy(QStringLiteral(QUENDRA_SOURCE_DIR "/data/") + QLatin1String(datei), app + u'/' + QLatin1String(datei));
    // The settings files are written as raw bytes with CR LF line ends; the first one points the
    // data folder at daten.
    schreiben(app + QStringLiteral("/DudUvuvi.ini"), "[Ordner]\r\nDirData=" + QFile::encodeName(daten) + "\r\n");
    schreiben(win + QStringLiteral("/Quendra.ini"), "[Allgemein]\r\nUser=Anna\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\n");
    // The environment variables are set before DatenOrdnerSetzen and VersionErmitteln run below,
    // so both see the temporary folders.
    qputenv("QUENDRA_WINDIR", QFile::encodeName(win));
    qputenv("QUENDRA_APPDIR", QFile::encodeName(app));
    qputenv("TMPDIR", QFile::encodeName(w + QStringLiteral("/tmp")));
    qputenv("QUENDRA_DIALOGE", "auto");
    // The clock stands still at Stichtag(), and every message box is answered with "No" without
    // being shown.
    platform::setClock([] { return Stichtag(); });
    platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    DatenOrdnerSetzen();
    VersionErmitteln();
    // Feed files changed in the last two seconds are read again at every lookup (their
    // time stamps cannot tell a second change apart); an installation is older than that.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

Umgebung &umgebung()
{
    // A function-local static: built on the first call and reused by every later call, including
    // TermineAblegen.
    static Umgebung u;
    return u;
}

void TermineAblegen(int n, const QDate &gespeichertAm)
{
    // Goes through TermineGeladen, so the file gets the header and CR LF line ends the same way
    // the benchmarks' own files do.
    schreiben(umgebung().termineDatei(), TermineDateiErzeugen(TermineGeladen(n, gespeichertAm)));
}

} // namespace bench
