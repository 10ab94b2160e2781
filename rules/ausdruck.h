#pragma once
// The expression evaluator of calculations in messages: numbers ("," or "." as decimal
// point), the constants PI, e and @TODAY, parentheses, 29 functions (SIN, LOG, NOT, ...),
// "!", "^", "*", "/", "\", MOD, "+", "-", "=", ">", "<" (also on texts in double quotes),
// AND and OR. Truth values are -1 (true) and 0 (false).
#include <QString>

struct AusdruckErgebnis {
    enum class Art {
        Ok,             // wert holds the value
        Bereichsfehler, // refused (a "%" was put in front of the expression); wert is 0
        Laufzeitfehler, // failed; the caller reports fehlerNummer / fehlerText
    };
    Art art = Art::Ok;
    double wert = 0.0;
    // For Laufzeitfehler: the classic run-time error number and its German text:
    // 5 "Ungültiger Prozeduraufruf oder ungültiges Argument", 6 "Überlauf",
    // 11 "Division durch Null".
    int fehlerNummer = 0;
    QString fehlerText;

    bool ok() const { return art == Art::Ok; }
    bool bereichsfehler() const { return art == Art::Bereichsfehler; }
    bool laufzeitfehler() const { return art == Art::Laufzeitfehler; }
};

// Evaluates the expression. The text is left as it is, except after a refused
// expression (unbalanced or unmatched parentheses, a division by 0, a function argument
// outside its domain, ...): then "%" is put in front of it and the value is 0.
// A run-time failure (overflow or another non-finite result, the logarithm or square root
// of a number out of range inside a function formula, a text comparison without its
// quotes, ...) gives Laufzeitfehler and leaves the text unchanged; never "inf" or "nan".
AusdruckErgebnis AusdruckBerechnen(QString &ausdruck);

// The text in which the evaluator writes a number back: at most 15 significant digits,
// "." as decimal point, no "0" before the point (".5"), "-" for negative values, and an
// exponent form ("1E+15", "1E-06") for very large and very small magnitudes.
QString AusdruckZahlText(double wert);
