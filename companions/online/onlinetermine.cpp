/*
 * Reads the appointment table, rolls expired recurring lines forward in memory, and turns the
 * table into the day's timed list that the alarm ticks draw from. Each line's date and its
 * reporting range come from Terminrechner. ZeitSchluessel turns the clock time at the start of a
 * message into a four-digit key, and that key heads every day-list item, so the sorted list and
 * the alarm window both compare plain texts. AlarmEintraegeEntnehmen removes what it returns from
 * the day's list, so an item alarms only once for a given list. Settings and the change notice
 * live in the section kAbschnitt.
 */
#include "companions/online/onlinetermine.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/datumstexte.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "entry/ablauf.h"
#include "entry/terminrechner.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"
#include "rules/einzug.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Built once from OnlineAbschnitt; every ini read and write below uses this section.
const QString kAbschnitt = QString::fromUtf16(OnlineAbschnitt);

// Blanks only, as the stored lines are padded with them.
QStringView blankGetrimmt(QStringView s)
{
    // Only U+0020 is stripped, so tabs stay. The result is a view into s and must not outlive it.
    qsizetype a = 0, e = s.size();
    while (a < e && s[a] == u' ')
        ++a;
    while (e > a && s[e - 1] == u' ')
        --e;
    return s.sliced(a, e - a);
}

// Moves the date by whole cycles until the reporting end reaches heute. Day and week
// cycles jump there at once (when the end lies a fixed number of days after the date); month steps go one by one, each from the date reached
// before, so that a shortened month end carries on as the entry program does it.
// False when the cycle does not move the date forward or leaves the calendar.
bool zyklenAddieren(QDate &datum, QDate &bis, const Terminabstand &zyklus, const Terminabstand &meldenBis,
                    const QDate &heute)
{
    // A cycle that does not shift, or a count of zero or less, could never reach heute.
    if (!zyklus.verschiebt() || zyklus.anzahl <= 0)
        return false;
    // Callers reach this only with bis before heute, so fehlt is at least 1. The ceiling division
    // takes the fewest whole steps that reach heute. Example: step 7 and bis 10 days back gives
    // (10 + 6) / 7 = 2 steps, so the date moves 14 days and the end lands 4 days after heute.
    if (const qint64 schritt = FesterZyklusTage(zyklus, meldenBis)) {
        const qint64 fehlt = bis.daysTo(heute);
        const qint64 schritte = (fehlt + schritt - 1) / schritt;
        const QDate neu = datum.addDays(schritte * schritt);
        const QDate neuBis = DatumVerschieben(meldenBis, neu);
        // Both are checked before either output is written, so on failure datum and bis stay
        // untouched.
        if (!neu.isValid() || !neuBis.isValid())
            return false;
        datum = neu;
        bis = neuBis;
        return true;
    }
    // Works on copies so that a failed step leaves the caller's dates as they were.
    QDate d = datum, b = bis;
    while (b < heute) {
        const QDate neu = DatumVerschieben(zyklus, d);
        // Stops on no progress, otherwise a cycle landing on the same day would loop forever.
        if (!neu.isValid() || neu <= d)
            return false;
        d = neu;
        b = DatumVerschieben(meldenBis, d);
        if (!b.isValid())
            return false;
    }
    datum = d;
    bis = b;
    return true;
}

// Case-blind order of a sorted list box: letters compared in lower case by their codes.
// Stable: equal items keep their order. Each item is lowered once.
void listenfeldOrdnen(QStringList &liste)
{
    // Each pair holds the lowered text and the item's old index. QString's operator< compares
    // UTF-16 code units.
    std::vector<std::pair<QString, qsizetype>> schluessel;
    schluessel.reserve(size_t(liste.size()));
    for (qsizetype i = 0; i < liste.size(); ++i)
        schluessel.emplace_back(KleinText(liste.at(i)), i);
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList geordnet;
    geordnet.reserve(liste.size());
    for (const auto &k : schluessel)
        geordnet.append(std::move(liste[k.second]));
    liste = std::move(geordnet);
}

} // namespace

