#include "base/gui/festerrahmen.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowFlags kKnoepfe = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                                     | Qt::WindowFullscreenButtonHint;

// A frame the window manager has not drawn yet is reckoned at this width on each side.
constexpr int kRandSchaetzung = 8;

// Widened from alteBreite, a window already placed keeps its centre and stays on the screen.
void mitteHalten(QWidget *fenster, int alteBreite)
{
    const int mehr = fenster->width() - alteBreite;
    if (mehr <= 0 || !fenster->testAttribute(Qt::WA_Moved))
        return;
    QPoint ecke = fenster->pos() - QPoint(mehr / 2, 0);
    if (const QScreen *schirm = fenster->screen()) {
        const QRect flaeche = schirm->availableGeometry();
        ecke.setX(qMin(ecke.x(), flaeche.right() + 1 - fenster->width() - 2 * kRandSchaetzung));
        ecke.setX(qMax(ecke.x(), flaeche.left()));
    }
    fenster->move(ecke);
}

// The room that titelRaumGeben put on either side of a window's contents.
constexpr char kTitelRand[] = "_quendra_titelRand";

// A layout that fixes its window to the size its contents need would undo any other size
// at its next pass; so the room the caption needs beyond the contents goes into the
// window's contents margins, half on either side, which that layout adds to its size.
// True when the margins changed.
bool titelRaumGeben(QWidget *fenster, QLayout *layout)
{
    const QMargins alt = fenster->contentsMargins();
    const QMargins eigen = fenster->property(kTitelRand).value<QMargins>();
    const QMargins grund = alt - eigen;
    const int inhalt = layout->sizeHint().width() + grund.left() + grund.right();
    const int mehr = qMax(0, TitelBreite(fenster) - inhalt);
    const QMargins neu(mehr / 2, 0, mehr - mehr / 2, 0);
    if (neu == eigen)
        return false;
    fenster->setProperty(kTitelRand, QVariant::fromValue(neu));
    fenster->setContentsMargins(grund + neu);
    return true;
}

bool folgtInhalt(const QWidget *fenster)
{
    const QLayout *layout = fenster->layout();
    return layout && layout->sizeConstraint() == QLayout::SetFixedSize;
}

void festmachen(QWidget *fenster)
{
    const Qt::WindowFlags flags = fenster->windowFlags();
    if (flags & kKnoepfe) {
        // Told to the native window directly: setWindowFlags would re-create the window
        // while it is being shown.
        fenster->overrideWindowFlags(flags & ~kKnoepfe);
        if (QWindow *w = fenster->windowHandle())
            w->setFlags(flags & ~kKnoepfe);
    }

    // A message box sizes itself to its text and caption at every show.
    if (qobject_cast<QMessageBox *>(fenster))
        return;

    const int alteBreite = fenster->width();
    QLayout *layout = fenster->layout();
    // A window sized by its contents keeps that size, at least as wide as its caption.
    if (folgtInhalt(fenster)) {
        // Its layout has already run for this show; it runs again at once, before the
        // window manager sees the window.
        if (titelRaumGeben(fenster, layout))
            layout->activate();
        mitteHalten(fenster, alteBreite);
        return;
    }
    // A layout that sets minimum or maximum itself would undo the fixed size at its next pass.
    if (layout && layout->sizeConstraint() != QLayout::SetDefaultConstraint)
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);

    // The others widen for their caption.
    QSize groesse = fenster->size();
    groesse.setWidth(qMax(groesse.width(), TitelBreite(fenster)));
    if (fenster->minimumSize() != groesse || fenster->maximumSize() != groesse)
        fenster->setFixedSize(groesse);
    mitteHalten(fenster, alteBreite);
}

class RahmenDienst : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The show event comes before the window is mapped: the window manager reads the
        // frame from the first map on.
        if (e->type() == QEvent::Show && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (HatFestenRahmen(w))
                festmachen(w);
        }
        // A window sized by its contents whose contents or caption change: this filter runs
        // before its layout handles the request, so the layout's next pass takes the new
        // room for the caption.
        if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::WindowTitleChange) && o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            if (w->isVisible() && HatFestenRahmen(w) && folgtInhalt(w)) {
                const int alteBreite = w->width();
                if (titelRaumGeben(w, w->layout()) && e->type() == QEvent::WindowTitleChange) {
                    w->layout()->activate();
                    mitteHalten(w, alteBreite);
                }
            }
        }
        return false;
    }
};

} // namespace

void FesteRahmenEinrichten()
{
    static QPointer<RahmenDienst> dienst;
    if (dienst || !qApp)
        return;
    dienst = new RahmenDienst(qApp);
    qApp->installEventFilter(dienst);
}

bool HatFestenRahmen(const QWidget *fenster)
{
    return fenster && fenster->isWindow() && fenster->windowType() == Qt::Dialog
           && fenster->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint);
}

int TitelBreite(const QWidget *fenster)
{
    if (!fenster || fenster->windowTitle().isEmpty())
        return 0;
    // The window manager's own font is not known here; its titles are commonly the desktop's
    // text font in bold, a little smaller.
    QFont schrift = QApplication::font();
    schrift.setBold(true);
    const QFontMetrics fm(schrift);
    // Window managers draw the icon and up to three buttons about as wide as the title bar
    // is high, with some space around the text.
    const int knopf = fm.height() + 6;
    const int breite = fm.horizontalAdvance(fenster->windowTitle()) + 4 * knopf + 4 * fm.averageCharWidth();
    return qMin(breite, FensterInnenBreite(fenster));
}

int FensterInnenBreite(const QWidget *fenster)
{
    const QScreen *schirm = fenster && fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    return schirm ? schirm->availableGeometry().width() - 2 * kRandSchaetzung : QWIDGETSIZE_MAX;
}
