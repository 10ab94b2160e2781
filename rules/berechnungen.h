#pragma once
// Calculations in square brackets in messages: "[expression;format]".
#include <QString>

#include <optional>

// Replaces every calculation of the text from left to right, as far as the scan gets
// (an empty "[]" or a "[" without "]" ends it), and returns the result; the argument
// is changed the same way. A refused expression (a domain error of the evaluator)
// gives 0, formatted. A value that its format cannot show fails as an overflow in the
// expression does (error 6). A failed calculation that the error report lets go on shows
// "???Rechenfehler???", never another calculation's number. When the error report is
// cancelled the result is an empty text.
QString BerechnungenAuswerten(QString &text);

// Formats a number with a number format (German decimal comma, grouping point):
//   ""        the general form: up to 15 significant digits ("2,5", "0,333333333333333")
//   "0"       digit place, always shown;  "#" digit place, shown only when needed
//   "."       the decimal comma;  ","  between digit places: thousands grouping
//   "%"       multiplies by 100 and shows "%";  "e+0" / "e-0" scientific form, whose
//             mantissa begins with a digit other than 0 (15 significant digits, then zeros)
//   "\x" and "text in double quotes" are shown as they are; any other character too
//   "a;b;c"   sections for positive, negative and zero values
// Every form works on the 15 significant digits of the value and shows zeros past them,
// at any magnitude and count of places. Halves are rounded away from zero. No text for a
// value that is no finite number or that leaves the number range when it is scaled for "%".
std::optional<QString> ZahlFormatieren(double wert, const QString &format);
