/*
 * Builds the online output window and drives it with a 5-second tick. Each tick rereads the
 * appointment file when a change was flagged or the day has changed, rebuilds the day's pending
 * list, moves entries whose alarm window has come into the alarm list, and updates the caption and
 * the status panels. A 45-second timer runs while the alarm list has entries; it plays a sound and
 * brings the window forward. Form_Load must follow construction: it reads the settings and runs
 * the first tick itself. Closes from outside are routed through the end command, which saves the
 * position and scroll-bar values.
 */
#include "companions/online/gui/onlinefenster.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/fenster.h"
#include "base/gui/menuepunkt.h"
#include "base/hilfe.h"
#include "base/klang.h"
#include "base/lokalkanal.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "companions/online/onlinetermine.h"
#include "entry/gui/infofenster.h"
#include "rules/datenordner.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

const QString kTitel = QStringLiteral("Dorvel, Onlineausgabe");
// Reused by both read failures and by the report of an undated entry, which appends "~" and that
// entry's text.
const QString kLadeFehler = QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.");

// The widest texts the status, date and time panels show, so the fixed-size window has room
// for them: the status texts of the timer, the day texts of this year and the clock times.
int textBreite(const QFontMetricsF &fm, const QString &text)
{
    // Rounded up, so a fractional advance never leaves a label one pixel too narrow for its text.
    return int(std::ceil(fm.horizontalAdvance(text)));
}

// Walks every day of the current year; the loop ends when addDays crosses into January of the next
// year. It runs once, at construction, so the width reflects the year the window was built in.
int breitesterDatumText(const QFontMetricsF &fm)
{
    const int jahr = platform::today().year();
    int breite = 0;
    for (QDate d(jahr, 1, 1); d.year() == jahr; d = d.addDays(1))
        breite = qMax(breite, textBreite(fm, OnlineDatumText(d)));
    return breite;
}

// All 1440 minutes in the same " hh:mm " format that Zeit_Timer writes, with the padding spaces
// included.
int breitesteUhrzeit(const QFontMetricsF &fm)
{
    int breite = 0;
    for (int minute = 0; minute < 24 * 60; ++minute)
        breite = qMax(breite, textBreite(fm, QTime(minute / 60, minute % 60).toString(QStringLiteral(" hh:mm "))));
    return breite;
}

int breitesterStatusText(const QFontMetricsF &fm)
{
    int breite = textBreite(fm, QStringLiteral("Lese Termine..."));
    // Pending counts 0 through 7 with an empty alarm list; a count whose result carries no status
    // text adds nothing.
    for (int ausstehend = 0; ausstehend <= 7; ++ausstehend) {
        if (const auto status = OnlineTitelUndStatus(ausstehend, 0, QStringLiteral("00:00")).status)
            breite = qMax(breite, textBreite(fm, *status));
    }
    return breite;
}

