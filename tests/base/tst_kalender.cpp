// Year and month lengths, the day of the year and the day counter with an injected holiday test.
#include "base/dateien.h"
#include "base/kalender.h"
#include "testsupport.h"

#include <QSet>
#include <QTest>

class TstKalender : public QObject {
    Q_OBJECT
private slots:
    // Qt calls this after every test function and every data row. It removes the injected holiday
    // predicate and the pointer handler and resets the pointer, so neither the lambda holding a
    // local set in zaehlen nor the pointer recording of hourglassShownAndRestored outlives its own
    // test.
    void cleanup()
    {
        FeiertagsTestSetzen({});
        platform::setMousePointerHandler({});
        platform::setMousePointer(platform::vbDefault);
    }

    // Years come as doubles. Two-digit values count from 1900, so 0 is 1900 and 4 is 1904.
    // Fractions round half to even before the leap rule, so 2003.5 and 2004.5 both become the leap
    // year 2004. 1900 and 2100 fail the century rule while 2000 passes it.
    void tageImJahr_data()
    {
        QTest::addColumn<double>("jahr");
        QTest::addColumn<int>("tage");
        QTest::newRow("2000") << 2000.0 << 366;
        QTest::newRow("1900") << 1900.0 << 365;
        QTest::newRow("2100") << 2100.0 << 365;
        QTest::newRow("2004") << 2004.0 << 366;
        QTest::newRow("4 is 1904") << 4.0 << 366;
        QTest::newRow("99 is 1999") << 99.0 << 365;
        QTest::newRow("0 is 1900") << 0.0 << 365;
        QTest::newRow("2003.5 rounds to 2004") << 2003.5 << 366;
        QTest::newRow("2004.5 rounds to 2004") << 2004.5 << 366;
        QTest::newRow("1999.6 rounds to 2000") << 1999.6 << 366;
    }
    void tageImJahr()
    {
        QFETCH(double, jahr);
        QFETCH(int, tage);
        QCOMPARE(TageImJahr(jahr), tage);
    }

    void monthAndDayOfYear()
    {
        // TageImMonat gives 0 for text that is no date. TagDesJahres counts from 0 on 1 January,
        // so 1 March 2001 is 31 + 28 = 59 and 31 December is 365 in the leap year 2000; an
        // impossible date gives -1.
        QCOMPARE(TageImMonat(QStringLiteral("15.02.2000")), 29);
        QCOMPARE(TageImMonat(QStringLiteral("15.02.1900")), 28);
        QCOMPARE(TageImMonat(QStringLiteral("01.04.2001")), 30);
        QCOMPARE(TageImMonat(QStringLiteral("31.12.2001")), 31);
        QCOMPARE(TageImMonat(QStringLiteral("kein Datum")), 0);
        QCOMPARE(TagDesJahres(QStringLiteral("01.01.2001")), 0);
        QCOMPARE(TagDesJahres(QStringLiteral("01.03.2001")), 59);
        QCOMPARE(TagDesJahres(QStringLiteral("31.12.2000")), 365);
        QCOMPARE(TagDesJahres(QStringLiteral("31.12.2001")), 364);
        QCOMPARE(TagDesJahres(QStringLiteral("30.02.2001")), -1);
    }

    // Kinds: 0 counts every day, 10 Monday to Friday, 20 Saturday and Sunday, and 11 and 21 do the
    // same with holidays moved from the working days to the weekend days; any other kind gives 0.
    // Both ends count, and their order does not matter. March 2001 starts on a Thursday, so its
    // five Saturdays and four Sundays give 9 and the rest give 22.
    void zaehlen_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<int>("art");
        QTest::addColumn<int>("anzahl");
        QTest::newRow("all") << "01.03.2001" << "31.03.2001" << 0 << 31;
        QTest::newRow("working days") << "01.03.2001" << "31.03.2001" << 10 << 22;
        QTest::newRow("weekend") << "01.03.2001" << "31.03.2001" << 20 << 9;
        QTest::newRow("reversed all") << "31.03.2001" << "01.03.2001" << 0 << 31;
        QTest::newRow("reversed working") << "31.03.2001" << "01.03.2001" << 10 << 22;
        QTest::newRow("reversed weekend") << "31.03.2001" << "01.03.2001" << 20 << 9;
        QTest::newRow("other kind") << "01.03.2001" << "31.03.2001" << 5 << 0;
        QTest::newRow("one working day") << "01.03.2001" << "01.03.2001" << 10 << 1;
        QTest::newRow("one day not weekend") << "01.03.2001" << "01.03.2001" << 20 << 0;
        // Holidays (from the test below): 02.03.2001 a Friday, 04.03.2001 a Sunday.
        QTest::newRow("working days without holidays") << "01.03.2001" << "31.03.2001" << 11 << 21;
        QTest::newRow("weekend and holidays") << "01.03.2001" << "31.03.2001" << 21 << 10;
        QTest::newRow("holiday on sunday counts once") << "03.03.2001" << "04.03.2001" << 21 << 2;
        // 1 February to 1 March 2000 is the 29 days of the leap February plus 1 March.
        QTest::newRow("leap february") << "01.02.2000" << "01.03.2000" << 0 << 30;
        // 29.12.2001 is a Saturday, so only Monday 31.12, Tuesday 1.1 and Wednesday 2.1 count.
        QTest::newRow("across year end") << "29.12.2001" << "02.01.2002" << 10 << 3;
    }
    void zaehlen()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(int, art);
        QFETCH(int, anzahl);
        const QSet<QDate> feiertage{QDate(2001, 3, 2), QDate(2001, 3, 4)};
        // The predicate captures the local set by reference; cleanup clears it before the set goes
        // out of scope.
        FeiertagsTestSetzen([&](const QDate &d) { return feiertage.contains(d); });
        QCOMPARE(TageZaehlenNachArt(von, bis, art), anzahl);
    }

    void withoutHolidayTestNoDayIsAHoliday()
    {
        // cleanup left no predicate, so kinds 11 and 21 give the plain counts of kinds 10 and 20.
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.03.2001"), QStringLiteral("31.03.2001"), 11), 22);
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.03.2001"), QStringLiteral("31.03.2001"), 21), 9);
    }

    void hourglassShownAndRestored()
    {
        QList<int> zeiger;
        platform::setMousePointer(platform::vbArrow);
        // Every pointer change is recorded. The count shows the hourglass and then puts back the
        // arrow set before it, not the default pointer.
        platform::setMousePointerHandler([&](int p) { zeiger << p; });
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.03.2001"), QStringLiteral("02.03.2001"), 0), 2);
        QCOMPARE(zeiger, (QList<int>{platform::vbHourglass, platform::vbArrow}));
        zeiger.clear();
        // The -1 exit restores the pointer as well.
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.03.2001"), QStringLiteral("32.03.2001"), 0), -1);
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("xx"), QStringLiteral("01.03.2001"), 10), -1);
        QCOMPARE(zeiger, (QList<int>{platform::vbHourglass, platform::vbArrow, platform::vbHourglass, platform::vbArrow}));
        QCOMPARE(platform::mousePointer(), int(platform::vbArrow));
    }
};

QTEST_GUILESS_MAIN(TstKalender)
#include "tst_kalender.moc"
