// The expression evaluator: values, operator precedence, the quirks of the text rewriting
// that stored messages rely on, every function with a passing and a failing argument,
// refused expressions (value 0 and "%" in front) and run-time failures.
#include "base/clock.h"
#include "rules/ausdruck.h"

#include <QtTest>

#include <cmath>
#include <limits>

using Art = AusdruckErgebnis::Art;

// QTest runs these slots in the order declared here, after initTestCase; each data function feeds
// the slot of the same name one row at a time, and every evaluation takes its text by reference so
// the slot can check whether it was rewritten.
class TestAusdruck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void heuteIstDerTagDerErstenAuswertung();
    void werte_data();
    void werte();
    void bereichsfehler_data();
    void bereichsfehler();
    void laufzeitfehler_data();
    void laufzeitfehler();
    void funktionen_data();
    void funktionen();
    void gleichesErgebnisBeiJederAuswertung();
    void zahlText_data();
    void zahlText();
    void jederZahlTextIstLesbar();
    void tiefeKlammernUndLangeTexte();
};

// The first evaluation of the process happens here, under a fixed clock, so every later use of
// "@TODAY" in this process gets this day.
void TestAusdruck::initTestCase()
{
    // The tables, "@TODAY" with them, are built on the first evaluation of the process.
    platform::setClock([] { return QDateTime(QDate(2001, 12, 20), QTime(9, 0)); });
    QString a = QStringLiteral("@TODAY");
    const AusdruckErgebnis e = AusdruckBerechnen(a);
    // 37245 is what "@TODAY" gives under the clock set above; heuteIstDerTagDerErstenAuswertung
    // builds on this number.
    QCOMPARE(e.wert, 37245.0);
    platform::setClock({});
}

void TestAusdruck::heuteIstDerTagDerErstenAuswertung()
{
    // The clock is moved far ahead on purpose: the expected 37246 is the day fixed in initTestCase
    // plus one, so it passes only if "@TODAY" was not taken again from this clock.
    platform::setClock([] { return QDateTime(QDate(2030, 1, 1), QTime(0, 0)); });
    QString a = QStringLiteral("@TODAY+1");
    QCOMPARE(AusdruckBerechnen(a).wert, 37246.0);
    platform::setClock({});
}

