// The real online program, offscreen under a faked clock, on a fixture data folder with a
// saved change notice: what it lists at its first tick, how it follows a save of the entry
// program while it runs, the silent second start, the refusal of old appointment files, and
// the shipped demo data on several days.
// On a virtual display: the application title its about box and untitled boxes show.
#include "base/codec.h"
#include "base/ini.h"
#include "entry/terminzeile.h"

#include "terminfixture.h"
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <algorithm>

namespace {

QString zeile(const char *datum, const QString &meldung, const char *bis = "-", const char *zyklus = "-")
{
    return testsupport::terminzeile(QString::fromUtf8(datum), QStringLiteral("-"), QString::fromUtf8(bis),
                                    QString::fromUtf8(zyklus), meldung);
}

const char *const kZeit = "2001-05-05 09:25:00";

// The installation of one run: settings with a saved change notice, the appointment file.
void einrichten(const testsupport::Installation &inst, const QByteArray &kopf, const QStringList &termine)
{
    testsupport::writeFile(inst.win + "/Quendra.ini",
                           "[Allgemein]\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\nOLneu=1\r\n");
    testsupport::writeFile(inst.daten + "/Dorvel.Dvl", kopf + "\r\n" + platform::joinCrLf(termine));
}

QProcessEnvironment umgebung(const testsupport::Installation &inst, int laufzeit)
{
    QProcessEnvironment env = inst.environment();
    env.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QString::number(laufzeit));
    env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
    return env;
}

void starten(QProcess &p, QProcessEnvironment env)
{
    testsupport::fakeClock(env, QLatin1String(kZeit));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QUENDRA_APP_DIR "/dorvelol"), QStringList());
}

// The state blocks written after each tick ("[Zustand] ..." lines up to "[Zustand] Ende").
QList<QStringList> bloecke(const QByteArray &err)
{
    QList<QStringList> b;
    QStringList aktuell;
    for (const QString &z : QString::fromUtf8(err).split(u'\n')) {
        if (!z.startsWith(QStringLiteral("[Zustand] ")))
            continue;
        const QString inhalt = z.mid(10);
        if (inhalt == u"Ende") {
            b << aktuell;
            aktuell.clear();
        } else {
            aktuell << inhalt;
        }
    }
    return b;
}

QString iniWert(const testsupport::Installation &inst, const char *schluessel)
{
    return inst.setting(QStringLiteral("Dorvel"), QString::fromUtf8(schluessel), QStringLiteral("fehlt"));
}

} // namespace

class TstProgDorvelol : public QObject
{
    Q_OBJECT

private slots:
    void listenAenderungUndZweiterStart();
    void demoDaten_data();
    void demoDaten();
    void anwendungstitel();
};

