// dorvel: the output program. Shows once a day (or on demand) the appointments that are
// due, with the feed-file texts, and can serve as a silent HTML page generator.
#include "base/beibedarf.h"
#include "base/dialog.h"
#include "base/programm.h"
#include "output/ausgabelauf.h"
#include "output/export.h"
#include "output/gui/fensterteil.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <dlfcn.h>
#include <malloc.h>
#include <memory>

namespace {

// The window part, a module beside the program, loaded at its first need.
struct Fensterteil {
    decltype(&DorvelFensterteilStarten) starten = nullptr;
    decltype(&DorvelFenster) fenster = nullptr;
};

const Fensterteil &fensterteil()
{
    static const Fensterteil teil = [] {
        Fensterteil t;
        const QByteArray pfad = QFile::encodeName(QCoreApplication::applicationDirPath()) + "/dorvel-fenster.so";
        if (void *modul = dlopen(pfad.constData(), RTLD_NOW)) {
            t.starten = reinterpret_cast<decltype(t.starten)>(dlsym(modul, "DorvelFensterteilStarten"));
            t.fenster = reinterpret_cast<decltype(t.fenster)>(dlsym(modul, "DorvelFenster"));
        }
        if (!t.starten || !t.fenster) {
            const char *fehler = dlerror();
            std::fprintf(stderr, "dorvel: %s\n", fehler ? fehler : "dorvel-fenster.so ist unvollständig");
            t = Fensterteil();
        }
        return t;
    }();
    return teil;
}

// The application object of the moment (the window part replaces the first one), and the
// window before it, go when main returns.
struct Aufraeumen {
    std::unique_ptr<AusgabeAnzeige> &fenster;
    ~Aufraeumen()
    {
        fenster.reset();
        delete QCoreApplication::instance();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // A run reads the whole table, sorts it and builds the page in a few large blocks
    // that come and go; memory that is given back and asked for again costs a page fault
    // per page each time, so freed memory stays with the process for its short life.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    // A run without a window goes without the window system; the window part replaces
    // this application object when a window is needed after all.
    new QCoreApplication(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
    Ausgabelauf lauf(AusgabeSchalter::aus(Befehlszeile()));
    std::unique_ptr<AusgabeAnzeige> fenster;
    const Aufraeumen aufraeumen{fenster};
    const auto fensterteilStarten = [&argc, argv] {
        if (fensterteil().starten)
            fensterteil().starten(&argc, argv);
    };

    if (AlsSeitengenerator()) {
        // A page generator writes its page and ends. Its window appears only when the run
        // goes on after the export (a failed export, say), and a service that needs the
        // window system (a box, a sound, opening the page) brings it up first.
        FensterteilBeiBedarf(fensterteilStarten);
        lauf.FensterBeschaffen = [&fenster](Ausgabelauf &l) -> AusgabeAnzeige * {
            FensterteilBereitstellen();
            if (!fensterteil().fenster)
                return nullptr;
            fenster.reset(fensterteil().fenster(&l));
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
        if (!fensterteil().fenster)
            return 1;
        fensterteilStarten();
        fenster.reset(fensterteil().fenster(&lauf));
        if (!lauf.Starten())
            return 0;
        fenster->Zeigen();
    }
    return QCoreApplication::exec();
}
