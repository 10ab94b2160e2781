/*
 * The output program's main window, with its controls and menus built in code, which hands the
 * real work to an Ausgabelauf run that it either owns or borrows and registers itself with.
 * Settings come from the Dorvel section of the settings file: font, colours, sound and window
 * position. The timers are set up here but only Zeit and ZeitUhr are started, in Vorbereiten: Zeit
 * runs the output once until AusgabeErledigt is set, then redraws the moon and checks the end time
 * each second, and ZeitUhr refreshes the date and time panels. Outside closes and the Escape key
 * all go through PulEnde_Click, which guards against running twice.
 */
#include "output/gui/ausgabefenster.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/datumstexte.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/fenster.h"
#include "base/gui/menuepunkt.h"
#include "base/gui/startermenue.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "output/telewahl.h"
#include "rules/datenordner.h"
#include "rules/datum.h"
#include "rules/einzug.h"
#include "rules/zufall.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QToolButton>

#include <cmath>

namespace {

// Positions of the design in twips, as pixels.
constexpr int px(int twips)
{
    // Integer division truncates, so a twips value below TwipsJePixel gives 0 pixels and larger
    // ones lose their remainder.
    return twips / TwipsJePixel;
}

// Section name shared by all setting reads of this window and by the saved window position.
const QString kDorvel = QStringLiteral("Dorvel");

// The key is passed as UTF-8 so keys with umlauts, such as SchriftGröße, reach IniLesen unchanged.
QString lesen(const char *schluessel, const QString &vorgabe = QString())
{
    return IniLesen(QString(), kDorvel, QString::fromUtf8(schluessel), vorgabe);
}

// A truth value as the settings hold it: a number (not 0 is true) or a word.
bool wahrheitswert(const QString &text, bool &ok)
{
    // Trimmed and lower-cased first, so " WAHR " and "True" both count as true; "ja" is no
    // accepted word and falls to the number test.
    const QString t = KleinText(text.trimmed());
    ok = true;
    if (t == u"wahr" || t == u"true")
        return true;
    if (t == u"falsch" || t == u"false")
        return false;
    // Any number is accepted: "-1" gives true and "0.0" gives false.
    bool zahl = false;
    const double v = t.toDouble(&zahl);
    if (zahl)
        return v != 0;
    // ok false tells the caller to leave the font attribute as it was.
    ok = false;
    return false;
}

// A whole number as the settings hold it; false for a text that is no number.
bool ganzzahl(const QString &text, qint64 &wert)
{
    bool ok = false;
    // A fractional text such as "255.6" is accepted and handed to platform::ganzeZahl; "inf" and
    // "nan" parse as doubles but are turned away by the isfinite test.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    wert = platform::ganzeZahl<qint64>(v);
    return true;
}

} // namespace

// Owns a new run built from the switches; it lives and dies with the window.
Ausgabefenster::Ausgabefenster(const AusgabeSchalter &schalter, QWidget *parent)
    : Ausgabefenster(std::make_unique<Ausgabelauf>(schalter), nullptr, parent)
{
}

// Borrows the caller's run: Lauf is bound to it, so the run must outlive this window.
Ausgabefenster::Ausgabefenster(Ausgabelauf &lauf, QWidget *parent) : Ausgabefenster(nullptr, &lauf, parent) {}

// Exactly one of eigenerLauf and lauf is used. Lauf is bound from m_eigenerLauf here, so
// m_eigenerLauf must be declared before Lauf in the class or it would still be empty when read.
Ausgabefenster::Ausgabefenster(std::unique_ptr<Ausgabelauf> eigenerLauf, Ausgabelauf *lauf, QWidget *parent)
    : QMainWindow(parent), m_eigenerLauf(std::move(eigenerLauf)), Lauf(m_eigenerLauf ? *m_eigenerLauf : *lauf),
      Ausgabedatum(Lauf.Ausgabedatum), SpeicherName(Lauf.SpeicherName), EndeZeitpunkt(Lauf.EndeZeitpunkt),
      AusgabeErledigt(Lauf.AusgabeErledigt)
{
    // The run reports to this window from now on; the destructor undoes it only if no other window
    // took over.
    Lauf.AnzeigeSetzen(this);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Dorvel - Terminausgabe"));
    // Controls come before menus because menuesAnlegen ends in befehleFreigeben, which
    // dereferences the symbol buttons.
    steuerelementeAnlegen();
    menuesAnlegen();
    // The design size in twips, less allowances for the frame.
    resize(px(9255) - 16, px(6135) - 60);

    // Only configured here; nothing runs until Vorbereiten starts Zeit and ZeitUhr. ZeitBringOnTop
    // is single-shot.
    Zeit.setInterval(1000);
    ZeitUhr.setInterval(2000);
    ZeitBringOnTop.setInterval(999);
    ZeitBringOnTop.setSingleShot(true);
    connect(&Zeit, &QTimer::timeout, this, &Ausgabefenster::Zeit_Timer);
    connect(&ZeitUhr, &QTimer::timeout, this, &Ausgabefenster::ZeitUhr_Timer);
    connect(&ZeitBringOnTop, &QTimer::timeout, this, &Ausgabefenster::ZeitBringOnTop_Timer);
}

