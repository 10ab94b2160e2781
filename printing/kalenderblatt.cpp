/*
 * Builds the parts of a printed month sheet that need no window: the 42 grid days from a Monday
 * on, the title and labels, the cell size, a dashed cell frame, the count text and appointment
 * text of each cell, and the dialog settings kept in the ini file. A print run makes one
 * TagesIndex from the appointment table and one Arbeitstage cache, and passes them for every cell.
 * That way the table is split by day once, and each year's working days are counted once. Settings
 * go through IniLesen and IniSchreiben with an empty file name and, for most keys, an empty
 * section.
 */
#include "printing/kalenderblatt.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/kalender.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "entry/terminzeile.h"
#include "printing/druckliste.h"
#include "rules/datum.h"
#include "rules/einzug.h"
#include "rules/formeln.h"

#include <algorithm>

namespace {

// Only blanks are cut, so a trailing tab stays. A text of blanks only becomes empty, which is the
// form MeldungUebergehen then judges.
QString ohneEndBlanks(QStringView text)
{
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text.toString();
}

} // namespace

QDate BlattErsterTag(const QDate &tagImMonat)
{
    const QDate erster(tagImMonat.year(), tagImMonat.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7. A first of the month on a Wednesday (3) steps back 2
    // days, and one on a Monday stays where it is.
    return erster.addDays(-(erster.dayOfWeek() - 1));
}

QList<QDate> BlattTage(const QDate &tagImMonat)
{
    QList<QDate> tage;
    // Six rows always suffice: the first of a month lies at most 6 places into the first row, and
    // 6 + 31 = 37 is below 42.
    tage.reserve(42);
    const QDate start = BlattErsterTag(tagImMonat);
    for (int i = 0; i < 42; ++i)
        tage << start.addDays(i);
    return tage;
}

QString BlattTitel(const QDate &tagImMonat)
{
    return platform::monthName(tagImMonat.month()) + u' ' + QString::number(tagImMonat.year());
}

QString WochenText(const QDate &tag)
{
    return QString::number(Kalenderwoche(tag)) + QStringLiteral(".Woche  ");
}

QString TagesLabel(const QDate &tag)
{
    return QString::number(tag.day()) + u'.' + QString::number(tag.month()) + u'.';
}

BlattMasse BlattMasseBerechnen(double rechterRand, double wochenBreite, double untererRand, double yKopf)
{
    BlattMasse m;
    m.zellBreite = (rechterRand - wochenBreite) / 7.4;
    m.zellHoehe = (untererRand - yKopf) / 6.99;
    return m;
}

double StrichPeriode()
{
    const QString abschnitt = QStringLiteral("DruckerPositionierung");
    const QString schluessel = QStringLiteral("DotLineLength");
    // The value is written back as read, so a missing key is created with 1000. A value below 100
    // is kept in the file and only replaced in the returned period: 1000 gives 0.1, and 50 gives
    // 0.1 as well.
    const int n = platform::ganzeZahl(IniLesen(QString(), abschnitt, schluessel, QStringLiteral("1000")));
    IniSchreiben(QString(), abschnitt, schluessel, QString::number(n));
    // A period of nothing would never end the dash loop, a tiny one draws millions of dashes.
    return (n < 100 ? 1000 : n) / 10000.0;
}

QList<QLineF> StrichelRahmen(double x0, double y0, double breite, double hoehe, double periode)
{
    QList<QLineF> linien;
    if (periode <= 0)
        return linien;
    // Each dash is half a period long, followed by a gap of the same length, and a loop stops
    // before a dash would run past the corner. Example with breite 0.35 and periode 0.1: dashes
    // start at 0, 0.1, 0.2 and 0.3. The last one ends exactly at 0.35, because spiel lets t = 0.3
    // pass the test against 0.35 - 0.05 despite rounding.
    const double halb = periode / 2;
    constexpr double spiel = 1e-9;
    for (int i = 0;; ++i) {
        const double t = i * periode;
        if (t > breite - halb + spiel)
            break;
        // Top and bottom get their dashes at the same offsets, so both edges line up; the second
        // loop does the same for left and right.
        linien << QLineF(x0 + t, y0, x0 + t + halb, y0) << QLineF(x0 + t, y0 + hoehe, x0 + t + halb, y0 + hoehe);
    }
    for (int i = 0;; ++i) {
        const double t = i * periode;
        if (t > hoehe - halb + spiel)
            break;
        linien << QLineF(x0, y0 + t, x0, y0 + t + halb) << QLineF(x0 + breite, y0 + t, x0 + breite, y0 + t + halb);
    }
    return linien;
}

QStringList TageZaehlEintraege()
{
    return {QStringLiteral("[---]"), QStringLiteral("Tage pro Monat"), QStringLiteral("Tage pro Jahr"),
            QStringLiteral("Arbeitstage pro Monat"), QStringLiteral("Arbeitstage pro Jahr")};
}

// A year's table is built the first time that year is asked for and is kept in m_summen, and
// callers get a reference into the hash. Entry 0 is 0, and entry d holds the working days from 1
// January through day d. The difference of two entries therefore counts a range.
const QList<int> &Arbeitstage::summen(int jahr)
{
    auto it = m_summen.find(jahr);
    if (it == m_summen.end()) {
        QList<int> s;
        const QDate erster(jahr, 1, 1);
        const int tage = erster.daysInYear();
        s.reserve(tage + 1);
        int n = 0;
        s << 0;
        for (int i = 0; i < tage; ++i) {
            const QDate d = erster.addDays(i);
            if (d.dayOfWeek() <= 5 && FeiertagsName(d).isEmpty())
                ++n;
            s << n;
        }
        it = m_summen.insert(jahr, s);
    }
    return *it;
}

bool Arbeitstage::istArbeitstag(const QDate &tag)
{
    const QList<int> &s = summen(tag.year());
    const int i = tag.dayOfYear();
    // A day is a working day exactly when the running count rises on it.
    return s.at(i) > s.at(i - 1);
}

int Arbeitstage::zaehlen(const QDate &von, const QDate &bis)
{
    const QList<int> &s = summen(von.year());
    // Both days are looked up in von's year. Subtracting the entry before von includes von itself:
    // with s[2] = 1 and s[10] = 7, days 3 to 10 hold 6 working days.
    return s.at(bis.dayOfYear()) - s.at(von.dayOfYear() - 1);
}

QString TageZaehlText(const QDate &tag, int art, Arbeitstage *arbeitstage)
{
    if (!tag.isValid())
        return QString();
    const auto paar = [](int a, int b) { return QString::number(a) + u'-' + QString::number(b); };
    switch (art) {
    case ZaehlenTageMonat:
        // Example: 5 May gives "5-26", with the day itself on the left and the 26 days after it on
        // the right.
        return paar(tag.day(), TageImMonat(tag) - tag.day());
    case ZaehlenTageJahr: {
        const int n = TagDesJahres(tag) + 1;
        return paar(n, TageImJahr(tag.year()) - n);
    }
    case ZaehlenArbeitstageMonat:
    case ZaehlenArbeitstageJahr: {
        Arbeitstage eigene;
        // Without a cache from the caller, a local one serves this single call and builds the
        // whole year's table for one count.
        Arbeitstage &a = arbeitstage ? *arbeitstage : eigene;
        if (!a.istArbeitstag(tag))
            return QString();
        QDate von, bis;
        if (art == ZaehlenArbeitstageMonat) {
            von = QDate(tag.year(), tag.month(), 1);
            bis = QDate(tag.year(), tag.month(), TageImMonat(tag));
        } else {
            von = QDate(tag.year(), 1, 1);
            bis = QDate(tag.year(), 12, 31);
        }
        // The left count includes the day, and the right one subtracts it so it is counted once:
        // the 5th working day of a month with 21 gives "5-16".
        return paar(a.zaehlen(von, tag), a.zaehlen(tag, bis) - 1);
    }
    default:
        return QString();
    }
}

QString AdressFilter(const QString &text)
{
    // The text is cut to 7 characters before it is trimmed, so leading blanks use up characters: "
    // Verwaltung" gives "verwa".
    const QString f = KleinText(text.left(7)).trimmed();
    return f == u"alle" ? QString() : f;
}

TagesIndex::TagesIndex(const QStringList &termine)
{
    for (const QString &zeile : termine) {
        const QString meldung = ohneEndBlanks(TerminMeldungRoh(zeile));
        if (MeldungUebergehen(meldung))
            continue;
        // The first 8 characters of a line are its sort key. A line whose key gives no valid date
        // is left out, and so is one whose message MeldungUebergehen rejects.
        const QDate datum = SortierTextDatum(QStringView(zeile).left(8));
        if (!datum.isValid())
            continue;
        const QString adresse =
            KleinText(TerminFeld(zeile, Terminspalte::An, Terminspalte::AnBreite).toString().trimmed());
        // Entries of one day keep the order of the table.
        m_tage[datum].append({adresse, meldung});
    }
}

QString TagesIndex::TagesMeldungen(const QDate &tag, const QString &adressText) const
{
    const auto it = m_tage.constFind(tag);
    if (it == m_tage.constEnd())
        return QString();
    const QString filter = AdressFilter(adressText);
    const QString tagText = platform::dateText(tag);
    QStringList liste;
    for (const Eintrag &e : *it) {
        // An appointment addressed to "alle" passes every filter; with an empty filter every
        // appointment passes.
        if (!filter.isEmpty() && e.adresse != u"alle" && e.adresse != filter)
            continue;
        liste << QStringLiteral("* ") + FormelnAuswerten(e.meldung, tag, tagText);
    }
    // As a sorted list box keeps them: ascending, without regard to case.
    std::stable_sort(liste.begin(), liste.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    QString text;
    for (const QString &s : liste)
        text += s + QStringLiteral("\r\n");
    // "°°" is replaced only after the line ends were added, so a message holding it spans several
    // lines within its own entry, and the sort saw its stored form.
    return Ersetzen(text, QStringLiteral("°°"), QStringLiteral("\r\n"));
}

QString TagesMeldungen(const QStringList &termine, const QDate &tag, const QString &adressText)
{
    QStringList zeilen;
    // Only lines that start with the day's sort key are indexed, so the index built here holds
    // just that day.
    const QString schluessel = SortierText(tag);
    for (const QString &z : termine) {
        if (z.startsWith(schluessel))
            zeilen << z;
    }
    return TagesIndex(zeilen).TagesMeldungen(tag, adressText);
}

QString BlattUeberschrift(const QString &adressText, bool keineTermine)
{
    const QString f = KleinText(adressText.trimmed());
    if (f.isEmpty() || f == u"alle" || keineTermine)
        return QString();
    QString kopf = IniLesen(QString(), QString(), QStringLiteral("MsgHeader1"), QStringLiteral("Meldungen für {User}."))
                       .trimmed();
    if (kopf.isEmpty())
        return QString();
    kopf = QStringLiteral(" · ") + kopf;
    // Tildes are removed from the heading before the placeholder is replaced, so any tilde in the
    // addressee text stays.
    kopf.remove(u'~');
    return Ersetzen(kopf, QStringLiteral("{User}"), adressText);
}

qint64 EinzugsFarbe(const QString &datei)
{
    // The colour is read from the feed file itself in the program folder, not from the main
    // settings.
    return FarbeAusName(IniLesen(ProgrammOrdner() + u'/' + datei, QStringLiteral("Allgemein"),
                                 QStringLiteral("DruckFarbe"), QStringLiteral("65280")));
}

QStringList BlattEinzugsDateien()
{
    // Zerlegen leaves its pieces in Teil and TeilAnzahl, counted from 1, and they are read right
    // after the call. The default gives two names.
    Zerlegen(IniLesen(QString(), QString(), QStringLiteral("DCIout"), QStringLiteral("Feiertag.dci*astro.dci")),
             QStringLiteral("*"));
    QStringList namen;
    for (int i = 1; i <= TeilAnzahl; ++i)
        namen << Teil[i];
    return namen;
}

BlattEinstellungen BlattEinstellungenLesen()
{
    BlattEinstellungen e;
    e.fuer = IniLesen(QString(), QString(), QStringLiteral("KalenderBlattFuer"), QStringLiteral("Alle"));
    // The remainder keeps the sign of the stored value: 7 gives 2, -7 gives -2.
    e.zaehlArt = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("KalenderBltNochRestTg"), QStringLiteral("0"))) % 5;
    e.schwarzWeiss = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("KalenderBlattSW"), QStringLiteral("0")));
    // Any non-zero number counts as set.
    e.grenzMonate = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("KalenderBltGrenzMon"), QStringLiteral("1"))) != 0;
    e.datumGroesse = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("DruckenMonFntSz1"), QStringLiteral("9")));
    e.textGroesse = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("DruckenMonFntSz2"), QStringLiteral("7")));
    return e;
}

void BlattEinstellungenSchreiben(const BlattEinstellungen &e)
{
    const auto schreiben = [](const char *schluessel, const QString &wert) {
        IniSchreiben(QString(), QString(), QString::fromLatin1(schluessel), wert);
    };
    schreiben("KalenderBlattSW", QString::number(e.schwarzWeiss));
    schreiben("KalenderBlattFuer", e.fuer.trimmed());
    schreiben("KalenderBltNochRestTg", QString::number(e.zaehlArt));
    schreiben("KalenderBltGrenzMon", e.grenzMonate ? QStringLiteral("1") : QStringLiteral("0"));
    schreiben("DruckenMonFntSz1", QString::number(e.datumGroesse));
    schreiben("DruckenMonFntSz2", QString::number(e.textGroesse));
}

QString MonateText(int n)
{
    // Only exactly 1 takes the singular, so 0 gives "0 Monate".
    return QString::number(n) + QStringLiteral(" Monat") + (n != 1 ? QStringLiteral("e") : QString());
}
