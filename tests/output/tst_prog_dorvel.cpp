// The real output program as a page generator (export on, ZeigeDorvel=0) on fixture
// folders under a faked clock: the written page, byte for byte, and the start-up rules.
#include "base/codec.h"
#include "base/ini.h"
#include "entry/terminzeile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

const QString kFixtures = QStringLiteral(QUENDRA_TEST_DIR "/dorvel");

// One change of a settings file: "datei|abschnitt|schluessel|wert"; datei "win" is
// Quendra.ini, "aus" the export's Ausgabe.ini.
using Aenderungen = QStringList;

} // namespace

class TstProgDorvel : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

    void einrichten(const QString &fixture, const Aenderungen &aenderungen = {})
    {
        inst = std::make_unique<testsupport::Installation>(false);
        testsupport::copyTree(kFixtures + "/" + fixture + "/app", inst->app);
        testsupport::copyTree(kFixtures + "/" + fixture + "/daten", inst->daten);
        testsupport::copyTree(kFixtures + "/" + fixture + "/win", inst->win);
        for (const QString &a : aenderungen) {
            const QStringList t = a.split('|');
            const QString datei = t[0] == "win" ? inst->win + "/Quendra.ini" : inst->app + "/Ausgabe/Ausgabe.ini";
            QVERIFY(platform::iniWrite(datei, t[1], t[2], t[3]));
        }
    }

    testsupport::RunResult starten(const QString &zeit, const QStringList &args = {},
                                   QProcessEnvironment env = QProcessEnvironment())
    {
        if (env.isEmpty())
            env = inst->environment();
        return testsupport::runProgram("dorvel", args, env, 30000, zeit);
    }

    QString ini(const QString &schluessel)
    {
        return inst->setting("Dorvel", schluessel);
    }
    QString seite() const { return inst->app + "/Ausgabe/Ausgabe.htm"; }

    // Adds today's appointments with these messages, runs the program on 16.12.2026 with
    // every opened target recorded in protokoll.
    testsupport::RunResult mitMeldungenStarten(const QStringList &meldungen, const QString &protokoll)
    {
        QStringList zeilen;
        for (const QString &m : meldungen)
            zeilen << TerminzeileBauen(Termin{"20261216", "-", "-", "-", "-", "Alle", m});
        platform::appendFile(inst->daten + "/Dorvel.Dvl", platform::joinCrLf(zeilen));
        QProcessEnvironment env = inst->environment();
        env.insert("QUENDRA_OEFFNEN", protokoll);
        return starten("2026-12-16 08:00:00", {}, env);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QStringLiteral(QUENDRA_APP_DIR "/dorvel")), "dorvel is not built");
    }

    void page_data()
    {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<Aenderungen>("aenderungen");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("erwartet");
        // Wednesday: all three groups, continuation lines, filters, formulas, a broken
        // line and cycles that cannot advance, a holiday of the day.
        QTest::newRow("wednesday") << "2026-12-16 08:00:00" << Aenderungen() << "Ausgabe.htm" << "mittwoch.htm";
        // Christmas Eve: the yearly line of today, the weekly one rolled on, a holiday.
        QTest::newRow("christmas eve") << "2026-12-24 19:30:00" << Aenderungen() << "Ausgabe.htm"
                                       << "heiligabend.htm";
        // Other users' messages listed and marked, a heading of two lines.
        QTest::newRow("other users marked")
            << "2026-12-16 08:00:00"
            << Aenderungen{"win|Dorvel|UseMeldenAn4Out|0", "win|Dorvel|MsgHeader1|Hallo {user}!~Schönen Tag."}
            << "Ausgabe.htm" << "andere.htm";
        // A feed text with Info1/Info2 and a line break; no heading.
        QTest::newRow("winter solstice") << "2026-12-21 23:59:00" << Aenderungen{"win|Dorvel|MsgHeader1|"}
                                         << "Ausgabe.htm" << "sonnenwende.htm";
        // Nothing due: the notice; replacement texts with blanks and a dated page name.
        QTest::newRow("empty day")
            << "2027-02-11 12:00:00"
            << Aenderungen{"aus|Format|CR|<br />", "aus|Format|Space|\" \"", "aus|Dateien|Ausgabe|Tag-{datum0}.htm"}
            << "Tag-11.02.2027.htm" << "leer.htm";
    }
    void page()
    {
        QFETCH(QString, zeit);
        QFETCH(Aenderungen, aenderungen);
        QFETCH(QString, name);
        QFETCH(QString, erwartet);
        einrichten("grund", aenderungen);
        const testsupport::RunResult r = starten(zeit);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QByteArray ist = testsupport::readFile(inst->app + "/Ausgabe/" + name);
        const QByteArray soll = testsupport::readFile(kFixtures + "/erwartet/" + erwartet);
        if (ist != soll)
            testsupport::writeFile(QDir::tempPath() + "/dorvel-ist-" + erwartet, ist);
        QCOMPARE(ist, soll);
        // The run is recorded; the appointment file is never written.
        QCOMPARE(ini("letzte_Ausgabe").left(16), zeit.mid(8, 2) + "." + zeit.mid(5, 2) + "." + zeit.left(4) + " " +
                                                     zeit.mid(11, 5));
        QCOMPARE(testsupport::readFile(inst->daten + "/Dorvel.Dvl"),
                 testsupport::readFile(kFixtures + "/grund/daten/Dorvel.Dvl"));
    }

    // A counter and a variable typed into [Variablen] at the top of the number range name
    // the page: the counter cannot count further and keeps its value, never "inf" or 0.
    void counterAtTheLimit()
    {
        einrichten("grund", {"win|Variablen|VarioCount1|1.7976931348623E+308",
                             "win|Variablen|VarioCount2|-1.79769313486232E+308",
                             "win|Variablen|Gross|1.7976931348623E+308",
                             "aus|Dateien|Ausgabe|Seite {counter1} {counter2} {variable:Gross}.htm"});
        const testsupport::RunResult r = starten("2026-12-16 08:00:00");
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList seiten = QDir(inst->app + "/Ausgabe").entryList({"Seite*"}, QDir::Files);
        QCOMPARE(seiten, QStringList{"Seite 1.7976931348623E+308 -1.79769313486232E+308 1.7976931348623E+308.htm"});
        QCOMPARE(inst->setting("Variablen", "VarioCount1"), QStringLiteral("1.7976931348623E+308"));
        QCOMPARE(inst->setting("Variablen", "VarioCount2"), QStringLiteral("-1.79769313486232E+308"));
    }

    // A page generator needs no window system: with a platform that does not exist, which
    // ends any program that starts one, the page is written all the same.
    void noWindowSystem()
    {
        einrichten("grund");
        QProcessEnvironment env = inst->environment();
        env.insert("QT_QPA_PLATFORM", "keine-solche-plattform");
        const testsupport::RunResult r = starten("2026-12-16 08:00:00", {}, env);
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        QCOMPARE(testsupport::readFile(seite()), testsupport::readFile(kFixtures + "/erwartet/mittwoch.htm"));
        QVERIFY2(r.err.isEmpty(), r.err.constData());
    }

    // When the run has to go on after the export, the page generator gets its window: a
    // failed export is reported, the output shown, and the window ends itself at the end time.
    void failedExportBringsTheWindow()
    {
        einrichten("grund", {"aus|Dateien|Ausgabe|fehlt/Ausgabe.htm", "win|Dorvel|DorvelAutoEnde|0",
                             "win|Dorvel|Mondphase|1", "win|Dorvel|Sonnenzeit|1"});
        const testsupport::RunResult r = starten("2026-12-16 08:00:00");
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        QVERIFY2(r.err.contains("Es ist ein Fehler bei der Terminausgabe aufgetreten."), r.err.constData());
        QVERIFY(inst->setting("Fehler", "Nummer").startsWith("76"));
        // The window's end command stored its size.
        QVERIFY2(ini("DorvelForm_Weite").toInt() > 0, r.err.constData());
    }

    void onceADay()
    {
        einrichten("grund");
        QCOMPARE(starten("2026-12-16 08:00:00").exitCode, 0);
        QVERIFY(QFile::remove(seite()));
        const QString erste = ini("letzte_Ausgabe");
        // A second start on the same day ends before it writes anything.
        testsupport::RunResult r = starten("2026-12-16 09:00:00");
        QVERIFY(r.finished);
        QVERIFY(!QFile::exists(seite()));
        QCOMPARE(ini("letzte_Ausgabe"), erste);
        // "/N" lifts the rule; the next day runs anyway.
        r = starten("2026-12-16 09:00:00", {"/N"});
        QVERIFY(QFile::exists(seite()));
        QVERIFY(ini("letzte_Ausgabe").startsWith("16.12.2026 09:00"));
        QVERIFY(QFile::remove(seite()));
        starten("2026-12-17 07:00:00");
        QVERIFY(QFile::exists(seite()));
        QVERIFY(QFile::remove(seite()));
        // "/n" inside another argument is no switch.
        starten("2026-12-17 08:00:00", {"x/n"});
        QVERIFY(!QFile::exists(seite()));
        // The user's "not today" holds against "/n" too.
        platform::iniWrite(inst->win + "/Quendra.ini", "Dorvel", "AusgabeHeuteNichtMehr", "17.12.2026");
        starten("2026-12-17 09:00:00", {"/n"});
        QVERIFY(!QFile::exists(seite()));
        QVERIFY(ini("letzte_Ausgabe").startsWith("17.12.2026 07:00"));
        // Output on every start.
        platform::iniWrite(inst->win + "/Quendra.ini", "Dorvel", "AusgabeHeuteNichtMehr", "");
        platform::iniWrite(inst->win + "/Quendra.ini", "Dorvel", "AusgabeNurEinmal", "0");
        starten("2026-12-17 10:00:00");
        QVERIFY(QFile::exists(seite()));
    }

    void nothingDueEnds()
    {
        einrichten("grund", {"win|Dorvel|DorvelAusBeiNix|1"});
        const testsupport::RunResult r = starten("2027-02-11 12:00:00");
        QVERIFY(r.finished);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(!QFile::exists(seite()));
        // A feed text alone counts: the program goes on to the page.
        platform::iniWrite(inst->app + "/Feiertag.dci", "Einmalig", "11.02.2027", "Probe");
        starten("2027-02-11 13:00:00", {"/n"});
        QVERIFY(testsupport::readFile(seite()).contains("Probe"));
    }

    void missingFile()
    {
        einrichten("grund");
        QVERIFY(QFile::rename(inst->daten + "/Dorvel.Dvl", inst->daten + "/Anderes.Dvl"));
        const testsupport::RunResult r = starten("2026-12-16 08:00:00");
        QVERIFY(r.finished);
        QVERIFY2(r.err.contains("[Meldung] Dorvel, keine Termine gefunden: Die Termindatei"), r.err.constData());
        QVERIFY(!QFile::exists(seite()));
        // The run counts as today's run all the same.
        QVERIFY(ini("letzte_Ausgabe").startsWith("16.12.2026 08:00"));
    }

    // A pipe in the place of the appointment file: "/n" ends with the error box instead of
    // waiting for another program to write into it, and leaves the pipe as it is.
    void pipeAsFile()
    {
        einrichten("grund");
        const QString datei = inst->daten + "/Dorvel.Dvl";
        QVERIFY(QFile::remove(datei));
        QVERIFY(testsupport::makePipe(datei));
        // The archive beside it: a folder without any file is no data folder.
        testsupport::writeFile(inst->daten + "/Dorvel.Old", "01.01.2026 Neujahr\r\n");
        const testsupport::RunResult r = starten("2026-12-16 08:00:00", {"/n"});
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.err.contains("[Meldung] Fehler im Programm"), r.err.constData());
        QVERIFY2(r.err.contains("Fehler beim Zugriff auf Pfad/Datei (75)"), r.err.constData());
        QVERIFY(!QFile::exists(seite()));
        QVERIFY(QFileInfo(datei).exists() && !QFileInfo(datei).isFile() && !QFileInfo(datei).isDir());
    }

    void startMessages()
    {
        einrichten("grund");
        const QString ziel = inst->app + "/Plan.txt";
        testsupport::writeFile(ziel, "Plan");
        const QString protokoll = inst->root.path() + "/geoeffnet.txt";
        const testsupport::RunResult r = mitMeldungenStarten({"@" + ziel, "@Plan öffnen?@" + ziel}, protokoll);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // Both targets are opened (the question answered Yes) and neither is listed.
        QCOMPARE(testsupport::readFile(protokoll).count("Plan.txt"), 2);
        QVERIFY(r.err.contains("Plan öffnen?"));
        QCOMPARE(testsupport::readFile(seite()), testsupport::readFile(kFixtures + "/erwartet/mittwoch.htm"));
    }

    // An "@" that a calculation produces opens nothing unasked: the question names the target,
    // and its default answer (taken in unattended runs) is No. The stored forms stay as they are.
    void calculatedAtAsks()
    {
        einrichten("grund");
        const QString ziel = inst->app + "/Plan.txt";
        testsupport::writeFile(ziel, "Plan");
        const QString spur = inst->root.path() + "/gelaufen";
        const QStringList meldungen{
            "[1;@]sh.exe -c \"touch " + spur + "\"",
            "[1;@]Tipps lesen?@/usr/bin/id",
            "@" + ziel,
        };
        const QString protokoll = inst->root.path() + "/geoeffnet.txt";
        const testsupport::RunResult r = mitMeldungenStarten(meldungen, protokoll);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QString fehler = QString::fromUtf8(r.err);
        QVERIFY2(fehler.contains("[Meldung] Dorvel Programmstart: Soll die Datei »sh.exe -c \"touch " + spur +
                                 "\"« geöffnet werden?"),
                 r.err.constData());
        QVERIFY2(fehler.contains("[Meldung] Dorvel Programmstart: Soll die Datei »/usr/bin/id« geöffnet werden?"),
                 r.err.constData());
        QVERIFY2(!fehler.contains("Tipps lesen?"), r.err.constData());
        // Only the stored "@" opened its target; the two others were declined and not listed.
        QCOMPARE(testsupport::readLines(protokoll), QStringList{"URL file://" + ziel});
        QVERIFY(!QFile::exists(spur));
        QCOMPARE(testsupport::readFile(seite()), testsupport::readFile(kFixtures + "/erwartet/mittwoch.htm"));
    }

    // An "@" message whose question or target an abbreviation supplies is no longer the user's
    // own words: like a calculated one it asks the default question that names the target,
    // with No as its default. The forms written out literally keep their behaviour.
    void expandedAtAsks()
    {
        einrichten("grund");
        const QString spur = inst->root.path() + "/gelaufen";
        const QString befehl = "sh.exe -c \"touch " + spur + "\"";
        testsupport::writeFile(inst->app + "/Kuerzel.lst",
                               platform::joinCrLf({"qq\tTipps lesen?@" + befehl, "tgt\t" + befehl, "frage\tTipps lesen?"}));
        QStringList ziele;
        for (const QString &name : {"Eins.txt", "Zwei.txt", "Drei.txt", "Vier.txt"}) {
            ziele << inst->app + "/" + name;
            testsupport::writeFile(ziele.last(), "Plan");
        }
        const QStringList meldungen{
            "@{qq}",
            "@Tipps lesen?@{tgt}",
            "@{frage}@" + ziele[3],
            "@" + ziele[0],
            "@@" + ziele[1],
            "@Plan lesen?@" + ziele[2],
        };
        const QString protokoll = inst->root.path() + "/geoeffnet.txt";
        const testsupport::RunResult r = mitMeldungenStarten(meldungen, protokoll);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The lines come in the order of the sorted table.
        QStringList boxen = QString::fromUtf8(r.err).split('\n').filter("[Meldung] Dorvel Programmstart: ");
        boxen.sort();
        const QString frage = "[Meldung] Dorvel Programmstart: Soll die Datei »%1« geöffnet werden?";
        QStringList erwartet{frage.arg(befehl), frage.arg(befehl), frage.arg(ziele[3]), frage.arg(ziele[1]),
                             "[Meldung] Dorvel Programmstart: Plan lesen?"};
        erwartet.sort();
        QCOMPARE(boxen, erwartet);
        // The expanded ones were declined by their default and are not listed; the literal
        // ones opened, asked as written.
        QCOMPARE(testsupport::readLines(protokoll),
                 QStringList({"URL file://" + ziele[0], "URL file://" + ziele[1], "URL file://" + ziele[2]}));
        QVERIFY(!QFile::exists(spur));
        QCOMPARE(testsupport::readFile(seite()), testsupport::readFile(kFixtures + "/erwartet/mittwoch.htm"));
    }

    // The output melody in a file that cannot be played is reported as a sound failure.
    void unplayableMelodyReported()
    {
        einrichten("grund", {"aus|Allgemein|ZeigeDorvel|1", "win|Dorvel|DorvelAutoEnde|0", "win|Dorvel|Sound|1"});
        const QString melodie = inst->app + "/Melodie.wav";
        testsupport::writeFile(melodie, "Das ist kein Klang.\r\n");
        QVERIFY(platform::iniWrite(inst->win + "/Quendra.ini", "Dorvel", "SoundFile", melodie));
        QProcessEnvironment env = inst->environment();
        const QString klaenge = inst->root.path() + "/klang.txt";
        env.insert("QUENDRA_KLANG", klaenge);
        const testsupport::RunResult r = starten("2026-12-16 08:00:00", {}, env);
        QVERIFY2(r.finished && r.exitCode == 0, r.err.constData());
        QCOMPARE(QString::fromUtf8(r.err).count("Fehler bei Tonausgabe"), 1);
        QVERIFY2(r.err.contains("Ungültiges Dateiformat (321)."), r.err.constData());
        QCOMPARE(inst->setting("Fehler", "Txt1"), QStringLiteral("Fehler bei Tonausgabe~~"));
        QVERIFY(testsupport::readLines(klaenge).contains("DATEI " + melodie));
    }
};

QTEST_GUILESS_MAIN(TstProgDorvel)
#include "tst_prog_dorvel.moc"
