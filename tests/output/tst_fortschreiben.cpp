// Roll-forward of the appointment table in memory, and its sort.
#include "entry/terminzeile.h"
#include "output/fortschreiben.h"
#include "terminfixture.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Builds a table line through testsupport, with filter "-" and recipient "Alle" unless other
// values are given.
QString zeile(const QString &datum, const QString &ab, const QString &bis, const QString &zyklus,
              const QString &meldung, const QString &filter = QStringLiteral("-"),
              const QString &an = QStringLiteral("Alle"))
{
    return testsupport::terminzeile(datum, ab, bis, zyklus, meldung, filter, an);
}

} // namespace

class TstFortschreiben : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase() { inst.activate(); }

    // One line, run on a day: the date it gets, or "" when it is dropped.
    void eineZeile_data()
    {
        // Each row gives today, the line's date, its range length, its cycle, and either the date
        // expected afterwards or "" when the line is dropped.
        QTest::addColumn<QString>("heute");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("ergebnis");
        // A yearly line of last year's 1 May, run on 2 May: this year's has passed too.
        QTest::newRow("yearly twice") << "20260502" << "20250501" << "-" << "1J" << "20270501";
        // Traced: 1 May 2025 plus one year is 1 May 2026, not yet past on 30 April, so one step is
        // enough. In the row above, run on 2 May, a second step is needed and gives 2027.
        QTest::newRow("yearly once") << "20260430" << "20250501" << "-" << "1J" << "20260501";
        // 12 May plus one week is 19 May, the first date not before 13 May.
        QTest::newRow("weekly ended yesterday") << "20260513" << "20260512" << "-" << "1W" << "20260519";
        // 22 April plus three weeks lands on today, 13 May, which counts as current and is kept.
        QTest::newRow("weekly three weeks ago") << "20260513" << "20260422" << "-" << "1W" << "20260513";
        // The range runs from the date over the "bis" days. 7 May plus 3 days ends on 10 May,
        // before 13 May, so one weekly step gives 14 May.
        QTest::newRow("weekly range end counts") << "20260513" << "20260507" << "3T" << "1W" << "20260514";
        QTest::newRow("daily from long ago") << "20260513" << "19900101" << "-" << "1T" << "20260513";
        // Every 3 days from 1 May gives 4, 7, 10 and then 13 May. That is today, so it is kept.
        QTest::newRow("every 3 days") << "20260513" << "20260501" << "-" << "3T" << "20260513";
        // Once shortened at a month end, the day stays shortened.
        QTest::newRow("monthly month end") << "20260301" << "20260131" << "-" << "1M" << "20260328";
        // In 2024 February has 29 days, so the day becomes 29. The lower-case unit "m" is read
        // like "M".
        QTest::newRow("monthly leap year") << "20240301" << "20240131" << "-" << "1m" << "20240329";
        // Quarterly from 30 November 2025: 28 February and then 28 May, both before 1 June, then
        // 28 August.
        QTest::newRow("quarterly") << "20260601" << "20251130" << "-" << "1Q" << "20260828";
        // 1 March plus two weeks ends on 15 March, before today. One month later, 1 April plus two
        // weeks ends on 15 April, which is today, so 1 April stays.
        QTest::newRow("monthly end by weeks") << "20260415" << "20260301" << "2W" << "1M" << "20260401";
        // 10 May plus 3 days reaches 13 May, so the one-time line keeps its date.
        QTest::newRow("not yet expired") << "20260513" << "20260510" << "3T" << "-" << "20260510";
        QTest::newRow("due today unchanged") << "20260513" << "20260513" << "-" << "1J" << "20260513";
        QTest::newRow("future unchanged") << "20260513" << "20261224" << "-" << "1J" << "20261224";
        QTest::newRow("one-time range reaches today") << "20260513" << "20260511" << "2T" << "-" << "20260511";
        // 11 May plus 1 day ends on 12 May, before today, and without a cycle the line is removed.
        // The row above, with 2 days, reaches 13 May and stays.
        QTest::newRow("one-time expired") << "20260513" << "20260511" << "1T" << "-" << "";
        QTest::newRow("empty cycle expired") << "20260513" << "20260511" << "-" << "" << "";
        // Cycles that cannot bring the range up to today end the line, not the run.
        QTest::newRow("cycle without unit") << "20260513" << "20260101" << "-" << "2X" << "";
        QTest::newRow("cycle of zero") << "20260513" << "20260101" << "-" << "0W" << "";
        QTest::newRow("cycle backwards") << "20260513" << "20260101" << "-" << "-1T" << "";
        QTest::newRow("bare number") << "20260513" << "20260101" << "-" << "5" << "";
        QTest::newRow("past the calendar") << "99991231" << "99991201" << "-" << "1J" << "";
        // A line whose date cannot be read stays as it is.
        QTest::newRow("no date") << "20260513" << "2026xx01" << "-" << "1J" << "2026xx01";
    }
    void eineZeile()
    {
        QFETCH(QString, heute);
        QFETCH(QString, datum);
        QFETCH(QString, bis);
        QFETCH(QString, zyklus);
        QFETCH(QString, ergebnis);
        // The rest of the line holds a counter field, which must come back unchanged after the
        // run.
        const QString rest = QStringLiteral("{ZyklusZähler:3} Text");
        QStringList t{zeile(datum, QStringLiteral("-"), bis, zyklus, rest)};
        TermineFortschreiben(t, QDate::fromString(heute, QStringLiteral("yyyyMMdd")));
        if (ergebnis.isEmpty()) {
            QVERIFY2(t.isEmpty(), qPrintable(t.value(0)));
            return;
        }
        QCOMPARE(t.size(), 1);
        // Only the date columns change; the counter is left to the entry program.
        QCOMPARE(t[0], zeile(ergebnis, QStringLiteral("-"), bis, zyklus, rest));
    }

    void dropsAndKeepsNeighbours()
    {
        const QDate heute(2026, 5, 13);
        QStringList t{
            zeile("20260510", "-", "-", "-", "weg 1"),
            zeile("20260511", "-", "-", "-", "weg 2"),
            zeile("20260512", "-", "-", "1W", "woche"),
            zeile("20260401", "-", "-", "0T", "weg 3"),
            zeile("20260513", "-", "-", "-", "heute"),
        };
        TermineFortschreiben(t, heute);
        // Traced: the one-time lines of 10 and 11 May and the zero cycle are dropped. The weekly
        // line moves to 19 May and so sorts after the line of 13 May.
        QCOMPARE(t, QStringList({zeile("20260513", "-", "-", "-", "heute"), zeile("20260519", "-", "-", "1W", "woche")}));

        // An empty table stays empty.
        QStringList leer;
        TermineFortschreiben(leer, heute);
        QVERIFY(leer.isEmpty());
    }

    void sortOrder()
    {
        // Date first; on the same date the rest of the line, letters without case.
        QStringList t{
            zeile("20260601", "3T", "-", "-", "b"),
            zeile("20260601", "1T", "-", "-", "z"),
            zeile("20260520", "-", "-", "-", "spät"),
            zeile("20260601", "1T", "-", "-", "Y"),
            zeile("20260601", "1T", "-", "-", "a"),
        };
        // "1T" sorts before "3T" in the column after the date, and "a", "Y", "z" sort without
        // regard to case.
        TermineSortieren(t);
        QCOMPARE(t, QStringList({
                        zeile("20260520", "-", "-", "-", "spät"),
                        zeile("20260601", "1T", "-", "-", "a"),
                        zeile("20260601", "1T", "-", "-", "Y"),
                        zeile("20260601", "1T", "-", "-", "z"),
                        zeile("20260601", "3T", "-", "-", "b"),
                    }));
        // A line rolled forward moves to its place among the others.
        QStringList r{zeile("20260512", "-", "-", "1W", "woche"), zeile("20260515", "-", "-", "-", "fest")};
        // The weekly line goes from 12 to 19 May and so moves behind the line of 15 May.
        TermineFortschreiben(r, QDate(2026, 5, 13));
        QCOMPARE(r, QStringList({zeile("20260515", "-", "-", "-", "fest"), zeile("20260519", "-", "-", "1W", "woche")}));
    }

    // Each pair is also compared the other way round, where the sign must flip.
    void comparison_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("vergleich");
        QTest::newRow("case only") << "20260101abc" << "20260101ABC" << 0;
        QTest::newRow("umlaut case") << "x Ärger" << "x ärger" << 0;
        // A prefix sorts before the longer line.
        QTest::newRow("shorter first") << "2026" << "20260" << -1;
        QTest::newRow("letters") << "a" << "B" << -1;
        QTest::newRow("digits before letters") << "9" << "a" << -1;
    }
    void comparison()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, vergleich);
        QCOMPARE(TerminzeilenVergleich(a, b), vergleich);
        QCOMPARE(TerminzeilenVergleich(b, a), -vergleich);
    }

    // A large table of mostly current lines stays cheap to bring up to date.
    void largeTable()
    {
        // 100000 lines dated from 200 days before to 529 days after 1 January 2026, so many lie in
        // the past. Every third line is weekly; the rest are one-time lines.
        QStringList t;
        const QDate start(2026, 1, 1);
        for (int i = 0; i < 100000; ++i) {
            const QDate d = start.addDays(i % 730 - 200);
            t << zeile(d.toString(QStringLiteral("yyyyMMdd")), "3T", "1T", i % 3 ? "-" : "1W",
                       QStringLiteral("Termin %1").arg(i));
        }
        QElapsedTimer uhr;
        uhr.start();
        TermineFortschreiben(t, QDate(2026, 5, 13));
        // The 2000 ms limit is not checked in sanitizer builds.
        if (!testsupport::sanitizerBuild())
            QVERIFY2(uhr.elapsed() < 2000, qPrintable(QString::number(uhr.elapsed())));
        // Afterwards the table must be in TerminzeilenVergleich order.
        for (qsizetype i = 1; i < t.size(); ++i)
            QVERIFY(TerminzeilenVergleich(t[i - 1], t[i]) <= 0);
    }
};

QTEST_GUILESS_MAIN(TstFortschreiben)
#include "tst_fortschreiben.moc"
