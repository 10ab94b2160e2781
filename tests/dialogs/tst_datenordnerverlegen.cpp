// Moving the data folder on temporary folders: every way it can end keeps every appointment
// in a folder that the settings name.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "dialogs/datenordnerverlegen.h"
#include "rules/datenordner.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Records one box the code under test showed; input boxes are stored with flags -1 and with their
// prompt and suggestion joined by '|' as text.
struct Box {
    QString text, title;
    int flags = 0;
};

// Appointment file written as Dorvel.Dvl; every check compares it byte for byte, so a copy that
// changes even one byte is caught.
const QByteArray kTermine = "..Dorvelin 5.0\r\n20261224    1T   -          -   1J  Alle   Heiligabend\r\n";
// Archive content, written as Dorvel.Old unless datenAnlegen is called with false.
const QByteArray kArchiv = "01.01.2026 Neujahrsempfang\r\n";
// Notes content, written as Dorvel.Txt unless datenAnlegen is called with false.
const QByteArray kNotizen = "Milch kaufen\r\n";

} // namespace

// Each test gets a fresh installation in init, and all message and input boxes go through the
// handlers set there, so the tests run without user interaction.
class TstDatenOrdnerVerlegen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Every box shown, in order; after datenAnlegen, index 0 is the opening question, 1 the input
    // box, and later entries are follow-up questions and the result message.
    QList<Box> boxen;
    QList<int> antworten; // answers of the boxes in turn; default button when used up
    // Returned by every input box; a null QString is how the abgebrochen test makes the input box
    // return a cancel.
    QString eingabe;

    // DudUvuvi.ini in the program folder; einstellungenNichtSchreibbar puts a folder in its place
    // so it cannot be written.
    QString dud() const { return inst->app + QStringLiteral("/DudUvuvi.ini"); }
    // Key Ordner/DirData of DudUvuvi.ini; verlegt expects it to hold the new folder after a move.
    QString dudWert() const { return platform::iniRead(dud(), QStringLiteral("Ordner"), QStringLiteral("DirData")); }
    // DirData in section Dorvel, read through the installation; unveraendert expects it to be
    // empty when no move happened.
    QString quendraWert() const { return inst->setting(QStringLiteral("Dorvel"), QStringLiteral("DirData")); }

    // Fills the data folder and makes it current, so each move starts from a known state; with
    // alle false only the appointment file is written.
    void datenAnlegen(bool alle = true)
    {
        testsupport::writeFile(inst->daten + QStringLiteral("/Dorvel.Dvl"), kTermine);
        if (alle) {
            testsupport::writeFile(inst->daten + QStringLiteral("/Dorvel.Old"), kArchiv);
            testsupport::writeFile(inst->daten + QStringLiteral("/Dorvel.Txt"), kNotizen);
        }
        DatenOrdnerSetzen();
        QCOMPARE(DatenOrdner(), inst->daten);
        // Boxes from setting the folder are dropped, so the indices in the tests count from the
        // move alone.
        boxen.clear();
    }

    // Nothing moved: the old folder holds the data and stays the data folder.
    void unveraendert(const QString &anderer)
    {
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Dvl")), kTermine);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Old")), kArchiv);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Txt")), kNotizen);
        QCOMPARE(DatenOrdner(), inst->daten);
        QCOMPARE(dudWert(), inst->daten);
        QVERIFY(quendraWert().isEmpty());
        // A target that exists may keep no Dorvel file, in any case spelling, except exactly
        // Dorvel.Dvl.
        if (!anderer.isEmpty() && QFileInfo::exists(anderer)) {
            const QStringList rest = QDir(anderer).entryList(QDir::Files | QDir::Hidden);
            for (const QString &n : rest)
                QVERIFY2(!n.contains(QStringLiteral("Dorvel"), Qt::CaseInsensitive) || n == QLatin1String("Dorvel.Dvl"),
                         qPrintable(n));
        }
    }

    // ziel is where the files must be and wert is what both ini keys must hold; they differ in
    // programmOrdner, where the program folder is stored as {appdir}.
    void verlegt(const QString &ziel, const QString &wert)
    {
        QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Dvl")), kTermine);
        QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Old")), kArchiv);
        QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Txt")), kNotizen);
        // The old folder keeps no files but must still exist as a folder.
        QCOMPARE(QDir(inst->daten).entryList(QDir::Files), QStringList());
        QVERIFY(QFileInfo(inst->daten).isDir());
        QCOMPARE(dudWert(), wert);
        QCOMPARE(quendraWert(), wert);
        QCOMPARE(DatenOrdner(), ziel);
        QCOMPARE(TermineDatei(), ziel + QStringLiteral("/Dorvel.Dvl"));
        QCOMPARE(boxen.last().title, QStringLiteral("Daten-Ordner verlegt."));
        QCOMPARE(boxen.last().text, QStringLiteral("Daten wurden in den Ordner »") + ziel + QStringLiteral("« verlegt."));
    }

    // The failure must be the last box, and it must be shown exactly once in the whole run.
    void fehlerGemeldet(const QString &ziel)
    {
        QCOMPARE(boxen.last().title, QStringLiteral("Daten-Ordner nicht verlegt"));
        // Masking with 0xF0 keeps only the icon bits of the flags, so other bits such as the
        // buttons do not affect the comparison.
        QCOMPARE(boxen.last().flags & 0xF0, int(platform::vbCritical));
        QVERIFY(boxen.last().text.startsWith(QStringLiteral("Der Daten-Ordner konnte nicht nach »") + ziel +
                                             QStringLiteral("« verlegt werden!\r\n\r\nMögliche Ursachen sind:")));
        int fehler = 0;
        for (const Box &b : boxen)
            fehler += b.title == QLatin1String("Daten-Ordner nicht verlegt");
        QCOMPARE(fehler, 1);
    }

