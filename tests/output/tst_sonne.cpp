// Sun times: the expected texts and floats come from an independent computation of the
// same approximation (double steps, then 32-bit floats for rise, set and culmination).
#include "base/ini.h"
#include "output/sonne.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Section that holds MESZ, NordBreite, OstLänge and Sonnenzeit; only UT is written under
// "Allgemein".
const QString kDorvel = QStringLiteral("Dorvel");

// Lets a multi-line expected text sit in one literal: each '|' becomes CR LF, so "a|b" gives
// "a\r\nb"; no line break is added at the end, matching the texts compared here.
QString zeilen(const char *text)
{
    return QString::fromUtf8(text).replace(u'|', QStringLiteral("\r\n"));
}

} // namespace

// Registers Sonnenlauf with the meta-type system so polar_data can use it as a column type and
// polar can QFETCH it.
Q_DECLARE_METATYPE(Sonnenlauf)

class TstSonne : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

    // Writes the settings of one row; empty values leave the key out (its default).
    void einstellen(const QString &mesz, const QString &ut, const QString &breite, const QString &laenge)
    {
        // Deleting the whole file, not single keys, makes every row start from the defaults, so a
        // UT or position written for an earlier row cannot carry into the next.
        QFile::remove(inst.win + QStringLiteral("/Quendra.ini"));
        const auto schreiben = [](const QString &abschnitt, const QString &schluessel, const QString &wert) {
            if (!wert.isEmpty())
                IniSchreiben(QString(), abschnitt, schluessel, wert);
        };
        schreiben(kDorvel, QStringLiteral("MESZ"), mesz);
        schreiben(QStringLiteral("Allgemein"), QStringLiteral("UT"), ut);
        schreiben(kDorvel, QStringLiteral("NordBreite"), breite);
        schreiben(kDorvel, QStringLiteral("OstLänge"), laenge);
    }