void TestAusdruck::werte_data()
{
    QTest::addColumn<QString>("ausdruck");
    QTest::addColumn<double>("wert");

    // Decimal separators, spaces, precedence and grouping.
    QTest::newRow("Komma") << "1,5+1" << 2.5;
    QTest::newRow("Punkt vor Strich") << "2+3*4" << 14.0;
    QTest::newRow("Klammern") << "(2+3)*4" << 20.0;
    // Powers are worked from the left: (2^3)^2 = 8^2 = 64, not 2^9.
    QTest::newRow("Potenz von links") << "2^3^2" << 64.0;
    // The sign belongs to the base, (-2)^2 = 4, while 3-2^2 in the next row still works the power
    // first and gives -1.
    QTest::newRow("Vorzeichen an der Basis") << "-2^2" << 4.0;
    QTest::newRow("Potenz vor Minus") << "3-2^2" << -1.0;
    QTest::newRow("Ganzzahldivision") << "7\\2" << 3.0;
    // The operands of "\" are rounded to whole numbers first: 2.5 becomes 2, so the quotient by 1
    // is 2; NOT2.5 and NOT3.5 in funktionen_data show halves going to the even neighbour.
    QTest::newRow("Ganzzahldivision rundet") << "2.5\\1" << 2.0;
    QTest::newRow("MOD mit Leerzeichen") << "7 MOD 3" << 1.0;
    // The remainder keeps the sign of the left operand: -7 MOD 3 is -1, not 2.
    QTest::newRow("MOD Vorzeichen links") << "-7MOD3" << -1.0;
    QTest::newRow("mod klein") << "-7mod3" << -1.0;
    QTest::newRow("Minus von links") << "10-2-3" << 5.0;
    QTest::newRow("Minus dann Plus") << "2-3+4" << 3.0;
    QTest::newRow("Punkt von links") << "8/4*2" << 4.0;
    QTest::newRow("negativer Faktor") << "-3*-2" << 6.0;
    QTest::newRow("Doppelminus") << "5--3" << 8.0;
    QTest::newRow("Plusminus") << "5+-3" << 2.0;
    QTest::newRow("Exponent mit Plus") << "1E+5+1" << 100001.0;
    QTest::newRow("Exponent D") << "1d2" << 100.0;
    QTest::newRow("Exponent mitten in der Summe") << "1+1E+2-1" << 100.0;
    QTest::newRow("Minus im Exponent, dann Plus") << "2E-1+1-0.1" << 1.1;
    QTest::newRow("negativer Exponent") << "2^-1" << 0.5;
    QTest::newRow("verschachtelt") << "-(-(3))" << 3.0;
    QTest::newRow("leere Klammer") << "()" << 0.0;
    QTest::newRow("Klammer mit Plus") << "(+5)" << 5.0;
    QTest::newRow("leer") << "" << 0.0;
    // A missing right operand leaves the left value, here 3; "5MOD" in bereichsfehler_data is
    // refused instead.
    QTest::newRow("kein Operand rechts") << "3*" << 3.0;
    QTest::newRow("Plus am Ende") << "1+" << 1.0;

    // Factorials: only the digits right before "!" count.
    QTest::newRow("Fakultaet") << "5!" << 120.0;
    QTest::newRow("0!") << "0!" << 1.0;
    QTest::newRow("Fakultaet ohne Ziffern") << "!" << 1.0;
    // Only the "5" before "!" is taken: 5! = 120 is written back behind "1.", giving "1.120", read
    // as 1.12.
    QTest::newRow("Fakultaet nach Punkt") << "1.5!" << 1.12;

    // Comparisons and logic: -1 true, 0 false; comparisons bind before AND before OR.
    QTest::newRow("gleich") << "1=1" << -1.0;
    QTest::newRow("groesser") << "2>3" << 0.0;
    QTest::newRow("kleiner") << "2<3" << -1.0;
    QTest::newRow("OR bitweise") << "1OR2" << 3.0;
    QTest::newRow("AND geklammert") << "(1=1)AND(2=3)" << 0.0;
    // Lowercase "mod", spaces and no spaces all give the same operator, as the rows above show;
    // this row has no parentheses and still gives -1, unlike the one before it.
    QTest::newRow("AND ungeklammert") << "1=1AND2=3" << -1.0;
    QTest::newRow("Vergleiche vor OR") << "3 < 2 OR 4 > 1" << -1.0;
    // AND first: 2 AND 4 is 0 bitwise, then 1 OR 0 is 1.
    QTest::newRow("AND vor OR") << "1OR2AND4" << 1.0;
    QTest::newRow("Texte gleich") << "\"abc\"=\"ABC\"" << -1.0;
    QTest::newRow("Texte ungleich") << "\"abc\"=\"abd\"" << 0.0;
    QTest::newRow("Text kuerzer") << "\"AB\"<\"ABC\"" << -1.0;
    QTest::newRow("Text Umlaut nach Z") << "\"Ä\">\"Z\"" << -1.0;

    // Functions: the result is joined to a number in front of the name.
    QTest::newRow("Zahl vor Funktion") << "2SIN0" << 20.0;
    // COS3 is about -.989992496600445; joined behind "2" its minus becomes a subtraction,
    // 2-.989992496600445, rounded to 15 digits 1.01000750339956.
    QTest::newRow("negatives Ergebnis hinter Zahl") << "2COS3" << 1.01000750339956;
    QTest::newRow("Funktion von Klammer") << "SQR(9+7)" << 4.0;
    QTest::newRow("Funktion am Ende") << "SIN" << 0.0;

    // Constants, matched exactly as written, not inside quotes.
    QTest::newRow("PI") << "PI*2" << 6.28318530717959;
    // Constants match only as written: lowercase "pi" is not PI and, like any word, reads as 0, so
    // 0*2 = 0.
    QTest::newRow("pi ist keine Zahl") << "pi*2" << 0.0;
    QTest::newRow("e") << "e*1" << 2.71828182845905;
    QTest::newRow("PI in Anfuehrung") << "\"PI\"=\"PI\"" << -1.0;
    QTest::newRow("Wort liest als 0") << "2+abc" << 2.0;

    // Intermediate values pass through 15 significant digits.
    QTest::newRow("ein Drittel") << "1/3*3" << 0.999999999999999;
    QTest::newRow("CLG1000") << "CLG1000" << 3.0;
    // Intermediate results pass through their 15-digit text.
    QTest::newRow("Summe über die Textform") << "0.1+0.2" << 0.3;
    QTest::newRow("Fakultäten geteilt") << "12!/10!" << 132.0;
    // Comparisons chain from the left: 1=1 gives -1, then -1=1 gives 0.
    QTest::newRow("Vergleich verkettet") << "1=1=1" << 0.0;
    QTest::newRow("MOD nach Mal") << "2*3 mod 4" << 2.0;
    // The value of the parenthesis is joined as text behind the digit in front, "1" and "2"
    // becoming 12.
    QTest::newRow("Zahl vor Klammer angehängt") << "1(2)" << 12.0;
    // The product has ten digits and still comes back exact, beyond the range of a 32-bit integer.
    QTest::newRow("Produkt zehnstellig") << "99999*99999" << 9999800001.0;
    QTest::newRow("ohne Null vor dem Punkt") << ".5+.5" << 1.0;
    QTest::newRow("Minus minus") << "1--2" << 3.0;
    QTest::newRow("Preis mal zwölf") << "19,99*12" << 239.88;
}

