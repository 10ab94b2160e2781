/*
 * The day counter dialog offers two editable date boxes, a "Zählen" and a "Nicht zählen" column of
 * eight check boxes (seven weekdays plus holidays), a read-only result box and count, print and
 * back buttons. On Zählen, befOk_Click parses both dates and swaps them if they are reversed. It
 * builds a Zaehlregel from the boxes and passes it to TageAuszaehlen, whose progress callback
 * drives the bar. The text from TageZaehlenErgebnis then fills the result box, and a summary
 * becomes the title. Printing takes whatever the result box shows. Every close goes through
 * befAbbrechen_Click, and m_schliessen marks the closes the dialog starts itself.
 */
#include "dialogs/gui/tagezaehlen.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/fenster.h"
#include "base/gui/printerset.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/tagezaehlen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

void TageZaehlenZeigen(QWidget *hauptfenster, const QFont &listenSchrift)
{
    // The dialog lives on the stack and runs modally, so it is destroyed as soon as exec returns.
    TageZaehlen zaehler(hauptfenster, listenSchrift);
    zaehler.exec();
}

// The flags leave only title bar, system menu and close box. Together with the layout's
// SetFixedSize below, this keeps the window from being resized.
TageZaehlen::TageZaehlen(QWidget *hauptfenster, const QFont &listenSchrift)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , ListenSchrift(listenSchrift)
{
    setObjectName(QStringLiteral("TageZaehlen"));
    setWindowTitle(QStringLiteral("Tage zählen"));
    setModal(true);
    DialogSymbolUebernehmen(this, hauptfenster);

    auto *bereich = new QGroupBox(QStringLiteral("Zähl-Bereich"), this);
    txtDate1 = new QComboBox(bereich);
    txtDate1->setObjectName(QStringLiteral("txtDate1"));
    txtDate2 = new QComboBox(bereich);
    txtDate2->setObjectName(QStringLiteral("txtDate2"));
    auto *bereichGitter = new QGridLayout(bereich);
    auto *label1 = new QLabel(QStringLiteral("Von"), bereich);
    auto *label2 = new QLabel(QStringLiteral("bis"), bereich);
    // The boxes are editable with NoInsert, so a typed date is read through currentText but never
    // added to the prepared list.
    for (QComboBox *c : {txtDate1, txtDate2}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumContentsLength(10);
    }
    label1->setBuddy(txtDate1);
    label2->setBuddy(txtDate2);
    bereichGitter->addWidget(label1, 0, 0);
    bereichGitter->addWidget(txtDate1, 0, 1);
    bereichGitter->addWidget(label2, 1, 0);
    bereichGitter->addWidget(txtDate2, 1, 1);

    // Both frames list their boxes Monday first; the index follows the weekday from Sunday.
    auto *zaehlen = new QGroupBox(QStringLiteral("Zählen"), this);
    auto *nichtZaehlen = new QGroupBox(QStringLiteral("Nicht zählen"), this);
    auto *zaehlenSpalte = new QVBoxLayout(zaehlen);
    auto *nichtSpalte = new QVBoxLayout(nichtZaehlen);
    // Both arrays share the index, so box i of one column is the counterpart of box i of the
    // other. Index 7 is the holiday box.
    for (int i = 0; i < 8; ++i) {
        checkDay1[i] = new QCheckBox(TageZaehlenFeldName(i), zaehlen);
        checkDay1[i]->setObjectName(QStringLiteral("checkDay1_%1").arg(i));
        checkDay0[i] = new QCheckBox(TageZaehlenFeldName(i), nichtZaehlen);
        checkDay0[i]->setObjectName(QStringLiteral("checkDay0_%1").arg(i));
        // At most one box of a day is ticked: ticking one clears the other.
        connect(checkDay1[i], &QCheckBox::toggled, this, [this, i](bool an) {
            // Only a tick clears the partner; unticking leaves both clear, so a day can stand in
            // neither column.
            if (an)
                checkDay0[i]->setChecked(false);
        });
        connect(checkDay0[i], &QCheckBox::toggled, this, [this, i](bool an) {
            if (an)
                checkDay1[i]->setChecked(false);
        });
    }
    // This order puts Monday at the top, Sunday (index 0) seventh and holidays last, while the
    // arrays keep their Sunday-based index.
    for (int i : {1, 2, 3, 4, 5, 6, 0, 7}) {
        zaehlenSpalte->addWidget(checkDay1[i]);
        nichtSpalte->addWidget(checkDay0[i]);
    }

    bezErgebnis = new QPlainTextEdit(this);
    bezErgebnis->setObjectName(QStringLiteral("bezErgebnis"));
    bezErgebnis->setReadOnly(true);
    bezErgebnis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box is at least about 42 average characters wide, measured in its own font.
    bezErgebnis->setMinimumWidth(bezErgebnis->fontMetrics().averageCharWidth() * 42);

    befOk = new QPushButton(QStringLiteral("Zähle&n"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    // Zählen is the default button for Enter. Turning autoDefault off keeps Drucken and Zurück
    // from taking over Enter when they get focus.
    befOk->setDefault(true);
    befPrint = new QPushButton(QStringLiteral("&Drucken"), this);
    befPrint->setObjectName(QStringLiteral("befPrint"));
    befAbbrechen = new QPushButton(QStringLiteral("&Zurück"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befPrint->setAutoDefault(false);
    befAbbrechen->setAutoDefault(false);
    connect(befOk, &QPushButton::clicked, this, &TageZaehlen::befOk_Click);
    connect(befPrint, &QPushButton::clicked, this, &TageZaehlen::befPrint_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &TageZaehlen::befAbbrechen_Click);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setTextVisible(false);
    // The bar stays hidden until a count starts and is hidden again when it ends.
    ProgressBar->hide();

    auto *links = new QVBoxLayout;
    links->addWidget(bereich);
    auto *rahmen = new QHBoxLayout;
    rahmen->addWidget(zaehlen);
    rahmen->addWidget(nichtZaehlen);
    links->addLayout(rahmen);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(bezErgebnis, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befPrint);
    knoepfe->addWidget(befAbbrechen);
    rechts->addLayout(knoepfe);
    auto *oben = new QHBoxLayout;
    oben->addLayout(links);
    oben->addLayout(rechts, 1);
    auto *haupt = new QVBoxLayout(this);
    // The dialog is held at exactly its layout's size hint.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    haupt->addLayout(oben);
    haupt->addWidget(ProgressBar);

    // Load: today first in both lists, then the years; the current year as the range.
    const QDate heute = platform::today();
    txtDate1->addItems(TageZaehlenDatumsliste(false, heute));
    txtDate2->addItems(TageZaehlenDatumsliste(true, heute));
    // The edit texts are set after the items, so the boxes show the whole current year rather than
    // the first list entry. For example, 10.05.2024 gives "01.01.2024" and "31.12.2024".
    txtDate1->setEditText(QStringLiteral("01.01.") + QString::number(heute.year()));
    txtDate2->setEditText(QStringLiteral("31.12.") + QString::number(heute.year()));
    // A default Zaehlregel supplies the preset ticks. The toggle lambdas are already connected and
    // run here, so a preset with both flags set for a day ends with only the "Nicht zählen" box
    // ticked.
    const Zaehlregel vorgabe;
    for (int i = 0; i < 8; ++i) {
        checkDay1[i]->setChecked(vorgabe.zaehlen[size_t(i)]);
        checkDay0[i]->setChecked(vorgabe.nichtZaehlen[size_t(i)]);
    }
    bezErgebnis->clear();
    // Any change of a date, typed or picked, empties the result.
    for (QComboBox *c : {txtDate1, txtDate2}) {
        // The connections are made after loading, so the preset texts do not fire them. activated
        // also fires when the same entry is picked again.
        connect(c, &QComboBox::editTextChanged, bezErgebnis, &QPlainTextEdit::clear);
        connect(c, &QComboBox::activated, bezErgebnis, &QPlainTextEdit::clear);
    }
}

void TageZaehlen::befOk_Click()
{
    // Clearing first means a rejected date leaves an empty result box. The first date that fails
    // to parse is named in the message, and the count stops there.
    bezErgebnis->clear();
    QDate von, bis;
    if (!platform::parseDate(txtDate1->currentText(), von)) {
        platform::MsgBox(TageZaehlenDatumFehler(txtDate1->currentText()), platform::vbCritical, QStringLiteral("Tage zählen"));
        return;
    }
    if (!platform::parseDate(txtDate2->currentText(), bis)) {
        platform::MsgBox(TageZaehlenDatumFehler(txtDate2->currentText()), platform::vbCritical, QStringLiteral("Tage zählen"));
        return;
    }
    // For a reversed range, the texts are swapped as well as the dates. This matters because the
    // result heading is built from the box texts. "31.12.2024" to "01.01.2024" becomes
    // "01.01.2024" to "31.12.2024".
    if (bis < von) {
        const QString erster = txtDate1->currentText();
        txtDate1->setEditText(txtDate2->currentText());
        txtDate2->setEditText(erster);
        std::swap(von, bis);
    }
    // The rule is read from the boxes as they stand; a day ticked in neither column is false in
    // both arrays.
    Zaehlregel regel;
    for (int i = 0; i < 8; ++i) {
        regel.zaehlen[size_t(i)] = checkDay1[i]->isChecked();
        regel.nichtZaehlen[size_t(i)] = checkDay0[i]->isChecked();
    }

    // The controls are disabled during the count. processEvents excluding user input lets the bar
    // repaint without handling clicks or keys.
    SteuerelementeFreigeben(false, this);
    ProgressBar->setValue(0);
    ProgressBar->show();
    const Zaehlergebnis ergebnis = TageAuszaehlen(von, bis, regel, [this](int wert) {
        ProgressBar->setValue(wert);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    QString text = TageZaehlenErgebnis(txtDate1->currentText(), txtDate2->currentText(), ergebnis, regel);
    // The result comes with CR LF breaks, and the text box takes single breaks; befPrint_Click
    // turns them back.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    bezErgebnis->setPlainText(text);
    setWindowTitle(TageZaehlenTitel(ergebnis));
    // The controls are enabled again before setFocus, since a disabled button cannot take focus.
    SteuerelementeFreigeben(true, this);
    befPrint->setFocus();
    ProgressBar->hide();
}

void TageZaehlen::befPrint_Click()
{
    const DruckWahl wahl = DruckDialog(this, QStringLiteral("Dorvel_Tageszaehler"), windowTitle());
    // DruckDialog supplies the copy count and margins; cancelling prints nothing.
    if (wahl.abgebrochen)
        return;
    QString ergebnis = bezErgebnis->toPlainText();
    ergebnis.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    Drucker &d = Printer();
    // Each copy is a job of its own.
    for (int kopie = 0; kopie < wahl.exemplare && !d.Fehler(); ++kopie) {
        d.SkalaZentimeter();
        // The scale origin is moved by the chosen margins, in centimetres after SkalaZentimeter,
        // so X 0 and Y 0 lie at the margin corner.
        d.setScaleLeft(-wahl.links);
        d.setScaleTop(-wahl.oben);
        d.setCurrentY(0);
        // The print font uses the list font's family and its point size, or 10 when the font has
        // no point size (pointSizeF is -1 for pixel-sized fonts). It starts bold for the heading,
        // and setFontBold(false) switches to plain for the body.
        d.setSchrift(ListenSchrift.family(), ListenSchrift.pointSizeF() > 0 ? ListenSchrift.pointSizeF() : 10, true, false);
        // Every line starts at the left margin, not at the page's edge.
        const auto zeile = [&d](const QString &text) {
            d.setCurrentX(0);
            d.Print(text);
        };
        zeile(QString());
        zeile(QString());
        zeile(QStringLiteral("Dorvel - Tage zählen"));
        zeile(QString(20, QLatin1Char('=')));
        zeile(QString());
        zeile(QString());
        d.setFontBold(false);
        // The body starts at the current Y, below the two blank lines, the heading, the rule of 20
        // '=' and two more blank lines.
        TextAnDrucker(ergebnis, 0, d.CurrentY());
        zeile(QString());
        DruckFusszeile(0);
        d.EndDoc();
    }
    // A job the printer refused must not pass for printed.
    d.FehlerMelden(QStringLiteral("Fehler beim Drucken der Tageszählung."));
    befAbbrechen->setFocus();
}

void TageZaehlen::befAbbrechen_Click()
{
    // m_schliessen is true only while done runs. A close event it triggers therefore reaches
    // QDialog instead of looping back through closeEvent.
    m_schliessen = true;
    done(QDialog::Rejected);
    m_schliessen = false;
}

void TageZaehlen::reject()
{
    // Escape and every other reject go the same way as the Zurück button.
    befAbbrechen_Click();
}

void TageZaehlen::closeEvent(QCloseEvent *ereignis)
{
    // A close from outside while visible, such as the title-bar close box, is refused and redone
    // through Zurück. A dialog that is not visible closes normally.
    if (!m_schliessen && isVisible()) {
        ereignis->ignore();
        befAbbrechen_Click();
        return;
    }
    QDialog::closeEvent(ereignis);
}
