// The picture of the day on the title card and the lines of the about box.
#include "base/programm.h"
#include "entry/feierbild.h"
#include "entry/infotext.h"

#include <QtTest>

class TstTitelInfo : public QObject
{
    Q_OBJECT

  private slots:
    void feierbild_data()
    {
        // FeierBild gives the index of the picture for a date, or -1 when the date has none.
        QTest::addColumn<QDate>("datum");
        QTest::addColumn<int>("bild");
        // 24 to 26 December share picture 0, and 27 December has none.
        QTest::newRow("Heiligabend") << QDate(2026, 12, 24) << 0;
        QTest::newRow("2. Weihnachtstag") << QDate(1999, 12, 26) << 0;
        QTest::newRow("27. Dezember") << QDate(2026, 12, 27) << -1;
        QTest::newRow("Nikolaus") << QDate(2026, 12, 6) << 1;
        // From 9 to 23 December the advent picture 6 is shown; 8 December has none.
        QTest::newRow("Advent Anfang") << QDate(2026, 12, 9) << 6;
        QTest::newRow("Advent Ende") << QDate(2026, 12, 23) << 6;
        QTest::newRow("8. Dezember") << QDate(2026, 12, 8) << -1;
        // On the date of the start of winter, which depends on the year (22 December 2002, 21
        // December 2000), its picture 5 replaces advent; on 22 December 2026 advent stays.
        QTest::newRow("Winteranfang 2002 statt Advent") << QDate(2002, 12, 22) << 5;
        QTest::newRow("22.12. anderer Jahre: Advent") << QDate(2026, 12, 22) << 6;
        QTest::newRow("Winteranfang 2000") << QDate(2000, 12, 21) << 5;
        // Easter Sunday and Easter Monday, whose dates depend on the year, give picture 9, but
        // Easter Sunday 2009 gives -1.
        QTest::newRow("Ostersonntag 2000") << QDate(2000, 4, 23) << 9;
        QTest::newRow("Ostermontag 2002 im April") << QDate(2002, 4, 1) << 9;
        QTest::newRow("Ostern 2009 fehlt") << QDate(2009, 4, 12) << -1;
        // The start of spring is also tied to the year: 21 March 2003 gives 2, while 20 March 2000
        // gives nothing.
        QTest::newRow("Frühlingsanfang 2003") << QDate(2003, 3, 21) << 2;
        QTest::newRow("kein Frühlingsanfang 2000") << QDate(2000, 3, 20) << -1;
        QTest::newRow("Herbstanfang 2006") << QDate(2006, 9, 23) << 4;
        QTest::newRow("Sommeranfang") << QDate(2026, 6, 21) << 3;
        QTest::newRow("Ende November") << QDate(2026, 11, 29) << 8;
        // 31 December and 1 January share picture 7; 2 January has none.
        QTest::newRow("Neujahr") << QDate(2027, 1, 1) << 7;
        QTest::newRow("Silvester") << QDate(2026, 12, 31) << 7;
        QTest::newRow("2. Januar") << QDate(2027, 1, 2) << -1;
    }

    void feierbild()
    {
        QFETCH(QDate, datum);
        QFETCH(int, bild);
        QCOMPARE(FeierBild(datum), bild);
    }

    void titelAuslassen_data()
    {
        QTest::addColumn<QString>("titelAus");
        // laufzeit is the time the system has been running, in milliseconds.
        QTest::addColumn<qint64>("laufzeit");
        QTest::addColumn<bool>("aus");
        // The title is skipped for a setting of 1, read as a number so "1.0" counts too, or when
        // the system has run less than 40000 ms: 39999 skips it and 40000 shows it.
        QTest::newRow("fehlt") << "" << qint64(3600000) << false;
        QTest::newRow("0") << "0" << qint64(3600000) << false;
        QTest::newRow("1") << "1" << qint64(3600000) << true;
        QTest::newRow("1.0 zählt als 1") << "1.0" << qint64(3600000) << true;
        QTest::newRow("2") << "2" << qint64(3600000) << false;
        QTest::newRow("System eben gestartet") << "0" << qint64(39999) << true;
        QTest::newRow("System 40 Sekunden alt") << "0" << qint64(40000) << false;
    }

    void titelAuslassen()
    {
        QFETCH(QString, titelAus);
        QFETCH(qint64, laufzeit);
        QFETCH(bool, aus);
        QCOMPARE(TitelAuslassen(titelAus, laufzeit), aus);
    }

    void infoZeilen_data()
    {
        QTest::addColumn<QString>("benutzer");
        QTest::addColumn<QString>("daten");
        QTest::addColumn<QString>("paket");
        QTest::addColumn<QDateTime>("freigabe");
        QTest::addColumn<QStringList>("zeilen");
        const QString version = QStringLiteral("Version ") + VersionsAnzeige();
        // Each folder segment gets a capital first letter, and the release time loses its seconds,
        // so 07:04:59 shows as 07:04.
        QTest::newRow("alles bekannt") << "Tester"
                                       << "/srv/termine/gemeinsam"
                                       << "f" << QDateTime(QDate(2026, 3, 5), QTime(7, 4, 59))
                                       << QStringList{"Benutzername / Rechnerstation: Tester",
                                                      "Daten-Ordner: /Srv/Termine/Gemeinsam",
                                                      "Modul-Paket: Installiert ist f und benötigt wird e", version,
                                                      "Freigabe am 05.03.2026 um 07:04"};
        // Without a user the user line is left out, without a data folder the program folder is
        // listed as "Ordner:", and a null release time gives "Freigabe Unbekannt".
        QTest::newRow("ohne Benutzer, Datenordner, Paket und Datei")
            << ""
            << ""
            << "?" << QDateTime()
            << QStringList{"Ordner: /Opt/Quendra", "Modul-Paket: Installiert ist ? und benötigt wird e", version,
                           "Freigabe Unbekannt"};
    }

    void infoZeilen()
    {
        QFETCH(QString, benutzer);
        QFETCH(QString, daten);
        QFETCH(QString, paket);
        QFETCH(QDateTime, freigabe);
        QFETCH(QStringList, zeilen);
        InfoAngaben a;
        a.benutzer = benutzer;
        a.datenOrdner = daten;
        a.programmOrdner = QStringLiteral("/opt/quendra");
        a.modulPaket = paket;
        a.freigabe = freigabe;
        // InfoZeilen joins the lines with CR LF.
        QCOMPARE(InfoZeilen(a), zeilen.join(QStringLiteral("\r\n")));
    }

    void infoTitel()
    {
        // The title is "Infos über", the given name, "·" and the version text.
        QCOMPARE(InfoTitel(QStringLiteral("Dorvel")),
                 QStringLiteral("Infos über Dorvel · Version ") + VersionsAnzeige());
    }
};

QTEST_GUILESS_MAIN(TstTitelInfo)
#include "tst_titelinfo.moc"
