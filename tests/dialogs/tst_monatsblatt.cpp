// The month sheet's arithmetic: cell offsets, the date it shows, status texts and keys.
#include "base/codec.h"
#include "base/clock.h"
#include "dialogs/monatsblatt.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// Parses dd.MM.yyyy; text that is no date gives an invalid QDate.
QDate d(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class TstMonatsblatt : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

private slots:
    // Each test gets a fresh installation and a CP1252 Feiertag.dci with two yearly entries, 03.10
    // and 06.10, and one one-time entry, 16.04.2001.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        testsupport::writeFile(inst->app + QStringLiteral("/Feiertag.dci"),
                               platform::toCp1252(u"[Zyklisch]\r\n03.10=Tag der Deutschen Einheit\r\n"
                                                  u"06.10=Samstagsfest\r\n[Einmalig]\r\n16.04.2001=Ostermontag\r\n"));
    }

    // versatz is the cell before day 1, set by the weekday of the 1st that names each row: from -1
    // for a Monday, which puts day 1 in cell 0, up to 5 for a Sunday. The first and last years of
    // the sheet's range follow the same rule.
    void zellen_data()
    {
        QTest::addColumn<QDate>("monat");
        QTest::addColumn<int>("versatz");
        QTest::addColumn<int>("tage");
        QTest::newRow("Montag") << d("15.01.2001") << -1 << 31;
        QTest::newRow("Dienstag") << d("15.05.2001") << 0 << 31;
        QTest::newRow("Mittwoch") << d("15.08.2001") << 1 << 31;
        QTest::newRow("Donnerstag") << d("15.02.2001") << 2 << 28;
        QTest::newRow("Freitag") << d("15.06.2001") << 3 << 30;
        QTest::newRow("Samstag") << d("15.09.2001") << 4 << 30;
        QTest::newRow("Sonntag, 31 Tage") << d("15.07.2001") << 5 << 31;
        QTest::newRow("Schaltjahr") << d("29.02.2000") << 0 << 29;
        QTest::newRow("erstes Jahr") << d("01.01.1500") << -1 << 31;
        QTest::newRow("letztes Jahr") << d("31.12.2200") << -1 << 31;
    }
    void zellen()
    {
        QFETCH(QDate, monat);
        QFETCH(int, versatz);
        QFETCH(int, tage);
        QCOMPARE(MonatsblattVersatz(monat), versatz);
        // The cell of a date is versatz plus its day: 15.05.2001 lies in cell 0 + 15.
        QCOMPARE(MonatsblattZelle(monat), versatz + monat.day());
        const QList<Tageszelle> z = MonatsblattZellen(monat);
        // The sheet has six rows of seven cells whatever the month.
        QCOMPARE(z.size(), 42);
        for (int i = 0; i < 42; ++i) {
            // Cell i shows day i - versatz; cells before day 1 or after the last day are hidden
            // and not checked further.
            const int tag = i - versatz;
            const bool drin = tag >= 1 && tag <= tage;
            QCOMPARE(z[i].sichtbar, drin);
            if (!drin)
                continue;
            const QDate datum(monat.year(), monat.month(), tag);
            QCOMPARE(z[i].tag, tag);
            QCOMPARE(z[i].datum, datum.toString(QStringLiteral("dd.MM.yyyy")));
        }
        // A 31-day month that begins on a Sunday ends in the last cell of row six.
        if (versatz == 5 && tage == 31)
            QCOMPARE(z[36].tag, 31);
    }

    // October 2001 starts on a Monday, so v is -1 and z[v + n] is day n. Weekends and holidays are
    // highlighted, and only holidays get their name as tip.
    void hervorhebung()
    {
        const QList<Tageszelle> z = MonatsblattZellen(d("01.10.2001"));
        const int v = MonatsblattVersatz(d("01.10.2001"));
        // Wednesday holiday, Saturday with a holiday, plain Sunday, plain Thursday.
        QVERIFY(z[v + 3].hervorgehoben);
        QCOMPARE(z[v + 3].tipp, QStringLiteral("Tag der Deutschen Einheit"));
        QVERIFY(z[v + 6].hervorgehoben);
        QCOMPARE(z[v + 6].tipp, QStringLiteral("Samstagsfest"));
        QVERIFY(z[v + 7].hervorgehoben);
        QCOMPARE(z[v + 7].tipp, QString());
        QVERIFY(z[v + 13].hervorgehoben); // a Saturday without holiday
        QCOMPARE(z[v + 13].tipp, QString());
        // Thursday 4 October is neither weekend nor holiday.
        QVERIFY(!z[v + 4].hervorgehoben);
        // A one-time entry counts as well.
        const QList<Tageszelle> april = MonatsblattZellen(d("01.04.2001"));
        // The one-time entry from the [Einmalig] section is highlighted; the day after it is not.
        QVERIFY(april[MonatsblattZelle(d("16.04.2001"))].hervorgehoben);
        QVERIFY(!april[MonatsblattZelle(d("17.04.2001"))].hervorgehoben);
    }

    // Text that is no valid date, such as a caption like Label2 or 31.02., gives the fallback date
    // passed second; a short date is accepted, and dates outside 01.01.1500 to 31.12.2200 are
    // clamped to that range.
    void datum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Entwurfstext") << QStringLiteral("Label2") << QStringLiteral("15.06.2001");
        QTest::newRow("leer") << QString() << QStringLiteral("15.06.2001");
        QTest::newRow("31. Februar") << QStringLiteral("31.02.2001") << QStringLiteral("15.06.2001");
        QTest::newRow("kurz") << QStringLiteral("1.5.2001") << QStringLiteral("01.05.2001");
        QTest::newRow("zu früh") << QStringLiteral("15.03.1320") << QStringLiteral("01.01.1500");
        QTest::newRow("zu spät") << QStringLiteral("01.01.2500") << QStringLiteral("31.12.2200");
        QTest::newRow("Grenzen bleiben") << QStringLiteral("31.12.2200") << QStringLiteral("31.12.2200");
    }
    void datum()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(platform::dateText(MonatsblattDatum(text, d("15.06.2001"))), erwartet);
    }

    // abstand is the days from today to the shown date: negative counts read "vor", positive "in",
    // zero "vor 0 Tagen"; only one day takes "Tag", and thousands are grouped with dots.
    void status_data()
    {
        QTest::addColumn<int>("abstand");
        QTest::addColumn<QString>("vor");
        QTest::newRow("heute") << 0 << QStringLiteral(" vor 0 Tagen ");
        QTest::newRow("gestern") << -1 << QStringLiteral(" vor 1 Tag ");
        QTest::newRow("morgen") << 1 << QStringLiteral(" in 1 Tag ");
        QTest::newRow("übermorgen") << 2 << QStringLiteral(" in 2 Tagen ");
        QTest::newRow("1234 zurück") << -1234 << QStringLiteral(" vor 1.234 Tagen ");
        QTest::newRow("weit voraus") << 1234567 << QStringLiteral(" in 1.234.567 Tagen ");
    }
    void status()
    {
        QFETCH(int, abstand);
        QFETCH(QString, vor);
        const QDate heute = d("03.10.2001");
        // The shown date is today moved by abstand days.
        const MonatsblattStatus s = MonatsblattStatusTexte(heute.addDays(abstand), heute);
        QCOMPARE(s.vor, vor);
        if (abstand == 0) {
            QCOMPARE(s.datum, QStringLiteral(" 03.10.2001 "));
            // 03.10.2001 is in week 40 and is found as a holiday in Feiertag.dci.
            QCOMPARE(s.kw, QStringLiteral(" 40. Woche "));
            QCOMPARE(s.feiertag, QStringLiteral("Tag der Deutschen Einheit"));
        }
        // 04.10.2001 has no entry, so there is no holiday text.
        if (abstand == 1)
            QCOMPARE(s.feiertag, QString());
    }

    void ueberschrift()
    {
        // The German month name followed by the year.
        QCOMPARE(MonatsblattUeberschrift(d("24.03.2001")), QStringLiteral("März 2001"));
        QCOMPARE(MonatsblattUeberschrift(d("01.12.1500")), QStringLiteral("Dezember 1500"));
    }

    // As the rows show, a key gives a base code such as 33 for Page Up or 37 for Left, plus 1000
    // for Shift, 2000 for Control, 3000 for both and 4000 for Alt. The keypad modifier leaves
    // Enter at 13; Escape and digits give -1.
    void tastenCode_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("modifikatoren");
        QTest::addColumn<int>("code");
        QTest::newRow("Bild auf") << int(Qt::Key_PageUp) << 0 << 33;
        QTest::newRow("Strg+Bild ab") << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 2034;
        QTest::newRow("Pos1") << int(Qt::Key_Home) << 0 << 36;
        QTest::newRow("Eingabe") << int(Qt::Key_Return) << 0 << 13;
        QTest::newRow("Eingabe am Ziffernblock") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13;
        QTest::newRow("Umschalt+T") << int(Qt::Key_T) << int(Qt::ShiftModifier) << 1084;
        QTest::newRow("Y") << int(Qt::Key_Y) << 0 << 89;
        QTest::newRow("Alt+links") << int(Qt::Key_Left) << int(Qt::AltModifier) << 4037;
        QTest::newRow("Strg+Umschalt+links") << int(Qt::Key_Left) << int(Qt::ControlModifier | Qt::ShiftModifier) << 3037;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << -1;
        QTest::newRow("Ziffer") << int(Qt::Key_5) << 0 << -1;
    }
    void tastenCode()
    {
        QFETCH(int, taste);
        QFETCH(int, modifikatoren);
        QFETCH(int, code);
        QCOMPARE(MonatsblattTastenCode(taste, modifikatoren), code);
    }

    // Rows: a code, the date before, the date after and whether the key confirms. Month and year
    // steps clamp to the last day of the target month (31.01 to 28.02, 29.02.2000 a year on to
    // 28.02.2001), 36 jumps to today, and 13 confirms without moving.
    void tasten_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("nach"); // empty: not a key of the table
        QTest::addColumn<bool>("ok");
        const QString m = QStringLiteral("15.05.2001");
        QTest::newRow("Bild auf") << 33 << m << QStringLiteral("15.04.2001") << false;
        QTest::newRow("Bild ab ans Monatsende") << 34 << QStringLiteral("31.01.2001") << QStringLiteral("28.02.2001") << false;
        QTest::newRow("Bild auf ans Monatsende") << 33 << QStringLiteral("31.03.2000") << QStringLiteral("29.02.2000") << false;
        QTest::newRow("Strg+Bild ab vom 29.02.") << 2034 << QStringLiteral("29.02.2000") << QStringLiteral("28.02.2001") << false;
        QTest::newRow("Strg+Bild auf") << 2033 << m << QStringLiteral("15.05.2000") << false;
        QTest::newRow("Pos1") << 36 << m << QStringLiteral("15.06.2001") << false;
        QTest::newRow("Eingabe") << 13 << m << m << true;
        // These codes step one day back; those of the next loop step one day forward, across the
        // month end from 31.05 to 01.06.
        for (int c : {1037, 2037, 4037, 1084, 1068})
            QTest::newRow(qPrintable(QStringLiteral("Tag zurück %1").arg(c))) << c << m << QStringLiteral("14.05.2001") << false;
        for (int c : {1039, 2039, 4039, 84, 68})
            QTest::newRow(qPrintable(QStringLiteral("Tag vor %1").arg(c))) << c << QStringLiteral("31.05.2001") << QStringLiteral("01.06.2001") << false;
        // Week steps move by seven days in either direction.
        for (int c : {1038, 2038, 4038, 1087})
            QTest::newRow(qPrintable(QStringLiteral("Woche zurück %1").arg(c))) << c << m << QStringLiteral("08.05.2001") << false;
        for (int c : {1040, 2040, 4040, 87})
            QTest::newRow(qPrintable(QStringLiteral("Woche vor %1").arg(c))) << c << m << QStringLiteral("22.05.2001") << false;
        // 77 steps a month forward with clamping, 31.05 to 30.06; its Shift form steps back.
        QTest::newRow("M") << 77 << QStringLiteral("31.05.2001") << QStringLiteral("30.06.2001") << false;
        QTest::newRow("Umschalt+M") << 1077 << m << QStringLiteral("15.04.2001") << false;
        for (int c : {74, 89})
            QTest::newRow(qPrintable(QStringLiteral("Jahr vor %1").arg(c))) << c << QStringLiteral("29.02.2000") << QStringLiteral("28.02.2001") << false;
        for (int c : {1074, 1089})
            QTest::newRow(qPrintable(QStringLiteral("Jahr zurück %1").arg(c))) << c << m << QStringLiteral("15.05.2000") << false;
        // Steps stop at the range ends: 31.12.2200 and 01.01.1500 stay as they are, and a year on
        // from 15.06.2200 gives 31.12.2200.
        QTest::newRow("am oberen Ende") << 84 << QStringLiteral("31.12.2200") << QStringLiteral("31.12.2200") << false;
        QTest::newRow("Jahr am oberen Ende") << 74 << QStringLiteral("15.06.2200") << QStringLiteral("31.12.2200") << false;
        QTest::newRow("am unteren Ende") << 1084 << QStringLiteral("01.01.1500") << QStringLiteral("01.01.1500") << false;
        // Codes not in the table, marked by an empty nach, give Keine and leave the date
        // untouched.
        QTest::newRow("Strg+Umschalt+links") << 3037 << m << QString() << false;
        QTest::newRow("links") << 37 << m << QString() << false;
        QTest::newRow("Alt+T") << 4084 << m << QString() << false;
        QTest::newRow("Escape") << 27 << m << QString() << false;
    }
    void tasten()
    {
        QFETCH(int, code);
        QFETCH(QString, von);
        QFETCH(QString, nach);
        QFETCH(bool, ok);
        // MonatsblattTaste changes datum in place; its third argument is today, the target of code
        // 36.
        QDate datum = platform::toDate(von);
        const BlattTaste wirkung = MonatsblattTaste(code, datum, d("15.06.2001"));
        if (nach.isEmpty()) {
            QCOMPARE(wirkung, BlattTaste::Keine);
            QCOMPARE(platform::dateText(datum), von);
            return;
        }
        QCOMPARE(wirkung, ok ? BlattTaste::Ok : BlattTaste::Datum);
        QCOMPARE(platform::dateText(datum), nach);
    }

    // Buttons 0 to 5 are today, the return date, month back and forward, and year back and
    // forward. A return text that is no date gives today; month steps from 31.03.2001 clamp to
    // 28.02 and 30.04.
    void knoepfe_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("ruecksprung");
        QTest::addColumn<QString>("nach");
        QTest::newRow("Heute") << 0 << QString() << QStringLiteral("15.06.2001");
        QTest::newRow("Rücksprung") << 1 << QStringLiteral("01.06.1999") << QStringLiteral("01.06.1999");
        QTest::newRow("Rücksprung ohne Datum") << 1 << QStringLiteral("88.88.8888") << QStringLiteral("15.06.2001");
        QTest::newRow("Monat zurück") << 2 << QString() << QStringLiteral("28.02.2001");
        QTest::newRow("Monat vor") << 3 << QString() << QStringLiteral("30.04.2001");
        QTest::newRow("Jahr zurück") << 4 << QString() << QStringLiteral("31.03.2000");
        QTest::newRow("Jahr vor") << 5 << QString() << QStringLiteral("31.03.2002");
    }
    void knoepfe()
    {
        QFETCH(int, index);
        QFETCH(QString, ruecksprung);
        QFETCH(QString, nach);
        // 31.03.2001 is the shown date and 15.06.2001 is today.
        QCOMPARE(platform::dateText(MonatsblattKnopf(index, d("31.03.2001"), d("15.06.2001"), ruecksprung)), nach);
    }
};

QTEST_GUILESS_MAIN(TstMonatsblatt)
#include "tst_monatsblatt.moc"
