/*
 * Runs the expiry pass over the appointment lines, sorts them by date and writes removed
 * appointments to the two archive files. AbgelaufeneVerarbeiten walks the lines once: recurring
 * lines are moved forward and their counter raised through ZyklusZaehlerErhoehen, one-time lines
 * are dropped and collected, and the result goes to NachDatumOrdnen. The sort orders by
 * Windows-1252 codes via zeichenCode, either through DatumSortierVergleich or through a packed
 * date key plus meldungVergleich, which give the same order. Collected entries then go through
 * AbgelaufeneArchivieren, which appends to the archive before it writes the feed file.
 */
#include "entry/ablauf.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "entry/terminrechner.h"
#include "entry/terminzeile.h"
#include "rules/datenordner.h"
#include "rules/datum.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

// Built once on first use. It is written in lower case, but the search with it ignores case, and
// the rewritten token uses its own spelling.
const QString &zaehlerMarke()
{
    static const QString m = QStringLiteral("{zykluszähler:");
    return m;
}

// Windows-1252 code of a character read from a Windows-1252 file. Characters below 0x100
// keep their code; the 27 others of the code page get their byte.
int zeichenCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x100)
        return u;
    // Filled once by decoding each byte 0x80-0x9F as Windows-1252 and keeping only those whose
    // character lies above 0xFF; characters below 0x100 are already answered by the first test.
    static const QHash<char16_t, int> tabelle = [] {
        QHash<char16_t, int> t;
        for (int b = 0x80; b < 0xA0; ++b) {
            const char byte = char(b);
            const QString s = platform::fromCp1252(QByteArrayView(&byte, 1));
            if (s.size() == 1 && s[0].unicode() >= 0x100)
                t.insert(s[0].unicode(), b);
        }
        return t;
    }();
    // A character the code page cannot hold is written as "?".
    return tabelle.value(u, '?');
}

// The sort key as two pieces: columns 1-8 and columns 38-1061.
struct Sortierschluessel {
    QStringView datum, meldung;
    // A line shorter than 8 characters gives a shorter date piece, and one that ends before the
    // message column gives an empty message piece, so the key length varies with the line.
    explicit Sortierschluessel(QStringView z)
        : datum(z.first(qMin<qsizetype>(8, z.size()))),
          meldung(z.size() > Terminspalte::Meldung ? z.mid(Terminspalte::Meldung, 1024) : QStringView())
    {
    }
    qsizetype size() const { return datum.size() + meldung.size(); }
    // Index k runs through the date piece first and then on into the message piece, so the two
    // read as one string without copying.
    QChar at(qsizetype k) const { return k < datum.size() ? datum[k] : meldung[k - datum.size()]; }
};

} // namespace

bool IstWiederholend(QStringView zyklus)
{
    qsizetype n = zyklus.size();
    // Only the last non-blank character decides: "1 M  " ends in 'm' and repeats, while an empty
    // or all-blank field does not.
    while (n > 0 && zyklus[n - 1] == u' ')
        --n;
    if (n == 0)
        return false;
    switch (zyklus[n - 1].toLower().unicode()) {
    case u'j': case u'q': case u'm': case u'w': case u't':
        return true;
    default:
        return false;
    }
}

bool ZyklusZaehlerErhoehen(QString &zeile)
{
    const QString &marke = zaehlerMarke();
    // The search starts at the message column, so the code columns are never matched. A line
    // without a token has nothing to raise and counts as success.
    const qsizetype p = zeile.indexOf(marke, Terminspalte::Meldung, Qt::CaseInsensitive);
    if (p < 0)
        return true;
    const qsizetype nachDoppelpunkt = p + marke.size();
    const qsizetype ende = zeile.indexOf(u'}', nachDoppelpunkt);
    if (ende < 0)
        return false;
    // The number comes from at most four characters after the colon, is raised by one and passes
    // through platform::ganzeZahl with the bounds plus and minus 10^15.
    const double alt = Val(QStringView(zeile).mid(nachDoppelpunkt, 4));
    const qint64 neu = platform::ganzeZahl<qint64>(alt + 1, -1000000000000000, 1000000000000000);
    const QString token = zeile.mid(p, ende - p + 1);
    // The whole found token, from its opening to its closing brace, is handed to Ersetzen with the
    // new value in the spelling "{ZyklusZähler:".
    zeile = Ersetzen(zeile, token,
                     QStringLiteral("{ZyklusZähler:") + QString::number(neu) + u'}');
    return true;
}