private slots:
    // Runs once before all tests, unlike init, which runs before each one.
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    void init()
    {
        // A new installation for each test, so files and settings left by one test do not reach
        // the next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        boxen.clear();
        antworten.clear();
        eingabe.clear();
        // Each box takes the next queued answer; once the queue is empty it gets its default
        // button, and the Vorgabe row of zielMitDaten depends on that.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, title, flags};
            return antworten.isEmpty() ? platform::defaultAnswer(flags) : antworten.takeFirst();
        });
        // The -1 flags mark input boxes in boxen; the prompt and suggestion are stored so erfolg
        // can check the suggested folder.
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &vorschlag) {
            boxen << Box{prompt + u'|' + vorschlag, title, -1};
            return eingabe;
        });
    }

    // kopieScheitert installs a copier that captures a local counter by reference, so it must be
    // removed before that local goes out of scope.
    void cleanup() { platform::setDateiKopierer({}); }

    void erfolg()
    {
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        antworten << platform::vbYes;
        // A trailing slash on the input still gives a data folder of ziel without the slash, as
        // verlegt checks.
        eingabe = ziel + u'/';
        QVERIFY(DatenOrdnerVerlegen());
        verlegt(ziel, ziel);
        QCOMPARE(boxen[0].title, QStringLiteral("Daten-Ordner verlegen"));
        // The opening question defaults to No, so an empty answer queue would cancel.
        QCOMPARE(boxen[0].flags, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        QVERIFY(boxen[0].text.startsWith(QStringLiteral("Derzeit werden die Dorvel-Daten im Ordner »") + inst->daten +
                                         QStringLiteral("« abgelegt.\r\n\r\n")));
        // The input box suggests the current data folder.
        QCOMPARE(boxen[1].text, QStringLiteral("Geben Sie bitte einen neuen Ordner für die Dorvel-Daten ein.|") + inst->daten);
        QCOMPARE(boxen.size(), 3);
    }

    // Only the appointment file is required; missing archive and notes are passed over.
    void nurTermine()
    {
        datenAnlegen(false);
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(DatenOrdnerVerlegen());
        QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Dvl")), kTermine);
        // Only the appointment file arrives; no empty archive or notes file is created for the
        // missing ones.
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{QStringLiteral("Dorvel.Dvl")});
        QCOMPARE(boxen.last().title, QStringLiteral("Daten-Ordner verlegt."));
        QCOMPARE(boxen.size(), 3);
    }

    void programmOrdner()
    {
        datenAnlegen();
        antworten << platform::vbYes;
        // The "/./" must be normalised so the input is recognised as the program folder.
        eingabe = inst->app + QStringLiteral("/./");
        QVERIFY(DatenOrdnerVerlegen());
        verlegt(inst->app, QStringLiteral("{appdir}"));
    }

    void tildeUndRelativ()
    {
        datenAnlegen();
        const QByteArray heim = qgetenv("HOME");
        // HOME points into the temporary root so that "~" expands there; it is restored before the
        // first QVERIFY, which could return early and leave it changed.
        qputenv("HOME", inst->root.path().toLocal8Bit());
        antworten << platform::vbYes;
        eingabe = QStringLiteral("~/woanders");
        const bool ok = DatenOrdnerVerlegen();
        qputenv("HOME", heim);
        QVERIFY(ok);
        verlegt(inst->root.path() + QStringLiteral("/woanders"), inst->root.path() + QStringLiteral("/woanders"));
    }

    void gleicherOrdner_data()
    {
        // %D stands for the data folder and %R for the temporary root; every row names the current
        // data folder in another way, and each must be refused.
        QTest::addColumn<QString>("schreibweise");
        QTest::newRow("Schraegstrich") << "%D/";
        QTest::newRow("Punkt") << "%D/./";
        QTest::newRow("doppelter Schraegstrich") << "%R//daten";
        QTest::newRow("Punktpunkt") << "%R/app/../daten";
        QTest::newRow("Verweis") << "%R/verweis";
        QTest::newRow("Windows-Trenner") << "%D\\";
    }
    void gleicherOrdner()
    {
        QFETCH(QString, schreibweise);
        datenAnlegen();
        // The symbolic link is made in every row but only the Verweis row uses it.
        QVERIFY(QFile::link(inst->daten, inst->root.path() + QStringLiteral("/verweis")));
        antworten << platform::vbYes;
        // The placeholders are replaced in a copy, so the fetched row stays unchanged.
        eingabe = QString(schreibweise).replace(QStringLiteral("%D"), inst->daten).replace(QStringLiteral("%R"), inst->root.path());
        QVERIFY(!DatenOrdnerVerlegen());
        QCOMPARE(boxen.size(), 3);
        QCOMPARE(boxen.last().text, QStringLiteral("Bitte geben Sie einen neuen Ordner an."));
        QCOMPARE(boxen.last().title, QStringLiteral("Daten-Ordner verlegen."));
        QCOMPARE(boxen.last().flags, platform::vbOKOnly | platform::vbExclamation);
        unveraendert(QString());
    }

    // Names that differ only in case are two folders here.
    void andereSchreibweiseIstNeu()
    {
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/DATEN");
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(DatenOrdnerVerlegen());
        verlegt(ziel, ziel);
    }

    void abgebrochen_data()
    {
        // No at the question, an empty input and a cancelled input (null string) must all leave
        // everything as it was.
        QTest::addColumn<int>("antwort");
        QTest::addColumn<QString>("text");
        QTest::newRow("Nein") << int(platform::vbNo) << "irgendwo";
        QTest::newRow("Eingabe leer") << int(platform::vbYes) << "";
        QTest::newRow("Eingabe abgebrochen") << int(platform::vbYes) << QString();
    }
    void abgebrochen()
    {
        QFETCH(int, antwort);
        QFETCH(QString, text);
        datenAnlegen();
        antworten << antwort;
        // Empty and null are passed on unchanged so that the null case still reaches the handler
        // as a cancel.
        eingabe = text.isEmpty() ? text : inst->root.path() + u'/' + text;
        QVERIFY(!DatenOrdnerVerlegen());
        // No ends the move before the input box appears; the two input cases stop after it.
        QCOMPARE(boxen.size(), antwort == platform::vbNo ? 1 : 2);
        unveraendert(QString());
    }

    // A target that already holds data: replaced only when the user says so (default No).
    void zielMitDaten_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("Nein") << int(platform::vbNo);
        // 0 queues no second answer, so the replace question gets its default button.
        QTest::newRow("Vorgabe") << 0;
        QTest::newRow("Ja") << int(platform::vbYes);
    }
    void zielMitDaten()
    {
        QFETCH(int, antwort);
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        const QByteArray altTermine = "..Dorvelin 4.0\r\n20200101    -    -          -   -   Alle   alt\r\n";
        // The lower-case name tests that the replace question lists the existing file as it is
        // spelled, and that after Yes the target does not keep both spellings.
        testsupport::writeFile(ziel + QStringLiteral("/dorvel.dvl"), altTermine);
        testsupport::writeFile(ziel + QStringLiteral("/Dorvel.Old"), "altes Archiv\r\n");
        // The first Yes answers the opening question; the optional second answer goes to the
        // replace question at boxen[2].
        antworten << platform::vbYes;
        if (antwort)
            antworten << antwort;
        eingabe = ziel;
        const bool ok = DatenOrdnerVerlegen();
        QCOMPARE(boxen[2].title, QStringLiteral("Daten-Ordner verlegen"));
        QCOMPARE(boxen[2].flags, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        QVERIFY(boxen[2].text.contains(QStringLiteral("dorvel.dvl\r\nDorvel.Old")));
        if (antwort != platform::vbYes) {
            QVERIFY(!ok);
            QCOMPARE(boxen.size(), 3);
            unveraendert(QString());
            QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/dorvel.dvl")), altTermine);
            QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Old")), QByteArray("altes Archiv\r\n"));
            return;
        }
        QVERIFY(ok);
        verlegt(ziel, ziel);
        // The replaced files are gone, no second spelling is left behind.
        QCOMPARE(QDir(ziel).entryList(QDir::Files),
                 (QStringList{QStringLiteral("Dorvel.Dvl"), QStringLiteral("Dorvel.Old"), QStringLiteral("Dorvel.Txt")}));
    }

    // The archive or the notes there but no file to read (a pipe, a device, a folder in its
    // place): the move is refused as a whole, not made without it; nothing waits for a
    // pipe's other end and nothing changes.
    void unlesbareDatei_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("art");
        // 2 names times 4 kinds gives 8 rows.
        for (const char *name : {"Dorvel.Old", "Dorvel.Txt"})
            for (const char *art : {"pipe", "link to /dev/zero", "device", "folder"})
                QTest::addRow("%s, %s", name, art) << QString::fromLatin1(name) << QString::fromLatin1(art);
    }
    void unlesbareDatei()
    {
        QFETCH(QString, name);
        QFETCH(QString, art);
        datenAnlegen();
        const QString pfad = inst->daten + u'/' + name;
        // The regular file must go first so that a pipe, folder or link can take its name.
        QVERIFY(QFile::remove(pfad));
        if (art == QLatin1String("pipe"))
            QVERIFY(testsupport::makePipe(pfad));
        else if (art == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(pfad));
        else
            QVERIFY(QFile::link(art == QLatin1String("device") ? QStringLiteral("/dev/null") : QStringLiteral("/dev/zero"),
                                pfad));
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        antworten << platform::vbYes;
        eingabe = ziel;
        {
            // The watches exist only during the move, so they are gone before the checks that
            // follow.
            testsupport::PipeWatch wache(pfad);
            testsupport::MemoryWatch speicher;
            QVERIFY(!DatenOrdnerVerlegen());
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        fehlerGemeldet(ziel);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Dvl")), kTermine);
        // exists follows the link to the device, and isSymLink also covers a link that no longer
        // resolves.
        QVERIFY(QFileInfo::exists(pfad) || QFileInfo(pfad).isSymLink());
        QCOMPARE(DatenOrdner(), inst->daten);
        QCOMPARE(dudWert(), inst->daten);
        QVERIFY(!QFileInfo::exists(ziel + QStringLiteral("/Dorvel.Dvl")));
    }

    // A copy that fails half-way: the copies made so far are removed, nothing else changes.
    void kopieScheitert()
    {
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        int kopien = 0;
        // The second copy leaves a partial file and reports failure; all other copies are made
        // normally.
        platform::setDateiKopierer([&](const QString &von, const QString &nach) {
            if (++kopien == 2) {
                testsupport::writeFile(nach, "halb");
                return false;
            }
            return QFile::copy(von, nach);
        });
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(!DatenOrdnerVerlegen());
        // Exactly two attempts show that the move stops at the first failed copy.
        QCOMPARE(kopien, 2);
        fehlerGemeldet(ziel);
        unveraendert(ziel);
        // The folder made for the move goes as well.
        QVERIFY(!QFileInfo::exists(ziel));
    }

    // A copy that arrives changed is noticed before anything is removed.
    void kopieVerfaelscht()
    {
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        // Every copy is reported as a success but holds only the header line, so only a content
        // check can find the mismatch.
        platform::setDateiKopierer([&](const QString &, const QString &nach) {
            testsupport::writeFile(nach, "..Dorvelin 5.0\r\n");
            return true;
        });
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(!DatenOrdnerVerlegen());
        fehlerGemeldet(ziel);
        unveraendert(ziel);
        // The wrong copies are removed from the target as well.
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList());
    }

    // DudUvuvi.ini cannot be written: the key written before it is restored and the target's
    // replaced file comes back.
    void einstellungenNichtSchreibbar()
    {
        // A known DirData value is written first, so the test can check that it is restored and
        // not simply cleared.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"),
                               QByteArray("[Dorvel]\r\nDirData=") + inst->daten.toLocal8Bit() + "\r\n");
        QFile::remove(dud());
        // A folder with the ini file's name makes writing DudUvuvi.ini fail.
        QVERIFY(QDir().mkdir(dud()));
        datenAnlegen();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        // A foreign notes file in the target makes the code ask whether to replace it; it must
        // come back with its old content.
        testsupport::writeFile(ziel + QStringLiteral("/Dorvel.Txt"), "fremde Notiz\r\n");
        // One Yes for the opening question and one for the replace question.
        antworten << platform::vbYes << platform::vbYes;
        eingabe = ziel;
        QVERIFY(!DatenOrdnerVerlegen());
        fehlerGemeldet(ziel);
        QCOMPARE(quendraWert(), inst->daten);
        QCOMPARE(DatenOrdner(), inst->daten);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Dvl")), kTermine);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Txt")), kNotizen);
        QCOMPARE(QDir(ziel).entryList(QDir::Files), QStringList{QStringLiteral("Dorvel.Txt")});
        QCOMPARE(testsupport::readFile(ziel + QStringLiteral("/Dorvel.Txt")), QByteArray("fremde Notiz\r\n"));
    }

    void ohneTermindatei()
    {
        testsupport::writeFile(inst->daten + QStringLiteral("/Dorvel.Txt"), kNotizen);
        // Only a notes file exists, so the move must be refused because the appointment file is
        // missing.
        DatenOrdnerSetzen();
        boxen.clear();
        const QString ziel = inst->root.path() + QStringLiteral("/neu");
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(!DatenOrdnerVerlegen());
        fehlerGemeldet(ziel);
        QCOMPARE(testsupport::readFile(inst->daten + QStringLiteral("/Dorvel.Txt")), kNotizen);
        QCOMPARE(dudWert(), inst->daten);
        QVERIFY(!QFileInfo::exists(ziel));
    }

    void elternOrdnerFehlt()
    {
        datenAnlegen();
        // Two levels of parent folders are missing; the move is refused and none of them is
        // created.
        const QString ziel = inst->root.path() + QStringLiteral("/gibt/es/nicht");
        antworten << platform::vbYes;
        eingabe = ziel;
        QVERIFY(!DatenOrdnerVerlegen());
        fehlerGemeldet(ziel);
        // The failure message names the program folder.
        QVERIFY(boxen.last().text.contains(QStringLiteral("Dorvel-Ordner »") + inst->app + QStringLiteral("« sind")));
        unveraendert(QString());
        QVERIFY(!QFileInfo::exists(ziel));
    }

    // A relative name while the current folder has been removed names no folder: the move is
    // refused, and no folder appears in "/" or beside the removed one.
    void aktuellerOrdnerEntfernt()
    {
        datenAnlegen();
        // The process ID makes the name unique, so nothing already in "/" or in the root can match
        // it.
        const QString eigen = QStringLiteral("quendra-ohne-ordner-%1").arg(QCoreApplication::applicationPid());
        const QString weg = inst->root.path() + QStringLiteral("/weg");
        QVERIFY(QDir().mkpath(weg));
        const QString vorher = QDir::currentPath();
        // The current folder is removed while it is in use, so "../" has no folder to resolve
        // against.
        QVERIFY(QDir::setCurrent(weg));
        QVERIFY(QDir().rmdir(weg));
        antworten << platform::vbYes;
        eingabe = QStringLiteral("../") + eigen;
        const QString ziel = VerlegenZielOrdner(eingabe);
        const bool ok = DatenOrdnerVerlegen();
        // The current folder is restored and any stray folder in "/" is removed before the checks,
        // so a failing run leaves nothing behind.
        QDir::setCurrent(vorher);
        const bool imWurzelordner = QFileInfo::exists(QStringLiteral("/") + eigen);
        if (imWurzelordner)
            QDir(QStringLiteral("/") + eigen).removeRecursively();
        QVERIFY(!ok);
        QVERIFY(!imWurzelordner);
        QCOMPARE(ziel, QString());
        QVERIFY(!QFileInfo::exists(inst->root.path() + u'/' + eigen));
        // No target folder could be resolved, so the message is checked against the input as
        // typed.
        fehlerGemeldet(eingabe);
        unveraendert(QString());
    }
};

// Runs without a GUI; every box is handled by the handlers set in init.
QTEST_GUILESS_MAIN(TstDatenOrdnerVerlegen)
#include "tst_datenordnerverlegen.moc"
