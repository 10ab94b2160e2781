// The scheduler's window with an injected clock: the tick starts the output program from
// Dir once per due rule, failing and impossible starts are reported once, the menu
// commands always report, and the settings come back at the end.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "companions/memo/gui/memofenster.h"

#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

// Each slot builds its own Memofenster on a fresh installation from init(), so no clock, hook or
// ini value carries over from one test to the next.
class TstMemofenster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startetEinmalJeFaelligkeit();
    void fehlschlagEinmalGemeldet();
    void ohneDirNichtInstalliert();
    void einstellungenUndEingaben();

private:
    void setzen(const char *schluessel, const QString &wert);

    // Recreated in init() and dropped last in cleanup(), after every hook that could still write
    // into it has been cleared.
    std::unique_ptr<testsupport::Installation> m_inst;
    QString m_prog;
    // The time both injected clocks return; the tests move it to stand for passing time between
    // ticks.
    QDateTime m_jetzt;
    // The title of each message box, in order; the tests compare its size to count reports.
    QStringList m_titel;
    // Each start as program, arguments, then "IN " and the working folder, so one comparison
    // checks all three.
    QList<QStringList> m_starts;
    // What the injected starter returns, letting a test make every start fail.
    bool m_startGelingt = true;
    int m_sofortEnden = 0;
};

void TstMemofenster::init()
{
    // The last letzte_Ausgabe is 08:00 and the clock reads 21:00, so the first tick sees 13 hours
    // against the default interval of 12 and starts the output program at once.
    m_inst = std::make_unique<testsupport::Installation>(false);
    m_inst->activate();
    m_prog = m_inst->root.path() + "/prog";
    testsupport::writeFile(m_prog + "/dorvel", "#!/bin/sh\n");
    testsupport::writeFile(m_prog + "/dorvelin", "#!/bin/sh\n");
    m_titel.clear();
    m_starts.clear();
    m_startGelingt = true;
    m_sofortEnden = 0;
    m_jetzt = QDateTime(QDate(2001, 5, 5), QTime(21, 0));
    platform::setClock([this] { return m_jetzt; });
    // The monotonic clock runs with the injected one.
    platform::setMonotonicClock([this] { return m_jetzt.toMSecsSinceEpoch(); });
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
    setzen("Dir", m_prog);
    setzen("letzte_Ausgabe", QStringLiteral("05.05.2001 08:00:00"));
    // The handler answers with the default for the given flags, so no dialog waits for input.
    platform::setMsgBoxHandler([this](const QString &, int flags, const QString &titel) {
        m_titel << titel;
        return platform::defaultAnswer(flags);
    });
    platform::setKlangSpieler({});
    platform::setProgrammStarter([this](const QString &p, const QStringList &a, const QString &ordner) {
        m_starts.append(QStringList{p} + a + QStringList{QStringLiteral("IN ") + ordner});
        return m_startGelingt;
    });
    // Counts each call instead of ending the process, so a test can check that the end command got
    // this far.
    setSofortEndeHandler([this](int) { ++m_sofortEnden; });
}

void TstMemofenster::cleanup()
{
    // Empty functions put the hooks back, so a later test does not call into this object after it
    // is gone.
    platform::setClock({});
    platform::setMonotonicClock({});
    platform::setMsgBoxHandler({});
    platform::setProgrammStarter({});
    setSofortEndeHandler({});
    m_inst.reset();
}

void TstMemofenster::setzen(const char *schluessel, const QString &wert)
{
    // An empty first argument names the default ini file, where the window reads its settings.
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QString::fromUtf8(schluessel), wert);
}

void TstMemofenster::startetEinmalJeFaelligkeit()
{
    Memofenster f;
    f.Form_Load();
    f.Zeit_Timer();
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel Memo, 21:00"));
    QCOMPARE(f.bezLastTime->text(), QStringLiteral("vor 13,0 Stunden."));
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.first(), (QStringList{m_prog + "/dorvel", "/n", "IN " + m_prog}));

    // The output program never records its run: no start at every tick.
    for (int i = 1; i <= 3; ++i) {
        m_jetzt = m_jetzt.addSecs(5);
        f.Zeit_Timer();
    }
    QCOMPARE(m_starts.size(), 1);
    // It ran: the next start follows the rule again.
    setzen("letzte_Ausgabe", QStringLiteral("05.05.2001 21:00:20"));
    // At 01:00:04 only four hours have passed since the recorded run, so the start comes from the
    // default clock time 01:00, and the title shows the hour without a leading zero.
    m_jetzt = QDateTime(QDate(2001, 5, 6), QTime(1, 0, 4));
    f.Zeit_Timer();
    QCOMPARE(m_starts.size(), 2);
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel Memo, 1:00"));
    QVERIFY(m_titel.isEmpty());

    // The menu command starts whatever the rule says, the entry program without a switch.
    f.aktion(QStringLiteral("mnuDorvel"))->trigger();
    f.aktion(QStringLiteral("mnuDorvelin"))->trigger();
    QCOMPARE(m_starts.size(), 4);
    QCOMPARE(m_starts.last(), (QStringList{m_prog + "/dorvelin", "IN " + m_prog}));
}

