/*
 * Shows the archive of expired appointments and lets the user preview, copy, delete, print or hand
 * back one line. The constructor builds the widgets, loads the notes file as filter choices and
 * starts a 500 ms single-shot timer, so the first ListeLesen runs once the window is on the
 * screen. ListeLesen fills m_eintraege through AltesLesen with the filter text, and the list
 * widget mirrors it row for row, so a row number is also an index into m_eintraege. Every way out
 * (Zurück, Wieder einfügen, Escape, the close box) goes through BefZurueck_Click and ends the
 * dialog as Rejected. The caller reads BezUebergabe, not the result code.
 */
#include "dialogs/gui/altesfenster.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "dialogs/gui/dialograhmen.h"
#include "base/fehler.h"
#include "base/gui/listenfelder.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "dialogs/gui/druckbefehl.h"
#include "rules/datenordner.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hourglass for the lifetime of the object.
struct Sanduhr {
    // The destructor sets the default pointer, not the one in place before, so with nested Sanduhr
    // objects the first one destroyed already ends the hourglass.
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(platform::vbDefault); }
};

// Without autoDefault, a button that has the focus does not become the dialog's default, so Return
// is not sent to whichever button was focused last.
QPushButton *knopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

Altes::Altes(QWidget *parent, const QFont &listenSchrift) : QDialog(parent), m_schrift(listenSchrift)
{
    setObjectName(QStringLiteral("Altes"));
    setWindowTitle(QStringLiteral("Abgelaufene Termine"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    DialogSymbolUebernehmen(this, parent);

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *meldung = new QGroupBox(QStringLiteral("Meldung"), this);
    befEinfuegen = knopf(meldung, "befEinfügen", QStringLiteral("&Wieder einfügen"));
    befLoeschen = knopf(meldung, "befLöschen", QStringLiteral("&Löschen"));
    befKopieren = knopf(meldung, "befKopieren", QStringLiteral("&Kopieren"));
    auto *lm = new QVBoxLayout(meldung);
    lm->addWidget(befEinfuegen);
    lm->addWidget(befLoeschen);
    lm->addWidget(befKopieren);

    auto *liste = new QGroupBox(QStringLiteral("Liste"), this);
    auto *bez = new QLabel(QStringLiteral("&Textfilter"), liste);
    bez->setObjectName(QStringLiteral("Bezeichnung1"));
    txtFilter = new QComboBox(liste);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setEditable(true);
    // NoInsert keeps typed filter texts out of the list of choices; only the notes and the empty
    // first entry are offered.
    txtFilter->setInsertPolicy(QComboBox::NoInsert);
    // The choices are the user's notes; a long note must not widen the window.
    KombiBreiteBegrenzen(txtFilter, 16);
    bez->setBuddy(txtFilter);
    befListeLesen = knopf(liste, "befListeLesen", QStringLiteral("Liste &neu lesen"));
    befListeDrucken = knopf(liste, "befListeDrucken", QStringLiteral("Liste &drucken"));
    auto *ll = new QVBoxLayout(liste);
    ll->addWidget(bez);
    ll->addWidget(txtFilter);
    ll->addWidget(befListeLesen);
    ll->addWidget(befListeDrucken);

    BefZurueck = knopf(this, "BefZurück", QStringLiteral("&Zurück"));

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(meldung);
    rechts->addWidget(liste);
    rechts->addStretch(1);
    rechts->addWidget(BefZurueck);
    auto *oben = new QHBoxLayout;
    oben->addWidget(Liste, 1);
    oben->addLayout(rechts);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    PanelStatus = new QLabel(status);
    PanelStatus->setObjectName(QStringLiteral("Panel_Status"));
    PanelStatus->setToolTip(QStringLiteral("Wie weit liegt der Termin zurück?"));
    PanelPosition = new QLabel(status);
    PanelPosition->setObjectName(QStringLiteral("Panel_Position"));
    PanelPosition->setToolTip(QStringLiteral("Position innerhalb der Oldie-Liste"));
    status->addWidget(PanelStatus, 1);
    status->addPermanentWidget(PanelPosition);

    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addWidget(status);
    resize(760, 440);
    DialogZentrieren(this, parent);

    // Each change of the current row updates both status panels through Liste_Click, including a
    // change made in code by setCurrentRow.
    connect(Liste, &QListWidget::currentRowChanged, this, [this] { Liste_Click(); });
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Liste_DblClick(); });
    connect(befEinfuegen, &QPushButton::clicked, this, [this] { befEinfuegen_Click(); });
    connect(befLoeschen, &QPushButton::clicked, this, [this] { befLoeschen_Click(); });
    connect(befKopieren, &QPushButton::clicked, this, [this] { befKopieren_Click(); });
    connect(befListeLesen, &QPushButton::clicked, this, [this] { ListeLesen(); });
    connect(befListeDrucken, &QPushButton::clicked, this, [this] { befListeDrucken_Click(); });
    connect(BefZurueck, &QPushButton::clicked, this, [this] { BefZurueck_Click(); });
    // Choosing a stored note from the drop-down reads the archive again with that note as the
    // filter.
    connect(txtFilter, &QComboBox::activated, this, [this] { ListeLesen(); });
    // The combo box holds the focus for its edit field and hands keys on to it directly,
    // past any filter of the edit field.
    txtFilter->installEventFilter(this);
    txtFilter->lineEdit()->installEventFilter(this);

    // Opening: the notes double as stored filter texts; the archive is read once the
    // window is on the screen.
    Sanduhr s;
    PanelStatus->setText(QStringLiteral("Bereit"));
    PanelPosition->clear();
    txtFilter->clear();
    // This empty first entry lets the user choose an empty filter again after having used a note.
    txtFilter->addItem(QString());
    QStringList notizen;
    const QString notizDatei = platform::resolve(NotizDatei());
    // A notes file that is there but cannot be read (a folder or a pipe in its place) is
    // reported; the window goes on without the stored filters.
    if (QFileInfo::exists(notizDatei) && !platform::readTextLines(notizDatei, notizen))
        FehlerMelden(DateiFehlerNummer(notizDatei, false),
                     QStringLiteral("Es ist ein Fehler beim Lesen der Notizen aufgetreten."));
    txtFilter->addItems(notizen);
    // With no current index and an empty edit text, the first read uses an empty filter and not
    // the first note.
    txtFilter->setCurrentIndex(-1);
    txtFilter->setEditText(QString());
    // ListeLesen stops this timer itself, so a manual read before the 500 ms are up is not
    // repeated when the timer fires.
    TimerInit = new QTimer(this);
    TimerInit->setObjectName(QStringLiteral("TimerInit"));
    TimerInit->setSingleShot(true);
    TimerInit->setInterval(500);
    connect(TimerInit, &QTimer::timeout, this, [this] { ListeLesen(); });
    TimerInit->start();
}