Ausgabefenster::~Ausgabefenster()
{
    // A run that outlives its window shows nothing any more.
    if (Lauf.Anzeige() == this)
        Lauf.AnzeigeSetzen(nullptr);
}

void Ausgabefenster::steuerelementeAnlegen()
{
    auto *flaeche = new QWidget(this);
    setCentralWidget(flaeche);
    // The window's own font; the output text gets its own below.
    QFont dialogSchrift(QStringLiteral("MS Sans Serif"));
    dialogSchrift.setPointSizeF(8.25);
    dialogSchrift.setBold(true);
    flaeche->setFont(dialogSchrift);

    struct Symbol {
        int index;
        int links;
        const char *tipp;
        QStyle::StandardPixmap bild;
    };
    // The index is the button's id, read back by befSymbol and dispatched in befSymbol_Click;
    // links is the x position in twips, so the buttons sit at 120, 600, 1080, 1560 and 1920 twips.
    const Symbol symbole[] = {
        {0, 120, "Programm beenden", QStyle::SP_DialogCloseButton},
        {54, 600, "Dorvelin (Termin-Eingabe)", QStyle::SP_FileDialogDetailedView},
        {65, 1080, "Telefonnummer per Modem wählen", QStyle::SP_DriveNetIcon},
        {2, 1560, "Meldungen speichern", QStyle::SP_DialogSaveButton},
        {55, 1920, "Meldungen drucken", QStyle::SP_FileIcon},
    };
    for (const Symbol &s : symbole) {
        auto *b = new QToolButton(flaeche);
        b->setObjectName(QStringLiteral("befSymbol(%1)").arg(s.index));
        b->setProperty("index", s.index);
        b->setToolTip(QString::fromUtf8(s.tipp));
        b->setIcon(style()->standardIcon(s.bild));
        // The focus never stays on a button, so a command starts from the output text.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setGeometry(px(s.links), px(120), px(375), px(375));
        // The index is captured by value, so each button keeps its own id after the loop.
        connect(b, &QToolButton::clicked, this, [this, i = s.index] { befSymbol_Click(i); });
        m_symbole << b;
    }

    Text = new QPlainTextEdit(flaeche);
    Text->setObjectName(QStringLiteral("Text"));
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    schrift.setPointSize(12);
    schrift.setBold(false);
    Text->setFont(schrift);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->viewport()->setCursor(Qt::ArrowCursor);
    Text->setPlainText(QStringLiteral("Bitte einen Moment Geduld..."));
    // A placeholder size; anordnen sets the real width and height once the window has its size.
    Text->setGeometry(px(120), px(720), 100, 100);
    // Keys reach the text box itself, mouse double-clicks its viewport, so both are filtered.
    Text->installEventFilter(this);
    Text->viewport()->installEventFilter(this);

    // The sun text, the day/night dial and the moon picture sit along the top edge.
    BildSonne = new QWidget(flaeche);
    BildSonne->setObjectName(QStringLiteral("BildSonne"));
    BildSonne->setToolTip(QStringLiteral("Tages- und Nachtstunden"));
    BildSonne->setGeometry(0, 0, px(1575), px(1575));
    BildSonne->hide();
    BezSonne = new QLabel(QStringLiteral("Sonne Auf/Unter"), flaeche);
    BezSonne->setObjectName(QStringLiteral("BezSonne"));
    BezSonne->setAttribute(Qt::WA_TranslucentBackground);
    BezSonne->adjustSize();
    BildMond = new QWidget(flaeche);
    BildMond->setObjectName(QStringLiteral("BildMond"));
    BildMond->setGeometry(px(2520), 0, px(480), px(480));
    BildMond->hide();
    // Must come after both placeholders exist, since it deletes them and replaces the pointers.
    astroAnlegen();

    // The hint text stretches; date and time stay fixed at the right.
    m_status = new QLabel(this);
    m_status->setToolTip(QStringLiteral("Allgemeiner Hinweis"));
    m_datum = new QLabel(this);
    m_datum->setToolTip(QStringLiteral("Aktuelles Datum"));
    m_zeit = new QLabel(this);
    m_zeit->setToolTip(QStringLiteral("Aktuelle Uhrzeit"));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(m_status, 1);
    statusBar()->addPermanentWidget(m_datum);
    statusBar()->addPermanentWidget(m_zeit);
}

