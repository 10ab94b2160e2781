/*
 * Installs the desktop-services link opener and a query reading the window system's Shift key
 * state into the platform facades.
 */
#include "base/gui/oeffnen.h"

#include "base/oeffnen.h"

#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

void OeffnerInstallieren()
{
    setUrlOeffner([](const QUrl &url) { return QDesktopServices::openUrl(url); });
    setTastenAbfrage(TastenAbfrage(), [] {
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    });
}

} // namespace platform
