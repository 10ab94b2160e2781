/*
 * Finds a line among display lines that the caller passes in. SuchDialog keeps one instance per
 * run. Zeigen stores the lines and the selected row, then either searches at once, when Vorgeben
 * has armed the dialog with "auto", or places it and runs it modally. The hidden label Rueckgabe
 * carries the state between calls: "auto", "-1" or the index found, which ergebnis reads back and
 * bounds. suchen records the history, searches in the chosen direction and sets Rueckgabe; a
 * successful search from the Suchen button hides the dialog, which ends exec.
 */
#include "dialogs/gui/suchen.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/gui/listenfelder.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/suche.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

Suchen &SuchDialog(QWidget *hauptfenster)
{
    // The guarded pointer turns null if the dialog is deleted, for instance with its parent, and
    // the next call then creates a new one.
    static QPointer<Suchen> dialog;
    if (!dialog)
        dialog = new Suchen(hauptfenster);
    return *dialog;
}

Suchen::Suchen(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("Suchen"));
    setWindowTitle(QStringLiteral("Terminsuche"));

    Rahmen2 = new QGroupBox(QStringLiteral("Suche nach"), this);
    Rahmen2->setObjectName(QStringLiteral("Rahmen2"));
    KomSuche = new QComboBox(Rahmen2);
    KomSuche->setObjectName(QStringLiteral("KomSuche"));
    KomSuche->setEditable(true);
    // Typed text is not added on Enter; the history is kept by suchen instead.
    KomSuche->setInsertPolicy(QComboBox::NoInsert);
    KomSuche->setMinimumWidth(260);
    BefSucheDatum = new QPushButton(QStringLiteral("Suche nach &Datum"), Rahmen2);
    BefSucheDatum->setObjectName(QStringLiteral("BefSucheDatum"));
    BefSucheDatum->setAutoDefault(false);
    auto *l2 = new QVBoxLayout(Rahmen2);
    l2->addWidget(KomSuche);
    l2->addWidget(BefSucheDatum, 0, Qt::AlignLeft);

    Rahmen1 = new QGroupBox(QStringLiteral("Suchrichtung"), this);
    Rahmen1->setObjectName(QStringLiteral("Rahmen1"));
    OptRichtung[0] = new QRadioButton(QStringLiteral("abwärts"), Rahmen1);
    OptRichtung[0]->setObjectName(QStringLiteral("OptRichtung(0)"));
    OptRichtung[1] = new QRadioButton(QStringLiteral("aufwärts"), Rahmen1);
    OptRichtung[1]->setObjectName(QStringLiteral("OptRichtung(1)"));
    OptRichtung[0]->setChecked(true);
    auto *l1 = new QVBoxLayout(Rahmen1);
    l1->addWidget(OptRichtung[0]);
    l1->addWidget(OptRichtung[1]);

    BefSuche = new QPushButton(QStringLiteral("&Suchen"), this);
    BefSuche->setObjectName(QStringLiteral("BefSuche"));
    // The default button lets Enter in the box search; it stays disabled until there is text.
    BefSuche->setDefault(true);
    BefSuche->setEnabled(false);
    BefAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    BefAbbruch->setAutoDefault(false);
    Rueckgabe = new QLabel(QStringLiteral("-1"), this);
    Rueckgabe->setObjectName(QStringLiteral("Rückgabe"));
    Rueckgabe->hide();

    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BefSuche);
    knoepfe->addWidget(BefAbbruch);
    knoepfe->addStretch();
    auto *links = new QVBoxLayout;
    links->addWidget(Rahmen2);
    links->addWidget(Rahmen1);
    auto *lage = new QHBoxLayout(this);
    lage->addLayout(links, 1);
    lage->addLayout(knoepfe);
    lage->setSizeConstraint(QLayout::SetFixedSize);

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(200);
    // Suchen is enabled only while the box holds text, checked on each edit and every 200 ms while
    // the dialog exists.
    auto freigeben = [this] { BefSuche->setEnabled(!KomSuche->currentText().isEmpty()); };
    connect(Zeit, &QTimer::timeout, this, freigeben);
    connect(KomSuche, &QComboBox::editTextChanged, this, freigeben);
    Zeit->start();

    connect(BefSuche, &QPushButton::clicked, this, &Suchen::BefSuche_Click);
    connect(BefSucheDatum, &QPushButton::clicked, this, &Suchen::BefSucheDatum_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Suchen::BefAbbruch_Click);

    if (hauptfenster)
        setWindowIcon(hauptfenster->windowIcon());
    KomSuche->addItems(VerlaufLesen());
    // Adding the history makes its first item the edit text; clearing it opens the dialog with an
    // empty box.
    KomSuche->setEditText(QString());
}

