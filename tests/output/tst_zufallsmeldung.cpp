// The sentence of the day: the text below the output, the pick against the history and
// the whole routine on a random-message file, with an injected random source.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "output/zufallsmeldung.h"
#include "rules/zufall.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

namespace {

// A random number that picks line k of a file of n lines (the inverse of the pick rule).
double zufallFuer(int k, int n)
{
    return (k - 2 + 0.5) / ((n - 2) + 0.5);
}

} // namespace

class TstZufallsmeldung : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    QStringList boxen;
    QList<double> zahlen;
    int ziehungen = 0;

    void datei(const QString &name, const QStringList &zeilen)
    {
        testsupport::writeFile(inst.app + "/" + name, platform::joinCrLf(zeilen));
    }
    // Line 1 as given, then messages "Satz 2" to "Satz n".
    QStringList saetze(const QString &erste, int n)
    {
        QStringList z{erste};
        for (int i = 2; i <= n; ++i)
            z << QStringLiteral("Satz %1").arg(i);
        return z;
    }
    void setzen(const QString &schluessel, const QString &wert)
    {
        platform::iniWrite(inst.win + "/Quendra.ini", "Dorvel", schluessel, wert);
    }
    QString verlauf() { return inst.setting("Dorvel", "ZufallsTermineZuletzt", "<fehlt>"); }