void Ausgabefenster::menuesAnlegen()
{
    const auto neu = [](QMenu *menu, const char *name, const QString &titel, const QKeySequence &taste = {}) {
        return Menuepunkt(menu, name, titel, taste);
    };

    QMenu *meldungen = menuBar()->addMenu(QStringLiteral("&Meldungen"));
    meldungen->setObjectName(QStringLiteral("PulMeldungen"));
    connect(neu(meldungen, "PulSpeichern", QStringLiteral("&Speichern..."), QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, &Ausgabefenster::PulSpeichern_Click);
    connect(neu(meldungen, "PulDrucken", QStringLiteral("&Drucken"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &Ausgabefenster::PulDrucken_Click);
    mnuAusDatumX = meldungen->addMenu(QStringLiteral("&Für"));
    mnuAusDatumX->setObjectName(QStringLiteral("mnuAusDatumX"));
    struct Tag {
        const char *titel;
        QKeySequence taste;
    };
    // The array position is the value passed to mnuAusDatum_Click, so the separators keep
    // positions 1 and 4 unused. The loop below assumes exactly seven entries.
    const Tag tage[] = {
        {"&Heute", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {nullptr, {}},
        {"&Tag zurück", QKeySequence(Qt::Key_F7)},
        {"T&ag vor", QKeySequence(Qt::Key_F8)},
        {nullptr, {}},
        {"&Woche zurück", QKeySequence(Qt::CTRL | Qt::Key_F7)},
        {"W&oche vor", QKeySequence(Qt::CTRL | Qt::Key_F8)},
    };
    for (int i = 0; i < 7; ++i) {
        QAction *a = tage[i].titel ? mnuAusDatumX->addAction(QString::fromUtf8(tage[i].titel))
                                   : mnuAusDatumX->addSeparator();
        // Separators are named and stored as well, so the enabling loop in befehleFreigeben
        // reaches them too.
        a->setObjectName(QStringLiteral("mnuAusDatum(%1)").arg(i));
        if (tage[i].titel) {
            a->setShortcut(tage[i].taste);
            connect(a, &QAction::triggered, this, [this, i] { mnuAusDatum_Click(i); });
        }
        m_mnuAusDatum << a;
    }
    meldungen->addSeparator();
    connect(neu(meldungen, "PulEnde", QStringLiteral("Be&enden"), QKeySequence(Qt::Key_F12)), &QAction::triggered,
            this, &Ausgabefenster::PulEnde_Click);

    QMenu *weiteres = menuBar()->addMenu(QStringLiteral("&Weiteres"));
    weiteres->setObjectName(QStringLiteral("mnuWeiteres"));
    connect(neu(weiteres, "mnuTeleWählen", QStringLiteral("Telefonnummer per Modem &wählen..."),
                QKeySequence(Qt::CTRL | Qt::Key_W)),
            &QAction::triggered, this, &Ausgabefenster::mnuTeleWaehlen_Click);
    weiteres->addSeparator()->setVisible(false);
    connect(neu(weiteres, "mnuPrgDorvelin", QStringLiteral("&Termineingabe starten...."),
                QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, &Ausgabefenster::mnuPrgDorvelin_Click);
    QAction *nichtMehr = neu(weiteres, "mnuAusgabeHeuteNichtMehr", QStringLiteral("Heute &keine Termin-Ausgabe mehr"));
    nichtMehr->setCheckable(true);
    connect(nichtMehr, &QAction::triggered, this, &Ausgabefenster::mnuAusgabeHeuteNichtMehr_Click);
    weiteres->addSeparator();
    QMenu *programme = weiteres->addMenu(QStringLiteral("&Zusätzliche Programme"));
    programme->setObjectName(QStringLiteral("mnuProgramme"));
    m_mnuPrg = ProgrammMenueAnlegen(programme);
    for (int i = 0; i < m_mnuPrg.size(); ++i)
        m_mnuPrg[i]->setObjectName(QStringLiteral("mnuPrg(%1)").arg(i));
    // The program entries are brought up to date each time before the menu opens.
    connect(weiteres, &QMenu::aboutToShow, this, [this] { ProgrammMenueAnpassen(m_mnuPrg); });

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("PulHilfe"));
    connect(neu(hilfe, "PulAnleitung", QStringLiteral("&Anleitung...")), &QAction::triggered, this,
            [] { HilfeInhaltZeigen(QStringLiteral("Dorvel.hlp")); });
    connect(neu(hilfe, "mnuTips", QStringLiteral("&Tipps...")), &QAction::triggered, this,
            &Ausgabefenster::mnuTips_Click);
    connect(neu(hilfe, "PulInfo", QStringLiteral("&Info...")), &QAction::triggered, this,
            &Ausgabefenster::PulInfo_Click);
    connect(neu(hilfe, "mnuAGB", QStringLiteral("Allgemeine &Geschäftsbedingungen...")), &QAction::triggered,
            this, [] { WerbungZeigen(); });
    hilfe->addSeparator();
    connect(neu(hilfe, "PulWerbung", QStringLiteral("&Werbung...")), &QAction::triggered, this,
            [] { WerbungInhalt(); });
    QMenu *web = hilfe->addMenu(QStringLiteral("Inter&net"));
    web->setObjectName(QStringLiteral("mnuHlpWeb"));
    connect(neu(web, "mnuURLHomePage", QStringLiteral("&Homepage")), &QAction::triggered, this,
            [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteHome)); });
    connect(neu(web, "mnuURLUpdate", QStringLiteral("&Update (Infos und Download)")), &QAction::triggered, this,
            [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteUpdate)); });

    // Runs last, once every action it looks up by name exists.
    befehleFreigeben();
}

