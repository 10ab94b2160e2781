// Calculations in square brackets and the number formats they use.
//
// The format language (what may stand behind the ";" of a calculation):
//   ""        general form, up to 15 significant digits, German decimal comma
//   0 / #     digit place shown always / only when needed ("0.0#", "#0")
//   .         the decimal comma           ,   grouping with "." between digit places
//   %         multiplies by 100 and shows "%"
//   e+0 e-0   scientific form ("0.00e+00")
//   \x "..."  shown as they are; any other character too (" jahre", "-")
//   a;b;c     sections for positive, negative and zero values
// Halves are rounded away from zero.
#include "base/dialog.h"
#include "base/ini.h"
#include "rules/berechnungen.h"
#include "testsupport.h"

#include <QTest>

#include <cmath>
#include <optional>
#include <limits>
#include <memory>

namespace {

// What a value cannot be shown as: it is no number, or leaves the number range when scaled.
const QString keinZahltext = QStringLiteral("<kein Zahltext>");

// ZahlFormatieren returns an optional; an empty result becomes keinZahltext, so rows for infinity,
// NaN or a percent overflow can expect a plain string like every other row.
QString formatiert(double wert, const QString &format)
{
    return ZahlFormatieren(wert, format).value_or(keinZahltext);
}

// 1 followed by n zeros, grouped in threes when asked.
QString einsMitNullen(int n, bool gruppiert = false)
{
    QString s = QStringLiteral("1");
    for (int i = n; i > 0; --i) {
        // A dot goes in front of each zero whose remaining count is a multiple of three, so groups
        // are counted from the right. Example: n=4 gives "10.000" and n=6 gives "1.000.000".
        if (gruppiert && i % 3 == 0)
            s += u'.';
        s += u'0';
    }
    return s;
}

// Digits grouped in threes from the right.
QString gruppiert(QString ziffern)
{
    // Dots are inserted from the right end towards the left, so earlier indices stay valid. The
    // test i > 0 keeps a dot off the front. Example: "1234567" gets a dot at 4 and then at 1,
    // giving "1.234.567".
    for (qsizetype i = ziffern.size() - 3; i > 0; i -= 3)
        ziffern.insert(i, u'.');
    return ziffern;
}

} // namespace

// Each test slot gets its own Installation from init, and cleanup tears it down. Settings written
// by a calculation, such as the [Fehler] entry, are read back within the same slot.
class TstBerechnungen : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;

