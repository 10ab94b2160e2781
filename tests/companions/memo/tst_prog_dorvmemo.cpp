// The real scheduler, offscreen, against a stand-in output program that records each start:
// a due interval starts it once with "/n" in its own folder, also when it never records its
// run; without a program folder in Dir the user is told once. On a virtual display it comes
// up minimised and managed, also when the window manager starts at the same moment. Across
// the autumn change of the clock, with the real output program as a page generator that
// ends at once, it starts the output once per due rule and once per day at its clock time,
// and a run read in the hour that the clock repeats keeps its moment in the second pass.
#include "base/ini.h"

#include "testsupport.h"
#include "virtualdisplay.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

QProcessEnvironment umgebung(const testsupport::Installation &inst, int laufzeit)
{
    QProcessEnvironment env = inst.environment();
    env.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QString::number(laufzeit));
    env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
    return env;
}

void starten(QProcess &p, const testsupport::Installation &inst, int laufzeit)
{
    p.setProcessEnvironment(umgebung(inst, laufzeit));
    p.start(QStringLiteral(QUENDRA_APP_DIR "/dorvmemo"), {});
}

void einrichten(const testsupport::Installation &inst, const QString &dir, const QString &letzte)
{
    testsupport::writeFile(inst.win + "/Quendra.ini",
                           "[Allgemein]\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\nDir=" + dir.toLocal8Bit()
                               + "\r\nletzte_Ausgabe=" + letzte.toLatin1() + "\r\nMemoNextRel=12\r\n");
}

QString iniWert(const testsupport::Installation &inst, const char *schluessel)
{
    return inst.setting(QStringLiteral("Dorvel"), QString::fromUtf8(schluessel), QStringLiteral("fehlt"));
}

// A clock for the scheduler and for all that it starts, set to a moment in UTC (in the
// repeated autumn hour a local spelling names two). The offset from the real clock lies in
// a file that the programs read again every second, so the test can move the clock while
// they run.
struct Uhr {
    QString datei;
    explicit Uhr(const testsupport::Installation &inst) : datei(inst.root.path() + "/uhr.txt") {}
    void stellen(const QString &utc) const
    {
        const qint64 ziel = QDateTime::fromString(utc, Qt::ISODate).toSecsSinceEpoch();
        testsupport::writeFile(datei, "+" + QByteArray::number(ziel - QDateTime::currentSecsSinceEpoch()) + "\n");
    }
    void einrichten(QProcessEnvironment &env) const
    {
        // The preload and its switches as usual; the time comes from the file, not FAKETIME.
        testsupport::fakeClock(env, QStringLiteral("2000-01-01 00:00:00"));
        env.remove(QStringLiteral("FAKETIME"));
        env.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), datei);
        env.insert(QStringLiteral("FAKETIME_CACHE_DURATION"), QStringLiteral("1"));
    }
};

// The real output program in its silent page-generator mode (the export on, no window:
// it writes letzte_Ausgabe and the page and ends at once), started through a stand-in
// that logs each start with the local time and zone. Returns the log's path.
QString seitengeneratorEinrichten(const testsupport::Installation &inst, const QString &letzte, const QString &abs,
                                  const QString &rel)
{
    const QString ordner = inst.root.path() + "/Ausgabe Programm";
    const QString protokoll = inst.root.path() + "/starts.txt";
    testsupport::writeFile(ordner + "/dorvel", "#!/bin/sh\nprintf '%s %s\\n' \"$(date '+%d.%m.%Y %H:%M:%S %Z')\" \"$*\" >> '"
                                                   + protokoll.toLocal8Bit() + "'\nexec '" QUENDRA_APP_DIR "/dorvel' \"$@\"\n");
    QFile(ordner + "/dorvel").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    testsupport::writeFile(inst.app + "/Ausgabe/Ausgabe.ini",
                           "[Allgemein]\r\nAktiviert=1\r\nZeigeExport=0\r\nZeigeDorvel=0\r\n");
    testsupport::writeFile(inst.app + "/Ausgabe/Vorlage.htm", "<html><body>{MeldungenHeute}</body></html>\r\n");
    testsupport::writeFile(inst.daten + "/Dorvel.Dvl", "..Dorvelin 4.100000\r\n");
    testsupport::writeFile(inst.win + "/Quendra.ini",
                           "[Allgemein]\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\nSonnenzeit=0\r\nMondphase=0\r\nDir="
                               + ordner.toLocal8Bit() + "\r\nletzte_Ausgabe=" + letzte.toLatin1()
                               + "\r\nMemoNextAbs=" + abs.toLatin1() + "\r\nMemoNextRel=" + rel.toLatin1() + "\r\n");
    return protokoll;
}

