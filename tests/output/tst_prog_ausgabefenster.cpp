// The real output program with its window (offscreen) on fixture folders under a faked
// clock, ending itself after the output: the automatic print starts the entry program
// once per day, and "/p" prints the whole output, page after page, as a PDF file.
#include "base/codec.h"
#include "base/ini.h"
#include "entry/terminzeile.h"
#include "terminfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kFixtures = QStringLiteral(QUENDRA_TEST_DIR "/dorvel");

} // namespace

class TstProgAusgabefenster : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;

    void einrichten()
    {
        inst = std::make_unique<testsupport::Installation>(true);
        testsupport::copyTree(kFixtures + "/grund/daten", inst->daten);
        testsupport::copyTree(kFixtures + "/grund/win", inst->win);
        // The window shows the output and the program ends on the tick after it.
        setzen("DorvelAutoEnde", "0");
    }
    void setzen(const QString &schluessel, const QString &wert, const QString &abschnitt = "Dorvel")
    {
        QVERIFY(platform::iniWrite(inst->win + "/Quendra.ini", abschnitt, schluessel, wert));
    }
    // A stand-in for the entry program that notes each start with its arguments.
    void eingabeprogramm()
    {
        const QString pfad = inst->app + "/dorvelin";
        testsupport::writeFile(pfad, "#!/bin/sh\necho \"$*\" >> \"$(dirname \"$0\")/starts.txt\"\n");
        QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QStringList starts() const { return testsupport::readLines(inst->app + "/starts.txt"); }

    testsupport::RunResult starten(const QString &zeit, const QStringList &args = {"/n"},
                                   const QString &pdfOrdner = QString())
    {
        QProcessEnvironment env = inst->environment();
        if (!pdfOrdner.isEmpty())
            env.insert("QUENDRA_DRUCK_PDF", pdfOrdner);
        env.insert("NO_FAKE_STAT", "1");
        return testsupport::runProgram("dorvel", args, env, 60000, zeit);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QStringLiteral(QUENDRA_APP_DIR "/dorvel")), "dorvel is not built");
    }

    void autoPrintOncePerDay()
    {
        einrichten();
        eingabeprogramm();
        setzen("TerminAutoPrint2", "1, mi");
        // Wednesday: the rule matches, the entry program is started with "/autoprint".
        testsupport::RunResult r = starten("2026-12-16 08:00:00");
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QTRY_COMPARE(starts(), QStringList{"/autoprint"});
        QCOMPARE(inst->setting("Dorvel", "AutoPrintZuletzt"), "16.12.2026");
        // A second run of the day does not print again.
        r = starten("2026-12-16 11:00:00");
        QVERIFY(r.finished);
        QVERIFY(inst->setting("Dorvel", "letzte_Ausgabe").startsWith("16.12.2026 11:00"));
        // Thursday does not match; the next Wednesday does.
        starten("2026-12-17 08:00:00");
        starten("2026-12-23 08:00:00");
        QTRY_COMPARE(starts(), (QStringList{"/autoprint", "/autoprint"}));
        QCOMPARE(inst->setting("Dorvel", "AutoPrintZuletzt"), "23.12.2026");
    }

    void failedAutoStartIsReported()
    {
        einrichten();
        setzen("TerminAutoPrint2", "16");
        setzen("AutoPrintZuletzt", "01.12.2026");
        const testsupport::RunResult r = starten("2026-12-16 08:00:00");
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.err.contains("Der automatische Ausdruck konnte nicht gestartet werden."), r.err.constData());
        // The day stays open for a later run that finds the entry program.
        QCOMPARE(inst->setting("Dorvel", "AutoPrintZuletzt"), "01.12.2026");
        eingabeprogramm();
        starten("2026-12-16 09:00:00");
        QTRY_COMPARE(starts(), QStringList{"/autoprint"});
    }

    void printOfTheWholeOutput()
    {
        einrichten();
        QStringList zeilen{"..Dorvelin 4.100000"};
        for (int i = 1; i <= 70; ++i)
            zeilen << testsupport::terminzeile("20261216", "-", "-", "-", QStringLiteral("Termin%1 heute").arg(i, 2, 10, QLatin1Char('0')));
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl", platform::joinCrLf(zeilen));
        // The sentence of the day from the file we ship is printed too.
        setzen("ZufallsTermine", "1");
        const QString pdf = inst->root.path() + "/pdf";
        const testsupport::RunResult r = starten("2026-12-16 08:00:00", {"/n", "/p"}, pdf);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString datei = pdf + "/0001-Dorvel_Ausgabe.pdf";
        QVERIFY2(QFile::exists(datei), r.err.constData());
        QCOMPARE(QDir(pdf).entryList(QDir::Files).size(), 1);

        QProcess text;
        text.start(QStandardPaths::findExecutable("pdftotext"), {datei, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
        for (int i = 1; i <= 70; ++i)
            QVERIFY2(inhalt.contains(QStringLiteral("Termin%1 heute").arg(i, 2, 10, QLatin1Char('0'))), qPrintable(inhalt));
        QVERIFY(inhalt.contains("Meldungen für Anna."));
        QVERIFY(inhalt.contains("Der Satz des Tages:"));
        QVERIFY(inhalt.contains("*** Ende ***"));

        QProcess info;
        info.start(QStandardPaths::findExecutable("pdfinfo"), {datei});
        QVERIFY(info.waitForFinished(30000));
        const QRegularExpressionMatch seiten =
            QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(seiten.hasMatch());
        const int anzahl = seiten.captured(1).toInt();
        QVERIFY2(anzahl >= 2, qPrintable(seiten.captured(0)));
        // Each page carries the footer.
        QCOMPARE(int(inhalt.count("Quendras-Dorvel")), anzahl);
    }
};

QTEST_GUILESS_MAIN(TstProgAusgabefenster)
#include "tst_prog_ausgabefenster.moc"