QAction *Ausgabefenster::aktion(const QString &name) const
{
    // A name lookup among the window's children; nullptr when nothing has that name, which the
    // callers check.
    return findChild<QAction *>(name);
}

QToolButton *Ausgabefenster::befSymbol(int index) const
{
    // A linear search on the stored index property; nullptr for an id not in the symbol table.
    // befehleFreigeben dereferences the result, so ids 2, 54, 55 and 65 must stay in that table.
    for (QToolButton *b : m_symbole)
        if (b->property("index").toInt() == index)
            return b;
    return nullptr;
}

void Ausgabefenster::befehleFreigeben()
{
    // In read-only use, saving and starting the entry program stay off even when available;
    // printing and dialing depend only on being available.
    const bool schreiben = !NurLesen();
    const auto setze = [this](const char *name, bool an) {
        if (QAction *a = aktion(QString::fromUtf8(name)))
            a->setEnabled(an);
    };
    const bool speichern = befehlVorhanden(Befehl::Speichern);
    const bool drucken = befehlVorhanden(Befehl::Drucken);
    const bool eingabe = befehlVorhanden(Befehl::Termineingabe);
    const bool waehlen = befehlVorhanden(Befehl::Waehlen);
    setze("PulSpeichern", speichern && schreiben);
    setze("PulDrucken", drucken);
    setze("mnuPrgDorvelin", eingabe && schreiben);
    setze("mnuTeleWählen", waehlen);
    setze("mnuTips", befehlVorhanden(Befehl::Tipps));
    setze("PulInfo", befehlVorhanden(Befehl::Info));
    for (QAction *a : m_mnuAusDatum)
        a->setEnabled(tagesnavigationVorhanden());
    befSymbol(2)->setEnabled(speichern && schreiben);
    befSymbol(54)->setEnabled(eingabe && schreiben);
    befSymbol(55)->setEnabled(drucken);
    befSymbol(65)->setEnabled(waehlen);
}

bool Ausgabefenster::Form_Load()
{
    // Whatever the run returns from starting is passed straight on.
    return Lauf.Starten();
}

void Ausgabefenster::BefehleFreigeben()
{
    m_hilfeDatei = ProgrammOrdner() + QStringLiteral("/Dorvel.hlp");
    befehleFreigeben();
    // Only the exact text "Ja" keeps the day navigation. A hidden submenu also makes
    // mnuAusDatum_Click return early, so its shortcuts do nothing.
    if (IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("NurIch")) != u"Ja")
        mnuAusDatumX->menuAction()->setVisible(false);
}

