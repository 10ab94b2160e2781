/*
 * The zoom editor shows the text with single-character line breaks, while callers and the length
 * limit count each break as CR LF, two characters. ZoomTextBearbeiten takes text, selection and
 * font from a message field and converts them to CR LF form. ZoomTextZeigen maps the selection
 * into the box, runs the dialog and hands the text back in CR LF form unless Abbruch is checked.
 * Inside the dialog, every text change runs laengeBegrenzen, and a 750 ms timer refreshes the
 * status panels. The font size comes from the ini key ZoomFntSize and is stored back on Ok. The
 * close box acts as Ok; Escape and Abbrechen tick Abbruch.
 */
#include "dialogs/gui/zoomtext.h"

#include "base/clock.h"
#include "base/gui/fenster.h"
#include "base/gui/texteinfuegen.h"
#include "base/ini.h"
#include "dialogs/gui/dialograhmen.h"
#include "dialogs/zoomtext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

int laengeCrLf(const QString &text)
{
    // This is the length the text would have with CR LF breaks. "ab\ncd" gives 5 + 1 = 6.
    return int(text.size() + text.count(u'\n'));
}

QRect inTwips(const QRect &r)
{
    // Each coordinate is scaled to twips for ZoomGeometrie; px in the constructor converts back
    // with rounding.
    return QRect(r.x() * TwipsJePixel, r.y() * TwipsJePixel, r.width() * TwipsJePixel, r.height() * TwipsJePixel);
}

} // namespace

bool ZoomTextZeigen(QWidget *hauptfenster, const QString &titel, QString &text, int maxLaenge, int selStart,
                    int selLaenge, const QFont &schrift)
{
    ZoomText zoom(hauptfenster);
    // At this point the box is still empty. Setting the text afterwards fires textChanged, so a
    // text longer than maxLaenge is cut from its end as soon as it is loaded.
    zoom.setMaxLaenge(maxLaenge);
    QString inhalt = text;
    inhalt.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    zoom.Text->setPlainText(inhalt);
    // Positions in the CR LF text become positions in the box, where a break is one character.
    const auto position = [&text, &inhalt](int crlf) {
        const int p = qBound(0, crlf, int(text.size()));
        return qBound(0, p - int(QStringView(text).left(p).count(QStringLiteral("\r\n"))), int(inhalt.size()));
    };
    QTextCursor c = zoom.Text->textCursor();
    c.setPosition(position(selStart));
    // A negative length counts as 0. The anchor is the start and the cursor the end of the
    // selection.
    c.setPosition(position(selStart + qMax(0, selLaenge)), QTextCursor::KeepAnchor);
    zoom.Text->setTextCursor(c);
    // The message field's font wins over the stored size.
    QFont f = zoom.Text->font();
    f.setFamily(schrift.family());
    // A pixel-sized font has no point size, and then the stored ZoomFntSize stays in force.
    if (schrift.pointSizeF() > 0)
        f.setPointSizeF(schrift.pointSizeF());
    f.setBold(schrift.bold());
    f.setItalic(schrift.italic());
    zoom.Text->setFont(f);
    zoom.setWindowTitle(titel);
    zoom.exec();
    // Abbruch is the only cancel signal read here. The close box runs befOk_Click, which clears
    // it, so its edits come back. On cancel, text is left untouched.
    if (zoom.Abbruch->isChecked())
        return false;
    text = zoom.textCrLf();
    return true;
}

bool ZoomTextBearbeiten(QWidget *hauptfenster, QPlainTextEdit *meldung, const QString &datum, int maxLaenge)
{
    // A null field returns false without showing anything.
    if (!meldung)
        return false;
    QString text = meldung->toPlainText();
    const QTextCursor quelle = meldung->textCursor();
    const QString vorher = text.left(quelle.selectionStart());
    const QString auswahl = text.mid(quelle.selectionStart(), quelle.selectionEnd() - quelle.selectionStart());
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The selection is converted by adding one character for each '\n' before it and inside it.
    // For "a\nbc" with "bc" selected, this gives start 3 and length 2, matching "a\r\nbc".
    if (!ZoomTextZeigen(hauptfenster, QStringLiteral("Zoom (Dorvel-Meldung für den ") + datum + QLatin1Char(')'), text,
                        maxLaenge, int(vorher.size() + vorher.count(u'\n')), int(auswahl.size() + auswahl.count(u'\n')),
                        meldung->font()))
        return false;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    meldung->setPlainText(text);
    // The caret goes to the end, so the original selection is not restored.
    meldung->moveCursor(QTextCursor::End);
    return true;
}

