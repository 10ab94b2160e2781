/*
 * The print dialog PrinterSet and its driver DruckDialog. The dialog shows range, orientation,
 * margins, copies, printer and save options, fills its lists when built, then applies the saved
 * preset for PresetName(). DruckDialog sets the preset name, builds the dialog, enables or locks
 * parts by its options and hands it to a handler, confirms it unattended or runs it modally; then
 * it turns the chosen indexes into a DruckWahl. OK goes through befOk_Click, cancel, Escape and
 * the close box through befAbbrechen_Click, which marks the hidden Abbruch box; the single-shot
 * timer confirms the dialog on its own unless Shift is held.
 */
#include "base/gui/printerset.h"

#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/hilfe.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// When set, DruckDialog passes the built dialog to this function instead of showing it or
// confirming it unattended.
std::function<void(PrinterSet &)> &dialogHandler()
{
    static std::function<void(PrinterSet &)> h;
    return h;
}

// A sheet of paper as a small picture; the symbols are drawn here, no image files.
QPixmap blatt(int breite, int hoehe, int art)
{
    // Each picture is 36 by 36 pixels with the sheet centred; `art` 2 adds a sheet behind, 3 a
    // left-margin line, 4 a top-margin line, and other values draw a plain sheet.
    QPixmap bild(36, 36);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Centring example: a 22 by 30 sheet starts at 7, 3 and ends at 29, 33.
    const QRectF r((36 - breite) / 2.0, (36 - hoehe) / 2.0, breite, hoehe);
    if (art == 2) // copies: a second sheet behind
        p.fillRect(r.translated(4, -4), Qt::lightGray), p.drawRect(r.translated(4, -4));
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(r);
    p.setPen(QPen(Qt::gray, 1));
    // Text lines every 4 pixels from 5 below the top edge while above bottom minus 3; a 30-high
    // sheet at top 3 gets lines at 8, 12, 16, 20, 24 and 28.
    for (double y = r.top() + 5; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    p.setPen(QPen(Qt::blue, 2));
    if (art == 3) // left margin
        p.drawLine(QPointF(r.left() + 3, r.top() + 2), QPointF(r.left() + 3, r.bottom() - 2));
    if (art == 4) // top margin
        p.drawLine(QPointF(r.left() + 2, r.top() + 3), QPointF(r.right() - 2, r.top() + 3));
    return bild;
}

QLabel *bildLabel(QWidget *eltern, const QPixmap &bild, const QString &name)
{
    auto *l = new QLabel(eltern);
    l->setPixmap(bild);
    l->setObjectName(name);
    return l;
}

} // namespace

