/*
 * Evaluates a text expression of numbers, constants, functions, factorials, powers, arithmetic,
 * comparisons and AND/OR by rewriting the text. AusdruckBerechnen starts an Auswertung at depth 0.
 * Its berechnen drops blanks, turns commas into points, replaces the constants outside double
 * quotes and upper-cases the text. It then runs stages in a fixed order that sets precedence:
 * parenthesised groups (each a nested Auswertung one level deeper), functions, factorials, sign
 * folding, powers, multiplication level, addition level, comparisons, logic. Each stage finds its
 * leftmost operator, reads the operands with linkerOperand and rechterOperand, and splices the
 * result text in through zurueckschreiben; the evaluation ends once a result fills the whole text.
 * The first failure is kept: a refused expression gets "%" in front of the caller's text, and a
 * run-time failure returns its number and message.
 */
#include "rules/ausdruck.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/numbers.h"
#include "base/text.h"
#include "rules/divo.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// The evaluator works by rewriting its text: every operator found is replaced, together
// with its operands, by the text of its result, stage by stage, until a number is left.
// Positions below are 0-based.

namespace {

using Art = AusdruckErgebnis::Art;

// Longer than this the classic 16-bit positions overflow.
constexpr qsizetype maxTextLaenge = 32767;
// Each level of parentheses is one nested evaluation; far deeper than any message can
// hold, and a clean failure instead of a stack overflow.
constexpr int maxTiefe = 1000;

struct Tabellen {
    struct Konstante {
        QString name;
        QString ersatz;
    };
    // The constants are replaced before the text is upper-cased, so only a lowercase "e" is
    // Euler's number, and an exponent written "E" is left alone.
    Konstante konstanten[3];
    double h;    // half of pi
    double ln10;
};

// The names are searched in this order, and every match of one name is replaced before the next is
// tried, so a name containing another must come first. "SINH" comes before "SIN" and "ARCSEC"
// before "SEC"; otherwise "SIN" would match inside "SINH" and leave an "H". The index plus 1 is
// the case number in funktion.
const char16_t *const funktionsNamen[29] = {
    u"ARCSINH", u"ARCCOSH", u"ARCTANH", u"ARCSECH", u"ARCCSCH", u"ARCCOTH", u"ARCSIN", u"ARCCOS",
    u"ARCSEC",  u"ARCCSC",  u"ARCCOT",  u"SINH",    u"TANH",    u"SECH",    u"CSCH",   u"COTH",
    u"SEC",     u"CSC",     u"COT",     u"SIN",     u"COS",     u"TAN",     u"ATN",    u"LOG",
    u"EXP",     u"SQR",     u"CLG",     u"ABS",     u"NOT"};

// Built on the first evaluation of the process and kept: "@TODAY" is the day of that
// evaluation.
const Tabellen &tabellen()
{
    static const Tabellen t = [] {
        Tabellen n;
        const QDate heute = platform::today();
        // The date text is month-day-year with leading zeros, the form handed to Date2Num.
        const QString datum = QStringLiteral("%1-%2-%3")
                                  .arg(heute.month(), 2, 10, QChar(u'0'))
                                  .arg(heute.day(), 2, 10, QChar(u'0'))
                                  .arg(heute.year(), 4, 10, QChar(u'0'));
        n.konstanten[0] = {QStringLiteral("PI"), QStringLiteral("3.14159265358979323846")};
        n.konstanten[1] = {QStringLiteral("e"), QStringLiteral("2.71828182845904523536")};
        n.konstanten[2] = {QStringLiteral("@TODAY"), QString::number(Date2Num(datum))};
        n.h = 2.0 * std::atan(1.0);
        n.ln10 = std::log(10.0);
        return n;
    }();
    return t;
}

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// False when the text holds a character that no result text has; saves writing the
// number only to compare it.
bool kannZahlTextSein(QStringView s)
{
    for (QChar c : s)
        if (!istZiffer(c) && c != u'.' && c != u'E' && c != u'+' && c != u'-')
            return false;
    return true;
}

QString fehlerText(int nummer)
{
    // Only numbers 5, 6, 11 and 28 have their own text; any other number gets the general one.
    switch (nummer) {
    case 5:
        return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
    case 6:
        return QStringLiteral("Überlauf");
    case 11:
        return QStringLiteral("Division durch Null");
    case 28:
        return QStringLiteral("Nicht genügend Stapelspeicher");
    default:
        return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

// Number text: optional sign, digits, optional point with digits, optional exponent
// "E"/"D" with optional sign and digits; the longest leading part that forms a number.
// False when the number is too large for a double.
bool zahlLesen(QStringView s, double &wert)
{
    // The number is copied into an ASCII buffer for std::from_chars, which takes neither a leading
    // "+" nor a "D" exponent. The sign is kept aside and applied at the end, and any exponent
    // letter is written as "e".
    QVarLengthArray<char, 64> b;
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool negativ = false;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        negativ = s[i] == u'-';
        ++i;
    }
    bool ziffern = false;
    qsizetype ganzeStellen = 0;   // digits before the point, leading zeros left out
    qsizetype nullenNachPunkt = 0; // zeros after the point before the first other digit
    bool ersteZiffer = false;
    while (i < n && istZiffer(s[i])) {
        if (s[i] != u'0' || ersteZiffer) {
            ersteZiffer = true;
            ++ganzeStellen;
        }
        b.append(char(s[i].unicode()));
        ziffern = true;
        ++i;
    }
    // A point with no digits behind it is not taken: "5." reads as 5, while ".5" reads as 0.5.
    if (i < n && s[i] == u'.') {
        qsizetype j = i + 1;
        QVarLengthArray<char, 32> bruch;
        while (j < n && istZiffer(s[j])) {
            if (!ersteZiffer) {
                if (s[j] == u'0')
                    ++nullenNachPunkt;
                else
                    ersteZiffer = true;
            }
            bruch.append(char(s[j].unicode()));
            ++j;
        }
        if (!bruch.isEmpty()) {
            b.append('.');
            b.append(bruch.constData(), bruch.size());
            ziffern = true;
            i = j;
        }
    }
    // A text with no leading digits, such as "" or "ABC", reads as 0 and counts as success.
    if (!ziffern) {
        wert = 0.0;
        return true;
    }
    long long exponent = 0;
    if (i < n && (s[i] == u'E' || s[i] == u'D' || s[i] == u'e' || s[i] == u'd')) {
        qsizetype j = i + 1;
        bool expNegativ = false;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) {
            expNegativ = s[j] == u'-';
            ++j;
        }
        // An exponent letter without digits is left out, so "5E" reads as 5.
        if (j < n && istZiffer(s[j])) {
            while (j < n && istZiffer(s[j])) {
                // The exponent stops growing at 100000, far beyond any double, so a long digit run
                // cannot overflow it and still gives a result too large or too small.
                if (exponent < 100000)
                    exponent = exponent * 10 + (s[j].unicode() - u'0');
                ++j;
            }
            if (expNegativ)
                exponent = -exponent;
            b.append('e');
            const std::string e = std::to_string(exponent);
            b.append(e.data(), qsizetype(e.size()));
        }
    }
    double v = 0.0;
    const auto r = std::from_chars(b.constData(), b.constData() + b.size(), v,
                                   std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Digits that are all zero stay 0 whatever the exponent.
        if (!ersteZiffer) {
            v = 0.0;
        } else {
            // Decimal magnitude of the first significant digit decides: too large or
            // too small.
            const long long groesse = ganzeStellen > 0 ? ganzeStellen + exponent
                                                       : exponent - nullenNachPunkt;
            if (groesse > 0)
                return false;
            v = 0.0;
        }
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    if (!std::isfinite(v))
        return false;
    wert = negativ ? -v : v;
    return true;
}

} // namespace

QString AusdruckZahlText(double wert)
{
    // Zero, including -0, and NaN or an infinity write as "0".
    if (wert == 0.0 || !std::isfinite(wert))
        return QStringLiteral("0");
    const double betragWert = std::fabs(wert);
    char puffer[64];
    // The shortest form that reads back as the value: when it has at most 15 significant
    // digits it is the value rounded to 15 digits (a double is far finer than that), and
    // it costs much less than a form with a fixed precision. Subnormal values are coarser,
    // so they and longer forms take the 15-digit form "d.dddddddddddddde+XX".
    auto r = std::to_chars(puffer, puffer + sizeof puffer, betragWert, std::chars_format::scientific);
    const char *e = std::find(puffer, r.ptr, 'e');
    // kurzStellen counts the mantissa digits. "1.25e+00" has 4 characters before "e", and dropping
    // the point leaves 3; "5e+00" gives 1.
    const qsizetype kurzStellen = e - puffer - (e - puffer > 1 ? 1 : 0);
    if (kurzStellen > 15 || betragWert < std::numeric_limits<double>::min()) {
        r = std::to_chars(puffer, puffer + sizeof puffer, betragWert, std::chars_format::scientific, 14);
        e = std::find(puffer, r.ptr, 'e');
    }
    char ziffern[20];
    int anzahl = 0;
    // The mantissa digits are gathered without the point, and trailing zeros are then cut down to
    // at least one digit.
    for (const char *c = puffer; c < e; ++c)
        if (*c != '.')
            ziffern[anzahl++] = *c;
    while (anzahl > 1 && ziffern[anzahl - 1] == '0')
        --anzahl;
    int exponent = 0;
    // std::from_chars takes no "+", so it is skipped before the exponent is read.
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);