AblaufErgebnis AbgelaufeneVerarbeiten(QStringList &zeilen, const QDate &heute,
                                      QList<AbgelaufenerTermin> *abgelaufen)
{
    using namespace Terminspalte;
    AblaufErgebnis r;
    QStringList neu;
    neu.reserve(zeilen.size());
    Terminrechner rechner;
    qsizetype i = 0;
    for (; i < zeilen.size(); ++i) {
        const QString &zeile = zeilen[i];
        const QStringView v(zeile);
        // The date is read from the first DatumBreite characters only; a shorter line passes what
        // it has.
        const QStringView key = v.first(qMin<qsizetype>(DatumBreite, v.size()));
        QDate d = rechner.datum(key);
        if (!d.isValid()) {
            // One damaged line must not hold up the others; it stays byte for byte.
            r.ohneDatum.append(zeile);
            neu.append(zeile);
            continue;
        }
        const QStringView bisFeld = TerminFeld(v, Bis, BisBreite);
        // The reporting end is the date shifted by the MeldenBis code. A result outside the
        // calendar stops the whole pass at this index (see the block after the loop).
        QDate e = rechner.verschieben(bisFeld, d);
        if (!e.isValid()) {
            r.fehlerText = QStringLiteral("Das Ende der Meldung liegt außerhalb des Kalenders.");
            break;
        }
        // Not yet expired, including a line whose end is today: kept unchanged.
        if (e >= heute) {
            neu.append(zeile);
            continue;
        }
        const QStringView zyklusFeld = TerminFeld(v, Zyklus, ZyklusBreite);
        if (IstWiederholend(zyklusFeld)) {
            bool steht = false, ausserhalb = false;
            // Day and week cycles skip all but the last of the cycles that are still
            // past; the steps below take the last one. A line dated centuries back
            // would otherwise take a step per day.
            if (const qint64 schritt = FesterZyklusTage(rechner.abstand(zyklusFeld), rechner.abstand(bisFeld))) {
                // Rounds the gap up to whole cycles and keeps one back for the loop. With a 7-day
                // cycle and an end 20 days past, (20 + 6) / 7 - 1 = 2, so the date jumps 14 days,
                // and the loop's single step brings the end to one day after today.
                const qint64 uebrig = (e.daysTo(heute) + schritt - 1) / schritt - 1;
                if (uebrig > 0) {
                    d = DatumVerschieben(Terminabstand{int(uebrig * schritt), u't'}, d);
                    ausserhalb = !d.isValid();
                }
            }
            if (!ausserhalb) {
                // The do-while always takes at least one step, since the line is already expired.
                // Each step recomputes the end from the new date, so it stops at the first cycle
                // whose end is today or later.
                do {
                    const QDate weiter = rechner.verschieben(zyklusFeld, d);
                    if (!weiter.isValid()) {
                        ausserhalb = true;
                        break;
                    }
                    if (weiter <= d) {
                        // A cycle that does not move the date would never end: leave the line.
                        steht = true;
                        break;
                    }
                    d = weiter;
                    e = rechner.verschieben(bisFeld, d);
                    if (!e.isValid()) {
                        ausserhalb = true;
                        break;
                    }
                } while (e < heute);
            }
            // Both faults stop the pass before this line is changed; earlier lines keep their
            // processing.
            if (ausserhalb) {
                r.fehlerText = QStringLiteral("Der Zyklus führt aus dem Kalender hinaus.");
                break;
            }
            if (steht) {
                neu.append(zeile);
                continue;
            }
            QString gewandert = zeile;
            if (!ZyklusZaehlerErhoehen(gewandert)) {
                r.fehlerText = QStringLiteral("Dem Zykluszähler fehlt die schließende Klammer »}«.");
                break;
            }
            // Only the date columns are rewritten; codes and message stay as stored, apart from
            // the counter.
            gewandert.replace(0, DatumBreite, SortierTextSchnell(d));
            neu.append(gewandert);
            r.geaendert = true;
        } else {
            // A one-time line is not appended to neu, which removes it. The entry carries the date
            // as text, the raw message and the whole line. Entries collected so far stay in
            // *abgelaufen even when a later line stops the pass.
            if (abgelaufen)
                abgelaufen->append({SortierTextAlsDatum(key.toString()), TerminMeldungRoh(v).toString(), zeile});
            r.geaendert = true;
        }
    }
    // i below the size means a break happened: the faulty line and all after it are copied
    // unchanged, and the table is returned unsorted.
    if (i < zeilen.size()) {
        r.ok = false;
        r.fehlerIndex = i;
        for (; i < zeilen.size(); ++i)
            neu.append(zeilen[i]);
        zeilen = std::move(neu);
        return r;
    }
    zeilen = std::move(neu);
    // The sort counts as a change only when it really reorders lines.
    if (NachDatumOrdnen(zeilen))
        r.geaendert = true;
    return r;
}