// The dialog has a fixed size and only a close button in its title bar.
PrinterSet::PrinterSet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("PrinterSet"));
    setWindowTitle(QStringLiteral("Drucken"));

    auto *bereich = new QGroupBox(QStringLiteral("Bereich"), this);
    optBereich[0] = new QRadioButton(QStringLiteral("&Alles"), bereich);
    optBereich[1] = new QRadioButton(QStringLiteral("&Markierung"), bereich);
    optBereich[0]->setChecked(true);
    // Stays disabled unless DruckDialog's options allow printing a selection.
    optBereich[1]->setEnabled(false);
    auto *lb = new QVBoxLayout(bereich);
    lb->addWidget(optBereich[0]);
    lb->addWidget(optBereich[1]);

    auto *ausrichtung = new QGroupBox(QStringLiteral("Ausrichtung"), this);
    optAusrichtung[0] = new QRadioButton(QStringLiteral("&Hochformat"), ausrichtung);
    optAusrichtung[1] = new QRadioButton(QStringLiteral("&Querformat"), ausrichtung);
    optAusrichtung[0]->setChecked(true);
    imgAusrichtung[0] = bildLabel(ausrichtung, blatt(22, 30, 0), QStringLiteral("imgAusrichtung0"));
    imgAusrichtung[1] = bildLabel(ausrichtung, blatt(30, 22, 0), QStringLiteral("imgAusrichtung1"));
    // Both pictures share one grid cell; ausrichtungKlick shows the one of the checked
    // orientation.
    imgAusrichtung[1]->hide();
    auto *la = new QGridLayout(ausrichtung);
    la->addWidget(optAusrichtung[0], 0, 0);
    la->addWidget(optAusrichtung[1], 1, 0);
    la->addWidget(imgAusrichtung[0], 0, 1, 2, 1);
    la->addWidget(imgAusrichtung[1], 0, 1, 2, 1);

    auto *raender = new QGroupBox(QStringLiteral("Ränder"), this);
    ComboRandX = new QComboBox(raender);
    ComboRandY = new QComboBox(raender);
    auto *label1 = new QLabel(QStringLiteral("&Links"), raender);
    auto *label2 = new QLabel(QStringLiteral("&Oben"), raender);
    label1->setBuddy(ComboRandX);
    label2->setBuddy(ComboRandY);
    auto *lr = new QGridLayout(raender);
    lr->addWidget(bildLabel(raender, blatt(22, 30, 3), QStringLiteral("Image2")), 0, 0);
    lr->addWidget(label1, 0, 1);
    lr->addWidget(ComboRandX, 0, 2);
    lr->addWidget(bildLabel(raender, blatt(22, 30, 4), QStringLiteral("Image3")), 1, 0);
    lr->addWidget(label2, 1, 1);
    lr->addWidget(ComboRandY, 1, 2);

    auto *exemplare = new QGroupBox(QStringLiteral("Exemplare"), this);
    ComboAnzahl = new QComboBox(exemplare);
    bezAnzahl = new QLabel(QStringLiteral("An&zahl"), exemplare);
    bezAnzahl->setBuddy(ComboAnzahl);
    ImageAnzahl = bildLabel(exemplare, blatt(20, 26, 2), QStringLiteral("ImageAnzahl"));
    auto *le = new QHBoxLayout(exemplare);
    le->addWidget(ImageAnzahl);
    le->addWidget(bezAnzahl);
    le->addWidget(ComboAnzahl);

    auto *druckerRahmen = new QGroupBox(QStringLiteral("Drucker-Auswahl"), this);
    ComboDrucker = new QComboBox(druckerRahmen);
    bezDrucker = new QLabel(druckerRahmen);
    // Three lines high, for the printer's type and port with the blank line between them.
    bezDrucker->setMinimumHeight(bezDrucker->fontMetrics().lineSpacing() * 3);
    bezDrucker->setToolTip(QStringLiteral("Doppelklick: Drucker-Auswahl ein- oder ausschalten"));
    // The dialog filters the label's events; a double click there toggles the printer choice.
    bezDrucker->installEventFilter(this);
    auto *ld = new QVBoxLayout(druckerRahmen);
    ld->addWidget(ComboDrucker);
    ld->addWidget(bezDrucker);

    auto *ausdruck = new QGroupBox(QStringLiteral("Ausdruck"), this);
    CheckSichern = new QCheckBox(QStringLiteral("Einstellungen sichern"), ausdruck);
    CheckAutomatisch = new QCheckBox(QStringLiteral("Diesen Dialog künftig übergehen"), ausdruck);
    befOk = new QPushButton(QStringLiteral("&Drucken"), ausdruck);
    befAbbrechen = new QPushButton(QStringLiteral("Abbr&echen"), ausdruck);
    befOk->setDefault(true);
    befOk->setAutoDefault(true);
    auto *lk = new QGridLayout(ausdruck);
    lk->addWidget(CheckSichern, 0, 0);
    lk->addWidget(CheckAutomatisch, 1, 0);
    lk->addWidget(befOk, 0, 1);
    lk->addWidget(befAbbrechen, 1, 1);

    // Hidden box that marks a cancel; DruckDialog reads it together with the dialog result.
    Abbruch = new QCheckBox(QStringLiteral("Esc"), this);
    Abbruch->hide();
    // Single shot, 0.75 s after start; the timer confirms the dialog unless Shift is held at that
    // moment.
    TimerAutoJob = new QTimer(this);
    TimerAutoJob->setSingleShot(true);
    TimerAutoJob->setInterval(750);

    auto *haupt = new QGridLayout(this);
    haupt->addWidget(bereich, 0, 0);
    haupt->addWidget(ausrichtung, 0, 1);
    haupt->addWidget(raender, 1, 0);
    haupt->addWidget(exemplare, 1, 1);
    haupt->addWidget(druckerRahmen, 2, 0, 1, 2);
    haupt->addWidget(ausdruck, 3, 0, 1, 2);
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(befOk, &QPushButton::clicked, this, &PrinterSet::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &PrinterSet::befAbbrechen_Click);
    connect(TimerAutoJob, &QTimer::timeout, this, &PrinterSet::TimerAutoJob_Timer);
    // Only the newly checked button reacts, so each change of orientation swaps the picture once.
    for (int i = 0; i < 2; ++i)
        connect(optAusrichtung[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                ausrichtungKlick(i);
        });
    connect(ComboDrucker, &QComboBox::currentIndexChanged, this, [this] { druckerKlick(); });
    // A skipped dialog must be saved to take effect, so the two boxes go together.
    connect(CheckAutomatisch, &QCheckBox::toggled, this, [this](bool an) {
        if (!an)
            return;
        CheckSichern->setChecked(true);
        platform::MsgBox(QStringLiteral("Dieser Dialog wird zukünftig nicht mehr angezeigt.~~"
                                        "Wollen Sie dennoch einmal Änderungen vornehmen,~"
                                        "so halten Sie beim Aufrufen der Druck-Funktion die Shift-Taste gedrückt."),
                         platform::vbInformation, QStringLiteral("Druck-Optionen übergehen"));
    });
    // Unchecking save also unchecks skipping; that box's own handler returns at once when
    // unchecked, so the two never loop.
    connect(CheckSichern, &QCheckBox::toggled, this, [this](bool an) {
        if (!an && CheckAutomatisch->isChecked())
            CheckAutomatisch->setChecked(false);
        befOk->setFocus();
    });

    // Load: icon and caption, the lists, printer choice, read-only mode, the preset.
    setWindowIcon(parent ? parent->window()->windowIcon() : QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Drucken - ") + platform::applicationTitle());
    // Margin list index i is the stored value; DruckDialog divides it by 10, so index 15 gives
    // 1.5.
    for (int i = 0; i <= kRandHoechst; ++i) {
        ComboRandX->addItem(RandText(i));
        ComboRandY->addItem(RandText(i));
    }
    ComboRandX->setCurrentIndex(0);
    ComboRandY->setCurrentIndex(0);
    // Entry i shows i+1 copies, so the index plus one is the copy count.
    for (int i = 1; i <= kAnzahlHoechst + 1; ++i)
        ComboAnzahl->addItem(QString::number(i));
    // No copy count chosen yet; DruckDialog reads index -1 as one copy.
    ComboAnzahl->setCurrentIndex(-1);
    if (DruckerauswahlAn()) {
        ComboDrucker->setEnabled(true);
        // Listed once: every question to the print service may take its time.
        m_liste = Printer().Geraete();
        for (const DruckerInfo &g : std::as_const(m_liste))
            m_geraete << g.name;
        ComboDrucker->addItems(m_geraete);
        // Preselects the printer currently in use, then shows its type and port.
        ComboDrucker->setCurrentIndex(DruckerIndex(m_geraete, Printer().DeviceName()));
        druckerKlick();
    } else {
        ComboDrucker->setEnabled(false);
        bezDrucker->setText(QStringLiteral("Drucker-Auswahl deaktiviert."));
    }
    // Read-only mode stops the user from changing the save box; a preset that checked it still
    // saves.
    if (NurLesen())
        CheckSichern->setEnabled(false);
    // Last step, so the preset finds every list filled and the printer choice settled.
    PresetLoad();
}

