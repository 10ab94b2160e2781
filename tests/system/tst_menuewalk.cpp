// Every menu item and toolbar button of the four program windows, triggered one after the
// other in an unattended run: each does its work (boxes answer by themselves, dialogs are
// closed again) and none crashes or ends the test. The end commands are left out: they end
// the process, and the programs' own tests run them. Every editable combo box of the main
// windows and of the dialogs the commands open keeps what the user types: the start of one
// of its entries, typed key by key, is not completed to the entry. No two visible controls of
// one of these windows share an Alt letter. And the menu paths that
// the help pages and the tips name are menus of the programs.
#include "base/codec.h"
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "companions/memo/gui/memofenster.h"
#include "companions/online/gui/onlinefenster.h"
#include "entry/gui/hauptfenster.h"
#include "kuerzel.h"
#include "output/ausgabestart.h"
#include "output/gui/ausgabefenster.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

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

// A menu item's text as the user reads it: without the shortcut mark and the closing dots.
QString menueText(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.trimmed();
}

// Every menu path of a menu bar, "Weiteres › Zusätzliche Programme" and its beginnings.
void menuewegeSammeln(const QList<QAction *> &aktionen, const QString &vorne, QSet<QString> &wege)
{
    for (QAction *a : aktionen) {
        if (a->isSeparator())
            continue;
        const QString weg = vorne + menueText(a->text());
        wege.insert(weg);
        if (a->menu())
            menuewegeSammeln(a->menu()->actions(), weg + QStringLiteral(" › "), wege);
    }
}

QString kombiName(const QComboBox *k)
{
    return k->window()->windowTitle() + QStringLiteral(" › ") + k->objectName();
}

// The start of an entry that is no entry itself: half of the longest such entry.
QString eintragsAnfang(const QComboBox *k)
{
    QStringList eintraege;
    for (int i = 0; i < k->count(); ++i)
        eintraege << k->itemText(i);
    QStringList laengste = eintraege;
    std::sort(laengste.begin(), laengste.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &e : std::as_const(laengste)) {
        QString anfang = e.left(qMax(1, int(e.size()) / 2));
        while (anfang.endsWith(u' '))
            anfang.chop(1);
        if (!anfang.isEmpty() && !anfang.startsWith(u' ') && anfang.size() < e.size() &&
            !eintraege.contains(anfang, Qt::CaseInsensitive))
            return anfang;
    }
    return QString();
}

} // namespace

