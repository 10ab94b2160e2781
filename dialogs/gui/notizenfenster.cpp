/*
 * Runs the notes window: a list of short texts read from the notes file, which the user can add
 * to, delete from and pick one entry of, handed back through BezUebergabe. A 500 ms timer,
 * Zeit_Timer, keeps the enabled state of the buttons in step with the text field and the
 * selection. Double-clicking an address list switches to phone mode: the list then holds the lines
 * of that phone list, editing is switched off, and TxtSuche moves the selection to the next match.
 * Each way out (Einfügen, Zurück, Esc, close box) first calls notizenSichern, and NotizenZeigen
 * wraps the whole dialog modally.
 */
#include "dialogs/gui/notizenfenster.h"

#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "dialogs/gui/dialograhmen.h"
#include "base/gui/fenster.h"
#include "base/paths.h"
#include "base/programm.h"
#include "dialogs/kelmaro.h"
#include "dialogs/notizen.h"
#include "rules/datenordner.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// Shows the hourglass pointer for as long as the object lives; the destructor restores the default
// pointer on every way out of the scope, early returns included.
struct Sanduhr {
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(platform::vbDefault); }
};

// Buttons are created with autoDefault off, so a button that has focus does not become the default
// button that Enter would press.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromUtf8(name));
    b->setAutoDefault(false);
    return b;
}

// Counts both the main Return key and the keypad Enter key as Enter, and only on KeyPress.
bool istEnter(QEvent *e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

Notizen::Notizen(QWidget *parent, const QWidget *listeAnzeige) : QDialog(parent)
{
    setObjectName(QStringLiteral("Notizen"));
    setWindowTitle(QStringLiteral("Notizen"));
    // A fixed-size dialog with title bar, system menu and close box only.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    DialogSymbolUebernehmen(this, parent);

    Text = new QLineEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    // Text, ListeAdr and TxtSuche are filtered by eventFilter so that Enter in them runs their own
    // action.
    Text->installEventFilter(this);
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    BefAufnehmen = knopf(this, "BefAufnehmen", QStringLiteral("&Aufnehmen"));
    BefLoeschen = knopf(this, "BefLöschen", QStringLiteral("&Löschen"));
    BefEinfuegen = knopf(this, "BefEinfügen", QStringLiteral("&Einfügen"));
    BefAbbruch = knopf(this, "BefAbbruch", QStringLiteral("&Zurück"));
    BezPosi = new QLabel(this);
    BezPosi->setObjectName(QStringLiteral("BezPosi"));
    BezPosi->setAlignment(Qt::AlignCenter);
    // The address-list label, ListeAdr and TxtSuche start hidden: adresslistenAuflisten shows the
    // first two only when lists exist, and ListeAdr_DblClick shows TxtSuche.
    bezListeAdr = new QLabel(QStringLiteral("Doppelklick lädt Telefonliste"), this);
    bezListeAdr->setObjectName(QStringLiteral("bezListeAdr"));
    bezListeAdr->hide();
    ListeAdr = new QListWidget(this);
    ListeAdr->setObjectName(QStringLiteral("ListeAdr"));
    ListeAdr->installEventFilter(this);
    ListeAdr->hide();
    TxtSuche = new QLineEdit(this);
    TxtSuche->setObjectName(QStringLiteral("TxtSuche"));
    TxtSuche->installEventFilter(this);
    TxtSuche->hide();

    auto *g = new QGridLayout(this);
    g->addWidget(Text, 0, 0);
    g->addWidget(BefAufnehmen, 0, 1);
    // Liste spans rows 1 to 7 of the left column, beside the whole button column.
    g->addWidget(Liste, 1, 0, 7, 1);
    g->addWidget(BefLoeschen, 1, 1);
    g->addWidget(BefEinfuegen, 2, 1);
    g->addWidget(BefAbbruch, 3, 1);
    g->addWidget(BezPosi, 4, 1);
    g->addWidget(TxtSuche, 5, 1);
    g->addWidget(bezListeAdr, 6, 1);
    g->addWidget(ListeAdr, 7, 1);
    g->setRowStretch(7, 1);
    g->setColumnStretch(0, 1);
    resize(560, 360);
    DialogZentrieren(this, parent);

    connect(BefAufnehmen, &QPushButton::clicked, this, [this] { BefAufnehmen_Click(); });
    connect(BefLoeschen, &QPushButton::clicked, this, [this] { BefLoeschen_Click(); });
    connect(BefEinfuegen, &QPushButton::clicked, this, [this] { BefEinfuegen_Click(); });
    connect(BefAbbruch, &QPushButton::clicked, this, [this] { BefAbbruch_Click(); });
    // Every change of the current row, including those caused by clear, insert and delete,
    // refreshes the position label.
    connect(Liste, &QListWidget::currentRowChanged, this, [this] { Liste_Click(); });
    // A double-click on a note acts like the Einfügen button.
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { BefEinfuegen_Click(); });
    connect(ListeAdr, &QListWidget::itemDoubleClicked, this, [this] { ListeAdr_DblClick(); });

    // The hourglass lasts until the end of the constructor and so covers loading the notes and the
    // address lists.
    Sanduhr s;
    if (listeAnzeige)
        SchriftAusText(Liste, SchriftAlsText(listeAnzeige), QStringLiteral("Farben"));
    Text->clear();
    notizenLaden();
    adresslistenAuflisten();
    // Called once before the timer starts, so the buttons are right when the window first shows
    // instead of 500 ms later.
    Zeit_Timer();
    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(500);
    connect(Zeit, &QTimer::timeout, this, [this] { Zeit_Timer(); });
    Zeit->start();
}