void TstProgDorvelol::listenAenderungUndZweiterStart()
{
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime fehlt");

    testsupport::Installation inst;
    const QStringList termine{
        zeile("20010505", QStringLiteral("14 Uhr Treffen")),
        zeile("20010505", QStringLiteral("09:30 Zahnarzt")),
        zeile("20010428", QStringLiteral("11:00 Chor, {ZyklusZähler:3}. Probe"), "-", "1W"),
        zeile("20010101", QStringLiteral("08:00 längst vorbei")),
        zeile("20010505", QStringLiteral("@09:26 Programm")),
        zeile("20010505", QStringLiteral("12:00 Mittagessen mit Jürgen")),
    };
    einrichten(inst, "..Dorvelin 4.100000", termine);

    // An installation whose appointments come from an old writer, run at the same time.
    testsupport::Installation alt;
    einrichten(alt, "..Dorvelin 3.62", {termine[1]});
    QProcess altProzess;
    starten(altProzess, umgebung(alt, 20));

    QProcess p;
    starten(p, umgebung(inst, 14));
    QVERIFY(p.waitForStarted(10000));

    QByteArray err;
    QElapsedTimer uhr;
    uhr.start();
    while (bloecke(err).isEmpty() && uhr.elapsed() < 15000) {
        p.waitForReadyRead(500);
        err += p.readAllStandardError();
    }
    QList<QStringList> b = bloecke(err);
    QVERIFY2(!b.isEmpty(), err.constData());
    QCOMPARE(b.first(), (QStringList{
                            "Titel: Dorvel Online 09:25, 1 aktueller Termine",
                            "Status: Noch 3 ausstehende Termine",
                            "Aktuell: 05.05.2001 (Sa)* 09:30 Zahnarzt",
                            "Ausstehend: 05.05.2001 (Sa)* 11:00 Chor, {ZyklusZähler:4}. Probe",
                            "Ausstehend: 05.05.2001 (Sa)* 12:00 Mittagessen mit Jürgen",
                            "Ausstehend: 05.05.2001 (Sa)* 14 Uhr Treffen",
                            "Alarm: an",
                        }));
    QCOMPARE(iniWert(inst, "OLneu"), QStringLiteral("0"));

    // A second start while it runs ends at once, without a word.
    const testsupport::RunResult zweiter = testsupport::runProgram(
        QStringLiteral("dorvelol"), {}, umgebung(inst, 20), 10000, QString::fromLatin1(kZeit));
    QVERIFY(zweiter.finished);
    QCOMPARE(zweiter.exitCode, 0);
    QVERIFY2(!zweiter.err.contains("[Zustand]") && !zweiter.err.contains("[Meldung]"), zweiter.err.constData());

    // The entry program saves: a new appointment within the window joins the alarm list.
    testsupport::writeFile(inst.daten + "/Dorvel.Dvl",
                           "..Dorvelin 4.100000\r\n"
                               + platform::joinCrLf(termine + QStringList{zeile("20010505", QStringLiteral("09:27 Anruf"))}));
    platform::iniWrite(inst.win + "/Quendra.ini", QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("1"));
    const auto gesehen = [&] {
        for (const QStringList &block : bloecke(err))
            if (block.contains(QStringLiteral("Aktuell: 05.05.2001 (Sa)* 09:27 Anruf")))
                return block;
        return QStringList();
    };
    while (gesehen().isEmpty() && uhr.elapsed() < 25000) {
        p.waitForReadyRead(500);
        err += p.readAllStandardError();
    }
    const QStringList neu = gesehen();
    QVERIFY2(!neu.isEmpty(), err.constData());
    QCOMPARE(neu.mid(2, 2), (QStringList{"Aktuell: 05.05.2001 (Sa)* 09:27 Anruf", "Aktuell: 05.05.2001 (Sa)* 09:30 Zahnarzt"}));

    QVERIFY(p.waitForFinished(20000));
    err += p.readAllStandardError();
    QCOMPARE(p.exitCode(), 0);
    QVERIFY2(!err.contains("[Meldung]"), err.constData());
    // The end command stores the settings.
    QCOMPARE(iniWert(inst, "OL0"), QStringLiteral("9"));
    QCOMPARE(iniWert(inst, "OL1"), QStringLiteral("2"));
    QCOMPARE(iniWert(inst, "OLnoBereich"), QStringLiteral("1"));
    // The appointment file is never written.
    QVERIFY(!testsupport::readFile(inst.daten + "/Dorvel.Dvl").contains("{ZyklusZ\xe4hler:4}"));

    // The old file: the message, then the end at once, nothing stored.
    QVERIFY(altProzess.waitForFinished(15000));
    const QString altErr = QString::fromUtf8(altProzess.readAllStandardError());
    QVERIFY2(altErr.contains(QStringLiteral("[Meldung] Alte Termine: Die Termine stammen von einer älteren Version. "
                                            "Bitte zuerst das Programm Dorvelin starten.")),
             qPrintable(altErr));
    QVERIFY(!altErr.contains(QStringLiteral("[Zustand]")));
    QCOMPARE(iniWert(alt, "OL0"), QStringLiteral("fehlt"));
}

