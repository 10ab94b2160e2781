// The appointment filter, tested day by day over whole years for each kind of term, the
// chances with injected and with real random numbers, and the dynamic chance against the
// computer's date.
#include "base/clock.h"
#include "rules/einzug.h"
#include "rules/filter.h"
#include "rules/zufall.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QtTest>

#include <functional>

using Erwartung = std::function<bool(const QDate &)>;
Q_DECLARE_METATYPE(Erwartung)

namespace {

int pruefen(const QString &filter, const QDate &tag)
{
    return FilterErfuellt(filter, tag, u"01.01.2000", u"01.01.2000");
}

// A source that hands out the given numbers in turn.
void zahlenFolge(QList<double> zahlen)
{
    auto i = std::make_shared<qsizetype>(0);
    ZufallsquelleSetzen([zahlen, i] { return zahlen[(*i)++ % zahlen.size()]; });
}

} // namespace

class TestFilter : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void ueberEinJahr_data();
    void ueberEinJahr();
    void kalenderwocheUeberZweiJahre();
    void festeChance_data();
    void festeChance();
    void chancenSindUnabhaengig();
    void dynamischeChance_data();
    void dynamischeChance();
    void dynamischeChanceRechnetAbHeute();
    void ungueltigerTag();
    void schnellGenugFuerDieTagesausgabe();
};

void TestFilter::cleanup()
{
    ZufallsquelleSetzen({});
    platform::setClock({});
}

void TestFilter::ueberEinJahr_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Erwartung>("erwartung");

    const Erwartung immer = [](const QDate &) { return true; };
    const Erwartung nie = [](const QDate &) { return false; };
    auto wochentag = [](std::initializer_list<int> tage) {
        const QList<int> l(tage);
        return Erwartung([l](const QDate &d) { return l.contains(d.dayOfWeek()); });
    };
    auto tage = [](int von, int bis) {
        return Erwartung([von, bis](const QDate &d) { return von <= d.day() && d.day() <= bis; });
    };
    auto monat = [](int m) { return Erwartung([m](const QDate &d) { return d.month() == m; }); };

    // No filter.
    QTest::newRow("leer") << "" << immer;
    QTest::newRow("Strich") << "-" << immer;
    QTest::newRow("Strich mit Blanks") << "   -  " << immer;
    QTest::newRow("beginnt mit Strich") << "-mo" << immer;
    QTest::newRow("nur Blanks") << "    " << immer;

    // Weekdays: the first two letters, any case, longer words too.
    QTest::newRow("Mo") << "Mo" << wochentag({1});
    QTest::newRow("MONTAG") << "MONTAG" << wochentag({1});
    QTest::newRow("so") << " so " << wochentag({7});
    QTest::newRow("Sa,So") << "Sa,So" << wochentag({6, 7});
    QTest::newRow("!Sa;!So") << "!Sa;!So" << wochentag({1, 2, 3, 4, 5});
    QTest::newRow("dritter Term bleibt im zweiten") << "mo,di,mi" << wochentag({1, 2});
    QTest::newRow("Semikolon vor Komma") << "sa,so;mo" << nie;
    QTest::newRow("Blanks um Trenner") << "fr , sa" << wochentag({5, 6});

    // Days of the month.
    QTest::newRow("15") << "15" << tage(15, 15);
    QTest::newRow("1-7") << "1-7" << tage(1, 7);
    QTest::newRow("1 - 7") << "1 - 7" << tage(1, 7);
    QTest::newRow("25-5") << "25-5" << nie;
    QTest::newRow("5-40") << "5-40" << tage(5, 31);
    QTest::newRow("32") << "32" << nie;
    QTest::newRow("0") << "0" << nie;
    QTest::newRow("gerundet auf") << "15.6" << tage(16, 16);
    QTest::newRow("Haelfte zur geraden") << "14.5" << tage(14, 14);
    QTest::newRow("!1-7") << "!1-7" << tage(8, 31);
    QTest::newRow("grosses Ende") << "28-9999999" << tage(28, 31);

    // Months: the first three letters of the German name.
    QTest::newRow("Mär") << "Mär" << monat(3);
    QTest::newRow("MÄR") << "MÄR" << monat(3);
    QTest::newRow("märz") << "märz" << monat(3);
    QTest::newRow("ma") << "ma" << nie;
    QTest::newRow("Mai") << "Mai" << monat(5);
    QTest::newRow("Dez") << "DEZ" << monat(12);
    QTest::newRow("dez;1-7") << "dez;1-7"
                             << Erwartung([](const QDate &d) { return d.month() == 12 && d.day() <= 7; });
    QTest::newRow("jan,fr") << "jan,fr"
                            << Erwartung([](const QDate &d) { return d.month() == 1 || d.dayOfWeek() == 5; });
    QTest::newRow("!jun") << "!jun" << Erwartung([](const QDate &d) { return d.month() != 6; });

    // Week numbers.
    QTest::newRow("kw1") << "kw1" << Erwartung([](const QDate &d) { return Kalenderwoche(d) == 1; });
    QTest::newRow("KW52") << "KW52" << Erwartung([](const QDate &d) { return Kalenderwoche(d) == 52; });
    QTest::newRow("KW allein") << "KW" << nie;
    QTest::newRow("!kw10") << "!kw10" << Erwartung([](const QDate &d) { return Kalenderwoche(d) != 10; });

    // Chances at their ends (the source is fixed at .5 for this table).
    QTest::newRow("100%") << "100%" << immer;
    QTest::newRow("0%") << "0%" << nie;
    QTest::newRow("!0%") << "!0%" << immer;
    QTest::newRow("10% nicht am Zehnten") << "10%" << nie;
    QTest::newRow("mo;100%") << "mo;100%" << wochentag({1});
    QTest::newRow("0%,mo") << "0%,mo" << wochentag({1});
}

