// The small string and number helpers, with what their callers rely on: positions are
// 1-based, 0 means "not found".
#include "rules/divo.h"

#include <QtTest>

class TestDivo : public QObject
{
    Q_OBJECT

private slots:
    void compactUndAscii();
    void inCount_data();
    void inCount();
    void pMatch_data();
    void pMatch();
    void qInstrB_data();
    void qInstrB();
    void qInstr2_data();
    void qInstr2();
    void factorial();
    void date2Num();
};

void TestDivo::compactUndAscii()
{
    // Leading, inner and trailing spaces all go, so an expression like " 7 MOD 3 " collapses to
    // "7MOD3".
    QCOMPARE(Compact(u" 7 MOD 3 "), QStringLiteral("7MOD3"));
    QCOMPARE(Compact(u"a\tb"), QStringLiteral("a\tb")); // only spaces go
    // ASCII reads only the first character, so "%5" gives the code of "%". An empty text gives 0
    // rather than an error.
    QCOMPARE(ASCII(u"%5"), 37);
    QCOMPARE(ASCII(u"€"), 128); // the Windows code, not the Unicode one
    QCOMPARE(ASCII(u"Ä"), 196);
    QCOMPARE(ASCII(u""), 0);
    QCOMPARE(MaxInt(-3, 2), 2);
    QCOMPARE(MinInt(-3, 2), -3);
}

// InCount counts non-overlapping hits from left to right. "aaaa" holds "aa" twice, not three
// times, and an empty pattern counts 0.
void TestDivo::inCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("muster");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("Zeichen") << "((1)+(2))" << "(" << 3;
    QTest::newRow("Zeilenumbrueche") << "a\r\nb\r\n\r\nc" << "\r\n" << 3;
    QTest::newRow("ohne Ueberlappung") << "aaaa" << "aa" << 2;
    QTest::newRow("keins") << "abc" << "x" << 0;
    QTest::newRow("leeres Muster") << "abc" << "" << 0;
}

void TestDivo::inCount()
{
    QFETCH(QString, text);
    QFETCH(QString, muster);
    QFETCH(int, anzahl);
    QCOMPARE(InCount(text, muster), anzahl);
}

// PMatch returns the 1-based position of the bracket that closes the first "(", tracking nesting
// depth; in "((1)+(2))+(3)" the outer pair closes at 9. An unclosed first "(", as in "((1)" or
// ")(", or no bracket at all gives 0.
void TestDivo::pMatch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("einfach") << "(1+2)*3" << 5;
    QTest::newRow("verschachtelt") << "((1)+(2))+(3)" << 9;
    QTest::newRow("erste Klammer spaeter") << "2*(3)" << 5;
    QTest::newRow("nichts schliesst") << "((1)" << 0;
    QTest::newRow("zu vor auf") << ")(" << 0;
    QTest::newRow("keine Klammer") << "123" << 0;
}

void TestDivo::pMatch()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(PMatch(text), position);
}

// QInstrB searches backwards for the quote from the 1-based start. From 5 the last quote at or
// before it is at 4, and from 3 it is at 1. A start past the end is clamped to the length 9, and
// start 0 finds nothing.
void TestDivo::qInstrB_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::newRow("vor dem Start") << 5 << "\"AB\"=\"AB\"" << 4;
    QTest::newRow("am Start") << 4 << "\"AB\"=\"AB\"" << 4;
    QTest::newRow("weiter vorn") << 3 << "\"AB\"=\"AB\"" << 1;
    QTest::newRow("Start hinter dem Ende") << 99 << "\"AB\"=\"AB\"" << 9;
    QTest::newRow("keins") << 3 << "ABC" << 0;
    QTest::newRow("Start 0") << 0 << "\"A" << 0;
}

void TestDivo::qInstrB()
{
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(int, position);
    QCOMPARE(QInstrB(start, text, u"\""), position);
}

// QInstr2 searches forward from the 1-based start and returns a 1-based position. A hit exactly at
// the start counts, and each umlaut counts as one character. An empty search or a start past the
// end gives 0.
void TestDivo::qInstr2_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("suche");
    QTest::addColumn<int>("position");
    QTest::newRow("von vorn") << 1 << "planung anrufen" << "an" << 3;
    QTest::newRow("ab Start") << 4 << "planung anrufen" << "an" << 9;
    QTest::newRow("am Start") << 9 << "planung anrufen" << "an" << 9;
    QTest::newRow("nicht da") << 1 << "zahnarzt" << "x" << 0;
    QTest::newRow("Umlaut") << 1 << "grüße" << "üß" << 3;
    QTest::newRow("leere Suche") << 1 << "abc" << "" << 0;
    QTest::newRow("Start hinter dem Ende") << 9 << "abc" << "c" << 0;
}

void TestDivo::qInstr2()
{
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(QString, suche);
    QFETCH(int, position);
    QCOMPARE(QInstr2(start, text, suche), position);
}

// Factorial returns a double: 170! still fits at about 7.26e306. For 171 and for negative input it
// returns 0 instead of infinity or an error.
void TestDivo::factorial()
{
    QCOMPARE(Factorial(0), 1.0);
    QCOMPARE(Factorial(5), 120.0);
    QCOMPARE(Factorial(20), 2432902008176640000.0);
    QVERIFY(Factorial(170) > 7.25e306 && std::isfinite(Factorial(170)));
    QCOMPARE(Factorial(171), 0.0);
    QCOMPARE(Factorial(-1), 0.0);
}

void TestDivo::date2Num()
{
    // The system's date number: days since 30.12.1899.
    QCOMPARE(Date2Num(u"12-20-2001"), 37245);
    // Input is month-day-year with dashes. 31.12.1899 is day 1, and the leap day sits one before 1
    // March. An impossible day or a text in dd.mm.yyyy form gives 0.
    QCOMPARE(Date2Num(u"12-31-1899"), 1);
    QCOMPARE(Date2Num(u"02-29-2024") + 1, Date2Num(u"03-01-2024"));
    QCOMPARE(Date2Num(u"02-30-2024"), 0);
    QCOMPARE(Date2Num(u"20.12.2001"), 0);
}

QTEST_GUILESS_MAIN(TestDivo)
#include "tst_divo.moc"