    char text[64];
    int n = 0;
    auto anhaengen = [&](const char *von, int laenge) {
        std::memcpy(text + n, von, size_t(laenge));
        n += laenge;
    };
    auto nullen = [&](int laenge) {
        std::memset(text + n, '0', size_t(laenge));
        n += laenge;
    };
    if (wert < 0)
        text[n++] = '-';
    // Example: 1e20 writes as "1E+20" and 1.5e-7 as "1.5E-07"; the exponent always has at least
    // two digits.
    if (exponent >= 15 || exponent < -5) {
        text[n++] = ziffern[0];
        if (anzahl > 1) {
            text[n++] = '.';
            anhaengen(ziffern + 1, anzahl - 1);
        }
        text[n++] = 'E';
        text[n++] = exponent < 0 ? '-' : '+';
        const int betrag = exponent < 0 ? -exponent : exponent;
        if (betrag < 10)
            text[n++] = '0';
        n = int(std::to_chars(text + n, text + sizeof text, betrag).ptr - text);
    } else if (exponent < 0) {
        // ".5", ".00123": no zero before the point.
        text[n++] = '.';
        // Example: 0.00123 has exponent -3, so two zeros follow the point before "123".
        nullen(-exponent - 1);
        anhaengen(ziffern, anzahl);
    } else {
        // Example: 1234.5 has exponent 3, so four integer places are taken from "12345", giving
        // "1234.5". For 1200, the digits "12" are padded with zeros to "1200".
        const int ganz = exponent + 1;
        if (anzahl <= ganz) {
            anhaengen(ziffern, anzahl);
            nullen(ganz - anzahl);
        } else {
            anhaengen(ziffern, ganz);
            text[n++] = '.';
            anhaengen(ziffern + ganz, anzahl - ganz);
        }
    }
    return QString::fromLatin1(text, n);
}