void TestFilter::ueberEinJahr()
{
    QFETCH(QString, filter);
    QFETCH(Erwartung, erwartung);
    ZufallsquelleSetzen([] { return 0.5; });
    for (int jahr : {2024, 2025}) {
        for (QDate d(jahr, 1, 1); d.year() == jahr; d = d.addDays(1)) {
            const int erwartet = erwartung(d) ? 1 : 0;
            if (pruefen(filter, d) != erwartet)
                QFAIL(qPrintable(QStringLiteral("%1 am %2: %3 statt %4")
                                     .arg(filter, d.toString(u"dd.MM.yyyy"))
                                     .arg(1 - erwartet)
                                     .arg(erwartet)));
        }
    }
}

void TestFilter::kalenderwocheUeberZweiJahre()
{
    // The turn of the year: 29 to 31 December 2025 lie in week 1, 1 January 2021 in week 53.
    QCOMPARE(pruefen(QStringLiteral("kw1"), QDate(2025, 12, 29)), 1);
    QCOMPARE(pruefen(QStringLiteral("kw1"), QDate(2025, 12, 31)), 1);
    QCOMPARE(pruefen(QStringLiteral("kw53"), QDate(2021, 1, 1)), 1);
    QCOMPARE(pruefen(QStringLiteral("kw1"), QDate(2021, 1, 1)), 0);
    QCOMPARE(pruefen(QStringLiteral("KW01"), QDate(2026, 1, 4)), 1);
    QCOMPARE(pruefen(QStringLiteral("kw2"), QDate(2026, 1, 4)), 0);
}

