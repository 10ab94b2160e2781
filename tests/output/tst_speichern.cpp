// Saving the output text: the bytes of the file, the proposed and kept name, replacing
// an existing file only when confirmed, and one report for a file that cannot be made.
#include "base/dialog.h"
#include "base/paths.h"
#include "output/speichern.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TstSpeichern : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    QStringList boxen;
    QStringList fragen;
    QString eingabe;
    int antwort = 0;

    // Boxes answer with antwort, or with their default while it is 0.
    void boxenBeantworten()
    {
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return antwort ? antwort : platform::defaultAnswer(flags);
        });
    }

private slots:
    void initTestCase()
    {
        inst.activate();
        QDir::setCurrent(inst.root.path());
        platform::setInputBoxHandler([this](const QString &frage, const QString &titel, const QString &vorschlag) {
            fragen << titel + ": " + frage + " [" + vorschlag + "]";
            return eingabe;
        });
    }
    void init()
    {
        boxenBeantworten();
        boxen.clear();
        fragen.clear();
        antwort = 0;
    }

    void bytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("datei");
        QTest::newRow("CR LF kept, one added")
            << "Meldungen für Anna.\r\n\r\n*** Ende ***\r\n" << QByteArray("Meldungen f\xfcr Anna.\r\n\r\n*** Ende ***\r\n\r\n");
        QTest::newRow("LF becomes CR LF") << "a\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("Windows-1252, others as ?") << QString("€ Straße → ok") << QByteArray("\x80 Stra\xdf" "e ? ok\r\n");
        QTest::newRow("empty text") << "" << QByteArray("\r\n");
    }
    void bytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, datei);
        QCOMPARE(AusgabeDateiInhalt(text), datei);
    }

    void saveAndKeepName()
    {
        QString name = "Dorvel-20261216.txt";
        eingabe = "ausgabe.txt";
        QVERIFY(AusgabeSpeichern("Zahnarzt\r\n", name));
        QCOMPARE(fragen, QStringList{"Meldungen speichern: Unter welchem Namen sollen die Meldungen gespeichert "
                                     "werden? [Dorvel-20261216.txt]"});
        QCOMPARE(name, "ausgabe.txt");
        QCOMPARE(testsupport::readFile(inst.root.path() + "/ausgabe.txt"), QByteArray("Zahnarzt\r\n\r\n"));
        QVERIFY(boxen.isEmpty());

        // The second save proposes the name of the first and asks before replacing it;
        // No (the default) leaves the file as it was.
        eingabe = name;
        QVERIFY(!AusgabeSpeichern("Neu", name));
        QVERIFY(fragen.last().endsWith("[ausgabe.txt]"));
        QCOMPARE(boxen, QStringList{"Meldungen speichern: Die Datei »ausgabe.txt« gibt es schon.\r\n\r\nSoll sie "
                                    "ersetzt werden?"});
        QCOMPARE(testsupport::readFile(inst.root.path() + "/ausgabe.txt"), QByteArray("Zahnarzt\r\n\r\n"));
        antwort = platform::vbYes;
        QVERIFY(AusgabeSpeichern("Neu", name));
        QCOMPARE(testsupport::readFile(inst.root.path() + "/ausgabe.txt"), QByteArray("Neu\r\n"));

        // Cancel and an empty answer end the command; the name stays.
        eingabe = QString();
        QVERIFY(!AusgabeSpeichern("x", name));
        eingabe = "";
        QVERIFY(!AusgabeSpeichern("x", name));
        QCOMPARE(name, "ausgabe.txt");
    }

    void failureReportedOnce()
    {
        QString name;
        eingabe = "fehlt/ordner/x.txt";
        QVERIFY(!AusgabeSpeichern("Text", name));
        QCOMPARE(name, "fehlt/ordner/x.txt");
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].contains("Datei »fehlt/ordner/x.txt« konnte leider nicht angelegt werden."),
                 qPrintable(boxen[0]));
        QVERIFY(!QFile::exists(inst.root.path() + "/fehlt"));
        QVERIFY2(boxen[0].contains("Pfad nicht gefunden (76)."), qPrintable(boxen[0]));
    }

    // A device is no file to save into: refused as such, and it stays as it was.
    void fullDeviceReported()
    {
        QString name;
        eingabe = "/dev/full";
        // Yes to replacing the existing name, the default (No) to the error report.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return text.contains("gibt es schon") ? int(platform::vbYes) : platform::defaultAnswer(flags);
        });
        QVERIFY(!AusgabeSpeichern("Text", name));
        QCOMPARE(boxen.size(), 2);
        QVERIFY2(boxen[1].contains("Fehler beim Zugriff auf Pfad/Datei (75)."), qPrintable(boxen[1]));
        // Not replaced by a file.
        QVERIFY(!QFileInfo("/dev/full").isFile());
    }

    // A relative name while the current folder has been removed names no place: the report
    // says the path is missing, and nothing is written, neither in "/" nor beside the folder.
    void currentFolderRemoved_data()
    {
        QTest::addColumn<QString>("gegeben");
        const QString eigen = QStringLiteral("quendra-ohne-ordner-%1").arg(QCoreApplication::applicationPid());
        QTest::newRow("bare name") << eigen + ".txt";
        QTest::newRow("folder inside") << "unter/" + eigen + ".txt";
        QTest::newRow("parent folder") << "../" + eigen + ".txt";
        QTest::newRow("Windows separator") << "..\\" + eigen + ".txt";
    }
    void currentFolderRemoved()
    {
        QFETCH(QString, gegeben);
        const QString weg = inst.root.path() + "/weg";
        QVERIFY(QDir().mkpath(weg));
        QVERIFY(QDir::setCurrent(weg));
        QVERIFY(QDir().rmdir(weg));
        QString name;
        eingabe = gegeben;
        const bool ok = AusgabeSpeichern("Text", name);
        QDir::setCurrent(inst.root.path());
        const QString datei = QFileInfo(platform::slashes(gegeben)).fileName();
        const bool imWurzelordner = QFile::remove("/" + datei);
        const bool daneben = QFile::remove(inst.root.path() + "/" + datei);
        QVERIFY(!ok);
        QVERIFY(!imWurzelordner);
        QVERIFY(!daneben);
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].contains("Datei »" + gegeben + "« konnte leider nicht angelegt werden."),
                 qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains("Pfad nicht gefunden (76)."), qPrintable(boxen[0]));
    }
};

QTEST_GUILESS_MAIN(TstSpeichern)
#include "tst_speichern.moc"