PrinterSet::~PrinterSet() = default;

// A blank or whitespace-only preset name loads nothing, leaving the defaults set above.
void PrinterSet::PresetLoad()
{
    // The preset name comes from PresetNameSetzen, which DruckDialog calls before building the
    // dialog.
    if (PresetName().trimmed().isEmpty())
        return;
    const Druckvorgabe v = PresetLaden(PresetName(), ComboDrucker->isEnabled(), m_geraete, Printer().DeviceName());
    optBereich[v.bereich]->setChecked(true);
    optAusrichtung[v.ausrichtung]->setChecked(true);
    // Called directly because checking an already checked button emits no toggled signal.
    ausrichtungKlick(v.ausrichtung);
    ComboRandX->setCurrentIndex(v.randX);
    ComboRandY->setCurrentIndex(v.randY);
    ComboAnzahl->setCurrentIndex(v.anzahl);
    // The printer index applies only while the printer choice is on.
    if (ComboDrucker->isEnabled()) {
        ComboDrucker->setCurrentIndex(v.drucker);
        druckerKlick();
    }
    // A preset saved with skipping on confirms the dialog through the timer.
    if (v.automatisch)
        TimerAutoJob->start();
}

// Reads the current choices as indexes; with the printer choice off the printer index is -1.
Druckvorgabe PrinterSet::Auswahl() const
{
    Druckvorgabe v;
    v.bereich = optBereich[1]->isChecked() ? 1 : 0;
    v.ausrichtung = optAusrichtung[0]->isChecked() ? 0 : 1;
    v.randX = ComboRandX->currentIndex();
    v.randY = ComboRandY->currentIndex();
    v.anzahl = ComboAnzahl->currentIndex();
    v.drucker = ComboDrucker->isEnabled() ? ComboDrucker->currentIndex() : -1;
    v.automatisch = CheckAutomatisch->isChecked();
    return v;
}