void TestAusdruck::werte()
{
    QFETCH(QString, ausdruck);
    QFETCH(double, wert);
    QString text = ausdruck;
    const AusdruckErgebnis e = AusdruckBerechnen(text);
    // On failure this prints the kind of result and its number, which werte otherwise never looks
    // at.
    QVERIFY2(e.ok(), qPrintable(QStringLiteral("Art %1, Nummer %2").arg(int(e.art)).arg(e.fehlerNummer)));
    // Exact: every value passes through 15 significant digits.
    QVERIFY2(e.wert == wert, qPrintable(AusdruckZahlText(e.wert)));
    // An accepted expression leaves the caller's text as it was; refusals in bereichsfehler change
    // it.
    QCOMPARE(text, ausdruck);
}

void TestAusdruck::bereichsfehler_data()
{
    QTest::addColumn<QString>("ausdruck");
    // 170! is the largest factorial within the double range; "171!" is refused outright, not
    // reported as an overflow.
    QTest::newRow("171!") << "171!";
    QTest::newRow("fuenfstellige Fakultaet") << "10000!";
    QTest::newRow("1/0") << "1/0";
    QTest::newRow("Ganzzahldivision durch 0") << "7\\0";
    QTest::newRow("MOD 0") << "7MOD0";
    QTest::newRow("MOD ohne Operand") << "5MOD";
    QTest::newRow("Klammern ungleich") << "((1)";
    // The counts of "(" and ")" match here, but the order does not, and that is refused as well.
    QTest::newRow("Klammer ohne Gegenstueck") << ")(";
    QTest::newRow("Klammer ohne Gegenstueck innen") << "1+)2*(3";
    QTest::newRow("Prozent vorne") << "%5";
    QTest::newRow("Prozent in Klammer") << "(%5)";
    QTest::newRow("Fehler in Klammer") << "2*(1/0)";
    // An operator with nothing on its left is refused; a leading "-" or "+" is a sign instead, as
    // "-2^2" and "(+5)" in werte_data show.
    QTest::newRow("Potenz vorne") << "^2";
    QTest::newRow("Mal vorne") << "*2";
    QTest::newRow("MOD vorne") << "MOD2";
    QTest::newRow("Gleich vorne") << "=2";
    QTest::newRow("Kleiner vorne") << "<2";
}

void TestAusdruck::bereichsfehler()
{
    QFETCH(QString, ausdruck);
    QString text = ausdruck;
    const AusdruckErgebnis e = AusdruckBerechnen(text);
    QCOMPARE(int(e.art), int(Art::Bereichsfehler));
    QCOMPARE(e.wert, 0.0);
    // A refused expression gets "%" put in front of the caller's text, and its value is 0.
    QCOMPARE(text, QLatin1Char('%') + ausdruck);
}

