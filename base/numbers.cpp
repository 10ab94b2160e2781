#include "base/numbers.h"

#include <algorithm>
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
    const auto r = std::from_chars(anfang, num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Past the largest number it reads as the largest number (a value typed at the
        // limit must not turn into 0); below the smallest as 0. The place of the first
        // significant digit tells which.
        long long stelle = 0;
        size_t k = 0;
        bool vorPunkt = true, gefunden = false;
        for (; k < num.size() && num[k] != 'e'; ++k) {
            const char c = num[k];
            if (c == '.') {
                vorPunkt = false;
            } else if (c >= '0' && c <= '9') {
                if (!gefunden && c != '0')
                    gefunden = true;
                if (gefunden && vorPunkt)
                    ++stelle;
                else if (!gefunden && !vorPunkt)
                    --stelle;
            }
        }
        long long exponent = 0;
        if (k < num.size()) {
            size_t j = k + 1;
            const bool minus = j < num.size() && num[j] == '-';
            if (j < num.size() && (num[j] == '-' || num[j] == '+'))
                ++j;
            for (; j < num.size(); ++j)
                exponent = std::min<long long>(exponent * 10 + (num[j] - '0'), 1000000000);
            if (minus)
                exponent = -exponent;
        }
        if (!gefunden || stelle + exponent <= 0)
            return 0.0;
        return num[0] == '-' ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    if (r.ec != std::errc())
        return 0.0;
    return std::isfinite(v) ? v : 0.0;
}

namespace platform {

double roundHalfEven(double v)
{
    return std::nearbyint(v); // default rounding mode: to nearest, ties to even
}

namespace {

// The 15 significant digits of a finite value other than 0 ("%.15g" rounding) and the
// power of ten of the first one.
int fuenfzehnZiffern(double v, char (&ziffern)[15])
{
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(v), std::chars_format::scientific, 14);
    const char *e = std::find(puffer, r.ptr, 'e'); // "d.dddddddddddddde+XXX"
    ziffern[0] = puffer[0];
    std::copy(puffer + 2, puffer + 16, ziffern + 1);
    int exponent = 0;
    std::from_chars(e + 1 + (e[1] == '+' ? 1 : 0), r.ptr, exponent);
    return exponent;
}

// The 15 digits rounded at the given count of leading digits, halves away from zero; a
// carry past the first digit raises the exponent. Digits behind the kept ones become 0;
// none kept (behalten < 0, or 0 and a first digit below 5) gives all zeros.
void stellenRunden(char (&ziffern)[15], int &exponent, int behalten)
{
    if (behalten >= 15)
        return;
    const bool auf = behalten >= 0 && ziffern[behalten] >= '5';
    for (int i = std::max(behalten, 0); i < 15; ++i)
        ziffern[i] = '0';
    if (!auf)
        return;
    int i = behalten - 1;
    while (i >= 0 && ziffern[i] == '9')
        ziffern[i--] = '0';
    if (i >= 0) {
        ++ziffern[i];
    } else { // 9.99 became 10.0 (or 0.5 of the last place became 1)
        ziffern[0] = '1';
        ++exponent;
    }
}

} // namespace

double roundHalfAway(double v, int decimals)
{
    if (!std::isfinite(v) || v == 0.0)
        return v;
    // A whole number whose scaled form has at most 15 digits is its own written form.
    if (decimals >= 0 && decimals <= 15 && v == std::trunc(v) && std::fabs(v) * std::pow(10.0, decimals) < 1e15)
        return v;
    // Work on the 15-significant-digit decimal form, so 2.675 rounds like its written form,
    // and round its digits, so that no scaling by a power of ten leaves the number range.
    char ziffern[15];
    int exponent = fuenfzehnZiffern(v, ziffern);
    const long long behalten = (long long)exponent + decimals + 1;
    stellenRunden(ziffern, exponent, int(std::clamp<long long>(behalten, -1, 15)));
    char text[32];
    char *p = text;
    if (v < 0)
        *p++ = '-';
    *p++ = ziffern[0];
    *p++ = '.';
    p = std::copy(ziffern + 1, ziffern + 15, p);
    *p++ = 'e';
    p = std::to_chars(p, text + sizeof text, exponent).ptr;
    double r = 0.0;
    // A written form past the end of the range (the largest number has one) keeps the value.
    if (std::from_chars(text, p, r).ec != std::errc())
        return v;
    return r;
}

std::string fixedDigits(double v, int decimals)
{
    decimals = std::max(decimals, 0);
    std::string aus;
    if (!std::isfinite(v) || v == 0.0) {
        aus.push_back('0');
    } else {
        char ziffern[15];
        int exponent = fuenfzehnZiffern(v, ziffern);
        const long long behalten = (long long)exponent + decimals + 1;
        stellenRunden(ziffern, exponent, int(std::clamp<long long>(behalten, -1, 15)));
        // The digit of the place 10^stelle.
        const auto ziffer = [&](int stelle) {
            const long long k = (long long)exponent - stelle;
            return k >= 0 && k < 15 ? ziffern[k] : '0';
        };
        for (int stelle = std::max(exponent, 0); stelle >= 0; --stelle)
            aus.push_back(ziffer(stelle));
        if (decimals > 0) {
            aus.push_back('.');
            for (int stelle = -1; stelle >= -decimals; --stelle)
                aus.push_back(ziffer(stelle));
        }
        return aus;
    }
    if (decimals > 0) {
        aus.push_back('.');
        aus.append(size_t(decimals), '0');
    }
    return aus;
}

QString formatNumber(double v, int decimals, bool grouping)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(v))
        return QString::number(v);
    const std::string s = fixedDigits(v, decimals);
    const size_t punkt = std::min(s.find('.'), s.size());
    QString intPart = QString::fromLatin1(s.data(), qsizetype(punkt));
    if (grouping) {
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, u'.');
    }
    QString out;
    // A value that rounds to zero shows no sign.
    if (v < 0 && s.find_first_not_of("0.") != std::string::npos)
        out += u'-';
    out += intPart;
    if (decimals > 0)
        out += u',' + QString::fromLatin1(s.data() + punkt + 1, qsizetype(s.size() - punkt - 1));
    return out;
}

QString plainNumber(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // "1E+20" as the classic plain form writes it; Val reads it back (a 15-digit form past
    // the largest number reads as the largest number).
    return QString::number(v, 'g', 15).toUpper();
}

} // namespace platform
