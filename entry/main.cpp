// dorvelin: the entry program. Keeps the list of appointments: loads the appointment file
// at start, rolls it forward, and saves it when its window is closed.
#include "base/dialog.h"
#include "base/gui/einzelinstanz.h"
#include "base/gui/hilfefenster.h"
#include "base/gui/meldungen.h"
#include "base/programm.h"
#include "entry/gui/autodruck.h"
#include "entry/gui/bilder.h"
#include "entry/gui/hauptfenster.h"
#include "entry/gui/titel.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

int g_signalPaar[2] = {-1, -1};

// A termination request (logout, shutdown) closes the window like the user does, so the
// list is saved; the handler only wakes the event loop.
void beiBeendenSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPaar[1], &c, 1);
}

void beendenSignalEinrichten()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPaar) != 0)
        return;
    struct sigaction sa = {};
    sa.sa_handler = beiBeendenSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGHUP, &sa, nullptr);
}

} // namespace

int main(int argc, char *argv[])
{
    beendenSignalEinrichten();
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(EmblemBild(32)));
    FensterDiensteEinrichten();
    HilfeFensterEinrichten();

    QPointer<Main> fenster;
    if (g_signalPaar[0] >= 0) {
        auto *melder = new QSocketNotifier(g_signalPaar[0], QSocketNotifier::Read, &app);
        QObject::connect(melder, &QSocketNotifier::activated, &app, [&fenster] {
            char c;
            [[maybe_unused]] const auto n = ::read(g_signalPaar[0], &c, 1);
            // Before the main window exists there is nothing to save.
            if (fenster)
                fenster->close();
            else
                QCoreApplication::exit(0);
        });
    }

    // The title card loads the main window on its first tick.
    Titel titel([&fenster](Qt::WindowStates zustand) {
        fenster = new Main;
        fenster->setAttribute(Qt::WA_DeleteOnClose, false);
        EinzelInstanzFensterSetzen(fenster);
        if (!fenster->Form_Load())
            return false;
        AutoDruck(*fenster);
        fenster->setWindowState(zustand);
        fenster->show();
        return true;
    });
    titel.Form_Load();
    if (titel.programmEnde())
        return 0;
    if (!titel.uebersprungen())
        titel.show();
    const int code = app.exec();
    delete fenster;
    return code;
}
