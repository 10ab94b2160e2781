/*
 * Builds the modal appointment-search dialog, which has a date field, day and week stepping
 * buttons, a result list and a status bar. Every edit of the date clears the list and refreshes
 * the info label. The stepping buttons and the calendar write a new date and then rerun the
 * search, which parses the field with FreizeitDatum and fills the list from FreizeitSuchen over
 * the stored lines. A double click on a hit previews its formula, and the print menu passes the
 * list lines to ListeMitVorgabeDrucken. "Termin übernehmen" stores the date in BezUebergabe before
 * closing, and FreizeitZeigen returns that hand-back.
 */
#include "dialogs/gui/freizeitfenster.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/gui/fenster.h"
#include "base/gui/menuepunkt.h"
#include "base/klang.h"
#include "base/programm.h"
#include "dialogs/freizeit.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/gui/druckbefehl.h"
#include "rules/formeln.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Scoped busy cursor: the constructor shows the hourglass and the destructor restores the default
// pointer, so every way out of the enclosing block restores it.
struct Sanduhr {
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(platform::vbDefault); }
};

} // namespace

Freizeit::Freizeit(QWidget *parent, const QStringList &terminzeilen, const QWidget *listeAnzeige)
    : QDialog(parent), m_zeilen(terminzeilen)
{
    setObjectName(QStringLiteral("Freizeit"));
    setWindowTitle(QStringLiteral("Terminsuche"));
    // Fixed-size dialog with a title, a system menu and a close button only; no minimize or
    // maximize hints are set.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DialogSymbolUebernehmen(this, parent);

    auto *leiste = new QMenuBar(this);
    QMenu *termin = leiste->addMenu(QStringLiteral("&Termin"));
    termin->setObjectName(QStringLiteral("mnuTermin"));
    // F5 takes the date over, Ctrl+P prints and F12 goes back; each action forwards to its _Click
    // method.
    mnuTerminNeu = Menuepunkt(termin, "mnuTerminNeu", QStringLiteral("Termin über&nehmen"), QKeySequence(Qt::Key_F5), this);
    mnuPrnListe = Menuepunkt(termin, "mnuPrnListe", QStringLiteral("Termin-Liste &drucken"),
                             QKeySequence(Qt::CTRL | Qt::Key_P), this);
    mnuZurueck = Menuepunkt(termin, "mnuZurück", QStringLiteral("&Zurück"), QKeySequence(Qt::Key_F12), this);
    connect(mnuTerminNeu, &QAction::triggered, this, [this] { mnuTerminNeu_Click(); });
    connect(mnuPrnListe, &QAction::triggered, this, [this] { mnuPrnListe_Click(); });
    connect(mnuZurueck, &QAction::triggered, this, [this] { mnuZurueck_Click(); });

    auto *rahmen = new QGroupBox(QStringLiteral("Suche Termine für..."), this);
    rahmen->setObjectName(QStringLiteral("Rahmen1"));
    txtDatum = new QLineEdit(rahmen);
    txtDatum->setObjectName(QStringLiteral("txtDatum"));
    txtDatum->setMaxLength(10);
    // The filter turns a double click in the date field into the Kalender button (see
    // eventFilter).
    txtDatum->installEventFilter(this);
    bezInfoDate = new QLabel(rahmen);
    bezInfoDate->setObjectName(QStringLiteral("bezInfoDate"));
    // The index order matters to befDatum_Click: 0/1 step a day, 2 is today, 3/4 step a week and 5
    // opens the calendar. The grid below places the buttons in a different visual order.
    static const char *const texte[6] = {"< Tag", "T&ag >", "heute", "< Woche", "Woche >", "Kalender"};
    for (int i = 0; i < 6; ++i) {
        befDatum[i] = new QPushButton(QString::fromUtf8(texte[i]), rahmen);
        befDatum[i]->setObjectName(QStringLiteral("befDatum(%1)").arg(i));
        // These buttons are not auto-default, so Enter in the date field still reaches befSuchen,
        // the dialog's only default button.
        befDatum[i]->setAutoDefault(false);
        connect(befDatum[i], &QPushButton::clicked, this, [this, i] { befDatum_Click(i); });
    }
    befSuchen = new QPushButton(QStringLiteral("&Suchen"), this);
    befSuchen->setObjectName(QStringLiteral("befSuchen"));
    befSuchen->setDefault(true);
    connect(befSuchen, &QPushButton::clicked, this, [this] { befSuchen_Click(); });

    auto *g = new QGridLayout(rahmen);
    g->addWidget(txtDatum, 0, 0, 1, 2);
    g->addWidget(bezInfoDate, 0, 2, 1, 2);
    g->addWidget(befDatum[0], 1, 0);
    g->addWidget(befDatum[1], 1, 1);
    g->addWidget(befDatum[3], 1, 2);
    g->addWidget(befDatum[4], 1, 3);
    g->addWidget(befDatum[2], 2, 0);
    g->addWidget(befDatum[5], 2, 1);

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Liste_DblClick(); });

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    PanelStatus = new QLabel(status);
    PanelStatus->setObjectName(QStringLiteral("Panel_Status"));
    PanelStatus->setToolTip(QStringLiteral("Allgemeiner Hinweis"));
    status->addWidget(PanelStatus, 1);

    auto *oben = new QHBoxLayout;
    oben->addWidget(rahmen, 1);
    oben->addWidget(befSuchen, 0, Qt::AlignBottom);
    auto *haupt = new QVBoxLayout(this);
    haupt->setMenuBar(leiste);
    haupt->addLayout(oben);
    haupt->addWidget(Liste, 1);
    haupt->addWidget(status);

    // This is connected before the start date is set, so setting today's text below already clears
    // the list and fills bezInfoDate.
    connect(txtDatum, &QLineEdit::textChanged, this, [this] { txtDatum_Change(); });

    // The list shows the main window's font and colour, in size 9 and not bold.
    if (listeAnzeige) {
        // Copies the font and colour of listeAnzeige as text; m_schrift keeps only the family, for
        // printing.
        SchriftAusText(Liste, SchriftAlsText(listeAnzeige), QStringLiteral("Alles"));
        m_schrift = listeAnzeige->font().family();
    }
    // This applies with or without listeAnzeige: point size 9 and not bold.
    QFont f = Liste->font();
    f.setPointSizeF(9);
    f.setBold(false);
    Liste->setFont(f);
    resize(620, 420);
    DialogZentrieren(this, parent);

    txtDatum->setText(platform::dateText(platform::today()));
    // setText has just fired txtDatum_Change (an empty list and fresh info), and the search now
    // fills the list for today.
    befSuchen_Click();
}