ZoomText::ZoomText(QWidget *hauptfenster)
    : QDialog(hauptfenster, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ZoomText"));
    setWindowTitle(QStringLiteral("Zoom"));
    setModal(true);
    setSizeGripEnabled(true);

    Text = new QPlainTextEdit(this);
    Text->setObjectName(QStringLiteral("Text"));
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The filter catches Ctrl+D and Ctrl+U. The textChanged connection cuts typing or pasting past
    // the limit immediately.
    Text->installEventFilter(this);
    connect(Text, &QPlainTextEdit::textChanged, this, &ZoomText::laengeBegrenzen);

    befOk = new QPushButton(QStringLiteral("&Ok"), this);
    befOk->setObjectName(QStringLiteral("befOk"));
    befOk->setAutoDefault(false);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    connect(befOk, &QPushButton::clicked, this, &ZoomText::befOk_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &ZoomText::befAbbrechen_Click);

    static const char *const tipps[3] = {"Schrift kleiner", "Schrift größer", "Schriftgröße auf 12"};
    for (int i = 0; i < 3; ++i) {
        befFontSize[i] = new QPushButton(this);
        befFontSize[i]->setObjectName(QStringLiteral("befFontSize_%1").arg(i));
        befFontSize[i]->setToolTip(QString::fromUtf8(tipps[i]));
        befFontSize[i]->setAutoDefault(false);
        // The lambda binds the button's index: 0 smaller, 1 larger, 2 twelve, matching the tipps
        // order.
        connect(befFontSize[i], &QPushButton::clicked, this, [this, i] { befFontSize_Click(i); });
    }
    befFontSize[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    befFontSize[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    befFontSize[2]->setText(QStringLiteral("12"));

    Abbruch = new QCheckBox(QStringLiteral("Abbruch"), this);
    Abbruch->setObjectName(QStringLiteral("Abbruch"));
    // The hidden box only carries the cancel result, which ZoomTextZeigen reads after exec.
    Abbruch->hide();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    static const char *const schluessel[3] = {"Status", "Position", "Prozent"};
    static const char *const panelTipps[3] = {"Allgemeiner Hinweis", "Aktuelle Position", "Auslastung der Eingabe"};
    for (int p = 0; p < 3; ++p) {
        m_panels[p] = new QLabel(StatusBar);
        m_panels[p]->setObjectName(QString::fromLatin1(schluessel[p]));
        m_panels[p]->setToolTip(QString::fromUtf8(panelTipps[p]));
        m_panels[p]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // Only the Status panel stretches. Panel finds the panels through these object names.
        StatusBar->addWidget(m_panels[p], p == 0 ? 1 : 0);
    }

    // The buttons stand at the right of the text, the three size buttons side by side
    // under Abbrechen in the order smaller, 12, larger.
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(befOk);
    knoepfe->addWidget(befAbbrechen);
    auto *groessen = new QHBoxLayout;
    groessen->setSpacing(0);
    groessen->addWidget(befFontSize[0]);
    groessen->addWidget(befFontSize[2]);
    groessen->addWidget(befFontSize[1]);
    for (QPushButton *b : befFontSize)
        b->setMinimumWidth(10), b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    knoepfe->addLayout(groessen);
    knoepfe->addStretch(1);
    auto *oben = new QHBoxLayout;
    oben->addWidget(Text, 1);
    oben->addLayout(knoepfe);
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(8, 8, 8, 0);
    haupt->addLayout(oben, 1);
    haupt->addWidget(StatusBar);

    // Load: size and place from the main window, then the stored font size.
    QScreen *schirm = hauptfenster ? hauptfenster->screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = schirm ? schirm->geometry() : QRect(0, 0, 1024, 768);
    const QRect haupt2 = hauptfenster ? hauptfenster->window()->frameGeometry() : flaeche;
    const QRect platz = ZoomGeometrie(inTwips(haupt2), inTwips(flaeche).size());
    const auto px = [](int twips) { return int(std::lround(double(twips) / TwipsJePixel)); };
    resize(qMax(200, px(platz.width())), qMax(150, px(platz.height())));
    move(px(platz.x()), px(platz.y()));
    // "1300" is the fallback when the key is absent; only a positive converted size changes the
    // font.
    const double gespeichert = ZoomGespeicherteGroesse(IniLesen(QString(), QString(), QStringLiteral("ZoomFntSize"),
                                                                QStringLiteral("1300")));
    if (gespeichert > 0)
        schriftSetzen(gespeichert);
    DialogSymbolUebernehmen(this, hauptfenster);

    ZeitInfo = new QTimer(this);
    ZeitInfo->setInterval(750);
    connect(ZeitInfo, &QTimer::timeout, this, &ZoomText::ZeitInfo_Timer);
    ZeitInfo->start();
    // Calling the handler once right away fills the panels before the first tick.
    ZeitInfo_Timer();
}

QLabel *ZoomText::Panel(const QString &schluessel) const
{
    // This is a linear search by object name; an unknown key gives nullptr.
    for (QLabel *p : m_panels)
        if (p->objectName() == schluessel)
            return p;
    return nullptr;
}

void ZoomText::setMaxLaenge(int laenge)
{
    // A negative limit becomes 0, meaning no limit. The current text is cut to the new limit at
    // once and the status is refreshed.
    m_maxLaenge = qMax(0, laenge);
    laengeBegrenzen();
    ZeitInfo_Timer();
}

QString ZoomText::textCrLf() const
{
    QString text = Text->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

int ZoomText::caretCrLf() const
{
    const int position = Text->textCursor().position();
    // Each line break before the caret is two characters in the stored form.
    return position + Text->document()->findBlock(position).blockNumber();
}

double ZoomText::schriftGroesse() const
{
    return Text->font().pointSizeF();
}

void ZoomText::schriftSetzen(double groesse)
{
    QFont f = Text->font();
    f.setPointSizeF(groesse);
    Text->setFont(f);
}

void ZoomText::laengeBegrenzen()
{
    // m_begrenzen stops re-entry, since setPlainText below fires textChanged, which calls back
    // here.
    if (m_begrenzen || m_maxLaenge <= 0)
        return;
    QString text = Text->toPlainText();
    if (laengeCrLf(text) <= m_maxLaenge)
        return;
    // What goes beyond the allowed length is cut off at the end, as the message field does.
    const int caret = Text->textCursor().position();
    // This chops one character at a time; dropping a '\n' frees two. With a limit of 5, "ab\ncd"
    // (6) becomes "ab\nc" (5).
    while (laengeCrLf(text) > m_maxLaenge)
        text.chop(1);
    m_begrenzen = true;
    Text->setPlainText(text);
    QTextCursor c = Text->textCursor();
    // The caret returns to its old place, or to the new end if that place was cut off.
    c.setPosition(qMin(caret, int(text.size())));
    Text->setTextCursor(c);
    m_begrenzen = false;
}

void ZoomText::befOk_Click()
{
    // Only Ok and the close box store the size. Abbruch is cleared so ZoomTextZeigen reports
    // success.
    IniSchreiben(QString(), QString(), QStringLiteral("ZoomFntSize"), ZoomGroesseAlsText(schriftGroesse()));
    Abbruch->setChecked(false);
    m_schliessen = true;
    done(QDialog::Accepted);
    m_schliessen = false;
}

void ZoomText::befAbbrechen_Click()
{
    // Ticking Abbruch makes ZoomTextZeigen return false and leave the caller's text alone.
    Abbruch->setChecked(true);
    m_schliessen = true;
    done(QDialog::Rejected);
    m_schliessen = false;
}

void ZoomText::reject()
{
    befAbbrechen_Click();
}

void ZoomText::befFontSize_Click(int index)
{
    const double jetzt = schriftGroesse();
    // 12 is set directly; smaller and larger are computed from the current size. Focus returns to
    // the text so typing can go on.
    if (index == 2)
        schriftSetzen(12);
    else if (index == 0)
        schriftSetzen(ZoomSchriftKleiner(jetzt));
    else if (index == 1)
        schriftSetzen(ZoomSchriftGroesser(jetzt));
    Text->setFocus();
}

void ZoomText::ZeitInfo_Timer()
{
    const ZoomStatus s = ZoomStatusTexte(textCrLf(), caretCrLf(), m_maxLaenge);
    // Position and its tooltip are rewritten only when the position text changes; the share and
    // "Bereit" are set on every tick.
    if (m_panels[1]->text() != s.position) {
        m_panels[1]->setText(s.position);
        m_panels[1]->setToolTip(s.positionTipp);
    }
    m_panels[2]->setText(s.prozent);
    m_panels[0]->setText(QStringLiteral("Bereit"));
}

bool ZoomText::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Text && ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // The keypad flag is masked out, so exactly Ctrl (no Shift or Alt) is needed. The key is
        // consumed after inserting date or time plus a blank, and the length limit may cut the
        // insertion.
        const Qt::KeyboardModifiers mod = taste->modifiers() & ~Qt::KeypadModifier;
        if (mod == Qt::ControlModifier && (taste->key() == Qt::Key_D || taste->key() == Qt::Key_U)) {
            const QString einfuegen = taste->key() == Qt::Key_D ? platform::dateText(platform::today())
                                                                : platform::timeText(platform::now().time());
            TextEinfuegen(Text, einfuegen + QLatin1Char(' '));
            return true;
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void ZoomText::closeEvent(QCloseEvent *ereignis)
{
    // The close box keeps the edits, as Ok does.
    if (!m_schliessen && isVisible()) {
        // A close of a dialog that is not visible, or one started by done, passes to QDialog
        // unchanged.
        ereignis->ignore();
        befOk_Click();
        return;
    }
    QDialog::closeEvent(ereignis);
}