// Saves the current choices under PresetName(), with the printer's name as shown.
void PrinterSet::PresetSave()
{
    PresetSpeichern(PresetName(), Auswahl(), ComboDrucker->isEnabled(), ComboDrucker->currentText(),
                    CheckAutomatisch->isChecked());
}

void PrinterSet::befOk_Click()
{
    // Stopped first so a pending automatic confirm cannot run OK a second time.
    TimerAutoJob->stop();
    // Only the check mark counts, also when read-only mode disabled the box.
    if (CheckSichern->isChecked())
        PresetSave();
    // Switches printers only for a non-empty name that differs from the one in use.
    if (ComboDrucker->isEnabled() && !ComboDrucker->currentText().isEmpty()
        && ComboDrucker->currentText() != Printer().DeviceName())
        Printer().GeraetWaehlen(ComboDrucker->currentText());
    QCoreApplication::processEvents();
    // 1 for portrait, 2 for landscape, set on the shared Printer before the dialog closes.
    Printer().setOrientation(optAusrichtung[0]->isChecked() ? 1 : 2);
    done(QDialog::Accepted);
}

// Stops a pending automatic confirm and marks the cancel for DruckDialog.
void PrinterSet::befAbbrechen_Click()
{
    TimerAutoJob->stop();
    Abbruch->setChecked(true);
    done(QDialog::Rejected);
}

// When Shift is held at timeout the dialog stays open with a warning sound, and save is checked so
// changes made now replace the preset.
void PrinterSet::TimerAutoJob_Timer()
{
    TimerAutoJob->stop();
    if (platform::ShiftKey()) {
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        CheckSichern->setChecked(true);
        befOk->setFocus();
        return;
    }
    befOk_Click();
}

// A spontaneous close comes from the window system, such as the user's close box.
void PrinterSet::closeEvent(QCloseEvent *e)
{
    // The user's close box cancels; a close by the program goes ahead.
    if (e->spontaneous() && !ProgrammEndetGerade()) {
        e->ignore();
        befAbbrechen_Click();
        return;
    }
    QDialog::closeEvent(e);
}

// Escape and any other reject take the same path as the cancel button, so the timer stops and
// Abbruch is checked.
void PrinterSet::reject()
{
    befAbbrechen_Click();
}

// Runs before the first show, after DruckDialog has disabled parts of the dialog.
void PrinterSet::showEvent(QShowEvent *e)
{
    sperrenVervollstaendigen();
    QDialog::showEvent(e);
}

void PrinterSet::paintEvent(QPaintEvent *e)
{
    // Runs again on each paint, so a lock set while the dialog is open is completed too.
    sperrenVervollstaendigen();
    QDialog::paintEvent(e);
}

// Locks a caller set before showing: a disabled copies list means one copy, a disabled
// portrait button locks the orientation.
void PrinterSet::sperrenVervollstaendigen()
{
    if (!ComboAnzahl->isEnabled()) {
        bezAnzahl->setEnabled(false);
        ImageAnzahl->setEnabled(false);
        // Index 0 is one copy.
        ComboAnzahl->setCurrentIndex(0);
    }
    // With portrait locked the landscape button is locked too, so the orientation cannot change.
    if (!optAusrichtung[0]->isEnabled())
        optAusrichtung[1]->setEnabled(false);
}

