// The expert settings editor: one input line, the report, and its printout.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/gui/setupspezial.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// One recorded box: its text, flags and title, plus the help context that was current when it was
// shown.
struct Box {
    QString text;
    int flags = 0;
    QString title;
    MeldungsHilfe hilfe;
};

} // namespace

class TstSetupSpezial : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Message boxes in the order shown.
    QList<Box> boxen;
    // Input boxes, with text recorded as "prompt|suggestion".
    QList<Box> eingaben;
    // What every input box returns.
    QString eingabe;
    // Answer for message boxes; 0 means each box gets its default answer.
    int antwort = 0;

    QString quendra() const { return inst->win + QStringLiteral("/Quendra.ini"); }

private slots:
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // Printing goes into PDF files; the folder only appears once something is printed.
        qputenv("QUENDRA_DRUCK_PDF", (inst->root.path() + QStringLiteral("/pdf")).toLocal8Bit());
        boxen.clear();
        eingaben.clear();
        antwort = 0;
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, flags, title, AktuelleMeldungsHilfe()};
            return antwort ? antwort : platform::defaultAnswer(flags);
        });
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &vorschlag) {
            eingaben << Box{prompt + QLatin1Char('|') + vorschlag, 0, title, AktuelleMeldungsHilfe()};
            return eingabe;
        });
    }

    void cleanup() { qunsetenv("QUENDRA_DRUCK_PDF"); }

    void schreiben()
    {
        // The key contains an umlaut, so the file is written in Windows-1252 to match the encoding
        // the program reads.
        testsupport::writeFile(quendra(), platform::toCp1252(u"[Allgemein]\r\nLänderHinweis=1\r\n"));
        // An empty first field targets Quendra.ini. The blanks around the value are dropped, so 0
        // is stored, while the report repeats the input as typed.
        eingabe = QStringLiteral(";Allgemein;LänderHinweis;  0  ");
        QVERIFY(SetupSpezial());
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis")), QStringLiteral("0"));

        QCOMPARE(eingaben.size(), 1);
        QCOMPARE(eingaben[0].title, QStringLiteral("Setup spezial"));
        QCOMPARE(eingaben[0].text, QStringLiteral("Einige Einstellungen sind sehr exotisch oder nur für den Einsatz nach "
                                                  "Absprache gedacht.\r\n\r\nGeben Sie jetzt den Schlüssel ein.|"));
        // The input box carries the help topic and the program's help file.
        QCOMPARE(eingaben[0].hilfe.thema, 1009);
        QVERIFY(eingaben[0].hilfe.datei.endsWith(QStringLiteral("/Dorvel.hlp")));

        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Setup spezial"));
        // Yes/No with No as the default button.
        QCOMPARE(boxen[0].flags, platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2);
        QCOMPARE(boxen[0].text, QStringLiteral("Entsprechend Ihrer Eingabe\r\n\r\n»;Allgemein;LänderHinweis;  0  «\r\n\r\n"
                                               "wurde der Wert von »1« in »0« geändert.\r\n\r\nWünschen Sie einen Ausdruck?"));
        // No is the default: nothing printed.
        QVERIFY(!QDir(inst->root.path() + QStringLiteral("/pdf")).exists());
    }

    void programmAbschnittUndLeererWert()
    {
        // Quen_Prn as the file with an empty section: the change lands in the section Dorvel.
        testsupport::writeFile(inst->win + QStringLiteral("/Quen_Prn.ini"), "[Dorvel]\r\nRand=5\r\n");
        // With no fourth field, the value becomes empty.
        eingabe = QStringLiteral("Quen_Prn;;Rand");
        QVERIFY(SetupSpezial());
        bool gefunden = false;
        QCOMPARE(platform::iniRead(inst->win + QStringLiteral("/Quen_Prn.ini"), QStringLiteral("Dorvel"), QStringLiteral("Rand"),
                                   QString(), &gefunden),
                 QString());
        // The key stays in the file with an empty value instead of being removed.
        QVERIFY(gefunden);
        QVERIFY(boxen[0].text.contains(QStringLiteral("wurde der Wert von »5« in »« geändert.")));
    }

    void ohneSchluessel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fehlerboxen");
        // Empty input ends without any box; each other row has no usable key and gets one error
        // box.
        QTest::newRow("leer") << "" << 0;
        QTest::newRow("ein Semikolon") << "Quendra;Dorvel" << 1;
        QTest::newRow("leerer Schluessel") << ";Dorvel;;Wert" << 1;
        QTest::newRow("Schluessel aus Leerzeichen") << ";Dorvel;   ;Wert" << 1;
    }

    void ohneSchluessel()
    {
        QFETCH(QString, text);
        QFETCH(int, fehlerboxen);
        eingabe = text;
        QVERIFY(!SetupSpezial());
        QCOMPARE(boxen.size(), fehlerboxen);
        if (fehlerboxen) {
            // The error box quotes the input unchanged.
            QCOMPARE(boxen[0].text, QStringLiteral("Überprüfen Sie bitte noch einmal Ihre Eingabe »") + text + QStringLiteral("«."));
            QCOMPARE(boxen[0].flags, platform::vbOKOnly | platform::vbCritical);
            QCOMPARE(boxen[0].title, QStringLiteral("Setup spezial"));
        }
        // No row creates Quendra.ini.
        QVERIFY(!QFile::exists(quendra()));
    }

    void ausdruck()
    {
        eingabe = QStringLiteral(";;Neu;1");
        // With Yes, the report is printed into the next numbered PDF file.
        antwort = platform::vbYes;
        QVERIFY(SetupSpezial());
        const QStringList pdf = QDir(inst->root.path() + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdf, QStringList{QStringLiteral("0001-SetupSpezial.pdf")});
        QVERIFY(testsupport::readFile(inst->root.path() + QStringLiteral("/pdf/") + pdf[0]).startsWith("%PDF"));
        // A second run adds a second file after the first.
        QVERIFY(SetupSpezial());
        QCOMPARE(QDir(inst->root.path() + QStringLiteral("/pdf")).entryList({QStringLiteral("*.pdf")}).size(), 2);
    }
};

QTEST_MAIN(TstSetupSpezial)
#include "tst_setupspezial.moc"