void TestAusdruck::laufzeitfehler_data()
{
    QTest::addColumn<QString>("ausdruck");
    QTest::addColumn<int>("nummer");
    // Overflow and every other non-finite value is a failure, never "inf" or "nan".
    QTest::newRow("Produkt zu gross") << "1E308*10" << 6;
    QTest::newRow("Summe zu gross") << "1.7E308+1.7E308" << 6;
    QTest::newRow("Fakultaeten zu gross") << "170!*170!" << 6;
    QTest::newRow("Potenz zu gross") << "9^999" << 6;
    QTest::newRow("Zahl zu gross") << "1E400" << 6;
    QTest::newRow("Zahl zu gross rechts") << "1+1E400" << 6;
    QTest::newRow("negative Basis gebrochen") << "(-8)^(1/3)" << 5;
    QTest::newRow("0 hoch negativ") << "0^-1" << 11;
    // 2147483647.5 rounds to 2147483648, one past the largest 32-bit integer.
    QTest::newRow("Ganzzahl ausserhalb") << "2147483647.5\\1" << 6;
    QTest::newRow("Quotient ausserhalb") << "-2147483648\\-1" << 6;
    // A literal 0 on the right of "\" is refused (bereichsfehler_data), but 0.4 passes that check
    // and only rounds to 0 while the division runs, so it fails with 11.
    QTest::newRow("rechts rundet zu 0") << "5\\0.4" << 11;
    QTest::newRow("MOD rechts rundet zu 0") << "5MOD0.5" << 11;
    QTest::newRow("AND ausserhalb") << "3E9AND1" << 6;
    QTest::newRow("OR ausserhalb") << "1OR-3E9" << 6;
    QTest::newRow("Anfuehrung links fehlt") << "A\"=\"B\"" << 5;
    QTest::newRow("Anfuehrung rechts fehlt") << "\"A\"=\"B" << 5;
    // 16384 characters are too many, while 40000 spaces in tiefeKlammernUndLangeTexte are fine
    // because spaces are not counted.
    QTest::newRow("Text zu lang") << QString(16384, u'e') << 6;
}

void TestAusdruck::laufzeitfehler()
{
    QFETCH(QString, ausdruck);
    QFETCH(int, nummer);
    QString text = ausdruck;
    const AusdruckErgebnis e = AusdruckBerechnen(text);
    QCOMPARE(int(e.art), int(Art::Laufzeitfehler));
    QCOMPARE(e.fehlerNummer, nummer);
    QVERIFY(!e.fehlerText.isEmpty());
    QCOMPARE(e.wert, 0.0);
    // Unlike a refusal, a run-time failure leaves the caller's text unchanged and carries a
    // nonempty message.
    QCOMPARE(text, ausdruck);
}

