// Birthdays from address lists: the rows of the selection, which of them the appointment
// list holds, and the appointments an import makes of them.
#include "dialogs/geburtstage.h"

#include "dialogs/kelmaro.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// An address line with surname, first name and birthday in fields 2, 3 and 21.
QString adresse(const QString &nachname, const QString &vorname, const QString &geburtstag)
{
    // QStringList(21) holds 21 empty strings, so the joined line has 20 tabs and the birthday is
    // its last field; the leading "1" fills field 1.
    QStringList f(21);
    f[0] = QStringLiteral("1");
    f[1] = nachname;
    f[2] = vorname;
    f[20] = geburtstag;
    return f.join(u'\t');
}

} // namespace

// One installation serves the whole class, activated once in initTestCase; its win folder holds
// the Quendra.ini that listenOrdner rewrites.
class TstGeburtstage : public QObject
{
    Q_OBJECT

    testsupport::Installation m_inst{false};

private slots:
    void initTestCase() { m_inst.activate(); }

    void zeile_data()
    {
        QTest::addColumn<QString>("adresszeile");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("full date") << adresse("Muster", "Anna", "24.12.1960") << "24.12.1960 Anna Muster";
        QTest::newRow("day and month") << adresse("Muster", "Anna", "24.12.") << "24.12.???? Anna Muster";
        QTest::newRow("two-digit year") << adresse("Muster", "Anna", "24.12.60") << "24.12.1960 Anna Muster";
        QTest::newRow("short day and month") << adresse("Muster", "Anna", "1.2.1960") << "01.02.1960 Anna Muster";
        QTest::newRow("29 February without year") << adresse("Muster", "Anna", "29.02.") << "";
        QTest::newRow("29 February with year") << adresse("Muster", "Anna", "29.02.1964") << "29.02.1964 Anna Muster";
        QTest::newRow("blanks trimmed") << adresse("  Muster ", " Anna ", " 24.12.1960 ") << "24.12.1960 Anna Muster";
        QTest::newRow("no first name") << adresse("Muster", "", "24.12.1960") << "24.12.1960 Muster";
        QTest::newRow("no birthday") << adresse("Muster", "Anna", "") << "";
        QTest::newRow("no date") << adresse("Muster", "Anna", "Weihnachten") << "";
        QTest::newRow("impossible day") << adresse("Muster", "Anna", "31.02.1960") << "";
        QTest::newRow("no tab") << "Muster Anna 24.12.1960" << "";
        QTest::newRow("field 22 ignored") << adresse("Muster", "Anna", "24.12.1960") + "\t01.01.1999"
                                          << "24.12.1960 Anna Muster";
    }
    void zeile()
    {
        QFETCH(QString, adresszeile);
        QFETCH(QString, erwartet);
        QCOMPARE(GeburtstagsZeile(adresszeile), erwartet);
    }

    // A file: repeats go, a line without tab after a birthday gives nothing, the order is kept.
    void datei()
    {
        QTemporaryDir dir;
        // Latin-1 bytes because of the umlaut in Müller; the Zeta line repeats, and the line
        // endings mix CR LF and LF.
        const QByteArray b = (adresse("Zeta", "Zora", "01.01.1970") + "\r\n" + "ohne Tabulator\r\n"
                              + adresse(QStringLiteral("Müller"), "Anna", "24.12.") + "\r\n" + adresse("Zeta", "Zora", "01.01.1970")
                              + "\n")
                                 .toLatin1();
        testsupport::writeFile(dir.filePath("Freunde.dat"), b);
        QStringList z;
        // AdresslistenDatei turns folder and list name into the file path, here Freunde.dat in the
        // folder.
        QVERIFY(GeburtstageLesen(AdresslistenDatei(dir.path(), "Freunde"), z));
        QCOMPARE(z, (QStringList{"01.01.1970 Zora Zeta", QStringLiteral("24.12.???? Anna Müller")}));
        // A missing file returns false, and z, filled by the call before, comes back empty.
        QVERIFY(!GeburtstageLesen(dir.filePath("fehlt.dat"), z));
        QVERIFY(z.isEmpty());
    }

