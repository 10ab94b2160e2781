#include "base/beibedarf.h"

#include "base/dialog.h"
#include "base/fehler.h"
#include "base/klang.h"
#include "base/oeffnen.h"

namespace {

std::function<void()> &lader()
{
    static std::function<void()> l;
    return l;
}

bool g_geladen = false;

// Takes the stand-ins out and brings the window part up; a window part that installs
// nothing leaves the plain services behind, so no stand-in runs twice.
void bereitstellen()
{
    if (g_geladen)
        return;
    g_geladen = true;
    if (!platform::dialogsAuto()) {
        platform::setMsgBoxHandler({});
        platform::setInputBoxHandler({});
    }
    platform::setKlangSpieler({});
    platform::setUrlOeffner({});
    platform::setTastenAbfrage({}, {});
    setProtokollAusgabe({});
    setProtokollAngabenQuelle({});
    if (lader())
        lader()();
}

// The service installed now (after bereitstellen), put back where it was.
template <typename T>
T aktuell(T (*setzen)(T))
{
    T f = setzen({});
    setzen(f);
    return f;
}

} // namespace

void FensterteilBeiBedarf(std::function<void()> laden)
{
    lader() = std::move(laden);
    g_geladen = false;
    if (!platform::dialogsAuto()) {
        platform::setMsgBoxHandler([](const QString &text, int flags, const QString &titel) {
            bereitstellen();
            return platform::MsgBox(text, flags, titel);
        });
        platform::setInputBoxHandler([](const QString &frage, const QString &titel, const QString &vorschlag) {
            bereitstellen();
            return platform::InputBox(frage, titel, vorschlag);
        });
    }
    platform::KlangSpieler klang;
    klang.systemKlang = [](const QString &thema, int beep) {
        bereitstellen();
        if (const auto f = aktuell(&platform::setKlangSpieler).systemKlang)
            f(thema, beep);
    };
    klang.dateiSpielen = [](const QString &datei) {
        bereitstellen();
        const auto f = aktuell(&platform::setKlangSpieler).dateiSpielen;
        return f ? f(datei) : 0;
    };
    // Nothing plays before the window part is there: stopping needs no player.
    platform::setKlangSpieler(klang);
    platform::setUrlOeffner([](const QUrl &url) {
        bereitstellen();
        return platform::UrlOeffnen(url);
    });
    platform::setTastenAbfrage({}, [] {
        bereitstellen();
        return platform::ShiftKey();
    });
    setProtokollAusgabe([](const QStringList &zeilen) {
        bereitstellen();
        if (const auto f = aktuell(&setProtokollAusgabe))
            f(zeilen);
    });
    setProtokollAngabenQuelle([] {
        bereitstellen();
        const auto f = aktuell(&setProtokollAngabenQuelle);
        return f ? f() : ProtokollAngaben();
    });
}

void FensterteilBereitstellen()
{
    bereitstellen();
}

bool FensterteilGeladen()
{
    return g_geladen;
}
