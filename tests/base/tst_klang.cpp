// Sounds: system sounds to the theme, aliases of Win.ini [Sounds], wave files, stopping.
#include "base/klang.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QTest>

class TstKlang : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    QStringList gehoert;

private slots:
    void initTestCase()
    {
        inst.activate();
        platform::KlangSpieler s;
        s.systemKlang = [this](const QString &thema, int beep) {
            gehoert << QStringLiteral("system %1 %2").arg(thema).arg(beep);
        };
        s.dateiSpielen = [this](const QString &datei) { gehoert << QStringLiteral("datei ") + datei; };
        s.anhalten = [this] { gehoert << QStringLiteral("stopp"); };
        platform::setKlangSpieler(s);
        testsupport::writeFile(inst.app + QStringLiteral("/Ding.wav"), "RIFF");
        testsupport::writeFile(inst.win + QStringLiteral("/WIN.INI"),
                               "[Sounds]\r\nSystemHand=" + (inst.app + QStringLiteral("/ding.WAV")).toUtf8()
                                   + ",Kritischer Abbruch\r\nLeer=,nichts\r\nFehlt=/nirgends/x.wav\r\n");
    }
    void init() { gehoert.clear(); }

    void sounds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("erwartet");
        const QString ding = inst.app + QStringLiteral("/Ding.wav");
        QTest::newRow("exclamation") << "#SystemExclamation" << QStringList{"system dialog-warning 48", "stopp"};
        QTest::newRow("question") << "#SystemQuestion" << QStringList{"system dialog-question 32", "stopp"};
        QTest::newRow("hand") << "#SystemHand" << QStringList{"system dialog-error 16", "stopp"};
        QTest::newRow("asterisk") << "#SystemAsterisk" << QStringList{"system dialog-information 64", "stopp"};
        QTest::newRow("ring out") << "#RingOut" << QStringList{"system phone-outgoing-calling 48", "stopp"};
        QTest::newRow("ring in") << "#RingIn" << QStringList{"system phone-incoming-call 32", "stopp"};
        // Another case is no system sound: the alias of [Sounds] (key ignoring case) plays.
        QTest::newRow("alias other case") << "#systemhand" << QStringList{"datei " + ding};
        QTest::newRow("alias without file") << "#Leer" << QStringList{"stopp"};
        QTest::newRow("alias missing file") << "#Fehlt" << QStringList{"stopp"};
        QTest::newRow("unknown alias") << "#Unbekannt" << QStringList{"stopp"};
        QTest::newRow("wave file") << ding << QStringList{"datei " + ding};
        QTest::newRow("wave file other case") << inst.app + "/DING.wav" << QStringList{"datei " + ding};
        QTest::newRow("missing wave file") << inst.app + "/Fehlt.wav" << QStringList{"stopp"};
        QTest::newRow("empty name stops") << "" << QStringList{"stopp"};
    }
    void sounds()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, erwartet);
        KlangAusgeben(name);
        QCOMPARE(gehoert, erwartet);
    }

    void noPlayerIsNoError()
    {
        const platform::KlangSpieler alt = platform::setKlangSpieler({});
        KlangAusgeben(QStringLiteral("#SystemHand"));
        KlangAusgeben(inst.app + QStringLiteral("/Ding.wav"));
        platform::setKlangSpieler(alt);
        QVERIFY(gehoert.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstKlang)
#include "tst_klang.moc"