namespace {

// One evaluation (each nested one has its own).
class Auswertung
{
public:
    explicit Auswertung(int tiefe) : m_tiefe(tiefe) {}

    AusdruckErgebnis berechnen(QString &ausdruck);

private:
    // Ends the evaluation: a refused expression, or a run-time failure with its number.
    bool bereichsfehler()
    {
        // Only the first failure is recorded. Both helpers return false, so a stage can end with
        // return bereichsfehler().
        if (m_art == Art::Ok)
            m_art = Art::Bereichsfehler;
        return false;
    }
    bool laufzeitfehler(int nummer)
    {
        if (m_art == Art::Ok) {
            m_art = Art::Laufzeitfehler;
            m_nummer = nummer;
        }
        return false;
    }

    bool lesen(QStringView s, double &wert)
    {
        // A number too large for a double is run-time error 6.
        if (zahlLesen(s, wert))
            return true;
        return laufzeitfehler(6);
    }

    // True when the text is the result text of its own value.
    bool istErgebnisText(QStringView s, double &wert)
    {
        // Example: "-5" is its own result text and so a finished value; "-5-3" and "-5.0" are not.
        if (!lesen(s, wert))
            return false;
        return kannZahlTextSein(s) && AusdruckZahlText(wert) == s;
    }

    bool linkerOperand(qsizetype p, qsizetype &anfang, double &wert);
    bool rechterOperand(qsizetype q, qsizetype &ende, double &wert);
    bool zurueckschreiben(qsizetype vorne, double ergebnis, qsizetype hinten);
    bool funktion(int nummer, double x, double &ergebnis);
    bool ganzzahl(double x, qint64 &n);

    bool klammern();
    bool funktionen();
    bool fakultaeten();
    void vorzeichenFalten();
    bool potenzen();
    bool punktrechnung();
    bool strichrechnung();
    bool vergleiche();
    bool logik();