class TstMenuewalk : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    QTimer m_schliesser;
    QStringList m_ausgeloest;
    // The editable combo boxes typed into, and what they did wrong.
    QStringList m_kombis, m_kombiFehler;
    // Alt letters that two visible controls of one window share.
    QStringList m_kuerzelFehler;

    void kuerzelPruefen(const QWidget *fenster)
    {
        for (const QString &d : testsupport::duplicateMnemonics(fenster)) {
            const QString f = fenster->windowTitle() + QStringLiteral(": ") + d;
            if (!m_kuerzelFehler.contains(f))
                m_kuerzelFehler << f;
        }
    }

    void kombisPruefen(QWidget *fenster)
    {
        for (QComboBox *k : fenster->findChildren<QComboBox *>()) {
            if (!k->isEditable() || !k->isEnabled() || m_kombis.contains(kombiName(k)))
                continue;
            const QString anfang = eintragsAnfang(k);
            if (anfang.isEmpty()) {
                m_kombiFehler << kombiName(k) + QStringLiteral(": keine Einträge zum Tippen");
                continue;
            }
            m_kombis << kombiName(k);
            // The box gets the keyboard as by a click into it: its tab page in front, its
            // window active.
            for (QWidget *w = k->parentWidget(); w; w = w->parentWidget()) {
                if (auto *t = qobject_cast<QTabWidget *>(w)) {
                    for (int i = 0; i < t->count(); ++i) {
                        if (t->widget(i)->isAncestorOf(k))
                            t->setCurrentIndex(i);
                    }
                }
            }
            const bool gezeigt = QTest::qWaitForWindowExposed(fenster);
            fenster->activateWindow();
            if (!gezeigt || !QTest::qWaitForWindowActive(fenster)) {
                m_kombiFehler << kombiName(k) + QStringLiteral(": Fenster wird nicht aktiv");
                continue;
            }
            k->setFocus(Qt::MouseFocusReason);
            if (QApplication::focusWidget() != k) {
                m_kombiFehler << kombiName(k) + QStringLiteral(": bekommt die Tastatur nicht");
                continue;
            }
            const QString vorher = k->currentText();
            k->lineEdit()->clear();
            QTest::keyClicks(k, anfang);
            if (k->currentText() != anfang)
                m_kombiFehler
                    << QStringLiteral("%1: \"%2\" getippt, zeigt \"%3\"").arg(kombiName(k), anfang, k->currentText());
            k->setEditText(vorher);
        }
    }

    // Closes whatever modal window a command opened, so that the command returns.
    void schliesserStarten()
    {
        m_schliesser.setInterval(150);
        connect(&m_schliesser, &QTimer::timeout, this, [this] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                kuerzelPruefen(m);
                kombisPruefen(m);
                m->close();
            }
            if (QWidget *p = QApplication::activePopupWidget())
                p->close();
        });
        m_schliesser.start();
    }

    void laufen(QMainWindow *fenster, const QStringList &kombis)
    {
        kuerzelPruefen(fenster);
        kombisPruefen(fenster);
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
        QVERIFY2(m_kombiFehler.isEmpty(), qPrintable(m_kombiFehler.join(u'\n')));
        QVERIFY2(m_kuerzelFehler.isEmpty(), qPrintable(m_kuerzelFehler.join(u'\n')));
        // The walk reached the boxes known today; one added since is typed into as well.
        for (const QString &k : kombis)
            QVERIFY2(std::any_of(m_kombis.cbegin(), m_kombis.cend(),
                                 [&k](const QString &n) { return n.endsWith(QStringLiteral(" › ") + k); }),
                     qPrintable(k + QStringLiteral(" nicht getippt; getippt: ") + m_kombis.join(QStringLiteral(", "))));
    }