private slots:
    // The installation must be active before the first slot writes or removes the settings file.
    void initTestCase() { inst.activate(); }

    // Rows share one layout: the date as dd.MM.yyyy, four setting strings and the full expected
    // text; comparing a row with "Vorgaben Mittsommer" shows what its one setting changes.
    void text_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("mesz");
        QTest::addColumn<QString>("ut");
        QTest::addColumn<QString>("breite");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<QString>("erwartet");

        QTest::newRow("Vorgaben Mittsommer") << "21.06.2001" << "" << "" << "" << ""
            << zeilen("04:50 Sonnenaufgang|21:50 Sonnenuntergang|13:20 Kulmination (MESZ)");
        // Against the defaults row the same day moves every time exactly one hour later, while the
        // zone label stays (MESZ).
        QTest::newRow("UT 2: eine Stunde später") << "21.06.2001" << "" << "2" << "" << ""
            << zeilen("05:50 Sonnenaufgang|22:50 Sonnenuntergang|14:20 Kulmination (MESZ)");
        // MESZ 0 takes the daylight-saving hour away (04:50 becomes 03:50) and drops the zone
        // label entirely.
        QTest::newRow("MESZ aus: ohne Zone") << "21.06.2001" << "0" << "" << "" << ""
            << zeilen("03:50 Sonnenaufgang|20:50 Sonnenuntergang|12:20 Kulmination");
        // Even with UT 0 a December date is labelled (MEZ): while MESZ is on, the label follows
        // the date.
        QTest::newRow("UT 0 im Winter") << "21.12.2001" << "" << "0" << "" << ""
            << zeilen("07:40 Sonnenaufgang|15:00 Sonnenuntergang|11:20 Kulmination (MEZ)");
        // 25.03.2001 is the last Sunday in March, since 01.05.2001 is a Tuesday; the Saturday
        // before still shows MEZ, the Sunday itself already MESZ one hour later.
        QTest::newRow("Tag vor Sommerzeit") << "24.03.2001" << "" << "" << "" << ""
            << zeilen("06:10 Sonnenaufgang|18:40 Sonnenuntergang|12:20 Kulmination (MEZ)");
        QTest::newRow("erster Sommerzeittag") << "25.03.2001" << "" << "" << "" << ""
            << zeilen("07:10 Sonnenaufgang|19:40 Sonnenuntergang|13:20 Kulmination (MESZ)");
        // 28.10.2001 is the last Sunday in October: the whole switch day is computed in MEZ, the
        // Saturday before still in MESZ.
        QTest::newRow("letzter Sommerzeittag") << "27.10.2001" << "" << "" << "" << ""
            << zeilen("08:10 Sonnenaufgang|17:50 Sonnenuntergang|13:00 Kulmination (MESZ)");
        QTest::newRow("Umstellung auf Winterzeit") << "28.10.2001" << "" << "" << "" << ""
            << zeilen("07:10 Sonnenaufgang|16:50 Sonnenuntergang|12:00 Kulmination (MEZ)");
        QTest::newRow("Neujahr") << "01.01.2024" << "" << "" << "" << ""
            << zeilen("08:40 Sonnenaufgang|16:00 Sonnenuntergang|12:20 Kulmination (MEZ)");
        QTest::newRow("August") << "15.08.2023" << "" << "" << "" << ""
            << zeilen("06:00 Sonnenaufgang|20:50 Sonnenuntergang|13:20 Kulmination (MESZ)");
        QTest::newRow("September") << "30.09.2010" << "" << "" << "" << ""
            << zeilen("07:20 Sonnenaufgang|19:00 Sonnenuntergang|13:10 Kulmination (MESZ)");
        // The same day and month in another year gives the identical text at the ten-minute steps
        // shown.
        QTest::newRow("anderes Jahr, gleicher Tag") << "21.06.2050" << "" << "" << "" << ""
            << zeilen("04:50 Sonnenaufgang|21:50 Sonnenuntergang|13:20 Kulmination (MESZ)");
        // Positions are in degrees.minutesseconds form: 48.0820 stands for 48° 08' 20", converted
        // as the position slot checks.
        QTest::newRow("Sekunden in der Position") << "05.11.2015" << "" << "" << "48.0820" << "11.3430"
            << zeilen("07:10 Sonnenaufgang|16:50 Sonnenuntergang|12:00 Kulmination (MEZ)");
        // A fractional zone of 5.5 is accepted as five and a half hours.
        QTest::newRow("halbe Stunde Zone") << "10.07.2030" << "" << "5.5" << "28.3640" << "77.1230"
            << zeilen("06:30 Sonnenaufgang|20:20 Sonnenuntergang|13:30 Kulmination (MESZ)");
        // Float rounding edges: in double the set is 17:14.99999 (17:10); stored as a
        // 32-bit float it is exactly 17.25 and shows 17:20.
        QTest::newRow("Float-Kante Untergang") << "12.02.2001" << "" << "" << "" << "9.4508"
            << zeilen("08:00 Sonnenaufgang|17:20 Sonnenuntergang|12:40 Kulmination (MEZ)");
        // The culmination worked out in floats is 12:26.00000 (12:30), in double 12:25.99999.
        QTest::newRow("Float-Kante Kulmination") << "12.01.2001" << "" << "" << "" << "10.2454"
            << zeilen("08:30 Sonnenaufgang|16:20 Sonnenuntergang|12:30 Kulmination (MEZ)");
        // Here the float lies below the double: 19:46.00005 becomes 19:45.99995 (19:40).
        QTest::newRow("Float-Kante nach unten") << "29.03.2001" << "" << "" << "" << "10.0202"
            << zeilen("07:00 Sonnenaufgang|19:40 Sonnenuntergang|13:20 Kulmination (MESZ)");
        // South of the equator the June date still carries the (MESZ) label, which depends on the
        // date, not on the latitude.
        QTest::newRow("Süden und Osten") << "21.06.2001" << "" << "10" << "-33.52" << "151.13"
            << zeilen("08:00 Sonnenaufgang|17:50 Sonnenuntergang|13:00 Kulmination (MESZ)");
        // Negative longitude and UT -5 describe a place west of Greenwich; with MESZ 0 there is no
        // zone label.
        QTest::newRow("Westen") << "15.01.2020" << "0" << "-5" << "40.4250" << "-74.0023"
            << zeilen("07:20 Sonnenaufgang|16:50 Sonnenuntergang|12:00 Kulmination");
        // The latitude "Hamburg" is read as 0, so the text is computed as at the equator: 07:00 to
        // 19:10.
        QTest::newRow("Text statt Zahl gilt als 0") << "21.06.2001" << "" << "0" << "Hamburg" << "0"
            << zeilen("07:00 Sonnenaufgang|19:10 Sonnenuntergang|13:00 Kulmination (MESZ)");
    }

    // Each row rewrites the settings, reads them back, and requires the sun times to be on and the
    // course to be normal before the text is compared.
    void text()
    {
        QFETCH(QString, datum);
        QFETCH(QString, mesz);
        QFETCH(QString, ut);
        QFETCH(QString, breite);
        QFETCH(QString, laenge);
        QFETCH(QString, erwartet);
        einstellen(mesz, ut, breite, laenge);
        // Read after einstellen so the settings reflect the file just written.
        const SonnenEinstellungen e = SonnenEinstellungen::lesen();
        QVERIFY(e.an);
        const Sonnenzeiten z = SonnenzeitenRechnen(e, QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(z.lauf, Sonnenlauf::Normal);
        QCOMPARE(SonnenText(z), erwartet);
    }

    // The stored times are exactly the floats of the independent computation.
    void floats_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("laenge");
        QTest::addColumn<float>("aufgang");
        QTest::addColumn<float>("untergang");
        QTest::addColumn<float>("kulmination");
        // Times are hours as decimals: 4.8205 h is 04:49.23, 21.8396 h is 21:50.38 and 13.3301 h
        // is 13:19.80.
        QTest::newRow("Vorgaben") << "21.06.2001" << "" << 4.8205246925354f << 21.839588165283203f
                                  << 13.330057144165039f;
        // 17.25f is exactly representable, and 0.25 h is the 17:15 named in the comment above the
        // matching text row.
        QTest::newRow("Float-Kante") << "12.02.2001" << "9.4508" << 7.926933765411377f << 17.25f
                                     << 12.58846664428711f;
    }

    void floats()
    {
        QFETCH(QString, datum);
        QFETCH(QString, laenge);
        QFETCH(float, aufgang);
        QFETCH(float, untergang);
        QFETCH(float, kulmination);
        // Only the longitude varies; zone, daylight saving and latitude keep their defaults.
        einstellen(QString(), QString(), QString(), laenge);
        const Sonnenzeiten z =
            SonnenzeitenRechnen(SonnenEinstellungen::lesen(), QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(z.aufgang, aufgang);
        QCOMPARE(z.untergang, untergang);
        QCOMPARE(z.kulmination, kulmination);
    }

    void position_data()
    {
        QTest::addColumn<double>("dmmss");
        QTest::addColumn<double>("grad");
        QTest::newRow("53.48") << 53.48 << 53.8;
        // 10.25 is 10 degrees 25 minutes: 10 + 25/60 = 10.416666…; the next row adds 30 seconds:
        // 53 + 48/60 + 30/3600 = 53.808333.
        QTest::newRow("10.25") << 10.25 << 10.416666666666666;
        QTest::newRow("Sekunden") << 53.4830 << 53.80833333333333;
        // The sign applies to the whole value: -33.52 gives -(33 + 52/60) = -33.866667.
        QTest::newRow("negativ") << -33.52 << -33.86666666666667;
        QTest::newRow("null") << 0.0 << 0.0;
    }

    void position()
    {
        QFETCH(double, dmmss);
        QFETCH(double, grad);
        // Decimal inputs like 53.48 are not exact in binary, so a tolerance of 1e-9 is used; on
        // failure the message shows the result with 17 significant digits.
        QVERIFY2(std::fabs(PositionInGrad(dmmss) - grad) < 1e-9, qPrintable(QString::number(PositionInGrad(dmmss), 'g', 17)));
    }

    // Beyond the polar circles and at the poles there is no rise or set: a clear text,
    // never a time.
    void polar_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("breite");
        QTest::addColumn<QString>("ut");
        QTest::addColumn<Sonnenlauf>("lauf");
        QTest::newRow("Norden im Winter") << "21.12.2001" << "70" << "" << Sonnenlauf::Polarnacht;
        QTest::newRow("Norden im Sommer") << "21.06.2001" << "70" << "" << Sonnenlauf::Polartag;
        // At -70 the December date brings polar day, the mirror of the northern rows.
        QTest::newRow("Süden im Winter") << "21.12.2001" << "-70" << "" << Sonnenlauf::Polartag;
        QTest::newRow("Nordpol im Sommer") << "21.06.2001" << "90" << "" << Sonnenlauf::Polartag;
        QTest::newRow("Nordpol im Winter") << "21.12.2001" << "90" << "" << Sonnenlauf::Polarnacht;
        QTest::newRow("Südpol im Sommer") << "21.06.2001" << "-90" << "" << Sonnenlauf::Polarnacht;
        // A zone of 1e300 hours leaves no clock time to compute, so the course is Unbestimmt
        // rather than a polar case.
        QTest::newRow("Zone ohne Uhrzeit") << "21.06.2001" << "" << "1e300" << Sonnenlauf::Unbestimmt;
    }

    void polar()
    {
        QFETCH(QString, datum);
        QFETCH(QString, breite);
        QFETCH(QString, ut);
        QFETCH(Sonnenlauf, lauf);
        // Only latitude and zone are written; the longitude keeps its default.
        einstellen(QString(), ut, breite, QString());
        const Sonnenzeiten z =
            SonnenzeitenRechnen(SonnenEinstellungen::lesen(), QDate::fromString(datum, QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(z.lauf, lauf);
        const QString text = SonnenText(z);
        // No colon means no clock time slipped into the text in any of the three cases.
        QVERIFY(!text.contains(u':'));
        const char *erwartet = lauf == Sonnenlauf::Polartag     ? "Sonne geht nicht unter\r\n(Polartag)"
                               : lauf == Sonnenlauf::Polarnacht ? "Sonne geht nicht auf\r\n(Polarnacht)"
                                                                : "Keine Sonnenzeiten\r\n(Position prüfen)";
        QCOMPARE(text, QString::fromUtf8(erwartet));
    }

    // Sun times are on while no Sonnenzeit key exists; writing 0 switches them off, and the
    // tooltip names the date as dd.MM.yyyy.
    void schalter()
    {
        einstellen(QString(), QString(), QString(), QString());
        QVERIFY(SonnenEinstellungen::lesen().an);
        IniSchreiben(QString(), kDorvel, QStringLiteral("Sonnenzeit"), QStringLiteral("0"));
        QVERIFY(!SonnenEinstellungen::lesen().an);
        QCOMPARE(SonnenTooltip(QDate(2001, 6, 21)), QStringLiteral("Tages- und Nachtstunden für den 21.06.2001"));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstSonne)
#include "tst_sonne.moc"
