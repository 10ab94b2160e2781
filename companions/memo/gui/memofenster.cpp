/*
 * Runs a small main window that watches the clock and starts the call described by
 * MemoAusgabeAufruf when the rule in MemoRegelPruefen says it is time. The constructor only builds
 * the controls and menus and sets a five-second timer. Form_Load reads the stored settings, sets
 * the initial window state and starts the timer, so it has to run before the window does anything.
 * On every tick, and once shortly after the window is shown or restored, Zeit_Timer updates the
 * title and the last-output label. When the rule says to start, it records the start in
 * m_gedaechtnis and calls programmStarten. That same memory keeps repeated automatic failures from
 * being reported again and again. The settings are written back on every way out.
 */
#include "companions/memo/gui/memofenster.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/gui/fenster.h"
#include "base/gui/menuepunkt.h"
#include "base/hilfe.h"
#include "base/oeffnen.h"
#include "base/programm.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdio>

Memofenster::Memofenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Dorvel Memo"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    steuerelementeAnlegen();
    menuesAnlegen();
    Zeit.setInterval(5000);
    connect(&Zeit, &QTimer::timeout, this, &Memofenster::Zeit_Timer);
    // The size is fixed to the layout's hint, but never smaller than 260 by 170.
    setFixedSize(sizeHint().expandedTo(QSize(260, 170)));
}

Memofenster::~Memofenster() = default;

void Memofenster::steuerelementeAnlegen()
{
    auto *mitte = new QWidget(this);
    auto *spalte = new QVBoxLayout(mitte);

    auto *rahmen2 = new QGroupBox(QStringLiteral("Letzte Terminausgabe"));
    bezLastTime = new QLabel;
    bezLastTime->setObjectName(QStringLiteral("bezLastTime"));
    (new QVBoxLayout(rahmen2))->addWidget(bezLastTime);
    spalte->addWidget(rahmen2);

    auto *rahmen1 = new QGroupBox(QStringLiteral("Nächste Terminausgabe"));
    auto *raster = new QGridLayout(rahmen1);
    txtOutAbs = new QLineEdit;
    txtOutAbs->setObjectName(QStringLiteral("txtOutAbs"));
    txtOutRel = new QLineEdit;
    txtOutRel->setObjectName(QStringLiteral("txtOutRel"));
    txtOutRel->setMaxLength(12);
    raster->addWidget(new QLabel(QStringLiteral("um")), 0, 0);
    raster->addWidget(txtOutAbs, 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("Uhr oder")), 0, 2);
    raster->addWidget(new QLabel(QStringLiteral("alle")), 1, 0);
    raster->addWidget(txtOutRel, 1, 1);
    raster->addWidget(new QLabel(QStringLiteral("Stunden")), 1, 2);
    spalte->addWidget(rahmen1);
    txtOutAbs->installEventFilter(this);
    txtOutRel->installEventFilter(this);
    setCentralWidget(mitte);
}

