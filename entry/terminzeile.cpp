/*
 * Converts appointment lines between fixed-column text, owned field records, edit-field texts and
 * display lines. TerminFeld and TerminMeldungRoh cut pieces out by column; TerminzeileZerlegen and
 * TerminzeileLesen build on them, and TerminzeileBauen goes the other way. The write rules
 * normalize each edit field, and TerminzeileAusEingaben and TerminzeileUebernehmen apply them
 * before building a line, while TermineingabenAusZeile turns a stored line back into edit texts.
 * Platzhaltertermin and PlatzhalterterminSetzen share one function-local static string for the
 * placeholder line.
 */
#include "entry/terminzeile.h"

#include "base/clock.h"
#include "base/text.h"
#include "rules/datum.h"

#include <QDate>

namespace {

// Only the blank character is dropped; tabs and other whitespace stay, so a field padded by
// feldAnhaengen reads back without its padding.
QStringView rechtsGetrimmt(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.first(n);
}

// Field text followed by blanks, cut to the width.
void feldAnhaengen(QString &zeile, QStringView feld, qsizetype breite)
{
    // Keeps every field at its fixed width so the next field starts at its column: "Alle" in the
    // 7-wide MeldenAn field gets three blanks, and "Hausmeister" is cut to "Hausmei".
    if (feld.size() >= breite) {
        zeile.append(feld.first(breite));
    } else {
        zeile.append(feld);
        zeile.append(QString(breite - feld.size(), QLatin1Char(' ')));
    }
}

// An empty value means no placeholder has been set yet; Platzhaltertermin then computes one from
// today's year.
QString &platzhalterWert()
{
    static QString wert;
    return wert;
}

} // namespace

QStringView TerminFeld(QStringView zeile, qsizetype start, qsizetype breite)
{
    // A line that ends before the field gives an empty view; one that ends inside the field gives
    // only the characters that are there.
    if (zeile.size() <= start)
        return {};
    return rechtsGetrimmt(zeile.mid(start, breite));
}

QStringView TerminMeldungRoh(QStringView zeile)
{
    // A line of exactly 37 characters ends right before the message and so has none.
    if (zeile.size() <= Terminspalte::Meldung)
        return {};
    return zeile.mid(Terminspalte::Meldung);
}

TerminzeileTeile TerminzeileZerlegen(QStringView zeile)
{
    using namespace Terminspalte;
    TerminzeileTeile t;
    t.terminDatum = TerminFeld(zeile, Datum, DatumBreite);
    t.meldenAb = TerminFeld(zeile, Ab, AbBreite);
    t.meldenBis = TerminFeld(zeile, Bis, BisBreite);
    t.filter = TerminFeld(zeile, Filter, FilterBreite);
    t.zyklus = TerminFeld(zeile, Zyklus, ZyklusBreite);
    t.meldenAn = TerminFeld(zeile, An, AnBreite);
    // Only here is the message trimmed; the display line and the edit fields take it raw from
    // TerminMeldungRoh.
    t.meldung = rechtsGetrimmt(TerminMeldungRoh(zeile));
    return t;
}

Termin TerminzeileLesen(QStringView zeile)
{
    const TerminzeileTeile v = TerminzeileZerlegen(zeile);
    Termin t;
    t.terminDatum = v.terminDatum.toString();
    t.meldenAb = v.meldenAb.toString();
    t.meldenBis = v.meldenBis.toString();
    t.filter = v.filter.toString();
    t.zyklus = v.zyklus.toString();
    t.meldenAn = v.meldenAn.toString();
    t.meldung = v.meldung.toString();
    return t;
}

