// Codec, folders, number reading and dates of the platform layer.
#include "base/clock.h"
#include "base/codec.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QTest>

#include <cmath>
#include <limits>

#include <ctime>
#include <unistd.h>

class TstPlattform : public QObject {
    Q_OBJECT
private slots:
    // Every byte value decodes to exactly one character and encodes back to itself. 0x80 becomes
    // the euro sign, 0x81, which Windows-1252 leaves unassigned, maps to the same code point, and
    // characters outside the code page become '?'.
    void everyByteSurvives()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        const QString text = platform::fromCp1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(platform::toCp1252(text), all);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0x81], QChar(0x81));
        QCOMPARE(text[0xE4], QChar(u'ä'));
        QCOMPARE(platform::toCp1252(u"\u20AC\u4E2D"), QByteArray("\x80?"));
    }

    void linesAcceptCrLfAndLf()
    {
        // Lines end at CRLF or LF, a lone CR stays inside the line, and a final terminator adds no
        // empty line. joinCrLf writes Windows-1252 and ends every line with CRLF, the empty last
        // one included.
        QCOMPARE(platform::splitLines(QStringLiteral("a\r\nb\nc\r\n")), (QStringList{"a", "b", "c"}));
        QCOMPARE(platform::splitLines(QStringLiteral("a\rb")), (QStringList{"a\rb"}));
        QCOMPARE(platform::joinCrLf({QStringLiteral("ä"), QString()}), QByteArray("\xe4\r\n\r\n"));
    }

    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12" << 12.0;
        // Blanks, tabs and line feeds are skipped even between digits, and reading stops at the
        // first other character. A comma is no decimal sign, so "2,5" reads as 2.
        QTest::newRow("blanks inside") << " 1 2 3x" << 123.0;
        QTest::newRow("decimal point") << "2.5" << 2.5;
        QTest::newRow("comma stops") << "2,5" << 2.0;
        QTest::newRow("sign") << "-7T" << -7.0;
        QTest::newRow("none") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        // &H values are read as 16-bit signed numbers, so FFFF is -1.
        QTest::newRow("hex 16 bit") << "&HFFFF" << -1.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        QTest::newRow("exponent") << "1E3" << 1000.0;
        QTest::newRow("tab lf") << "\t\n5" << 5.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(Val(text), value);
    }

    // Numbers from files and fields become whole numbers within their bounds, however far
    // outside the text or the value lies.
    void ganzeZahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unten");
        QTest::addColumn<int>("oben");
        QTest::addColumn<int>("zahl");
        // Bounds here are ±INT_MAX, not INT_MIN. Values round half to even before clamping, so
        // 2147483647.6 ends at the maximum and 9.6 becomes 10, which lies inside 10..50.
        const int groesste = std::numeric_limits<int>::max();
        QTest::newRow("im Bereich") << "12" << -groesste << groesste << 12;
        QTest::newRow("Hälfte zur geraden Zahl") << "2.5" << -groesste << groesste << 2;
        QTest::newRow("Hälfte aufwärts zur geraden") << "3.5" << -groesste << groesste << 4;
        QTest::newRow("keine Zahl") << "viel" << -groesste << groesste << 0;
        QTest::newRow("zehn Milliarden") << "9999999999" << -groesste << groesste << groesste;
        QTest::newRow("1e300") << "1e300" << -groesste << groesste << groesste;
        QTest::newRow("-3e9") << "-3e9" << -groesste << groesste << -groesste;
        QTest::newRow("-1e300") << "-1E300" << -groesste << groesste << -groesste;
        QTest::newRow("knapp über der Grenze") << "2147483647.6" << -groesste << groesste << groesste;
        QTest::newRow("Farbe 0..255 oben") << "255.6" << 0 << 255 << 255;
        QTest::newRow("Farbe 0..255 unten") << "-0.6" << 0 << 255 << 0;
        QTest::newRow("Grenze nach dem Runden") << "9.6" << 10 << 50 << 10;
        // The hex text ends at the lower bound 0 of 0..100.
        QTest::newRow("Hexadezimal") << "&HFFFFFFFF" << 0 << 100 << 0;
    }
    void ganzeZahl()
    {
        QFETCH(QString, text);
        QFETCH(int, unten);
        QFETCH(int, oben);
        QFETCH(int, zahl);
        QCOMPARE(platform::ganzeZahl(text, unten, oben), zahl);
        // The text overload and the double read through Val must agree for every row.
        QCOMPARE(platform::ganzeZahl(Val(text), unten, oben), zahl);
    }

    void ganzeZahlNichtEndlich()
    {
        const double unendlich = std::numeric_limits<double>::infinity();
        // Infinities clamp to ±INT_MAX. NaN counts as 0 and is then clamped, so with bounds 1..9
        // it gives 1.
        QCOMPARE(platform::ganzeZahl(unendlich), std::numeric_limits<int>::max());
        QCOMPARE(platform::ganzeZahl(-unendlich), -std::numeric_limits<int>::max());
        QCOMPARE(platform::ganzeZahl(std::nan("")), 0);
        QCOMPARE(platform::ganzeZahl(std::nan(""), 1, 9), 1);
        // 64 bits: the largest value lies one below 2^63, which a double cannot hold.
        QCOMPARE(platform::ganzeZahl<qint64>(1e19), std::numeric_limits<qint64>::max());
        // This literal becomes the double 2^63, above the largest qint64, and is clamped to that
        // maximum.
        QCOMPARE(platform::ganzeZahl<qint64>(9223372036854775807.0), std::numeric_limits<qint64>::max());
        QCOMPARE(platform::ganzeZahl<qint64>(-1e300), -std::numeric_limits<qint64>::max());
        // With a 64-bit target, the text overload reads values beyond 32 bits.
        QCOMPARE(platform::ganzeZahl<qint64>(u"10000000000"), qint64(10000000000));
    }

    void rounding()
    {
        // roundHalfEven sends ties to the even neighbour and roundHalfAway sends them away from
        // zero. 2.675 has no exact binary form and its nearest double lies just below it, yet two
        // decimals still give 2.68.
        QCOMPARE(platform::roundHalfEven(2.5), 2.0);
        QCOMPARE(platform::roundHalfEven(3.5), 4.0);
        QCOMPARE(platform::roundHalfAway(2.5), 3.0);
        QCOMPARE(platform::roundHalfAway(-2.5), -3.0);
        QCOMPARE(platform::roundHalfAway(2.675, 2), 2.68);
        // Whole numbers stay; beyond 15 digits the written form rounds them.
        QCOMPARE(platform::roundHalfAway(-7.0, 2), -7.0);
        QCOMPARE(platform::roundHalfAway(999999999999999.0, 0), 999999999999999.0);
        // The 19-digit value comes back with 15 significant digits.
        QCOMPARE(platform::roundHalfAway(1234567890123456789.0, 0), 1.23456789012346e18);
        QCOMPARE(platform::roundHalfAway(12345678901234.0, 2), 12345678901234.0);
        // With the grouping flag, thousands are separated by '.' and decimals by ','. -0.5 with no
        // decimals rounds away from zero to -1.
        QCOMPARE(platform::formatNumber(1234567.891, 2, true), QStringLiteral("1.234.567,89"));
        QCOMPARE(platform::formatNumber(-0.5, 0), QStringLiteral("-1"));
    }

    // At the top of the number range: rounding never turns a value into 0 or infinity, and
    // the written form carries 15 significant digits, then zeros (never binary digits).
    void zahlbereich()
    {
        const double groesste = std::numeric_limits<double>::max();
        const double handEingetragen = 1.7976931348623e308; // a hand-edited settings value
        QCOMPARE(platform::roundHalfAway(groesste), groesste);
        QCOMPARE(platform::roundHalfAway(-groesste, 2), -groesste);
        QCOMPARE(platform::roundHalfAway(handEingetragen, 4), handEingetragen);
        QCOMPARE(platform::roundHalfAway(1e300, 20), 1e300);
        // Huge or tiny values asked for more decimals than a double holds come back unchanged,
        // while the smallest subnormal rounded to two decimals becomes 0.
        QCOMPARE(platform::roundHalfAway(1e-300, 400), 1e-300);
        QCOMPARE(platform::roundHalfAway(0.125, 40), 0.125);
        QCOMPARE(platform::roundHalfAway(5e-324, 2), 0.0);
        // The largest double has 309 digits: the 15 significant digits 179769313486232, then 294
        // zeros. The hand-edited value has 14 significant digits, so 295 zeros follow.
        QCOMPARE(platform::formatNumber(groesste, 0), QStringLiteral("179769313486232") + QString(294, u'0'));
        QCOMPARE(platform::formatNumber(-handEingetragen, 2),
                 QStringLiteral("-17976931348623") + QString(295, u'0') + QStringLiteral(",00"));
        // Grouping runs across all 21 digits of 1e20.
        QCOMPARE(platform::formatNumber(1e20, 1, true), QStringLiteral("100.000.000.000.000.000.000,0"));
        // Extra decimals are zeros, so 0.1 with 20 decimals shows no binary digits after the 1.
        QCOMPARE(platform::formatNumber(0.1, 20), QStringLiteral("0,1") + QString(19, u'0'));
        QCOMPARE(platform::formatNumber(123456.789, 12), QStringLiteral("123456,789000000000"));
        // A value that rounds to zero loses its minus sign.
        QCOMPARE(platform::formatNumber(-0.001, 2), QStringLiteral("0,00"));
        // A text past the largest number reads as the largest number, and every plain text
        // form reads back as its value.
        QCOMPARE(Val(u"1.79769313486232E+308"), groesste);
        // A text below the largest negative clamps to its negative, and one smaller than any
        // double reads as 0.
        QCOMPARE(Val(u"-1e999"), -groesste);
        QCOMPARE(Val(u"1e-999"), 0.0);
        // plainNumber writes exponent form with only the digits the value carries, 14 significant
        // ones here.
        QCOMPARE(platform::plainNumber(handEingetragen), QStringLiteral("1.7976931348623E+308"));
        for (const double v : {groesste, -groesste, handEingetragen, 1e20, 1.5e-7, 123456789012345.0})
            QCOMPARE(Val(platform::plainNumber(v)), platform::roundHalfAway(v, 400));
    }

    void dates()
    {
        // dateSerial and dateFromSerial are inverse: 20.12.2001 is day 37245.
        QCOMPARE(platform::dateSerial(QDate(2001, 12, 20)), 37245);
        QCOMPARE(platform::dateFromSerial(37245), QDate(2001, 12, 20));
        QCOMPARE(platform::toDate(u"1.2.2003"), QDate(2003, 2, 1));
        // Two-digit years read as 03 → 2003 and 99 → 1999. Surrounding blanks, the ISO form and a
        // trailing time are accepted, while an impossible day or text that is no date gives an
        // invalid QDate.
        QCOMPARE(platform::toDate(u" 01.02.03 "), QDate(2003, 2, 1));
        QCOMPARE(platform::toDate(u"31.12.99"), QDate(1999, 12, 31));
        QCOMPARE(platform::toDate(u"2003-02-01"), QDate(2003, 2, 1));
        QCOMPARE(platform::toDate(u"01.01.2000 12:30"), QDate(2000, 1, 1));
        QVERIFY(!platform::toDate(u"31.02.2003").isValid());
        QVERIFY(!platform::toDate(u"abc").isValid());
        QVERIFY(!platform::toDate(u"").isValid());
        // Weekday abbreviations and month names are German and follow Qt's numbering: 16.12.2026
        // is a Wednesday, Mi, and month 3 is März.
        QCOMPARE(platform::weekdayShort(QDate(2026, 12, 16).dayOfWeek()), QStringLiteral("Mi"));
        QCOMPARE(platform::monthName(3), QStringLiteral("März"));
    }

    // A stored local time read back against now (TZ=Europe/Berlin): in the hour repeated
    // on 31.10.2027 the reading that has already come, never one an hour older; in the hour
    // skipped on 28.03.2027 the offset of either side, the same way; elsewhere the one moment.
    void storedLocalTime_data()
    {
        QTest::addColumn<QString>("gespeichert"); // as written, "dd.mm.yyyy hh:nn:ss"
        QTest::addColumn<QString>("jetztUtc");
        QTest::addColumn<QString>("erwartetUtc"); // empty: not read
        QTest::addColumn<QString>("erwartetLokal");

        // 31.10.2027: 03:00 summer time (01:00 UTC) becomes 02:00 winter time.
        QTest::newRow("Herbst, 02:05 Winterzeit gleich danach gelesen")
            << "31.10.2027 02:05:00" << "2027-10-31T01:05:03Z" << "2027-10-31T01:05:00Z" << "31.10.2027 02:05:00";
        // Now is exactly the winter-time reading, and that moment already counts as come.
        QTest::newRow("Herbst, genau jetzt") << "31.10.2027 02:05:00" << "2027-10-31T01:05:00Z"
                                             << "2027-10-31T01:05:00Z" << "31.10.2027 02:05:00";
        // One second before 01:05Z the winter reading still lies ahead, so the summer reading
        // 00:05Z, already past, is taken.
        QTest::newRow("Herbst, Winterzeit noch nicht erreicht")
            << "31.10.2027 02:05:00" << "2027-10-31T01:04:59Z" << "2027-10-31T00:05:00Z" << "31.10.2027 02:05:00";
        QTest::newRow("Herbst, in der Sommerzeit gelesen")
            << "31.10.2027 02:05:00" << "2027-10-31T00:10:00Z" << "2027-10-31T00:05:00Z" << "31.10.2027 02:05:00";
        // With both readings still ahead, the earlier summer-time one is taken.
        QTest::newRow("Herbst, beide noch voraus") << "31.10.2027 02:05:00" << "2027-10-31T00:00:00Z"
                                                   << "2027-10-31T00:05:00Z" << "31.10.2027 02:05:00";
        QTest::newRow("Herbst, Stunde vorbei") << "31.10.2027 02:05:00" << "2027-10-31T05:00:00Z"
                                               << "2027-10-31T01:05:00Z" << "31.10.2027 02:05:00";
        QTest::newRow("Herbst, 02:00:00 Winterzeit") << "31.10.2027 02:00:00" << "2027-10-31T01:00:00Z"
                                                     << "2027-10-31T01:00:00Z" << "31.10.2027 02:00:00";
        QTest::newRow("Herbst, 02:00:00 in der Sommerzeit")
            << "31.10.2027 02:00:00" << "2027-10-31T00:59:59Z" << "2027-10-31T00:00:00Z" << "31.10.2027 02:00:00";
        QTest::newRow("Herbst, 02:59:59 Winterzeit voraus")
            << "31.10.2027 02:59:59" << "2027-10-31T01:30:00Z" << "2027-10-31T00:59:59Z" << "31.10.2027 02:59:59";
        // 01:59:59 and 03:00:00 lie outside the repeated hour and keep their single offset.
        QTest::newRow("Herbst, 01:59:59 nur einmal") << "31.10.2027 01:59:59" << "2027-10-31T01:30:00Z"
                                                     << "2027-10-30T23:59:59Z" << "31.10.2027 01:59:59";
        QTest::newRow("Herbst, 03:00:00 nur einmal") << "31.10.2027 03:00:00" << "2027-10-31T01:30:00Z"
                                                     << "2027-10-31T02:00:00Z" << "31.10.2027 03:00:00";
        // 28.03.2027: 02:00 winter time (01:00 UTC) becomes 03:00 summer time.
        QTest::newRow("Frühjahr, 02:30 nach dem Sprung")
            << "28.03.2027 02:30:00" << "2027-03-28T01:10:00Z" << "2027-03-28T00:30:00Z" << "28.03.2027 01:30:00";
        QTest::newRow("Frühjahr, 02:30 später") << "28.03.2027 02:30:00" << "2027-03-28T02:00:00Z"
                                                << "2027-03-28T01:30:00Z" << "28.03.2027 03:30:00";
        QTest::newRow("Frühjahr, 02:30 vor dem Sprung")
            << "28.03.2027 02:30:00" << "2027-03-27T23:50:00Z" << "2027-03-28T00:30:00Z" << "28.03.2027 01:30:00";
        QTest::newRow("Frühjahr, 01:59:59") << "28.03.2027 01:59:59" << "2027-03-28T01:10:00Z"
                                            << "2027-03-28T00:59:59Z" << "28.03.2027 01:59:59";
        QTest::newRow("Frühjahr, 03:00:00") << "28.03.2027 03:00:00" << "2027-03-28T00:10:00Z"
                                            << "2027-03-28T01:00:00Z" << "28.03.2027 03:00:00";
        // Seconds may be missing in the stored text; the text written back always has them.
        QTest::newRow("gewöhnlicher Tag") << "15.05.2027 12:00" << "2027-05-15T09:00:00Z" << "2027-05-15T10:00:00Z"
                                          << "15.05.2027 12:00:00";
        // Outside a change a day's distance from now does not matter, and the winter offset gives
        // 07:00Z.
        QTest::newRow("Winter") << "16.12.2026 08:00:00" << "2026-12-17T09:00:00Z" << "2026-12-16T07:00:00Z"
                                << "16.12.2026 08:00:00";
        // Text that is no date, or an hour beyond 23, is not read.
        QTest::newRow("kein Datum") << "???" << "2027-10-31T01:05:03Z" << QString() << QString();
        QTest::newRow("unmögliche Uhrzeit") << "31.10.2027 25:05:00" << "2027-10-31T01:05:03Z" << QString()
                                            << QString();
    }

    void storedLocalTime()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, jetztUtc);
        QFETCH(QString, erwartetUtc);
        QFETCH(QString, erwartetLokal);
        // tzset makes the C library take up the changed TZ, so local conversions use the Berlin
        // rules.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // Now is handed over as a local time, the form the parser compares against.
        const QDateTime jetzt = QDateTime::fromString(jetztUtc, Qt::ISODate).toLocalTime();
        QDateTime gelesen;
        const bool ok = platform::parseStoredDateTime(gespeichert, jetzt, gelesen);
        QCOMPARE(ok, !erwartetUtc.isEmpty());
        if (!ok)
            return;
        QCOMPARE(gelesen.toUTC().toString(Qt::ISODate), erwartetUtc);
        QCOMPARE(gelesen.timeSpec(), Qt::LocalTime);
        QCOMPARE(platform::dateTimeText(gelesen), erwartetLokal);
        // Durations count from the moment read.
        QCOMPARE(gelesen.secsTo(jetzt), QDateTime::fromString(erwartetUtc, Qt::ISODate).secsTo(jetzt.toUTC()));
    }

    void folders()
    {
        // Once activated, the installation supplies the Windows and program folders.
        testsupport::Installation inst(false);
        inst.activate();
        QCOMPARE(WindowsOrdner(), inst.win);
        QCOMPARE(ProgrammOrdner(), inst.app);
        // TEMP ends in a slash inside a mixed-case folder. TempOrdner makes a quendra- subfolder
        // there that neither group nor others can read.
        qputenv("TEMP", (inst.root.path() + "/Mixed/").toLocal8Bit());
        const QString temp = TempOrdner();
        QVERIFY(temp.startsWith(inst.root.path() + "/Mixed/quendra-"));
        QVERIFY(QFileInfo(temp).isDir());
        QCOMPARE(QFileInfo(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        qunsetenv("TEMP");
    }

    void tempFolderStaysPrivate()
    {
        testsupport::Installation inst(false);
        inst.activate();
        const QString shared = inst.root.path() + "/shared";
        QDir().mkpath(shared);
        qputenv("TEMP", shared.toLocal8Bit());
        // An existing folder with the login name is reused even though it was created with read
        // and search rights for others; TempOrdner takes those rights away.
        const QString expected = shared + "/quendra-" + platform::loginName();
        QDir().mkpath(expected);
        QFile::setPermissions(expected, QFileDevice::Permissions(0x7755));
        QCOMPARE(TempOrdner(), expected);
        QCOMPARE(QFileInfo(expected).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther), QFileDevice::Permissions());
        // Only root can hand the folder to another owner. TempOrdner then picks a different
        // folder, owned by root.
        if (::getuid() == 0) {
            // A folder of that name that belongs to someone else is not used.
            QVERIFY(::chown(QFile::encodeName(expected).constData(), 65534, 65534) == 0);
            const QString other = TempOrdner();
            QVERIFY(other != expected);
            QVERIFY(QFileInfo(other).isDir());
            QCOMPARE(QFileInfo(other).ownerId(), uint(0));
        }
        qunsetenv("TEMP");
    }

    void resolverIgnoresCase()
    {
        QTemporaryDir dir;
        testsupport::writeFile(dir.path() + "/Sub/Astro.DCI", "x");
        // resolve matches every existing component ignoring case and returns the stored spelling,
        // and a file that does not exist yet keeps its own spelling inside the resolved folder.
        // slashes turns backslashes into slashes.
        QCOMPARE(platform::resolve(dir.path() + "/sub/astro.dci"), dir.path() + "/Sub/Astro.DCI");
        QCOMPARE(platform::resolveIn(dir.path() + "/Sub", "ASTRO.dci"), dir.path() + "/Sub/Astro.DCI");
        QCOMPARE(platform::resolve(dir.path() + "/sub/neu.txt"), dir.path() + "/Sub/neu.txt");
        QCOMPARE(platform::slashes("C:\\a\\b"), QStringLiteral("C:/a/b"));
    }
};

QTEST_GUILESS_MAIN(TstPlattform)
#include "tst_plattform.moc"