void Memofenster::menuesAnlegen()
{
    // Every action gets an object name, which is what aktion() searches for.
    const auto neu = [this](QMenu *menue, const char *name, const QString &text, const QKeySequence &taste = {}) {
        return Menuepunkt(menue, name, text, taste, this);
    };
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    connect(neu(datei, "mnuDorvel", QStringLiteral("Termin&ausgabe...")), &QAction::triggered, this,
            &Memofenster::mnuDorvel_Click);
    connect(neu(datei, "mnuDorvelin", QStringLiteral("Termin&eingabe...")), &QAction::triggered, this,
            &Memofenster::mnuDorvelin_Click);
    datei->addSeparator();
    connect(neu(datei, "mnuEnde", QStringLiteral("&Ende"), QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            &Memofenster::mnuEnde_Click);

    QMenu *setup = menuBar()->addMenu(QStringLiteral("&Einstellungen"));
    mnuStartAsSym = neu(setup, "mnuStartAsSym", QStringLiteral("Starten als &Symbol"));
    // The check mark toggles with each click and takes effect at the next start.
    mnuStartAsSym->setCheckable(true);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(neu(hilfe, "mnuAnleitung", QStringLiteral("&Anleitung..."), QKeySequence(Qt::Key_F1)),
            &QAction::triggered, this, &Memofenster::mnuAnleitung_Click);
    connect(neu(hilfe, "mnuWerbung", QStringLiteral("&Werbung...")), &QAction::triggered, this,
            &Memofenster::mnuWerbung_Click);
}

// findChild searches the whole tree of children and returns null when no action has that name.
QAction *Memofenster::aktion(const QString &name) const
{
    return findChild<QAction *>(name);
}

void Memofenster::Form_Load()
{
    LaenderEinstellungPruefen(1);
    MemoEinstellungenLesen();
    // The state the window maps in is set before it is first shown, where the window manager
    // reads it as the initial state: the window comes up minimised whether the window manager
    // runs already or starts at the same moment, as at a login.
    if (!isVisible())
        setWindowState(mnuStartAsSym->isChecked() ? Qt::WindowMinimized : Qt::WindowNoState);
    Zeit.start();
    // A positive run time ends the program after that many milliseconds through the same path as
    // the End menu, so the settings are saved.
    if (const int laufzeit = LaufzeitMillisekunden(); laufzeit > 0)
        QTimer::singleShot(laufzeit, this, &Memofenster::mnuEnde_Click);
}

void Memofenster::MemoEinstellungenLesen()
{
    FensterImSchirm(this, 5);
    const MemoEinstellungen e = MemoEinstellungen::lesen();
    mnuStartAsSym->setChecked(e.startAlsSymbol);
    txtOutAbs->setText(e.naechsteAbs);
    txtOutRel->setText(e.naechsteRel);
}

void Memofenster::MemoEinstellungenSpeichern()
{
    MemoEinstellungen e;
    e.startAlsSymbol = mnuStartAsSym->isChecked();
    e.naechsteAbs = txtOutAbs->text();
    e.naechsteRel = txtOutRel->text();
    e.schreiben();
}

// Several show or restore events before the event loop runs lead to a single tick; the flag is
// cleared before the call, so a later event can schedule another one.
void Memofenster::taktVormerken()
{
    if (m_taktVorgemerkt)
        return;
    m_taktVorgemerkt = true;
    QTimer::singleShot(0, this, [this] {
        m_taktVorgemerkt = false;
        Zeit_Timer();
    });
}

void Memofenster::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Brings the title and label up to date at once instead of up to five seconds later.
    taktVormerken();
}

void Memofenster::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Shown again from the task bar: the label is brought up to date at once.
    if (event->type() == QEvent::WindowStateChange && !isMinimized())
        taktVormerken();
}

void Memofenster::Zeit_Timer()
{
    const QDateTime jetzt = platform::now();
    const QString titel = MemoTitel(jetzt);
    // Set only on a change, like the label below.
    if (windowTitle() != titel)
        setWindowTitle(titel);
    const qint64 monoton = platform::monotonicMs();
    const QString letzte = MemoLetzteAusgabe();
    // m_gedaechtnis carries earlier starts and failures into the rule.
    const MemoLage lage =
        MemoRegelPruefen(jetzt, monoton, letzte, txtOutAbs->text(), txtOutRel->text(), m_gedaechtnis);
    if (bezLastTime->text() != lage.bezLastTime)
        bezLastTime->setText(lage.bezLastTime);
    // With QUENDRA_ZUSTAND set to any non-empty value, each tick writes title, label and start
    // decision to stderr, flushed at once.
    if (!qEnvironmentVariableIsEmpty("QUENDRA_ZUSTAND")) {
        std::fprintf(stderr, "[Zustand] Titel: %s\n[Zustand] Letzte: %s\n[Zustand] Start: %s\n",
                     titel.toUtf8().constData(), lage.bezLastTime.toUtf8().constData(), lage.starten ? "ja" : "nein");
        std::fflush(stderr);
    }
    if (lage.starten) {
        // Recorded before the launch, so a start that fails still counts as a start for the rule.
        MemoStartVermerken(m_gedaechtnis, jetzt, monoton, letzte);
        programmStarten(MemoAusgabeAufruf(MemoProgrammOrdner()), QStringLiteral("Dorvel"), true);
    }
}