void Ausgabefenster::Vorbereiten()
{
    BezSonne->clear();
    SchriftUndFensterLaden();
    // Filled once now, since the first ZeitUhr tick only comes two seconds later.
    ZeitUhr_Timer();
    Zeit.start();
    ZeitUhr.start();
}

void Ausgabefenster::StatusSetzen(const QString &text)
{
    m_status->setText(text);
    // Repainted at once so the hint shows even while long work keeps the event loop busy.
    statusBar()->repaint();
}

void Ausgabefenster::TextSetzen(const QString &text)
{
    QString t = text;
    // The text box works with LF; TextInhalt turns LF back into CR LF, so a round trip yields CR
    // LF line ends. A lone CR is left as it is.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text->setPlainText(t);
}

QString Ausgabefenster::TextInhalt() const
{
    QString t = Text->toPlainText();
    t.replace(u'\n', QStringLiteral("\r\n"));
    return t;
}

QString Ausgabefenster::StatusText() const
{
    return m_status->text();
}

QString Ausgabefenster::DatumPanel() const
{
    return m_datum->text();
}

QString Ausgabefenster::ZeitPanel() const
{
    return m_zeit->text();
}

void Ausgabefenster::SchriftUndFensterLaden()
{
    ::FensterPositionLaden(kDorvel, this);
    QFont schrift = Text->font();
    const QString name = lesen("SchriftName");
    if (!name.isEmpty())
        schrift.setFamily(name);
    // Sizes of 30 and over fall back to 12.75, for example "40" gives 12.75; zero or negative
    // sizes keep the current font size.
    const double s = Val(lesen("SchriftGröße", QStringLiteral("12")));
    const double groesse = s < 30 ? s : 12.75;
    if (groesse > 0)
        schrift.setPointSizeF(groesse);
    // ok is reused for both flags; each wahrheitswert call sets it afresh.
    bool ok = false;
    const QString fett = lesen("SchriftFett");
    if (!fett.isEmpty()) {
        const bool an = wahrheitswert(fett, ok);
        if (ok)
            schrift.setBold(an);
    }
    const QString kursiv = lesen("SchriftKursiv");
    if (!kursiv.isEmpty()) {
        const bool an = wahrheitswert(kursiv, ok);
        if (ok)
            schrift.setItalic(an);
    }
    Text->setFont(schrift);
    QPalette farben = Text->palette();
    qint64 wert = 0;
    const QString vorne = lesen("SchriftVordergrundFarbe");
    // The colour is taken only when the text is a finite number; the value goes to FarbeAusWert
    // for the actual colour.
    if (!vorne.isEmpty() && ganzzahl(vorne, wert))
        farben.setColor(QPalette::Text, FarbeAusWert(wert));
    const QString hinten = lesen("SchriftHintergrundFarbe");
    if (!hinten.isEmpty() && ganzzahl(hinten, wert))
        farben.setColor(QPalette::Base, FarbeAusWert(wert));
    Text->setPalette(farben);
}

void Ausgabefenster::FensterPositionSichern()
{
    // No saving in read-only use, and none while minimized, so a minimized geometry is never
    // stored.
    if (NurLesen() || isMinimized())
        return;
    ::FensterPositionSichern(kDorvel, this);
}

void Ausgabefenster::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    anordnen();
}

void Ausgabefenster::anordnen()
{
    // Below these outer sizes the controls keep the last computed places.
    const QRect aussen = frameGeometry();
    const QWidget *flaeche = centralWidget();
    if (aussen.width() * TwipsJePixel > 385) {
        const int innen = flaeche->width();
        // The text box keeps its left margin on the right side as well; at least 1 pixel.
        Text->resize(std::max(1, innen - 2 * Text->x()), Text->height());
        // The day/night dial is kept 120 twips from the right edge, with the sun text directly to
        // its left at the top.
        BildSonne->move(innen - BildSonne->width() - px(120), BildSonne->y());
        BezSonne->move(BildSonne->x() - BezSonne->width(), 0);
    }
    if (aussen.height() * TwipsJePixel > 2373)
        Text->resize(Text->width(), std::max(1, flaeche->height() - Text->y()));
}

void Ausgabefenster::paintEvent(QPaintEvent *event)
{
    // Any paint sets NeuZeichnen, which is passed on to the moon drawing.
    NeuZeichnen = true;
    QMainWindow::paintEvent(event);
}