// The scheduler's ticks so far (its state lines on stderr).
// The scheduler on the page generator with the clock time abs, its clock set to utc on
// 31.10.2027 and moved by the test, its standard error in a file.
struct HerbstLauf {
    testsupport::Installation inst{false};
    QString protokoll;
    Uhr uhr{inst};
    QString fehler = inst.root.path() + "/stderr.txt";
    testsupport::LaufendesProgramm p;

    bool starten(const QString &abs, const QString &utc, const QString &letzte = QStringLiteral("30.10.2027 20:00:00"),
                 const QString &rel = QStringLiteral("12"))
    {
        protokoll = seitengeneratorEinrichten(inst, letzte, abs, rel);
        uhr.stellen(utc);
        QProcessEnvironment env = umgebung(inst, 600);
        uhr.einrichten(env);
        p.setStandardErrorFile(fehler);
        return p.starten(QStringLiteral("dorvmemo"), {}, env, inst.root.path());
    }
};

int takte(const QString &stderrDatei)
{
    return int(testsupport::readFile(stderrDatei).count("[Zustand] Titel: "));
}

// One tick as the scheduler reports it on standard error.
struct Takt {
    QString titel, letzte;
    bool start = false;
};

QList<Takt> taktListe(const QString &stderrDatei)
{
    QList<Takt> liste;
    for (const QString &zeile : testsupport::readLines(stderrDatei)) {
        if (zeile.startsWith(QStringLiteral("[Zustand] Titel: ")))
            liste.append({zeile.mid(17), QString(), false});
        else if (!liste.isEmpty() && zeile.startsWith(QStringLiteral("[Zustand] Letzte: ")))
            liste.last().letzte = zeile.mid(18);
        else if (!liste.isEmpty() && zeile.startsWith(QStringLiteral("[Zustand] Start: ")))
            liste.last().start = zeile.mid(17) == QStringLiteral("ja");
    }
    return liste;
}

} // namespace

class TstProgDorvmemo : public QObject
{
    Q_OBJECT

private slots:
    void startetAusgabeEinmal();
    void herbstUmstellungStartetNichtJedenTakt();
    void herbstUhrzeitZweimalEineAusgabe();
    void herbstStundeZaehltEchteZeit();
    void startetAlsSymbol_data();
    void startetAlsSymbol();
};

void TstProgDorvmemo::startetAusgabeEinmal()
{
    const QString vor13Stunden =
        QDateTime::currentDateTime().addSecs(-13 * 3600).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));

    // The stand-in output program lies in another folder than the scheduler and, like a
    // start that ends early, never writes letzte_Ausgabe.
    testsupport::Installation inst(false);
    const QString prog = inst.root.path() + "/Ausgabe Programm";
    const QString protokoll = inst.root.path() + "/starts.txt";
    testsupport::writeFile(prog + "/dorvel", "#!/bin/sh\nprintf '%s|%s\\n' \"$*\" \"$(pwd)\" >> '" + protokoll.toLocal8Bit()
                                                + "'\n");
    QFile(prog + "/dorvel").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Dir as a Windows-minded user may have left it: backslash at the end.
    einrichten(inst, prog + "\\", vor13Stunden);

    // No program folder recorded yet.
    testsupport::Installation ohne(false);
    einrichten(ohne, QString(), vor13Stunden);

    QProcess p, q;
    starten(p, inst, 12);
    starten(q, ohne, 12);
    QVERIFY(p.waitForFinished(30000));
    QVERIFY(q.waitForFinished(30000));
    const QByteArray err = p.readAllStandardError();
    QCOMPARE(p.exitCode(), 0);

    // Several ticks, one start.
    QVERIFY2(err.count("[Zustand] Titel: Dorvel Memo, ") >= 2, err.constData());
    QVERIFY2(err.contains("[Zustand] Letzte: vor 13,0 Stunden."), err.constData());
    QCOMPARE(testsupport::readFile(protokoll), ("/n|" + prog + "\n").toLocal8Bit());
    QVERIFY2(!err.contains("[Meldung]"), err.constData());

    // The settings are stored at the end; Dir stays the output program's.
    QCOMPARE(iniWert(inst, "MemoStartAsSym"), QStringLiteral("1"));
    QCOMPARE(iniWert(inst, "MemoNextAbs"), QStringLiteral("01:00:00"));
    QCOMPARE(iniWert(inst, "MemoNextRel"), QStringLiteral("12"));
    QCOMPARE(iniWert(inst, "Dir"), prog + "\\");

    const QByteArray errOhne = q.readAllStandardError();
    QCOMPARE(errOhne.count("[Meldung] Dorvel nicht installiert.:"), 1);
}