QString ZeitSchluessel(QStringView text)
{
    // The first four digits count, missing ones are zeros.
    int ziffern[4] = {0, 0, 0, 0};
    // Only the first five characters are searched. "9:30 Arzt" gives the digits 9, 3, 0, so hh is
    // 93 and the key is "----".
    int anzahl = 0;
    for (QChar c : text.left(5))
        if (c >= u'0' && c <= u'9' && anzahl < 4)
            ziffern[anzahl++] = c.unicode() - u'0';
    if (anzahl == 0)
        return QStringLiteral("----");
    // Example: "09:30" gives hh 9, mm 30, and 900 + 50 = 950, so the key is "0950". "14 Uhr"
    // yields only two digits, so mm is 0 and the key is "1400".
    const int hh = ziffern[0] * 10 + ziffern[1];
    const int mm = ziffern[2] * 10 + ziffern[3];
    // mm * 100 / 60 never ends in a half, so plain rounding is exact.
    const long schluessel = std::lround(hh * 100.0 + mm * 100.0 / 60.0);
    // "24:00" gives exactly 2400 and is rejected; "23:59" gives 2398.
    if (schluessel >= 2400)
        return QStringLiteral("----");
    const char16_t z[4] = {char16_t(u'0' + schluessel / 1000), char16_t(u'0' + schluessel / 100 % 10),
                           char16_t(u'0' + schluessel / 10 % 10), char16_t(u'0' + schluessel % 10)};
    return QString(reinterpret_cast<const QChar *>(z), 4);
}

double OnlineKopfVersion(QStringView kopf)
{
    // qMin keeps mid from starting past the end of a short header.
    const double v = Val(kopf.mid(qMin<qsizetype>(11, kopf.size()), 4)) * 100.0;
    // Two decimals at most: keep 3.61 from reading as 360.99999...
    return std::round(v * 1e6) / 1e6;
}

bool OnlineVersionVeraltet(double version)
{
    // A version of 0, from a missing or non-numeric header, does not count as old, so such a file
    // is still read.
    return version >= 1 && version < 400;
}

OnlineTermineGelesen OnlineTermineAuswerten(const QByteArray &bytes)
{
    OnlineTermineGelesen g;
    QStringList zeilen = platform::linesFromCp1252(bytes);
    // The header is removed only for a version that is not old. An empty file gives status Gelesen
    // with no lines.
    const QString kopf = zeilen.isEmpty() ? QString() : zeilen.first();
    g.version = OnlineKopfVersion(kopf);
    if (OnlineVersionVeraltet(g.version)) {
        g.status = OnlineTermineGelesen::AlteVersion;
        return g;
    }
    if (!zeilen.isEmpty())
        zeilen.removeFirst();
    g.termine = std::move(zeilen);
    g.status = OnlineTermineGelesen::Gelesen;
    return g;
}

OnlineTermineGelesen OnlineTermineLesen(const QString &pfad)
{
    OnlineTermineGelesen g;
    // An empty path is not resolved and falls into Fehlt.
    const QString datei = pfad.isEmpty() ? QString() : platform::resolve(pfad);
    const QFileInfo info(datei);
    if (datei.isEmpty() || !info.exists()) {
        g.status = OnlineTermineGelesen::Fehlt;
        g.fehlerNummer = 53;
        return g;
    }
    QByteArray bytes;
    if (info.isDir() || !platform::readFile(datei, bytes)) {
        g.status = OnlineTermineGelesen::Unlesbar;
        // A folder, or a helper result of 0 or 53, is reported as 75, so Unlesbar never carries
        // the number that Fehlt uses.
        g.fehlerNummer = info.isDir() ? 75 : DateiFehlerNummer(datei, false);
        if (g.fehlerNummer == 0 || g.fehlerNummer == 53)
            g.fehlerNummer = 75;
        return g;
    }
    return OnlineTermineAuswerten(bytes);
}

OnlineFortschreibung OnlineTermineFortschreiben(QStringList &termine, const QDate &heute)
{
    using namespace Terminspalte;
    OnlineFortschreibung r;
    Terminrechner rechner;
    // i advances by hand: removeAt shifts the next line into slot i, so i stays put after a
    // removal.
    for (qsizetype i = 0; i < termine.size();) {
        const QString &zeile = termine[i];
        const QStringView v(zeile);
        QDate datum = rechner.datum(v);
        const QStringView bisFeld = TerminFeld(v, Bis, BisBreite);
        QDate bis = datum.isValid() ? rechner.verschieben(bisFeld, datum) : QDate();
        if (!bis.isValid()) {
            // Lines of blanks only are passed over silently; any other line without a usable date
            // or end is reported.
            if (!blankGetrimmt(v).isEmpty())
                r.fehlerhaft << zeile;
            ++i;
            continue;
        }
        // An end that is still today or later needs no change.
        if (bis >= heute) {
            ++i;
            continue;
        }
        const QStringView zyklus = TerminFeld(v, Zyklus, ZyklusBreite);
        if (!IstWiederholend(zyklus)) {
            termine.removeAt(i);
            ++r.entfernt;
            continue;
        }
        if (!zyklenAddieren(datum, bis, rechner.abstand(zyklus), rechner.abstand(bisFeld), heute)) {
            // Expired for good: not listed, and left for the entry program to judge.
            ++i;
            continue;
        }
        // zeile refers into termine, so the line is copied into neu before its slot is
        // overwritten.
        QString neu = zeile;
        // A token without "}" cannot be counted and stays as plain text.
        ZyklusZaehlerErhoehen(neu);
        // Only the first DatumBreite characters, the date's sort text, are replaced; the rest of
        // the line keeps its place.
        neu.replace(0, DatumBreite, SortierTextSchnell(datum));
        termine[i] = neu;
        ++r.verschoben;
        ++i;
    }
    return r;
}

