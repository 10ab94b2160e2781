// Exchange lines and organizer rows: which lines an exchange load takes, what it reports,
// and the CSV row of the organizer export.
#include "entry/austausch.h"

#include <QtTest>

class TstAustausch : public QObject
{
    Q_OBJECT

  private slots:
    void zeilePruefen_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<bool>("gueltig");
        // The columns are date 8, vorlauf 4, nachlauf 4, filter 10, cycle 4 and name 7, so the
        // message starts at index 37; left(37) below is exactly the line without its message.
        const QString gut = QStringLiteral("202612244T  2T  Fr;Sa     1J  Anna   Weihnachten°°Feier");
        QTest::newRow("gültige Zeile") << gut << true;
        QTest::newRow("Codes klein") << QStringLiteral("202612244t  2t  -         1j  Alle   x") << true;
        QTest::newRow("ohne Codes-Strich") << QStringLiteral("20261224-   -   -         -   Alle   ?") << true;
        QTest::newRow("leere Zeile") << QString() << false;
        QTest::newRow("ohne Meldung") << gut.left(37) << false;
        // The header line of an appointment file is no exchange line.
        QTest::newRow("Kopfzeile einer Termindatei") << QStringLiteral("..Dorvelin 4.100000") << false;
        QTest::newRow("kein Datum") << QStringLiteral("20261324-   -   -         -   Alle   x") << false;
        QTest::newRow("Datum mit Buchstaben") << QStringLiteral("2026122x-   -   -         -   Alle   x") << false;
        // The date must be eight digits forming a real day; 31 February fails just like month 13.
        QTest::newRow("31. Februar") << QStringLiteral("20260231-   -   -         -   Alle   x") << false;
        QTest::newRow("falscher Vorlauf") << QStringLiteral("20261224XX  -   -         -   Alle   x") << false;
        // A code field may not be blank; unused codes are written as "-".
        QTest::newRow("leerer Nachlauf") << QStringLiteral("20261224-       -         -   Alle   x") << false;
        // A zero-length cycle is refused on import.
        QTest::newRow("Zyklus 0T") << QStringLiteral("20261224-   -   -         0T  Alle   x") << false;
        // The message may be up to 1024 characters; one more makes the line invalid.
        QTest::newRow("längste Meldung") << QStringLiteral("20261224-   -   -         -   Alle   ") +
                                                QString(1024, u'm')
                                         << true;
        QTest::newRow("zu lange Meldung")
            << QStringLiteral("20261224-   -   -         -   Alle   ") + QString(1025, u'm') << false;
    }

    void zeilePruefen()
    {
        QFETCH(QString, zeile);
        QFETCH(bool, gueltig);
        QCOMPARE(AustauschZeileGueltig(zeile), gueltig);
    }

    void atMeldungFragtVorher_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("uebernommen");
        // A message starting with @ is read as question@target. The question is dropped and
        // replaced by an empty one, so "@" alone, or a message without a second @, gets "@@" put
        // in front.
        QTest::newRow("Ziel ohne Frage") << "@/usr/bin/xterm"
                                         << "@@/usr/bin/xterm";
        QTest::newRow("leere Frage bleibt") << "@@notiz.txt"
                                            << "@@notiz.txt";
        // A stranger's question could hide what is opened: the default one names it.
        QTest::newRow("fremde Frage") << "@Tipps lesen?@/usr/bin/id"
                                      << "@@/usr/bin/id";
        QTest::newRow("fremde Frage mit Umbrüchen") << "@Bitte°°lesen°°@notiz.txt -x"
                                                    << "@@notiz.txt -x";
        // The question ends at the first @ after the leading one; any later @ belongs to the
        // target.
        QTest::newRow("Ziel mit @") << "@Frage@a@b.txt"
                                    << "@@a@b.txt";
        QTest::newRow("nur @") << "@"
                               << "@@";
        // Only a message starting with @ is touched.
        QTest::newRow("gewöhnliche Meldung") << "Mail an a@b.de"
                                             << "Mail an a@b.de";
    }

    void atMeldungFragtVorher()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, uebernommen);
        const QString kopf = QStringLiteral("20261224-   -   -         -   Alle   ");
        QCOMPARE(AustauschZeileUebernehmen(kopf + meldung), kopf + uebernommen);
    }

    void organizerZeile_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("zyklus");
        QTest::addColumn<QString>("zeile");
        // The date is shortened to dd.MM.yy, and ALARM and CATEGORY are 1 and 2 in every row.
        // Without a leading HH:MM, the time is 12:00.
        QTest::newRow("ohne Uhrzeit, täglich") << "24.12.2026"
                                               << "Bescherung"
                                               << "1T"
                                               << "24.12.26,12:00,1,2,Bescherung,1";
        // The time and one following blank leave the text, which is then cut to 16 characters:
        // "Zahnarzt Dr. Mus".
        QTest::newRow("Uhrzeit und langer Text, wöchentlich") << "05.01.2027"
                                                              << "09:30 Zahnarzt Dr. Mustermann in der Stadt"
                                                              << "1w"
                                                              << "05.01.27,09:30,1,2,Zahnarzt Dr. Mus,2";
        QTest::newRow("nur Uhrzeit, jährlich") << "01.03.2026"
                                               << "18:45"
                                               << "1J"
                                               << "01.03.26,18:45,1,2,,3";
        QTest::newRow("Uhrzeit ohne Blank") << "01.03.2026"
                                            << "18:45Kino"
                                            << "-"
                                            << "01.03.26,18:45,1,2,Kino,0";
        // A one-digit hour is no time, so the text stays whole and the time is 12:00.
        QTest::newRow("keine Uhrzeit: eine Ziffer") << "01.03.2026"
                                                    << "8:45 Kino"
                                                    << "2T"
                                                    << "01.03.26,12:00,1,2,8:45 Kino,0";
        // RRULE is 1 for 1T or 1t, 2 for 1w, 3 for 1J, and 0 for monthly, 2T and none.
        QTest::newRow("monatlich zählt nicht") << "31.12.2099"
                                               << "Jahresende"
                                               << "1M"
                                               << "31.12.99,12:00,1,2,Jahresende,0";
        QTest::newRow("genau 16 Zeichen") << "02.02.2026"
                                          << "1234567890abcdef"
                                          << "1t"
                                          << "02.02.26,12:00,1,2,1234567890abcdef,1";
        // Commas become semicolons and double quotes become single ones, which keeps exactly five
        // commas per row.
        QTest::newRow("Komma und Anführungszeichen") << "02.02.2026"
                                                     << "Brot, \"Milch\""
                                                     << "-"
                                                     << "02.02.26,12:00,1,2,Brot; 'Milch',0";
    }

    void organizerZeile()
    {
        QFETCH(QString, datum);
        QFETCH(QString, text);
        QFETCH(QString, zyklus);
        QFETCH(QString, zeile);
        QCOMPARE(OrganizerZeile(datum, text, zyklus), zeile);
        QCOMPARE(OrganizerZeile(datum, text, zyklus).count(u','), 5);
    }

    void bericht_data()
    {
        QTest::addColumn<int>("uebernommen");
        QTest::addColumn<int>("ungueltig");
        QTest::addColumn<int>("zuViele");
        QTest::addColumn<QString>("bericht");
        // Nothing invalid and nothing refused gives an empty report, even for an empty file.
        QTest::newRow("alles übernommen: nur der Klang") << 1 << 0 << 0 << QString();
        QTest::newRow("leere Datei") << 0 << 0 << 0 << QString();
        // The singular Zeile is used only for exactly one; 0 takes the plural.
        QTest::newRow("eine und eine") << 1 << 1 << 0 << "1 Zeile übernommen, 1 ungültige übersprungen";
        QTest::newRow("mehrere") << 3 << 4 << 0 << "3 Zeilen übernommen, 4 ungültige übersprungen";
        QTest::newRow("keine übernommen") << 0 << 2 << 0 << "0 Zeilen übernommen, 2 ungültige übersprungen";
        // The refused count follows after a ~, with the limit passed as the last argument of
        // AustauschBericht.
        QTest::newRow("Liste voll, eine zu viel")
            << 2 << 0 << 1
            << "2 Zeilen übernommen, 0 ungültige übersprungen~1 Zeile nicht übernommen: die Liste hat schon "
               "mehr als 30000 Termine.";
        QTest::newRow("Liste voll, mehrere zu viel")
            << 0 << 1 << 5
            << "0 Zeilen übernommen, 1 ungültige übersprungen~5 Zeilen nicht übernommen: die Liste hat schon "
               "mehr als 30000 Termine.";
    }

    // A load that took every line says so with its sound alone.
    void bericht()
    {
        QFETCH(int, uebernommen);
        QFETCH(int, ungueltig);
        QFETCH(int, zuViele);
        QFETCH(QString, bericht);
        QCOMPARE(AustauschBericht(uebernommen, ungueltig, zuViele, 30000), bericht);
    }

    // Six columns, matching the five commas of each OrganizerZeile row.
    void kopf() { QCOMPARE(OrganizerKopf(), QStringLiteral("DATE,TIME,ALARM,CATEGORY,TEXT,RRULE")); }
};

QTEST_GUILESS_MAIN(TstAustausch)
#include "tst_austausch.moc"