void TestFilter::festeChance_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QDate>("tag");
    QTest::addColumn<double>("zufall");
    QTest::addColumn<int>("ergebnis");
    const QDate montag(2025, 3, 10), dienstag(2025, 3, 11);
    QTest::newRow("10% getroffen") << "10%" << dienstag << 0.0999 << 1;
    QTest::newRow("10% verfehlt") << "10%" << dienstag << 0.10 << 0;
    QTest::newRow("10% am Zehnten verfehlt") << "10%" << montag << 0.5 << 0;
    QTest::newRow("10%,mo am Montag") << "10%,mo" << montag << 0.99 << 1;
    QTest::newRow("10%,mo Dienstag verfehlt") << "10%,mo" << dienstag << 0.99 << 0;
    QTest::newRow("10%,mo Dienstag getroffen") << "10%,mo" << dienstag << 0.05 << 1;
    QTest::newRow("mo,10% Dienstag getroffen") << "mo,10%" << dienstag << 0.05 << 1;
    QTest::newRow("!10% getroffen") << "!10%" << dienstag << 0.05 << 0;
    QTest::newRow("!10% verfehlt") << "!10%" << dienstag << 0.5 << 1;
    QTest::newRow("50%;mo") << "50%;mo" << montag << 0.49 << 1;
    QTest::newRow("50%;mo verfehlt") << "50%;mo" << montag << 0.5 << 0;
    QTest::newRow("halbe Prozent") << "0.5%" << dienstag << 0.004 << 1;
}

void TestFilter::festeChance()
{
    QFETCH(QString, filter);
    QFETCH(QDate, tag);
    QFETCH(double, zufall);
    QFETCH(int, ergebnis);
    ZufallsquelleSetzen([zufall] { return zufall; });
    QCOMPARE(pruefen(filter, tag), ergebnis);
}

void TestFilter::chancenSindUnabhaengig()
{
    // Many appointments evaluated within the same second must still draw independently:
    // "50%" holds for about half of them, "10%" for about one in ten.
    const QDate tag(2025, 6, 3);
    int halbe = 0, zehntel = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        halbe += pruefen(QStringLiteral("50%"), tag);
        zehntel += pruefen(QStringLiteral("10%"), tag);
    }
    QVERIFY2(halbe > 9400 && halbe < 10600, qPrintable(QString::number(halbe)));
    QVERIFY2(zehntel > 1700 && zehntel < 2300, qPrintable(QString::number(zehntel)));

    // Each draw takes the next number of the source.
    zahlenFolge({0.05, 0.5, 0.95});
    QCOMPARE(pruefen(QStringLiteral("10%"), tag), 1);
    QCOMPARE(pruefen(QStringLiteral("10%"), tag), 0);
    QCOMPARE(pruefen(QStringLiteral("10%"), tag), 0);
    QCOMPARE(pruefen(QStringLiteral("10%"), tag), 1);
}

void TestFilter::dynamischeChance_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QDate>("heute");
    QTest::addColumn<QString>("termin");
    QTest::addColumn<QString>("beginn");
    QTest::addColumn<double>("zufall");
    QTest::addColumn<int>("ergebnis");
    const QString termin = QStringLiteral("21.03.2025");
    const QString beginn = QStringLiteral("01.03.2025"); // 20 days before
    // Reporting starts on the appointment date: always (also with the smallest draw).
    QTest::newRow("MeldenAb leer") << "Dyn%" << QDate(2025, 3, 21) << termin << termin << 0.0 << 1;
    QTest::newRow("MeldenAb leer danach") << "dyn%" << QDate(2025, 4, 30) << termin << termin << 0.0 << 1;
    // First reporting day: r = 1, p = .9998.
    QTest::newRow("erster Tag fast nie") << "DYN%" << QDate(2025, 3, 1) << termin << beginn << 0.9997 << 0;
    QTest::newRow("erster Tag selten") << "dyn%" << QDate(2025, 3, 1) << termin << beginn << 0.9999 << 1;
    // Half way: r = .5, p = .24995.
    QTest::newRow("halb verfehlt") << "dyn%" << QDate(2025, 3, 11) << termin << beginn << 0.2499 << 0;
    QTest::newRow("halb getroffen") << "dyn%" << QDate(2025, 3, 11) << termin << beginn << 0.25 << 1;
    // On the appointment date: r = 0, always.
    QTest::newRow("Termintag") << "dyn%" << QDate(2025, 3, 21) << termin << beginn << 0.0 << 1;
    // After it the chance falls again: r = -1, p = .9164.
    QTest::newRow("danach verfehlt") << "dyn%" << QDate(2025, 4, 10) << termin << beginn << 0.9 << 0;
    QTest::newRow("danach getroffen") << "dyn%" << QDate(2025, 4, 10) << termin << beginn << 0.92 << 1;
    // Negated, and as one term of two.
    QTest::newRow("!dyn%") << "!dyn%" << QDate(2025, 3, 1) << termin << beginn << 0.5 << 1;
    QTest::newRow("dyn%;sa") << "dyn%;sa" << QDate(2025, 3, 21) << termin << beginn << 0.0 << 0;
    // Dates that cannot be read count like a start on the appointment date.
    QTest::newRow("kein Datum") << "dyn%" << QDate(2025, 3, 1) << "" << "" << 0.0 << 1;
}

