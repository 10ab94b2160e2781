// German date, day-count and duration texts.
#include "base/datumstexte.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QTest>

// One installation is activated once for the whole class, and init clears its [Skalierung] section
// before every test, so the default thresholds apply unless a test writes its own.
class TstDatumstexte : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

    // Writes one threshold into [Skalierung] of Quendra.ini as text, so a test can also store a
    // non-number or an empty value.
    void skalierung(const char *schluessel, const QString &wert)
    {
        platform::iniWrite(inst.win + QStringLiteral("/Quendra.ini"), QStringLiteral("Skalierung"),
                           QLatin1String(schluessel), wert);
    }

private slots:
    void initTestCase() { inst.activate(); }
    void init() { platform::iniDeleteSection(inst.win + QStringLiteral("/Quendra.ini"), QStringLiteral("Skalierung")); }

    // Index 1 is Sunday and the kind matches without regard to case; an index out of range gives a
    // placeholder that depends on the kind, and an unknown kind gives an empty string.
    void names_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("name");
        QTest::newRow("sunday first") << 1 << "WT" << "Sonntag";
        QTest::newRow("saturday") << 7 << "wt" << "Samstag";
        QTest::newRow("weekday out") << 0 << "wt" << "Tag???";
        QTest::newRow("short out") << 9 << "wt2" << "??";
        QTest::newRow("short monday") << 2 << "Wt2" << "Mo";
        QTest::newRow("month out") << 0 << "mo" << "Monat???";
        QTest::newRow("march") << 3 << "mo" << "März";
        QTest::newRow("march short") << 3 << "mo3" << "Mär";
        QTest::newRow("short out") << 13 << "MO3" << "???";
        QTest::newRow("other kind") << 3 << "x" << "";
    }
    void names()
    {
        QFETCH(int, index);
        QFETCH(QString, art);
        QFETCH(QString, name);
        QCOMPARE(WochentagMonatName(index, art), name);
    }

    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("text");
        QTest::newRow("long") << " dddd, d. mmmm yyyy" << "05.03.2001" << " Montag, 5. März 2001";
        // The format is expected to be lowered first, so in "DD.MM.YY" the pair dd is no token:
        // the text is a literal d, then the day 5, then 03 and the two-digit year 01.
        QTest::newRow("dd is no token") << "DD.MM.YY" << "05.03.2001" << "d5.03.01";
        // mmm gives "Aug." for August but the full "Juni" for June; words outside the tokens are
        // lowered too.
        QTest::newRow("literal lowered") << "Heute: d.mmm" << "05.08.2001" << "heute: 5.Aug.";
        QTest::newRow("short month written out") << "mmm" << "01.06.2001" << "Juni";
        QTest::newRow("short weekday") << "ddd d." << "16.12.2001" << "So 16.";
        QTest::newRow("with time") << "d.mm.yyyy" << "09.11.1989 18:57" << "9.11.1989";
        // The d inside the inserted name Donnerstag is not replaced again.
        QTest::newRow("thursday keeps d.") << "dddd d." << "06.12.2001" << "Donnerstag 6.";
    }
    // A handler counts message boxes to show that a valid date raises none; it is reset before the
    // count is compared.
    void format()
    {
        QFETCH(QString, format);
        QFETCH(QString, datum);
        QFETCH(QString, text);
        int boxen = 0;
        platform::setMsgBoxHandler([&boxen](const QString &, int, const QString &) { ++boxen; return 1; });
        QCOMPARE(DatumFormatieren(format, datum), text);
        platform::setMsgBoxHandler({});
        QCOMPARE(boxen, 0);
    }

    // An impossible date returns the lowered format unchanged and reports the input in one
    // critical OK-only box.
    void formatOfNoDateWarns()
    {
        QString gezeigt, titel;
        int flags = -1;
        platform::setMsgBoxHandler([&](const QString &t, int f, const QString &ti) {
            gezeigt = t, flags = f, titel = ti;
            return 1;
        });
        QCOMPARE(DatumFormatieren(QStringLiteral("D.MM.YYYY"), QStringLiteral("31.02.2001")),
                 QStringLiteral("d.mm.yyyy"));
        platform::setMsgBoxHandler({});
        QCOMPARE(titel, QStringLiteral("Ungültiges Datum"));
        QCOMPARE(gezeigt, QStringLiteral("Die Angabe 31.02.2001 ist kein gültiges Datum!\r\n"
                                         "Bitte überprüfen Sie die Ländereinstellungen."));
        QCOMPARE(flags, int(platform::vbCritical | platform::vbOKOnly));
    }

    // Up to 60 seconds the count is rounded half to even (0.5 gives 0, 1.5 gives 2). Above that,
    // one decimal of the next unit is used: 61 / 60 = 1.02 gives "1,0 Minuten", 129599 / 3600 =
    // 35.9997 gives "36,0 Stunden", and 129600 / 86400 gives "1,5 Tage". A negative value is
    // written like its absolute value.
    void dauer_data()
    {
        QTest::addColumn<double>("sekunden");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0 Sekunden";
        QTest::newRow("1") << 1.0 << "1 Sekunde";
        QTest::newRow("half rounds to even") << 0.5 << "0 Sekunden";
        QTest::newRow("1.5 rounds to 2") << 1.5 << "2 Sekunden";
        QTest::newRow("60") << 60.0 << "60 Sekunden";
        QTest::newRow("61") << 61.0 << "1,0 Minuten";
        QTest::newRow("3599") << 3599.0 << "60,0 Minuten";
        QTest::newRow("3600") << 3600.0 << "1,0 Stunden";
        QTest::newRow("129599") << 129599.0 << "36,0 Stunden";
        QTest::newRow("129600") << 129600.0 << "1,5 Tage";
        QTest::newRow("year") << 31557600.0 << "1,0 Jahre";
        QTest::newRow("negative") << -90.0 << "1,5 Minuten";
    }
    void dauer()
    {
        QFETCH(double, sekunden);
        QFETCH(QString, text);
        QCOMPARE(DauerText(sekunden), text);
    }

    // Counts up to 21 stay in days; 22 / 7 = 3.14 gives "3,1 Wochen", 183 days give "6,0 Monaten",
    // 555 give "18,2" and 556 switch to years. The sign is dropped, and 0.5 is expected to give an
    // empty string.
    void tage_data()
    {
        QTest::addColumn<double>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "0 Tagen";
        QTest::newRow("1") << 1.0 << "1 Tag";
        QTest::newRow("-5") << -5.0 << "5 Tagen";
        QTest::newRow("fraction below 1") << 0.5 << "";
        QTest::newRow("fraction") << 2.5 << "2,5 Tagen";
        QTest::newRow("21") << 21.0 << "21 Tagen";
        QTest::newRow("22") << 22.0 << "3,1 Wochen";
        QTest::newRow("182") << 182.0 << "26,0 Wochen";
        QTest::newRow("183") << 183.0 << "6,0 Monaten";
        QTest::newRow("555") << 555.0 << "18,2 Monaten";
        QTest::newRow("556") << 556.0 << "1,5 Jahren";
        QTest::newRow("-556") << -556.0 << "1,5 Jahren";
    }
    void tage()
    {
        QFETCH(double, tage);
        QFETCH(QString, text);
        QCOMPARE(TageText(tage), text);
    }

    // 2.5 is expected to count as 2. From -2 to 2 fixed words are used; beyond that, "in" or "vor"
    // is added, and the units switch later than in TageText: 31 days stay days, 32 / 7 = 4.57
    // gives "4,6 Wochen", and from 439 days on the text is in years.
    void relativ_data()
    {
        QTest::addColumn<double>("tage");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << "heute";
        QTest::newRow("-2") << -2.0 << "vorgestern";
        QTest::newRow("-1") << -1.0 << "gestern";
        QTest::newRow("1") << 1.0 << "morgen";
        QTest::newRow("2") << 2.0 << "übermorgen";
        QTest::newRow("2.5 to even") << 2.5 << "übermorgen";
        QTest::newRow("3") << 3.0 << "in 3 Tagen";
        QTest::newRow("-31") << -31.0 << "vor 31 Tagen";
        QTest::newRow("32") << 32.0 << "in 4,6 Wochen";
        QTest::newRow("170") << 170.0 << "in 24,3 Wochen";
        QTest::newRow("171") << 171.0 << "in 5,6 Monaten";
        QTest::newRow("-438") << -438.0 << "vor 14,4 Monaten";
        QTest::newRow("-439") << -439.0 << "vor 1,2 Jahren";
    }
    void relativ()
    {
        QFETCH(double, tage);
        QFETCH(QString, text);
        QCOMPARE(RelativeTage(tage), text);
    }

    // With TageInWochen=7, TageText already uses weeks for 7, while RelativeTage writes 7 as days
    // and 8 / 7 = 1.14 as "1,1 Wochen".
    void thresholdsFromSettings()
    {
        skalierung("TageInWochen", QStringLiteral("7"));
        skalierung("TageInMonaten", QStringLiteral("60"));
        skalierung("TageInJahren", QStringLiteral("400"));
        QCOMPARE(TageText(7), QStringLiteral("1,0 Wochen"));
        QCOMPARE(TageText(60), QStringLiteral("2,0 Monaten"));
        QCOMPARE(RelativeTage(7), QStringLiteral("in 7 Tagen"));
        QCOMPARE(RelativeTage(8), QStringLiteral("in 1,1 Wochen"));
        QCOMPARE(RelativeTage(-401), QStringLiteral("vor 1,1 Jahren"));
    }

    // A value without a leading number reads as 0, so every count goes to weeks; the text has no
    // digit before the comma, and 3 / 7 = 0.43 gives ",4 Wochen". RelativeTage(0) still says
    // "heute", so its fixed words come before the thresholds.
    void thresholdWithoutNumberReadsZero()
    {
        skalierung("TageInWochen", QStringLiteral("viele"));
        QCOMPARE(TageText(0), QStringLiteral(",0 Wochen"));
        QCOMPARE(TageText(3), QStringLiteral(",4 Wochen"));
        QCOMPARE(RelativeTage(0), QStringLiteral("heute"));
        QCOMPARE(RelativeTage(-3), QStringLiteral("vor ,4 Wochen"));
        // An empty value also reads as 0.
        skalierung("TageInWochen", QStringLiteral(""));
        QCOMPARE(TageText(1), QStringLiteral(",1 Wochen"));
    }
};

QTEST_GUILESS_MAIN(TstDatumstexte)
#include "tst_datumstexte.moc"