void TestAusdruck::funktionen_data()
{
    // Each function once with an argument it takes and once with one that fails it:
    // refused (Bereichsfehler) or failing (Laufzeitfehler with its number). Functions that
    // refuse nothing fail on an argument too large to read, or on an overflow inside.
    QTest::addColumn<QString>("gut");
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("schlecht");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("nummer");
    // The kinds go into int columns, since the data table stores plain ints and the slot compares
    // them as ints.
    const int B = int(Art::Bereichsfehler), L = int(Art::Laufzeitfehler);
    QTest::newRow("ARCSINH") << "ARCSINH1" << 0.881373587019543 << "ARCSINH1E200" << L << 6;
    // The same function can refuse one range and fail in another: ARCCOSH refuses 0.5 but lets -2
    // through to fail with 5 while it runs.
    QTest::newRow("ARCCOSH") << "ARCCOSH2" << 1.31695789692482 << "ARCCOSH0.5" << B << 0;
    QTest::newRow("ARCCOSH negativ") << "ARCCOSH1" << 0.0 << "ARCCOSH-2" << L << 5;
    QTest::newRow("ARCTANH") << "ARCTANH0.5" << 0.549306144334055 << "ARCTANH1" << B << 0;
    QTest::newRow("ARCTANH gross") << "ARCTANH0" << 0.0 << "ARCTANH2" << L << 5;
    QTest::newRow("ARCSECH") << "ARCSECH0.5" << 1.31695789692482 << "ARCSECH2" << B << 0;
    QTest::newRow("ARCSECH 0") << "ARCSECH1" << 0.0 << "ARCSECH0" << L << 11;
    QTest::newRow("ARCSECH negativ") << "ARCSECH1" << 0.0 << "ARCSECH-0.5" << L << 5;
    QTest::newRow("ARCCSCH") << "ARCCSCH1" << 0.881373587019543 << "ARCCSCH0" << B << 0;
    QTest::newRow("ARCCSCH negativ") << "ARCCSCH-1" << -0.881373587019543 << "ARCCSCH1E200" << L << 6;
    QTest::newRow("ARCCOTH") << "ARCCOTH2" << 0.549306144334055 << "ARCCOTH1" << B << 0;
    QTest::newRow("ARCCOTH klein") << "ARCCOTH-2" << -0.549306144334055 << "ARCCOTH0.5" << L << 5;
    QTest::newRow("ARCSIN") << "ARCSIN0.5" << 0.523598775598299 << "ARCSIN2" << B << 0;
    QTest::newRow("ARCSIN 1") << "ARCSIN0" << 0.0 << "ARCSIN1" << L << 11;
    QTest::newRow("ARCCOS") << "ARCCOS0.5" << 1.0471975511966 << "ARCCOS-2" << B << 0;
    QTest::newRow("ARCCOS 1") << "ARCCOS0" << 1.5707963267949 << "ARCCOS1" << L << 11;
    QTest::newRow("ARCSEC") << "ARCSEC2" << 0.857071947850131 << "ARCSEC1" << B << 0;
    QTest::newRow("ARCSEC negativ") << "ARCSEC-2" << -2.42786827464503 << "ARCSEC-0.5" << B << 0;
    QTest::newRow("ARCCSC") << "ARCCSC2" << 0.857071947850131 << "ARCCSC0.5" << B << 0;
    QTest::newRow("ARCCSC negativ") << "ARCCSC-2" << -3.99866460143992 << "ARCCSC-1" << B << 0;
    QTest::newRow("ARCCOT") << "ARCCOT0" << 1.5707963267949 << "ARCCOT1E999" << L << 6;
    QTest::newRow("ARCCOT negativ") << "ARCCOT-1" << 0.785398163397448 << "ARCCOT-1E999" << L << 6;
    QTest::newRow("SINH") << "SINH1" << 1.1752011936438 << "SINH710" << L << 6;
    QTest::newRow("SINH negativ") << "SINH-1" << -1.1752011936438 << "SINH-710" << L << 6;
    QTest::newRow("TANH") << "TANH1" << 0.761594155955765 << "TANH710" << L << 6;
    QTest::newRow("SECH") << "SECH0" << 1.0 << "SECH-710" << L << 6;
    QTest::newRow("CSCH") << "CSCH1" << 0.850918128239322 << "CSCH0" << L << 11;
    QTest::newRow("COTH") << "COTH1" << 1.31303528549933 << "COTH0" << B << 0;
    QTest::newRow("COTH gross") << "COTH-1" << -1.31303528549933 << "COTH710" << L << 6;
    QTest::newRow("SEC") << "SEC0" << 1.0 << "SEC1E999" << L << 6;
    QTest::newRow("CSC") << "CSC1" << 1.18839510577812 << "CSC0" << B << 0;
    QTest::newRow("COT") << "COT1" << 0.642092615934331 << "COT0" << B << 0;
    QTest::newRow("SIN") << "SIN0" << 0.0 << "SIN1E999" << L << 6;
    QTest::newRow("COS") << "COS0" << 1.0 << "COS1E999" << L << 6;
    QTest::newRow("TAN") << "TAN0" << 0.0 << "TAN1E999" << L << 6;
    QTest::newRow("ATN") << "ATN1" << 0.785398163397448 << "ATN1E999" << L << 6;
    QTest::newRow("LOG") << "LOG1" << 0.0 << "LOG0" << B << 0;
    QTest::newRow("EXP") << "EXP1" << 2.71828182845905 << "EXP1000" << L << 6;
    QTest::newRow("SQR") << "SQR16" << 4.0 << "SQR-1" << B << 0;
    QTest::newRow("CLG") << "CLG100" << 2.0 << "CLG-5" << B << 0;
    QTest::newRow("ABS") << "ABS-2.5" << 2.5 << "ABS1E999" << L << 6;
    // NOT is the 32-bit complement, -x-1: NOT0 is -1, and 2147483648 does not fit.
    QTest::newRow("NOT") << "NOT0" << -1.0 << "NOT2147483648" << L << 6;
    // 2.5 rounds to the even 2, NOT 2 is -3; in the next row 3.5 rounds to 4, NOT 4 is -5.
    QTest::newRow("NOT halbe abwaerts") << "NOT2.5" << -3.0 << "NOT-2147483649" << L << 6;
    QTest::newRow("NOT halbe aufwaerts") << "NOT3.5" << -5.0 << "NOT(1/0)" << B << 0;
    // Longer names are found before the shorter ones inside them.
    QTest::newRow("SINH vor SIN") << "SINH0+COS0" << 1.0 << "COTH0+SIN0" << B << 0;
    QTest::newRow("ARCSECH vor SECH und SEC") << "ARCSECH1" << 0.0 << "ARCSECH0" << L << 11;
    QTest::newRow("TAN und COT") << "TAN0" << 0.0 << "COT0" << B << 0;
    // Function names, unlike the constants, are found in lowercase too.
    QTest::newRow("kleingeschrieben") << "sqr(16)" << 4.0 << "log(0)" << B << 0;
}