int DatumSortierVergleich(QStringView a, QStringView b)
{
    // Characters that differ as QChar but share a code, such as two characters the code page
    // cannot hold (both '?'), compare equal. Codes give byte order, so "B" (0x42) sorts before "a"
    // (0x61). When one key is a prefix of the other, the shorter comes first.
    const Sortierschluessel ka(a), kb(b);
    const qsizetype n = qMin(ka.size(), kb.size());
    for (qsizetype k = 0; k < n; ++k) {
        const QChar ca = ka.at(k), cb = kb.at(k);
        if (ca != cb) {
            const int da = zeichenCode(ca), db = zeichenCode(cb);
            if (da != db)
                return da < db ? -1 : 1;
        }
    }
    if (ka.size() == kb.size())
        return 0;
    return ka.size() < kb.size() ? -1 : 1;
}

namespace {

// The sort key of a line made quick to compare: the codes of columns 1-8 packed into one
// number (its order is that of the characters), then the message compared where it first
// differs. Lines shorter than 8 characters take the plain comparison.
struct Datumsschluessel {
    quint64 datum = 0;
    bool kurz = true;
    // Each of the 8 codes is below 0x100, so 8 bits per character pack them without overlap, first
    // character highest. Comparing the numbers then equals comparing the codes left to right.
    explicit Datumsschluessel(QStringView z)
    {
        if (z.size() < 8)
            return;
        kurz = false;
        for (int k = 0; k < 8; ++k)
            datum = (datum << 8) | quint64(zeichenCode(z[k]));
    }
};

// Takes the same columns, the same 1024-character limit, the same code order and the same length
// rule as DatumSortierVergleich uses after equal dates.
int meldungVergleich(QStringView a, QStringView b)
{
    const QStringView ma = a.size() > Terminspalte::Meldung ? a.mid(Terminspalte::Meldung, 1024) : QStringView();
    const QStringView mb = b.size() > Terminspalte::Meldung ? b.mid(Terminspalte::Meldung, 1024) : QStringView();
    const qsizetype n = qMin(ma.size(), mb.size());
    const char16_t *pa = ma.utf16(), *pb = mb.utf16();
    qsizetype k = 0;
    // Equal characters are passed four at a time; messages of one day often share a start.
    for (; k + 4 <= n; k += 4) {
        quint64 wa, wb;
        std::memcpy(&wa, pa + k, 8);
        std::memcpy(&wb, pb + k, 8);
        // The 8-byte words are tested only for equality, never for order, so the machine's byte
        // order does not matter. From the first differing block, the loop below compares character
        // by character.
        if (wa != wb)
            break;
    }
    for (; k < n; ++k) {
        if (pa[k] != pb[k]) {
            const int da = zeichenCode(QChar(pa[k])), db = zeichenCode(QChar(pb[k]));
            if (da != db)
                return da < db ? -1 : 1;
        }
    }
    if (ma.size() == mb.size())
        return 0;
    return ma.size() < mb.size() ? -1 : 1;
}

} // namespace

bool NachDatumOrdnen(QStringList &zeilen)
{
    // Keys are computed once per line, so the comparisons during the sort do not re-encode dates.
    std::vector<Datumsschluessel> schluessel;
    schluessel.reserve(size_t(zeilen.size()));
    for (const QString &z : zeilen)
        schluessel.emplace_back(z);
    // The same order as DatumSortierVergleich.
    const auto vergleich = [&](qsizetype x, qsizetype y) {
        const Datumsschluessel &a = schluessel[size_t(x)], &b = schluessel[size_t(y)];
        // When both keys are long, equal packed dates mean the same 8 codes, so the message
        // decides. A short line falls back to the full comparison, which keeps a single order.
        if (a.kurz || b.kurz)
            return DatumSortierVergleich(zeilen[x], zeilen[y]);
        if (a.datum != b.datum)
            return a.datum < b.datum ? -1 : 1;
        return meldungVergleich(zeilen[x], zeilen[y]);
    };
    // Saved tables are sorted already: one linear check spares the sort.
    bool geordnet = true;
    for (qsizetype i = 1; i < zeilen.size() && geordnet; ++i)
        geordnet = vergleich(i - 1, i) <= 0;
    if (geordnet)
        return false;
    std::vector<qsizetype> folge(size_t(zeilen.size()));
    std::iota(folge.begin(), folge.end(), qsizetype(0));
    // Sorting indices leaves the strings in place until the order is known. stable_sort keeps
    // lines with equal keys in their table order.
    std::stable_sort(folge.begin(), folge.end(), [&vergleich](qsizetype x, qsizetype y) { return vergleich(x, y) < 0; });
    bool geaendert = false;
    for (size_t k = 0; k < folge.size(); ++k) {
        if (folge[k] != qsizetype(k)) {
            geaendert = true;
            break;
        }
    }
    if (!geaendert)
        return false;
    QStringList neu;
    neu.reserve(zeilen.size());
    // Each line is moved rather than copied into the new list before zeilen is replaced.
    for (qsizetype k : folge)
        neu.append(std::move(zeilen[k]));
    zeilen = std::move(neu);
    return true;
}

