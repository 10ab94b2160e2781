// The online window with an injected clock: ticks that move appointments into the alarm
// list, the alarm with sound, clearing, the change notice, the day change, the version
// refusal, starting the entry program and the settings at the end.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/programm.h"
#include "companions/online/gui/onlinefenster.h"
#include "entry/terminzeile.h"

#include "terminfixture.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Builds one appointment line for a date given as yyyyMMdd through the fixture; only the "ab"
// column can be set, and the two columns after it stay "-".
QString zeile(const char *datum, const QString &meldung, const char *ab = "-")
{
    return testsupport::terminzeile(QString::fromUtf8(datum), QString::fromUtf8(ab), QStringLiteral("-"),
                                    QStringLiteral("-"), meldung);
}

// Collects the visible texts of a list widget in row order, so a whole list can be compared in one
// QCOMPARE.
QStringList eintraege(const QListWidget *liste)
{
    QStringList l;
    for (int i = 0; i < liste->count(); ++i)
        l << liste->item(i)->text();
    return l;
}

// One captured message box, with the text and title the handler received, kept in the order the
// boxes came up.
struct Meldung {
    QString text, titel;
};

} // namespace

// Drives Onlinefenster by hand. The clock, message boxes, sounds, program starts and the
// immediate-end hook all write into members instead of acting, so each test calls Zeit_Timer and
// ZeitAlarm_Timer itself rather than waiting for the timers.
class TstOnlinefenster : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void alarmTagUndAenderung();
    void meldebereichSchalter();
    void alteVersionBeendet();
    void fehlendeDateiWirdGemeldet();
    void eingabeStartenUndDoppelklick();
    void einstellungenAmEnde();
    void infoFenster();

private:
    // Writes Dorvel.Dvl into the installation's data folder as the header line followed by the
    // given lines joined with CR LF; the default header carries a version that the reader accepts.
    void termineSchreiben(const QStringList &zeilen, const QByteArray &kopf = "..Dorvelin 4.100000");
    // Reads a key from section Dorvel; the default "fehlt" lets a test tell an absent key apart
    // from any stored value.
    QString ini(const char *schluessel, const QString &vorgabe = QStringLiteral("fehlt")) const;

    // A new installation for each test, dropped in cleanup only after every hook has been cleared.
    std::unique_ptr<testsupport::Installation> m_inst;
    // The time the injected clock returns; tests change it and then tick by hand.
    QDateTime m_jetzt;
    QList<Meldung> m_meldungen;
    QStringList m_klaenge;
    // Each start, stored as the program path followed by its arguments.
    QList<QStringList> m_starts;
    // Counts calls to the immediate-end handler, which the window reaches on a version refusal and
    // on mnuEnde.
    int m_sofortEnden = 0;
};

// Runs before each test: the installation is activated first, then each outside effect is
// redirected into the members above.
void TstOnlinefenster::init()
{
    m_inst = std::make_unique<testsupport::Installation>();
    m_inst->activate();
    m_meldungen.clear();
    m_klaenge.clear();
    m_starts.clear();
    m_sofortEnden = 0;
    // Saturday 5 May 2001 at 09:20. With the default 9 minutes early, 09:30 is not yet in the
    // alarm window, so the 09:30 appointments start out pending.
    m_jetzt = QDateTime(QDate(2001, 5, 5), QTime(9, 20));
    platform::setClock([this] { return m_jetzt; });
    IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis"), QStringLiteral("0"));
    // Answers each box with the default for its flags, so no dialog waits for input.
    platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
        m_meldungen.append({text, titel});
        return platform::defaultAnswer(flags);
    });
    platform::KlangSpieler spieler;
    // Both sound paths record a name (the system sound) or a file path (the wav) instead of
    // playing.
    spieler.systemKlang = [this](const QString &name, int) { m_klaenge << name; };
    spieler.dateiSpielen = [this](const QString &datei) {
        m_klaenge << datei;
        return 0;
    };
    spieler.anhalten = [] {};
    platform::setKlangSpieler(spieler);
    // Reports every start as successful without running anything.
    platform::setProgrammStarter([this](const QString &p, const QStringList &a, const QString &) {
        m_starts.append(QStringList{p} + a);
        return true;
    });
    setSofortEndeHandler([this](int) { ++m_sofortEnden; });
}

