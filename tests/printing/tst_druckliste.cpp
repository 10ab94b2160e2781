// The appointment-list lines, the range step, the captions and the stored settings.
#include "base/ini.h"
#include "base/paths.h"
#include "entry/terminzeile.h"
#include "printing/druckliste.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Builds one stored appointment line for a date given as yyyyMMdd. Every other field is "-" and
// the addressee is "Alle", so each test case varies only the date and the message.
QString zeile(const char *datum, const QString &meldung)
{
    Termin t;
    t.terminDatum = QString::fromLatin1(datum);
    t.meldenAb = QStringLiteral("-");
    t.meldenBis = QStringLiteral("-");
    t.filter = QStringLiteral("-");
    t.zyklus = QStringLiteral("-");
    t.meldenAn = QStringLiteral("Alle");
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

QDate tag(const char *text)
{
    // An unparsable text gives an invalid QDate, which is what the option fields then receive.
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

// Lines with their trailing blanks dropped, so expectations stay readable.
QStringList gekuerzt(const QStringList &zeilen)
{
    QStringList r;
    // Each line is taken by value, so chopping the trailing blanks changes only the copy that goes
    // into r.
    for (QString z : zeilen) {
        while (z.endsWith(u' '))
            z.chop(1);
        r << z;
    }
    return r;
}

// The 16 blanks match the width of the date column: "05.01.2001" is 10 characters and " (Fr) " is
// 6. Continuation lines and note lines are indented by this much.
const QString B16(16, u' ');

} // namespace

class TstDruckliste : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase()
    {
        // The fixture installation must be active before any slot runs. einstellungen reads and
        // writes its settings and expects the untouched defaults first.
        inst.activate();
        platform::setProgramName(QStringLiteral("dorvelin"));
    }

    void liste_data()
    {
        QTest::addColumn<QStringList>("termine");
        QTest::addColumn<QString>("ab");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<bool>("alleTage");
        QTest::addColumn<int>("leerzeilen");
        QTest::addColumn<QStringList>("erwartet");

        // A note line is B16 plus these 83 underscores, 99 characters in all, which is exactly the
        // limit checked in liste.
        const QString u83(83, u'_');
        // Messages starting with "#" or "@", a message containing a dash run, and an empty message
        // all print nothing. Without alleTage a day with nothing printable gets no header either,
        // so the list is empty.
        QTest::newRow("never printed, no block without all days")
            << QStringList{zeile("20010105", QStringLiteral("#intern")), zeile("20010105", QStringLiteral("@/tmp/x.txt")),
                           zeile("20010105", QStringLiteral("x----------y")), zeile("20010105", QString())}
            << "05.01.2001" << "05.01.2001" << false << 1 << QStringList{};
        // The "°°" pair splits a message into lines. Only the first line carries the date, the
        // rest are indented by 16 blanks, and the day ends with one empty line.
        QTest::newRow("line breaks give lines without date")
            << QStringList{zeile("20010105", QStringLiteral("eins°°zwei°°drei"))} << "05.01.2001"
            << "05.01.2001" << false << 1
            << QStringList{QStringLiteral("05.01.2001 (Fr) eins"), B16 + QStringLiteral("zwei"), B16 + QStringLiteral("drei"),
                           QString()};
        // Both 05.01 appointments keep their table order, and the second gets no date. The 06.01
        // line lies outside the range, and the impossible date 20011332 is skipped. The bracket
        // expression "[1+1;0]" shows as "2" in the expectation.
        QTest::newRow("two on one day in table order, other days and dates skipped")
            << QStringList{zeile("20010106", QStringLiteral("Sa")), zeile("20010105", QStringLiteral("Zahnarzt")),
                           zeile("20011332", QStringLiteral("kaputt")), zeile("20010105", QStringLiteral("Abend [1+1;0]"))}
            << "05.01.2001" << "05.01.2001" << false << 1
            << QStringList{QStringLiteral("05.01.2001 (Fr) Zahnarzt"), B16 + QStringLiteral("Abend 2"), QString()};
        // With leerzeilen 0 each day is just its header followed by the empty separator line.
        QTest::newRow("all days, no note lines")
            << QStringList{} << "05.01.2001" << "06.01.2001" << true << 0
            << QStringList{QStringLiteral("05.01.2001 (Fr)"), QString(), QStringLiteral("06.01.2001 (Sa)"), QString()};
        // Note lines appear only with alleTage, as pairs of an underscore line and an empty line.
        // A day with messages gets an empty line between its messages and the first note line. A
        // day without messages starts its notes right after the header.
        QTest::newRow("all days, two note-line pairs after the messages")
            << QStringList{zeile("20010105", QStringLiteral("Termin"))} << "05.01.2001" << "06.01.2001" << true << 2
            << QStringList{QStringLiteral("05.01.2001 (Fr) Termin"), QString(), B16 + u83, QString(), B16 + u83, QString(),
                           QStringLiteral("06.01.2001 (Sa)"), B16 + u83, QString(), B16 + u83, QString()};
        // When bis lies before ab, only the ab day is printed. 04.01 lies outside the range and is
        // dropped.
        QTest::newRow("end before start prints the start day")
            << QStringList{zeile("20010104", QStringLiteral("vorher")), zeile("20010105", QStringLiteral("heute"))}
            << "05.01.2001" << "02.01.2001" << false << 1
            << QStringList{QStringLiteral("05.01.2001 (Fr) heute"), QString()};
        // 120 characters are cut to 83, giving 16 + 83 = 99 with no continuation line.
        QTest::newRow("long message cut, no wrap")
            << QStringList{zeile("20010105", QString(120, u'x'))} << "05.01.2001" << "05.01.2001" << false << 1
            << QStringList{QStringLiteral("05.01.2001 (Fr) ") + QString(83, u'x'), QString()};
        // Without alleTage the days between the two appointments are skipped entirely. The range
        // reaches 31.12.2200, so the 2100 date is still included.
        QTest::newRow("without all days only days with appointments, up to a far end")
            << QStringList{zeile("20010110", QStringLiteral("zehn")), zeile("21001231", QStringLiteral("spät"))}
            << "05.01.2001" << "31.12.2200" << false << 1
            << QStringList{QStringLiteral("10.01.2001 (Mi) zehn"), QString(), QStringLiteral("31.12.2100 (Fr) spät"), QString()};
    }

    void liste()
    {
        QFETCH(QStringList, termine);
        QFETCH(QString, ab);
        QFETCH(QString, bis);
        QFETCH(bool, alleTage);
        QFETCH(int, leerzeilen);
        QFETCH(QStringList, erwartet);
        DruckListeOptionen o;
        o.ab = tag(ab.toLatin1());
        o.bis = tag(bis.toLatin1());
        o.alleTage = alleTage;
        o.leerzeilen = leerzeilen;
        const QStringList zeilen = DruckListeErstellen(termine, o);
        // Every line must fit into 99 characters, whatever the options.
        for (const QString &z : zeilen)
            QVERIFY(z.size() <= 99);
        // Trailing blanks are trimmed before the comparison, so the padding inside the lines need
        // not be spelled out.
        QCOMPARE(gekuerzt(zeilen), erwartet);
    }

    // The buffer stops after the first day at whose end it holds more than 201 lines.
    void zeilenGrenze()
    {
        DruckListeOptionen o;
        o.ab = tag("01.01.2001");
        o.bis = tag("31.12.2001");
        // No appointments and alleTage left at its default give 11 lines per day. After 18 days
        // the buffer holds 198 lines, which is not above 201. Day 19 (19.01.2001) brings it to
        // 209, so the list stops there.
        o.leerzeilen = 5; // 10 note lines and the separator per day
        const QStringList zeilen = DruckListeErstellen({}, o);
        QCOMPARE(zeilen.size(), 19 * 11);
        QVERIFY(zeilen.at(18 * 11).startsWith(QStringLiteral("19.01.2001 (Fr)")));

        // A long day is never cut: the whole day stays.
        QStringList termine;
        for (int i = 0; i < 250; ++i)
            termine << zeile("20010102", QStringLiteral("T%1").arg(i));
        o.alleTage = false;
        const QStringList voll = DruckListeErstellen(termine, o);
        // Without alleTage one day with 250 messages gives 250 lines plus its empty line, well
        // past 201, and the day is still kept whole.
        QCOMPARE(voll.size(), 251);
    }

    void bereich_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("ab");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("bis");
        // A month step from the 31st lands on the last day of the next month: 28.02 in 2001 and
        // 29.02 in the leap year 2004.
        QTest::newRow("month on 31 January") << "1M" << "31.01.2001" << true << "28.02.2001";
        QTest::newRow("leap year") << "1M" << "31.01.2004" << true << "29.02.2004";
        // "3w" is 21 days, so 01.01 becomes 22.01. A bare number counts as zero steps and returns
        // ab. "-3T" goes back three days.
        QTest::newRow("weeks, lower case") << "3w" << "01.01.2001" << true << "22.01.2001";
        QTest::newRow("no unit") << "5" << "01.01.2001" << true << "01.01.2001";
        QTest::newRow("negative days") << "-3T" << "05.01.2001" << true << "02.01.2001";
        // Steps past the last printable day clamp to 31.12.2200. The 99999-year step fails instead
        // and leaves ende as it was.
        QTest::newRow("clamped to the last day") << "500J" << "05.01.2001" << true << "31.12.2200";
        QTest::newRow("beyond every year keeps the end") << "99999J" << "05.01.2001" << false << "07.07.2007";
    }

    void bereich()
    {
        QFETCH(QString, code);
        QFETCH(QString, ab);
        QFETCH(bool, ok);
        QFETCH(QString, bis);
        // ende is preset to a date no case expects, so a failed step shows up as an unchanged
        // 07.07.2007.
        QDate ende = tag("07.07.2007");
        QCOMPARE(DruckBereichSchritt(code, tag(ab.toLatin1()), ende), ok);
        QCOMPARE(ende, tag(bis.toLatin1()));
    }

    void texte()
    {
        // The code is the signed day difference with unit T: 12 for 01→13 January, 0 for the same
        // day, -3 when the end comes first.
        QCOMPARE(DruckBereichCode(tag("01.01.2001"), tag("13.01.2001")), QStringLiteral("12T"));
        QCOMPARE(DruckBereichCode(tag("01.01.2001"), tag("01.01.2001")), QStringLiteral("0T"));
        QCOMPARE(DruckBereichCode(tag("05.01.2001"), tag("02.01.2001")), QStringLiteral("-3T"));
        QCOMPARE(LeerzeilenText(1), QStringLiteral("1 Leerzeile für Notizen pro Tag"));
        QCOMPARE(LeerzeilenText(0), QStringLiteral("0 Leerzeilen für Notizen pro Tag"));
        QCOMPARE(MaxSeitenText(1), QStringLiteral("oder max. 1 Seite"));
        QCOMPARE(MaxSeitenText(2), QStringLiteral("oder max. 2 Seiten"));
        QCOMPARE(TerminListenKopf(tag("01.01.2001"), tag("22.01.2001"), 2),
                 QStringLiteral("Termine vom 01.01.2001 bis 22.01.2001, Seite 2"));
        // Dates before 1500 are raised to 01.01.1500.
        QCOMPARE(DruckDatumBegrenzen(QDate(1400, 5, 5)), QDate(1500, 1, 1));
    }

    void einstellungen()
    {
        // These are the values read from an installation with nothing stored.
        ListenEinstellungen e = ListenEinstellungenLesen();
        QCOMPARE(e.maxSeiten, 1);
        QCOMPARE(e.alleTage, 1);
        QCOMPARE(e.leerzeilen, 1);
        QCOMPARE(e.bis, QStringLiteral("3W"));
        // "2.5" is read as 2 and "x" as 0. Writing back then stores maxSeiten as "2".
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("2.5"));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("DruckenLeerzeilen"), QStringLiteral("x"));
        e = ListenEinstellungenLesen();
        QCOMPARE(e.maxSeiten, 2);
        QCOMPARE(e.leerzeilen, 0);
        e.alleTage = 0;
        e.bis = QStringLiteral("12T");
        ListenEinstellungenSchreiben(e);
        QCOMPARE(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("DruckenAlleTage")), QStringLiteral("0"));
        QCOMPARE(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("DruckenBis")), QStringLiteral("12T"));
        QCOMPARE(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("DruckenMaxSeiten")), QStringLiteral("2"));

        // The favourite printout is the calendar sheet unless "Lieblingsausdruck" holds "nein".
        QVERIFY(LieblingKalenderblatt());
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Lieblingsausdruck"), QStringLiteral("nein"));
        QVERIFY(!LieblingKalenderblatt());
    }
};

QTEST_GUILESS_MAIN(TstDruckliste)
#include "tst_druckliste.moc"