bool Memofenster::programmStarten(const MemoAufruf &aufruf, const QString &name, bool automatisch)
{
    // Starts from the menu always report problems; automatic ones report only while no earlier
    // automatic failure has been reported, so the five-second timer does not stack up message
    // boxes.
    const bool melden = !automatisch || !m_gedaechtnis.fehlerGemeldet;
    // An empty folder means the program was not found, which is reported with its own text.
    if (aufruf.ordner.isEmpty()) {
        if (melden)
            platform::MsgBox(QStringLiteral("Das Programm ") + name
                                 + QStringLiteral(" ist auf diesem System nicht installiert oder wurde noch nie "
                                                  "beendet.~~Starten und beenden Sie ")
                                 + name + QStringLiteral(" bitte einmal von Hand, damit Dorvel Memo es finden kann."),
                             platform::vbOKOnly | platform::vbExclamation, name + QStringLiteral(" nicht installiert."));
        if (automatisch)
            m_gedaechtnis.fehlerGemeldet = true;
        return false;
    }
    int nummer = 0;
    // An empty program, a failed launch of an executable file and a failed launch of a
    // non-executable one are reported with three different error numbers.
    if (aufruf.programm.isEmpty())
        nummer = 53;
    else if (!platform::ProgrammStartenOhneShell(aufruf.programm, aufruf.argumente, aufruf.ordner))
        nummer = QFileInfo(aufruf.programm).isExecutable() ? 75 : 70;
    if (nummer == 0) {
        // A successful automatic start clears the flag, so the next automatic failure is reported
        // again.
        if (automatisch)
            m_gedaechtnis.fehlerGemeldet = false;
        return true;
    }
    if (melden)
        FehlerMelden(nummer, QStringLiteral("Es ist ein Fehler aufgetreten."));
    if (automatisch)
        m_gedaechtnis.fehlerGemeldet = true;
    return false;
}

void Memofenster::mnuDorvel_Click()
{
    programmStarten(MemoAusgabeAufruf(MemoProgrammOrdner()), QStringLiteral("Dorvel"), false);
}

void Memofenster::mnuDorvelin_Click()
{
    programmStarten(MemoEingabeAufruf(MemoProgrammOrdner()), QStringLiteral("Dorvelin"), false);
}

void Memofenster::mnuEnde_Click()
{
    // The settings are saved before ProgrammBeenden is called.
    MemoEinstellungenSpeichern();
    ProgrammBeenden(0);
}

void Memofenster::mnuAnleitung_Click()
{
    HilfeZeigen(QStringLiteral("Dorvel.Hlp"), 300);
}

void Memofenster::mnuWerbung_Click()
{
    WerbungInhalt();
}

void Memofenster::closeEvent(QCloseEvent *event)
{
    // While the program is ending, the close goes through with a save; any other close is refused
    // and sent through mnuEnde_Click, so closing the window ends the program the same way the menu
    // does.
    if (ProgrammEndetGerade()) {
        MemoEinstellungenSpeichern();
        event->accept();
        return;
    }
    event->ignore();
    mnuEnde_Click();
}

bool Memofenster::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txtOutAbs || watched == txtOutRel)) {
        auto *taste = static_cast<QKeyEvent *>(event);
        // Return or Enter moves to the next field and is swallowed, so it is never passed on to
        // the window.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        // The interval is read with "." as the decimal point.
        if (watched == txtOutRel && taste->text() == QStringLiteral(",")) {
            txtOutRel->insert(QStringLiteral("."));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