// Every hook is emptied before the installation is dropped, so nothing from one test reaches the
// next.
void TstOnlinefenster::cleanup()
{
    platform::setClock({});
    platform::setMsgBoxHandler({});
    platform::setKlangSpieler({});
    platform::setProgrammStarter({});
    setSofortEndeHandler({});
    m_inst.reset();
}

void TstOnlinefenster::termineSchreiben(const QStringList &zeilen, const QByteArray &kopf)
{
    testsupport::writeFile(m_inst->daten + "/Dorvel.Dvl", kopf + "\r\n" + platform::joinCrLf(zeilen));
}

QString TstOnlinefenster::ini(const char *schluessel, const QString &vorgabe) const
{
    return IniLesen(QString(), QStringLiteral("Dorvel"), QString::fromLatin1(schluessel), vorgabe);
}

void TstOnlinefenster::alarmTagUndAenderung()
{
    // Three appointments today, two of them at the same minute, and one tomorrow with no range,
    // which may only appear after the day change.
    const QStringList termine{
        zeile("20010505", QStringLiteral("09:30 Zahnarzt")),
        zeile("20010505", QStringLiteral("14 Uhr Treffen")),
        zeile("20010505", QStringLiteral("09:30 Bank")),
        zeile("20010506", QStringLiteral("08:00 Frühstück")),
    };
    termineSchreiben(termine);
    Onlinefenster f;
    QVERIFY(f.Form_Load());
    QVERIFY(eintraege(f.Liste).isEmpty());
    // The pending list is sorted by its whole text, so Bank comes before Zahnarzt at 09:30; the
    // visible items no longer carry the time key.
    QCOMPARE(eintraege(f.ListeAusstand),
             (QStringList{"05.05.2001 (Sa)* 09:30 Bank", "05.05.2001 (Sa)* 09:30 Zahnarzt", "05.05.2001 (Sa)* 14 Uhr Treffen"}));
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel Online 09:20, 3 ausstehende Termine"));
    QCOMPARE(f.StatusText(), QStringLiteral("Noch 3 ausstehende Termine"));
    QCOMPARE(f.DatumPanel(), QStringLiteral(" Samstag, 5. Mai 2001, 18. Woche "));
    QCOMPARE(f.ZeitPanel(), QStringLiteral(" 09:20 "));
    QVERIFY(f.Zeit.isActive());
    QVERIFY(!f.ZeitAlarm.isActive());

    // Both appointments at 09:30 move in the same tick.
    m_jetzt = m_jetzt.addSecs(60);
    f.Zeit_Timer();
    QCOMPARE(eintraege(f.Liste), (QStringList{"05.05.2001 (Sa)* 09:30 Bank", "05.05.2001 (Sa)* 09:30 Zahnarzt"}));
    QCOMPARE(eintraege(f.ListeAusstand), QStringList{"05.05.2001 (Sa)* 14 Uhr Treffen"});
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel Online 09:21, 2 aktuelle Termine"));
    QCOMPARE(f.StatusText(), QStringLiteral("Noch 1 ausstehender Termin"));
    // The alarm timer starts as soon as the alarm list has entries.
    QVERIFY(f.ZeitAlarm.isActive());

    // One alarm tick plays the installation's wav file once.
    f.ZeitAlarm_Timer();
    QCOMPARE(m_klaenge.size(), 1);
    QVERIFY(m_klaenge.first().endsWith(QStringLiteral("/Dorvelol.wav")));

    // Clearing empties the alarm list and also stops its timer.
    f.mnuListeClear_Click();
    QVERIFY(eintraege(f.Liste).isEmpty());
    QVERIFY(!f.ZeitAlarm.isActive());

    // A save in the entry program brings back what is still in the window.
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("1"));
    f.Zeit_Timer();
    // The tick sets OLneu back to 0, so one save leads to one re-read.
    QCOMPARE(ini("OLneu"), QStringLiteral("0"));
    QCOMPARE(f.Liste->count(), 2);
    QVERIFY(f.ZeitAlarm.isActive());

    // A re-read after the window has passed empties the alarm list and stops the alarm.
    termineSchreiben({termine[0], termine[1], termine[3]});
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("1"));
    // At 09:40 the default window runs from 09:38 to 09:49 and misses 09:30, so Zahnarzt stays in
    // the pending list instead of alarming.
    m_jetzt = QDateTime(QDate(2001, 5, 5), QTime(9, 40));
    f.Zeit_Timer();
    QVERIFY(eintraege(f.Liste).isEmpty());
    QVERIFY(!f.ZeitAlarm.isActive());
    QCOMPARE(eintraege(f.ListeAusstand),
             (QStringList{"05.05.2001 (Sa)* 09:30 Zahnarzt", "05.05.2001 (Sa)* 14 Uhr Treffen"}));
    // Still one sound, since the alarm stopped before another alarm tick.
    QCOMPARE(m_klaenge.size(), 1);

    // The day change builds the new day's list.
    m_jetzt = QDateTime(QDate(2001, 5, 6), QTime(0, 0, 3));
    f.Zeit_Timer();
    QCOMPARE(eintraege(f.ListeAusstand), QStringList{"06.05.2001 (So)* 08:00 Frühstück"});
    // bezDatum holds the day that the lists were built for.
    QCOMPARE(f.bezDatum, QStringLiteral("06.05.2001"));
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel Online 00:00, 1 ausstehender Termin"));

    // No message box came up on the way.
    QVERIFY(m_meldungen.isEmpty());
}

