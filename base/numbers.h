#pragma once
// Reading numbers from texts and showing them the German way, independent of the locale.
#include <QString>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

// The leading number of a text: blanks, tabs and line feeds skipped, optional sign, digits
// with "." as decimal point, an exponent "E"/"D", or "&H" hexadecimal / "&O" octal;
// reading stops at the first character that cannot continue the number; 0 when none.
// A number past the largest one reads as the largest one (with its sign), a number
// nearer to 0 than the smallest one as 0.
double Val(QStringView text);

namespace platform {

// Whole number with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);
// Rounded to the given decimals with halves away from zero, on the 15-digit decimal
// form of the number (as number formats do: 2.675 -> 2.68). Never leaves the number
// range: a value whose written form lies past the largest number stays as it is.
double roundHalfAway(double v, int decimals = 0);
// The digits of |v| with the given decimals ("123.450", "0"), on its 15-significant-digit
// form with halves away from zero: places beyond those 15 digits show zeros, at every
// magnitude (nothing is scaled, so nothing leaves the number range). "0" for a value
// that is no finite number.
std::string fixedDigits(double v, int decimals);
// "1.234,56": German decimal comma, optional grouping point; halves away from zero,
// 15 significant digits and then zeros.
QString formatNumber(double v, int decimals, bool grouping = false);
// Plain text form of a number for settings ("12", "0.5", "-3.25", "1E+20"): "." decimal
// point, at most 15 significant digits; Val reads every such text back, the form of the
// largest number (which lies just past it) as the largest number.
QString plainNumber(double v);

// A number as a whole number within [min, max], halves to the even neighbour: every setting
// or field that becomes an integer goes through here. The bounds are applied before the
// conversion, so a huge or non-finite value never overflows: it gives the nearer bound
// (NaN counts as 0). Pass std::trunc(v) where the whole part is meant.
template <typename Ganz = int>
Ganz ganzeZahl(double v, Ganz min = -std::numeric_limits<Ganz>::max(), Ganz max = std::numeric_limits<Ganz>::max())
{
    static_assert(std::is_integral_v<Ganz> && std::is_signed_v<Ganz>);
    const double r = std::isnan(v) ? 0.0 : roundHalfEven(v);
    // double(max) may lie one above max (2^63 for 64 bits): compare before converting.
    if (!(r > double(min)))
        return min;
    if (!(r < double(max)))
        return max;
    return Ganz(r);
}

// The leading number of a text (Val) as a bounded whole number, as above.
template <typename Ganz = int>
Ganz ganzeZahl(QStringView text, Ganz min = -std::numeric_limits<Ganz>::max(),
               Ganz max = std::numeric_limits<Ganz>::max())
{
    return ganzeZahl<Ganz>(Val(text), min, max);
}

} // namespace platform