void TestAusdruck::funktionen()
{
    QFETCH(QString, gut);
    QFETCH(double, wert);
    QFETCH(QString, schlecht);
    QFETCH(int, art);
    QFETCH(int, nummer);

    QString a = gut;
    const AusdruckErgebnis e = AusdruckBerechnen(a);
    QVERIFY2(e.ok(), qPrintable(gut));
    QVERIFY2(e.wert == wert, qPrintable(AusdruckZahlText(e.wert)));

    QString b = schlecht;
    const AusdruckErgebnis f = AusdruckBerechnen(b);
    QCOMPARE(int(f.art), art);
    QCOMPARE(f.wert, 0.0);
    QCOMPARE(f.fehlerNummer, nummer);
    // Only a refusal puts "%" in front of the text; a run-time failure leaves it as given.
    QCOMPARE(b, art == int(Art::Bereichsfehler) ? QLatin1Char('%') + schlecht : schlecht);
}

void TestAusdruck::gleichesErgebnisBeiJederAuswertung()
{
    // Nested evaluations and later calls see the same tables and derived constants.
    for (int i = 0; i < 3; ++i) {
        QString a = QStringLiteral("ARCCOT0+(ARCCOT0)+((CLG1000))");
        // Each ARCCOT0 passes through its 15-digit text as 1.5707963267949, so two give
        // 3.1415926535898 and CLG1000 adds 3; the loop checks that later and nested calls keep
        // giving exactly this.
        QCOMPARE(AusdruckBerechnen(a).wert, 6.1415926535898);
        QString b = QStringLiteral("(TAN((1)))");
        // TAN1 is 1.5574077246549023, rounded to 15 significant digits and with the trailing 0
        // dropped, 1.5574077246549.
        QCOMPARE(AusdruckBerechnen(b).wert, 1.5574077246549);
    }
}