void TstOnlinefenster::meldebereichSchalter()
{
    // Dated tomorrow with "1T" in the ab column, so it only shows when the range before the date
    // is used.
    termineSchreiben({zeile("20010506", QStringLiteral("08:00 Frühstück"), "1T")});
    Onlinefenster f;
    QVERIFY(f.Form_Load());
    // With no OLnoBereich stored, the box starts ticked and only entries dated today are listed.
    QVERIFY(f.strgNoBereich->isChecked());
    QVERIFY(eintraege(f.ListeAusstand).isEmpty());
    // Unticking applies at once.
    f.strgNoBereich->click();
    // The ":" after the weekday, instead of "*", marks an entry whose date is not today.
    QCOMPARE(eintraege(f.ListeAusstand), QStringList{"06.05.2001 (So): 08:00 Frühstück"});
    QCOMPARE(ini("OLneu"), QStringLiteral("0"));
}

void TstOnlinefenster::alteVersionBeendet()
{
    // Version 3.62 is one of the headers that versionsregel refuses.
    termineSchreiben({zeile("20010505", QStringLiteral("09:30 Zahnarzt"))}, "..Dorvelin 3.62");
    Onlinefenster f;
    // Form_Load returns false and ends through the hook exactly once.
    QVERIFY(!f.Form_Load());
    QCOMPARE(m_sofortEnden, 1);
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen.first().titel, QStringLiteral("Alte Termine"));
    QCOMPARE(m_meldungen.first().text, QStringLiteral("Die Termine stammen von einer älteren Version. Bitte zuerst das "
                                                      "Programm Dorvelin starten."));
    // The warning box comes with the system sound dialog-warning.
    QVERIFY(m_klaenge.contains(QStringLiteral("dialog-warning")));
    QVERIFY(!f.Zeit.isActive());
    // Nothing is stored.
    QCOMPARE(ini("OL0"), QStringLiteral("fehlt"));
}