void zustandSchreiben(const QStringList &zeilen)
{
    // Each line is prefixed "[Zustand]", and the flush makes the whole block visible to a reader
    // of standard error after each tick.
    for (const QString &z : zeilen)
        std::fprintf(stderr, "[Zustand] %s\n", z.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

bool OnlineLaeuftSchon()
{
    // Nothing is sent: the running instance stays where it is.
    return platform::localSocketSend(platform::localSocketPath(EinzelInstanzName()), {}, 1000);
}

Onlinefenster::Onlinefenster(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(kTitel);
    // No maximize button; changeEvent also undoes any maximizing that arrives by other means, so
    // the fixed size holds.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    steuerelementeAnlegen();
    menuesAnlegen();

    Zeit.setInterval(5000);
    ZeitAlarm.setInterval(45000);
    connect(&Zeit, &QTimer::timeout, this, &Onlinefenster::Zeit_Timer);
    connect(&ZeitAlarm, &QTimer::timeout, this, &Onlinefenster::ZeitAlarm_Timer);

    // At least as wide as the status bar needs for the widest texts of its panels.
    setFixedSize(sizeHint().expandedTo(QSize(statusBar()->sizeHint().width(), 0)).expandedTo(QSize(500, 300)));
}

Onlinefenster::~Onlinefenster() = default;

void Onlinefenster::steuerelementeAnlegen()
{
    SSTab1 = new QTabWidget(this);

    Liste = new QListWidget;
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // The clicked item is ignored; Liste_DblClick works from the current selection.
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Liste_DblClick(); });
    connect(Liste, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The position arrives in viewport coordinates, so it is mapped from the viewport. The
        // context menu is the same Weiteres menu as in the menu bar.
        mnuWeiteres->exec(Liste->viewport()->mapToGlobal(p));
    });
    SSTab1->addTab(Liste, QStringLiteral(" Aktuelle Termine"));

    ListeAusstand = new QListWidget;
    ListeAusstand->setObjectName(QStringLiteral("ListeAusstand"));
    QPalette gruen = ListeAusstand->palette();
    gruen.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    ListeAusstand->setPalette(gruen);
    SSTab1->addTab(ListeAusstand, QStringLiteral("&Ausstehende Termine"));

    auto *seite = new QWidget;
    auto *raster = new QGridLayout(seite);
    auto *bez2 = new QLabel(QStringLiteral("Ausgabezeitraum:"));
    raster->addWidget(bez2, 0, 0, 1, 2);
    // Row 0 sets the minutes before an appointment and row 1 the minutes after it; both start at
    // OnlineMinutenMax.
    for (int i = 0; i < 2; ++i) {
        laufWarn[i] = new QScrollBar(Qt::Horizontal);
        laufWarn[i]->setObjectName(QStringLiteral("laufWarn%1").arg(i));
        laufWarn[i]->setRange(OnlineMinutenMin, OnlineMinutenMax);
        laufWarn[i]->setPageStep(15);
        laufWarn[i]->setValue(OnlineMinutenMax);
        bezWarn[i] = new QLabel;
        bezWarn[i]->setMinimumWidth(110);
        raster->addWidget(laufWarn[i], i + 1, 0);
        raster->addWidget(bezWarn[i], i + 1, 1);
        connect(laufWarn[i], &QScrollBar::valueChanged, this, [this, i] { laufWarn_Change(i); });
        // setValue ran before the connect, so the label is filled here by hand.
        laufWarn_Change(i);
    }
    strgNoBereich = new QCheckBox(QStringLiteral("Ausgabe nur am Tag des Termins (kein Meldebereich)"));
    strgNoBereich->setObjectName(QStringLiteral("strgNoBereich"));
    // clicked, unlike toggled, is not emitted when OLEinstellungenLesen sets the box, so loading
    // the settings causes no reread.
    connect(strgNoBereich, &QCheckBox::clicked, this, [this] { strgNoBereich_Click(); });
    raster->addWidget(strgNoBereich, 3, 0, 1, 2);
    // The empty stretching row keeps the controls at the top of the page.
    raster->setRowStretch(4, 1);
    SSTab1->addTab(seite, QStringLiteral("Einstellungen"));
    setCentralWidget(SSTab1);

    m_status = new QLabel(QStringLiteral("Status"));
    m_status->setToolTip(QStringLiteral("Allgemeiner Hinweis"));
    m_datum = new QLabel;
    m_datum->setToolTip(QStringLiteral("Aktuelles Datum"));
    m_zeit = new QLabel;
    m_zeit->setToolTip(QStringLiteral("Aktuelle Uhrzeit"));
    // A window of fixed size has no size grip, which would take the room of the panels.
    statusBar()->setSizeGripEnabled(false);
    // These minimum widths are fixed here, and the constructor's setFixedSize takes the status
    // bar's size hint from them.
    m_status->setMinimumWidth(breitesterStatusText(QFontMetricsF(m_status->font())));
    m_datum->setMinimumWidth(breitesterDatumText(QFontMetricsF(m_datum->font())));
    m_zeit->setMinimumWidth(breitesteUhrzeit(QFontMetricsF(m_zeit->font())));
    // Stretch 1 gives the status label the leftover width; date and time stay at the right as
    // permanent panels.
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_datum);
    statusBar()->addPermanentWidget(m_zeit);
}