QString HeuteEintrag(const QString &schluessel, const QDate &datum, const QDate &heute, const QString &meldung)
{
    const QString tag = platform::dateText(datum);
    const QString wochentag = platform::weekdayShort(datum.dayOfWeek());
    QString e;
    // The 6 covers the blank, " (", ")", the marker and the blank before the message.
    e.reserve(schluessel.size() + tag.size() + wochentag.size() + meldung.size() + 6);
    e.append(schluessel).append(u' ').append(tag).append(QLatin1String(" (")).append(wochentag).append(u')');
    e.append(datum == heute ? u'*' : u':').append(u' ').append(meldung);
    return e;
}

QStringList TermineHeuteErmitteln(const QStringList &termine, const QDate &tag, const QDate &heute,
                                  bool nurTerminTag)
{
    using namespace Terminspalte;
    QStringList liste;
    Terminrechner rechner;
    // Only the day itself: a line is on it exactly when its first 8 characters are the
    // day's sort key.
    const QString tagText = SortierTextSchnell(tag);
    // The text test is only a fast filter. If the sort text does not have DatumBreite characters,
    // the date comparison below decides alone.
    const bool nachText = nurTerminTag && tagText.size() == DatumBreite;
    for (const QString &zeile : termine) {
        const QStringView v(zeile);
        if (nachText && !v.startsWith(tagText))
            continue;
        const QDate datum = rechner.datum(v);
        if (!datum.isValid())
            continue;
        QDate von = datum, bis = datum;
        // With nurTerminTag, von and bis both stay at the date, so only tag == datum passes.
        if (!nurTerminTag) {
            von = rechner.zurueck(blankGetrimmt(TerminFeld(v, Ab, AbBreite)), datum);
            bis = rechner.verschieben(blankGetrimmt(TerminFeld(v, Bis, BisBreite)), datum);
            if (!von.isValid() || !bis.isValid())
                continue;
        }
        if (tag < von || tag > bis)
            continue;
        const QStringView text = blankGetrimmt(TerminMeldungRoh(v));
        if (text.isEmpty() || text.startsWith(u'@') || text.contains(u"-------"))
            continue;
        // The key is taken from the trimmed message, so leading blanks do not hide a clock time.
        const QString schluessel = ZeitSchluessel(text);
        if (schluessel == u"----")
            continue;
        liste << HeuteEintrag(schluessel, datum, heute, text.toString());
    }
    listenfeldOrdnen(liste);
    return liste;
}

QString AnzeigeAusHeuteEintrag(const QString &eintrag)
{
    // The four-character key and its blank take columns 0 to 4.
    return eintrag.mid(5);
}

bool Alarmfenster::enthaelt(QStringView schluessel) const
{
    // Both bounds are inclusive. Plain text comparison is right because every key has exactly four
    // digits.
    return schluessel.compare(unten) >= 0 && schluessel.compare(oben) <= 0;
}

Alarmfenster AlarmfensterBerechnen(const QDateTime &jetzt, int minutenFrueher, int minutenSpaeter)
{
    Alarmfenster f;
    // Example: at 14:00 with 9 before and 2 after, oben 14:09 gives "1415" and unten 13:58 gives
    // "1397", so a 14:05 item with key "1408" is inside. At 23:55 oben is 00:04 of the next day
    // and becomes "2399".
    const QDateTime oben = jetzt.addSecs(qint64(minutenFrueher) * 60);
    const QDateTime unten = jetzt.addSecs(-qint64(minutenSpaeter) * 60);
    f.oben = oben.date() > jetzt.date() ? QStringLiteral("2399")
                                        : ZeitSchluessel(oben.time().toString(QStringLiteral("hh:mm")));
    f.unten = unten.date() < jetzt.date() ? QStringLiteral("0000")
                                          : ZeitSchluessel(unten.time().toString(QStringLiteral("hh:mm")));
    return f;
}

QStringList AlarmEintraegeEntnehmen(QStringList &heute, const Alarmfenster &fenster)
{
    QStringList genommen;
    for (qsizetype i = 0; i < heute.size();) {
        // On removal i stays, because the next item has moved into slot i.
        if (fenster.enthaelt(QStringView(heute[i]).left(4))) {
            genommen << AnzeigeAusHeuteEintrag(heute[i]);
            heute.removeAt(i);
        } else {
            ++i;
        }
    }
    return genommen;
}

