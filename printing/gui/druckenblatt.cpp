/*
 * Prints monthly calendar sheets from a list of appointment lines through a modal dialog. The
 * constructor builds the controls and fills both font-size lists with 3 to 12, then laden() sets
 * the start to the current month and applies the stored settings. befOk_Click runs the print: it
 * shows the print-setup dialog, builds the per-run working values (day index, working-day counts,
 * feed files, sizes, colour mode), then prints each month once per copy through blattDrucken,
 * advancing the start month after every month. blattDrucken lays out the title, the weekday row
 * and the grid, and hands each cell to zelleDrucken, which reads the shared run values and the
 * current control states.
 */
#include "printing/gui/druckenblatt.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/fehler.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/fenster.h"
#include "base/gui/printerset.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/programm.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/gui/monatsblatt.h"
#include "entry/termintabelle.h"
#include "printing/druckliste.h"
#include "rules/einzug.h"
#include "rules/formeln.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kLadeFehler = QStringLiteral("Es ist ein Fehler aufgetreten.");
const QString kDruckFehler = QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.");
// Error code passed to FehlerMelden when a stored setting is outside what its control accepts.
constexpr int kUngueltigerWert = 380;
const QColor kGrau(96, 96, 96);
const QColor kRot(255, 0, 0);

QDate monatsErster(const QDate &d)
{
    return QDate(d.year(), d.month(), 1);
}

