/*
 * String and number helpers for the expression evaluator and dialogs, using 1-based positions with
 * 0 for "not found". Each function works alone on its arguments and keeps no state.
 */
#include "rules/divo.h"

#include "base/clock.h"
#include "base/codec.h"

#include <QDate>

QString Compact(QStringView text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (QChar c : text)
        if (c != u' ')
            ergebnis.append(c);
    return ergebnis;
}

int InCount(QStringView text, QStringView muster)
{
    if (muster.isEmpty())
        return 0;
    int anzahl = 0;
    qsizetype von = 0;
    // Counting resumes after each match, so "aa" occurs once in "aaa".
    while ((von = text.indexOf(muster, von)) >= 0) {
        ++anzahl;
        von += muster.size();
    }
    return anzahl;
}

int ASCII(QStringView text)
{
    if (text.isEmpty())
        return 0;
    const QChar c = text.front();
    // Characters below 0x80 are their own code; others go through the Windows-1252 encoding, so
    // "ä" gives 228.
    if (c.unicode() < 0x80)
        return c.unicode();
    const QByteArray b = platform::toCp1252(text.first(1));
    return b.isEmpty() ? 0 : int(uchar(b.front()));
}

int PMatch(QStringView text)
{
    const qsizetype auf = text.indexOf(u'(');
    if (auf < 0)
        return 0;
    int tiefe = 0;
    // Depth is counted from the first "(": in "f(a(b))c" the closing ")" is at 7.
    for (qsizetype i = auf; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++tiefe;
        } else if (text[i] == u')') {
            if (--tiefe == 0)
                return int(i + 1);
        }
    }
    return 0;
}

int MaxInt(int a, int b)
{
    return a > b ? a : b;
}

int MinInt(int a, int b)
{
    return a < b ? a : b;
}

double Factorial(int n)
{
    // 171! exceeds the double range, hence the upper limit of 170.
    if (n < 0 || n > 170)
        return 0.0;
    double f = 1.0;
    for (int i = 2; i <= n; ++i)
        f *= i;
    return f;
}

int QInstrB(int start, QStringView text, QStringView zeichen)
{
    if (start < 1 || zeichen.isEmpty() || text.isEmpty())
        return 0;
    const QChar z = zeichen.front();
    // A start past the end is clamped to the last character; i is the 1-based position.
    for (qsizetype i = qMin<qsizetype>(start, text.size()); i >= 1; --i)
        if (text[i - 1] == z)
            return int(i);
    return 0;
}

int QInstr2(int start, QStringView text, QStringView suchtext)
{
    if (start < 1 || start > text.size() || suchtext.isEmpty())
        return 0;
    // start - 1 turns the 1-based start into the 0-based index indexOf expects.
    const qsizetype i = text.indexOf(suchtext, start - 1);
    return i < 0 ? 0 : int(i + 1);
}

int Date2Num(QStringView datum)
{
    // "mm-dd-yyyy"
    const QDate d = QDate::fromString(datum.trimmed().toString(), u"MM-dd-yyyy");
    return d.isValid() ? platform::dateSerial(d) : 0;
}