void Freizeit::statusSetzen(const QString &text)
{
    PanelStatus->setText(text);
    // repaint draws at once, so the text is visible while the search that follows blocks the event
    // loop.
    PanelStatus->repaint();
}

void Freizeit::txtDatum_Change()
{
    // Emptying the list on every keystroke keeps results from standing beside a date they were not
    // searched for.
    Liste->clear();
    bezInfoDate->setText(FreizeitInfo(txtDatum->text(), platform::today()));
}

void Freizeit::befDatum_Click(int index)
{
    const QDate d = FreizeitDatum(txtDatum->text());
    // An unparsable field beeps and changes nothing, even for "heute" and "Kalender", because the
    // switch is never reached.
    if (!d.isValid()) {
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        return;
    }
    QDate neu = d;
    switch (index) {
    case 0: neu = d.addDays(-1); break;
    case 1: neu = d.addDays(1); break;
    case 2: neu = platform::today(); break;
    case 3: neu = d.addDays(-7); break;
    case 4: neu = d.addDays(7); break;
    case 5: {
        QString datum = txtDatum->text();
        Datumswahl(this, QStringLiteral("Datum Terminsuche"), datum);
        // The calendar edits a copy of the field text. If its answer does not parse, the last
        // valid date d is kept.
        neu = FreizeitDatum(datum);
        if (!neu.isValid())
            neu = d;
        break;
    }
    // An unknown index neither rewrites the field nor searches.
    default: return;
    }
    // Rewriting the field clears the list through txtDatum_Change, and the search then refills it.
    // For example, index 3 moves seven days back from d.
    txtDatum->setText(platform::dateText(neu));
    befSuchen_Click();
}

