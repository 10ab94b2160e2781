// Print presets of Quen_Prn.ini: what the print-setup dialog shows for a stored preset,
// what it writes back, and the printer-choice switch.
#include "base/clock.h"
#include "base/druckvorgabe.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

// init builds a new installation for each test, so Quen_Prn.ini starts out absent; cleanup
// restores the default clock after speichern fixes it.
class TstDruckvorgabe : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

    QString prn() const { return inst->win + QStringLiteral("/Quen_Prn.ini"); }
    // The default "<fehlt>" tells a key that was never written apart from one written empty.
    QString lesen(const QString &abschnitt, const QString &schluessel) const
    {
        return platform::iniRead(prn(), abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }

private slots:
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
    }
    void cleanup() { platform::setClock({}); }

    // The rows expect RandX 150 and Anzahl 8 to be kept, while RandX 151, RandY 999 and Anzahl 9
    // load as 0. Negatives load as 0, and a text keeps only its leading whole number: "12 cm"
    // gives 12, " 2.5" gives 2, "abc" gives 0.
    void laden_data()
    {
        QTest::addColumn<QString>("abschnitt"); // body of [Dorvel_Terminliste]
        QTest::addColumn<QString>("preset");
        QTest::addColumn<bool>("auswahl");
        QTest::addColumn<QString>("aktuell");
        // Order of the expected values, matching the list built in laden.
        QTest::addColumn<QList<int>>("erwartet"); // bereich, ausrichtung, randX, randY, anzahl, drucker
        QTest::addColumn<bool>("automatisch");

        const QString p = QStringLiteral("Dorvel_Terminliste");
        QTest::newRow("missing section") << "" << p << false << "B" << QList<int>{0, 0, 0, 0, 0, -1} << false;
        // With a blank preset name nothing is read, and anzahl comes back as -1 instead of 0.
        QTest::newRow("blank preset name reads nothing")
            << "RandX=20\r\nAnzahl=3\r\n" << "  " << false << "B" << QList<int>{0, 0, 0, 0, -1, -1} << false;
        QTest::newRow("values") << "Bereich=7\r\nAusrichtung=1\r\nRandX=150\r\nRandY=15\r\nAnzahl=8\r\n" << p << false
                                << "B" << QList<int>{1, 1, 150, 15, 8, -1} << false;
        QTest::newRow("above the lists") << "RandX=151\r\nRandY=999\r\nAnzahl=9\r\n" << p << false << "B"
                                         << QList<int>{0, 0, 0, 0, 0, -1} << false;
        QTest::newRow("negative read as 0") << "RandX=-5\r\nRandY=-1\r\nAnzahl=-1\r\n" << p << false << "B"
                                            << QList<int>{0, 0, 0, 0, 0, -1} << false;
        QTest::newRow("leading number") << "RandX=12 cm\r\nRandY=abc\r\nAnzahl= 2.5\r\nAusrichtung=Quer\r\n" << p
                                        << false << "B" << QList<int>{0, 0, 12, 0, 2, -1} << false;
        // Automatisch counts as on for 1 and -1; 2 counts as off.
        QTest::newRow("Automatisch 1") << "Automatisch=1\r\n" << p << false << "B" << QList<int>{0, 0, 0, 0, 0, -1}
                                       << true;
        QTest::newRow("Automatisch -1") << "Automatisch=-1\r\n" << p << false << "B"
                                        << QList<int>{0, 0, 0, 0, 0, -1} << true;
        QTest::newRow("Automatisch 2") << "Automatisch=2\r\n" << p << false << "B" << QList<int>{0, 0, 0, 0, 0, -1}
                                       << false;
        // drucker indexes the list {A, B, C} and stays -1 while printer choice is off. With choice
        // on, an exactly matching stored name gives its index (C gives 2); otherwise the index of
        // the current printer is used (B gives 1), and if that is missing as well, 0.
        QTest::newRow("choice off ignores Drucker") << "Drucker=C\r\n" << p << false << "B"
                                                    << QList<int>{0, 0, 0, 0, 0, -1} << false;
        QTest::newRow("choice on, stored printer") << "Drucker=C\r\n" << p << true << "B"
                                                   << QList<int>{0, 0, 0, 0, 0, 2} << false;
        QTest::newRow("choice on, no stored printer: current") << "" << p << true << "B"
                                                               << QList<int>{0, 0, 0, 0, 0, 1} << false;
        QTest::newRow("choice on, stored printer gone: current") << "Drucker=X\r\n" << p << true << "B"
                                                                 << QList<int>{0, 0, 0, 0, 0, 1} << false;
        QTest::newRow("choice on, case counts") << "Drucker=c\r\n" << p << true << "B"
                                                << QList<int>{0, 0, 0, 0, 0, 1} << false;
        QTest::newRow("choice on, current gone: first") << "Drucker=X\r\n" << p << true << "Y"
                                                        << QList<int>{0, 0, 0, 0, 0, 0} << false;
    }
    void laden()
    {
        QFETCH(QString, abschnitt);
        QFETCH(QString, preset);
        QFETCH(bool, auswahl);
        QFETCH(QString, aktuell);
        QFETCH(QList<int>, erwartet);
        QFETCH(bool, automatisch);
        // A second section with RandX=44 follows the preset, so any value read from outside the
        // preset's section would show up as 44.
        testsupport::writeFile(prn(), ("[Dorvel_Terminliste]\r\n" + abschnitt + "[Anderes]\r\nRandX=44\r\n").toLatin1());
        const Druckvorgabe v = PresetLaden(preset, auswahl, {"A", "B", "C"}, aktuell);
        QCOMPARE((QList<int>{v.bereich, v.ausrichtung, v.randX, v.randY, v.anzahl, v.drucker}), erwartet);
        QCOMPARE(v.automatisch, automatisch);
    }

    void speichern()
    {
        // The fixed clock makes the stored LastSave predictable; LastUser comes from User in
        // [Allgemein] of Quendra.ini.
        platform::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 0)); });
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"), "[Allgemein]\r\nUser=Erika\r\n");
        Druckvorgabe v;
        v.bereich = 1;
        v.ausrichtung = 1;
        v.randX = 25;
        v.randY = 150;
        v.anzahl = 2;
        // The name is trimmed before use. With printer choice off no Drucker is written, Bereich
        // is never written, and the final true is stored as Automatisch=1.
        PresetSpeichern(QStringLiteral(" Dorvel_Ausgabe "), v, false, QStringLiteral("C"), true);
        QCOMPARE(lesen("Dorvel_Ausgabe", "Ausrichtung"), QStringLiteral("1"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "RandX"), QStringLiteral("25"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "RandY"), QStringLiteral("150"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "Anzahl"), QStringLiteral("2"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "Automatisch"), QStringLiteral("1"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "LastSave"), QStringLiteral("17.12.2026"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "LastUser"), QStringLiteral("Erika"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "Bereich"), QStringLiteral("<fehlt>"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "Drucker"), QStringLiteral("<fehlt>"));

        // Printer choice on writes the printer; the preset reads back as saved.
        v.ausrichtung = 0;
        PresetSpeichern(QStringLiteral("Dorvel_Ausgabe"), v, true, QStringLiteral("C"), false);
        QCOMPARE(lesen("Dorvel_Ausgabe", "Drucker"), QStringLiteral("C"));
        QCOMPARE(lesen("Dorvel_Ausgabe", "Ausrichtung"), QStringLiteral("0"));
        // In the list {A, C} the saved C is at index 1. bereich reads 0 because it was not stored,
        // and automatisch is off because the second save passed false.
        const Druckvorgabe z = PresetLaden(QStringLiteral("Dorvel_Ausgabe"), true, {"A", "C"}, QStringLiteral("A"));
        QCOMPARE((QList<int>{z.bereich, z.ausrichtung, z.randX, z.randY, z.anzahl, z.drucker}),
                 (QList<int>{0, 0, 25, 150, 2, 1}));
        QVERIFY(!z.automatisch);

        // A blank preset name writes nothing.
        QFile::remove(prn());
        // The name is blank after trimming, so the file is not created at all.
        PresetSpeichern(QStringLiteral(" "), v, true, QStringLiteral("C"), true);
        QVERIFY(!QFile::exists(prn()));
    }

    // DruckerauswahlUmschalten returns the new state and stores it as 1 or 0 in [Allgemein] of
    // Quen_Prn.ini; a stored -3 also reads as on.
    void druckerauswahl()
    {
        QVERIFY(!DruckerauswahlAn());
        QVERIFY(DruckerauswahlUmschalten());
        QCOMPARE(lesen("Allgemein", "Druckerauswahl"), QStringLiteral("1"));
        QVERIFY(DruckerauswahlAn());
        QVERIFY(!DruckerauswahlUmschalten());
        QCOMPARE(lesen("Allgemein", "Druckerauswahl"), QStringLiteral("0"));
        testsupport::writeFile(prn(), "[Allgemein]\r\nDruckerauswahl=-3\r\n");
        QVERIFY(DruckerauswahlAn());
    }

    // Margins are kept in tenths of a centimetre and written with one decimal: 15 gives "1,5 cm",
    // 150 gives "15,0 cm".
    void randText()
    {
        QCOMPARE(RandText(0), QStringLiteral("0,0 cm"));
        QCOMPARE(RandText(15), QStringLiteral("1,5 cm"));
        QCOMPARE(RandText(150), QStringLiteral("15,0 cm"));
    }
};

QTEST_MAIN(TstDruckvorgabe)
#include "tst_druckvorgabe.moc"
