/*
 * Runs the modal dialog that prints the appointment list or shows it as a preview. The constructor
 * builds and wires the controls, laden applies the stored settings, and a periodic timer keeps the
 * end date in step with the range code. The start and end date labels open date picks through the
 * event filter. An end date picked by hand is turned back into a range code, so m_bis is only ever
 * set from the code. Preview and print both rebuild Liste through the member DruckListeErstellen.
 * Printing lays the list out page by page on the shared printer and marks the day's automatic
 * print only when no printer error was reported.
 */
#include "printing/gui/drucken.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/fehler.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/fenster.h"
#include "base/gui/printerset.h"
#include "base/programm.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/gui/monatsblatt.h"
#include "entry/termintabelle.h"
#include "printing/druckliste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kFehlerText = QStringLiteral("Es ist ein Fehler aufgetreten.");
// "Invalid property value": a stored setting the control cannot take.
constexpr int kUngueltigerWert = 380;

// A sunken label made to look like an input field; it has no click signal, so the dialog catches
// its mouse release in eventFilter. Its text is a placeholder until setAb or Bereichsschritt
// writes a date.
QLabel *datumsFeld(QWidget *parent, const char *name)
{
    auto *l = new QLabel(QStringLiteral("01.01.1994"), parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(90);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

QScrollBar *schieber(QWidget *parent, const char *name, int min, int max, int wert)
{
    auto *s = new QScrollBar(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(min, max);
    // Page step 1: a click into the trough moves one step, like the arrows.
    s->setPageStep(1);
    s->setValue(wert);
    return s;
}

// A width that shows the widest range code whole: the list's entries, and the day count of
// the widest span a date pick can give, negative.
int codeBreite(const QComboBox *kasten)
{
    QStringList codes{DruckBereichCode(DruckDatumMax(), DruckDatumMin())};
    for (int i = 0; i < kasten->count(); ++i)
        codes << kasten->itemText(i);
    int text = 0;
    for (const QString &c : std::as_const(codes))
        text = qMax(text, kasten->fontMetrics().horizontalAdvance(c));
    // The option describes an editable, framed box so the style adds the edit frame and the arrow
    // button to the text width.
    QStyleOptionComboBox o;
    o.initFrom(kasten);
    o.editable = true;
    o.frame = true;
    // The text field keeps two points free beside its text and one for the cursor.
    const QSize inhalt(text + 2 * 2 + 1, kasten->fontMetrics().height());
    return kasten->style()->sizeFromContents(QStyle::CT_ComboBox, &o, inhalt, kasten).width();
}

} // namespace

void TerminListeDrucken(QWidget *parent, const Termintabelle &tabelle, const QFont &listenSchrift,
                        const QColor &listenFarbe)
{
    // The dialog is modal and is deleted with its children when exec returns.
    auto dialog = std::make_unique<Drucken>(tabelle.zeilen(), listenSchrift, listenFarbe, parent);
    dialog->exec();
}

Drucken::~Drucken()
{
    // Child controls still signal while QDialog destroys them; this part is gone by then.
    for (QObject *kind : findChildren<QObject *>())
        kind->disconnect(this);
}

Drucken::Drucken(const QStringList &termine, const QFont &listenSchrift, const QColor &listenFarbe, QWidget *parent)
    : QDialog(parent)
    , m_termine(termine)
    , m_schrift(listenSchrift)
    , m_farbe(listenFarbe)
{
    setObjectName(QStringLiteral("Drucken"));
    setWindowTitle(QStringLiteral("Termin-Liste drucken"));
    // Title and close button only, with no minimise or maximise; the fixed-size hint keeps the
    // user from resizing.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *menue = new QMenuBar(this);
    QMenu *mnuSetup = menue->addMenu(QStringLiteral("&Einstellungen"));
    mnuSetup->setObjectName(QStringLiteral("mnuSetup"));
    mnuSetupSave = mnuSetup->addAction(QStringLiteral("Jetzt &sichern"));
    mnuSetupSave->setObjectName(QStringLiteral("mnuSetupSave"));
    mnuSetupSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(mnuSetupSave, &QAction::triggered, this, &Drucken::mnuSetupSave_Click);

    Rahmen2 = new QGroupBox(QStringLiteral("Druckbereich"), this);
    Rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    auto *bereich = new QGridLayout(Rahmen2);
    bereich->addWidget(new QLabel(QStringLiteral("Drucken ab dem"), Rahmen2), 0, 0);
    TDruckenAb = datumsFeld(Rahmen2, "TDruckenAb");
    bereich->addWidget(TDruckenAb, 0, 1);
    bereich->addWidget(new QLabel(QStringLiteral("Drucken bis zum"), Rahmen2), 1, 0);
    BDruckenBis = datumsFeld(Rahmen2, "BDruckenBis");
    bereich->addWidget(BDruckenBis, 1, 1);
    KDruckenBis = new QComboBox(Rahmen2);
    KDruckenBis->setObjectName(QStringLiteral("KDruckenBis"));
    KDruckenBis->setEditable(true);
    KDruckenBis->setInsertPolicy(QComboBox::NoInsert);
    // Items are added here so codeBreite can measure them; laden fills the list again.
    KDruckenBis->addItems({QStringLiteral("1W"), QStringLiteral("2W"), QStringLiteral("3W"), QStringLiteral("4W"),
                           QStringLiteral("1M")});
    KDruckenBis->setEditText(QStringLiteral("1W"));
    KDruckenBis->setMinimumWidth(codeBreite(KDruckenBis));
    bereich->addWidget(KDruckenBis, 1, 2);
    BezDruckenMaxSeiten = new QLabel(MaxSeitenText(1), Rahmen2);
    BezDruckenMaxSeiten->setObjectName(QStringLiteral("BezDruckenMaxSeiten"));
    bereich->addWidget(BezDruckenMaxSeiten, 2, 0);
    TDruckenMaxSeiten = schieber(Rahmen2, "TDruckenMaxSeiten", 1, 5, 1);
    bereich->addWidget(TDruckenMaxSeiten, 2, 1, 1, 2);

    Rahmen1 = new QGroupBox(QStringLiteral("Druckoptionen"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    auto *optionen = new QVBoxLayout(Rahmen1);
    ODruckenAlleTage = new QCheckBox(QStringLiteral("auch Tage &ohne Termin drucken"), Rahmen1);
    ODruckenAlleTage->setObjectName(QStringLiteral("ODruckenAlleTage"));
    ODruckenAlleTage->setChecked(true);
    optionen->addWidget(ODruckenAlleTage);
    TDruckenLeerzeilen = schieber(Rahmen1, "TDruckenLeerzeilen", 0, 5, 1);
    optionen->addWidget(TDruckenLeerzeilen);
    BezDruckenLeerzeilen = new QLabel(LeerzeilenText(1), Rahmen1);
    BezDruckenLeerzeilen->setObjectName(QStringLiteral("BezDruckenLeerzeilen"));
    optionen->addWidget(BezDruckenLeerzeilen);

    BefOk = new QPushButton(QStringLiteral("&Drucken"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    BefVorschau = new QPushButton(QStringLiteral("&Vorschau"), this);
    BefVorschau->setObjectName(QStringLiteral("BefVorschau"));
    BefVorschau->setAutoDefault(false);
    BefAbbruch = new QPushButton(QStringLiteral("&Zurück"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(BefOk);
    knoepfe->addWidget(BefVorschau);
    knoepfe->addWidget(BefAbbruch);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setReadOnly(true);
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The preview can be looked at, not typed into or focused.
    Text->setFocusPolicy(Qt::NoFocus);
    Text->setTextInteractionFlags(Qt::NoTextInteraction);
    Text->viewport()->setCursor(Qt::ArrowCursor);
    // The preview pane takes the width the dialog gains, the controls keep theirs.
    Text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    Text->hide();

    auto *links = new QVBoxLayout;
    links->addWidget(Rahmen2);
    links->addWidget(Rahmen1);
    links->addStretch();
    links->addLayout(knoepfe);
    auto *haupt = new QHBoxLayout(this);
    haupt->setMenuBar(menue);
    haupt->addLayout(links);
    haupt->addWidget(Text, 1);

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    // Every 10 seconds the end date is recomputed from the combo's current text, so a typed code
    // that never fired activated still takes effect.
    Zeit->setInterval(10000);
    connect(Zeit, &QTimer::timeout, this, &Drucken::Bereichsschritt);

    // The date labels send their mouse events to eventFilter.
    TDruckenAb->installEventFilter(this);
    BDruckenBis->installEventFilter(this);
    connect(BefOk, &QPushButton::clicked, this, &Drucken::befOk_Click);
    connect(BefVorschau, &QPushButton::clicked, this, &Drucken::BefVorschau_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Drucken::BefAbbruch_Click);
    // activated fires on picking an entry or pressing Enter; the preview is cleared because it no
    // longer matches the range.
    connect(KDruckenBis, &QComboBox::activated, this, [this] {
        Bereichsschritt();
        vorschauLeeren();
    });
    connect(ODruckenAlleTage, &QCheckBox::clicked, this, [this] {
        Bereichsschritt();
        vorschauLeeren();
    });
    connect(TDruckenLeerzeilen, &QScrollBar::valueChanged, this, &Drucken::leerzeilenGeaendert);
    // Max pages only limits printing, not the list, so the preview is kept.
    connect(TDruckenMaxSeiten, &QScrollBar::valueChanged, this,
            [this](int n) { BezDruckenMaxSeiten->setText(MaxSeitenText(n)); });

    // laden runs before the timer starts, so the first timed step comes 10 seconds after the
    // stored settings are in place.
    laden();
    Zeit->start();
}

void Drucken::laden()
{
    // The size is settled before centring, so the dialog is centred on its final size.
    adjustSize();
    DialogSymbolUebernehmen(this, parentWidget());
    DialogZentrieren(this, parentWidget());
    // The start is always today; the stored settings hold only a range code, not a start date.
    setAb(platform::today());

    const ListenEinstellungen e = ListenEinstellungenLesen();
    // Each value the control cannot take is reported; Cancel ends the load there.
    if (e.maxSeiten >= TDruckenMaxSeiten->minimum() && e.maxSeiten <= TDruckenMaxSeiten->maximum())
        TDruckenMaxSeiten->setValue(e.maxSeiten);
    else if (FehlerMelden(kUngueltigerWert, kFehlerText) == 2)
        return;
    if (e.alleTage == 0 || e.alleTage == 1)
        ODruckenAlleTage->setChecked(e.alleTage == 1);
    else if (FehlerMelden(kUngueltigerWert, kFehlerText) == 2)
        return;
    if (e.leerzeilen >= TDruckenLeerzeilen->minimum() && e.leerzeilen <= TDruckenLeerzeilen->maximum())
        TDruckenLeerzeilen->setValue(e.leerzeilen);
    else if (FehlerMelden(kUngueltigerWert, kFehlerText) == 2)
        return;

    // Refills the list and puts the stored code into the edit field; the code need not be one of
    // the entries, such as "12T".
    KDruckenBis->clear();
    KDruckenBis->addItems({QStringLiteral("1W"), QStringLiteral("2W"), QStringLiteral("3W"), QStringLiteral("4W"),
                           QStringLiteral("1M")});
    KDruckenBis->setEditText(e.bis);
    // A cancelled load returns before this step, leaving the end date to the timer or the next
    // action.
    Bereichsschritt();
}

void Drucken::setAb(const QDate &datum)
{
    m_ab = DruckDatumBegrenzen(datum);
    TDruckenAb->setText(platform::dateText(m_ab));
}

void Drucken::Bereichsschritt()
{
    QDate bis = m_bis;
    // A work copy keeps m_bis and its label unchanged when the code cannot move the date, such as
    // a code that leaves every valid year.
    if (DruckBereichSchritt(KDruckenBis->currentText(), m_ab, bis)) {
        m_bis = bis;
        BDruckenBis->setText(platform::dateText(m_bis));
    }
    const bool alle = ODruckenAlleTage->isChecked();
    // Note lines count only when all days are printed, so the slider and its greyed caption follow
    // the check box.
    TDruckenLeerzeilen->setEnabled(alle);
    QPalette p = BezDruckenLeerzeilen->palette();
    p.setColor(QPalette::WindowText, alle ? QColor(Qt::black) : QColor(0x80, 0x80, 0x80));
    BezDruckenLeerzeilen->setPalette(p);
}

void Drucken::leerzeilenGeaendert(int n)
{
    vorschauLeeren();
    BezDruckenLeerzeilen->setText(LeerzeilenText(n));
}

void Drucken::vorschauLeeren()
{
    Text->clear();
}

void Drucken::DruckListeErstellen()
{
    platform::setMousePointer(platform::vbHourglass);
    // A code typed since the last step is applied before the list is built.
    Bereichsschritt();
    DruckListeOptionen o;
    o.ab = m_ab;
    o.bis = m_bis;
    o.alleTage = ODruckenAlleTage->isChecked();
    o.leerzeilen = TDruckenLeerzeilen->value();
    // Liste is read by the preview and by each copy of the print.
    Liste = ::DruckListeErstellen(m_termine, o);
    platform::setMousePointer(platform::vbDefault);
}

void Drucken::BefVorschau_Click()
{
    QFont f = m_schrift;
    // The preview font is capped at 9 points; a smaller list font stays as it is.
    if (f.pointSizeF() > 9)
        f.setPointSizeF(9);
    Text->setFont(f);
    QPalette p = Text->palette();
    p.setColor(QPalette::Text, m_farbe);
    p.setColor(QPalette::Base, Qt::white);
    Text->setPalette(p);
    // Only the first preview widens the dialog. The pane's ignored horizontal policy lets it take
    // the gained width, so the dialog ends at twice its former width.
    if (Text->isHidden()) {
        const int breite = width();
        Text->show();
        // The user cannot resize the fixed frame; the program can.
        setFixedSize(2 * breite, height());
        DialogZentrieren(this, parentWidget());
    }
    // Lets the resized dialog paint before the list is built under the hourglass.
    QCoreApplication::processEvents();
    DruckListeErstellen();
    QString inhalt;
    for (const QString &z : std::as_const(Liste)) {
        // Lines are at most 99 characters already; the loop stops once 30000 characters are
        // gathered, and the overshoot of the last append is cut off.
        inhalt += z.left(250) + QStringLiteral("\r\n");
        if (inhalt.size() >= 30000)
            break;
    }
    Text->setPlainText(inhalt.left(30000));
}

void Drucken::mnuSetupSave_Click()
{
    ListenEinstellungen e;
    e.maxSeiten = TDruckenMaxSeiten->value();
    e.alleTage = ODruckenAlleTage->isChecked() ? 1 : 0;
    e.leerzeilen = TDruckenLeerzeilen->value();
    e.bis = KDruckenBis->currentText();
    ListenEinstellungenSchreiben(e);
}

void Drucken::TDruckenAb_Click()
{
    // Datumswahl edits the text in place; a text that does not parse keeps the old start.
    QString datum = platform::dateText(m_ab);
    Datumswahl(this, QStringLiteral("Drucken ab dem"), datum);
    const QDate neu = platform::toDate(datum);
    if (neu.isValid())
        setAb(neu);
    // The end date follows from the code, so moving the start moves the end by the same span.
    Bereichsschritt();
    vorschauLeeren();
}

void Drucken::BDruckenBis_Click()
{
    QString datum = platform::dateText(m_bis);
    Datumswahl(this, QStringLiteral("Drucken bis zum"), datum);
    const QDate neu = DruckDatumBegrenzen(platform::toDate(datum));
    // The pick is stored as a day code relative to the start: start 01.01.2001 and pick 13.01.2001
    // give "12T", which Bereichsschritt turns back into that end date.
    if (neu.isValid())
        KDruckenBis->setEditText(DruckBereichCode(m_ab, neu));
    Bereichsschritt();
}

void Drucken::BefAbbruch_Click()
{
    hide();
    done(QDialog::Rejected);
}

void Drucken::reject()
{
    // Escape goes back only while no print runs.
    if (!m_laeuft)
        BefAbbruch_Click();
}

void Drucken::closeEvent(QCloseEvent *e)
{
    // The close box is turned into "Zurück"; a close by the program goes ahead.
    if (ProgrammEndetGerade() || !e->spontaneous()) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    reject();
}

void Drucken::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only once per dialog: the switch starts the print without a click.
    if (!m_autoDruckGestartet && SchalterGesetzt(QStringLiteral("/autoprint"))) {
        m_autoDruckGestartet = true;
        // Queued so the print starts after the show has finished and exec's event loop is running.
        QTimer::singleShot(0, this, &Drucken::befOk_Click);
    }
}

bool Drucken::eventFilter(QObject *o, QEvent *e)
{
    // A left-button release on a date label acts as its click; returning true keeps the event from
    // the label.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (o == TDruckenAb) {
            TDruckenAb_Click();
            return true;
        }
        if (o == BDruckenBis) {
            BDruckenBis_Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Drucken::befOk_Click()
{
    // processEvents below can deliver a second click or the automatic start while a run is going;
    // the flag turns them away, and reject ignores Escape meanwhile.
    if (m_laeuft)
        return;
    m_laeuft = true;
    BefOk->setEnabled(false);
    const auto ende = [this] {
        m_laeuft = false;
        BefOk->setEnabled(true);
    };

    QCoreApplication::processEvents();
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_Terminliste"), windowTitle());
    if (wahl.abgebrochen) {
        ende();
        return;
    }
    platform::setMousePointer(platform::vbHourglass);
    BefOk->setText(QStringLiteral("Moment..."));
    BefOk->repaint();

    Drucker &d = Printer();
    // Clears an error left from an earlier use of the shared printer, so only this run's errors
    // are checked.
    d.FehlerLoeschen();
    bool fehlgeschlagen = false;
    // A failing printer is reported once per run; Cancel ends the run and keeps the dialog.
    const auto fehlerPruefen = [&]() -> bool {
        if (d.Fehler() == 0)
            return true;
        // After the first report, later errors are cleared without asking.
        if (fehlgeschlagen) {
            d.FehlerLoeschen();
            return true;
        }
        fehlgeschlagen = true;
        platform::setMousePointer(platform::vbDefault);
        const int antwort = d.FehlerMelden(kFehlerText);
        d.FehlerLoeschen();
        // 2 is Cancel, as in laden: the open document is killed and the run ends.
        if (antwort == 2) {
            d.KillDoc();
            return false;
        }
        platform::setMousePointer(platform::vbHourglass);
        return true;
    };

    const int maxSeiten = TDruckenMaxSeiten->value();
    // Each copy rebuilds the list, because Liste is cleared at the end of every copy.
    for (int kopie = 1; kopie <= wahl.exemplare; ++kopie) {
        DruckListeErstellen();
        // The margins, positions and the 1.7 bottom margin below are in the scale units set here.
        d.SkalaZentimeter();
        int rest = maxSeiten;
        const double x = wahl.links;
        const double y = wahl.oben;
        int seite = 1;
        QString kopf = TerminListenKopf(m_ab, m_bis, seite);
        QCoreApplication::processEvents();
        bool seiteOffen = false;
        for (const QString &zeile : std::as_const(Liste)) {
            const QString fortschritt = QStringLiteral("Kopie: %1, Seite: %2").arg(kopie).arg(seite);
            // The button is repainted only when its text changes, not for every line.
            if (BefOk->text() != fortschritt) {
                BefOk->setText(fortschritt);
                BefOk->repaint();
            }
            // kopf is non-empty only on the first line of a page: it sets the font, starts at the
            // top-left margin and adds two empty lines.
            if (!kopf.isEmpty()) {
                d.setSchrift(m_schrift.family(), m_schrift.pointSizeF(), m_schrift.bold(), m_schrift.italic());
                d.setCurrentX(x);
                d.setCurrentY(y);
                d.Print(kopf);
                d.Print();
                d.Print();
                kopf.clear();
            }
            d.setCurrentX(x);
            d.Print(zeile);
            seiteOffen = true;
            // The page ends when the next line of this height would come within 1.7 units of the
            // bottom; each page is closed with its footer and EndDoc.
            if (d.CurrentY() + d.TextHeight(zeile) >= d.ScaleHeight() - 1.7) {
                --rest;
                DruckFusszeile(x);
                d.EndDoc();
                seiteOffen = false;
                if (!fehlerPruefen()) {
                    platform::setMousePointer(platform::vbDefault);
                    ende();
                    return;
                }
                // Pages printed so far plus one: with 3 pages allowed and rest 2 this gives page
                // 2.
                seite = maxSeiten - rest + 1;
                kopf = TerminListenKopf(m_ab, m_bis, seite);
                // Lines after the last allowed page are dropped.
                if (rest == 0)
                    break;
            }
        }
        // A page that ended exactly at the last line leaves seiteOffen false, so no empty page is
        // sent.
        if (seiteOffen) {
            DruckFusszeile(x);
            d.EndDoc();
            if (!fehlerPruefen()) {
                platform::setMousePointer(platform::vbDefault);
                ende();
                return;
            }
        }
        Liste.clear();
    }
    // A run with a reported printer error does not mark the day's print as done.
    if (!fehlgeschlagen)
        AutoDruckVermerken();
    platform::setMousePointer(platform::vbDefault);
    ende();
    hide();
    done(QDialog::Accepted);
}