void Altes::statusSetzen(const QString &text)
{
    // The repaint draws the text at once, because the work that follows blocks the event loop and
    // a plain update would only show after it.
    PanelStatus->setText(text);
    PanelStatus->repaint();
}

int Altes::ausgewaehlt() const
{
    // A row beyond m_eintraege also gives -1, so callers can index m_eintraege[i] directly after a
    // check for i < 0.
    const int i = Liste->currentRow();
    return i >= 0 && i < m_eintraege.size() ? i : -1;
}

void Altes::ListeLesen()
{
    // Stopping the timer here covers every caller: the timer, Return in the filter, the drop-down,
    // the button, and the reread after a delete.
    TimerInit->stop();
    Sanduhr s;
    PanelPosition->clear();
    statusSetzen(QStringLiteral("Lade abgelaufene Termine ..."));
    // In read-only mode the delete, re-insert and copy buttons stay disabled; printing stays
    // possible as long as the list is not empty.
    const bool aendern = !NurLesen();
    befLoeschen->setEnabled(aendern);
    befEinfuegen->setEnabled(aendern);
    befKopieren->setEnabled(aendern);
    befListeDrucken->setEnabled(true);
    Liste->clear();
    m_eintraege.clear();
    QString fehler;
    if (!AltesLesen(AltDatei(), txtFilter->currentText(), m_eintraege, &fehler)) {
        // Whatever the answer, the list stays as far as it was read: empty.
        FehlerMelden(DateiFehlerNummer(AltDatei(), false),
                     QStringLiteral("Es ist ein Fehler beim Lesen der alten Termine aufgetreten."));
        // Whatever AltesLesen left in m_eintraege after a failure is discarded, so the list widget
        // and m_eintraege stay the same size.
        m_eintraege.clear();
    }
    QStringList zeilen;
    zeilen.reserve(m_eintraege.size());
    for (const AltEintrag &e : std::as_const(m_eintraege))
        zeilen.append(e.anzeige);
    {
        // While rows are being added, the blocker keeps Liste_Click from running on a half-filled
        // list; the status follows from the selection set further down.
        const QSignalBlocker b(Liste);
        Liste->addItems(zeilen);
    }
    if (m_eintraege.isEmpty()) {
        PanelStatus->setText(QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        befLoeschen->setEnabled(false);
        befEinfuegen->setEnabled(false);
        befKopieren->setEnabled(false);
        befListeDrucken->setEnabled(false);
    } else {
        // The last row is selected and scrolled into view; with 5 lines that is row 4.
        Liste->setCurrentRow(int(m_eintraege.size()) - 1);
        Liste->scrollToItem(Liste->currentItem());
    }
    Liste->setFocus();
}

void Altes::Liste_Click()
{
    // An empty age text leaves the previous status text in place; the position panel is always
    // updated from AltesPosition(i, n).
    const int i = ausgewaehlt();
    if (i < 0)
        return;
    const QString alter = AltesAlter(m_eintraege[i].anzeige, platform::today());
    if (!alter.isEmpty())
        PanelStatus->setText(alter);
    PanelPosition->setText(AltesPosition(i, int(m_eintraege.size())));
}

void Altes::Liste_DblClick()
{
    const int i = ausgewaehlt();
    if (i < 0)
        return;
    const QString z = m_eintraege[i].anzeige;
    QString text;
    {
        Sanduhr s;
        // The first 10 characters are the date and become the box title; from index 10 on is the
        // message, with each "°°" turned into a line break.
        text = Ersetzen(z.mid(10), QStringLiteral("°°"), QStringLiteral("\r\n"));
    }
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Dorvel-Terminvorschau ") + z.left(10));
}

void Altes::befKopieren_Click()
{
    const int i = ausgewaehlt();
    if (i < 0)
        return;
    QClipboard *cb = QGuiApplication::clipboard();
    // The clipboard is cleared before the text is set.
    cb->clear();
    // The line as shown: the old DOS umlauts are no characters to paste anywhere.
    cb->setText(m_eintraege[i].anzeige);
    Liste->setFocus();
    platform::MsgBox(QStringLiteral("Meldung wurde in die Zwischenablage kopiert."), platform::vbInformation);
}

void Altes::befLoeschen_Click()
{
    const int p = ausgewaehlt();
    if (p < 0 || NurLesen())
        return;
    {
        Sanduhr s;
        statusSetzen(QStringLiteral("Lösche abgelaufenen Termin ..."));
        QString fehler;
        // The line is found in the file by its stored form roh, not by the displayed text.
        if (!AltZeileLoeschen(AltDatei(), m_eintraege[p].roh, nullptr, &fehler)) {
            // The Sanduhr of this block is still alive, so the pointer is reset by hand for the
            // message box.
            platform::setMousePointer(platform::vbDefault);
            platform::MsgBox(QStringLiteral("Der Termin konnte nicht aus den abgelaufenen Terminen gelöscht werden.~")
                                 + fehler + QStringLiteral("~Die Datei ist unverändert geblieben."),
                             platform::vbExclamation);
        }
    }
    // The archive is read again even after a failed delete, so the list always shows the file as
    // it is.
    ListeLesen();
    const int n = Liste->count();
    if (n > 0) {
        // The same position is selected again. If p=2 is deleted from 5 lines, row 2 (the next
        // line) is selected; if p=4 is deleted, n is 4 and row 3 is selected.
        const int ziel = p < n ? p : n - 1;
        // The line before first, so that the list scrolls and the status bar follows.
        if (ziel > 0)
            Liste->setCurrentRow(ziel - 1);
        Liste->setCurrentRow(ziel);
    }
    Liste->setFocus();
}

void Altes::befEinfuegen_Click()
{
    const int i = ausgewaehlt();
    if (i < 0 || NurLesen())
        return;
    // The dialog still ends as Rejected; AltesZeigen returns this text, and it alone marks the
    // re-insert.
    BezUebergabe = m_eintraege[i].anzeige;
    BefZurueck_Click();
}

void Altes::BefZurueck_Click()
{
    // Stopping the timer keeps ListeLesen from running after the window has closed.
    TimerInit->stop();
    Liste->clear();
    m_eintraege.clear();
    QDialog::done(QDialog::Rejected);
}

void Altes::befListeDrucken_Click()
{
    statusSetzen(QStringLiteral("Drucke Liste..."));
    QStringList zeilen;
    for (const AltEintrag &e : std::as_const(m_eintraege))
        zeilen.append(e.anzeige);
    ListeMitVorgabeDrucken(this, QStringLiteral("Dorvel_Abgelaufenes"), windowTitle(), zeilen,
                           QStringLiteral("Dorvel, abgelaufene Termine, Seite &[Seite]"), m_schrift.family(),
                           m_schrift.pointSizeF() > 0 ? m_schrift.pointSizeF() : 9.0);
    // Liste_Click restores the position panel for the selected row; the status text is then set
    // back to "Bereit".
    Liste_Click();
    Liste->setFocus();
    PanelStatus->setText(QStringLiteral("Bereit"));
}

void Altes::closeEvent(QCloseEvent *e)
{
    // Only while the program is ending does the window close the normal way; otherwise the close
    // is refused and handled as Zurück.
    if (ProgrammEndetGerade()) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();
    BefZurueck_Click();
}

void Altes::reject()
{
    // Escape takes the same path as the Zurück button.
    BefZurueck_Click();
}

bool Altes::eventFilter(QObject *o, QEvent *e)
{
    // Both the combo box and its edit field are watched, because either one can receive the key
    // first.
    if ((o == txtFilter || o == txtFilter->lineEdit()) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Return or Enter reads the archive with the filter as typed and is swallowed, so
            // neither the combo box nor the dialog acts on it further.
            ListeLesen();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

QString AltesZeigen(QWidget *parent, const QFont &listenSchrift)
{
    Altes dlg(parent, listenSchrift);
    // The exec result is not used; the hand-back is empty unless "Wieder einfügen" set it.
    dlg.exec();
    return dlg.BezUebergabe;
}
