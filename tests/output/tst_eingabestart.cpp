// Starting the entry program from the output: the automatic-print rule and its day keys,
// the start with a text to find, and the double-click on links, files and programs.
#include "base/dialog.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "output/eingabestart.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// One recorded call to the program-starter hook: the program path, its arguments and its working
// folder.
struct Start {
    QString programm;
    QStringList argumente;
    QString ordner;
};

} // namespace

// Tests starting the entry program, with message boxes, program starts and URL openings caught by
// hooks and recorded in the members below.
class TstEingabestart : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    // Each message box is recorded as "title: text".
    QStringList boxen;
    QList<Start> starts;
    QStringList links;
    // The value the stubbed starter returns, so a refused start can be simulated.
    bool startGelingt = true;
    // The answer the message box hook returns; 0 means the default answer for the box's flags.
    int antwort = 0;

    void setzen(const QString &schluessel, const QString &wert)
    {
        // This writes straight into Quendra.ini in the installation's windows folder, section
        // Dorvel.
        platform::iniWrite(inst.win + "/Quendra.ini", "Dorvel", schluessel, wert);
    }
    // The "<fehlt>" default tells a missing key apart from an empty one.
    QString zuletzt() { return inst.setting("Dorvel", "AutoPrintZuletzt", "<fehlt>"); }
    // Creates a shell script that is readable, writable and executable only by its owner.
    void programm(const QString &pfad)
    {
        testsupport::writeFile(pfad, "#!/bin/sh\n");
        QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private slots:
    // The hooks are installed once and capture this, so every test reads the same members. init()
    // empties them before each test.
    void initTestCase()
    {
        inst.activate();
        // brief.txt and werkzeug are later created in this folder and passed to the double-click
        // without a path.
        QDir::setCurrent(inst.root.path());
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return antwort ? antwort : platform::defaultAnswer(flags);
        });
        platform::setProgrammStarter([this](const QString &p, const QStringList &a, const QString &o) {
            starts << Start{p, a, o};
            return startGelingt;
        });
        platform::setUrlOeffner([this](const QUrl &url) {
            links << url.toString();
            return true;
        });
    }
    // Each test starts with no settings file, no lower-case entry program, empty records, a
    // working starter and default answers.
    void init()
    {
        QFile::remove(inst.win + "/Quendra.ini");
        QFile::remove(inst.app + "/dorvelin");
        boxen.clear();
        starts.clear();
        links.clear();
        startGelingt = true;
        antwort = 0;
    }

    void dayKey_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("schluessel");
        // The key is the two-digit day, a blank and the German weekday name.
        QTest::newRow("first") << QDate(2026, 12, 1) << "01 Dienstag";
        QTest::newRow("sunday") << QDate(2026, 12, 20) << "20 Sonntag";
        QTest::newRow("monday") << QDate(2026, 12, 7) << "07 Montag";
    }
    void dayKey()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, schluessel);
        QCOMPARE(AutoDruckTagesSchluessel(tag), schluessel);
    }

    // Each row gives a TerminAutoPrint rule, a day and whether the rule matches that day.
    void rule_data()
    {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<bool>("passt");
        const QDate erster(2026, 12, 1), zehnter(2026, 12, 10), einundzwanzigster(2026, 12, 21),
            letzter(2026, 12, 31), montag(2026, 12, 7), dienstag(2026, 12, 8), mittwoch(2026, 12, 16);
        // "-" and an empty rule never match.
        QTest::newRow("default never") << "-" << erster << false;
        QTest::newRow("empty never") << "" << erster << false;
        // A number matches only that day of the month as a whole number: "1" does not match the
        // 10th, 21st or 31st, and a leading zero is allowed.
        QTest::newRow("1 on the 1st") << "1" << erster << true;
        QTest::newRow("1 not on the 10th") << "1" << zehnter << false;
        QTest::newRow("1 not on the 21st") << "1" << einundzwanzigster << false;
        QTest::newRow("1 not on the 31st") << "1" << letzter << false;
        QTest::newRow("01 on the 1st") << "01" << erster << true;
        QTest::newRow("10 on the 10th") << "10" << zehnter << true;
        QTest::newRow("10 not on the 1st") << "10" << erster << false;
        QTest::newRow("31 on the 31st") << "31" << letzter << true;
        // Weekday items match without regard to case, and the full name also matches.
        QTest::newRow("Mo on Monday") << "Mo" << montag << true;
        QTest::newRow("mo lower case") << "mo" << montag << true;
        QTest::newRow("MONTAG upper case") << "MONTAG" << montag << true;
        QTest::newRow("Mo not on Tuesday") << "Mo" << dienstag << false;
        QTest::newRow("tag not on Wednesday") << "tag" << mittwoch << false;
        QTest::newRow("tag on Tuesday") << "tag" << dienstag << true;
        // Items are separated by commas. Blanks around them are ignored, and one unknown item
        // ("x") does not stop another from matching.
        QTest::newRow("one of several, blanks around") << "1, 15 ,  Mo ,x" << montag << true;
        QTest::newRow("none of several") << "1,15,Mi" << dienstag << false;
    }
    void rule()
    {
        QFETCH(QString, regel);
        QFETCH(QDate, tag);
        QFETCH(bool, passt);
        QCOMPARE(AutoDruckRegelPasst(regel, tag), passt);
    }

    void due_data()
    {
        QTest::addColumn<QString>("zuletzt");
        QTest::addColumn<bool>("faellig");
        // 01.01.1970 stands for "never printed", and any earlier day makes the print due again.
        QTest::newRow("never printed") << "01.01.1970" << true;
        QTest::newRow("yesterday") << "15.12.2026" << true;
        QTest::newRow("today") << "16.12.2026" << false;
        // A value that is no date counts as today until a print writes one.
        QTest::newRow("no date") << "gestern" << false;
    }
    void due()
    {
        QFETCH(QString, zuletzt);
        QFETCH(bool, faellig);
        // The rule "Mi" is checked against 16.12.2026, the Wednesday used above.
        QCOMPARE(AutoDruckFaellig("Mi", zuletzt, QDate(2026, 12, 16)), faellig);
    }

    void autoPrintOncePerDay()
    {
        programm(inst.app + "/dorvelin");
        // Two items match the Wednesday: one start.
        setzen("TerminAutoPrint2", "16,Mi");
        setzen("AutoPrintZuletzt", "15.12.2026");
        // vorher counts calls to the callback AutoDruckPruefen receives. Inside it,
        // AutoPrintZuletzt still holds yesterday and nothing has been started yet.
        int vorher = 0;
        QVERIFY(AutoDruckPruefen(QDate(2026, 12, 16), [&] {
            ++vorher;
            // Today is written before the entry program starts.
            QCOMPARE(zuletzt(), "15.12.2026");
            QVERIFY(starts.isEmpty());
        }));
        QCOMPARE(vorher, 1);
        QCOMPARE(starts.size(), 1);
        QCOMPARE(starts[0].programm, inst.app + "/dorvelin");
        // The automatic print is started with the single argument /autoprint, with the program
        // folder as working folder.
        QCOMPARE(starts[0].argumente, QStringList{"/autoprint"});
        QCOMPARE(starts[0].ordner, inst.app);
        QCOMPARE(zuletzt(), "16.12.2026");
        QVERIFY(boxen.isEmpty());
        // The second run of the day does not print again; the next matching day does.
        QVERIFY(!AutoDruckPruefen(QDate(2026, 12, 16)));
        // The 17th is neither the 16th nor a Wednesday; the 23rd is a Wednesday, so it brings the
        // second start.
        QVERIFY(!AutoDruckPruefen(QDate(2026, 12, 17)));
        QVERIFY(AutoDruckPruefen(QDate(2026, 12, 23)));
        QCOMPARE(starts.size(), 2);
    }

    void failedAutoStartKeepsTheDayOpen_data()
    {
        // vorhanden says whether the program file exists; grund is the reason the message must
        // name.
        QTest::addColumn<bool>("vorhanden");
        QTest::addColumn<QString>("grund");
        QTest::newRow("missing program") << false << "wurde nicht gefunden";
        QTest::newRow("start refused") << true << "konnte nicht gestartet werden";
    }
    void failedAutoStartKeepsTheDayOpen()
    {
        QFETCH(bool, vorhanden);
        QFETCH(QString, grund);
        if (vorhanden)
            programm(inst.app + "/dorvelin");
        // The starter refuses, and when the file is missing the not-found reason is expected
        // instead.
        startGelingt = false;
        setzen("TerminAutoPrint2", "Mi");
        setzen("AutoPrintZuletzt", "09.12.2026");
        QVERIFY(!AutoDruckPruefen(QDate(2026, 12, 16)));
        // A failed start leaves AutoPrintZuletzt unchanged, so a later run on the same day tries
        // again.
        QCOMPARE(zuletzt(), "09.12.2026");
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].startsWith("Dorvel, Auto-Print: Der automatische Ausdruck konnte nicht gestartet werden."),
                 qPrintable(boxen[0]));
        // The message names the full path in » « followed by the reason.
        QVERIFY2(boxen[0].contains("»" + inst.app + "/dorvelin« " + grund), qPrintable(boxen[0]));
    }

    void entryProgramWithText()
    {
        programm(inst.app + "/Dorvelin");
        QVERIFY(EingabeprogrammStarten("Zahnarzt"));
        QVERIFY(EingabeprogrammStarten(QString()));
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].programm, inst.app + "/Dorvelin");
        // "Zahnarzt" has 8 characters, padded with 7 blanks to 15.
        QCOMPARE(starts[0].argumente, QStringList{"/GeheZu:Zahnarzt       "});
        // An empty text starts the program with no arguments at all.
        QCOMPARE(starts[1].argumente, QStringList());
        QVERIFY(boxen.isEmpty());
        QFile::remove(inst.app + "/Dorvelin");
        // Without the program file the start fails and one message box reports it.
        QVERIFY(!EingabeprogrammStarten("Zahnarzt"));
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].startsWith("Termineingabe starten: Die Termineingabe konnte nicht gestartet werden."));
    }

    void doubleClick_data()
    {
        // The columns are: the clicked word, the code the message box hook returns, the expected
        // Doppelklick result, the expected number of boxes, the expected number of program starts,
        // and the prefix of the opened URL (empty when no URL should be opened).
        QTest::addColumn<QString>("wort");
        QTest::addColumn<int>("antwortCode");
        QTest::addColumn<int>("ergebnis");
        QTest::addColumn<int>("frage");
        QTest::addColumn<int>("gestartet");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain word") << "Zahnarzt" << 0 << int(Doppelklick::KeinVerweis) << 0 << 0 << "";
        QTest::newRow("web address") << " www.example.org " << 0 << int(Doppelklick::Geoeffnet) << 0 << 0
                                     << "http://www.example.org";
        QTest::newRow("document") << "brief.txt" << 0 << int(Doppelklick::Geoeffnet) << 0 << 0 << "file://";
        // A program is never run without a question, and No is the default.
        QTest::newRow("program, default answer") << "werkzeug" << 0 << int(Doppelklick::Abgelehnt) << 1 << 0 << "";
        // Only an explicit Yes from the box starts the program, with no arguments.
        QTest::newRow("program, yes") << "werkzeug" << int(platform::vbYes) << int(Doppelklick::Geoeffnet) << 1 << 1
                                      << "";
    }
    void doubleClick()
    {
        QFETCH(QString, wort);
        QFETCH(int, antwortCode);
        QFETCH(int, ergebnis);
        QFETCH(int, frage);
        QFETCH(int, gestartet);
        QFETCH(QString, link);
        // Both files are written again for each row, in the current folder set in initTestCase().
        testsupport::writeFile(inst.root.path() + "/brief.txt", "Hallo\r\n");
        programm(inst.root.path() + "/werkzeug");
        antwort = antwortCode;
        QCOMPARE(int(VerweisDoppelklick(wort)), ergebnis);
        QCOMPARE(boxen.size(), frage);
        if (frage)
            QCOMPARE(boxen[0], "Dorvel Programmstart: Soll das Programm »werkzeug« gestartet werden?");
        QCOMPARE(starts.size(), gestartet);
        if (gestartet) {
            QCOMPARE(starts[0].programm, inst.root.path() + "/werkzeug");
            QCOMPARE(starts[0].argumente, QStringList());
        }
        // At most one URL may be opened, and only when the row names a prefix.
        QCOMPARE(links.size(), link.isEmpty() ? 0 : 1);
        if (!link.isEmpty())
            QVERIFY2(links[0].startsWith(link), qPrintable(links[0]));
    }
};

QTEST_GUILESS_MAIN(TstEingabestart)
#include "tst_eingabestart.moc"
