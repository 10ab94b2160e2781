/*
 * Shows formula templates in a list and builds the result text in txtFormel. Each template line is
 * a formula, a TAB and a description. TabZeilen draws each line with its TABs at stops taken from
 * the widest formula, so the descriptions line up in a column. Selecting a line enables the two
 * take-over buttons according to FormelOhneDatumMoeglich and FormelMitDatumMoeglich. Taking a line
 * inserts FormelUebernahme at the caret and stores the row under Wiz_Formel_Last, where the next
 * opening starts. Ok keeps the text; Zurück, Escape and the close box clear it.
 */
#include "dialogs/gui/formelassistent.h"

#include "base/dateien.h"
#include "base/gui/festerrahmen.h"
#include "base/gui/texteinfuegen.h"
#include "base/ini.h"
#include "dialogs/formelassistent.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/gui/monatsblatt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Draws list lines with their TABs at the list's stops, so the descriptions line up.
class TabZeilen : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The stops in dialog units.
    QList<int> stopps = FormelTabstopps();

    // The style draws the background, selection and focus with the text removed; the text is then
    // drawn here with the tab option, inset by kRand on each side.
    void paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString text = o.text;
        o.text.clear();
        const QWidget *w = o.widget;
        QStyle *stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &o, maler, w);

        maler->save();
        maler->setFont(o.font);
        maler->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect rechteck = stil->subElementRect(QStyle::SE_ItemViewItemText, &o, w);
        maler->drawText(QRectF(rechteck.adjusted(kRand, 0, -kRand, 0)), text, textOption(o.fontMetrics));
        maler->restore();
    }

    // As wide as the line drawn at its stops, so the list scrolls to the end of the longest.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize groesse = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QTextLayout zeile(o.text, o.font);
        zeile.setTextOption(textOption(o.fontMetrics));
        zeile.beginLayout();
        QTextLine l = zeile.createLine();
        // The line width is far above any text width, so the single line never breaks and
        // naturalTextWidth is the width with the TABs expanded to their stops.
        l.setLineWidth(std::numeric_limits<int>::max() / 4);
        zeile.endLayout();
        const QWidget *w = o.widget;
        QStyle *stil = w ? w->style() : QApplication::style();
        // The style's margin on either side of an item's text, and the painter's own.
        const int rand = 2 * (stil->pixelMetric(QStyle::PM_FocusFrameHMargin, &o, w) + 1) + 2 * kRand;
        // The hint is never narrower than the base delegate's own.
        groesse.setWidth(qMax(groesse.width(), int(std::ceil(l.naturalTextWidth())) + rand));
        return groesse;
    }

private:
    // This inset is used on both sides in paint, so sizeHint counts it twice.
    static constexpr int kRand = 2;

    QTextOption textOption(const QFontMetrics &schrift) const
    {
        QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
        to.setWrapMode(QTextOption::NoWrap);
        // One dialog unit is a quarter of the average character width: with 8 px per character, a
        // stop at 100 units lies at 200 px.
        const double zeichen = schrift.averageCharWidth() / 4.0;
        QList<QTextOption::Tab> tabs;
        for (int dlu : stopps)
            tabs << QTextOption::Tab(dlu * zeichen, QTextOption::LeftTab);
        to.setTabs(tabs);
        return to;
    }
};

} // namespace

QString FormelAssistentZeigen(QWidget *hauptfenster, const QString &datumsfeld)
{
    FormelAssistent assistent(hauptfenster, datumsfeld);
    assistent.exec();
    // After Zurück, Escape or the close box the field has been cleared, so the result is empty.
    return assistent.txtFormel->text();
}