QStringView NeuauswahlSchluessel(QStringView zeile)
{
    // A line of 8 characters or fewer has nothing beyond the date and gives an empty view.
    if (zeile.size() <= 8)
        return {};
    return zeile.mid(8, 285);
}

int NeuauswahlIndex(const QStringList &zeilen, QStringView schluessel)
{
    // The whole list is scanned, so the last match wins; without a match the result is 0, the
    // first line.
    int gefunden = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (NeuauswahlSchluessel(zeilen[i]) == schluessel)
            gefunden = int(i);
    }
    return gefunden;
}

bool AbgelaufeneAnhaengen(const QList<AbgelaufenerTermin> &eintraege, const QString &altDatei, QString *fehler)
{
    // Read-only mode and an empty list both count as success without touching any file.
    if (NurLesen() || eintraege.isEmpty())
        return true;
    QString text;
    for (const AbgelaufenerTermin &t : eintraege) {
        text += t.datum;
        text += u' ';
        text += t.meldung;
        text += QLatin1String("\r\n");
    }
    // The whole batch is converted to Windows-1252 and appended in one call, whose result covers
    // all entries together.
    return platform::appendLines(altDatei, platform::toCp1252(text), fehler);
}

bool AbgelaufeneEinzugEintragen(const QList<AbgelaufenerTermin> &eintraege, const QString &einmaligDatei,
                                QString *fehler)
{
    if (NurLesen() || eintraege.isEmpty())
        return true;
    // One read and one write per date; messages of a date stay in their order.
    QStringList daten;
    // daten keeps the order in which dates first appear; the hash collects each date's messages in
    // entry order.
    QHash<QString, QStringList> meldungen;
    for (const AbgelaufenerTermin &t : eintraege) {
        if (!meldungen.contains(t.datum))
            daten.append(t.datum);
        meldungen[t.datum].append(t.meldung);
    }
    const QString datei = platform::resolve(einmaligDatei);
    const QString abschnitt = QStringLiteral("Einmalig");
    bool ok = true;
    for (const QString &datum : daten) {
        // The raw engine reads the whole earlier value (no buffer limit).
        QString wert = platform::iniRead(datei, abschnitt, datum);
        // Messages join the earlier value with '~', with none in front when that value is empty:
        // an earlier "A" plus "B" and "C" gives "A~B~C".
        for (const QString &m : meldungen.value(datum)) {
            if (!wert.isEmpty())
                wert += u'~';
            wert += m;
        }
        // An empty message still gets its key; values are trimmed as every settings write does.
        qsizetype a = 0, b = wert.size();
        while (a < b && wert[a] == u' ')
            ++a;
        while (b > a && wert[b - 1] == u' ')
            --b;
        wert = wert.mid(a, b - a);
        if (wert.isNull())
            wert = QStringLiteral("");
        // A failed write does not stop the remaining dates. ok stays false, and the message names
        // the file.
        if (!platform::iniWrite(datei, abschnitt, datum, wert)) {
            ok = false;
            if (fehler)
                *fehler = QStringLiteral("Die Datei »%1« konnte nicht geschrieben werden.").arg(datei);
        }
    }
    return ok;
}

bool AbgelaufeneArchivieren(const QList<AbgelaufenerTermin> &eintraege, const QString &altDatei,
                            const QString &einmaligDatei, QString *fehler, bool *feedFehler)
{
    // Cleared first, so the caller sees false whenever the feed file was not at fault.
    if (feedFehler)
        *feedFehler = false;
    // The feed file is only written after the archive append succeeded. Its failure sets
    // feedFehler while the result stays true.
    if (!AbgelaufeneAnhaengen(eintraege, altDatei, fehler))
        return false;
    if (!AbgelaufeneEinzugEintragen(eintraege, einmaligDatei, fehler) && feedFehler)
        *feedFehler = true;
    return true;
}

void AbgelaufenenSichern(const QString &datum, const QString &meldung)
{
    // A date text that does not parse writes nothing; a valid one is re-formatted by
    // platform::dateText. The whole-line field stays empty, and errors are dropped through the
    // default null pointers.
    const QDate d = platform::toDate(datum);
    if (!d.isValid())
        return;
    AbgelaufeneArchivieren(QList<AbgelaufenerTermin>{AbgelaufenerTermin{platform::dateText(d), meldung, QString()}},
                           AltDatei(), EinmaligDatei());
}