QString TerminzeileBauen(const Termin &t)
{
    using namespace Terminspalte;
    QString zeile;
    // The six padded fields together are 8+4+4+10+4+7 = 37 characters, which is exactly the
    // message column, so this reserves the whole line.
    zeile.reserve(Meldung + t.meldung.size());
    feldAnhaengen(zeile, t.terminDatum, DatumBreite);
    feldAnhaengen(zeile, t.meldenAb, AbBreite);
    feldAnhaengen(zeile, t.meldenBis, BisBreite);
    feldAnhaengen(zeile, t.filter, FilterBreite);
    feldAnhaengen(zeile, t.zyklus, ZyklusBreite);
    feldAnhaengen(zeile, t.meldenAn, AnBreite);
    // The message is neither padded nor cut, so the line is 37 characters plus the message.
    zeile.append(t.meldung);
    return zeile;
}

QString AbstandSchreiben(QStringView feld)
{
    const QString code = GrossText(feld.trimmed().toString());
    // For example " 3t " becomes "3T", and "0T" is stored as "-" like an empty field.
    if (code.isEmpty() || code == QLatin1String("0T"))
        return QStringLiteral("-");
    return code;
}

QString FilterSchreiben(QStringView feld)
{
    const qsizetype kommentar = feld.indexOf(QLatin1Char('\''));
    // Everything from the first apostrophe on is dropped before trimming: "ab ' x" becomes "ab".
    if (kommentar >= 0)
        feld = feld.first(kommentar);
    const QString filter = feld.trimmed().toString();
    return filter.isEmpty() ? QStringLiteral("-") : filter;
}

QString MeldenAnSchreiben(QStringView feld)
{
    QString an = KleinText(feld.trimmed().toString());
    if (an.isEmpty())
        return QStringLiteral("Alle");
    // Only the first character is raised after lowering the rest: "  hANS " becomes "Hans".
    an[0] = GrossBuchstabe(an[0]);
    return an;
}

QString MeldungSchreiben(QStringView feld)
{
    QString m = feld.toString();
    // CR LF is replaced before a lone LF, so each pair becomes one "°°" and no stray CR is left
    // behind.
    m.replace(QLatin1String("\r\n"), QStringLiteral("°°"));
    m.replace(QLatin1Char('\n'), QStringLiteral("°°"));
    // Breaks and blanks at the end go together, whichever comes last, so that the stored
    // message ends in neither and the next edit stores it unchanged ("a°° " is "a", not
    // "a°°"). Breaks inside stay.
    const QString umbruch = QStringLiteral("°°");
    for (;;) {
        if (m.endsWith(umbruch))
            m.chop(2);
        else if (m.endsWith(QLatin1Char(' ')))
            m.chop(1);
        else
            break;
    }
    // For example "  °° " loses the blank, then the "°°", then both blanks, ends up empty and is
    // stored as "?".
    return m.isEmpty() ? QStringLiteral("?") : m;
}

QString TerminzeileAusEingaben(const Termineingaben &e)
{
    Termin t;
    t.terminDatum = DatumAlsSortierText(e.datum);
    t.meldenAb = AbstandSchreiben(e.von);
    t.meldenBis = AbstandSchreiben(e.bis);
    t.filter = FilterSchreiben(e.filter);
    t.zyklus = AbstandSchreiben(e.zyklus);
    t.meldenAn = MeldenAnSchreiben(e.adresse);
    t.meldung = MeldungSchreiben(e.meldung);
    return TerminzeileBauen(t);
}

