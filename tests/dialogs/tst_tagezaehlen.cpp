// The day counter's rule with holidays from the feed file, and its exact result texts.
#include "base/codec.h"
#include "dialogs/tagezaehlen.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

QDate d(const char *text)
{
    // Parses day.month.year with a two-digit day and month; "1.1.1990" would give an invalid
    // QDate.
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Index 0 Sunday .. 6 Saturday, 7 holidays.
Zaehlregel regel(const QString &zaehlen, const QString &nicht)
{
    // Each string needs eight characters; 'x' sets the flag at that index and any other character
    // clears it, so "-xxxxx--" counts Monday to Friday.
    Zaehlregel r;
    for (int i = 0; i < 8; ++i) {
        r.zaehlen[size_t(i)] = zaehlen.at(i) == u'x';
        r.nichtZaehlen[size_t(i)] = nicht.at(i) == u'x';
    }
    return r;
}

} // namespace

class TstTageZaehlen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

private slots:
    // init runs before each test function, so every test gets a fresh installation and holiday
    // file.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        // After activation, the holiday file is written in CP1252 with CRLF: two yearly dates
        // under [Zyklisch] and one date only in 2001 under [Einmalig].
        inst->activate();
        // 03.10.2001 is a Wednesday, 25.12.2001 a Tuesday, 04.11.2001 a Sunday.
        testsupport::writeFile(inst->app + QStringLiteral("/Feiertag.dci"),
                               platform::toCp1252(u"[Zyklisch]\r\n03.10=Tag der Deutschen Einheit\r\n25.12=1. Weihnachtstag\r\n"
                                                  u"[Einmalig]\r\n04.11.2001=Sonntagsfest\r\n"));
    }

    void regel_data()
    {
        QTest::addColumn<QDate>("von");
        QTest::addColumn<QDate>("bis");
        QTest::addColumn<QString>("zaehlen");  // So Mo Di Mi Do Fr Sa Feiertage
        QTest::addColumn<QString>("nicht");
        QTest::addColumn<qint64>("gesamt");
        QTest::addColumn<qint64>("gezaehlt");
        // gesamt is the difference of the dates, so the first day is not counted: 01.01 to
        // 31.12.2001 gives 364, and with every weekday counted all 364 count.
        QTest::newRow("Vorgabe, ein Jahr") << d("01.01.2001") << d("31.12.2001") << "xxxxxxx-" << "--------" << 364LL << 364LL;
        // The same start and end date give 0 days and no counted days.
        QTest::newRow("gleiche Tage") << d("05.05.2001") << d("05.05.2001") << "xxxxxxx-" << "--------" << 0LL << 0LL;
        QTest::newRow("ein Tag") << d("01.01.2001") << d("02.01.2001") << "xxxxxxx-" << "--------" << 1LL << 1LL;
        // October 2001 after the 1st: 30 days, four Saturdays and four Sundays.
        QTest::newRow("ohne Wochenende") << d("01.10.2001") << d("31.10.2001") << "-xxxxx--" << "--------" << 30LL << 22LL;
        // Only not-counted flags are set: no day is marked to count, so nothing counts at all.
        QTest::newRow("Wochenende nicht, Rest ungezählt") << d("01.10.2001") << d("31.10.2001") << "--------" << "x-----x-" << 30LL << 0LL;
        // 03.10.2001, a Wednesday, is a holiday marked not counted; it drops out of the 22
        // weekdays, leaving 21.
        QTest::newRow("Feiertag am Mittwoch nicht gezählt") << d("01.10.2001") << d("31.10.2001") << "-xxxxx--" << "-------x" << 30LL << 21LL;
        // From 31.10 to 30.11.2001 there are 22 weekdays, plus the Sunday holiday 04.11, which
        // counts through the holiday flag: 23.
        QTest::newRow("Feiertag am Sonntag gezählt") << d("31.10.2001") << d("30.11.2001") << "-xxxxx-x" << "--------" << 30LL << 23LL;
        // Sundays and holidays count, but Sunday is also marked not counted; the 0 shows that not
        // counting wins, even for the Sunday holiday 04.11.
        QTest::newRow("Nicht zählen gewinnt") << d("31.10.2001") << d("30.11.2001") << "x------x" << "x-------" << 30LL << 0LL;
        // Only holidays count: 03.10, 25.12 and 04.11.2001 give 3.
        QTest::newRow("nur Feiertage") << d("01.01.2001") << d("31.12.2001") << "-------x" << "--------" << 364LL << 3LL;
        // 03.10 is the first day and is skipped, and 04.10 is no holiday, so 0.
        QTest::newRow("erster Tag zählt nie mit") << d("03.10.2001") << d("04.10.2001") << "-------x" << "--------" << 1LL << 0LL;
        QTest::newRow("nichts gezählt") << d("01.01.2001") << d("31.12.2001") << "--------" << "--------" << 364LL << 0LL;
    }
    void regel()
    {
        QFETCH(QDate, von);
        QFETCH(QDate, bis);
        QFETCH(QString, zaehlen);
        QFETCH(QString, nicht);
        QFETCH(qint64, gesamt);
        QFETCH(qint64, gezaehlt);
        QList<int> fortschritt;
        // The callback collects progress values; for a non-empty span they must never fall and
        // must end at 100.
        const Zaehlergebnis e = TageAuszaehlen(von, bis, ::regel(zaehlen, nicht), [&](int w) { fortschritt << w; });
        QCOMPARE(e.gesamt, gesamt);
        QCOMPARE(e.gezaehlt, gezaehlt);
        if (gesamt > 0) {
            QVERIFY(!fortschritt.isEmpty());
            QVERIFY(std::is_sorted(fortschritt.begin(), fortschritt.end()));
            QVERIFY(fortschritt.last() == 100);
        }
    }

    void ergebnisText_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<qint64>("gesamt");
        QTest::addColumn<qint64>("gezaehlt");
        QTest::addColumn<QString>("zaehlen");
        QTest::addColumn<QString>("nicht");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("titel");
        // The expected lines are joined with CRLF. Day names run from So to Sa with "Feiertage"
        // last, and "-" stands for an empty group.
        QTest::newRow("Vorgabe") << "01.01.2001" << "31.12.2001" << 364LL << 364LL << "xxxxxxx-" << "--------"
                                 << QStringList{"Der Zeitraum", "vom 01.01.2001 bis zum 31.12.2001", "umfasst insgesamt 364 Tage",
                                                "und 364 gezählte Tage.", "", "Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa", "",
                                                "Nicht gezählt wurden: -"}
                                 << "Tage zählen: 364 / 364";
        // A count of 1 uses the singular "Tag".
        QTest::newRow("Einzahl") << "01.01.2001" << "02.01.2001" << 1LL << 1LL << "xxxxxxx-" << "--------"
                                 << QStringList{"Der Zeitraum", "vom 01.01.2001 bis zum 02.01.2001", "umfasst insgesamt 1 Tag",
                                                "und 1 gezählte Tag.", "", "Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa", "",
                                                "Nicht gezählt wurden: -"}
                                 << "Tage zählen: 1 / 1";
        // Counts get a dot as thousands separator, as in 4.382, and the dates are printed as
        // passed in, so "1.1.1990" stays unchanged.
        QTest::newRow("null und Tausender") << "1.1.1990" << "31.12.2001" << 4382LL << 0LL << "--------" << "x-----xx"
                                            << QStringList{"Der Zeitraum", "vom 1.1.1990 bis zum 31.12.2001",
                                                           "umfasst insgesamt 4.382 Tage", "und 0 gezählte Tage.", "",
                                                           "Gezählt wurden: -", "", "Nicht gezählt wurden: So, Sa, Feiertage"}
                                            << "Tage zählen: 0 / 4.382";
        QTest::newRow("Feiertage gezählt") << "01.01.2001" << "31.12.2001" << 364LL << 250LL << "-xxxxx-x" << "x-----x-"
                                           << QStringList{"Der Zeitraum", "vom 01.01.2001 bis zum 31.12.2001",
                                                          "umfasst insgesamt 364 Tage", "und 250 gezählte Tage.", "",
                                                          "Gezählt wurden: Mo, Di, Mi, Do, Fr, Feiertage", "",
                                                          "Nicht gezählt wurden: So, Sa"}
                                           << "Tage zählen: 250 / 364";
    }
    void ergebnisText()
    {
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(qint64, gesamt);
        QFETCH(qint64, gezaehlt);
        QFETCH(QString, zaehlen);
        QFETCH(QString, nicht);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, titel);
        // Only the totals are given; the texts are built from them and the rule, with no counting.
        const Zaehlergebnis e{gesamt, gezaehlt};
        QCOMPARE(TageZaehlenErgebnis(von, bis, e, ::regel(zaehlen, nicht)), zeilen.join(QStringLiteral("\r\n")));
        QCOMPARE(TageZaehlenTitel(e), titel);
    }

    void meldungUndListen()
    {
        // The rejected text is quoted unchanged in the message.
        QCOMPARE(TageZaehlenDatumFehler(QStringLiteral("31.02.2001")), QStringLiteral("»31.02.2001« ist kein gültiges Datum."));
        // The from-list holds 46 entries: the given date, then 01.01 of each year from 1995 to
        // 2039. The to-list starts with the same date and ends with 31.12.2039.
        const QStringList von = TageZaehlenDatumsliste(false, d("17.12.2026"));
        const QStringList bis = TageZaehlenDatumsliste(true, d("17.12.2026"));
        QCOMPARE(von.size(), 46);
        QCOMPARE(von.first(), QStringLiteral("17.12.2026"));
        QCOMPARE(von.at(1), QStringLiteral("01.01.1995"));
        QCOMPARE(von.last(), QStringLiteral("01.01.2039"));
        QCOMPARE(bis.first(), QStringLiteral("17.12.2026"));
        QCOMPARE(bis.last(), QStringLiteral("31.12.2039"));
    }
};

// Creates a QCoreApplication, with no GUI, for the test run.
QTEST_GUILESS_MAIN(TstTageZaehlen)
#include "tst_tagezaehlen.moc"