void Onlinefenster::menuesAnlegen()
{
    const auto neu = [this](QMenu *menue, const char *name, const QString &text, const QKeySequence &taste = {}) {
        return Menuepunkt(menue, name, text, taste, this);
    };
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    connect(neu(datei, "mnuEnde", QStringLiteral("&Ende"), QKeySequence(Qt::Key_F12)), &QAction::triggered, this,
            &Onlinefenster::mnuEnde_Click);

    mnuWeiteres = menuBar()->addMenu(QStringLiteral("&Weiteres"));
    connect(neu(mnuWeiteres, "mnuListeClear", QStringLiteral("Aktuelle Termine in Liste &löschen"),
                QKeySequence(Qt::CTRL | Qt::Key_Y)),
            &QAction::triggered, this, &Onlinefenster::mnuListeClear_Click);
    connect(neu(mnuWeiteres, "mnuReset", QStringLiteral("Termine &neu einlesen"), QKeySequence(Qt::Key_F5)),
            &QAction::triggered, this, &Onlinefenster::mnuReset_Click);
    mnuWeiteres->addSeparator();
    connect(neu(mnuWeiteres, "mnuPrgDorvelin", QStringLiteral("Termineingabe starten..."),
                QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &Onlinefenster::mnuPrgDorvelin_Click);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(neu(hilfe, "mnuAnleitung", QStringLiteral("&Anleitung...")), &QAction::triggered, this,
            &Onlinefenster::mnuAnleitung_Click);
    QAction *info = neu(hilfe, "mnuInfo", QStringLiteral("&Info / AGB..."));
    connect(info, &QAction::triggered, this, &Onlinefenster::mnuInfo_Click);
    connect(neu(hilfe, "mnuWerbung", QStringLiteral("&Werbung...")), &QAction::triggered, this,
            &Onlinefenster::mnuWerbung_Click);
}

// findChild searches all descendants and returns null when no action has that object name.
QAction *Onlinefenster::aktion(const QString &name) const
{
    return findChild<QAction *>(name);
}

QString Onlinefenster::StatusText() const
{
    return m_status->text();
}

QString Onlinefenster::DatumPanel() const
{
    return m_datum->text();
}

QString Onlinefenster::ZeitPanel() const
{
    return m_zeit->text();
}

void Onlinefenster::statusSetzen(const QString &text)
{
    m_status->setText(text);
    // repaint paints at once rather than waiting for the event loop, so "Lese Termine..." shows
    // while TermineLesen blocks.
    statusBar()->repaint();
}

bool Onlinefenster::Form_Load()
{
    LaenderEinstellungPruefen(1);
    DatenOrdnerSetzen();
    OLEinstellungenLesen();
    SSTab1->setCurrentIndex(0);
    aufBildschirmHalten();
    // The first tick runs directly, so the lists and panels are filled without waiting 5 seconds;
    // it also starts Zeit, unless the version refusal ended the program.
    Zeit_Timer();
    if (m_beendet)
        return false;

    // A positive run time schedules the end command once; zero or less leaves the program running
    // without a limit.
    if (const int laufzeit = LaufzeitMillisekunden(); laufzeit > 0)
        QTimer::singleShot(laufzeit, this, &Onlinefenster::mnuEnde_Click);
    return true;
}

void Onlinefenster::aufBildschirmHalten()
{
    FensterImSchirm(this);
}

void Onlinefenster::OLEinstellungenLesen()
{
    const OnlineEinstellungen e = OnlineEinstellungen::lesen();
    // Stored values are in twips; integer division turns them into pixels. A missing value keeps
    // the current coordinate.
    move(e.links ? *e.links / TwipsJePixel : x(), e.oben ? *e.oben / TwipsJePixel : y());
    laufWarn[0]->setValue(e.frueher);
    laufWarn[1]->setValue(e.spaeter);
    strgNoBereich->setChecked(e.nurTerminTag);
    // The labels are refreshed even when setValue found the value unchanged and emitted no signal.
    laufWarn_Change(0);
    laufWarn_Change(1);
}

void Onlinefenster::OLEinstellungenSpeichern()
{
    OnlineEinstellungen e;
    // The reverse of the conversion in OLEinstellungenLesen, so a pixel position survives a save
    // and a load.
    e.links = x() * TwipsJePixel;
    e.oben = y() * TwipsJePixel;
    e.frueher = laufWarn[0]->value();
    e.spaeter = laufWarn[1]->value();
    e.nurTerminTag = strgNoBereich->isChecked();
    e.schreiben(!isMinimized());
}

void Onlinefenster::laufWarn_Change(int index)
{
    // For example, index 0 at value 30 shows "  30 Min früher".
    bezWarn[index]->setText(QStringLiteral("  ") + QString::number(laufWarn[index]->value()) + QStringLiteral(" Min ")
                            + (index == 0 ? QStringLiteral("früher") : QStringLiteral("später")));
}

void Onlinefenster::alarmListeLeeren()
{
    Liste->clear();
    // Nothing left to call attention to.
    ZeitAlarm.stop();
}

void Onlinefenster::TermineLesen()
{
    platform::setMousePointer(platform::vbHourglass);
    statusSetzen(QStringLiteral("Lese Termine..."));
    // The table and the alarm list are emptied first, so after a failed read the window goes on
    // with no appointments.
    ListeTermine.clear();
    alarmListeLeeren();

    const OnlineTermineGelesen gelesen = OnlineTermineLesen(TermineDatei());
    switch (gelesen.status) {
    case OnlineTermineGelesen::Fehlt:
    case OnlineTermineGelesen::Unlesbar:
        FehlerMelden(gelesen.fehlerNummer, kLadeFehler);
        break;
    case OnlineTermineGelesen::AlteVersion:
        // The hourglass is reset before the message box, because this path never reaches the reset
        // at the end.
        platform::setMousePointer(platform::vbDefault);
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(QStringLiteral("Die Termine stammen von einer älteren Version. Bitte zuerst das Programm "
                                        "Dorvelin starten."),
                         platform::vbExclamation, QStringLiteral("Alte Termine"));
        // m_beendet and the stopped Zeit tell Zeit_Timer and Form_Load to stop, where the
        // immediate end is replaced and execution continues.
        m_beendet = true;
        Zeit.stop();
        ProgrammSofortBeenden(0);
        return;
    case OnlineTermineGelesen::Gelesen:
        ListeTermine = gelesen.termine;
        break;
    }

    // Runs on the empty table after a failure as well; only the first undated entry is reported,
    // under error number 13.
    const OnlineFortschreibung f = OnlineTermineFortschreiben(ListeTermine, platform::today());
    if (!f.fehlerhaft.isEmpty())
        FehlerMelden(13, kLadeFehler + QStringLiteral("~Termin ohne gültiges Datum: ") + f.fehlerhaft.first());
    platform::setMousePointer(platform::vbDefault);
}

void Onlinefenster::TermineHeuteErmitteln()
{
    // bezDatum holds today's date text, set by Zeit_Timer. An unreadable date leaves ListeHeute as
    // it was.
    const QDate tag = platform::toDate(bezDatum);
    if (!tag.isValid()) {
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(QStringLiteral("»") + bezDatum + QStringLiteral("« ist kein gültiges Datum."),
                         platform::vbExclamation, QStringLiteral("Terminsuche"));
        return;
    }
    platform::setMousePointer(platform::vbHourglass);
    // The :: selects the free function, which this member of the same name would otherwise hide.
    ListeHeute = ::TermineHeuteErmitteln(ListeTermine, tag, platform::today(), strgNoBereich->isChecked());
    Show_ListeAusstand();
    platform::setMousePointer(platform::vbDefault);
}

void Onlinefenster::Show_ListeAusstand()
{
    ListeAusstand->clear();
    for (const QString &eintrag : std::as_const(ListeHeute))
        ListeAusstand->addItem(AnzeigeAusHeuteEintrag(eintrag).left(255));
}

void Onlinefenster::Zeit_Timer()
{
    // Stopping first and starting again only at the end keeps a slow tick or a message box from
    // queuing further ticks. The early returns leave the timer stopped once the program has ended.
    Zeit.stop();
    bool gelesen = false;
    if (AenderungGemeldet()) {
        // Reset before reading: a save during the read is seen at the next tick.
        AenderungSetzen(false);
        TermineLesen();
        if (m_beendet)
            return;
        gelesen = true;
        // Clearing bezDatum forces the day branch below to rebuild ListeHeute from the new table,
        // and gelesen stops it from reading twice.
        bezDatum.clear();
    }

    const QDateTime jetzt = platform::now();
    const QString datum = OnlineDatumText(jetzt.date());
    if (m_datum->text() != datum)
        m_datum->setText(datum);
    m_zeit->setText(jetzt.toString(QStringLiteral(" hh:mm ")));

    const QString heute = platform::dateText(jetzt.date());
    // True on the first tick, whose initial bezDatum is no date text, and on the first tick after
    // midnight. Both cases reread the file and rebuild the day's list.
    if (heute != bezDatum) {
        bezDatum = heute;
        if (!gelesen) {
            TermineLesen();
            if (m_beendet)
                return;
        }
        TermineHeuteErmitteln();
    }

    const Alarmfenster fenster = AlarmfensterBerechnen(jetzt, laufWarn[0]->value(), laufWarn[1]->value());
    // The pending list is redrawn afterwards, so ListeAusstand matches ListeHeute once due entries
    // are handled.
    const QStringList neu = AlarmEintraegeEntnehmen(ListeHeute, fenster);
    if (!neu.isEmpty()) {
        Liste->addItems(neu);
        SSTab1->setCurrentIndex(0);
        Show_ListeAusstand();
        // Starting only when idle keeps each new alarm from pushing the 45-second rhythm back.
        if (!ZeitAlarm.isActive())
            ZeitAlarm.start();
    }

    const OnlineAnzeige anzeige =
        OnlineTitelUndStatus(ListeHeute.size(), Liste->count(), jetzt.toString(QStringLiteral("hh:mm")));
    // Caption and status change only when OnlineTitelUndStatus supplies a text.
    if (anzeige.titel)
        setWindowTitle(*anzeige.titel);
    if (anzeige.status)
        m_status->setText(*anzeige.status);

    Zeit.start();
    if (!qEnvironmentVariableIsEmpty("QUENDRA_ZUSTAND"))
        zustandSchreiben(Zustand());
}

void Onlinefenster::ZeitAlarm_Timer()
{
    // The sound plays only while the alarm list holds an entry; the window is brought forward
    // either way.
    if (Liste->count() >= 1)
        KlangAusgeben(platform::resolveIn(ProgrammOrdner(), QStringLiteral("Dorvelol.wav")));
    Warten(1);
    // Restores the window from minimized or maximized before raising it, so the alarm is seen.
    if (isMinimized() || isMaximized())
        showNormal();
    raise();
    activateWindow();
}

void Onlinefenster::strgNoBereich_Click()
{
    // A change of the range switch rereads the table and rebuilds the day's list at once.
    mnuReset_Click();
}

void Onlinefenster::Liste_DblClick()
{
    const QList<QListWidgetItem *> gewaehlt = Liste->selectedItems();
    if (gewaehlt.isEmpty())
        return;
    QString text = gewaehlt.first()->text();
    // Index 16 is the 17th character, which gives way to a line break. For example, a 20-character
    // text shows its first 16 characters, a break, then its last 3.
    if (text.size() >= 17)
        text.replace(16, 1, QStringLiteral("\r\n"));
    platform::MsgBox(text, platform::vbInformation, kTitel);
}

void Onlinefenster::mnuEnde_Click()
{
    OLEinstellungenSpeichern();
    HilfeSchliessen();
    ProgrammBeenden(0);
}

void Onlinefenster::mnuListeClear_Click()
{
    alarmListeLeeren();
}

void Onlinefenster::mnuReset_Click()
{
    // With the flag set, the tick below rereads the file and clears bezDatum, so the day's list is
    // rebuilt as well.
    AenderungSetzen(true);
    Zeit_Timer();
}

void Onlinefenster::mnuPrgDorvelin_Click()
{
    platform::setMousePointer(platform::vbHourglass);
    QString eintrag;
    if (!ListeAusstand->selectedItems().isEmpty())
        eintrag = ListeAusstand->selectedItems().first()->text();
    // A selection in the alarm list wins over one in the pending list; with neither, the entry
    // text stays empty.
    if (!Liste->selectedItems().isEmpty())
        eintrag = Liste->selectedItems().first()->text();
    const OnlineEingabeAufruf aufruf = OnlineEingabeAufrufFuer(ProgrammOrdner(), eintrag);
    platform::ProgrammStartenOhneShell(aufruf.programm, aufruf.argumente, ProgrammOrdner());
    platform::setMousePointer(platform::vbDefault);
}

void Onlinefenster::mnuAnleitung_Click()
{
    HilfeZeigen(QStringLiteral("Dorvel.Hlp"), 400);
}

void Onlinefenster::mnuInfo_Click()
{
    InfoZeigen(this);
}

void Onlinefenster::mnuWerbung_Click()
{
    WerbungInhalt();
}

QStringList Onlinefenster::Zustand() const
{
    QStringList z;
    z << QStringLiteral("Titel: ") + windowTitle() << QStringLiteral("Status: ") + m_status->text();
    for (int i = 0; i < Liste->count(); ++i)
        z << QStringLiteral("Aktuell: ") + Liste->item(i)->text();
    for (int i = 0; i < ListeAusstand->count(); ++i)
        z << QStringLiteral("Ausstehend: ") + ListeAusstand->item(i)->text();
    z << QStringLiteral("Alarm: ") + (ZeitAlarm.isActive() ? QStringLiteral("an") : QStringLiteral("aus"));
    // "Ende" closes each block, so a reader of standard error can tell where one tick's state
    // stops.
    z << QStringLiteral("Ende");
    return z;
}

void Onlinefenster::closeEvent(QCloseEvent *event)
{
    // During the program's own end the close is accepted; any other close becomes the end command,
    // which saves the settings first.
    if (ProgrammEndetGerade()) {
        event->accept();
        return;
    }
    // Every close from outside runs the end command.
    event->ignore();
    mnuEnde_Click();
}

void Onlinefenster::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized())
        QTimer::singleShot(0, this, [this] { showNormal(); });
}