void TstOnlinefenster::fehlendeDateiWirdGemeldet()
{
    // The data folder holds a file but no Dorvel.Dvl.
    testsupport::writeFile(m_inst->daten + "/Notiz.txt", "damit der Ordner nicht leer ist\r\n");
    Onlinefenster f;
    QVERIFY(f.Form_Load());
    QCOMPARE(m_meldungen.size(), 1);
    QVERIFY(m_meldungen.first().text.contains(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.")));
    // Unlike the version refusal, a missing file is reported but does not end the program.
    QCOMPARE(m_sofortEnden, 0);
    QVERIFY(f.ListeTermine.isEmpty());
    QCOMPARE(f.StatusText(), QStringLiteral("Keine ausstehenden Termine"));
    // Later ticks of the same day do not read again.
    f.Zeit_Timer();
    QCOMPARE(m_meldungen.size(), 1);
}

void TstOnlinefenster::eingabeStartenUndDoppelklick()
{
    // At 09:25 the 09:30 appointment is already inside the alarm window, while 14 Uhr stays
    // pending.
    m_jetzt = QDateTime(QDate(2001, 5, 5), QTime(9, 25));
    termineSchreiben({zeile("20010505", QStringLiteral("09:30 Zahnarzt Dr. Müller")),
                      zeile("20010505", QStringLiteral("14 Uhr Treffen"))});
    Onlinefenster f;
    QVERIFY(f.Form_Load());
    QCOMPARE(f.Liste->count(), 1);

    // With no row selected, a double click shows nothing.
    f.Liste_DblClick();
    QVERIFY(m_meldungen.isEmpty());
    // With nothing selected, the entry program starts without arguments.
    f.mnuPrgDorvelin_Click();
    QCOMPARE(m_starts.size(), 1);
    QCOMPARE(m_starts.last(), QStringList{m_inst->app + "/dorvelin"});

    f.ListeAusstand->setCurrentRow(0);
    f.mnuPrgDorvelin_Click();
    // The text after the date and weekday becomes the /GeheZu: argument.
    QCOMPARE(m_starts.last(), (QStringList{m_inst->app + "/dorvelin", "/GeheZu:14 Uhr Treffen"}));
    // The alarm list wins.
    f.Liste->setCurrentRow(0);
    f.mnuPrgDorvelin_Click();
    QCOMPARE(m_starts.last(), (QStringList{m_inst->app + "/dorvelin", "/GeheZu:09:30 Zahnarzt Dr. Müller"}));

    // A double click shows the selected alarm with its date and text separated by CR LF, under the
    // window's own title.
    f.Liste_DblClick();
    QCOMPARE(m_meldungen.size(), 1);
    QCOMPARE(m_meldungen.first().titel, QStringLiteral("Dorvel, Onlineausgabe"));
    QCOMPARE(m_meldungen.first().text, QStringLiteral("05.05.2001 (Sa)*\r\n09:30 Zahnarzt Dr. Müller"));
}

void TstOnlinefenster::einstellungenAmEnde()
{
    termineSchreiben({});
    // OL0 at 1000 is above its range and is read as 300.
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL0"), QStringLiteral("1000"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL1"), QStringLiteral("5"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLnoBereich"), QStringLiteral("0"));
    {
        Onlinefenster f;
        QVERIFY(f.Form_Load());
        QCOMPARE(f.laufWarn[0]->value(), 300);
        QCOMPARE(f.laufWarn[1]->value(), 5);
        QVERIFY(!f.strgNoBereich->isChecked());
        f.laufWarn[0]->setValue(15);
        f.show();
        // The window is minimised when it ends, so its position is not written.
        f.showMinimized();
        QTRY_VERIFY(f.isMinimized());
        f.mnuEnde_Click();
        // mnuEnde stores the settings and then ends through the hook.
        QCOMPARE(m_sofortEnden, 1);
    }
    // The changed early time is saved, while OLleft stays absent because the window was minimised.
    QCOMPARE(ini("OL0"), QStringLiteral("15"));
    QCOMPARE(ini("OL1"), QStringLiteral("5"));
    QCOMPARE(ini("OLnoBereich"), QStringLiteral("0"));
    QCOMPARE(ini("OLleft"), QStringLiteral("fehlt"));
    {
        Onlinefenster f;
        QVERIFY(f.Form_Load());
        // A second run that is not minimised saves its position as pixel coordinates times 15.
        f.move(40, 20);
        f.mnuEnde_Click();
    }
    QCOMPARE(ini("OLleft"), QString::number(40 * 15));
    QCOMPARE(ini("OLTop"), QString::number(20 * 15));
}

void TstOnlinefenster::infoFenster()
{
    // The program's application title, as its start sets it: the about box is named after
    // it, the window keeps its own caption until the first tick.
    platform::setApplicationTitle(QStringLiteral("Dorvel Memo"));
    termineSchreiben({});
    Onlinefenster f;
    QCOMPARE(f.windowTitle(), QStringLiteral("Dorvel, Onlineausgabe"));
    QVERIFY(f.Form_Load());
    // The about action is looked up by its object name.
    QAction *info = f.findChild<QAction *>(QStringLiteral("mnuInfo"));
    QVERIFY(info && info->isEnabled());
    QString titel;
    // trigger opens a modal box and blocks in its event loop; this zero-delay timer runs inside
    // that loop, records the box's title and closes it so that trigger returns.
    QTimer::singleShot(0, [&titel] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            titel = w->windowTitle();
            w->close();
        }
    });
    info->trigger();
    QCOMPARE(titel, QStringLiteral("Infos über Dorvel Memo · Version ") + VersionsAnzeige());
    // Puts the application title back for the tests that follow.
    platform::setApplicationTitle(QStringLiteral("Dorvel"));
}

QTEST_MAIN(TstOnlinefenster)
#include "tst_onlinefenster.moc"