// The shipped demo data folder, as run.sh sets it up: the online program lists at least one
// timed appointment at its first tick on any day, whatever the clock time.
void TstProgDorvelol::demoDaten_data()
{
    QTest::addColumn<QString>("zeit");
    QTest::newRow("erster Tag") << QStringLiteral("2026-12-01 08:00:00");
    QTest::newRow("Tag ohne andere Termine") << QStringLiteral("2026-12-18 10:15:00");
    QTest::newRow("Neujahr nach Mitternacht") << QStringLiteral("2027-01-01 00:05:00");
    QTest::newRow("Zeitumstellung spaet") << QStringLiteral("2027-03-28 23:58:00");
    QTest::newRow("Schalttag im Alarmfenster") << QStringLiteral("2028-02-29 17:55:00");
    QTest::newRow("Jahre spaeter") << QStringLiteral("2035-07-15 12:00:00");
}

void TstProgDorvelol::demoDaten()
{
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime fehlt");
    QFETCH(QString, zeit);

    testsupport::Installation inst;
    testsupport::copyTree(QStringLiteral(QUENDRA_SOURCE_DIR "/data/demo"), inst.daten);
    testsupport::writeFile(inst.win + "/Quendra.ini", "[Allgemein]\r\nL\xe4nderHinweis=0\r\n");
    const testsupport::RunResult r =
        testsupport::runProgram(QStringLiteral("dorvelol"), {}, umgebung(inst, 1), 60000, zeit);
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    const QList<QStringList> b = bloecke(r.err);
    QVERIFY2(!b.isEmpty(), r.err.constData());
    const auto termine = std::count_if(b.first().cbegin(), b.first().cend(), [](const QString &z) {
        return z.startsWith(QLatin1String("Aktuell: ")) || z.startsWith(QLatin1String("Ausstehend: "));
    });
    QVERIFY2(termine >= 1, qPrintable(b.first().join(u'\n')));
    QVERIFY2(!r.err.contains("[Meldung]"), r.err.constData());
}

// The online program shares the application title "Dorvel Memo" with the scheduler: its
// about box and the boxes that name no title show it.
void TstProgDorvelol::anwendungstitel()
{
    if (testsupport::sanitizerBuild() || !testsupport::VirtualDisplay::missingTools().isEmpty())
        QSKIP("no virtual display");
    testsupport::VirtualDisplay x;
    QVERIFY2(x.start(), qPrintable(x.error()));

    // No help files installed: "Werbung..." reports that in a box without a title.
    testsupport::Installation inst(false);
    einrichten(inst, "..Dorvelin 4.100000", {zeile("20010505", QStringLiteral("14 Uhr Treffen"))});
    QProcessEnvironment env = umgebung(inst, 600);
    testsupport::fakeClock(env, QLatin1String(kZeit));
    x.addTo(env);
    testsupport::LaufendesProgramm p;
    const QString protokoll = inst.root.path() + QStringLiteral("/stderr.txt");
    p.setStandardErrorFile(protokoll);
    QVERIFY(p.starten(QStringLiteral("dorvelol"), {}, env, inst.root.path()));
    const QString fenster = x.waitForWindow(QStringLiteral("^Dorvel Online "));
    QVERIFY2(!fenster.isEmpty(), testsupport::readFile(protokoll).constData());
    const auto steht = [&](const QByteArray &text) {
        return testsupport::waitUntil([&] { return testsupport::readFile(protokoll).contains(text); }, 30000);
    };

    QVERIFY(x.activate(fenster));
    QVERIFY(x.key({QStringLiteral("alt+h"), QStringLiteral("i")}));
    QVERIFY2(steht("[Formular] Infos \xc3\xbc" "ber Dorvel Memo \xc2\xb7 Version "), testsupport::readFile(protokoll).constData());
    QVERIFY(x.activate(fenster));
    QVERIFY(x.key({QStringLiteral("alt+h"), QStringLiteral("w")}));
    QVERIFY2(steht("[Meldung] Dorvel Memo: Kann leider keine Werbung finden!"), testsupport::readFile(protokoll).constData());
    p.terminate();
    QVERIFY(p.waitForFinished(30000));
}

QTEST_GUILESS_MAIN(TstProgDorvelol)
#include "tst_prog_dorvelol.moc"