void TstMemofenster::fehlschlagEinmalGemeldet()
{
    m_startGelingt = false;
    Memofenster f;
    f.Form_Load();
    f.Zeit_Timer();
    QCOMPARE(m_starts.size(), 1);
    // A failed start gives one message box, titled with the program's name.
    QCOMPARE(m_titel, QStringList{QStringLiteral("Fehler im Programm ") + platform::programName()});
    // Due again after the interval: tried, not reported again.
    m_jetzt = m_jetzt.addSecs(12 * 3600 + 5);
    f.Zeit_Timer();
    QCOMPARE(m_starts.size(), 2);
    QCOMPARE(m_titel.size(), 1);
    // A start by hand is always reported.
    f.mnuDorvel_Click();
    QCOMPARE(m_titel.size(), 2);
    // The report also goes into the ini section Fehler.
    QVERIFY(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Txt1")).contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));

    // The program file is missing: reported as such, also only once for the tick.
    m_startGelingt = true;
    QFile::remove(m_prog + "/dorvel");
    // A new window begins with an empty memory, so its first tick reports again. The count of
    // starts stays at 3, so the missing file is found before the starter is called.
    Memofenster g;
    g.Form_Load();
    g.Zeit_Timer();
    QCOMPARE(m_titel.size(), 3);
    QCOMPARE(m_starts.size(), 3);
    QVERIFY(IniLesen(QString(), QStringLiteral("Fehler"), QStringLiteral("Nummer")).startsWith(QStringLiteral("53")));
}

void TstMemofenster::ohneDirNichtInstalliert()
{
    setzen("Dir", QString());
    Memofenster f;
    f.Form_Load();
    f.Zeit_Timer();
    // Thirteen hours later the rule is due again, yet the missing program is reported only once.
    m_jetzt = m_jetzt.addSecs(13 * 3600);
    f.Zeit_Timer();
    QCOMPARE(m_titel, QStringList{QStringLiteral("Dorvel nicht installiert.")});
    QVERIFY(m_starts.isEmpty());
    f.mnuDorvelin_Click();
    QCOMPARE(m_titel.last(), QStringLiteral("Dorvelin nicht installiert."));
    QVERIFY(m_starts.isEmpty());
}

void TstMemofenster::einstellungenUndEingaben()
{
    setzen("MemoStartAsSym", QStringLiteral("0"));
    setzen("MemoNextAbs", QStringLiteral("06:15:00"));
    // An interval of 0 never falls due, not even at the clock time, so the tick below starts
    // nothing.
    setzen("MemoNextRel", QStringLiteral("0"));
    Memofenster f;
    f.Form_Load();
    QVERIFY(!f.mnuStartAsSym->isChecked());
    QCOMPARE(f.txtOutAbs->text(), QStringLiteral("06:15:00"));
    QCOMPARE(f.txtOutRel->text(), QStringLiteral("0"));
    f.Zeit_Timer();
    QVERIFY(m_starts.isEmpty());

    f.show();
    // Key events need a shown, exposed window whose widgets can hold focus.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.txtOutRel->clear();
    f.txtOutRel->setFocus();
    QTest::keyClicks(f.txtOutRel, QStringLiteral("1,5"));
    // The field turns the typed comma into a point.
    QCOMPARE(f.txtOutRel->text(), QStringLiteral("1.5"));
    f.txtOutAbs->setFocus();
    QTest::keyClick(f.txtOutAbs, Qt::Key_Return);
    QVERIFY(!f.txtOutAbs->hasFocus());
    f.aktion(QStringLiteral("mnuStartAsSym"))->trigger();
    QVERIFY(f.mnuStartAsSym->isChecked());
    f.txtOutAbs->setText(QStringLiteral(" 07:00 "));
    // Ending writes the settings: the check state, the clock time with its spaces trimmed, and the
    // interval as it was typed.
    f.mnuEnde_Click();
    QCOMPARE(m_sofortEnden, 1);
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("MemoStartAsSym")), QStringLiteral("1"));
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("MemoNextAbs")), QStringLiteral("07:00"));
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("MemoNextRel")), QStringLiteral("1.5"));
    // The scheduler never records a program folder of its own.
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("Dir")), m_prog);
}

QTEST_MAIN(TstMemofenster)
#include "tst_memofenster.moc"
