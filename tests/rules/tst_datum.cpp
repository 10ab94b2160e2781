// Date texts, sort keys, Terminabstand codes, clock texts and date stamps.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/klang.h"
#include "rules/datum.h"
#include "testsupport.h"

#include <QTest>

// Each test drives the date rules through their text forms and through their typed QDate forms,
// and several tests check that both forms agree. The text forms take dd.mm.yyyy strings and may
// rewrite the caller's variable.
class TstDatum : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function. It clears any fake clock, message-box handler
    // or sound player a test installed, so none of them carries into the next test.
    void cleanup()
    {
        platform::setClock({});
        platform::setMsgBoxHandler({});
        platform::setKlangSpieler({});
    }

    void sortKeyRoundTripAndCutsVariable()
    {
        // DatumAlsSortierText takes its argument by reference. While building the yyyymmdd key it
        // cuts the variable back to the ten-character date part, dropping the trailing remark.
        QString datum = QStringLiteral("15.03.2001 Bemerkung");
        QCOMPARE(DatumAlsSortierText(datum), QStringLiteral("20010315"));
        QCOMPARE(datum, QStringLiteral("15.03.2001"));
        // SortierTextAlsDatum likewise cuts its variable to the eight-character key before turning
        // it back into dd.mm.yyyy.
        QString key = QStringLiteral("20010315Rest der Zeile");
        QCOMPARE(SortierTextAlsDatum(key), QStringLiteral("15.03.2001"));
        QCOMPARE(key, QStringLiteral("20010315"));
        // No check: parts by position, short texts give short results.
        QCOMPARE(DatumAlsSortierText(QStringLiteral("1.2.2001")), QStringLiteral("01.21."));
        // Parts are cut at fixed offsets. A date reads day at 0, month at 3 and year at 6, so
        // "1.2.2001" yields "01" + ".2" + "1.". A key reads year at 0, month at 4 and day at 6, so
        // "2001" yields "" "." "" "." "2001".
        QCOMPARE(SortierTextAlsDatum(QStringLiteral("2001")), QStringLiteral("..2001"));
        // An empty date yields an empty key, not an error.
        QCOMPARE(DatumAlsSortierText(QString()), QString());
    }

    // Keys have four-digit years and zero-padded month and day, so plain string comparison of keys
    // follows date order, such as year 1000 before 2001.
    void typedSortKey()
    {
        QCOMPARE(SortierText(QDate(2001, 3, 5)), QStringLiteral("20010305"));
        // Only the first eight characters are read, so anything after them, like the rest of a
        // list line, is ignored.
        QCOMPARE(SortierTextDatum(u"20010305 1T  -"), QDate(2001, 3, 5));
        // Seven characters, a non-digit or an impossible day like 30 February each give an invalid
        // QDate.
        QVERIFY(!SortierTextDatum(u"2001030").isValid());
        QVERIFY(!SortierTextDatum(u"2001a305").isValid());
        QVERIFY(!SortierTextDatum(u"20010230").isValid());
        // Sorting the keys as text sorts by date.
        QVERIFY(SortierText(QDate(999 + 1, 12, 31)) < SortierText(QDate(2001, 1, 1)));
    }

    // A code is optional blanks, a signed count and a unit letter T, W, M, Q or J in either case.
    // Month-based units clamp to the last day of the target month, so 31.01.2001 plus 1M lands on
    // 28.02.2001 and 29.02.2000 plus 1J on 28.02.2001.
    void verschieben_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("days over year end") << "3T" << "30.12.2001" << "02.01.2002";
        QTest::newRow("back lower case") << "-3t" << "02.01.2002" << "30.12.2001";
        QTest::newRow("week over month end") << "1W" << "28.02.2001" << "07.03.2001";
        // One quarter is three months: 30.11.2001 would become 30.02.2002, which is clamped to
        // 28.02.
        QTest::newRow("quarter to short february") << "1Q" << "30.11.2001" << "28.02.2002";
        QTest::newRow("leap day plus year") << "1J" << "29.02.2000" << "28.02.2001";
        QTest::newRow("leap day plus four years") << "4J" << "29.02.2000" << "29.02.2004";
        QTest::newRow("trailing blank") << "1m " << "31.05.2001" << "30.06.2001";
        QTest::newRow("month end") << "1M" << "31.01.2001" << "28.02.2001";
        QTest::newRow("month end leap") << "1M" << "31.01.2000" << "29.02.2000";
        QTest::newRow("month back") << "-1M" << "31.03.2001" << "28.02.2001";
        QTest::newRow("years back") << "-2J" << "29.02.2004" << "28.02.2002";
        QTest::newRow("fourteen months") << "14M" << "15.11.2001" << "15.01.2003";
        QTest::newRow("normalises") << "1T" << "1.2.2001" << "02.02.2001";
        QTest::newRow("blanks before") << "  2T" << "01.02.2001" << "03.02.2001";
        // Day counts are not limited to a year: 365 days reach 01.01.2002 and the remaining 35
        // reach 05.02.2002.
        QTest::newRow("big day count") << "400T" << "01.01.2001" << "05.02.2002";
        // No unit: unchanged, but normalised.
        QTest::newRow("dash") << "-" << "1.2.2001" << "01.02.2001";
        QTest::newRow("double dash") << "--" << "01.02.2001" << "01.02.2001";
        QTest::newRow("empty") << "" << "01.02.2001" << "01.02.2001";
        QTest::newRow("zero days") << "0T" << "01.02.2001" << "01.02.2001";
        QTest::newRow("bare number") << "12" << "01.02.2001" << "01.02.2001";
        // Even these codes, which move nothing, set ok to true; only an unusable date or an
        // out-of-range result fails.
        QTest::newRow("other letter") << "3X" << "01.02.2001" << "01.02.2001";
        QTest::newRow("letter before number") << "T3" << "01.02.2001" << "01.02.2001";
        QTest::newRow("no count") << "T" << "01.02.2001" << "01.02.2001";
        // A fractional count of 2.5 moves the date by two days.
        QTest::newRow("fraction half even") << "2.5T" << "01.02.2001" << "03.02.2001";
    }
    // The text form must return the shifted date and set ok. It must also rewrite the variable to
    // the normalised input date, not the result, so "1.2.2001" becomes "01.02.2001". The QDate
    // form must reach the same day.
    void verschieben()
    {
        QFETCH(QString, code);
        QFETCH(QString, datum);
        QFETCH(QString, ergebnis);
        bool ok = false;
        QString variable = datum;
        QCOMPARE(DatumVerschieben(code, variable, &ok), ergebnis);
        QVERIFY(ok);
        QCOMPARE(variable, platform::dateText(platform::toDate(datum)));
        // The typed form gives the same day.
        QCOMPARE(platform::dateText(DatumVerschieben(QStringView(code), platform::toDate(datum))), ergebnis);
    }

    // Each step starts from the previous result, not the first day. 31.01 clamps to 28.02, and the
    // next month keeps the 28th, giving 28.03.2001 rather than 31.03.
    void cycleStepsBuildOnEachOther()
    {
        QString d = QStringLiteral("31.01.2001");
        d = DatumVerschieben(QStringLiteral("1M"), d);
        d = DatumVerschieben(QStringLiteral("1M"), d);
        QCOMPARE(d, QStringLiteral("28.03.2001"));
    }

    // Terminabstand::rueckwaerts builds the backward step from a stored code, so 3T from
    // 10.03.2001 yields 07.03.2001. A stored dash, an already negative code or a blank code leave
    // the day unchanged.
    void meldenAbGoesBackwards_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("days") << "3T  " << "07.03.2001";
        QTest::newRow("month") << "1M" << "10.02.2001";
        QTest::newRow("stored dash") << "-" << "10.03.2001";
        QTest::newRow("negative stored") << "-3T" << "10.03.2001";
        QTest::newRow("blank") << "    " << "10.03.2001";
    }
    void meldenAbGoesBackwards()
    {
        QFETCH(QString, code);
        QFETCH(QString, ergebnis);
        const Terminabstand a = Terminabstand::rueckwaerts(code);
        QCOMPARE(platform::dateText(DatumVerschieben(a, QDate(2001, 3, 10))), ergebnis);
        // The same as the text rule of the callers: "-" + the right-trimmed code.
        QString c = code;
        while (c.endsWith(u' '))
            c.chop(1);
        // Trailing blanks are cut before the dash is added. The resulting "--3T" or lone "-"
        // parses as no move, matching what the typed form gives for those rows.
        QCOMPARE(DatumVerschieben(u'-' + c, QStringLiteral("10.03.2001")), ergebnis);
    }

    // An unreadable date, including the empty string, makes the text form return a null QString.
    // It also clears ok and leaves the caller's variable exactly as passed.
    void notADateFailsWithoutTouchingVariable()
    {
        for (const QString &bad : {QStringLiteral("31.02.2001"), QStringLiteral("kein Datum"), QString()}) {
            bool ok = true;
            QString variable = bad;
            QVERIFY(DatumVerschieben(QStringLiteral("1T"), variable, &ok).isNull());
            QVERIFY(!ok);
            QCOMPARE(variable, bad);
        }
        // A step beyond the last representable year fails too.
        bool ok = true;
        // Results past 31.12.9999 fail as a null text with ok cleared. This holds both for one
        // year added to that day and for an eight-digit count; the typed form returns an invalid
        // QDate.
        QVERIFY(DatumVerschieben(QStringLiteral("1J"), QStringLiteral("31.12.9999"), &ok).isNull());
        QVERIFY(!ok);
        QVERIFY(DatumVerschieben(QStringLiteral("99999999J"), QStringLiteral("01.01.2001"), &ok).isNull());
        QVERIFY(!DatumVerschieben(u"-99999999T", QDate(2001, 1, 1)).isValid());
    }

    // StundenFormat turns decimal hours into text by mode. Mode 0 gives one decimal with a comma,
    // 1 gives h:mm, 2 gives hh:mm, 3 gives h:mm:ss, 4 gives total minutes:seconds, and 20 gives
    // hh:mm with minutes in tens. Modes 7 and 19 give empty text, while 25 and negative modes
    // behave like 1.
    void stundenFormat_data()
    {
        QTest::addColumn<double>("stunden");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 german comma") << 2.5 << 0 << "2,5";
        QTest::newRow("0 one decimal") << 6.75 << 0 << "6,8";
        QTest::newRow("1") << 6.75 << 1 << "6:45";
        QTest::newRow("2") << 6.75 << 2 << "06:45";
        QTest::newRow("2 two digit hour") << 13.5 << 2 << "13:30";
        // Mode 20 rounds minutes to the nearest ten, with exact halves going to the even ten: 45
        // to 40, 15 to 20, 25 to 20, 35 to 40, 55 to 60 and 5 to 0.
        QTest::newRow("20 45 to 40") << 6.75 << 20 << "06:40";
        QTest::newRow("20 15 to 20") << 6.25 << 20 << "06:20";
        QTest::newRow("20 54 to 50") << 6.9 << 20 << "06:50";
        // 23.99 hours is 23:59.4, which rounds up to 60 minutes and carries into the hour. The
        // result is 24:00 rather than wrapping to 00:00.
        QTest::newRow("20 carries hour") << 23.99 << 20 << "24:00";
        QTest::newRow("20 55 to 60") << (15 + 55 / 60.0) << 20 << "16:00";
        QTest::newRow("20 25 to 20") << (12 + 25 / 60.0) << 20 << "12:20";
        QTest::newRow("20 5 to 0") << (7 + 5 / 60.0) << 20 << "07:00";
        QTest::newRow("20 35 to 40") << (7 + 35 / 60.0) << 20 << "07:40";
        QTest::newRow("20 tenth of hour") << 6.1 << 20 << "06:10";
        QTest::newRow("3") << 6.75 << 3 << "6:45:00";
        QTest::newRow("3 seconds") << (1 + 2 / 60.0 + 3 / 3600.0) << 3 << "1:02:03";
        // Mode 4 writes the total minutes before the colon however large they get: 1.5 hours gives
        // 90:00 and 6.75 hours gives 405:00.
        QTest::newRow("4") << 1.5 << 4 << "90:00";
        QTest::newRow("4 big") << 6.75 << 4 << "405:00";
        QTest::newRow("7 empty") << 6.75 << 7 << "";
        QTest::newRow("19 empty") << 6.75 << 19 << "";
        QTest::newRow("25 as 1") << 1.0 << 25 << "1:00";
        QTest::newRow("negative mode as 1") << 6.75 << -1 << "6:45";
    }
    void stundenFormat()
    {
        QFETCH(double, stunden);
        QFETCH(int, modus);
        QFETCH(QString, text);
        QCOMPARE(StundenFormat(stunden, modus), text);
    }

    // Mode 20 carries rounded minutes into the hour, but mode 3 does not carry rounded seconds
    // into the minutes.
    void secondsDoNotCarry()
    {
        // 59.6 seconds after 1:00 round to 60 and stay in the seconds.
        QCOMPARE(StundenFormat(1 + 59.6 / 3600.0, 3), QStringLiteral("1:00:60"));
    }

    // DatumsStempel formats today's date from the clock hook. Mode 10 gives year.month.day, 1 the
    // year, 2 the month, 3 a fixed "0000", and other modes year.month. Years before 2000 are
    // written with two digits, so 1905 becomes "05".
    void datumsStempel_data()
    {
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<int>("modus");
        QTest::addColumn<QString>("stempel");
        QTest::newRow("10") << QDate(2001, 3, 15) << 10 << "2001.03.15";
        QTest::newRow("1 before 2000") << QDate(1999, 7, 1) << 1 << "99";
        QTest::newRow("1") << QDate(2001, 3, 15) << 1 << "2001";
        QTest::newRow("2") << QDate(2001, 3, 15) << 2 << "03";
        QTest::newRow("3") << QDate(2001, 3, 15) << 3 << "0000";
        QTest::newRow("other") << QDate(2001, 3, 15) << 0 << "2001.03";
        QTest::newRow("other before 2000") << QDate(1999, 11, 2) << 4 << "99.11";
        QTest::newRow("10 before 2000") << QDate(1905, 1, 9) << 10 << "05.01.09";
    }
    // The fake clock pins today to the row's date at noon, so the stamp does not depend on when
    // the test runs.
    void datumsStempel()
    {
        QFETCH(QDate, heute);
        QFETCH(int, modus);
        QFETCH(QString, stempel);
        platform::setClock([heute] { return QDateTime(heute, QTime(12, 0)); });
        QCOMPARE(DatumsStempel(modus), stempel);
    }

    // SystemDatumGueltig asks the clock hook for the current date and time. A valid value passes
    // with no box and no sound; an invalid QDateTime fails and reports once through the message
    // box with a warning sound.
    void systemDatum()
    {
        QStringList titel, texte, klaenge;
        platform::setMsgBoxHandler([&](const QString &text, int flags, const QString &title) {
            titel << title;
            texte << text;
            // The handler answers OK only to an OK-only exclamation box; any other flags get 0.
            return flags == (platform::vbOKOnly | platform::vbExclamation) ? int(platform::vbOK) : 0;
        });
        platform::KlangSpieler spieler;
        spieler.systemKlang = [&](const QString &name, int) { klaenge << name; };
        platform::setKlangSpieler(spieler);

        platform::setClock([] { return QDateTime(QDate(2001, 3, 15), QTime(8, 0)); });
        QVERIFY(SystemDatumGueltig());
        QVERIFY(titel.isEmpty());
        QVERIFY(klaenge.isEmpty());

        platform::setClock([] { return QDateTime(); });
        QVERIFY(!SystemDatumGueltig());
        QCOMPARE(titel, QStringList{QStringLiteral("Aktuelles Datum / Uhrzeit ist ungültig")});
        QVERIFY(texte[0].startsWith(QStringLiteral("Als aktuelles Datum / Uhrzeit wird\r\n ")));
        QVERIFY(texte[0].contains(QStringLiteral("\r\nvom System gemeldet.\r\n\r\nDas ist aber")));
        // The text must reach the box with real CR LF line breaks and no "~" left in it.
        QVERIFY(!texte[0].contains(u'~'));
        // Exactly one sound is played alongside the single box, named by its system sound name.
        QCOMPARE(klaenge, QStringList{QStringLiteral("dialog-warning")});
    }
};

QTEST_GUILESS_MAIN(TstDatum)
#include "tst_datum.moc"
