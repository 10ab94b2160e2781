/*
 * Implements the month-sheet date picker. The hidden label Datum holds the chosen date as text.
 * Every button, cell click and handled key computes a new date through the Monatsblatt rule
 * functions, writes it to Datum and calls AnzeigeAuffrischen. That method rebuilds the 42 cells
 * only when the month differs from m_monatGebaut or the heading shows the marker, then frames the
 * chosen cell and fills the four status panels. Every way of closing goes through befOk_Click,
 * which normalises Datum and resets both markers, so Datumswahl always reads a date back.
 */
#include "dialogs/gui/monatsblatt.h"

#include "base/clock.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/monatsblatt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// These are the panel object names that Panel() searches, in the same order as the m_panels
// indexes that AnzeigeAuffrischen fills.
const char *const PanelSchluessel[4] = {"Datum", "KW", "vor", "Feiertag"};
const char *const PanelTipps[4] = {"Datum", "Kalenderwoche", "Differenz zu heute", "Hinweis"};
// While the heading shows this marker, the next refresh rebuilds the grid even for an unchanged
// month; befOk_Click puts the marker back.
const char *const BezMonInfoMarke = "bezMonInfo";

} // namespace

bool Datumswahl(QWidget *parent, const QString &caption, QString &datum, const QString &ruecksprung)
{
    // Each call builds a fresh sheet on the stack.
    Monatsblatt blatt(parent);
    blatt.setWindowTitle(caption);
    // The start text is stored unparsed; showEvent's refresh turns it into a date.
    blatt.Datum->setText(datum);
    // Without ruecksprung the button keeps the keinRuecksprung caption, and AnzeigeAuffrischen
    // then hides it.
    if (!ruecksprung.isEmpty())
        blatt.befSwitch[1]->setText(ruecksprung);
    blatt.exec();
    datum = blatt.Datum->text();
    // The exec() result is not checked, because every way of closing accepts.
    return true;
}

