/*
 * Builds and runs the modal special-character picker. Each SonderzeichenWaehlen creates a picker
 * for one call, optionally gives its list a font and colours, runs it with exec and returns the
 * text box, which every cancel path clears first. The constructor lays out the widgets, wires the
 * buttons, fills the set chooser and shows the first set. Choosing a set refills the list, and
 * copying appends the current item's character to Text. m_schliessen marks closes that come from
 * Einfügen or Abbrechen, so closeEvent lets those through and turns a visible close by other means
 * into a cancel.
 */
#include "dialogs/gui/sonderzeichen.h"

#include "base/gui/fenster.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/sonderzeichen.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

QString SonderzeichenWaehlen(QWidget *hauptfenster, const QWidget *listenVorbild)
{
    // The result is read after exec returns, so Abbrechen, Esc and the close box all give an empty
    // text.
    Sonderzeichen picker(hauptfenster);
    // Without a model widget the list keeps the 14-point bold font set in the constructor.
    if (listenVorbild)
        SchriftAusText(picker.Liste, SchriftAlsText(listenVorbild), QStringLiteral("Alles"));
    picker.exec();
    return picker.Text->text();
}

QString SonderzeichenWaehlen(QWidget *hauptfenster, const QString &listenSchrift)
{
    Sonderzeichen picker(hauptfenster);
    if (!listenSchrift.isEmpty())
        SchriftAusText(picker.Liste, listenSchrift, QStringLiteral("Alles"));
    picker.exec();
    return picker.Text->text();
}

Sonderzeichen::Sonderzeichen(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Sonderzeichen"));
    setWindowTitle(QStringLiteral("Sonderzeichen einfügen"));
    setModal(true);
    setSizeGripEnabled(true);
    DialogSymbolUebernehmen(this, hauptfenster);

    // The list and the result box share this font, so a character looks the same in both.
    const QFont gross(QStringLiteral("Courier New"), 14, QFont::Bold);
    ComboSatz = new QComboBox(this);
    ComboSatz->setObjectName(QStringLiteral("ComboSatz"));
    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setFont(gross);
    // Eight columns, filled top to bottom like a multi-column list box.
    Liste->setFlow(QListView::TopToBottom);
    Liste->setWrapping(true);
    Liste->setResizeMode(QListView::Adjust);
    Liste->setUniformItemSizes(true);
    Liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter on the list handles keys and font changes, and the one on its viewport handles
    // resizes; see eventFilter.
    Liste->installEventFilter(this);
    // The columns follow the list's visible width, which is known only once it is laid out.
    Liste->viewport()->installEventFilter(this);
    befKopieren = new QPushButton(QStringLiteral("&Kopieren"), this);
    befKopieren->setObjectName(QStringLiteral("befKopieren"));
    Text = new QLineEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setFont(gross);
    BefLoeschen = new QPushButton(QStringLiteral("&Löschen"), this);
    BefLoeschen->setObjectName(QStringLiteral("BefLöschen"));
    BefOk = new QPushButton(QStringLiteral("&Einfügen"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);
    BefAbbruch->setObjectName(QStringLiteral("BefAbbruch"));
    // No button is auto-default, so a focused button does not become the target of Enter.
    for (QPushButton *b : {befKopieren, BefLoeschen, BefOk, BefAbbruch})
        b->setAutoDefault(false);

    // The list spans rows 1 to 4, and the stretch on row 4 keeps the three buttons at its top;
    // Löschen sits beside the result box.
    auto *gitter = new QGridLayout(this);
    gitter->addWidget(ComboSatz, 0, 0);
    gitter->addWidget(Liste, 1, 0, 4, 1);
    gitter->addWidget(befKopieren, 1, 1);
    gitter->addWidget(Text, 5, 0);
    gitter->addWidget(BefLoeschen, 5, 1);
    gitter->addWidget(BefOk, 2, 1);
    gitter->addWidget(BefAbbruch, 3, 1);
    gitter->setRowStretch(4, 1);
    gitter->setColumnStretch(0, 1);

    // activated fires only on a user's choice, not on setCurrentIndex, so the constructor calls
    // ComboSatz_Click itself below.
    connect(ComboSatz, &QComboBox::activated, this, [this] { ComboSatz_Click(); });
    connect(befKopieren, &QPushButton::clicked, this, &Sonderzeichen::befKopieren_Click);
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { befKopieren_Click(); });
    connect(BefLoeschen, &QPushButton::clicked, this, &Sonderzeichen::BefLoeschen_Click);
    connect(BefOk, &QPushButton::clicked, this, &Sonderzeichen::BefOk_Click);
    connect(BefAbbruch, &QPushButton::clicked, this, &Sonderzeichen::BefAbbruch_Click);

    // Load: empty result, the seven sets, "Alle" chosen.
    Text->clear();
    // Each item shows the set's name and carries the set entry as data, which ComboSatz_Click
    // decodes.
    for (const QString &satz : SonderzeichenSaetze())
        ComboSatz->addItem(SonderzeichenSatzName(satz), satz);
    ComboSatz->setCurrentIndex(0);
    ComboSatz_Click();
    resize(460, 360);
}