void TestAusdruck::zahlText_data()
{
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << 0.0 << "0";
    // Minus zero is written without a sign, and values below 1 have no 0 before the point.
    QTest::newRow("minus null") << -0.0 << "0";
    QTest::newRow("halb") << 0.5 << ".5";
    QTest::newRow("minus halb") << -0.5 << "-.5";
    QTest::newRow("ganz") << 120.0 << "120";
    QTest::newRow("negativ") << -2.42786827464503 << "-2.42786827464503";
    QTest::newRow("15 Stellen") << 2.9999999999999996 << "3";
    QTest::newRow("Drittel") << 1.0 / 3.0 << ".333333333333333";
    QTest::newRow("klein fest") << 0.00001 << ".00001";
    // Below 1E-05 the text switches to an exponent with at least two digits; from 1E+15 up it does
    // too.
    QTest::newRow("klein Exponent") << 0.000001 << "1E-06";
    QTest::newRow("gross fest") << 1e14 << "100000000000000";
    QTest::newRow("gross Exponent") << 1e15 << "1E+15";
    QTest::newRow("Mantisse") << -1.25e20 << "-1.25E+20";
    // 170! rounded to 15 digits is 7.25741561530800, and the trailing zeros are dropped.
    QTest::newRow("170!") << 7.257415615307998967e306 << "7.257415615308E+306";
    QTest::newRow("winzig") << 5e-324 << "4.94065645841247E-324";
    // Values whose shortest form is longer than 15 digits, or that round up to the next
    // power of ten, and the smallest normal value.
    QTest::newRow("kurz 17 Stellen") << 0.1 + 0.2 << ".3";
    QTest::newRow("zwei Drittel") << 2.0 / 3.0 << ".666666666666667";
    // The rounding to 15 digits reaches 1000000000000000, which then takes the exponent form;
    // 99999.999999999985 in the next row rounds to 100000 and stays plain.
    QTest::newRow("auf 1E+15") << 999999999999999.9 << "1E+15";
    QTest::newRow("auf 100000") << 99999.999999999985 << "100000";
    QTest::newRow("16 Stellen gerundet") << 123456789012345.67 << "123456789012346";
    QTest::newRow("kleinste normale") << std::numeric_limits<double>::min() << "2.2250738585072E-308";
}

void TestAusdruck::zahlText()
{
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(AusdruckZahlText(wert), text);
}

// Each text is read back as a left operand, a right operand and after "0+", and each must give the
// value of the rounded text itself, not the original double.
void TestAusdruck::jederZahlTextIstLesbar()
{
    // Every result text must read back as the same value as a left and a right operand.
    const double werte[] = {0.5, -0.5, 1e15, -1e15, 1e-6, -1e-6, 1.5e300, -1.5e-300,
                            123.456, 1.0 / 7.0, -2.5e-7, 9.99999999999999e14, 4.9e-324};
    for (double w : werte) {
        const QString t = AusdruckZahlText(w);
        const double gerundet = QString(t).replace(u'E', u'e').toDouble();
        QString links = t + QStringLiteral("*1");
        QString rechts = QStringLiteral("1*") + t;
        QString vorn = QStringLiteral("0+") + t;
        QCOMPARE(AusdruckBerechnen(links).wert, gerundet);
        QCOMPARE(AusdruckBerechnen(rechts).wert, gerundet);
        QCOMPARE(AusdruckBerechnen(vorn).wert, gerundet);
    }
}

void TestAusdruck::tiefeKlammernUndLangeTexte()
{
    // Each level of parentheses is a nested evaluation.
    QString tief = QString(400, u'(') + QStringLiteral("1+1") + QString(400, u')');
    // 400 levels of parentheses still evaluate, each level a nested evaluation.
    QCOMPARE(AusdruckBerechnen(tief).wert, 2.0);
    // Far deeper than any message: a clean failure, no crash.
    QString zuTief = QString(1200, u'(') + QStringLiteral("1+1") + QString(1200, u')');
    const AusdruckErgebnis e = AusdruckBerechnen(zuTief);
    // 1200 levels end in a run-time failure rather than a result.
    QVERIFY(e.laufzeitfehler());
    // Spaces do not count towards the length.
    QString leer = QString(40000, u' ') + QStringLiteral("2*3");
    QCOMPARE(AusdruckBerechnen(leer).wert, 6.0);
    // A long sum is worked through from the left.
    QString summe = QStringLiteral("1");
    for (int i = 0; i < 2000; ++i)
        summe += QStringLiteral("+1");
    // 2001 ones summed from the left give 2001 exactly.
    QCOMPARE(AusdruckBerechnen(summe).wert, 2001.0);
    // A long sum and difference behind other text, as an expanded abbreviation list gives it:
    // each term is found behind the last one, not by a new search from the start.
    QString gemischt = QString(8000, u'0') + QStringLiteral("4100=100");
    for (int i = 0; i < 4000; ++i)
        gemischt += QStringLiteral("+2-1");
    QCOMPARE(AusdruckBerechnen(gemischt).wert, -1.0);
}

QTEST_GUILESS_MAIN(TestAusdruck)
#include "tst_ausdruck.moc"
