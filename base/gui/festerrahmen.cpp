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

    QLayout *layout = fenster->layout();
    const bool folgtInhalt = layout && layout->sizeConstraint() == QLayout::SetFixedSize;
    // A layout that sets minimum or maximum itself would undo the fixed size at its next pass.
    if (layout && !folgtInhalt && layout->sizeConstraint() != QLayout::SetDefaultConstraint)
        layout->setSizeConstraint(QLayout::SetDefaultConstraint);

    QSize groesse = fenster->size();
    // A window sized by its contents keeps that size; the others widen for their caption.
    const int titel = folgtInhalt ? 0 : TitelBreite(fenster);
    if (groesse.width() < titel) {
        const int mehr = titel - groesse.width();
        groesse.setWidth(titel);
        // A window already placed keeps its centre, and stays on the screen.
        if (fenster->testAttribute(Qt::WA_Moved)) {
            QPoint ecke = fenster->pos() - QPoint(mehr / 2, 0);
            if (const QScreen *schirm = fenster->screen()) {
                const QRect flaeche = schirm->availableGeometry();
                ecke.setX(qMin(ecke.x(), flaeche.right() + 1 - groesse.width() - 2 * kRandSchaetzung));
                ecke.setX(qMax(ecke.x(), flaeche.left()));
            }
            fenster->move(ecke);
        }
    }
    if (fenster->minimumSize() != groesse || fenster->maximumSize() != groesse)
        fenster->setFixedSize(groesse);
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
    int breite = fm.horizontalAdvance(fenster->windowTitle()) + 4 * knopf + 4 * fm.averageCharWidth();
    const QScreen *schirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (schirm)
        breite = qMin(breite, schirm->availableGeometry().width() - 2 * kRandSchaetzung);
    return breite;
}