    void vorhanden_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("erwartet");
        QTest::newRow("held with formula date") << "24.12.1960 Anna Muster" << true;
        QTest::newRow("year unknown matches any year") << "03.05.???? Bernd Beispiel" << true;
        QTest::newRow("other person") << "24.12.1960 Carla Muster" << false;
        QTest::newRow("same name other day") << "25.12.1960 Anna Muster" << false;
        QTest::newRow("brackets in the name literal") << "07.07.???? Dora [Büro]" << true;
        QTest::newRow("bracket name not a list") << "07.07.???? Dora [xyz]" << false;
    }
    void vorhanden()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, erwartet);
        const QStringList anzeige{
            QStringLiteral("24.12.2026 Do: Geburtstag: Anna Muster wird {DiffJa:24.12.1960} alt"),
            QStringLiteral("03.05.2027 Mo: Geburtstag: Bernd Beispiel"),
            QStringLiteral("07.07.2027 Mi: Geburtstag: Dora [Büro]"),
            QStringLiteral("07.07.2027 Mi: Geburtstag: Dora y"),
        };
        QCOMPARE(GeburtstagVorhanden(zeile, anzeige), erwartet);
    }

    // A row with a year keeps its birth date and gets a message with a {DiffJa:…} age formula;
    // without a year the date is placed in the year of heute, and 29.02. becomes 28.02. in a year
    // without 29 February.
    void termin_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QDate>("heute");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("full date") << "24.12.1960 Anna Muster" << QDate(2026, 12, 16) << "24.12.1960"
                                   << "Geburtstag: Anna Muster wird {DiffJa:24.12.1960} alt";
        QTest::newRow("no year takes this year") << "03.05.???? Bernd" << QDate(2026, 12, 16) << "03.05.2026"
                                                 << "Geburtstag: Bernd";
        QTest::newRow("29 February in a leap year") << "29.02.???? Lea" << QDate(2028, 1, 5) << "29.02.2028"
                                                    << "Geburtstag: Lea";
        QTest::newRow("29 February in another year") << "29.02.???? Lea" << QDate(2026, 1, 5) << "28.02.2026"
                                                     << "Geburtstag: Lea";
        QTest::newRow("29 February with year") << "29.02.1964 Lea" << QDate(2026, 1, 5) << "29.02.1964"
                                               << "Geburtstag: Lea wird {DiffJa:29.02.1964} alt";
    }
    void termin()
    {
        QFETCH(QString, zeile);
        QFETCH(QDate, heute);
        QFETCH(QString, datum);
        QFETCH(QString, meldung);
        const GeburtstagsTermin t = GeburtstagAlsTermin(zeile, heute);
        QCOMPARE(t.datum, datum);
        // Every birthday appointment repeats yearly with cycle 1J.
        QCOMPARE(t.zyklus, QStringLiteral("1J"));
        QCOMPARE(t.meldung, meldung);
    }

    // Only the appointments the table took are counted, and the box text follows the count.
    void importieren()
    {
        QStringList angenommen;
        // The callback accepts only the first two appointments and returns 0 for the rest;
        // GeburtstageImportieren counts the accepted ones.
        int frei = 2;
        const int n = GeburtstageImportieren(
            {"24.12.1960 Anna", "03.05.???? Bernd", "01.01.1970 Carla"},
            [&](const GeburtstagsTermin &t) {
                if (frei == 0)
                    return 0;
                --frei;
                angenommen << t.datum;
                return 1;
            },
            QDate(2026, 12, 16));
        QCOMPARE(n, 2);
        // Carla was refused; Bernd, without a year, got 2026, the year of the date passed last.
        QCOMPARE(angenommen, (QStringList{"24.12.1960", "03.05.2026"}));
        // The box text uses "wurden … Geburtstage" for a count above one and "wurde … Geburtstag"
        // for one.
        QCOMPARE(GeburtstageImportText(3),
                 QStringLiteral("Es wurden 3 Geburtstage am Ende der Termin-Liste eingefügt.\r\n"
                                "Wenn Sie Ihre Daten speichern, werden die neuen Termine automatisch einsortiert."));
        QVERIFY(GeburtstageImportText(1).startsWith(
            QStringLiteral("Es wurde 1 Geburtstag am Ende der Termin-Liste eingefügt.\r\n")));
    }

    void listenOrdner()
    {
        QTemporaryDir dir;
        testsupport::writeFile(dir.filePath("b.dat"), "");
        testsupport::writeFile(dir.filePath("A.DAT"), "");
        testsupport::writeFile(dir.filePath("c.txt"), "");
        // Only .dat files count, in any case of the extension; names come without extension,
        // ordered ignoring case, so A comes before b.
        QCOMPARE(AdresslistenNamen(dir.path()), (QStringList{"A", "b"}));
        // A null folder gives no names.
        QVERIFY(AdresslistenNamen(QString()).isEmpty());
        const QString ini = m_inst.win + "/Quendra.ini";
        testsupport::writeFile(ini, "[Kelmaro]\r\nDir=/nur/dir\r\n");
        // With only Dir set, the data folder is Dir.
        QCOMPARE(KelmaroDatenOrdner(), QStringLiteral("/nur/dir"));
        testsupport::writeFile(ini, "[Kelmaro]\r\nDir=/nur/dir\r\nDirData=C:\\daten\r\n");
        // DirData wins over Dir and its backslashes become slashes; KelmaroOrdner still returns
        // Dir.
        QCOMPARE(KelmaroDatenOrdner(), QStringLiteral("C:/daten"));
        QCOMPARE(KelmaroOrdner(), QStringLiteral("/nur/dir"));
    }
};

QTEST_GUILESS_MAIN(TstGeburtstage)
#include "tst_geburtstage.moc"