    int m_tiefe;
    QString m_text;
    Art m_art = Art::Ok;
    int m_nummer = 0;
    bool m_fertig = false; // the text is the result text just written
    double m_wert = 0.0;
};

// The left operand of the operator at p, read leftwards from p - 1: digits, "." and one
// exponent letter continue it; a sign belongs to it unless a digit or "." stands before
// it (then it is an operator); a second sign ends it.
bool Auswertung::linkerOperand(qsizetype p, qsizetype &anfang, double &wert)
{
    const QString &t = m_text;
    qsizetype i = p - 1;
    bool exponent = false;
    bool vorzeichen = false;
    // Example: in "2E-3*4" with p at "*", the "-" has "E" before it and joins as a sign. The "E"
    // then resets that, so the mantissa may still take a sign, and anfang reaches 0, reading
    // "2E-3". In "5-3*4" the "-" has a digit before it, so the operand is just "3".
    while (i >= 0) {
        const QChar c = t[i];
        if (istZiffer(c) || c == u'.') {
            --i;
            continue;
        }
        if (c == u'E' || c == u'D') {
            if (exponent)
                break;
            exponent = true;
            vorzeichen = false;
            --i;
            continue;
        }
        if (c == u'+' || c == u'-') {
            if (vorzeichen)
                break;
            // A sign at the very start of the text belongs to the operand.
            if (i == 0) {
                --i;
                break;
            }
            const QChar davor = t[i - 1];
            if (istZiffer(davor) || davor == u'.')
                break;
            vorzeichen = true;
            --i;
            continue;
        }
        break;
    }
    anfang = i + 1;
    return lesen(QStringView(t).sliced(anfang, p - anfang), wert);
}

// The right operand that begins at q; ende is the position behind it.
bool Auswertung::rechterOperand(qsizetype q, qsizetype &ende, double &wert)
{
    const QStringView rest = QStringView(m_text).sliced(qMin(q, m_text.size()));
    // The value is the longest leading number of the whole rest; the scan below only finds where
    // that number ends.
    if (!lesen(rest, wert))
        return false;
    // When the rest is exactly a result text, the operand reaches the end of the text without a
    // scan.
    if (kannZahlTextSein(rest) && AusdruckZahlText(wert) == rest) {
        ende = m_text.size();
        return true;
    }
    qsizetype i = 0;
    const qsizetype n = rest.size();
    if (n > 0) {
        if (rest[0] == u'+' || rest[0] == u'-') {
            // A leading sign is part of the operand only when the value read points that way. For
            // a zero such as "-0" it does not, so the operand is empty and ende stays at q; the
            // sign and what follows remain behind the written result.
            const bool gehoertDazu = rest[0] == u'+' ? wert > 0 : wert < 0;
            if (!gehoertDazu) {
                ende = q;
                return true;
            }
            i = 1;
        }
    }
    bool punkt = false;
    bool exponent = false;
    // The scan allows one point, one exponent letter, and a sign only right behind that letter,
    // which matches what zahlLesen read.
    while (i < n) {
        const QChar c = rest[i];
        if (istZiffer(c)) {
            ++i;
        } else if (c == u'.') {
            if (punkt)
                break;
            punkt = true;
            ++i;
        } else if (c == u'E' || c == u'D') {
            if (exponent)
                break;
            exponent = true;
            ++i;
        } else if ((c == u'+' || c == u'-') && i > 0
                   && (rest[i - 1] == u'E' || rest[i - 1] == u'D')) {
            ++i;
        } else {
            break;
        }
    }
    ende = q + i;
    return true;
}

// Text in front of the left operand + result text + rest behind the right operand.
bool Auswertung::zurueckschreiben(qsizetype vorne, double ergebnis, qsizetype hinten)
{
    if (!std::isfinite(ergebnis))
        return laufzeitfehler(6);
    const QString zahl = AusdruckZahlText(ergebnis);
    // When the result replaces the whole text, the evaluation is finished: m_fertig is set, and
    // m_wert is read back from the written text, so it is the value rounded to 15 digits. Every
    // stage returns as soon as m_fertig is set.
    if (vorne == 0 && hinten >= m_text.size()) {
        m_text = zahl;
        m_fertig = true;
        return lesen(zahl, m_wert);
    }
    QString neu;
    neu.reserve(vorne + zahl.size() + (m_text.size() - hinten));
    neu.append(QStringView(m_text).first(vorne));
    neu.append(zahl);
    if (hinten < m_text.size())
        neu.append(QStringView(m_text).sliced(hinten));
    m_text = std::move(neu);
    if (m_text.size() > maxTextLaenge)
        return laufzeitfehler(6);
    return true;
}

// Rounds to a signed 32-bit whole number (halves to the even neighbour).
bool Auswertung::ganzzahl(double x, qint64 &n)
{
    // Halves go to the even neighbour: 2.5 gives 2, and 3.5 gives 4.
    const double r = platform::roundHalfEven(x);
    // NaN fails both comparisons, so it is an overflow as well.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return laufzeitfehler(6);
    n = qint64(r);
    return true;
}

// Checked arithmetic for the function formulas: the first failure wins, every
// non-finite intermediate value is an overflow.
struct Formel {
    // fehler holds the first failure number. After it every step returns 0, so a nested formula
    // runs to its end without further effect.
    int fehler = 0;
    void setzen(int n)
    {
        if (fehler == 0)
            fehler = n;
    }
    double p(double v)
    {
        if (fehler == 0 && !std::isfinite(v))
            fehler = 6;
        return fehler ? 0.0 : v;
    }
    double mal(double a, double b) { return p(a * b); }
    double plus(double a, double b) { return p(a + b); }
    double minus(double a, double b) { return p(a - b); }
    double durch(double a, double b)
    {
        if (b == 0.0) {
            setzen(11);
            return 0.0;
        }
        return p(a / b);
    }
    double ln(double a)
    {
        if (!(a > 0.0)) {
            setzen(5);
            return 0.0;
        }
        return p(std::log(a));
    }
    double wurzel(double a)
    {
        if (a < 0.0) {
            setzen(5);
            return 0.0;
        }
        return p(std::sqrt(a));
    }
    double ex(double a) { return p(std::exp(a)); }
};

double sgn(double x)
{
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Function number 1 to 29 of the table applied to x.
bool Auswertung::funktion(int nummer, double x, double &ergebnis)
{
    // A domain check ahead of a formula refuses the expression, while a failure inside a formula
    // is a run-time error with Formel's number. Example: ARCSIN(1) passes the check, but the root
    // is 0, and the division ends in error 11.
    const Tabellen &tab = tabellen();
    const double h = tab.h;
    const double ax = std::fabs(x);
    Formel f;
    double r = 0.0;
    switch (nummer) {
    case 1: // ARCSINH
        r = f.ln(f.plus(x, f.wurzel(f.plus(f.mal(x, x), 1))));
        break;
    case 2: // ARCCOSH
        if (ax < 1)
            return bereichsfehler();
        r = f.ln(f.plus(x, f.wurzel(f.minus(f.mal(x, x), 1))));
        break;
    case 3: // ARCTANH
        if (ax == 1)
            return bereichsfehler();
        r = f.ln(f.durch(f.plus(1, x), f.minus(1, x))) / 2;
        break;
    case 4: // ARCSECH
        if (ax > 1)
            return bereichsfehler();
        r = f.ln(f.durch(f.plus(f.wurzel(f.minus(1, f.mal(x, x))), 1), x));
        break;
    case 5: // ARCCSCH
        if (x == 0)
            return bereichsfehler();
        r = f.ln(f.durch(f.plus(sgn(x) * f.wurzel(f.plus(f.mal(x, x), 1)), 1), x));
        break;
    case 6: // ARCCOTH
        if (ax == 1)
            return bereichsfehler();
        r = f.ln(f.durch(f.plus(x, 1), f.minus(x, 1))) / 2;
        break;
    case 7: // ARCSIN
        if (ax > 1)
            return bereichsfehler();
        r = std::atan(f.durch(x, f.wurzel(f.minus(1, f.mal(x, x)))));
        break;
    case 8: // ARCCOS
        if (ax > 1)
            return bereichsfehler();
        r = h - std::atan(f.durch(x, f.wurzel(f.minus(1, f.mal(x, x)))));
        break;
    case 9: // ARCSEC
        if (ax <= 1)
            return bereichsfehler();
        r = std::atan(f.durch(x, f.wurzel(f.minus(f.mal(x, x), 1)))) + sgn(sgn(x) - 1) * h;
        break;
    case 10: // ARCCSC
        if (ax <= 1)
            return bereichsfehler();
        r = std::atan(f.durch(x, f.wurzel(f.minus(f.mal(x, x), 1)))) + (sgn(x) - 1) * h;
        break;
    case 11: // ARCCOT
        r = std::atan(x) + h;
        break;
    case 12: // SINH
        r = f.minus(f.ex(x), f.ex(-x)) / 2;
        break;
    case 13: // TANH
        r = f.durch(f.minus(f.ex(x), f.ex(-x)), f.plus(f.ex(x), f.ex(-x)));
        break;
    case 14: // SECH
        r = f.durch(2, f.plus(f.ex(x), f.ex(-x)));
        break;
    case 15: // CSCH
        r = f.durch(2, f.minus(f.ex(x), f.ex(-x)));
        break;
    case 16: // COTH
        if (x == 0)
            return bereichsfehler();
        r = f.durch(f.plus(f.ex(x), f.ex(-x)), f.minus(f.ex(x), f.ex(-x)));
        break;
    case 17: // SEC
        // The test is exact equality with the stored half of pi, so only that one double is
        // refused.
        if (ax == h)
            return bereichsfehler();
        r = f.durch(1, std::cos(x));
        break;
    case 18: // CSC
        if (x == 0)
            return bereichsfehler();
        r = f.durch(1, std::sin(x));
        break;
    case 19: // COT
        if (ax == h || x == 0)
            return bereichsfehler();
        r = f.durch(1, std::tan(x));
        break;
    case 20: // SIN
        r = std::sin(x);
        break;
    case 21: // COS
        r = std::cos(x);
        break;
    case 22: // TAN
        if (ax == h)
            return bereichsfehler();
        r = std::tan(x);
        break;
    case 23: // ATN
        r = std::atan(x);
        break;
    case 24: // LOG
        if (x <= 0)
            return bereichsfehler();
        r = f.ln(x);
        break;
    case 25: // EXP
        r = f.ex(x);
        break;
    case 26: // SQR
        if (x < 0)
            return bereichsfehler();
        r = f.wurzel(x);
        break;
    case 27: // CLG
        if (x <= 0)
            return bereichsfehler();
        r = f.ln(x) / tab.ln10;
        break;
    case 28: // ABS
        r = ax;
        break;
    case 29: { // NOT
        qint64 n = 0;
        if (!ganzzahl(x, n))
            return false;
        // NOT works on the rounded 32-bit value: NOT 0 is -1 and NOT -1 is 0, matching the -1 and
        // 0 that vergleiche writes for true and false.
        r = double(~qint32(n));
        break;
    }
    default:
        return bereichsfehler();
    }
    // The final value passes the same check, so a non-finite result is error 6.
    r = f.p(r);
    if (f.fehler)
        return laufzeitfehler(f.fehler);
    ergebnis = r;
    return true;
}

// Every parenthesised group is replaced by its value, from the left.
bool Auswertung::klammern()
{
    qsizetype p = m_text.indexOf(u'(');
    while (p >= 0) {
        // n is used as the length from this "(" through its matching ")", so the inside is n - 2
        // characters long.
        const int n = PMatch(QStringView(m_text).sliced(p));
        if (n < 2) // nothing closes this "("
            return bereichsfehler();
        const QStringView innen = QStringView(m_text).sliced(p + 1, n - 2);
        double wert = 0.0;
        QString ersatz;
        // The leading number of the inside is read first. A too large one, as in "(1E400+1)", ends
        // with error 6 before any nested evaluation.
        if (!lesen(innen, wert))
            return false;
        QString zahl;
        if (kannZahlTextSein(innen))
            zahl = AusdruckZahlText(wert);
        // A group holding just a result text, optionally with a "+", is replaced without a nested
        // evaluation.
        if (!zahl.isNull() && (innen == zahl || (innen.size() == zahl.size() + 1 && innen.front() == u'+'
                                                 && innen.sliced(1) == zahl))) {
            ersatz = zahl;
        } else {
            if (m_tiefe + 1 > maxTiefe)
                return laufzeitfehler(28);
            QString inneres = innen.toString();
            // Inner parentheses are handled by the nested evaluation. It works on its own copy, so
            // a "%" it puts in front does not reach this text.
            Auswertung verschachtelt(m_tiefe + 1);
            const AusdruckErgebnis e = verschachtelt.berechnen(inneres);
            if (e.art == Art::Laufzeitfehler)
                return laufzeitfehler(e.fehlerNummer);
            if (e.art == Art::Bereichsfehler)
                return bereichsfehler();
            ersatz = AusdruckZahlText(e.wert);
        }
        QString neu;
        neu.reserve(m_text.size() - n + ersatz.size());
        neu.append(QStringView(m_text).first(p));
        neu.append(ersatz);
        neu.append(QStringView(m_text).sliced(p + n));
        m_text = std::move(neu);
        if (m_text.size() > maxTextLaenge)
            return laufzeitfehler(6);
        // The search resumes behind the start of the inserted value, which holds no "(". Example:
        // "2*(3+4)" becomes "2*7".
        p = m_text.indexOf(u'(', p + 1);
    }
    return true;
}

bool Auswertung::funktionen()
{
    // Every name is letters only: a text without letters holds none of them.
    if (std::none_of(m_text.cbegin(), m_text.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return true;
    for (int i = 0; i < 29; ++i) {
        const QStringView name(funktionsNamen[i]);
        qsizetype p;
        while ((p = m_text.indexOf(name)) >= 0) {
            qsizetype ende = 0;
            double x = 0.0, ergebnis = 0.0;
            // Example: in "2SQR9", rechterOperand reads 9, and the result 3 is written where "SQR"
            // began, giving "23".
            if (!rechterOperand(p + name.size(), ende, x))
                return false;
            if (!funktion(i + 1, x, ergebnis))
                return false;
            // A number in front is not multiplied: the result is joined to it.
            if (!zurueckschreiben(p, ergebnis, ende) || m_fertig)
                return m_fertig;
        }
    }
    return true;
}

bool Auswertung::fakultaeten()
{
    qsizetype p;
    while ((p = m_text.indexOf(u'!')) >= 0) {
        qsizetype a = p;
        // Only the digits right before "!" count, at most four. A point or a sign ends them, so
        // "2.5!" takes 5, and a "!" with no digits takes 0.
        while (a > 0 && istZiffer(m_text[a - 1])) {
            --a;
            if (p - a >= 5)
                return bereichsfehler();
        }
        int n = 0;
        for (qsizetype i = a; i < p; ++i)
            n = n * 10 + (m_text[i].unicode() - u'0');
        // Above 170 the factorial exceeds a double.
        if (n > 170)
            return bereichsfehler();
        if (!zurueckschreiben(a, Factorial(n), p + 1) || m_fertig)
            return m_fertig;
    }
    return true;
}

// "++" and "--" become "+", "-+" becomes "-"; a "+-" stays.
void Auswertung::vorzeichenFalten()
{
    bool geaendert = false;
    for (;;) {
        // "++" pairs go first, then "-+", then "--", and each search starts over. The second sign
        // is overwritten with a blank, so the pair no longer matches. Example: "5--+3" becomes
        // "5-- 3" and then "5+  3".
        qsizetype p = m_text.indexOf(u"++");
        QChar ersatz = u'+';
        if (p < 0) {
            p = m_text.indexOf(u"-+");
            ersatz = u'-';
        }
        if (p < 0) {
            p = m_text.indexOf(u"--");
            ersatz = u'+';
        }
        if (p < 0)
            break;
        m_text[p] = ersatz;
        m_text[p + 1] = u' ';
        geaendert = true;
    }
    if (geaendert)
        m_text = Compact(m_text);
}

bool Auswertung::potenzen()
{
    qsizetype p;
    // Powers go left to right, so "2^3^2" is 8^2 = 64. A sign at the start of the text joins the
    // base: "-2^2" gives 4.
    while ((p = m_text.indexOf(u'^')) >= 0) {
        if (p == 0)
            return bereichsfehler();
        qsizetype anfang = 0, ende = 0;
        double a = 0.0, b = 0.0;
        if (!linkerOperand(p, anfang, a) || !rechterOperand(p + 1, ende, b))
            return false;
        if (a < 0 && b != std::floor(b))
            return laufzeitfehler(5);
        if (a == 0 && b < 0)
            return laufzeitfehler(11);
        if (!zurueckschreiben(anfang, std::pow(a, b), ende) || m_fertig)
            return m_fertig;
    }
    return true;
}

bool Auswertung::punktrechnung()
{
    for (;;) {
        const qsizetype n = m_text.size();
        auto finden = [&](QStringView op) {
            const qsizetype p = m_text.indexOf(op);
            // An operator that is the last character is not taken as one.
            return (p < 0 || p == n - 1) ? qsizetype(-1) : p;
        };
        const qsizetype pos[4] = {finden(u"*"), finden(u"/"), finden(u"\\"), finden(u"MOD")};
        int art = -1;
        // The leftmost of the four wins each round, so they share one level and go left to right:
        // "8/2*3" is 12.
        for (int i = 0; i < 4; ++i)
            if (pos[i] >= 0 && (art < 0 || pos[i] < pos[art]))
                art = i;
        if (art < 0)
            return true;
        const qsizetype p = pos[art];
        if (p == 0)
            return bereichsfehler();
        qsizetype anfang = 0, ende = 0;
        double a = 0.0, b = 0.0;
        if (!linkerOperand(p, anfang, a) || !rechterOperand(p + (art == 3 ? 3 : 1), ende, b))
            return false;
        double ergebnis = 0.0;
        if (art == 0) {
            ergebnis = a * b;
        } else {
            // A zero divisor is refused for all three. Integer division and MOD work on the
            // rounded 32-bit values, so in "7\0.4" the divisor rounds to 0 and gives error 11
            // instead.
            if (b == 0)
                return bereichsfehler();
            if (art == 1) {
                ergebnis = a / b;
            } else {
                qint64 x = 0, y = 0;
                if (!ganzzahl(a, x) || !ganzzahl(b, y))
                    return false;
                if (y == 0)
                    return laufzeitfehler(11);
                // Division truncates toward zero, and the remainder keeps the dividend's sign:
                // "7\2" is 3 and "-7MOD2" is -1.
                const qint64 z = art == 2 ? x / y : x % y;
                if (z > 2147483647)
                    return laufzeitfehler(6);
                ergebnis = double(z);
            }
        }
        if (!zurueckschreiben(anfang, ergebnis, ende) || m_fertig)
            return m_fertig;
    }
}

bool Auswertung::strichrechnung()
{
    // Nothing in front of the left operand just replaced changed, and no operator stood
    // there, so each search may start at it: a long sum is not scanned again from its
    // beginning for every term.
    qsizetype ab = 1;
    for (;;) {
        const qsizetype n = m_text.size();
        // A text starting with "-" may already be a finished negative value, with no operator left
        // to find.
        if (n > 0 && m_text.front() == u'-') {
            double w = 0.0;
            const bool ergebnisText = istErgebnisText(m_text, w);
            if (m_art != Art::Ok)
                return false;
            if (ergebnisText) {
                m_wert = w;
                m_fertig = true;
                return true;
            }
        }
        // The first "+" (not of an exponent) or "-" behind a digit is the operator; one at
        // the very end is none.
        const QStringView t(m_text);
        qsizetype p = -1;
        bool addieren = true;
        // A "-" counts only behind a digit, so a sign after another operator or at the start stays
        // part of its operand. A "+" counts anywhere except right behind an exponent letter.
        for (qsizetype i = qMax<qsizetype>(ab, 1); i < n; ++i) {
            const QChar c = t[i];
            const QChar davor = t[i - 1];
            if (c == u'+' && davor != u'D' && davor != u'E') {
                p = i;
                break;
            }
            if (c == u'-' && istZiffer(davor)) {
                p = i;
                addieren = false;
                break;
            }
        }
        if (p < 0 || p == n - 1)
            return true;
        qsizetype anfang = 0, ende = 0;
        double a = 0.0, b = 0.0;
        if (!linkerOperand(p, anfang, a) || !rechterOperand(p + 1, ende, b))
            return false;
        // Example "1-2-3": the first "-" gives "-1-3" with ab = 0. The next search starts at 1 and
        // finds the "-" behind "1", and "-4" then fills the text.
        ab = anfang;
        if (!zurueckschreiben(anfang, addieren ? a + b : a - b, ende) || m_fertig)
            return m_fertig;
    }
}

// Windows-1252 code of a character, for comparing texts.
int zeichenCode(QChar c)
{
    if (c.unicode() < 0x100)
        return c.unicode();
    return ASCII(QStringView(&c, 1));
}

int textVergleich(QStringView a, QStringView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int x = zeichenCode(a[i]);
        const int y = zeichenCode(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // A text that matches so far but is shorter sorts first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool Auswertung::vergleiche()
{
    for (;;) {
        const qsizetype n = m_text.size();
        qsizetype p = -1;
        QChar op;
        for (char16_t c : {u'=', u'>', u'<'}) {
            const qsizetype i = m_text.indexOf(QChar(c));
            // The leftmost of the three wins, so a chain goes left to right: "1<2<3" becomes
            // "-1<3" and then -1.
            if (i >= 0 && i != n - 1 && (p < 0 || i < p)) {
                p = i;
                op = QChar(c);
            }
        }
        if (p < 0)
            return true;
        if (p == 0)
            return bereichsfehler();
        int vergleich = 0;
        qsizetype anfang = 0, ende = 0;
        // The texts were upper-cased with the rest, so quoted comparisons ignore case.
        if (m_text[p - 1] == u'"') {
            // Texts in double quotes: "abc"="abc".
            const int auf = QInstrB(int(p - 1), m_text, u"\"");
            if (auf < 1)
                return laufzeitfehler(5);
            // The right text starts at p + 2, behind the character after the operator, and runs to
            // the next quote.
            const qsizetype zu = p + 2 <= n ? m_text.indexOf(u'"', p + 2) : -1;
            if (zu < 0)
                return laufzeitfehler(5);
            const QStringView links = QStringView(m_text).sliced(auf, p - 1 - auf);
            const QStringView rechts = QStringView(m_text).sliced(p + 2, zu - (p + 2));
            vergleich = textVergleich(links, rechts);
            anfang = auf - 1;
            ende = zu + 1;
        } else {
            double a = 0.0, b = 0.0;
            if (!linkerOperand(p, anfang, a) || !rechterOperand(p + 1, ende, b))
                return false;
            vergleich = a < b ? -1 : (a > b ? 1 : 0);
        }
        bool wahr = false;
        if (op == u'=')
            wahr = vergleich == 0;
        else if (op == u'>')
            wahr = vergleich > 0;
        else
            wahr = vergleich < 0;
        // True is written as -1 and false as 0, so NOT, AND and OR can work on them bit by bit.
        if (!zurueckschreiben(anfang, wahr ? -1.0 : 0.0, ende) || m_fertig)
            return m_fertig;
    }
}

bool Auswertung::logik()
{
    // Every AND is done before any OR. Blanks are already gone, so "1 OR 2 AND 3" becomes "1OR2"
    // and then 3.
    for (const QStringView op : {QStringView(u"AND"), QStringView(u"OR")}) {
        qsizetype p;
        while ((p = m_text.indexOf(op)) >= 0) {
            qsizetype anfang = 0, ende = 0;
            double a = 0.0, b = 0.0;
            if (!linkerOperand(p, anfang, a) || !rechterOperand(p + op.size(), ende, b))
                return false;
            qint64 x = 0, y = 0;
            if (!ganzzahl(a, x) || !ganzzahl(b, y))
                return false;
            const qint32 z = op.size() == 3 ? (qint32(x) & qint32(y)) : (qint32(x) | qint32(y));
            if (!zurueckschreiben(anfang, double(z), ende) || m_fertig)
                return m_fertig;
        }
    }
    return true;
}

AusdruckErgebnis Auswertung::berechnen(QString &ausdruck)
{
    AusdruckErgebnis ergebnis;
    auto abschluss = [&]() {
        ergebnis.art = m_art;
        if (m_art == Art::Ok) {
            // A -0 result is returned as 0.
            ergebnis.wert = m_wert == 0.0 ? 0.0 : m_wert;
        } else {
            ergebnis.wert = 0.0;
            if (m_art == Art::Bereichsfehler) {
                // A refused expression marks the caller's text with a leading "%".
                ausdruck.prepend(u'%');
            } else {
                ergebnis.fehlerNummer = m_nummer;
                ergebnis.fehlerText = fehlerText(m_nummer);
            }
        }
        return ergebnis;
    };

    // Both "," and "." serve as decimal point; spaces do not count.
    QString t;
    t.reserve(ausdruck.size());
    for (QChar c : std::as_const(ausdruck)) {
        if (c != u' ')
            t += c == u',' ? QChar(u'.') : c;
    }

    // Constants, outside double quotes.
    const Tabellen &tab = tabellen();
    for (const auto &k : tab.konstanten) {
        QString neu;
        qsizetype von = 0;
        qsizetype anfuehrung = 0;
        qsizetype p;
        while ((p = t.indexOf(k.name, von)) >= 0) {
            for (qsizetype i = von; i < p; ++i)
                if (t[i] == u'"')
                    ++anfuehrung;
            // The quotes before each match are counted. The first match inside quotes ends the
            // replacement of this constant, and it and every later one stay as written.
            if (anfuehrung % 2 != 0)
                break;
            neu.append(QStringView(t).sliced(von, p - von));
            neu.append(k.ersatz);
            von = p + k.name.size();
            // If the text grows beyond the limit, the loop stops and the check below reports error
            // 6.
            if (neu.size() > maxTextLaenge)
                break;
        }
        if (von > 0) {
            neu.append(QStringView(t).sliced(von));
            t = std::move(neu);
        }
        if (t.size() > maxTextLaenge) {
            laufzeitfehler(6);
            return abschluss();
        }
    }

    m_text = GrossText(t);
    if (m_text.size() > maxTextLaenge) {
        laufzeitfehler(6);
        return abschluss();
    }

    // Unbalanced parentheses refuse the expression before any stage runs.
    if (InCount(m_text, u"(") != InCount(m_text, u")") || ASCII(m_text) == 37) {
        bereichsfehler();
        return abschluss();
    }

    // A stage leads to the next one only if it succeeded and its result has not yet filled the
    // text.
    auto weiter = [&](bool ok) { return ok && !m_fertig; };

    if (!klammern())
        return abschluss();

    double w = 0.0;
    if (!lesen(m_text, w))
        return abschluss();
    // After the groups, a text that already is a result text, optionally with a "+", is done.
    if (kannZahlTextSein(m_text)) {
        const QString zahl = AusdruckZahlText(w);
        if (m_text == zahl || (m_text.size() == zahl.size() + 1 && m_text.front() == u'+'
                               && QStringView(m_text).sliced(1) == zahl)) {
            m_wert = w;
            return abschluss();
        }
    }

    if (!weiter(funktionen()) || !weiter(fakultaeten()))
        return abschluss();
    // Sign folding runs after factorials and before powers, so of any run of signs only "+-" is
    // left for the operators to meet.
    vorzeichenFalten();
    if (!weiter(potenzen()) || !weiter(punktrechnung()) || !weiter(strichrechnung())
        || !weiter(vergleiche()) || !weiter(logik()))
        return abschluss();

    // Whatever the stages leave is read as its longest leading number; with no leading number, the
    // value is 0.
    if (lesen(m_text, w))
        m_wert = w;
    return abschluss();
}

} // namespace

AusdruckErgebnis AusdruckBerechnen(QString &ausdruck)
{
    // ausdruck is taken by reference because a refused expression gets its "%" there.
    Auswertung a(0);
    return a.berechnen(ausdruck);
}
