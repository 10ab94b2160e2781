#include "base/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double Val(QStringView text)
{
    // Collect the characters that count, skipping blanks, tabs and line feeds anywhere.
    std::string s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        if (c.unicode() > 127)
            break;
        s.push_back(char(c.unicode()));
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        quint64 v = 0;
        int digits = 0;
        for (size_t i = 2; i < s.size(); ++i) {
            const char c = s[i];
            int d;
            if (c >= '0' && c <= '7')
                d = c - '0';
            else if (hex && c >= '8' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            v = v * (hex ? 16 : 8) + d;
            if (++digits > 16)
                break;
        }
        // Short hexadecimal and octal numbers are 16-bit, longer ones 32-bit with sign.
        if (v <= 0xFFFF)
            return double(qint16(quint16(v)));
        if (v <= 0xFFFFFFFFull)
            return double(qint32(quint32(v)));
        return double(v);
    }
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        num.push_back(s[i++]);
    bool any = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        num.push_back(s[i++]);
        any = true;
    }
    if (i < s.size() && s[i] == '.') {
        num.push_back(s[i++]);
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            num.push_back(s[i++]);
            any = true;
        }
    }
    if (!any)
        return 0.0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exp.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            exp.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            num += exp;
    }
    // from_chars, not strtod: Qt sets the C locale from the environment, and under a
    // German locale strtod would stop at the ".".
    const char *anfang = num.data();
    if (*anfang == '+')
        ++anfang;
    double v = 0.0;
    if (std::from_chars(anfang, num.data() + num.size(), v).ec != std::errc())
        return 0.0;
    return std::isfinite(v) ? v : 0.0;
}

namespace platform {

double roundHalfEven(double v)
{
    return std::nearbyint(v); // default rounding mode: to nearest, ties to even
}

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v))
        return v;
    // A whole number whose scaled form has at most 15 digits is its own written form.
    if (decimals >= 0 && decimals <= 15 && v == std::trunc(v) && std::fabs(v) * std::pow(10.0, decimals) < 1e15)
        return v;
    // Work on the 15-significant-digit decimal form, so 2.675 rounds like its written form.
    // (std::to_chars writes what "%.15g" writes, without the cost of the stdio machinery.)
    const auto fuenfzehnStellen = [](double x) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
        double y = 0.0;
        std::from_chars(buf, r.ptr, y);
        return y;
    };
    const double clean = fuenfzehnStellen(v);
    const double p = std::pow(10.0, decimals);
    const double scaled = fuenfzehnStellen(clean * p);
    const double r = std::round(scaled); // halves away from zero
    return r / p;
}

QString formatNumber(double v, int decimals, bool grouping)
{
    if (decimals < 0)
        decimals = 0;
    const double r = roundHalfAway(v, decimals);
    QString s = QString::number(std::fabs(r), 'f', decimals);
    QString intPart = s.section(u'.', 0, 0);
    const QString frac = decimals > 0 ? s.section(u'.', 1, 1) : QString();
    if (grouping) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u'.');
    }
    QString out;
    const bool negative = r < 0;
    if (negative)
        out += u'-';
    out += intPart;
    if (decimals > 0)
        out += u',' + frac;
    return out;
}

QString plainNumber(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

} // namespace platform
