/*
 * Places tool windows relative to their owner and gives them the icon of the owner's top-level
 * window.
 */
#include "dialogs/gui/dialograhmen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void DialogZentrieren(QWidget *fenster, const QWidget *besitzer)
{
    if (!fenster)
        return;
    QScreen *schirm = besitzer ? besitzer->screen() : fenster->screen();
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    // When no screen is found, the area is taken as 1024 by 768. A hidden owner means the window
    // is centred over the screen.
    const QRect flaeche = schirm ? schirm->geometry() : QRect(0, 0, 1024, 768);
    const QRect ueber = besitzer && besitzer->isVisible() ? besitzer->frameGeometry() : flaeche;
    const QSize groesse = fenster->frameGeometry().size();
    int links = ueber.x() + (ueber.width() - groesse.width()) / 2;
    int oben = ueber.y() + (ueber.height() - groesse.height()) / 2;
    // On a screen 1920 wide (right edge 1919), an 800-wide window at left 1500 would pass the
    // edge, so it moves to left 1120.
    if (links + groesse.width() > flaeche.right() + 1)
        links = flaeche.right() + 1 - groesse.width();
    if (oben + groesse.height() > flaeche.bottom() + 1)
        oben = flaeche.bottom() + 1 - groesse.height();
    fenster->move(qMax(0, links), qMax(0, oben));
}

void DialogSymbolUebernehmen(QWidget *fenster, const QWidget *besitzer)
{
    if (fenster && besitzer)
        fenster->setWindowIcon(besitzer->window()->windowIcon());
}
