#pragma once
// Reading numbers from texts and showing them the German way, independent of the locale.
#include <QString>

// The leading number of a text: blanks, tabs and line feeds skipped, optional sign, digits
// with "." as decimal point, an exponent "E"/"D", or "&H" hexadecimal / "&O" octal;
// reading stops at the first character that cannot continue the number; 0 when none.
double Val(QStringView text);

namespace platform {

// Whole number with halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double v);
// Rounded to the given decimals with halves away from zero, on the 15-digit decimal
// form of the number (as number formats do: 2.675 -> 2.68).
double roundHalfAway(double v, int decimals = 0);
// "1.234,56": German decimal comma, optional grouping point; halves away from zero.
QString formatNumber(double v, int decimals, bool grouping = false);
// Plain text form of a number for settings ("12", "0.5", "-3.25"): "." decimal point.
QString plainNumber(double v);

} // namespace platform