private slots:
    void initTestCase() { FensterDiensteEinrichten(); }

    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"),
                               "..Dorvelin 4.100000\r\n20261224" + QByteArray(22, ' ') + "Alle   Geschenke einpacken\r\n");
        // Notes (the archive window's filters) and a search history, so that every editable
        // box has entries to type the start of.
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Txt"), "Zahnarzt Termin lang\r\n");
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               "[Allgemein]\r\nUser=Tester\r\nL\xe4nderHinweis=0\r\nAutoTip=0\r\nNurIch=Ja\r\n"
                               "[Dorvel]\r\nNeu2MonBlatt=0\r\nTitelAus=1\r\nSuche=Geschenke;Zahnarzt\r\n");
        m_inst->activate();
        // Commands that save under a proposed name write into the current folder.
        QDir::setCurrent(m_inst->root.path());
        qputenv("QUENDRA_DRUCK_PDF", (m_inst->root.path() + QStringLiteral("/pdf")).toLocal8Bit());
        qputenv("QUENDRA_OEFFNEN", (m_inst->root.path() + QStringLiteral("/oeffnen.txt")).toLocal8Bit());
        qputenv("QUENDRA_KLANG", (m_inst->root.path() + QStringLiteral("/klang.txt")).toLocal8Bit());
        setSofortEndeHandler([](int) {});
        m_ausgeloest.clear();
        m_kombis.clear();
        m_kombiFehler.clear();
        m_kuerzelFehler.clear();
        schliesserStarten();
    }

    void cleanup()
    {
        m_schliesser.stop();
        disconnect(&m_schliesser, nullptr, this, nullptr);
        if (QTest::currentTestFailed())
            qWarning() << "ausgelöst:" << m_ausgeloest;
        else
            qInfo() << "getippt:" << m_kombis;
    }

    void eingabeprogramm()
    {
        Main fenster;
        QVERIFY(fenster.Form_Load());
        fenster.show();
        laufen(&fenster, {QStringLiteral("SKVon"), QStringLiteral("SKBis"), QStringLiteral("SKFilter"),
                          QStringLiteral("SKZyklus"), QStringLiteral("SKAdresse"), QStringLiteral("txtFilter"),
                          QStringLiteral("txtDate1"), QStringLiteral("txtDate2"), QStringLiteral("KSetVon"),
                          QStringLiteral("KSetBis"), QStringLiteral("KSetAdresse"), QStringLiteral("oKombiMsgHead1"),
                          QStringLiteral("oKombiListeAutoPrint"), QStringLiteral("KomSuche"),
                          QStringLiteral("kombiAdresse"), QStringLiteral("KDruckenBis")});
    }

    void ausgabeprogramm()
    {
        Ausgabefenster fenster(AusgabeSchalter::aus({QStringLiteral("/n")}));
        QVERIFY(fenster.Form_Load());
        fenster.show();
        fenster.Zeit_Timer();
        laufen(&fenster, {QStringLiteral("kombiModem"), QStringLiteral("kombiString")});
    }

    void onlineprogramm()
    {
        Onlinefenster fenster;
        QVERIFY(fenster.Form_Load());
        fenster.show();
        laufen(&fenster, {});
    }

    void terminplaner()
    {
        Memofenster fenster;
        fenster.Form_Load();
        fenster.show();
        laufen(&fenster, {});
    }

    // A help page or tip that names a menu ("„Weiteres › Zusätzliche Programme“", in tips
    // "»Hilfe › Tipps...«") names one that a program has, in that notation.
    void hilfeNenntMenues()
    {
        QSet<QString> wege, oben;
        {
            Main eingabe;
            Ausgabefenster ausgabe(AusgabeSchalter::aus({QStringLiteral("/n")}));
            Onlinefenster online;
            Memofenster memo;
            for (QMainWindow *f : std::initializer_list<QMainWindow *>{&eingabe, &ausgabe, &online, &memo}) {
                menuewegeSammeln(f->menuBar()->actions(), QString(), wege);
                for (QAction *a : f->menuBar()->actions())
                    oben.insert(menueText(a->text()));
            }
        }
        QVERIFY(wege.contains(QStringLiteral("Weiteres › Zusätzliche Programme")));

        QList<std::pair<QString, QString>> texte; // where, text
        QDirIterator seiten(m_inst->app + QStringLiteral("/hilfe"), {QStringLiteral("*.html")}, QDir::Files,
                            QDirIterator::Subdirectories);
        while (seiten.hasNext()) {
            const QString datei = seiten.next();
            QString html = QString::fromUtf8(testsupport::readFile(datei));
            html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            html.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
            texte.append({datei.mid(m_inst->app.size() + 1), html});
        }
        QVERIFY(texte.size() > 10);
        texte.append({QStringLiteral("Tips.Bot"),
                      platform::fromCp1252(testsupport::readFile(m_inst->app + QStringLiteral("/Tips.Bot")))});

        const QRegularExpression zitat(QStringLiteral("„([^“]*)“|»([^«]*)«"));
        // "›", and the marks that other notations put between a menu and its item.
        const QRegularExpression trenner(QStringLiteral("\\s*(?:›|->)\\s*|\\s+(?:–|—|>|/|\\|)\\s+|,\\s+"));
        QStringList fehler;
        int genannt = 0;
        for (const auto &[wo, text] : std::as_const(texte)) {
            for (auto it = zitat.globalMatch(text); it.hasNext();) {
                const auto treffer = it.next();
                const QString z = treffer.captured(1).isNull() ? treffer.captured(2) : treffer.captured(1);
                QStringList teile = z.split(trenner);
                if (!oben.contains(menueText(teile.first())))
                    continue;
                ++genannt;
                for (QString &t : teile)
                    t = menueText(t);
                const QString weg = teile.join(QStringLiteral(" › "));
                if (menueText(z) != weg)
                    fehler << QStringLiteral("%1: „%2“ ist nicht als „%3“ geschrieben").arg(wo, z, weg);
                else if (!wege.contains(weg))
                    fehler << QStringLiteral("%1: kein Menü „%2“").arg(wo, weg);
            }
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
        QVERIFY(genannt > 5);
    }
};

QTEST_MAIN(TstMenuewalk)
#include "tst_menuewalk.moc"