// The stored value of a check box counts 0 unchecked, 1 checked and 2 grey; the toolkit
// numbers checked and grey the other way round.
Qt::CheckState kaestchenZustand(int wert)
{
    return wert == 1 ? Qt::Checked : wert == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// Inverse of kaestchenZustand; any state other than checked or grey gives 0.
int kaestchenWert(Qt::CheckState zustand)
{
    return zustand == Qt::Checked ? 1 : zustand == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

void KalenderblattDrucken(QWidget *parent, const Termintabelle &tabelle, const QStringList &adressen,
                          const QFont &listenSchrift)
{
    // The unique_ptr owns the dialog, so it is destroyed when exec() returns; the dialog keeps its
    // own copy of the table's lines.
    auto dialog = std::make_unique<DruckenBlatt>(tabelle.zeilen(), adressen, listenSchrift, parent);
    dialog->exec();
}

DruckenBlatt::DruckenBlatt(const QStringList &termine, const QStringList &adressen, const QFont &listenSchrift,
                           QWidget *parent)
    : QDialog(parent)
    , m_termine(termine)
    , m_schrift(listenSchrift)
    , m_adressen(adressen)
{
    setObjectName(QStringLiteral("DruckenBlatt"));
    setWindowTitle(QStringLiteral("Kalenderblatt drucken"));
    // The fixed-size hint keeps the user from resizing the dialog.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *menue = new QMenuBar(this);
    QMenu *mnuEinstellungen = menue->addMenu(QStringLiteral("&Einstellungen"));
    mnuEinstellungen->setObjectName(QStringLiteral("mnuEinstellungen"));
    mnuEinstellungenSichern = mnuEinstellungen->addAction(QStringLiteral("Jetzt &sichern"));
    mnuEinstellungenSichern->setObjectName(QStringLiteral("mnuEinstellungenSichern"));
    mnuEinstellungenSichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuEinstellungenSichern, &QAction::triggered, this, &DruckenBlatt::mnuEinstellungenSichern_Click);

    auto *rahmen2 = new QGroupBox(QStringLiteral("Druck-Bereich"), this);
    rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    auto *bereich = new QGridLayout(rahmen2);
    auto *bez5 = new QLabel(QStringLiteral("Drucken ab dem"), rahmen2);
    bez5->setAlignment(Qt::AlignCenter);
    bereich->addWidget(bez5, 0, 0, 1, 3);
    BefSwitch[0] = new QToolButton(rahmen2);
    BefSwitch[0]->setArrowType(Qt::LeftArrow);
    BefSwitch[0]->setToolTip(QStringLiteral("Monat zurück"));
    BefSwitch[0]->setObjectName(QStringLiteral("BefSwitch0"));
    BefSwitch[1] = new QToolButton(rahmen2);
    BefSwitch[1]->setArrowType(Qt::RightArrow);
    BefSwitch[1]->setToolTip(QStringLiteral("Monat weiter"));
    BefSwitch[1]->setObjectName(QStringLiteral("BefSwitch1"));
    // Placeholder text only; laden() replaces it through setAb before the dialog is shown.
    TDruckenAb = new QLabel(QStringLiteral("01.01.1994"), rahmen2);
    TDruckenAb->setObjectName(QStringLiteral("TDruckenAb"));
    TDruckenAb->setFrameShape(QFrame::Panel);
    TDruckenAb->setFrameShadow(QFrame::Sunken);
    TDruckenAb->setAlignment(Qt::AlignCenter);
    TDruckenAb->setMinimumWidth(90);
    bereich->addWidget(BefSwitch[0], 1, 0);
    bereich->addWidget(TDruckenAb, 1, 1);
    bereich->addWidget(BefSwitch[1], 1, 2);
    BezAnzMon = new QLabel(MonateText(1), rahmen2);
    BezAnzMon->setObjectName(QStringLiteral("BezAnzMon"));
    BezAnzMon->setAlignment(Qt::AlignCenter);
    bereich->addWidget(BezAnzMon, 2, 0, 1, 3);
    LaufAnzMon = new QScrollBar(Qt::Horizontal, rahmen2);
    LaufAnzMon->setObjectName(QStringLiteral("LaufAnzMon"));
    // Number of consecutive months one run prints, 1 to 12; befOk_Click resets it to 1 after a
    // completed run.
    LaufAnzMon->setRange(1, 12);
    LaufAnzMon->setPageStep(1);
    bereich->addWidget(LaufAnzMon, 3, 0, 1, 3);
    strgPrnGrenzMon = new QCheckBox(QStringLiteral("Anliegende Monate"), rahmen2);
    strgPrnGrenzMon->setObjectName(QStringLiteral("strgPrnGrenzMon"));
    bereich->addWidget(strgPrnGrenzMon, 4, 0, 1, 3);

    auto *rahmen1 = new QGroupBox(QStringLiteral("Druck-Optionen"), this);
    rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    auto *optionen = new QGridLayout(rahmen1);
    strgPrnSW = new QCheckBox(QStringLiteral("Drucken in &Schwarz/Weiß"), rahmen1);
    strgPrnSW->setObjectName(QStringLiteral("strgPrnSW"));
    optionen->addWidget(strgPrnSW, 0, 0, 1, 2);
    // Index 0 is the date size and index 1 the text size; mnuEinstellungenSichern and befOk_Click
    // read the combos in this order.
    const char *groessenTitel[2] = {"Schriftgröße D&atum", "Schirftgröße &Text"};
    for (int i = 0; i < 2; ++i) {
        kombiFontSize[i] = new QComboBox(rahmen1);
        kombiFontSize[i]->setObjectName(QStringLiteral("kombiFontSize%1").arg(i));
        auto *bez = new QLabel(QString::fromUtf8(groessenTitel[i]), rahmen1);
        bez->setBuddy(kombiFontSize[i]);
        optionen->addWidget(bez, 1 + i, 0);
        optionen->addWidget(kombiFontSize[i], 1 + i, 1);
    }

    auto *frame1 = new QGroupBox(QStringLiteral("Druck von..."), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto *von = new QGridLayout(frame1);
    kombiAdresse = new QComboBox(frame1);
    kombiAdresse->setObjectName(QStringLiteral("kombiAdresse"));
    kombiAdresse->setEditable(true);
    // Names typed into the editable combo are inserted in alphabetical order.
    kombiAdresse->setInsertPolicy(QComboBox::InsertAlphabetically);
    auto *bez3 = new QLabel(QStringLiteral("&Meldungen für..."), frame1);
    bez3->setBuddy(kombiAdresse);
    von->addWidget(bez3, 0, 0);
    von->addWidget(kombiAdresse, 0, 1);
    strgNoData = new QCheckBox(QStringLiteral("&Keine Termine drucken"), frame1);
    strgNoData->setObjectName(QStringLiteral("strgNoData"));
    von->addWidget(strgNoData, 1, 0, 1, 2);
    kombiMonBltNochRestTg = new QComboBox(frame1);
    kombiMonBltNochRestTg->setObjectName(QStringLiteral("kombiMonBltNochRestTg"));
    auto *label1 = new QLabel(QStringLiteral("&Verstrichene / verbleibende...."), frame1);
    label1->setBuddy(kombiMonBltNochRestTg);
    von->addWidget(label1, 2, 0);
    von->addWidget(kombiMonBltNochRestTg, 2, 1);

    BefOk = new QPushButton(QStringLiteral("&Drucken"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    BefAbbruch = new QPushButton(QStringLiteral("&Zurück"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);
    // Hidden except while a print run is under way.
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();

    auto *oben = new QHBoxLayout;
    oben->addWidget(rahmen2);
    oben->addWidget(rahmen1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BefOk);
    knoepfe->addWidget(BefAbbruch);
    auto *haupt = new QVBoxLayout(this);
    haupt->setMenuBar(menue);
    haupt->addLayout(oben);
    haupt->addWidget(frame1);
    haupt->addLayout(knoepfe);
    haupt->addWidget(ProgressBar);

    connect(BefSwitch[0], &QToolButton::clicked, this, [this] { befSwitch_Click(0); });
    connect(BefSwitch[1], &QToolButton::clicked, this, [this] { befSwitch_Click(1); });
    // Keeps the label in step with the month count, as MonateText(1) does for the initial minimum.
    connect(LaufAnzMon, &QScrollBar::valueChanged, this, [this](int n) { BezAnzMon->setText(MonateText(n)); });
    connect(BefOk, &QPushButton::clicked, this, &DruckenBlatt::befOk_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &DruckenBlatt::BefAbbruch_Click);
    // The event filter turns a double click on the date label into TDruckenAb_DblClick.
    TDruckenAb->installEventFilter(this);

    // The list that the first steps of the load fill even when a later one fails.
    for (int i = 0; i < 2; ++i)
        for (int g = 3; g <= 12; ++g)
            kombiFontSize[i]->addItem(QString::number(g));
    // laden() depends on the size lists filled just above, because it selects their entries by
    // index.
    laden();
}

DruckenBlatt::~DruckenBlatt() = default;

void DruckenBlatt::laden()
{
    // The size is settled before centring so that DialogZentrieren works with the final
    // dimensions.
    adjustSize();
    DialogSymbolUebernehmen(this, parentWidget());
    DialogZentrieren(this, parentWidget());
    setAb(platform::today());

    kombiAdresse->clear();
    QStringList adressen;
    // Empty names are dropped, and the rest are sorted case-insensitively before they enter the
    // combo.
    for (const QString &a : std::as_const(m_adressen)) {
        if (!a.isEmpty())
            adressen << a;
    }
    adressen.sort(Qt::CaseInsensitive);
    kombiAdresse->addItems(adressen);

    const BlattEinstellungen e = BlattEinstellungenLesen();
    // The stored addressee is set as edit text, so it appears even if it is not among the list
    // entries.
    kombiAdresse->setEditText(e.fuer);

    // Each value a control cannot take is reported; Cancel ends the load there.
    const auto ungueltig = [] { return FehlerMelden(kUngueltigerWert, kLadeFehler) == 2; };
    kombiMonBltNochRestTg->clear();
    kombiMonBltNochRestTg->addItems(TageZaehlEintraege());
    // -1 leaves no entry selected; anything below -1 is reported. A Cancel here or later skips the
    // remaining settings, which keep the state the constructor left them in.
    if (e.zaehlArt >= -1)
        kombiMonBltNochRestTg->setCurrentIndex(e.zaehlArt);
    else if (ungueltig())
        return;

    if (e.schwarzWeiss >= 0 && e.schwarzWeiss <= 2) {
        // The grey third state is offered only when the stored value is itself grey.
        strgPrnSW->setTristate(e.schwarzWeiss == 2);
        strgPrnSW->setCheckState(kaestchenZustand(e.schwarzWeiss));
    } else if (ungueltig()) {
        return;
    }
    strgPrnGrenzMon->setChecked(e.grenzMonate);

    m_datumGroesse = e.datumGroesse;
    m_textGroesse = e.textGroesse;
    const int groessen[2] = {m_datumGroesse, m_textGroesse};
    for (int i = 0; i < 2; ++i) {
        // Index 2 ("5") is the fallback when the stored size is out of range. Entries start at
        // "3", so size 9 maps to index 6.
        kombiFontSize[i]->setCurrentIndex(2);
        if (groessen[i] >= 3 && groessen[i] <= 12)
            kombiFontSize[i]->setCurrentIndex(groessen[i] - 3);
        else if (ungueltig())
            return;
    }
}

void DruckenBlatt::setAb(const QDate &datum)
{
    // The start is always the first day of a month, taken from the date as DruckDatumBegrenzen
    // returns it.
    m_ab = monatsErster(DruckDatumBegrenzen(datum));
    TDruckenAb->setText(platform::dateText(m_ab));
}

void DruckenBlatt::befSwitch_Click(int index)
{
    // Index 0 steps one month back; any other index steps one month forward.
    setAb(m_ab.addMonths(index == 0 ? -1 : 1));
}

void DruckenBlatt::TDruckenAb_DblClick()
{
    QString datum = platform::dateText(m_ab);
    Datumswahl(this, QStringLiteral("Drucken ab Monat/Jahr"), datum);
    // Only a result that parses to a valid date moves the start; otherwise the old start stays.
    const QDate neu = platform::toDate(datum);
    if (neu.isValid())
        setAb(neu);
}

void DruckenBlatt::mnuEinstellungenSichern_Click()
{
    BlattEinstellungen e;
    // A grey box is saved as 2 (see kaestchenWert).
    e.schwarzWeiss = kaestchenWert(strgPrnSW->checkState());
    e.fuer = kombiAdresse->currentText();
    e.zaehlArt = kombiMonBltNochRestTg->currentIndex();
    e.grenzMonate = strgPrnGrenzMon->isChecked();
    // Sizes are read back from the combo texts and truncated to whole numbers.
    e.datumGroesse = platform::ganzeZahl(std::trunc(Val(kombiFontSize[0]->currentText())));
    e.textGroesse = platform::ganzeZahl(std::trunc(Val(kombiFontSize[1]->currentText())));
    BlattEinstellungenSchreiben(e);
}

void DruckenBlatt::BefAbbruch_Click()
{
    done(QDialog::Rejected);
}

void DruckenBlatt::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The flag makes the automatic print start only once, even if the dialog is shown again. The
    // zero-delay timer starts it after the show has finished.
    if (!m_autoDruckGestartet && SchalterGesetzt(QStringLiteral("/autoprint"))) {
        m_autoDruckGestartet = true;
        QTimer::singleShot(0, this, &DruckenBlatt::befOk_Click);
    }
}

bool DruckenBlatt::eventFilter(QObject *o, QEvent *e)
{
    if (o == TDruckenAb && e->type() == QEvent::MouseButtonDblClick) {
        TDruckenAb_DblClick();
        // The double click is consumed here, so the label never sees it.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QString DruckenBlatt::TagesMeldungen(const QDate &tag) const
{
    // m_index exists only during a print run. Outside a run, each call scans m_termine directly.
    if (m_index)
        return m_index->TagesMeldungen(tag, kombiAdresse->currentText());
    return ::TagesMeldungen(m_termine, tag, kombiAdresse->currentText());
}

QColor DruckenBlatt::farbe(const QColor &c) const
{
    // In black-and-white mode every colour passed through here becomes black.
    return m_farbig ? c : QColor(Qt::black);
}

void DruckenBlatt::befOk_Click()
{
    // A click while the working-day counts let events through must not start a second run.
    if (m_laeuft)
        return;
    // The ende lambda undoes this guard. Every exit after this point calls it.
    m_laeuft = true;
    BefOk->setEnabled(false);
    const auto ende = [this] {
        m_laeuft = false;
        BefOk->setEnabled(true);
    };

    QCoreApplication::processEvents();
    DruckDialogOptionen optionen;
    // Under /autoprint the print-setup dialog is told to confirm itself.
    optionen.selbstBestaetigen = SchalterGesetzt(QStringLiteral("/autoprint"));
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_Terminblatt"), windowTitle(), optionen);
    if (wahl.abgebrochen) {
        ende();
        return;
    }
    platform::setMousePointer(platform::vbHourglass);
    ProgressBar->setValue(0);
    ProgressBar->show();

    m_datumGroesse = platform::ganzeZahl(std::trunc(Val(kombiFontSize[0]->currentText())));
    m_textGroesse = platform::ganzeZahl(std::trunc(Val(kombiFontSize[1]->currentText())));
    // Only a fully checked box selects black and white; the grey state prints in colour.
    m_schwarzWeiss = strgPrnSW->checkState() == Qt::Checked;
    m_farbig = !m_schwarzWeiss;
    int monate = LaufAnzMon->value();
    // The progress total counts 42 cells per sheet. For example, 3 months and 2 copies give 252,
    // so after the first sheet the bar shows 16.
    m_zellenGesamt = qint64(monate) * wahl.exemplare * 42;
    m_zellen = 0;
    // The day index is built once per run from the appointment lines; TagesMeldungen uses it while
    // it exists.
    m_index = std::make_unique<TagesIndex>(m_termine);
    m_arbeitstage = std::make_unique<Arbeitstage>();
    m_einzug = BlattEinzugsDateien();

    Drucker &d = Printer();
    d.FehlerLoeschen();
    bool fehlgeschlagen = false;
    // Every copy of a month is printed before m_ab moves on. Starting in March with 2 months
    // prints March and April and leaves the label on May.
    while (monate > 0) {
        for (int kopie = 1; kopie <= wahl.exemplare; ++kopie) {
            // The return value is not used; the printer's error state is checked directly instead.
            blattDrucken(wahl.hochformat, wahl.links, wahl.oben);
            if (d.Fehler() != 0) {
                // Reported once per run; later failures only keep the day unrecorded.
                if (!fehlgeschlagen) {
                    fehlgeschlagen = true;
                    platform::setMousePointer(platform::vbDefault);
                    // An answer of 2 abandons the whole run: the document is killed and the dialog
                    // stays open. Any other answer clears the error and goes on.
                    const int antwort = d.FehlerMelden(kDruckFehler);
                    if (antwort == 2) {
                        d.FehlerLoeschen();
                        d.KillDoc();
                        m_index.reset();
                        ende();
                        return;
                    }
                }
                d.FehlerLoeschen();
            }
        }
        --monate;
        setAb(m_ab.addMonths(1));
    }
    LaufAnzMon->setValue(1);
    // Orientation 1 is the value blattDrucken sets for portrait.
    d.setOrientation(1);
    // Only an error-free run is recorded as an automatic print.
    if (!fehlgeschlagen)
        AutoDruckVermerken();
    m_index.reset();
    platform::setMousePointer(platform::vbDefault);
    ProgressBar->hide();
    ende();
    // A completed run closes the dialog.
    BefAbbruch_Click();
}

// Returns true when the printer reports no error after the sheet's EndDoc.
bool DruckenBlatt::blattDrucken(bool hochformat, double links, double oben)
{
    Drucker &d = Printer();
    d.setOrientation(hochformat ? 1 : 2);
    d.SkalaZentimeter();
    // Negative margins shift the origin, so x and y of 0 lie the chosen margin inside the page
    // edge, measured in centimetres.
    d.setScaleLeft(-links);
    d.setScaleTop(-oben);
    const double rechts = d.ScaleLeft() + d.ScaleWidth();
    const double unten = d.ScaleTop() + d.ScaleHeight();
    // A font without a point size (for example one set in pixels) falls back to a base of 10.
    const double basis = m_schrift.pointSizeF() > 0 ? m_schrift.pointSizeF() : 10;

    d.setSchrift(m_schrift.family(), basis);
    // The week-number column is as wide as a sample week label at the base size; the grid starts
    // to its right.
    const double wochenBreite = d.TextWidth(QStringLiteral("99.Woche "));

    const QString titel = BlattTitel(m_ab);
    // The title is printed at 1.5 times the base size, centred between the origin and the right
    // edge, followed by two empty lines.
    d.setFontSize(1.5 * basis);
    d.setFontBold(true);
    d.setForeColor(Qt::black);
    d.setCurrentX((rechts - d.TextWidth(titel)) / 2);
    d.setCurrentY(d.TextHeight(titel));
    d.Print(titel);
    d.Print();
    d.Print();

    d.setFontSize(basis);
    d.setFontBold(false);
    const double yKopf = d.CurrentY();
    const BlattMasse m = BlattMasseBerechnen(rechts, wochenBreite, unten, yKopf);

    d.setFontBold(true);
    for (int tag = 0; tag < 7; ++tag) {
        const QString name = platform::weekdayShort(tag + 1);
        // Columns 5 and 6 are printed in red unless black and white is chosen.
        d.setForeColor(tag >= 5 ? farbe(kRot) : QColor(Qt::black));
        d.setCurrentX(wochenBreite + tag * m.zellBreite + (m.zellBreite - d.TextWidth(name)) / 2);
        d.setCurrentY(yKopf);
        // Printing without a line end keeps all seven headings on one line.
        d.PrintOhneZeilenende(name);
        d.setForeColor(Qt::black);
    }
    d.Print();
    d.Print();
    d.setFontBold(false);
    const double gitterOben = d.CurrentY();

    m_strichPeriode = StrichPeriode();
    const QList<QDate> tage = BlattTage(m_ab);
    for (int i = 0; i < tage.size(); ++i) {
        // Cells fill the grid row by row: i = 16 gives row 2, column 2.
        const int zeile = i / 7;
        const int spalte = i % 7;
        const QDate &tag = tage.at(i);
        ++m_zellen;
        ProgressBar->setValue(int(m_zellen * 100 / m_zellenGesamt));

        if (spalte == 0) {
            d.setFontSize(m_datumGroesse);
            d.setFontItalic(true);
            const QString woche = WochenText(tag);
            // The week label is right-aligned against the grid in the date size, italic and
            // vertically centred in its row.
            d.setCurrentX(wochenBreite - d.TextWidth(woche));
            d.setCurrentY(gitterOben + zeile * m.zellHoehe + (m.zellHoehe - d.TextHeight(woche)) / 2);
            d.PrintOhneZeilenende(woche);
            d.setFontItalic(false);
        }
        const double x0 = wochenBreite + spalte * m.zellBreite;
        const double y0 = gitterOben + zeile * m.zellHoehe;
        // Both month and year are compared, so the same month of another year also counts as a
        // neighbouring month.
        const bool nachbar = tag.month() != m_ab.month() || tag.year() != m_ab.year();
        // Cells of neighbouring months always get their dashed frame. Their text is hidden unless
        // "Anliegende Monate" is checked.
        const bool verborgen = nachbar && !strgPrnGrenzMon->isChecked();
        QColor textFarbe = Qt::black;
        d.setForeColor(Qt::black);
        if (!nachbar) {
            d.Rechteck(x0, y0, x0 + m.zellBreite, y0 + m.zellHoehe);
        } else {
            for (const QLineF &l : StrichelRahmen(x0, y0, m.zellBreite, m.zellHoehe, m_strichPeriode))
                d.Linie(l.x1(), l.y1(), l.x2(), l.y2());
            textFarbe = kGrau;
        }
        zelleDrucken(tag, spalte, x0, y0, m.zellBreite, m.zellHoehe, textFarbe, verborgen);
        // zelleDrucken switches to Arial, so the list font is restored for the next week label.
        d.setFontName(m_schrift.family());
        d.setForeColor(Qt::black);
    }

    DruckFusszeile(wochenBreite);
    const QString kopf = BlattUeberschrift(kombiAdresse->currentText(), strgNoData->isChecked());
    if (!kopf.isEmpty()) {
        // A Fusszeile setting of "0" means no footer. In that case the heading is printed small,
        // 2.5 lines above the bottom; otherwise it follows wherever DruckFusszeile left the
        // cursor.
        if (IniLesen(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("1")).trimmed() == u"0") {
            // Without a footer the heading takes the footer's place.
            d.setSchrift(QStringLiteral("Arial"), 6);
            d.setCurrentX(wochenBreite);
            d.setCurrentY(unten - 2.5 * d.TextHeight(QStringLiteral("Ay")));
        }
        d.setFontItalic(true);
        d.PrintOhneZeilenende(kopf);
        d.setFontItalic(false);
    }
    // Every sheet, including each copy, is ended as a document of its own.
    d.EndDoc();
    return d.Fehler() == 0;
}

void DruckenBlatt::zelleDrucken(const QDate &tag, int spalte, double x0, double y0, double breite, double hoehe,
                                const QColor &textFarbe, bool verborgen)
{
    Drucker &d = Printer();
    // With "Keine Termine drucken" checked, the date label and the count are still printed, but
    // feed entries and appointments are not.
    const bool keineTermine = strgNoData->isChecked();

    d.setFontSize(m_datumGroesse);
    d.setFontBold(true);
    d.setForeColor(spalte >= 5 ? farbe(kRot) : farbe(textFarbe));
    d.setCurrentX(x0 + 0.2);
    d.setCurrentY(y0 + 0.02);
    // A hidden cell prints nothing, but the cursor moves continue, so the layout of the remaining
    // steps is the same.
    if (!verborgen)
        d.Print(TagesLabel(tag));
    d.setFontBold(false);

    d.setFontName(QStringLiteral("Arial"));

    // The combo's index selects the kind of day count; an empty result skips the count.
    const QString zaehlung = TageZaehlText(tag, kombiMonBltNochRestTg->currentIndex(), m_arbeitstage.get());
    if (!zaehlung.isEmpty()) {
        d.setFontSize(m_textGroesse);
        // The count is right-aligned 0.1 cm inside the cell's right edge, on the label's line.
        d.setCurrentX(x0 + breite - d.TextWidth(zaehlung) - 0.1);
        d.setCurrentY(y0 + 0.02);
        d.setFontItalic(true);
        d.setForeColor(farbe(textFarbe));
        if (!verborgen)
            d.PrintOhneZeilenende(zaehlung);
        d.setFontItalic(false);
        d.setFontSize(m_datumGroesse);
        // Printing a space at the date size ends the label line. Text then starts below it, as it
        // would after the plain label print.
        d.Print(QStringLiteral(" "));
        d.setFontSize(m_textGroesse);
    }

    const QString tagText = platform::dateText(tag);
    for (const QString &datei : std::as_const(m_einzug)) {
        QString text = EinzugsText(datei, tag);
        // Feed text goes through the formula evaluation; entries that end up empty are skipped.
        if (!text.isEmpty())
            text = FormelnAuswerten(text, tag, tagText);
        if (text.isEmpty())
            continue;
        d.setForeColor(farbe(FarbeAusWert(EinzugsFarbe(datei))));
        // Feed entries are italic only in black-and-white mode.
        d.setFontItalic(m_schwarzWeiss);
        d.setFontSize(m_textGroesse);
        // A failing printer is reported once by the run, not by every box.
        if (!keineTermine && !verborgen && d.Fehler() == 0) {
            const double oben = d.CurrentY();
            // Each entry gets a box from one space inside the cell to its right edge, reaching one
            // cell height below the current line.
            TextAnDrucker(text + u'\r', x0 + d.TextWidth(QStringLiteral(" ")), oben, x0 + breite, oben + hoehe);
        }
        d.setFontItalic(false);
    }

    d.setForeColor(farbe(textFarbe));
    d.setFontSize(m_textGroesse);
    d.setFontItalic(false);
    const QString meldungen = TagesMeldungen(tag);
    const double links = x0 + d.TextWidth(QStringLiteral(" "));
    const double oben = d.CurrentY();
    const double rechts = x0 + breite;
    const double zeile = d.TextHeight(QStringLiteral("Iy"));
    // The appointment box ends 3.75 lines short of a full cell height below the cursor. With a 3
    // cm cell and 0.4 cm lines, it is 1.5 cm tall.
    const double unten = oben + hoehe - 3.75 * zeile;
    if (keineTermine || verborgen || meldungen.isEmpty() || d.Fehler() != 0)
        return;
    QString rest;
    if (unten > oben) {
        rest = TextAnDrucker(meldungen, links, oben, rechts, unten);
    } else {
        // A box of no height would fall back to the page's bottom and run over the cells below.
        rest = meldungen;
    }
    // When text is left over, "..." is printed at the right edge one line above where the text
    // ended.
    if (!rest.isEmpty()) {
        d.setCurrentY(d.CurrentY() - zeile);
        d.setCurrentX(rechts - d.TextWidth(QStringLiteral("...")));
        d.PrintOhneZeilenende(QStringLiteral("..."));
    }
}