void Sonderzeichen::ComboSatz_Click()
{
    const QString eintrag = ComboSatz->currentData().toString();
    Liste->clear();
    Liste->addItems(SonderzeichenListe(SonderzeichenAusEintrag(eintrag)));
    // A current first row lets Kopieren, Space and Enter work at once; an empty set leaves no
    // current item, and befKopieren_Click then does nothing.
    if (Liste->count() > 0)
        Liste->setCurrentRow(0);
    spaltenAnpassen();
    // During the constructor the dialog is not yet shown, so focus moves only when the user
    // changes the set.
    if (isVisible())
        Liste->setFocus();
}

void Sonderzeichen::befKopieren_Click()
{
    QListWidgetItem *eintrag = Liste->currentItem();
    if (!eintrag)
        return;
    // The list text is turned back into its character and appended, and the caret goes to the end
    // behind it.
    Text->setText(Text->text() + SonderzeichenAusListe(eintrag->text()));
    Text->setCursorPosition(int(Text->text().size()));
}

void Sonderzeichen::BefLoeschen_Click()
{
    Text->clear();
}

void Sonderzeichen::BefOk_Click()
{
    // While done runs, closeEvent lets the close pass instead of turning it into a cancel.
    m_schliessen = true;
    done(QDialog::Accepted);
    m_schliessen = false;
}

void Sonderzeichen::BefAbbruch_Click()
{
    // Clearing before closing is what makes a cancel hand back an empty text.
    Text->clear();
    m_schliessen = true;
    done(QDialog::Rejected);
    m_schliessen = false;
}

// Esc ends up here, so it cancels like Abbrechen.
void Sonderzeichen::reject()
{
    BefAbbruch_Click();
}

bool Sonderzeichen::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // A new viewport width or list font changes the cell size, so the grid is recomputed; the
    // event still goes on.
    if ((objekt == Liste->viewport() && ereignis->type() == QEvent::Resize)
        || (objekt == Liste && ereignis->type() == QEvent::FontChange))
        spaltenAnpassen();
    if (objekt == Liste && ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(ereignis)->key();
        // These keys copy the current character and are swallowed, so neither the list nor the
        // dialog acts on them too.
        if (taste == Qt::Key_Space || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            befKopieren_Click();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Sonderzeichen::closeEvent(QCloseEvent *ereignis)
{
    // The close box cancels, as Abbrechen does.
    if (!m_schliessen && isVisible()) {
        // The close is refused here; BefAbbruch_Click then closes through done with m_schliessen
        // set.
        ereignis->ignore();
        BefAbbruch_Click();
        return;
    }
    QDialog::closeEvent(ereignis);
}

void Sonderzeichen::spaltenAnpassen()
{
    // Eight columns across the visible width.
    const QSize raster(qMax(16, Liste->viewport()->width() / 8), Liste->fontMetrics().height() + 4);
    // Setting the grid only when it differs avoids a needless relayout on every resize.
    if (Liste->gridSize() != raster)
        Liste->setGridSize(raster);
}
