/*
 * Builds the modal about box as a fixed-size dialog whose positions are given in twips and turned
 * into pixels. The dialog is widened when the caption needs more room, and every child is shifted
 * by m_versatz so the contents stay centred. It shows the owner window's icon or a fallback
 * emblem, a read-only system-information text and two buttons, and paintEvent draws the product
 * name over the same shifted area. Space, Esc, Return and Enter close it, whether the dialog or
 * one of its filtered children gets the key.
 */
#include "entry/gui/infofenster.h"

#include "base/dialog.h"
#include "base/gui/festerrahmen.h"
#include "base/hilfe.h"
#include "entry/gui/bilder.h"
#include "entry/gui/formautomatik.h"
#include "entry/infotext.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace
{

// 15 twips per pixel, rounded: the design width of 5925 twips gives 395 px.
int px(int twips)
{
    return qRound(twips / 15.0);
}

// The form's design width in twips.
constexpr int kBreite = 5925;

} // namespace

Info::Info(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(InfoTitel(platform::applicationTitle()));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // As wide as the caption needs; the contents stay centred at their own width.
    const int breite = qMax(px(kBreite), TitelBreite(this));
    // Half the extra width. Example: if the caption needs 455 px, then (455 - 395) / 2 = 30, and
    // every child's x grows by 30.
    m_versatz = (breite - px(kBreite)) / 2;
    setFixedSize(breite, px(4470));
    // The dialog is centred in the primary screen's available area; without a screen it keeps Qt's
    // default position.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    auto *rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setGeometry(m_versatz + px(240), px(1320), px(720), px(720));
    Emblem = new QLabel(rahmen);
    Emblem->setObjectName(QStringLiteral("Emblem"));
    // The label sits 2 px inside the frame's border: a 720-twip (48 px) frame leaves a 44 × 44
    // label.
    Emblem->setGeometry(2, 2, rahmen->width() - 4, rahmen->height() - 4);
    Emblem->setAlignment(Qt::AlignCenter);
    // The icon comes from the owner's top-level window, or from the application without an owner;
    // a null icon falls back to EmblemBild(32).
    const QIcon symbol = owner ? owner->window()->windowIcon() : QApplication::windowIcon();
    Emblem->setPixmap(symbol.isNull() ? EmblemBild(32) : symbol.pixmap(32, 32));

    SysInfo = new QPlainTextEdit(this);
    SysInfo->setObjectName(QStringLiteral("SysInfo"));
    SysInfo->setReadOnly(true);
    SysInfo->setFrameShape(QFrame::NoFrame);
    SysInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SysInfo->setFocusPolicy(Qt::NoFocus);
    QPalette pal = SysInfo->palette();
    // The text area takes the button colour as its background, so it blends with the dialog face.
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    SysInfo->setPalette(pal);
    QFont klein(QStringLiteral("Small Fonts"));
    klein.setPointSizeF(6.75);
    SysInfo->setFont(klein);
    SysInfo->setGeometry(m_versatz + px(1200), px(1320), px(4485), px(1800));
    SysInfo->setPlainText(InfoZeilen(InfoAngabenErmitteln()));

    befLizenz = new QPushButton(QStringLiteral("Nutzung / AGB..."), this);
    befLizenz->setObjectName(QStringLiteral("befLizenz"));
    befLizenz->setGeometry(m_versatz + px(1200), px(3360), px(1800), px(420));
    befAbbrechen = new QPushButton(QStringLiteral("Ok"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setGeometry(m_versatz + px(3885), px(3360), px(1800), px(420));
    befAbbrechen->setDefault(true);

    connect(befAbbrechen, &QPushButton::clicked, this, &QDialog::accept);
    // After WerbungZeigen returns, focus goes back to Ok so the closing keys work again.
    connect(befLizenz, &QPushButton::clicked, this, [this] {
        WerbungZeigen();
        befAbbrechen->setFocus();
    });
    befAbbrechen->setFocus();
    // Keys sent to these children pass through eventFilter, so they close the dialog just like
    // keys that reach keyPressEvent.
    for (QWidget *w :
         {static_cast<QWidget *>(befLizenz), static_cast<QWidget *>(befAbbrechen), static_cast<QWidget *>(SysInfo)})
        w->installEventFilter(this);
}

bool Info::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(e)->key();
        // Returning true swallows the key, so a focused button does not also react to Space or
        // Enter.
        if (taste == Qt::Key_Space || taste == Qt::Key_Escape || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Info::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The painter is shifted by the same offset as the children, and it gets the design width
    // rather than the widened width, so the name lines up with the contents.
    p.translate(m_versatz, 0);
    ProduktNameZeichnen(p, px(kBreite));
}

void Info::keyPressEvent(QKeyEvent *e)
{
    // The form sees every key first: Space, Esc and Enter close it.
    switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

// The dialog lives on the stack and is destroyed when this function returns; FormZeigen also
// receives the system-information text.
void InfoZeigen(QWidget *owner)
{
    Info form(owner);
    FormZeigen(form, form.SysInfo->toPlainText());
}