bool Ausgabefenster::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees the keys before its controls.
    if (watched == Text && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Consumed, so the text box never sees this Escape.
        PulEnde_Click();
        return true;
    }
    if (watched == Text && event->type() == QEvent::Paint)
        NeuZeichnen = true;
    // The text box selects the word first; the command then works on that selection.
    if (watched == Text->viewport() && event->type() == QEvent::MouseButtonDblClick)
        QTimer::singleShot(0, this, &Ausgabefenster::Text_DblClick);
    return QMainWindow::eventFilter(watched, event);
}

void Ausgabefenster::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        PulEnde_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Ausgabefenster::closeEvent(QCloseEvent *event)
{
    // An end already under way lets the close through; otherwise the end command would be started
    // again.
    if (ProgrammEndetGerade()) {
        event->accept();
        return;
    }
    // Every close from outside runs the end command.
    event->ignore();
    PulEnde_Click();
}

void Ausgabefenster::befSymbol_Click(int index)
{
    // The focus goes back to the text before the command. Unknown ids do nothing.
    Text->setFocus();
    switch (index) {
    case 0:
        PulEnde_Click();
        break;
    case 54:
        mnuPrgDorvelin_Click();
        break;
    case 65:
        mnuTeleWaehlen_Click();
        break;
    case 2:
        PulSpeichern_Click();
        break;
    case 55:
        PulDrucken_Click();
        break;
    default:
        break;
    }
}

void Ausgabefenster::PulEnde_Click()
{
    // An end under way finishes on its own; its waits handle events, so ticks come here.
    if (m_endet)
        return;
    // A dialing that is hanging up right now is left to finish; the end comes after it.
    if (TelewahlLegtAuf()) {
        // A new try every 100 ms while the hang-up lasts; m_endeVorgemerkt keeps at most one try
        // pending.
        if (!m_endeVorgemerkt) {
            m_endeVorgemerkt = true;
            QTimer::singleShot(100, this, [this] {
                m_endeVorgemerkt = false;
                PulEnde_Click();
            });
        }
        return;
    }
    m_endet = true;
    // A modem left off-hook would keep the line taken.
    LaufendeWahlAuflegen();
    FensterPositionSichern();
    // Any number other than 0 in Sound plays the end sound.
    if (Val(lesen("Sound", QStringLiteral("0"))) != 0)
        KlangAusgeben(QString());
    HilfeSchliessen();
    // Position, help and end note are handled first, before ProgrammBeenden.
    EndeVermerken();
    ProgrammBeenden(0);
    m_endet = false;
}

void Ausgabefenster::mnuAusgabeHeuteNichtMehr_Click()
{
    // Today's output is switched off and the menu item shows a check mark.
    AusgabeHeuteAbschalten(platform::today());
    if (QAction *a = aktion(QStringLiteral("mnuAusgabeHeuteNichtMehr")))
        a->setChecked(true);
}

void Ausgabefenster::Zeit_Timer()
{
    if (!AusgabeErledigt) {
        // A tick that comes while a box of the output run is open must not start it again.
        if (Lauf.AusgabeLaeuft())
            return;
        Lauf.Ausgeben();
    }

    // The moon is redrawn on every tick, with or without output.
    MondphaseZeichnen(Ausgabedatum);
    if (Lauf.EndeFaellig(platform::now())) {
        StatusSetzen(QStringLiteral("Beende Programm..."));
        // Lets the status text show before the end sequence starts.
        QCoreApplication::processEvents();
        PulEnde_Click();
        return;
    }
    if (StatusText() != u"Bereit")
        StatusSetzen(QStringLiteral("Bereit"));
}

void Ausgabefenster::ZeitUhr_Timer()
{
    const QDateTime jetzt = platform::now();
    // The date panel shows the formatted weekday, day, month name and year, then the calendar week
    // number followed by ". Woche".
    m_datum->setText(DatumFormatieren(QStringLiteral(" dddd, d. mmmm yyyy"), platform::dateText(jetzt.date())) +
                     QStringLiteral(", ") + QString::number(Kalenderwoche(jetzt.date())) + QStringLiteral(". Woche "));
    m_zeit->setText(QStringLiteral(" ") + jetzt.time().toString(QStringLiteral("hh:mm")) + QStringLiteral(" "));
}

void Ausgabefenster::ZeitBringOnTop_Timer()
{
    // A one-time raise: stopped first, a minimized window is restored, then raised and activated.
    ZeitBringOnTop.stop();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}