OnlineAnzeige OnlineTitelUndStatus(qsizetype ausstehend, qsizetype aktuell, const QString &uhrzeit)
{
    OnlineAnzeige a;
    const QString anfang = QStringLiteral("Dorvel Online ") + uhrzeit + QStringLiteral(", ");
    // For more than seven pending items neither text is set.
    if (ausstehend == 0) {
        a.titel = anfang + QStringLiteral("keine ausstehenden Termine");
        a.status = QStringLiteral("Keine ausstehenden Termine");
    } else if (ausstehend == 1) {
        a.titel = anfang + QStringLiteral("1 ausstehender Termin");
        a.status = QStringLiteral("Noch 1 ausstehender Termin");
    } else if (ausstehend <= 7) {
        a.titel = anfang + QString::number(ausstehend) + QStringLiteral(" ausstehende Termine");
        a.status = QStringLiteral("Noch ") + QString::number(ausstehend) + QStringLiteral(" ausstehende Termine");
    }
    // A count of current items from 1 to 7 replaces the pending caption; the status keeps the
    // pending text.
    if (aktuell == 1)
        a.titel = anfang + QStringLiteral("1 aktueller Termine");
    else if (aktuell >= 2 && aktuell <= 7)
        a.titel = anfang + QString::number(aktuell) + QStringLiteral(" aktuelle Termine");
    return a;
}

QString OnlineDatumText(const QDate &tag)
{
    return DatumFormatieren(QStringLiteral(" dddd, d. mmmm yyyy"), platform::dateText(tag)) + QStringLiteral(", ")
        + QString::number(Kalenderwoche(tag)) + QStringLiteral(". Woche ");
}

OnlineEinstellungen OnlineEinstellungen::lesen()
{
    OnlineEinstellungen e;
    // An absent or empty key gives an empty optional; a stored value is clamped to plus or minus
    // ten million.
    const auto position = [](const char *schluessel) -> std::optional<int> {
        const QString s = IniLesen(QString(), kAbschnitt, QString::fromLatin1(schluessel), QString());
        if (s.isEmpty())
            return std::nullopt;
        return platform::ganzeZahl(s, -10000000, 10000000);
    };
    e.links = position("OLleft");
    e.oben = position("OLTop");
    e.frueher = platform::ganzeZahl(IniLesen(QString(), kAbschnitt, QStringLiteral("OL0"), QStringLiteral("9")),
                                    OnlineMinutenMin, OnlineMinutenMax);
    e.spaeter = platform::ganzeZahl(IniLesen(QString(), kAbschnitt, QStringLiteral("OL1"), QStringLiteral("2")),
                                    OnlineMinutenMin, OnlineMinutenMax);
    // Only a value of exactly 1 turns the setting on; "2" turns it off.
    e.nurTerminTag = Val(IniLesen(QString(), kAbschnitt, QStringLiteral("OLnoBereich"), QStringLiteral("1"))) == 1;
    return e;
}

void OnlineEinstellungen::schreiben(bool position) const
{
    if (position) {
        // An empty optional writes nothing, so a stored position keeps its old value.
        if (links)
            IniSchreiben(QString(), kAbschnitt, QStringLiteral("OLleft"), QString::number(*links));
        if (oben)
            IniSchreiben(QString(), kAbschnitt, QStringLiteral("OLTop"), QString::number(*oben));
    }
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("OL0"), QString::number(frueher));
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("OL1"), QString::number(spaeter));
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("OLnoBereich"), nurTerminTag ? QStringLiteral("1") : QStringLiteral("0"));
}

bool AenderungGemeldet()
{
    // Any nonzero value counts as a notice.
    return Val(IniLesen(QString(), kAbschnitt, QStringLiteral("OLneu"), QStringLiteral("0"))) != 0;
}

void AenderungSetzen(bool gemeldet)
{
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("OLneu"), gemeldet ? QStringLiteral("1") : QStringLiteral("0"));
}

OnlineEingabeAufruf OnlineEingabeAufrufFuer(const QString &programmOrdner, const QString &anzeigeEintrag)
{
    OnlineEingabeAufruf a;
    a.programm = platform::resolveIn(programmOrdner, QStringLiteral("dorvelin"));
    // In a visible entry, "dd.mm.yyyy", " (", the two-letter weekday, ")" and the marker take
    // columns 0 to 15. So mid(16) starts at the blank before the message, which trimming removes;
    // at most 255 characters are taken.
    const QString text = blankGetrimmt(QStringView(anzeigeEintrag).mid(qMin<qsizetype>(16, anzeigeEintrag.size()), 255))
                             .toString();
    // With no message text the entry program starts without an argument.
    if (!text.isEmpty())
        a.argumente << QStringLiteral("/GeheZu:") + text;
    return a;
}