void TestFilter::dynamischeChance()
{
    QFETCH(QString, filter);
    QFETCH(QDate, heute);
    QFETCH(QString, termin);
    QFETCH(QString, beginn);
    QFETCH(double, zufall);
    QFETCH(int, ergebnis);
    platform::setClock([heute] { return QDateTime(heute, QTime(23, 59, 30)); });
    ZufallsquelleSetzen([zufall] { return zufall; });
    // The tested day is Friday 21.03.2025 throughout: only today's date counts.
    QCOMPARE(FilterErfuellt(filter, QDate(2025, 3, 21), termin, beginn), ergebnis);
}

void TestFilter::dynamischeChanceRechnetAbHeute()
{
    // On the first reporting day the line is almost never shown, whichever day is tested.
    platform::setClock([] { return QDateTime(QDate(2025, 3, 1), QTime(8, 0)); });
    ZufallsquelleSetzen([] { return 0.5; });
    for (QDate d(2025, 3, 1); d <= QDate(2025, 3, 21); d = d.addDays(1))
        QCOMPARE(FilterErfuellt(u"dyn%", d, u"21.03.2025", u"01.03.2025"), 0);
    // With real draws it is shown about three times in four half way.
    platform::setClock([] { return QDateTime(QDate(2025, 3, 11), QTime(8, 0)); });
    ZufallsquelleSetzen({});
    int treffer = 0;
    for (int i = 0; i < 10000; ++i)
        treffer += FilterErfuellt(u"dyn%", QDate(2025, 3, 11), u"21.03.2025", u"01.03.2025");
    QVERIFY2(treffer > 7200 && treffer < 7800, qPrintable(QString::number(treffer)));
}

void TestFilter::ungueltigerTag()
{
    for (const char16_t *f : {u"", u"-", u"mo", u"100%"}) {
        QCOMPARE(FilterErfuellt(f, QDate(), u"", u""), 0);
        QCOMPARE(FilterErfuellt(f, QDateTime(), u"", u""), 0);
    }
    // The output program passes the current date and time.
    QCOMPARE(FilterErfuellt(u"Mo", QDateTime(QDate(2025, 3, 10), QTime(13, 5)), u"", u""), 1);
}

void TestFilter::schnellGenugFuerDieTagesausgabe()
{
    // The day output tests every appointment; 100,000 lines must take a few milliseconds.
    const QString filter[] = {QStringLiteral("-"), QString(), QStringLiteral("-"),
                              QStringLiteral("Sa,So"), QStringLiteral("1-7"),
                              QStringLiteral("-"), QStringLiteral("!Sa;!So"),
                              QStringLiteral("10%")};
    const QDateTime jetzt(QDate(2025, 6, 3), QTime(7, 30));
    QElapsedTimer uhr;
    uhr.start();
    int summe = 0;
    for (int i = 0; i < 100000; ++i)
        summe += FilterErfuellt(filter[i % 8], jetzt, u"03.06.2025", u"01.06.2025");
    const qint64 ms = uhr.elapsed();
    qInfo("100000 Filter in %lld ms", ms);
    QVERIFY(summe > 0);
    if (!testsupport::sanitizerBuild())
        QVERIFY2(ms < 200, qPrintable(QString::number(ms)));
}

QTEST_GUILESS_MAIN(TestFilter)
#include "tst_filter.moc"
