// The day search: the reporting range of each table line against the day, and the info
// text of the day field.
#include "dialogs/freizeit.h"

#include "entry/terminzeile.h"

#include <QtTest>

namespace {

// Builds a table line with TerminzeileBauen from a Termin whose date (yyyyMMdd), report-from and
// report-until codes and message are given; filter and cycle are "-" and the recipient is Alle.
QString zeile(const QString &datum, const QString &ab, const QString &bis, const QString &meldung)
{
    Termin t;
    t.terminDatum = datum;
    t.meldenAb = ab;
    t.meldenBis = bis;
    t.filter = QStringLiteral("-");
    t.zyklus = QStringLiteral("-");
    t.meldenAn = QStringLiteral("Alle");
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

} // namespace

class TstFreizeit : public QObject
{
    Q_OBJECT

private slots:
    void bereich_data()
    {
        QTest::addColumn<QString>("terminzeile");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("erwartet");
        // 3T before 10.05.2002 reaches back three days to 07.05.2002; the blanks round the message
        // are trimmed in the result.
        const QString zahnarzt = zeile("20020510", "3T", "-", "  Zahnarzt  ");
        const QString erwartet = QStringLiteral("10.05.2002 (07.05.2002-10.05.2002) Zahnarzt");
        QTest::newRow("first day") << zahnarzt << QDate(2002, 5, 7) << erwartet;
        QTest::newRow("the date") << zahnarzt << QDate(2002, 5, 10) << erwartet;
        QTest::newRow("day before the range") << zahnarzt << QDate(2002, 5, 6) << QString();
        QTest::newRow("day after the range") << zahnarzt << QDate(2002, 5, 11) << QString();
        // 1W goes back seven days, from 10.05 to 03.05.
        QTest::newRow("a week back") << zeile("20020510", "1W", "-", "x") << QDate(2002, 5, 3)
                                     << QStringLiteral("10.05.2002 (03.05.2002-10.05.2002) x");
        // One month on from 31.01.2002 is clamped to 28.02.2002, the last day of February.
        QTest::newRow("a month on ends in February")
            << zeile("20020131", "-", "1M", "x") << QDate(2002, 2, 28)
            << QStringLiteral("31.01.2002 (31.01.2002-28.02.2002) x");
        QTest::newRow("file link never listed") << zeile("20020510", "3T", "-", "@brief.txt") << QDate(2002, 5, 10)
                                                << QString();
        QTest::newRow("separator never listed") << zeile("20020510", "3T", "-", "-------- Urlaub") << QDate(2002, 5, 10)
                                                << QString();
        // The search uses the line's own date: 24.12.2001 is not carried over to 24.12.2002.
        QTest::newRow("cycle not projected") << zeile("20011224", "-", "-", "Geburtstag") << QDate(2002, 12, 24)
                                             << QString();
        // 31.02.2001 is no date, so the line gives nothing even on 03.03.2001.
        QTest::newRow("invalid date skipped") << zeile("20010231", "-", "-", "x") << QDate(2001, 3, 3) << QString();
        // A code without unit widens nothing: the range is only the date itself.
        QTest::newRow("code without unit") << zeile("20020510", "5", "-", "x") << QDate(2002, 5, 10)
                                           << QStringLiteral("10.05.2002 (10.05.2002-10.05.2002) x");
    }
    void bereich()
    {
        QFETCH(QString, terminzeile);
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        const QStringList t = FreizeitSuchen({terminzeile}, tag);
        QCOMPARE(t, erwartet.isEmpty() ? QStringList() : QStringList{erwartet});
        // Index 35 is the first character of the message, since the date part is 10 + 2 + 10 + 1 +
        // 10 + 1 + 1 = 35 characters wide.
        if (!t.isEmpty())
            QCOMPARE(t[0].mid(35, 1), erwartet.mid(35, 1));
    }

    void tabellenfolge()
    {
        // A line that is no table line is skipped, and hits keep table order: b (12.05, from
        // 07.05) comes before a (10.05, until 12.05) although its date is later.
        const QStringList tabelle{zeile("20020512", "5T", "-", "b"), QStringLiteral("kaputt"),
                                  zeile("20020510", "-", "2T", "a")};
        QCOMPARE(FreizeitSuchen(tabelle, QDate(2002, 5, 11)),
                 (QStringList{QStringLiteral("12.05.2002 (07.05.2002-12.05.2002) b"),
                              QStringLiteral("10.05.2002 (10.05.2002-12.05.2002) a")}));
    }

    void info_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("erwartet");
        // Today is Sunday, 16.12.2001.
        QTest::newRow("today") << "16.12.2001" << "Sonntag, heute";
        // Only a distance of one day takes "Tag"; every other count takes "Tagen".
        QTest::newRow("tomorrow") << "17.12.2001" << "Montag, in 1 Tag";
        QTest::newRow("in two days") << "18.12.2001" << "Dienstag, in 2 Tagen";
        QTest::newRow("yesterday") << "15.12.2001" << "Samstag, vor 1 Tag";
        // 2001 is no leap year, so one year back is 365 days.
        QTest::newRow("a year ago") << "16.12.2000" << "Samstag, vor 365 Tagen";
        // An impossible date and plain text both give an empty info.
        QTest::newRow("no date") << "31.02.2001" << "";
        QTest::newRow("text") << "morgen" << "";
    }
    void info()
    {
        QFETCH(QString, feld);
        QFETCH(QString, erwartet);
        // Today is passed in, so the result does not depend on the clock.
        QCOMPARE(FreizeitInfo(feld, QDate(2001, 12, 16)), erwartet);
    }
};

QTEST_APPLESS_MAIN(TstFreizeit)
#include "tst_freizeit.moc"