Monatsblatt::Monatsblatt(QWidget *besitzer)
    : QDialog(besitzer, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Monatsblatt"));
    setWindowTitle(QStringLiteral("Monatsblatt"));
    setModal(true);
    DialogSymbolUebernehmen(this, besitzer);

    Datum = new QLabel(QStringLiteral("Label2"), this);
    Datum->setObjectName(QStringLiteral("Datum"));
    Datum->hide();

    auto *haupt = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take exactly the layout's size hint.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // Top row: year back, month back, heading, month forward, year forward.
    static const char *const schaltTexte[6] = {"&Heute", "88.88.8888", "Mona&t", "&Monat", "Jah&r", "&Jahr"};
    // Each index i is passed to MonatsblattKnopf. The caption "88.88.8888" on index 1 is the
    // keinRuecksprung marker.
    for (int i = 0; i < 6; ++i) {
        befSwitch[i] = new QPushButton(QString::fromUtf8(schaltTexte[i]), this);
        befSwitch[i]->setObjectName(QStringLiteral("befSwitch_%1").arg(i));
        befSwitch[i]->setAutoDefault(false);
        connect(befSwitch[i], &QPushButton::clicked, this, [this, i] { befSwitch_Click(i); });
    }
    befSwitch[2]->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    befSwitch[3]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    befSwitch[4]->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    befSwitch[5]->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    // Right-to-left places the arrow icon after the text on the two forward buttons.
    befSwitch[3]->setLayoutDirection(Qt::RightToLeft);
    befSwitch[5]->setLayoutDirection(Qt::RightToLeft);

    bezMonInfo = new QLabel(QString::fromLatin1(BezMonInfoMarke), this);
    bezMonInfo->setObjectName(QStringLiteral("bezMonInfo"));
    QFont kopf = bezMonInfo->font();
    kopf.setPointSizeF(12);
    kopf.setBold(true);
    bezMonInfo->setFont(kopf);
    bezMonInfo->setAlignment(Qt::AlignCenter);
    // The heading's minimum width is the sample text's width plus 12 pixels.
    bezMonInfo->setMinimumWidth(bezMonInfo->fontMetrics().horizontalAdvance(QStringLiteral("September 2000")) + 12);

    auto *oben = new QHBoxLayout;
    oben->addWidget(befSwitch[4]);
    oben->addWidget(befSwitch[2]);
    oben->addWidget(bezMonInfo, 1);
    oben->addWidget(befSwitch[3]);
    oben->addWidget(befSwitch[5]);
    haupt->addLayout(oben);

    auto *gitter = new QGridLayout;
    gitter->setHorizontalSpacing(2);
    gitter->setVerticalSpacing(2);
    static const char *const kopfzeile[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // Every cell gets the same fixed size: the width of "888" plus 14 pixels, and the line height
    // plus 8.
    const int zellBreite = fontMetrics().horizontalAdvance(QStringLiteral("888")) + 14;
    const int zellHoehe = fontMetrics().height() + 8;
    for (int s = 0; s < 7; ++s) {
        Label1[s] = new QLabel(QString::fromLatin1(kopfzeile[s]), this);
        Label1[s]->setObjectName(QStringLiteral("Label1_%1").arg(s));
        Label1[s]->setAlignment(Qt::AlignCenter);
        // Columns 5 and 6, the weekend, are bold.
        if (s >= 5) {
            QFont f = Label1[s]->font();
            f.setBold(true);
            Label1[s]->setFont(f);
        }
        gitter->addWidget(Label1[s], 0, s);
    }
    for (int i = 0; i < MonatsblattZellenAnzahl; ++i) {
        tg[i] = new QLabel(QStringLiteral("88"), this);
        tg[i]->setObjectName(QStringLiteral("tg_%1").arg(i));
        tg[i]->setAlignment(Qt::AlignCenter);
        tg[i]->setFixedSize(zellBreite, zellHoehe);
        tg[i]->setLineWidth(1);
        // Hidden cells keep their place, so the sheet keeps its size from month to month.
        QSizePolicy platz = tg[i]->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        tg[i]->setSizePolicy(platz);
        tg[i]->installEventFilter(this);
        // Row 0 holds the weekday names, and cell i goes to row 1 + i / 7, column i % 7; cell 9,
        // for example, lands in row 2, column 2.
        gitter->addWidget(tg[i], 1 + i / 7, i % 7);
    }
    haupt->addLayout(gitter);

    BefOk = new QPushButton(QStringLiteral("&Ok"), this);
    BefOk->setObjectName(QStringLiteral("BefOk"));
    BefOk->setDefault(true);
    connect(BefOk, &QPushButton::clicked, this, &Monatsblatt::befOk_Click);
    auto *unten = new QHBoxLayout;
    unten->addWidget(befSwitch[0]);
    unten->addWidget(befSwitch[1]);
    unten->addStretch(1);
    unten->addWidget(BefOk);
    haupt->addLayout(unten);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    for (int p = 0; p < 4; ++p) {
        m_panels[p] = new QLabel(StatusBar);
        m_panels[p]->setObjectName(QString::fromLatin1(PanelSchluessel[p]));
        m_panels[p]->setToolTip(QString::fromLatin1(PanelTipps[p]));
        m_panels[p]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Only the fourth panel stretches to fill the bar.
        StatusBar->addWidget(m_panels[p], p == 3 ? 1 : 0);
    }
    haupt->addWidget(StatusBar);

    // The sheet sees keys before its controls do.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    installEventFilter(this);
}

QLabel *Monatsblatt::Panel(const QString &schluessel) const
{
    // Linear search by object name; an unknown key gives nullptr.
    for (QLabel *p : m_panels)
        if (p->objectName() == schluessel)
            return p;
    return nullptr;
}

void Monatsblatt::datumSetzen(const QDate &datum)
{
    Datum->setText(platform::dateText(datum));
    AnzeigeAuffrischen();
}

void Monatsblatt::AnzeigeAuffrischen()
{
    const QDate heute = platform::today();
    // The label text is parsed against today, and the result is written back in dateText form, so
    // Datum always ends up normalised.
    const QDate datum = MonatsblattDatum(Datum->text(), heute);
    Datum->setText(platform::dateText(datum));

    const QString monat = datum.toString(QStringLiteral("MM.yyyy"));
    // A move within the same month skips the rebuild and only moves the frame below.
    if (bezMonInfo->text() == QLatin1String(BezMonInfoMarke) || m_monatGebaut != monat) {
        m_monatGebaut = monat;
        bezMonInfo->setText(MonatsblattUeberschrift(datum));
        const QList<Tageszelle> zellen = MonatsblattZellen(datum);
        for (int i = 0; i < MonatsblattZellenAnzahl; ++i) {
            const Tageszelle &z = zellen[i];
            QLabel *zelle = tg[i];
            zelle->setVisible(z.sichtbar);
            // Hidden cells keep their old text and Tag property, but tg_Click refuses hidden
            // cells.
            if (!z.sichtbar)
                continue;
            zelle->setEnabled(true);
            zelle->setText(QString::number(z.tag));
            // The cell's date is stored here; tg_Click copies it into Datum.
            zelle->setProperty("Tag", z.datum);
            zelle->setToolTip(z.tipp);
            QFont f = font();
            f.setBold(z.hervorgehoben);
            zelle->setFont(f);
            QPalette pal = palette();
            // Highlighted cells are red and bold; all others are black.
            pal.setColor(QPalette::WindowText, z.hervorgehoben ? QColor(255, 0, 0) : QColor(0, 0, 0));
            zelle->setPalette(pal);
        }
    }

    // On every refresh only the cell that MonatsblattZelle names gets a box frame, and every other
    // cell has none.
    const int gewaehlt = MonatsblattZelle(datum);
    for (int i = 0; i < MonatsblattZellenAnzahl; ++i)
        tg[i]->setFrameStyle(i == gewaehlt ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);

    const MonatsblattStatus status = MonatsblattStatusTexte(datum, heute);
    m_panels[0]->setText(status.datum);
    m_panels[1]->setText(status.kw);
    m_panels[2]->setText(status.vor);
    m_panels[3]->setText(status.feiertag);

    // The return button shows only when its caption is not the marker.
    if (befSwitch[1]->text() == keinRuecksprung()) {
        befSwitch[1]->hide();
    } else {
        befSwitch[1]->show();
        befSwitch[1]->setEnabled(true);
    }
    // Focus goes back to Ok after each change, so Enter accepts.
    BefOk->setFocus();
}

void Monatsblatt::befSwitch_Click(int index)
{
    const QDate heute = platform::today();
    // MonatsblattKnopf gets the button index, the current date, today and the return caption, and
    // the resulting date is written and redrawn.
    datumSetzen(MonatsblattKnopf(index, MonatsblattDatum(Datum->text(), heute), heute, befSwitch[1]->text()));
}

void Monatsblatt::tg_Click(int index)
{
    // Out-of-range indexes and hidden cells are ignored.
    if (index < 0 || index >= MonatsblattZellenAnzahl || !tg[index]->isVisible())
        return;
    Datum->setText(tg[index]->property("Tag").toString());
    AnzeigeAuffrischen();
}

void Monatsblatt::tg_DblClick(int index)
{
    if (index < 0 || index >= MonatsblattZellenAnzahl || !tg[index]->isVisible())
        return;
    // A double click first selects the day and then accepts it.
    tg_Click(index);
    befOk_Click();
}

void Monatsblatt::befOk_Click()
{
    // Resetting both markers means a reused sheet starts with no return button and a full grid
    // rebuild.
    befSwitch[1]->setText(keinRuecksprung());
    bezMonInfo->setText(QString::fromLatin1(BezMonInfoMarke));
    Datum->setText(platform::dateText(MonatsblattDatum(Datum->text(), platform::today())));
    // m_schliessen lets closeEvent pass while done() hides the sheet. It is cleared afterwards, so
    // a later close box is redirected again.
    m_schliessen = true;
    done(QDialog::Accepted);
    m_schliessen = false;
}

void Monatsblatt::reject()
{
    befOk_Click();
}

bool Monatsblatt::tasteBehandeln(int code)
{
    QDate datum = MonatsblattDatum(Datum->text(), platform::today());
    // Keine leaves the key to the widget, Ok accepts, and Datum writes datum back and redraws.
    switch (MonatsblattTaste(code, datum, platform::today())) {
    case BlattTaste::Keine:
        return false;
    case BlattTaste::Ok:
        befOk_Click();
        return true;
    case BlattTaste::Datum:
        datumSetzen(datum);
        return true;
    }
    // Reached only for a value outside the three cases.
    return false;
}

bool Monatsblatt::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress: {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Key and modifiers are folded into one code; handled keys are consumed and the rest go
        // on.
        if (tasteBehandeln(MonatsblattTastenCode(taste->key(), int(taste->modifiers()))))
            return true;
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A press on a cell selects it, and a double click selects and accepts; clicks on other
        // widgets pass through.
        for (int i = 0; i < MonatsblattZellenAnzahl; ++i) {
            if (objekt == tg[i]) {
                if (ereignis->type() == QEvent::MouseButtonDblClick)
                    tg_DblClick(i);
                else
                    tg_Click(i);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void Monatsblatt::closeEvent(QCloseEvent *ereignis)
{
    // The close box accepts the date shown, as Ok does.
    if (!m_schliessen && isVisible()) {
        ereignis->ignore();
        befOk_Click();
        return;
    }
    QDialog::closeEvent(ereignis);
}

void Monatsblatt::showEvent(QShowEvent *ereignis)
{
    // Refreshing before the base showEvent parses the start text and draws the grid; centring
    // comes afterwards, once the size is final.
    AnzeigeAuffrischen();
    QDialog::showEvent(ereignis);
    DialogZentrieren(this, parentWidget());
}
