/*
 * Decides whether an appointment filter text matches a day. FilterErfuellt trims the filter,
 * lower-cases it into a stack buffer, splits it into at most two terms and combines their results.
 * termErfuellt tests one term against every rule at once: day of month or range, weekday and month
 * prefixes, week number, and fixed or dynamic chance. Any rule that matches makes the term true,
 * and a leading "!" then inverts it. Chance terms draw from Zufallszahl each time they are
 * evaluated.
 */
#include "rules/filter.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "base/text.h"
#include "rules/einzug.h"
#include "rules/zufall.h"

#include <QVarLengthArray>

namespace {

// Weekday letters by QDate::dayOfWeek() % 7 (0 = Sunday), month letters by month - 1.
constexpr char16_t wochentage[7][3] = {u"so", u"mo", u"di", u"mi", u"do", u"fr", u"sa"};
constexpr char16_t monate[12][4] = {u"jan", u"feb", u"m\u00e4r", u"apr", u"mai", u"jun",
                                    u"jul", u"aug", u"sep", u"okt", u"nov", u"dez"};

// Only the blank counts, so tabs and line breaks stay part of a term.
bool istLeer(QChar c)
{
    return c == u' ';
}

// Returns a view into the same characters, so the text it came from must outlive it.
QStringView beschnitten(QStringView s)
{
    qsizetype a = 0, e = s.size();
    while (a < e && istLeer(s[a]))
        ++a;
    while (e > a && istLeer(s[e - 1]))
        --e;
    return s.sliced(a, e - a);
}

// The leading number by the system's reading rule; words (the common case) skip the
// full reader.
double fuehrendeZahl(QStringView s)
{
    // A plain run of digits ending in a character that cannot continue a number ("15",
    // "1-7", "10%"): its value without the full reader.
    qsizetype n = 0;
    qint64 ganz = 0;
    // The fast path takes one to eight digits; a ninth digit ends the loop with n == 9 and leaves
    // the text to Val.
    while (n < s.size() && n < 9 && s[n] >= u'0' && s[n] <= u'9')
        ganz = ganz * 10 + (s[n++].unicode() - u'0');
    if (n > 0 && n < 9) {
        if (n == s.size())
            return double(ganz);
        const char16_t c = s[n].unicode();
        // A blank, point or exponent letter could still extend the number for Val, so only other
        // followers end the fast path: "1-7" gives 1, "10%" gives 10.
        if (!(c >= u'0' && c <= u'9') && c != u' ' && c != u'\t' && c != u'\n' && c != u'.' && c != u'e'
            && c != u'E' && c != u'd' && c != u'D')
            return double(ganz);
    }
    for (QChar c : s) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // Any other first non-blank character, such as the "k" of "kw12" or the "m" of "mo", makes
        // the value 0.
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-' || c == u'&')
            return Val(s);
        return 0.0;
    }
    return 0.0;
}

// Calendar days from a to b.
qint64 tageZwischen(const QDate &a, const QDate &b)
{
    return a.daysTo(b);
}

