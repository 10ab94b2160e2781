// dorvel: the output program. Shows once a day (or on demand) the appointments that are
// due, with the feed-file texts, and can serve as a silent HTML page generator.
#include "base/beibedarf.h"
#include "base/dialog.h"
#include "base/programm.h"
#include "output/ausgabelauf.h"
#include "output/export.h"
#include "output/gui/fensterteil.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // A run without a window goes without the window system; the window part replaces
    // this application object when a window is needed after all.
    new QCoreApplication(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
    Ausgabelauf lauf(AusgabeSchalter::aus(Befehlszeile()));
    std::unique_ptr<AusgabeAnzeige> fenster;
    const auto fensterteilStarten = [&argc, argv] { DorvelFensterteilStarten(&argc, argv); };

    if (AlsSeitengenerator()) {
        // A page generator writes its page and ends. Its window appears only when the run
        // goes on after the export (a failed export, say), and a service that needs the
        // window system (a box, a sound, opening the page) brings it up first.
        FensterteilBeiBedarf(fensterteilStarten);
        lauf.FensterBeschaffen = [&](Ausgabelauf &l) {
            fensterteilStarten();
            fenster.reset(DorvelFenster(&l));
            fenster->BefehleFreigeben();
            fenster->Vorbereiten();
            return fenster.get();
        };
        if (!lauf.Starten())
            return 0;
        lauf.Ausgeben();
        if (!fenster)
            return 0;
    } else {
        fensterteilStarten();
        fenster.reset(DorvelFenster(&lauf));
        if (!lauf.Starten())
            return 0;
        fenster->Zeigen();
    }
    const int ergebnis = QCoreApplication::exec();
    fenster.reset();
    delete QCoreApplication::instance();
    return ergebnis;
}