void Suchen::platzieren()
{
    // Before the first showing the layout has not given the dialog its size yet, and the
    // window manager's frame is not known: it is taken to be that of the entry window.
    adjustSize();
    QRect r = frameGeometry();
    // For example, 300 by 150 with the entry window's margins 8, 31, 8 and 8 becomes 316 by 189.
    if (r.size() == size() && m_hauptfenster && m_hauptfenster->windowHandle())
        r.setSize(size().grownBy(m_hauptfenster->windowHandle()->frameMargins()));
    if (m_hauptfenster)
        r.moveCenter(m_hauptfenster->frameGeometry().center());
    // Right and bottom edges are kept on screen, and the final move keeps left and top at 0 or
    // more, which wins when the dialog is larger than the screen.
    if (const QScreen *schirm = m_hauptfenster ? m_hauptfenster->screen() : screen()) {
        const QRect s = schirm->geometry();
        if (r.right() > s.right())
            r.moveRight(s.right());
        if (r.bottom() > s.bottom())
            r.moveBottom(s.bottom());
    }
    move(qMax(0, r.left()), qMax(0, r.top()));
}

int Suchen::Zeigen(const QStringList &zeilen, int ausgewaehlt)
{
    m_zeilen = zeilen;
    m_ausgewaehlt = ausgewaehlt;
    // A repeated search that finds its line is done without showing the dialog: shown and
    // hidden again before the window manager has activated it, the dialog would keep the
    // keyboard from the entry window. A failed one shows the dialog with its message.
    if (Rueckgabe->text() == QLatin1String("auto") && !KomSuche->currentText().isEmpty()) {
        // A found line returns without exec, with Rueckgabe holding its index.
        if (suchen())
            return ergebnis();
        // gezeigt reports the failure once the dialog is on screen; an armed repeat with an empty
        // box simply shows the dialog.
        m_erfolglosMelden = true;
    }
    platzieren();
    exec();
    // Reset in case the dialog was hidden before gezeigt ran, so that a later showing reports no
    // stale failure.
    m_erfolglosMelden = false;
    return ergebnis();
}

int Suchen::ergebnis() const
{
    bool ok = false;
    const int index = Rueckgabe->text().toInt(&ok);
    // For example, "auto" does not parse and gives -1, and "5" with three lines also gives -1.
    return ok && index >= 0 && index < m_zeilen.size() ? index : -1;
}

void Suchen::Vorgeben(const QString &text, bool woertlich)
{
    KomSuche->setEditText(text);
    // The literal text stays remembered until another literal one replaces it; a non-literal call
    // leaves it unchanged.
    if (woertlich)
        m_woertlich = text;
    // Arms the next Zeigen to search at once.
    Rueckgabe->setText(QStringLiteral("auto"));
}

QString Suchen::Suchtext() const
{
    return KomSuche->currentText();
}

void Suchen::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Decided once the dialog is on screen, so that a failed search's box lies above it.
    QTimer::singleShot(0, this, &Suchen::gezeigt);
}

void Suchen::gezeigt()
{
    // The dialog may have been hidden before this queued call ran.
    if (!isVisible())
        return;
    // A repeat has searched before the showing; any other showing starts without a result.
    if (m_erfolglosMelden) {
        m_erfolglosMelden = false;
        erfolglosMelden();
    } else {
        // Clears an old "auto" or index, so that Abbrechen returns -1.
        Rueckgabe->setText(QStringLiteral("-1"));
    }
}

bool Suchen::suchen()
{
    platform::setMousePointer(platform::vbHourglass);
    KomSuche->setFocus();
    m_suchtext = KomSuche->currentText();

    // The history is kept before searching, also when nothing will be found.
    ZuletztBenutztListe(KomSuche, 9);
    VerlaufSchreiben(Eintraege(KomSuche));

    // Aufwärts steps backwards through the lines, abwärts forwards, starting from the selected
    // row.
    const int richtung = OptRichtung[1]->isChecked() ? -1 : 1;
    const int index = ZeileSuchen(m_zeilen, m_ausgewaehlt, m_suchtext, richtung,
                                  !m_woertlich.isNull() && m_suchtext == m_woertlich);
    platform::setMousePointer(platform::vbDefault);
    // Any negative result is stored as -1.
    Rueckgabe->setText(QString::number(index >= 0 ? index : -1));
    return index >= 0;
}

void Suchen::erfolglosMelden()
{
    platform::MsgBox(QStringLiteral("Suche nach »") + m_suchtext + QStringLiteral("« war erfolglos."),
                     platform::vbOKOnly | platform::vbExclamation, QString());
    Rueckgabe->setText(QStringLiteral("-1"));
}

void Suchen::BefSuche_Click()
{
    // Hiding ends exec, and Zeigen returns the index; on failure the box appears and the dialog
    // stays open with "-1".
    if (suchen())
        hide();
    else
        erfolglosMelden();
}

void Suchen::BefSucheDatum_Click()
{
    QString datum = platform::dateText(platform::today());
    // Today's date is offered, and the date text Datumswahl leaves behind goes into the search
    // box; searching still needs Suchen.
    Datumswahl(this, QStringLiteral("Nach welchem Datum soll gesucht werden?"), datum);
    KomSuche->setEditText(datum);
    KomSuche->setFocus();
}

void Suchen::BefAbbruch_Click()
{
    KomSuche->setFocus();
    // Hiding ends exec with Rueckgabe as it is, "-1" unless a search has found a line.
    hide();
}

void Suchen::reject()
{
    // Esc and the close box come here, so the dialog is only hidden and keeps its state.
    BefAbbruch_Click();
}