FormelAssistent::FormelAssistent(QWidget *hauptfenster, const QString &datumsfeld)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , STDatum(datumsfeld)
{
    setObjectName(QStringLiteral("FormelAssistent"));
    setWindowTitle(QStringLiteral("Formel-Assistent"));
    setModal(true);
    DialogSymbolUebernehmen(this, hauptfenster);

    Liste = new QListWidget(this);
    Liste->setObjectName(QStringLiteral("Liste"));
    auto *zeilenbild = new TabZeilen(Liste);
    Liste->setItemDelegate(zeilenbild);
    // Both take-over buttons stay disabled until Liste_Click has judged the current line.
    befTakeIt[0] = new QPushButton(QStringLiteral("Übernahme o&hne Datum"), this);
    befTakeIt[1] = new QPushButton(QStringLiteral("Übernahme &mit Datum..."), this);
    txtFormel = new QLineEdit(this);
    txtFormel->setObjectName(QStringLiteral("txtFormel"));
    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    // Ok is the default, and the other buttons are not auto-default, so Return presses Ok wherever
    // the focus is.
    befOk->setDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Zurück"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    for (int i = 0; i < 2; ++i) {
        befTakeIt[i]->setObjectName(QStringLiteral("befTakeIt_%1").arg(i));
        befTakeIt[i]->setEnabled(false);
        befTakeIt[i]->setAutoDefault(false);
        connect(befTakeIt[i], &QPushButton::clicked, this, [this, i] { befTakeIt_Click(i); });
    }

    auto *haupt = new QVBoxLayout(this);
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    haupt->addWidget(Liste);
    auto *nehmen = new QHBoxLayout;
    nehmen->addWidget(befTakeIt[0]);
    nehmen->addWidget(befTakeIt[1]);
    nehmen->addStretch(1);
    haupt->addLayout(nehmen);
    haupt->addWidget(txtFormel);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(befOk);
    unten->addWidget(befAbbrechen);
    haupt->addLayout(unten);

    connect(Liste, &QListWidget::currentRowChanged, this, [this] { Liste_Click(); });
    connect(Liste, &QListWidget::itemDoubleClicked, this, [this] { Liste_DblClick(); });
    connect(befOk, &QPushButton::clicked, this, &FormelAssistent::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &FormelAssistent::befAbbrechen_Click);

    // Load: built-in lines, then the user's own; the line taken last selected again.
    QStringList zeilen = FormelVorlagen();
    {
        // The pointer in place before is saved and restored, not reset to the default.
        const int zeiger = platform::mousePointer();
        platform::setMousePointer(platform::vbHourglass);
        zeilen += FormelDateiZeilen();
        platform::setMousePointer(zeiger);
    }
    // The descriptions begin behind the widest formula of this list, measured in its font.
    const QFontMetrics schrift = Liste->fontMetrics();
    int breiteste = 0;
    for (const QString &zeile : std::as_const(zeilen)) {
        if (zeile.contains(QLatin1Char('\t')))
            breiteste = qMax(breiteste, schrift.horizontalAdvance(FormelTeil(zeile)));
    }
    // The pixel width is turned into dialog units and rounded up: a widest formula of 120 px at 6
    // px per character gives 80 units. qMax avoids a division by zero.
    m_tabstopps = FormelTabstopps(int(std::ceil(breiteste * 4.0 / qMax(1, schrift.averageCharWidth()))));
    // The stops are set before the items are added, so the first size hints already use them.
    zeilenbild->stopps = m_tabstopps;
    Liste->addItems(zeilen);
    // As wide as its longest line, so that the descriptions show whole, as far as the screen
    // allows; a longer line scrolls.
    int breite = Liste->sizeHintForColumn(0) + 2 * Liste->frameWidth() +
                 Liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Liste);
    int links = 0, rechts = 0, o = 0, u = 0;
    haupt->getContentsMargins(&links, &o, &rechts, &u);
    // The width is capped at the main window's inner width minus the layout margins.
    breite = qMin(breite, FensterInnenBreite(hauptfenster ? hauptfenster : this) - links - rechts);
    // The minimum of 75 average characters by 14 lines is applied after the cap, so it wins over a
    // narrower main window.
    Liste->setMinimumSize(qMax(breite, schrift.averageCharWidth() * 75), schrift.height() * 14);
    const int start = FormelStartZeile(IniLesen(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QStringLiteral("0")),
                                       int(zeilen.size()));
    Liste->setCurrentRow(start);
    // Called directly, so the buttons match the start row even when setCurrentRow emits no change.
    Liste_Click();
}

void FormelAssistent::Liste_Click()
{
    QListWidgetItem *zeile = Liste->currentItem();
    // With no current line, the empty text is judged, and both buttons are then set from that.
    const QString text = zeile ? zeile->text() : QString();
    befTakeIt[0]->setEnabled(FormelOhneDatumMoeglich(text));
    befTakeIt[1]->setEnabled(FormelMitDatumMoeglich(text));
}

void FormelAssistent::Liste_DblClick()
{
    QListWidgetItem *zeile = Liste->currentItem();
    // A double click takes the line only without a date, and only when that is allowed for it.
    if (zeile && FormelOhneDatumMoeglich(zeile->text()))
        befTakeIt_Click(0);
}

void FormelAssistent::befTakeIt_Click(int index)
{
    QListWidgetItem *zeile = Liste->currentItem();
    if (!zeile || index < 0 || index > 1)
        return;
    QString datum;
    // For index 1, the date starts as STDatum and is picked in the month sheet; index 0 takes the
    // line with an empty date.
    if (index == 1) {
        datum = STDatum;
        Datumswahl(this, QStringLiteral("Wählen Sie ein Datum für den Termin"), datum, STDatum);
    }
    TextEinfuegen(txtFormel, FormelUebernahme(zeile->text(), datum));
    // The row is stored only after a take-over, not when the dialog closes.
    IniSchreiben(QString(), QString(), QStringLiteral("Wiz_Formel_Last"), QString::number(Liste->currentRow()));
    txtFormel->setFocus();
}

void FormelAssistent::befOk_Click()
{
    // m_schliessen is true only while this dialog's own done() runs, so a close event arriving
    // then passes through unchanged.
    m_schliessen = true;
    done(QDialog::Accepted);
    m_schliessen = false;
}

void FormelAssistent::befAbbrechen_Click()
{
    // Clearing the field before closing is what makes FormelAssistentZeigen return an empty text.
    txtFormel->clear();
    m_schliessen = true;
    done(QDialog::Rejected);
    m_schliessen = false;
}

void FormelAssistent::reject()
{
    befAbbrechen_Click();
}

void FormelAssistent::closeEvent(QCloseEvent *ereignis)
{
    // The close box cancels, as Zurück does.
    if (!m_schliessen && isVisible()) {
        ereignis->ignore();
        befAbbrechen_Click();
        return;
    }
    QDialog::closeEvent(ereignis);
}
