// The text page of the single-appointment print.
#include "entry/einzeldruck.h"

#include <QtTest>

class TstEinzeldruck : public QObject
{
    Q_OBJECT

  private slots:
    void text_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("bis");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("erwartet");
        // 20.12 to 26.12 gives Meldebereich 6,0 Tage, with a decimal comma. Each date carries its
        // weekday and week number, 20.12.2026 being the Sunday that closes week 51. The message's
        // CRLF passes through unchanged.
        QTest::newRow("Bereich über Tage") << "24.12.2026"
                                           << "20.12.2026"
                                           << "26.12.2026"
                                           << "Weihnachtsfeier\r\nim Büro"
                                           << "\r\n\r\nTermin für 24.12.2026 (Do, 52.Woche)\r\n\r\n"
                                              "Weihnachtsfeier\r\nim Büro"
                                              "\r\n\r\n\r\n\r\n\r\nMelden vom 20.12.2026 (So, 51.Woche)\r\n"
                                              "       bis 26.12.2026 (Sa, 52.Woche)\r\n\r\n"
                                              "Meldebereich 6,0 Tage\r\n\r\n\r\n"
                                              "Melden an : Anna\r\nFilter    : Fr;Sa\r\nZyklus    : 1J\r\n\r\n\r\n";
        // 01.01.2027 is a Friday and is shown in week 53, the last week of 2026 under ISO 8601
        // numbering. Equal von and bis give 0 Sekunden, and a ~ in the message becomes CRLF.
        QTest::newRow("ein Tag, Jahreswechsel, Tilde in der Meldung")
            << "01.01.2027"
            << "01.01.2027"
            << "01.01.2027"
            << "Neujahr~Sekt"
            << "\r\n\r\nTermin für 01.01.2027 (Fr, 53.Woche)\r\n\r\n"
               "Neujahr\r\nSekt"
               "\r\n\r\n\r\n\r\n\r\nMelden vom 01.01.2027 (Fr, 53.Woche)\r\n"
               "       bis 01.01.2027 (Fr, 53.Woche)\r\n\r\n"
               "Meldebereich 0 Sekunden\r\n\r\n\r\n"
               "Melden an : Anna\r\nFilter    : Fr;Sa\r\nZyklus    : 1J\r\n\r\n\r\n";
    }

    void text()
    {
        QFETCH(QString, datum);
        QFETCH(QString, von);
        QFETCH(QString, bis);
        QFETCH(QString, meldung);
        QFETCH(QString, erwartet);
        EinzelDruckAngaben a;
        a.datum = datum;
        a.von = von;
        a.bis = bis;
        a.meldung = meldung;
        // The recipient, filter and cycle appear verbatim in the trailer, after labels padded to
        // one width.
        a.meldenAn = QStringLiteral("Anna");
        a.filter = QStringLiteral("Fr;Sa");
        a.zyklus = QStringLiteral("1J");
        QCOMPARE(EinzelDruckText(a), erwartet);
    }
};

QTEST_GUILESS_MAIN(TstEinzeldruck)
#include "tst_einzeldruck.moc"
