// Sounds: system sounds to the theme, aliases of Win.ini [Sounds], wave files, stopping.
#include "base/klang.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QTest>

class TstKlang : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    // Every call of the fake player, in order, as system, datei or stopp lines; init empties it
    // before each row.
    QStringList gehoert;
    QHash<QString, int> verweigert; // file -> error number the player gives

private slots:
    void initTestCase()
    {
        inst.activate();
        platform::KlangSpieler s;
        // The fake player only records. A system sound logs its theme and beep number, and file
        // playback logs the path and returns the number listed in verweigert, or 0 when the file
        // is not listed.
        s.systemKlang = [this](const QString &thema, int beep) {
            gehoert << QStringLiteral("system %1 %2").arg(thema).arg(beep);
        };
        s.dateiSpielen = [this](const QString &datei) {
            gehoert << QStringLiteral("datei ") + datei;
            return verweigert.value(datei);
        };
        s.anhalten = [this] { gehoert << QStringLiteral("stopp"); };
        platform::setKlangSpieler(s);
        // The wave file is written as Ding.wav while WIN.INI names ding.WAV, so the alias rows
        // show file names matched ignoring case. Leer has an empty file part and Fehlt points to a
        // path that does not exist.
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
        // Each system sound name, in its exact case, goes to a theme sound with a beep number and
        // is followed by a stop call.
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
        // The empty name only stops playback.
        QTest::newRow("empty name stops") << "" << QStringList{"stopp"};
    }
    void sounds()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, erwartet);
        KlangAusgeben(name);
        QCOMPARE(gehoert, erwartet);
    }

    // A file the player cannot play is reported once per file and run: a repeated alarm
    // does not stack boxes. A refusal without a number (no sound device) and path not found
    // stay silent.
    void unplayableFileReportedOnce()
    {
        const QString kaputt = inst.app + QStringLiteral("/Kaputt.wav");
        const QString gesperrt = inst.app + QStringLiteral("/Gesperrt.wav");
        const QString still = inst.app + QStringLiteral("/Still.wav");
        const QString weg = inst.app + QStringLiteral("/Weg.wav");
        for (const QString &f : {kaputt, gesperrt, still, weg})
            testsupport::writeFile(f, "kein Klang");
        // 321 and 70 get a box, while 0 and 76 are the two silent kinds described above the
        // method. Three rounds over four files make twelve requests.
        verweigert = {{kaputt, 321}, {gesperrt, 70}, {still, 0}, {weg, 76}};
        QStringList boxen;
        // The handler stands in for the message box: it keeps title and text and answers No.
        platform::setMsgBoxHandler([&](const QString &text, int, const QString &titel) {
            boxen << titel + u'|' + text;
            return int(platform::vbNo);
        });
        for (int i = 0; i < 3; ++i) {
            for (const QString &f : {kaputt, gesperrt, still, weg})
                KlangAusgeben(f);
        }
        // Reset before the checks, so a failing comparison returning early leaves no handler or
        // refusals behind for later tests.
        platform::setMsgBoxHandler({});
        verweigert.clear();
        // Every request still reaches the player.
        QCOMPARE(gehoert.count(QStringLiteral("datei ") + kaputt), 3);
        // Only the first refusal of each reported file makes a box, in the order the files were
        // first requested.
        QCOMPARE(boxen.size(), 2);
        QVERIFY2(boxen[0].contains(QStringLiteral("Fehler bei Tonausgabe")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("Ungültiges Dateiformat (321).")), qPrintable(boxen[0]));
        QVERIFY2(boxen[1].contains(QStringLiteral("Zugriff verweigert (70).")), qPrintable(boxen[1]));
        // The Txt1 entry of the Fehler section reads back as the text the first box shows,
        // followed by ~~.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Txt1"), QString()),
                 QStringLiteral("Fehler bei Tonausgabe~~"));
    }

    void noPlayerIsNoError()
    {
        // setKlangSpieler returns the player it replaces. With an empty player, a system sound and
        // a wave file both pass without any call or error, and the old player comes back before
        // the check.
        const platform::KlangSpieler alt = platform::setKlangSpieler({});
        KlangAusgeben(QStringLiteral("#SystemHand"));
        KlangAusgeben(inst.app + QStringLiteral("/Ding.wav"));
        platform::setKlangSpieler(alt);
        QVERIFY(gehoert.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstKlang)
#include "tst_klang.moc"