// Checks the stored form, already upper case from AbstandSchreiben: "12W" passes, while "12w",
// "T", "1000T" (five characters) and "05T" are refused.
bool AbstandGueltig(QStringView code)
{
    if (code == QLatin1String("-"))
        return true;
    const qsizetype n = code.size();
    if (n < 2 || n > 4)
        return false;
    // Every character but the last must be a digit, so the count has one to three digits.
    for (qsizetype i = 0; i < n - 1; ++i) {
        const char16_t c = code[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
    }
    if (code[0] == QLatin1Char('0'))
        return false;
    switch (code[n - 1].unicode()) {
    case u'T': case u'W': case u'M': case u'Q': case u'J':
        return true;
    default:
        return false;
    }
}

namespace {

// Applies the write rule first; only a result that fails AbstandGueltig falls back, and it adds
// the field name once.
QString gepruefterAbstand(QStringView feld, QStringView bisher, const QString &name,
                          QStringList *abgelehnt)
{
    const QString code = AbstandSchreiben(feld);
    if (AbstandGueltig(code))
        return code;
    if (abgelehnt)
        abgelehnt->append(name);
    // The fallback is checked too, so an invalid stored code is never copied: with "5X" typed and
    // "2W" stored the field keeps "2W", and "melden ab" is listed.
    return AbstandGueltig(bisher) ? bisher.toString() : QStringLiteral("-");
}

} // namespace

// Only the three codes can come from bisher; date, filter, addressee and message always come from
// the edit fields.
QString TerminzeileUebernehmen(const Termineingaben &e, QStringView bisher, QStringList *abgelehnt)
{
    using namespace Terminspalte;
    Termin t;
    t.terminDatum = DatumAlsSortierText(e.datum);
    t.meldenAb = gepruefterAbstand(e.von, TerminFeld(bisher, Ab, AbBreite),
                                   QStringLiteral("melden ab"), abgelehnt);
    t.meldenBis = gepruefterAbstand(e.bis, TerminFeld(bisher, Bis, BisBreite),
                                    QStringLiteral("melden bis"), abgelehnt);
    t.filter = FilterSchreiben(e.filter);
    t.zyklus = gepruefterAbstand(e.zyklus, TerminFeld(bisher, Zyklus, ZyklusBreite),
                                 QStringLiteral("Zyklus"), abgelehnt);
    t.meldenAn = MeldenAnSchreiben(e.adresse);
    t.meldung = MeldungSchreiben(e.meldung);
    return TerminzeileBauen(t);
}

Termineingaben TermineingabenAusZeile(QStringView zeile)
{
    using namespace Terminspalte;
    // The date key is at most 8 characters; a shorter line gives a shorter key.
    const QString key = zeile.first(qMin<qsizetype>(DatumBreite, zeile.size())).toString();
    Termineingaben e;
    e.datum = SortierTextAlsDatum(key);
    e.von = TerminFeld(zeile, Ab, AbBreite).toString();
    e.bis = TerminFeld(zeile, Bis, BisBreite).toString();
    e.filter = TerminFeld(zeile, Filter, FilterBreite).toString();
    e.zyklus = TerminFeld(zeile, Zyklus, ZyklusBreite).toString();
    e.adresse = TerminFeld(zeile, An, AnBreite).toString();
    // "°°" becomes CR LF first, then trailing blanks go (a line break is no blank).
    QString m = TerminMeldungRoh(zeile).toString();
    m.replace(QStringLiteral("°°"), QStringLiteral("\r\n"));
    qsizetype n = m.size();
    while (n > 0 && m[n - 1] == QLatin1Char(' '))
        --n;
    m.truncate(n);
    e.meldung = m;
    return e;
}

QString Anzeigezeile(QStringView zeile)
{
    const QStringView key = zeile.first(qMin<qsizetype>(Terminspalte::DatumBreite, zeile.size()));
    const QStringView meldung = TerminMeldungRoh(zeile);
    QString a = SortierTextAlsDatum(key.toString());
    a.reserve(16 + meldung.size());
    a.append(QLatin1Char(' '));
    const QDate datum = SortierTextDatum(key);
    if (datum.isValid())
        a.append(platform::weekdayShort(datum.dayOfWeek()));
    a.append(QLatin1String(": "));
    a.append(meldung);
    return a;
}

QString PlatzhalterterminFuer(int startJahr)
{
    // The year after startJahr is padded to four digits with leading zeros, followed by "1231".
    return QStringLiteral("%1").arg(startJahr + 1, 4, 10, QLatin1Char('0')) + QLatin1String("1231");
}

QString Platzhaltertermin()
{
    // Until a non-empty value is set, each call computes the line again from today's year; setting
    // an empty string brings that back.
    if (platzhalterWert().isEmpty())
        return PlatzhalterterminFuer(platform::today().year());
    return platzhalterWert();
}

void PlatzhalterterminSetzen(const QString &zeile)
{
    platzhalterWert() = zeile;
}