bool termErfuellt(QStringView term, const QDate &tag, QStringView termindatum,
                  QStringView meldebeginn)
{
    bool erfuellt = false;
    bool verneint = false;

    if (term == u"-")
        erfuellt = true;
    if (term.startsWith(u'!')) {
        verneint = true;
        term = term.sliced(1);
    }

    const bool prozent = term.endsWith(u'%');

    // Day of the month or a range of days.
    const double zahl = fuehrendeZahl(term);
    // Chance terms are excluded, so "10%" is not also day 10. For "1-7", von is 1 and bis is 7,
    // read after the dash, so days 1 to 7 match.
    if (zahl >= 1.0 && zahl <= 31.0 && !prozent) {
        const double von = platform::roundHalfEven(zahl);
        double bis = von;
        const qsizetype strich = term.indexOf(u'-');
        if (strich >= 0)
            bis = platform::roundHalfEven(fuehrendeZahl(term.sliced(strich + 1)));
        if (von <= tag.day() && tag.day() <= bis)
            erfuellt = true;
    }

    if (term.size() >= 2) {
        // Only the first two letters are compared, so "mo" and "montag" both match Monday;
        // dayOfWeek() 7 (Sunday) maps to index 0.
        const char16_t *wt = wochentage[tag.dayOfWeek() % 7];
        if (term[0] == QChar(wt[0]) && term[1] == QChar(wt[1]))
            erfuellt = true;
    }
    if (term.size() >= 3) {
        const char16_t *mo = monate[tag.month() - 1];
        if (term[0] == QChar(mo[0]) && term[1] == QChar(mo[1]) && term[2] == QChar(mo[2]))
            erfuellt = true;
    }
    if (term.startsWith(u"kw")) {
        // At most twelve characters after "kw" are read: "kw12" matches the days of week 12.
        if (fuehrendeZahl(term.sliced(2).first(qMin<qsizetype>(12, term.size() - 2)))
            == double(Kalenderwoche(tag)))
            erfuellt = true;
    }

    bool chanceMoeglich = prozent;
    if (term.startsWith(u"dyn%")) {
        // The chance grows towards the appointment date: r runs from 1 on the first
        // reporting day to 0 on the appointment date (and negative after it).
        const QDate heute = platform::today();
        const QDate termin = platform::toDate(termindatum);
        const QDate beginn = platform::toDate(meldebeginn);
        float r = 0.0f;
        if (termin.isValid() && beginn.isValid() && heute.isValid()) {
            const qint64 spanne = tageZwischen(beginn, termin);
            // A zero span or any invalid date leaves r at 0, where p is -0.0139.
            if (spanne != 0)
                r = float(tageZwischen(heute, termin)) / float(spanne);
        }
        // Example: r = 0.5 gives p = 0.243 + 0.02085 - 0.0139 ≈ 0.25, so the term matches when the
        // draw is at least that; r = 1 gives p ≈ 0.9998.
        const float p = 0.972f * r * r + 0.0417f * r - 0.0139f;
        if (Zufallszahl() >= double(p))
            erfuellt = true;
        // Keeps "dyn%", which also ends with "%", from drawing a second time as a fixed chance.
        chanceMoeglich = false;
    }

    if (chanceMoeglich) {
        // For "10%", zahl is 10: a draw of 0.05 gives 5, below 10, so the term matches.
        if (zahl > Zufallszahl() * 100.0)
            erfuellt = true;
    }

    // The negation covers every rule above, chances included: "!mo" matches every day but Monday.
    return verneint ? !erfuellt : erfuellt;
}

} // namespace

int FilterErfuellt(QStringView filter, const QDate &tag, QStringView termindatum,
                   QStringView meldebeginn)
{
    if (!tag.isValid())
        return 0;

    filter = beschnitten(filter);
    // No filter: the common case, decided without copying anything.
    if (filter.isEmpty() || filter.front() == u'-')
        return 1;

    // ASCII capitals are lowered by adding 32; other characters go through KleinBuchstabe, so
    // "Mär" can match the month table.
    QVarLengthArray<QChar, 32> klein(filter.size());
    for (qsizetype i = 0; i < filter.size(); ++i) {
        const QChar c = filter[i];
        if (c.unicode() < 0x80)
            klein[i] = c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
        else
            klein[i] = KleinBuchstabe(c);
    }
    const QStringView text(klein.constData(), klein.size());

    // Two terms at most: split at the first ";", else at the first ",".
    enum class Art { Einzeln, Oder, Und } art = Art::Einzeln;
    QStringView term1 = text;
    QStringView term2 = u"-";
    // A ";" wins over any ",": in "mo,di;jan" the first term is "mo,di", tested as one term, which
    // matches only Mondays by its first two letters.
    qsizetype trenner = text.indexOf(u';');
    if (trenner >= 0) {
        art = Art::Und;
    } else {
        trenner = text.indexOf(u',');
        if (trenner >= 0)
            art = Art::Oder;
    }
    if (art != Art::Einzeln) {
        term1 = text.first(trenner);
        term2 = text.sliced(trenner + 1);
    }
    term1 = beschnitten(term1);
    term2 = beschnitten(term2);

    const bool e1 = termErfuellt(term1, tag, termindatum, meldebeginn);
    if (art == Art::Einzeln)
        return e1 ? 1 : 0;
    // Both terms are evaluated before they are combined, so each chance term draws even when the
    // first term already decides.
    const bool e2 = termErfuellt(term2, tag, termindatum, meldebeginn);
    if (art == Art::Oder)
        return (e1 || e2) ? 1 : 0;
    return (e1 && e2) ? 1 : 0;
}

int FilterErfuellt(QStringView filter, const QDateTime &tag, QStringView termindatum,
                   QStringView meldebeginn)
{
    return FilterErfuellt(filter, tag.date(), termindatum, meldebeginn);
}
