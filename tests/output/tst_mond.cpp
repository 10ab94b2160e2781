// Moon phase: ages and phase names from an independent computation of the mean-lunation
// count, and the moon text with the lines of the moon feed file.
#include "base/ini.h"
#include "output/mond.h"
#include "testsupport.h"

#include <QtTest>

namespace {

QDateTime zeit(const char *text)
{
    // Parses a local date and time with seconds, which the phase rows need to minute precision.
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

class TstMond : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase()
    {
        inst.activate();
        // Feed file with entries for 21 to 23 June 2001 in different spellings: "~" and "_"
        // separators, a "Mond:" prefix followed only by "Unt", and lower-case "auf".
        testsupport::writeFile(inst.app + QStringLiteral("/astro_mond-infos.DCI"),
                               QByteArray("[Allgemein]\r\nInfo1=\r\n\r\n[Einmalig]\r\n"
                                          "21.06.2001=Auf_03:12~Unt_19:45~Lib_+5,3\xB0\r\n"
                                          "22.06.2001=Mond: Unt 01:02\r\n"
                                          "23.06.2001=auf 04:00 Lib -1,2\r\n"));
    }

    void phase_data()
    {
        QTest::addColumn<QDateTime>("zeitpunkt");
        QTest::addColumn<int>("prozent");
        QTest::addColumn<QString>("text");
        // The reference new moon gives age 0 and 0 percent.
        QTest::newRow("Bezugsneumond") << zeit("17.04.1996 23:49:00") << 0
                                       << "Mondalter: 0,00 Tage~Neumond, zunehmend~";
        // 59 seconds later the result is the same, as seconds are not counted.
        QTest::newRow("Sekunden zählen nicht") << zeit("17.04.1996 23:49:59") << 0
                                               << "Mondalter: 0,00 Tage~Neumond, zunehmend~";
        // 14,77 days is half the cycle, giving 50 percent and still "zunehmend". In the next row,
        // one day more gives 15,77 days, 53 percent and "abnehmend".
        QTest::newRow("halber Zyklus") << zeit("02.05.1996 18:18:00") << 50
                                       << "Mondalter: 14,77 Tage~Vollmond, zunehmend~";
        QTest::newRow("einen Tag später") << zeit("03.05.1996 18:18:00") << 53
                                          << "Mondalter: 15,77 Tage~Vollmond, abnehmend~";
        QTest::newRow("erstes Viertel") << zeit("25.04.1996 06:00:00") << 25
                                        << "Mondalter: 7,26 Tage~Halbmond, zunehmend~";
        QTest::newRow("letztes Viertel") << zeit("10.05.1996 08:00:00") << 76
                                         << "Mondalter: 22,34 Tage~Halbmond, abnehmend~";
        // At 89 percent no phase name is given, only the direction followed by "~".
        QTest::newRow("ohne Phasenname") << zeit("01.01.2030 00:00:00") << 89 << "Mondalter: 26,28 Tage~abnehmend~";
        QTest::newRow("Jahre später") << zeit("25.01.2024 18:54:00") << 50
                                      << "Mondalter: 14,80 Tage~Vollmond, zunehmend~";
        // Before the reference the count runs backwards through the cycles: three days
        // before a new moon the moon is waning, 26.53 days old.
        QTest::newRow("vor dem Bezug") << zeit("14.04.1996 23:49:00") << 90 << "Mondalter: 26,53 Tage~abnehmend~";
        // About one lunation before the reference the age is 0 again.
        QTest::newRow("Neumond davor") << zeit("19.03.1996 11:06:00") << 0
                                       << "Mondalter: 0,00 Tage~Neumond, zunehmend~";
    }

    void phase()
    {
        QFETCH(QDateTime, zeitpunkt);
        QFETCH(int, prozent);
        QFETCH(QString, text);
        const Mondphase m = MondphaseBerechnen(zeitpunkt);
        QCOMPARE(m.prozent, prozent);
        QCOMPARE(MondText(m), text);
        // The age stays within [0, SynodischerMonat), also for times before the reference.
        QVERIFY(m.alter >= 0 && m.alter < SynodischerMonat);
    }

    // The lines of the feed file: the five characters after "Auf ", "Unt " and "Lib "
    // (letter case as written), in this order, each only when found.
    void infoText_data()
    {
        QTest::addColumn<QDateTime>("zeitpunkt");
        QTest::addColumn<QString>("zusatz");
        QTest::newRow("alle drei") << zeit("21.06.2001 12:00:00")
                                   << "03:12 Mondaufgang\r\n19:45 Monduntergang\r\n+5,3° Libration\r\n";
        // Only "Unt " appears, so only the set time is added.
        QTest::newRow("nur Untergang") << zeit("22.06.2001 12:00:00") << "01:02 Monduntergang\r\n";
        // The lower-case "auf" is not taken as a marker, so only the libration is added.
        QTest::newRow("Kleinschreibung zählt nicht") << zeit("23.06.2001 12:00:00") << "-1,2 Libration\r\n";
        QTest::newRow("kein Eintrag") << zeit("24.06.2001 12:00:00") << "";
    }

    void infoText()
    {
        QFETCH(QDateTime, zeitpunkt);
        QFETCH(QString, zusatz);
        // The expected text is the moon text, then CR LF, then the feed lines.
        const QString erwartet = MondText(MondphaseBerechnen(zeitpunkt)) + QStringLiteral("\r\n") + zusatz;
        QCOMPARE(MondInfoText(zeitpunkt), erwartet);
    }

    void meldung()
    {
        const QDateTime t = zeit("21.06.2001 12:00:00");
        // Traced: each "~" of the moon text becomes CR LF, so "Neumond, zunehmend~" followed by
        // the joining CR LF yields the empty line before the feed lines.
        QCOMPARE(MondInfoMeldung(MondInfoText(t)),
                 QStringLiteral("Mondalter: 0,55 Tage\r\nNeumond, zunehmend\r\n\r\n03:12 Mondaufgang\r\n"
                                "19:45 Monduntergang\r\n+5,3° Libration\r\n"));
        QCOMPARE(MondInfoTitel(t.date()), QStringLiteral("Mondinfos zum 21.06.2001"));
    }

    void schalter_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<bool>("an");
        // A missing key counts as on. Only the text "0", blanks around it allowed, switches off;
        // "00" counts as on.
        QTest::newRow("fehlt") << QString() << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("mit Blanks") << " 0 " << false;
        QTest::newRow("00") << "00" << true;
        QTest::newRow("1") << "1" << true;
    }

    void schalter()
    {
        QFETCH(QString, wert);
        QFETCH(bool, an);
        // The file is removed first so a value from the row before does not carry over. A null
        // value leaves the file absent.
        QFile::remove(inst.win + QStringLiteral("/Quendra.ini"));
        if (!wert.isNull())
            testsupport::writeFile(inst.win + QStringLiteral("/Quendra.ini"),
                                   "[Dorvel]\r\nMondphase=" + wert.toLatin1() + "\r\n");
        QCOMPARE(MondphaseAn(), an);
    }
};

QTEST_GUILESS_MAIN(TstMond)
#include "tst_mond.moc"