private slots:
    void initTestCase()
    {
        inst.activate();
        QDir::setCurrent(inst.root.path());
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return platform::defaultAnswer(flags);
        });
        // The numbers of the test, then always the first line.
        ZufallsquelleSetzen([this] {
            ++ziehungen;
            return zahlen.isEmpty() ? 0.0 : zahlen.takeFirst();
        });
    }
    void cleanupTestCase() { ZufallsquelleSetzen({}); }
    void init()
    {
        QFile::remove(inst.win + "/Quendra.ini");
        boxen.clear();
        zahlen.clear();
        ziehungen = 0;
        setzen("ZufallsTermine", "1");
    }

    void text_data()
    {
        QTest::addColumn<QString>("ueberschrift");
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("heading and message")
            << "Der Satz des Tages:" << "  Eile mit Weile.  " << "\r\nDer Satz des Tages:\r\nEile mit Weile.\r\n";
        QTest::newRow("heading trimmed") << "  Gedanke  " << "x" << "\r\nGedanke\r\nx\r\n";
        QTest::newRow("breaks") << "K" << "eins°°zwei~drei~ vier"
                                << "\r\nK\r\neins\r\nzwei\r\ndrei\r\nvier\r\n";
        // A blank at character 66 or later ends the line; the count starts again there.
        QString lang, erwartet;
        for (int i = 0; i < 15; ++i)
            lang += QStringLiteral("abcdefghi ").left(i == 14 ? 9 : 10);
        erwartet = "\r\nK\r\n" + lang.left(69) + "\r\n" + lang.mid(70, 69) + "\r\n" + lang.mid(140) + "\r\n";
        QTest::newRow("150 characters wrap into three lines") << "K" << lang << erwartet;
        QTest::newRow("blank at 65 does not wrap")
            << "K" << QString(64, 'a') + " " + QString(10, 'b') << "\r\nK\r\n" + QString(64, 'a') + " " + QString(10, 'b') + "\r\n";
        QTest::newRow("blank at 66 wraps")
            << "K" << QString(65, 'a') + " " + QString(10, 'b') << "\r\nK\r\n" + QString(65, 'a') + "\r\n" + QString(10, 'b') + "\r\n";
    }
    void text()
    {
        QFETCH(QString, ueberschrift);
        QFETCH(QString, zeile);
        QFETCH(QString, erwartet);
        QCOMPARE(ZufallsText(ueberschrift, zeile), erwartet);
    }

    void history_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gelesen");
        QTest::newRow("missing") << QString() << ".0000";
        QTest::newRow("too short") << ".12" << ".0000";
        QTest::newRow("kept") << ".0003.0007" << ".0003.0007";
        QTest::newRow("cut to ten entries")
            << ".0001.0002.0003.0004.0005.0006.0007.0008.0009.0010.0011"
            << ".0002.0003.0004.0005.0006.0007.0008.0009.0010.0011";
        // A hand-edited "**" is read as CR LF; a cut between the two leaves no lone LF.
        QTest::newRow("cut between CR and LF")
            << "x\r\n" + QString(49, '7') << QString(49, '7');
    }
    void history()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, gelesen);
        QCOMPARE(ZufallsVerlaufKuerzen(gespeichert), gelesen);
    }

    void pickSkipsHistory()
    {
        // Draws for lines 3 and 7 are in the history and drawn again; 5 is taken.
        zahlen = {zufallFuer(3, 12), zufallFuer(7, 12), zufallFuer(5, 12)};
        QCOMPARE(ZufallsZeileWaehlen(12, ".0003.0007"), 5);
        QCOMPARE(ziehungen, 3);
        // The last line has half the chance: only the top of the range gives it.
        zahlen = {0.999999};
        QCOMPARE(ZufallsZeileWaehlen(12, ".0000"), 12);
        zahlen = {0.0};
        QCOMPARE(ZufallsZeileWaehlen(12, ".0000"), 2);
    }

    void pickEndsOnAFullHistory()
    {
        // Every line 2 to 12 is blocked: the pick still ends, after a bounded number of
        // draws.
        QString voll;
        for (int k = 2; k <= 12; ++k)
            voll += ZufallsEintrag(k);
        const int k = ZufallsZeileWaehlen(12, voll);
        QVERIFY(k >= 2 && k <= 12);
        QVERIFY(ziehungen <= 1000);
        // One free line is found even when the draws never hit it.
        ziehungen = 0;
        const int frei = ZufallsZeileWaehlen(12, voll.remove(ZufallsEintrag(9)));
        QCOMPARE(frei, 9);
    }

    void routine_data()
    {
        QTest::addColumn<QString>("ersteZeile");
        QTest::addColumn<QString>("ueberschrift");
        QTest::newRow("heading line") << "..Weisheit für heute" << "Weisheit für heute";
        QTest::newRow("ordinary first line") << "Das wird nie gezeigt" << "Der Satz des Tages:";
    }
    void routine()
    {
        QFETCH(QString, ersteZeile);
        QFETCH(QString, ueberschrift);
        datei("Dorvel.Daz", saetze(ersteZeile, 12));
        setzen("ZufallsTermineZuletzt", ".0003.0007");
        zahlen = {zufallFuer(7, 12), zufallFuer(4, 12)};
        QCOMPARE(ZufallsMeldung(), "\r\n" + ueberschrift + "\r\nSatz 4\r\n");
        QCOMPARE(verlauf(), ".0003.0007.0004");
        QVERIFY(boxen.isEmpty());
    }

    void historyRollsOver()
    {
        datei("Dorvel.Daz", saetze("..K", 30));
        setzen("ZufallsTermineZuletzt", "");
        for (int k = 2; k <= 12; ++k) {
            zahlen = {zufallFuer(k, 30)};
            QCOMPARE(ZufallsMeldung(), QStringLiteral("\r\nK\r\nSatz %1\r\n").arg(k));
        }
        // Ten entries stay; line 2 dropped out after ten newer ones and can come again.
        QCOMPARE(verlauf(), ".0003.0004.0005.0006.0007.0008.0009.0010.0011.0012");
        zahlen = {zufallFuer(12, 30), zufallFuer(2, 30)};
        QCOMPARE(ZufallsMeldung(), "\r\nK\r\nSatz 2\r\n");
    }

    void handEditedHistoryCannotLoop()
    {
        // A long history that blocks every line of the file: read cut to ten entries, so
        // one line is free again.
        datei("Dorvel.Daz", saetze("..K", 12));
        QString lang;
        for (int k = 2; k <= 12; ++k)
            lang += ZufallsEintrag(k);
        setzen("ZufallsTermineZuletzt", lang);
        QCOMPARE(ZufallsMeldung(), "\r\nK\r\nSatz 2\r\n");
        QCOMPARE(verlauf().size(), 50);
    }

    void handEditedLineBreakStaysWithinFifty()
    {
        // "**" stored in the history is read as CR LF. After the new entry the cut falls
        // between CR and LF; the history written must still read back within 50 characters.
        datei("Dorvel.Daz", saetze("..K", 12));
        setzen("ZufallsTermineZuletzt", ".002**" + QString(44, 'x'));
        zahlen = {zufallFuer(4, 12)};
        QCOMPARE(ZufallsMeldung(), "\r\nK\r\nSatz 4\r\n");
        QCOMPARE(verlauf(), QString(44, 'x') + ".0004");
        // The next pick reads it back unchanged.
        zahlen = {zufallFuer(5, 12)};
        ZufallsMeldung();
        QCOMPARE(verlauf(), QString(40, 'x') + ".0004.0005");
    }

    void problems_data()
    {
        QTest::addColumn<QString>("an");
        QTest::addColumn<QString>("dateiName");
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<int>("zeilen");
        QTest::addColumn<QString>("box");
        QTest::newRow("off") << "0" << "Dorvel.Daz" << "" << 20 << "";
        QTest::newRow("empty value is off") << "" << "Dorvel.Daz" << "" << 20 << "";
        QTest::newRow("12 lines work") << "1" << "Dorvel.Daz" << "" << 12 << "";
        QTest::newRow("11 lines are too few")
            << "1" << "Dorvel.Daz" << "" << 11
            << "Dorvel, Zufallstermine ausgeben: In der Zufalls-Termin-Datei sind leider nicht genügend viele Zeilen "
               "vorhanden.";
        QTest::newRow("missing file")
            << "1" << "Dorvel.Daz" << "Fehlt.Daz" << 20
            << "Dorvel, Zufallstermine ausgeben: Kann die Zufalls-Termin-Datei »Fehlt.Daz« nicht finden.";
        // The name is found without regard to case but reported as written.
        QTest::newRow("own file, other case") << "1" << "sprueche.TXT" << "Sprueche.txt" << 12 << "";
    }
    void problems()
    {
        QFETCH(QString, an);
        QFETCH(QString, dateiName);
        QFETCH(QString, einstellung);
        QFETCH(int, zeilen);
        QFETCH(QString, box);
        setzen("ZufallsTermine", an);
        if (!einstellung.isEmpty())
            setzen("ZufallsTermineFile", einstellung);
        datei(dateiName, saetze("..K", zeilen));
        const QString text = ZufallsMeldung();
        QCOMPARE(boxen.join("|"), box);
        const bool gezeigt = an == "1" && box.isEmpty();
        QCOMPARE(!text.isEmpty(), gezeigt);
        // The history is only written when a message was shown.
        QCOMPARE(verlauf(), gezeigt ? QString(".0000.0002") : QString("<fehlt>"));
        QFile::remove(inst.app + "/" + dateiName);
    }

    void currentFolderFirst()
    {
        // A bare name is looked for in the current folder before the program folder.
        datei("Dorvel.Daz", saetze("..Programmordner", 12));
        testsupport::writeFile(inst.root.path() + "/Dorvel.Daz", platform::joinCrLf(saetze("..Arbeitsordner", 12)));
        QVERIFY(ZufallsMeldung().startsWith("\r\nArbeitsordner\r\n"));
        QFile::remove(inst.root.path() + "/Dorvel.Daz");
        QVERIFY(ZufallsMeldung().startsWith("\r\nProgrammordner\r\n"));
    }

    void shippedFile()
    {
        // The file we ship has its heading and enough lines, each short enough to read.
        QStringList zeilen;
        QVERIFY(platform::readTextLines(QStringLiteral(QUENDRA_SOURCE_DIR "/data/Dorvel.Daz"), zeilen));
        QVERIFY(zeilen.size() >= 30);
        QVERIFY(zeilen.first().startsWith(".."));
        for (const QString &z : zeilen)
            QVERIFY2(!z.trimmed().isEmpty() && z.size() < 250, qPrintable(z));
    }
};

QTEST_GUILESS_MAIN(TstZufallsmeldung)
#include "tst_zufallsmeldung.moc"