bool PrinterSet::eventFilter(QObject *o, QEvent *e)
{
    // The double click is consumed and not passed on to the label.
    if (o == bezDrucker && e->type() == QEvent::MouseButtonDblClick) {
        druckerauswahlUmschalten();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// Shows the type and port of the chosen printer from the list read when the dialog was built,
// without a new question to the print service.
void PrinterSet::druckerKlick()
{
    // With the choice off the label keeps its "deaktiviert" text.
    if (!ComboDrucker->isEnabled())
        return;
    const QString name = ComboDrucker->currentText();
    for (const DruckerInfo &g : std::as_const(m_liste)) {
        if (g.name == name) {
            // The "~" marks become line breaks: "Typ: A~~Ort: B" shows as A's line, a blank line
            // and B's line.
            const QString text = Ersetzen(QStringLiteral("Typ: ") + g.name + QStringLiteral("~~Ort: ") + g.port,
                                          QStringLiteral("~"), QStringLiteral("\n"));
            bezDrucker->setText(text);
            return;
        }
    }
    // A name not in the list leaves the label empty.
    bezDrucker->clear();
}

// index is 0 for portrait or 1 for landscape; 1 - index is the other picture.
void PrinterSet::ausrichtungKlick(int index)
{
    imgAusrichtung[index]->show();
    imgAusrichtung[1 - index]->hide();
}

// The message tells the state for the next call; the open dialog keeps its current printer choice.
void PrinterSet::druckerauswahlUmschalten()
{
    const bool an = DruckerauswahlAn();
    const QString hilfe = ProgrammOrdner() + QStringLiteral("/Dorvel.hlp");
    if (an)
        MsgBoxMitHilfe(QStringLiteral("Die Druckerauswahl beim nächsten Aufruf deaktiviert."),
                       platform::vbInformation | vbMsgBoxHelpButton, QStringLiteral("Drucker-Auswahl deaktiviert"), hilfe,
                       3005);
    else
        MsgBoxMitHilfe(QStringLiteral("Die Druckerauswahl beim nächsten Aufruf aktiviert."),
                       platform::vbInformation | vbMsgBoxHelpButton, QStringLiteral("Drucker-Auswahl aktiviert"), hilfe,
                       3005);
    // Toggled after the message, so the text above is chosen by the state before the switch.
    DruckerauswahlUmschalten();
}

// Example: window title "Liste" gives "Drucken - " plus the program title, then ", Liste"; an
// empty window title adds no comma.
QString DruckTitel(const QString &fensterTitel)
{
    QString t = QStringLiteral("Drucken - ") + platform::applicationTitle();
    if (!fensterTitel.isEmpty())
        t += QStringLiteral(", ") + fensterTitel;
    return t;
}

// An empty function restores the normal modal or unattended dialog.
void setDruckDialogHandler(std::function<void(PrinterSet &)> handler)
{
    dialogHandler() = std::move(handler);
}

// Shows the print dialog and returns the choices, or a DruckWahl marked cancelled.
DruckWahl DruckDialog(QWidget *parent, const QString &presetName, const QString &fensterTitel,
                      const DruckDialogOptionen &optionen)
{
    // Must come before building the dialog, whose constructor loads the preset under this name.
    PresetNameSetzen(presetName);
    Printer().DruckbefehlBeginnt();
    PrinterSet dialog(parent);
    dialog.setWindowTitle(DruckTitel(fensterTitel));
    // Options are applied after the constructor, so they override the loaded preset.
    if (optionen.markierungMoeglich)
        dialog.optBereich[1]->setEnabled(true);
    if (optionen.eineKopie)
        dialog.ComboAnzahl->setEnabled(false);
    if (optionen.ausrichtungGesperrt)
        dialog.optAusrichtung[0]->setEnabled(false);
    if (optionen.selbstBestaetigen)
        dialog.TimerAutoJob->start();

    // A handler gets the dialog before unattended mode is checked, so it decides the outcome in
    // both modes.
    if (dialogHandler()) {
        dialogHandler()(dialog);
    } else if (platform::dialogsAuto()) {
        // Unattended runs: the default button at once, logged like the message boxes.
        const QByteArray zeile = (QStringLiteral("[Drucken] ") + dialog.windowTitle() + QStringLiteral(": ")
                                  + presetName + QLatin1Char('\n'))
                                     .toUtf8();
        // Written unbuffered and flushed at once, so the line appears even if the run ends early.
        std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stderr);
        std::fflush(stderr);
        // done(Accepted) sets the dialog result without exec, as if OK had been pressed.
        dialog.befOk_Click();
    } else {
        dialog.exec();
    }
    QCoreApplication::processEvents();

    DruckWahl w;
    // A dialog neither accepted nor rejected, such as one a handler left alone, keeps QDialog's
    // initial Rejected result and counts as cancelled.
    w.abgebrochen = dialog.Abbruch->isChecked() || dialog.result() != QDialog::Accepted;
    if (w.abgebrochen)
        return w;
    const Druckvorgabe v = dialog.Auswahl();
    // Index -1 counts as 0, so no margin; index 5 gives 0.5.
    w.links = qMax(0, v.randX) / 10.0;
    w.oben = qMax(0, v.randY) / 10.0;
    // Index -1 or 0 both give one copy; index 2 gives three.
    w.exemplare = qMax(0, v.anzahl) + 1;
    w.hochformat = v.ausrichtung == 0;
    w.markierung = v.bereich == 1;
    return w;
}