// 31.10.2027: the clock goes from 03:00 summer time back to 02:00 winter time. The clock
// time 02:00 starts the output program in the first winter-time minute; the run it writes,
// 02:00 winter time, must not read as 02:00 summer time, an hour older, or every tick of
// the minute starts the program again.
void TstProgDorvmemo::herbstUmstellungStartetNichtJedenTakt()
{
    HerbstLauf lauf;
    QVERIFY(lauf.starten(QStringLiteral("02:00:00"), QStringLiteral("2027-10-31T00:59:52Z"))); // 02:59:52 summer time
    const testsupport::Installation &inst = lauf.inst;
    const QString &protokoll = lauf.protokoll, &fehler = lauf.fehler;
    testsupport::LaufendesProgramm &p = lauf.p;

    QVERIFY2(testsupport::waitUntil([&] { return !testsupport::readLines(protokoll).isEmpty(); }, 60000),
             testsupport::readFile(fehler).constData());
    // Six more ticks, half a minute.
    const int bisher = takte(fehler);
    QVERIFY2(testsupport::waitUntil([&] { return takte(fehler) >= bisher + 6; }, 60000),
             testsupport::readFile(fehler).constData());
    p.terminate();
    QVERIFY(p.waitForFinished(30000));

    const QStringList starts = testsupport::readLines(protokoll);
    QVERIFY2(starts.size() == 1, qPrintable(starts.join(u'\n')));
    QVERIFY2(starts[0].startsWith(QStringLiteral("31.10.2027 02:00:")) && starts[0].endsWith(QStringLiteral(" CET /n")),
             qPrintable(starts[0]));
    // The real output program ran: its run is recorded, its page written.
    QVERIFY2(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe")).startsWith(QStringLiteral("31.10.2027 02:00:")),
             qPrintable(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe"))));
    QVERIFY(QFile::exists(inst.app + "/Ausgabe/Ausgabe.htm"));
    QVERIFY2(testsupport::readFile(fehler).contains("[Zustand] Letzte: vor "), testsupport::readFile(fehler).constData());
}

// The clock time 02:30 comes twice on 31.10.2027: the output program runs at the first,
// in summer time, and the second, an hour later in winter time, starts no second output
// of the day, whichever second of the minute the ticks fall on.
void TstProgDorvmemo::herbstUhrzeitZweimalEineAusgabe()
{
    HerbstLauf lauf;
    QVERIFY(lauf.starten(QStringLiteral("02:30:00"), QStringLiteral("2027-10-31T00:29:57Z"))); // 02:29:57 summer time
    const testsupport::Installation &inst = lauf.inst;
    const QString &protokoll = lauf.protokoll, &fehler = lauf.fehler;
    const Uhr &uhr = lauf.uhr;
    testsupport::LaufendesProgramm &p = lauf.p;

    const auto gelaufen = [&] {
        return inst.setting(QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe")).startsWith(QStringLiteral("31.10.2027 02:30:"));
    };
    QVERIFY2(testsupport::waitUntil(gelaufen, 60000), testsupport::readFile(fehler).constData());
    // An hour on: 02:29:58 winter time. Four ticks cover the minute's first seconds.
    uhr.stellen(QStringLiteral("2027-10-31T01:29:58Z"));
    const int bisher = takte(fehler);
    QVERIFY2(testsupport::waitUntil([&] { return takte(fehler) >= bisher + 5; }, 60000),
             testsupport::readFile(fehler).constData());
    p.terminate();
    QVERIFY(p.waitForFinished(30000));

    const QByteArray err = testsupport::readFile(fehler);
    QVERIFY2(err.contains("[Zustand] Titel: Dorvel Memo, 2:30"), err.constData());
    const QStringList starts = testsupport::readLines(protokoll);
    QVERIFY2(starts.size() == 1, qPrintable(starts.join(u'\n') + "\n" + QString::fromLocal8Bit(err)));
    QVERIFY2(starts[0].startsWith(QStringLiteral("31.10.2027 02:30:")) && starts[0].endsWith(QStringLiteral(" CEST /n")),
             qPrintable(starts[0]));
}

// letzte_Ausgabe 31.10.2027 02:40:00, written at 02:40 summer time while the scheduler
// runs, an interval of one hour. In the second pass through the hour (winter time) the
// label counts the real time since that run, and the output program starts at 02:40
// winter time, one real hour after it, not two.
void TstProgDorvmemo::herbstStundeZaehltEchteZeit()
{
    HerbstLauf lauf;
    QVERIFY(lauf.starten(QStringLiteral("01:00:00"), QStringLiteral("2027-10-31T00:40:02Z"), // 02:40:02 summer time
                         QStringLiteral("31.10.2027 02:40:00"), QStringLiteral("1")));
    const QString &protokoll = lauf.protokoll, &fehler = lauf.fehler;
    testsupport::LaufendesProgramm &p = lauf.p;

    // The scheduler has read the run in summer time.
    QVERIFY2(testsupport::waitUntil([&] { return takte(fehler) >= 1; }, 60000), testsupport::readFile(fehler).constData());
    const Takt erster = taktListe(fehler).first();
    QVERIFY2(erster.titel == QStringLiteral("Dorvel Memo, 2:40") && erster.letzte.endsWith(QStringLiteral(" Sekunden.")),
             qPrintable(erster.titel + " | " + erster.letzte));
    QVERIFY(!erster.start);

    // 02:39:40 winter time, 59 minutes 40 seconds on: the last ticks of 02:39, then 02:40.
    const qsizetype bisher = taktListe(fehler).size();
    lauf.uhr.stellen(QStringLiteral("2027-10-31T01:39:40Z"));
    QVERIFY2(testsupport::waitUntil([&] { return !testsupport::readLines(protokoll).isEmpty(); }, 60000),
             testsupport::readFile(fehler).constData());
    const int nachStart = takte(fehler);
    QVERIFY2(testsupport::waitUntil([&] { return takte(fehler) >= nachStart + 2; }, 60000),
             testsupport::readFile(fehler).constData());
    p.terminate();
    QVERIFY(p.waitForFinished(30000));

    // From the first tick in winter time up to the start, every label counts the hour.
    const QList<Takt> liste = taktListe(fehler);
    const QByteArray err = testsupport::readFile(fehler);
    qsizetype i = bisher;
    while (i < liste.size() && liste[i].titel == QStringLiteral("Dorvel Memo, 2:40") && !liste[i].start)
        ++i; // the clock may still have shown summer time
    bool um239 = false;
    for (; i < liste.size(); ++i) {
        const Takt &t = liste[i];
        if (t.titel == QStringLiteral("Dorvel Memo, 2:39")) {
            um239 = true;
            QVERIFY2(t.letzte.startsWith(QStringLiteral("vor 59,")) || t.letzte == QStringLiteral("vor 60,0 Minuten."),
                     qPrintable(t.letzte + "\n" + QString::fromLocal8Bit(err)));
            QVERIFY2(!t.start, err.constData());
        } else {
            QVERIFY2(t.titel == QStringLiteral("Dorvel Memo, 2:40") && t.letzte == QStringLiteral("vor 1,0 Stunden."),
                     qPrintable(t.titel + " | " + t.letzte + "\n" + QString::fromLocal8Bit(err)));
            if (t.start)
                break;
        }
    }
    QVERIFY2(um239, err.constData());
    QVERIFY2(i < liste.size(), err.constData());

    const QStringList starts = testsupport::readLines(protokoll);
    QVERIFY2(starts.size() == 1, qPrintable(starts.join(u'\n')));
    QVERIFY2(starts[0].startsWith(QStringLiteral("31.10.2027 02:40:")) && starts[0].endsWith(QStringLiteral(" CET /n")),
             qPrintable(starts[0]));
}

void TstProgDorvmemo::startetAlsSymbol_data()
{
    QTest::addColumn<bool>("mitDemDesktop");
    QTest::newRow("Fenstermanager läuft schon") << false;
    // As at a login: openbox and the scheduler start at the same moment, each on a fresh
    // desktop. Which of the two gets there first varies from start to start.
    QTest::newRow("Fenstermanager startet mit") << true;
}

void TstProgDorvmemo::startetAlsSymbol()
{
    QFETCH(bool, mitDemDesktop);
    if (testsupport::sanitizerBuild() || !testsupport::VirtualDisplay::missingTools().isEmpty())
        QSKIP("no virtual display");

    // MemoStartAsSym is on by default.
    testsupport::Installation inst(false);
    einrichten(inst, QString(), QStringLiteral("???"));

    testsupport::VirtualDisplay x;
    if (!mitDemDesktop)
        QVERIFY2(x.start(), qPrintable(x.error()));
    for (int start = 1; start <= 3; ++start) {
        if (mitDemDesktop)
            QVERIFY2(x.startServer(), qPrintable(x.error()));
        QProcessEnvironment env = umgebung(inst, 600);
        testsupport::fakeClock(env, QStringLiteral("2027-03-15 08:00:00"));
        x.addTo(env);
        testsupport::LaufendesProgramm p;
        const QString protokoll = inst.root.path() + QStringLiteral("/stderr-%1.txt").arg(start);
        p.setStandardErrorFile(protokoll);
        QVERIFY(p.starten(QStringLiteral("dorvmemo"), {}, env, inst.root.path()));
        if (mitDemDesktop)
            QVERIFY2(x.startWindowManager(false), qPrintable(x.error()));

        QByteArray err;
        const auto ticks = [&] {
            err = testsupport::readFile(protokoll);
            return err.count("[Zustand] Titel: ");
        };
        QString fenster, zustand;
        const auto symbolUndVerwaltet = [&] {
            const QStringList gefunden = x.windows(p.processId(), QStringLiteral("^Dorvel Memo"));
            fenster = gefunden.value(0);
            zustand = fenster.isEmpty() ? QString() : x.windowState(fenster);
            return zustand == QLatin1String("Iconic") && x.managedWindows().contains(fenster);
        };
        QVERIFY2(testsupport::waitUntil(symbolUndVerwaltet, 30000) || (ticks(), false),
                 qPrintable(QStringLiteral("start %1: window %2, WM_STATE \"%3\", managed: %4\n%5")
                                .arg(start)
                                .arg(fenster, zustand, x.managedWindows().join(QLatin1Char(' ')),
                                     QString::fromLocal8Bit(err))));
        // It stays so: the window has been placed and has ticked once more since.
        const int bisher = ticks();
        QVERIFY2(testsupport::waitUntil([&] { return ticks() > bisher; }, 30000), err.constData());
        QVERIFY2(symbolUndVerwaltet(), qPrintable(QStringLiteral("start %1, later: window %2, WM_STATE \"%3\", managed: %4")
                                                      .arg(start)
                                                      .arg(fenster, zustand, x.managedWindows().join(QLatin1Char(' ')))));

        p.terminate();
        QVERIFY(p.waitForFinished(30000));
        if (mitDemDesktop)
            x.stop();
    }
}

QTEST_GUILESS_MAIN(TstProgDorvmemo)
#include "tst_prog_dorvmemo.moc"