QStringList Notizen::eintraege() const
{
    QStringList out;
    for (int i = 0; i < Liste->count(); ++i)
        out.append(Liste->item(i)->text());
    return out;
}

void Notizen::auswaehlen(int index)
{
    Liste->setCurrentRow(index);
    if (index < 0)
        Liste->clearSelection();
}

void Notizen::notizenLaden()
{
    Liste->clear();
    // The read flag is written into m_lesefehler; it later stops notizenSichern from writing over
    // a file that could not be read.
    Liste->addItems(NotizenLaden(NotizDatei(), platform::resolveIn(ProgrammOrdner(), QStringLiteral("Kuerzel.lst")),
                                 &m_lesefehler));
    if (m_lesefehler)
        FehlerMelden(DateiFehlerNummer(NotizDatei(), false),
                     QStringLiteral("Es ist ein Fehler beim Lesen der Notizen aufgetreten."));
    // The first note is selected when there is one; an empty list leaves no selection.
    if (Liste->count() > 0)
        auswaehlen(0);
}

void Notizen::adresslistenAuflisten()
{
    // With no address-book folder the address widgets stay hidden and m_ordner stays empty.
    m_ordner = KelmaroOrdner();
    if (m_ordner.isEmpty())
        return;
    ListeAdr->clear();
    ListeAdr->addItems(AdresslistenNamen(m_ordner));
    // The label and the list are shown only when at least one address list was found.
    if (ListeAdr->count() > 0) {
        bezListeAdr->show();
        ListeAdr->show();
    }
}

void Notizen::Zeit_Timer()
{
    // In phone mode the buttons keep the states that ListeAdr_DblClick gave them.
    if (m_telefon)
        return;
    BefAufnehmen->setEnabled(!Text->text().isEmpty());
    const bool gewaehlt = Liste->currentRow() >= 0;
    BefEinfuegen->setEnabled(gewaehlt);
    BefLoeschen->setEnabled(gewaehlt);
}

void Notizen::BefAufnehmen_Click()
{
    if (m_telefon)
        return;
    const QString neu = Text->text();
    const QStringList l = eintraege();
    // NotizEinfuegePosition decides where the new text goes in the current list; an equal text may
    // already be there.
    const int p = NotizEinfuegePosition(l, neu);
    Liste->insertItem(p, neu);
    // The last equal note in list order is the one just added.
    for (int i = Liste->count() - 1; i >= 0; --i) {
        if (Liste->item(i)->text() == neu) {
            auswaehlen(i);
            break;
        }
    }
    Text->clear();
    Zeit_Timer();
}

void Notizen::BefLoeschen_Click()
{
    const int p = Liste->currentRow();
    if (m_telefon || p < 0)
        return;
    // takeItem hands the item over to the caller, so it is deleted here.
    delete Liste->takeItem(p);
    const int n = Liste->count();
    // The row that moved up into the deleted place is selected, else the new last row: with 5
    // entries, deleting row 4 selects row 3, deleting row 2 selects row 2, and deleting the only
    // entry clears the selection.
    auswaehlen(n == 0 ? -1 : (p < n ? p : n - 1));
    Zeit_Timer();
}

void Notizen::Liste_Click()
{
    const int p = Liste->currentRow();
    // While the search field is shown in phone mode, the label keeps its text "Suchtext".
    if (m_telefon && TxtSuche->isVisible())
        return;
    // Position as row plus one over the count: row 0 of 12 entries shows "1/12"; no current row
    // shows nothing.
    BezPosi->setText(p < 0 ? QString() : QStringLiteral("%1/%2").arg(p + 1).arg(Liste->count()));
}