private slots:
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
    }

    void cleanup()
    {
        // The handlers installed by the slots capture their locals by reference, so the handler is
        // cleared before those locals go out of scope.
        platform::setMsgBoxHandler({});
        inst.reset();
    }

    // Each row gives a value, a format and the exact text ZahlFormatieren must produce.
    void formate_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("zwei Stellen") << 2.0 << "0.00" << "2,00";
        // A half rounds away from zero on both sides: 2.5 gives 3 and -2.5 gives -3, not the even
        // neighbour 2 or -2.
        QTest::newRow("ganz") << 2.5 << "0" << "3";
        QTest::newRow("ganz negativ halb") << -2.5 << "0" << "-3";
        QTest::newRow("eine Stelle") << 2.45 << "0.0" << "2,5";
        // As a double, 2.675 lies slightly below the half, yet the expected text is 2,68. Rounding
        // follows the decimal digits of the value, not its binary tail.
        QTest::newRow("Rundung auf Geschriebenes") << 2.675 << "0.00" << "2,68";
        // A negative value that rounds to zero shows no minus sign.
        QTest::newRow("negativ wird null") << -0.001 << "0.00" << "0,00";
        // "#" places that are not needed stay empty, so 0.5 has no digit before the comma. Zero
        // with "#" gives an empty string.
        QTest::newRow("Raute ohne Null") << 0.5 << "#.##" << ",5";
        QTest::newRow("Raute Nachkomma") << 2.5 << "0.0#" << "2,5";
        QTest::newRow("Raute null") << 0.0 << "#" << "";
        QTest::newRow("führende Nullen") << 7.0 << "000" << "007";
        QTest::newRow("Gruppen") << 1234567.891 << "#,##0.00" << "1.234.567,89";
        QTest::newRow("Gruppen klein") << 999.0 << "#,##0" << "999";
        QTest::newRow("Gruppen negativ") << -1234.0 << "#,##0" << "-1.234";
        QTest::newRow("Prozent") << 0.256 << "0.0%" << "25,6%";
        QTest::newRow("Text dahinter") << 41.0 << "0 jahre" << "41 jahre";
        QTest::newRow("Text davor") << 5.0 << "noch 0" << "noch 5";
        QTest::newRow("Anführungszeichen") << 3.0 << "0\" #0.\"" << "3 #0.";
        QTest::newRow("Backslash") << 3.0 << "\\#0" << "#3";
        QTest::newRow("Literal zwischen Ziffern") << 123456.0 << "00-00-00" << "12-34-56";
        QTest::newRow("mehr Ziffern als Stellen") << 12345.0 << "0" << "12345";
        // In scientific form the mantissa keeps one integer digit and the exponent is at least two
        // digits wide, as the format says. 12345 becomes 1,23 and e+04.
        QTest::newRow("wissenschaftlich") << 12345.0 << "0.00e+00" << "1,23e+04";
        QTest::newRow("wissenschaftlich klein") << 0.000123 << "0.0e-00" << "1,2e-04";
        // Rounding 9.999 to one decimal gives 10,0. The carry moves into the exponent, so the
        // mantissa becomes 1,0 and the exponent becomes e+1.
        QTest::newRow("wissenschaftlich Aufrundung") << 9.999 << "0.0e+0" << "1,0e+1";
        QTest::newRow("Abschnitte positiv") << 2.0 << "0;(0);null" << "2";
        QTest::newRow("Abschnitte negativ") << -2.0 << "0;(0);null" << "(2)";
        QTest::newRow("Abschnitte null") << 0.0 << "0;(0);null" << "null";
        // An empty negative section falls back to the first section, with a minus sign in front.
        QTest::newRow("Abschnitt leer") << -2.0 << "0;;null" << "-2";
        QTest::newRow("allgemein") << 2.5 << "" << "2,5";
        QTest::newRow("allgemein ganz") << 41.0 << "" << "41";
        // The general form cuts 1/3 after 15 significant digits.
        QTest::newRow("allgemein Drittel") << 1.0 / 3 << "" << "0,333333333333333";
        // Outside the range of plain digits, the general form switches to an uppercase E with a
        // signed two-digit exponent.
        QTest::newRow("allgemein groß") << 1e20 << "" << "1E+20";
        QTest::newRow("allgemein klein") << -1e-5 << "" << "-1E-05";
        // A fixed format writes every integer digit, even 301 of them. Only the first 15
        // significant digits come from the value; the rest are zeros.
        QTest::newRow("riesig") << 1e300 << "0.00" << QString("1" + QString(300, u'0') + ",00");
        // The number of decimal places has no small limit: 400 places give "1,5" followed by 399
        // zeros.
        QTest::newRow("viele Stellen") << 1.5 << QString("0." + QString(400, u'0')) << QString("1,5" + QString(399, u'0'));

        // Tricky inputs, expected values taken from the list-based formatter this one
        // replaced: halves and their neighbours, values near the limits of exact digits,
        // literals among digit places, sections with escapes and quotes.
        QTest::newRow("halb auf zwei Stellen") << 0.125 << "0.00" << "0,13";
        // 1.005 is stored just below the half, but it still rounds up to 1,01, which is the same
        // rule as for 2.675.
        QTest::newRow("knapp unter halb") << 1.005 << "0.00" << "1,01";
        QTest::newRow("negativ halb klein") << -0.005 << "0.00" << "-0,01";
        QTest::newRow("0,995 rundet über") << 0.995 << "0.00" << "1,00";
        QTest::newRow("99,5 ganz") << 99.5 << "0" << "100";
        // The quarter after 2^49 is rounded off, leaving exactly the 15 integer digits.
        QTest::newRow("Viertel groß") << 562949953421312.25 << "0" << "562949953421312";
        // With 16 integer digits, the sixteenth digit, here 5, is dropped, and the result is
        // 1000000000000000,00.
        QTest::newRow("16 Stellen") << 1000000000000005.0 << "0.00" << "1000000000000000,00";
        // Here the 16 digits round at the fifteenth digit and carry upwards, giving ...500
        // followed by a zero.
        QTest::newRow("an der Grenze der Ganzzahlen") << 4503599627370495.5 << "0.00" << "4503599627370500,00";
        // Places beyond the 15 significant digits are filled with zeros, not with the binary tail
        // of 0.045 or 0.1.
        QTest::newRow("20 Nachkommastellen") << 0.045 << "0.00000000000000000000" << "0,04500000000000000000";
        QTest::newRow("20 Nachkommastellen ein Zehntel") << 0.1 << "0.00000000000000000000" << "0,10000000000000000000";
        QTest::newRow("mehr als 15 Stellen fest") << 123456.789 << "0.000000000000" << "123456,789000000000";
        // Twenty "#" places still show only the digits needed, so 0.1 stays "0,1".
        QTest::newRow("mehr als 15 Stellen Rauten") << 0.1 << "0.####################" << "0,1";
        QTest::newRow("16 Nachkommastellen") << 0.125 << "0.0000000000000000" << "0,1250000000000000";
        QTest::newRow("15 Rauten") << 1.0 / 3 << "#.###############" << ",333333333333333";
        QTest::newRow("winzig negativ") << -7e-300 << "0.00" << "0,00";
        // The places fill from both ends. The surplus integer digits all go into the first place,
        // so "123456" comes before the first x.
        QTest::newRow("Literale zwischen allen Stellen") << 1234567.891 << "x#x0x.x0x#x" << "x123456x7x,x8x9x";
        // Only the first "." is the decimal comma. Later dots are literals, so the six decimal
        // places print as 89, a dot, and 1000.
        QTest::newRow("Punkte als Literale") << 1234567.891 << "00.00.0000" << "1234567,89.1000";
        // Several "," in the integer part still mean plain grouping in threes. With no decimal
        // places, 1234567.891 rounds to 1.234.568.
        QTest::newRow("Gruppen mehrfach") << 1234567.891 << "#,##,##0" << "1.234.568";
        // A "," after the last digit place still turns on grouping. It does not divide the value
        // by a thousand.
        QTest::newRow("Komma am Ende") << 1234567.891 << "0," << "1.234.568";
        QTest::newRow("Abschnitte Text negativ") << -1234.5 << "#,##0.00 \"eur\";(#,##0.00);\"-\"" << "(1.234,50)";
        QTest::newRow("Abschnitte Text null") << 0.0 << "#,##0.00 \"eur\";(#,##0.00);\"-\"" << "-";
        QTest::newRow("Abschnitte Text positiv") << 1234567.891 << "#,##0.00 \"eur\";(#,##0.00);\"-\"" << "1.234.567,89 eur";
        QTest::newRow("leerer zweiter Abschnitt") << -2.5 << "0.0;" << "-2,5";
        QTest::newRow("nur Nullabschnitt") << 0.0 << ";;0" << "0";
        // An escaped or quoted ";" does not split sections. So "a\;b" or "a;b" is one section, and
        // -1 takes the second section, "c", which has no digit place.
        QTest::newRow("Semikolon maskiert") << -1.0 << "a\\;b;c" << "c";
        QTest::newRow("Semikolon in Anführung") << -1.0 << "\"a;b\";c" << "c";
        // "%" scales by 100 wherever it stands and is printed at that spot, even between the
        // decimal places.
        QTest::newRow("Prozent in der Mitte") << 0.125 << "0.%0" << "12,%5";
        QTest::newRow("Prozent mit Rauten") << 0.125 << "#,##0.##%" << "12,5%";
        // An escaped "e" is a literal, so the format stays fixed and shows "e+0" as text.
        QTest::newRow("maskiertes e") << 2.5 << "0.00 \\e+0" << "2,50 e+0";
        // "%" scales before scientific form is applied: 0.5 becomes 50, then 5,0e+01.
        QTest::newRow("wissenschaftlich Prozent") << 0.5 << "0.0e+00%" << "5,0e+01%";
        // Three integer places give the mantissa three integer digits, 123,5, so the exponent
        // falls to 4.
        QTest::newRow("wissenschaftlich drei Stellen") << 1234567.891 << "##0.0e+0" << "123,5e+4";
        // Zero in scientific form has exponent 0.
        QTest::newRow("wissenschaftlich null") << 0.0 << "0e+0" << "0e+0";
        // The value is just under 1e-07. At two decimals it rounds to 10,00, and the carry gives
        // 1,00e-07.
        QTest::newRow("wissenschaftlich klein gerundet") << 9.9999999999999995e-08 << "0.00e+00" << "1,00e-07";
    }

    void formate()
    {
        QFETCH(double, wert);
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        QCOMPARE(formatiert(wert, format), erwartet);
    }

    // Values at the ends of the number range, on every path of the format: fixed, grouped,
    // percent, scientific. Scientific forms keep a mantissa of at least 1, also for subnormal
    // values; a value that is no number, or leaves the range when scaled for "%", has no text.
    void zahlbereich_data()
    {
        QTest::addColumn<double>("wert");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("erwartet");
        const double kleinste = std::numeric_limits<double>::denorm_min(); // 2^-1074
        const double groesste = std::numeric_limits<double>::max();
        const double unendlich = std::numeric_limits<double>::infinity();
        // Subnormal values are also shown with a mantissa of at least 1: denorm_min gives
        // 4,9e-324, not 0,0.
        QTest::newRow("kleinste Zahl") << kleinste << "0.0e+00" << "4,9e-324";
        QTest::newRow("kleinste Zahl zwei Stellen") << kleinste << "0.00e+00" << "4,94e-324";
        QTest::newRow("kleinste Zahl ganz") << kleinste << "0e+0" << "5e-324";
        QTest::newRow("kleinste Zahl negativ") << -kleinste << "0.0e+00" << "-4,9e-324";
        QTest::newRow("zweitkleinste Zahl") << 2 * kleinste << "0.0e+00" << "9,9e-324";
        QTest::newRow("subnormal") << 1e-310 << "0.000e-000" << "1,000e-310";
        QTest::newRow("kleinste normale Zahl") << std::numeric_limits<double>::min() << "0.000e+00" << "2,225e-308";
        // Beyond 15 significant digits, the digits every calculated value carries, zeros.
        QTest::newRow("kleinste Zahl 20 Stellen") << kleinste << "0.00000000000000000000e+0"
                                                  << "4,94065645841247000000e-324";
        // "%" scales the smallest value by 100 before it is shown, which raises the exponent from
        // -324 to -322.
        QTest::newRow("kleinste Zahl Prozent") << kleinste << "0.0e+00%" << "4,9e-322%";
        // In a fixed format with two places, the smallest value rounds to 0,00.
        QTest::newRow("kleinste Zahl fest") << kleinste << "0.00" << "0,00";
        // Twenty-seven integer places take 27 digits into the mantissa, so the exponent drops by
        // 26: 1e-300 becomes 1 followed by 26 zeros and e-326.
        QTest::newRow("viele Ganzstellen klein") << 1e-300 << QString(27, u'0') + "e+0" << einsMitNullen(26) + "e-326";
        // The same shift going up: 1e300 gives exponent 300 - 26 = 274.
        QTest::newRow("viele Ganzstellen groß") << 1e300 << QString(27, u'0') + ".0e+0"
                                                << einsMitNullen(26) + ",0e+274";
        QTest::newRow("größte Zahl") << groesste << "0.00e+00" << "1,80e+308";
        // With no decimal places, the mantissa 1.797... rounds up to 2.
        QTest::newRow("größte Zahl gerundet") << groesste << "0e+0" << "2e+308";
        // The top of the range in fixed formats: 15 significant digits, then zeros.
        const QString groessteZiffern = QStringLiteral("179769313486232") + QString(294, u'0');
        QTest::newRow("größte Zahl fest") << groesste << "0" << groessteZiffern;
        QTest::newRow("größte Zahl fest zwei Stellen") << groesste << "0.00" << groessteZiffern + ",00";
        QTest::newRow("größte Zahl fest 20 Stellen") << groesste << "0." + QString(20, u'0')
                                                     << groessteZiffern + "," + QString(20, u'0');
        QTest::newRow("größte Zahl negativ") << -groesste << "0;(0)" << "(" + groessteZiffern + ")";
        QTest::newRow("größte Zahl allgemein") << groesste << "" << "1,79769313486232E+308";
        const double variable = 1.7976931348623e308; // as a person types it into a settings file
        // The typed value has 14 significant digits, so 295 zeros follow to reach 309 integer
        // digits.
        const QString variableZiffern = QStringLiteral("17976931348623") + QString(295, u'0');
        QTest::newRow("Variablenwert fest") << variable << "0.00" << variableZiffern + ",00";
        QTest::newRow("Variablenwert gruppiert") << variable << "#,##0" << gruppiert(variableZiffern);
        QTest::newRow("Variablenwert allgemein") << variable << "" << "1,7976931348623E+308";
        QTest::newRow("Variablenwert wissenschaftlich") << variable << "0.000e+000" << "1,798e+308";
        // Multiplying by 100 for "%" takes this value past the double range, so there is no text.
        QTest::newRow("Variablenwert Prozent") << variable << "0%" << keinZahltext;
        QTest::newRow("größte Zahl gruppiert") << 1e300 << "#,##0" << einsMitNullen(300, true);
        // 1e306 times 100 is 1e308, which is still in range, so all 309 digits are shown.
        QTest::newRow("Prozent an der Grenze") << 1e306 << "0%" << einsMitNullen(308) + "%";
        QTest::newRow("Prozent wissenschaftlich an der Grenze") << 1e306 << "0.0e+00%" << "1,0e+308%";
        // The grouped percent path scales 1e300 to 1e302 and then groups all 303 digits.
        QTest::newRow("Prozent gruppiert an der Grenze") << 1e300 << "#,##0%" << einsMitNullen(302, true) + "%";
        QTest::newRow("Prozent zu groß") << 1e307 << "0%" << keinZahltext;
        QTest::newRow("Prozent zu groß wissenschaftlich") << 1e307 << "0.0e+00%" << keinZahltext;
        // The overflow check also applies to negative values and to the grouped path.
        QTest::newRow("Prozent zu groß gruppiert") << -groesste << "#,##0.00%" << keinZahltext;
        // "%" stands only in the negative section, so a positive 1e307 is not scaled and is
        // written in full.
        QTest::newRow("Prozent nur im Abschnitt für negative") << 1e307 << "0;0%" << einsMitNullen(307);
        // A negative value picks the "%" section and overflows there.
        QTest::newRow("Prozent im Abschnitt für negative zu groß") << -1e307 << "0;0%" << keinZahltext;
        // Infinity and NaN have no text on any path, including the general form.
        QTest::newRow("unendlich") << unendlich << "0.00" << keinZahltext;
        QTest::newRow("minus unendlich") << -unendlich << "0;(0)" << keinZahltext;
        QTest::newRow("unendlich allgemein") << unendlich << "" << keinZahltext;
        QTest::newRow("unendlich wissenschaftlich") << unendlich << "0.0e+00" << keinZahltext;
        QTest::newRow("keine Zahl") << std::nan("") << "0.00" << keinZahltext;
        QTest::newRow("keine Zahl allgemein") << std::nan("") << "" << keinZahltext;
    }

    void zahlbereich()
    {
        QFETCH(double, wert);
        QFETCH(QString, format);
        QFETCH(QString, erwartet);
        QCOMPARE(formatiert(wert, format), erwartet);
    }

    void berechnungen_data()
    {
        // Each row gives a text with calculations in square brackets and the text after
        // evaluation.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // Without a format, a result shows two decimal places.
        QTest::newRow("Vorgabe zwei Stellen") << "[1+1]" << "2,00";
        QTest::newRow("ganz") << "[1+1;0]" << "2";
        QTest::newRow("Format 0.00") << "[1+1;0.00]" << "2,00";
        QTest::newRow("eine Stelle") << "[10/4;0.0]" << "2,5";
        // A true comparison evaluates to -1.
        QTest::newRow("wahr") << "[1=1;0]" << "-1";
        QTest::newRow("mehrere") << "a [1+1;0] b [2*3;0] c" << "a 2 b 6 c";
        // An empty bracket ends evaluation. It and everything after it, including later brackets,
        // stay as written.
        QTest::newRow("leere Klammer stoppt") << "[] dann [1+1]" << "[] dann [1+1]";
        // Brackets before the empty one are still evaluated.
        QTest::newRow("vor leerer Klammer") << "[1+1;0] [] [2+2]" << "2 [] [2+2]";
        QTest::newRow("ohne ]") << "x [1+1" << "x [1+1";
        // A "[" pairs with the first "]" after it, and that whole span is replaced by a single
        // result.
        QTest::newRow("[ paart mit erstem ]") << "[1 [2]" << "1,00";
        // Division by zero yields 0 rather than a reported failure.
        QTest::newRow("Division durch null") << "[1/0]" << "0,00";
        QTest::newRow("Division durch null ganz") << "[1/0;0]" << "0";
        QTest::newRow("Klammern") << "[2*(3+4);0]" << "14";
        QTest::newRow("mod klein") << "[7 mod 3;0]" << "1";
        // In the expression a comma is a decimal separator, just as in the output.
        QTest::newRow("Komma als Dezimalzeichen") << "[1,5*2;0.0]" << "3,0";
        // The format is lowered before use, so the literal text "JAHRE" appears as "jahre".
        QTest::newRow("Großbuchstaben im Format") << "[41;0 JAHRE]" << "41 jahre";
        QTest::newRow("leeres Format") << "[10/4;]" << "2,5";
        QTest::newRow("ohne Klammer") << "nichts zu rechnen" << "nichts zu rechnen";
        QTest::newRow("Preis mal zwölf") << "[19,99*12] EUR" << "239,88 EUR";
        QTest::newRow("Klammer mal zwölf gruppiert") << "[(850+120)*12;#,##0.00]" << "11.640,00";
        // The row pins 13,718, which shows that "1e15" is not read as ten to the fifteenth.
        QTest::newRow("e im Ausdruck ist die Konstante") << "[1e15+1;0.000]" << "13,718";
        QTest::newRow("Funktion und Rundung") << "[sqr(2);0.0000]" << "1,4142";
        // A domain error such as the square root of -1 evaluates to 0.
        QTest::newRow("Fehler der Art Bereich gibt 0") << "[sqr(-1);0.0]" << "0,0";
        QTest::newRow("kleinste Zahl wissenschaftlich") << "[2^(0-1074);0.0e+00]" << "4,9e-324";
        // Scaling for "%" that lands at 1e308 stays inside the range, just as with ZahlFormatieren
        // directly.
        QTest::newRow("Prozent knapp im Zahlbereich") << "[10^306;0%]" << einsMitNullen(308) + "%";
        QTest::newRow("Prozent wissenschaftlich knapp im Zahlbereich") << "[10^306;0.0e+00%]" << "1,0e+308%";
    }

    void berechnungen()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        // BerechnungenAuswerten rewrites its argument in place and also returns the result, so a
        // copy is passed and both are compared.
        QString variable = text;
        QCOMPARE(BerechnungenAuswerten(variable), erwartet);
        QCOMPARE(variable, erwartet);
    }

    // A run-time failure is reported; going on shows a marker, never the number of the
    // calculation before it.
    void laufzeitfehlerWeiter()
    {
        int meldungen = 0;
        QString gemeldet;
        // The handler counts the reports, keeps the last text, and answers No, which lets
        // evaluation carry on with the next bracket.
        platform::setMsgBoxHandler([&](const QString &text, int, const QString &) {
            ++meldungen;
            gemeldet = text;
            return int(platform::vbNo);
        });
        QString text = QStringLiteral("[5;0] und [arcsin1] und [2+2;0]");
        // The failing bracket is replaced by the marker, and the bracket after it still evaluates
        // to 4.
        QCOMPARE(BerechnungenAuswerten(text), QStringLiteral("5 und ???Rechenfehler??? und 4"));
        QCOMPARE(meldungen, 1);
        // The report names the text as it was at that moment.
        QVERIFY2(gemeldet.contains(QStringLiteral("5 und [arcsin1] und [2+2;0]")), qPrintable(gemeldet));
        // The failure also leaves a value under [Fehler] Nummer in the settings that IniLesen
        // reads with an empty path.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Nummer")).isEmpty(), false);
    }

    // A value that leaves the number range when it is scaled for "%" is an overflow, reported
    // and shown as any other failed calculation.
    void ueberlaufBeimFormatieren_data()
    {
        // Each row is one bracket that overflows, set between two brackets that succeed.
        QTest::addColumn<QString>("rechnung");
        QTest::newRow("im Ausdruck") << "[10^400]";
        QTest::newRow("Prozent") << "[10^307;0%]";
        QTest::newRow("Prozent wissenschaftlich") << "[10^307;0.0e+00%]";
        QTest::newRow("Prozent gruppiert") << "[10^307;#,##0.00%]";
        QTest::newRow("Prozent negativ") << "[0-10^307;0%]";
        QTest::newRow("Prozent im Abschnitt für negative") << "[0-10^307;0;0%]";
    }

    void ueberlaufBeimFormatieren()
    {
        QFETCH(QString, rechnung);
        QStringList gemeldet;
        platform::setMsgBoxHandler([&](const QString &text, int, const QString &) {
            gemeldet << text;
            return int(platform::vbNo);
        });
        QString text = QStringLiteral("a [1;0] b ") + rechnung + QStringLiteral(" c [2;0]");
        QCOMPARE(BerechnungenAuswerten(text), QStringLiteral("a 1 b ???Rechenfehler??? c 2"));
        // Exactly one report is made per overflow, however the overflow arose.
        QCOMPARE(gemeldet.size(), 1);
        QVERIFY2(gemeldet[0].contains(QStringLiteral("a 1 b ") + rechnung), qPrintable(gemeldet[0]));
        // Overflow during formatting is recorded with the same number and text as overflow inside
        // the expression.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Nummer")), QStringLiteral("6, Überlauf"));
    }

    void laufzeitfehlerAbbruch()
    {
        // Answering Cancel ends evaluation and empties the whole text.
        platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbCancel); });
        QString text = QStringLiteral("[1+1] [arcsin1] [3]");
        // Even the first bracket, which succeeded before the failure, is lost, and the argument is
        // emptied too.
        QCOMPARE(BerechnungenAuswerten(text), QString());
        QCOMPARE(text, QString());
    }
};

// No GUI application is created; message boxes go only through the handler.
QTEST_GUILESS_MAIN(TstBerechnungen)
#include "tst_berechnungen.moc"
