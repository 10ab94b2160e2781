// Every menu item and toolbar button of the four program windows, triggered one after the
// other in an unattended run: each does its work (boxes answer by themselves, dialogs are
// closed again) and none crashes or ends the test. The end commands are left out: they end
// the process, and the programs' own tests run them.
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "companions/memo/gui/memofenster.h"
#include "companions/online/gui/onlinefenster.h"
#include "entry/gui/hauptfenster.h"
#include "output/ausgabestart.h"
#include "output/gui/ausgabefenster.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Names of the commands that end the program.
const QStringList kEnde{QStringLiteral("PulBeenden"), QStringLiteral("PulBeendenUndSpeichern"),
                        QStringLiteral("PulEnde"), QStringLiteral("mnuEnde")};

void aktionenSammeln(QMenu *menue, QList<QAction *> &liste)
{
    for (QAction *a : menue->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu()) {
            // Opening a menu runs its own handlers (undo enabling, companion entries).
            emit a->menu()->aboutToShow();
            aktionenSammeln(a->menu(), liste);
        } else {
            liste << a;
        }
    }
}

} // namespace

class TstMenuewalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    QTimer m_schliesser;
    QStringList m_ausgeloest;

    // Closes whatever modal window a command opened, so that the command returns.
    void schliesserStarten()
    {
        m_schliesser.setInterval(150);
        connect(&m_schliesser, &QTimer::timeout, this, [] {
            if (QWidget *m = QApplication::activeModalWidget())
                m->close();
            if (QWidget *p = QApplication::activePopupWidget())
                p->close();
        });
        m_schliesser.start();
    }

    void laufen(QMainWindow *fenster)
    {
        QList<QAction *> aktionen;
        for (QAction *a : fenster->menuBar()->actions()) {
            if (a->menu()) {
                emit a->menu()->aboutToShow();
                aktionenSammeln(a->menu(), aktionen);
            }
        }
        QVERIFY(!aktionen.isEmpty());
        for (QAction *a : aktionen) {
            if (kEnde.contains(a->objectName()) || !a->isEnabled() || !a->isVisible())
                continue;
            m_ausgeloest << a->objectName() + QStringLiteral(" ") + a->text();
            a->trigger();
            QCoreApplication::processEvents();
        }
        const auto knoepfe = fenster->findChildren<QToolButton *>();
        for (QToolButton *k : knoepfe) {
            if (!k->isEnabled() || !k->isVisible() || k->defaultAction())
                continue;
            m_ausgeloest << QStringLiteral("Knopf ") + k->objectName() + QStringLiteral(" ") + k->toolTip();
            k->click();
            QCoreApplication::processEvents();
        }
    }

private slots:
    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"),
                               "..Dorvelin 4.100000\r\n20261224" + QByteArray(22, ' ') + "Alle   Geschenke einpacken\r\n");
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               "[Allgemein]\r\nUser=Tester\r\nL\xe4nderHinweis=0\r\nAutoTip=0\r\nNurIch=Ja\r\n"
                               "[Dorvel]\r\nNeu2MonBlatt=0\r\nTitelAus=1\r\n");
        m_inst->activate();
        // Commands that save under a proposed name write into the current folder.
        QDir::setCurrent(m_inst->root.path());
        qputenv("QUENDRA_DRUCK_PDF", (m_inst->root.path() + QStringLiteral("/pdf")).toLocal8Bit());
        qputenv("QUENDRA_OEFFNEN", (m_inst->root.path() + QStringLiteral("/oeffnen.txt")).toLocal8Bit());
        qputenv("QUENDRA_KLANG", (m_inst->root.path() + QStringLiteral("/klang.txt")).toLocal8Bit());
        setSofortEndeHandler([](int) {});
        m_ausgeloest.clear();
        schliesserStarten();
    }

    void cleanup()
    {
        m_schliesser.stop();
        disconnect(&m_schliesser, nullptr, this, nullptr);
        if (QTest::currentTestFailed())
            qWarning() << "ausgelöst:" << m_ausgeloest;
    }

    void eingabeprogramm()
    {
        Main fenster;
        QVERIFY(fenster.Form_Load());
        fenster.show();
        laufen(&fenster);
    }

    void ausgabeprogramm()
    {
        Ausgabefenster fenster(AusgabeSchalter::aus({QStringLiteral("/n")}));
        QVERIFY(fenster.Form_Load());
        fenster.show();
        fenster.Zeit_Timer();
        laufen(&fenster);
    }

    void onlineprogramm()
    {
        Onlinefenster fenster;
        QVERIFY(fenster.Form_Load());
        fenster.show();
        laufen(&fenster);
    }

    void terminplaner()
    {
        Memofenster fenster;
        fenster.Form_Load();
        fenster.show();
        laufen(&fenster);
    }
};

QTEST_MAIN(TstMenuewalk)
#include "tst_menuewalk.moc"