void Notizen::notizenSichern()
{
    // After a read error the notes file is left as it is.
    if (m_lesefehler)
        return;
    const QStringList l = eintraege();
    // NotizenSichernNoetig decides from the read-only state, phone mode and the entries whether
    // anything is written.
    if (!NotizenSichernNoetig(NurLesen(), m_telefon, l))
        return;
    QString fehler;
    bool ok = false;
    {
        Sanduhr s;
        ok = NotizenSpeichern(NotizDatei(), l, &fehler);
    }
    if (!ok)
        platform::MsgBox(QStringLiteral("Die Notizen konnten nicht gespeichert werden.~") + fehler
                             + QStringLiteral("~Die Notizdatei ist unverändert geblieben."),
                         platform::vbExclamation);
}

void Notizen::BefEinfuegen_Click()
{
    notizenSichern();
    const QListWidgetItem *it = Liste->currentItem();
    // Without a current item the hand-back is empty.
    BezUebergabe = it && Liste->currentRow() >= 0 ? it->text() : QString();
    // Ends the modal exec in NotizenZeigen, which then returns BezUebergabe.
    QDialog::done(QDialog::Accepted);
}

void Notizen::BefAbbruch_Click()
{
    notizenSichern();
    // Cleared so that leaving by Zurück, Esc or the close box hands back no text.
    BezUebergabe.clear();
    QDialog::done(QDialog::Rejected);
}

void Notizen::ListeAdr_DblClick()
{
    const QListWidgetItem *it = ListeAdr->currentItem();
    if (!it)
        return;
    {
        Sanduhr s;
        // Set first: it stops Zeit_Timer, BefAufnehmen_Click and BefLoeschen_Click from acting on
        // the phone list.
        m_telefon = true;
        Text->clear();
        Text->setEnabled(false);
        BefLoeschen->setEnabled(false);
        BefAufnehmen->setEnabled(false);
        QStringList zeilen;
        const QString datei = AdresslistenDatei(m_ordner, it->text());
        // On a read failure the message is shown, and the list is still cleared and filled with
        // whatever zeilen holds.
        if (!TelefonListeLesen(datei, zeilen))
            platform::MsgBox(QStringLiteral("Die Adressliste »") + it->text()
                                 + QStringLiteral("« konnte nicht gelesen werden."),
                             platform::vbExclamation);
        Liste->clear();
        Liste->addItems(zeilen);
    }
    // Set after the list was refilled, because the row changes from clear and addItems run
    // Liste_Click, which would otherwise overwrite the label.
    BezPosi->setText(QStringLiteral("Suchtext"));
    TxtSuche->show();
    TxtSuche->clear();
    TxtSuche->setFocus();
}

void Notizen::TxtSuche_KeyUp()
{
    // NaechsterTreffer searches from the current row; a negative result leaves the selection as it
    // is.
    const int neu = NaechsterTreffer(eintraege(), Liste->currentRow(), TxtSuche->text());
    if (neu >= 0)
        auswaehlen(neu);
}

void Notizen::closeEvent(QCloseEvent *e)
{
    // While the program is ending the close goes through unchanged; otherwise it is refused and
    // routed through BefAbbruch_Click, which saves and ends the dialog with Rejected.
    if (ProgrammEndetGerade()) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    BefAbbruch_Click();
}

// Esc takes the same path as Zurück: save, clear the hand-back, end with Rejected.
void Notizen::reject()
{
    BefAbbruch_Click();
}

bool Notizen::eventFilter(QObject *o, QEvent *e)
{
    // Enter in the text field is always consumed, so it does not reach the dialog's own key
    // handling; it adds a note only when the field holds text.
    if (o == Text && istEnter(e)) {
        if (!Text->text().isEmpty())
            BefAufnehmen_Click();
        return true;
    }
    if (o == ListeAdr && istEnter(e)) {
        ListeAdr_DblClick();
        return true;
    }
    // In the search field Enter is swallowed, and each key release runs the search while the
    // release still reaches the field.
    if (o == TxtSuche) {
        if (istEnter(e))
            return true;
        if (e->type() == QEvent::KeyRelease) {
            TxtSuche_KeyUp();
            return false;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The dialog lives on the stack and is gone on return; only its hand-back string is kept.
QString NotizenZeigen(QWidget *parent, const QWidget *listeAnzeige)
{
    Notizen dlg(parent, listeAnzeige);
    dlg.exec();
    return dlg.BezUebergabe;
}