void Freizeit::befSuchen_Click()
{
    // The raw field text, not the parsed date, goes into the message and the status line, so the
    // user sees their own spelling.
    const QString feld = txtDatum->text();
    const QDate tag = FreizeitDatum(feld);
    if (!tag.isValid()) {
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(QStringLiteral("»") + feld + QStringLiteral("« ist kein gültiges Datum."), platform::vbExclamation,
                         QStringLiteral("Terminsuche"));
        return;
    }
    {
        // The inner block ends the hourglass before focus returns to the field.
        Sanduhr s;
        Liste->clear();
        statusSetzen(QStringLiteral("Suche Termine..."));
        const QStringList treffer = FreizeitSuchen(m_zeilen, tag);
        Liste->addItems(treffer);
        if (treffer.isEmpty()) {
            // This placeholder row stands for "no hits"; Liste_DblClick compares against the same
            // text and ignores it.
            Liste->addItem(QString::fromUtf16(FreizeitNichtsGefunden));
            PanelStatus->setText(QStringLiteral("Keine Termine für den ") + feld + QStringLiteral(" gefunden."));
        } else {
            // For example, 3 hits give "3 Termine für den " plus the field text plus " gefunden.".
            PanelStatus->setText(QString::number(treffer.size()) + QStringLiteral(" Termine für den ") + feld
                                 + QStringLiteral(" gefunden."));
        }
    }
    txtDatum->setFocus();
    txtDatum->setCursorPosition(0);
}

void Freizeit::Liste_DblClick()
{
    // The current item, not the clicked item, is evaluated.
    const QListWidgetItem *item = Liste->currentItem();
    if (!item)
        return;
    const QString eintrag = item->text();
    if (eintrag == QString::fromUtf16(FreizeitNichtsGefunden))
        return;
    QString text;
    {
        Sanduhr s;
        // Hit lines are read by position. Characters 0–9 are the date, which is also used in the
        // box title, and the text from index 35 on goes to FormelnAuswerten together with today
        // and that date.
        text = FormelnAuswerten(eintrag.mid(35), platform::today(), eintrag.left(10));
    }
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Dorvel-Terminvorschau ") + eintrag.left(10));
}

void Freizeit::mnuPrnListe_Click()
{
    statusSetzen(QStringLiteral("Drucke Liste..."));
    QStringList zeilen;
    // Prints exactly what the list shows, including the placeholder row when nothing was found.
    for (int i = 0; i < Liste->count(); ++i)
        zeilen.append(Liste->item(i)->text());
    // The header carries the "&[Seite]" page placeholder. The font is m_schrift, which is empty
    // when no listeAnzeige was given, at size 8. The status line returns to "Bereit" whatever the
    // result.
    ListeMitVorgabeDrucken(this, QStringLiteral("Dorvel_Terminsuche"), windowTitle(), zeilen,
                           QStringLiteral("Dorvel, Terminsuche für ") + txtDatum->text() + QStringLiteral(", Seite &[Seite]"),
                           m_schrift, 8);
    Liste->setFocus();
    PanelStatus->setText(QStringLiteral("Bereit"));
}

void Freizeit::mnuTerminNeu_Click()
{
    // The date keeps its 10 columns of the hand-back also when it is written shorter.
    BezUebergabe = txtDatum->text().leftJustified(10) + QStringLiteral(" ?");
    // done ends exec() in FreizeitZeigen, which then returns BezUebergabe. An 8-character field,
    // for example, gets two padding blanks before " ?"; longer text is not cut.
    QDialog::done(QDialog::Accepted);
}

void Freizeit::mnuZurueck_Click()
{
    // Rejected leaves BezUebergabe at its empty default, so FreizeitZeigen returns "".
    QDialog::done(QDialog::Rejected);
}

void Freizeit::closeEvent(QCloseEvent *e)
{
    // Closing hides the dialog without a hand-back, as "&Zurück" does.
    QDialog::closeEvent(e);
}

void Freizeit::reject()
{
    // Escape ends the dialog the same way as the Zurück menu.
    mnuZurueck_Click();
}

bool Freizeit::eventFilter(QObject *o, QEvent *e)
{
    // Only double clicks in the date field are taken over; they are consumed and not passed on.
    if (o == txtDatum && e->type() == QEvent::MouseButtonDblClick) {
        befDatum_Click(5);
        return true;
    }
    return QDialog::eventFilter(o, e);
}

QString FreizeitZeigen(QWidget *parent, const QStringList &terminzeilen, const QWidget *listeAnzeige)
{
    // The dialog lives on the stack, and BezUebergabe is copied out before it is destroyed.
    Freizeit dlg(parent, terminzeilen, listeAnzeige);
    dlg.exec();
    return dlg.BezUebergabe;
}
