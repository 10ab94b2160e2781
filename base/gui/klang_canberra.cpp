/*
 * Plays theme sounds and wave files on the desktop's sound system through one libcanberra context
 * made at first use, and installs these functions as the program's sound player. Theme sounds and
 * files play under separate ids, so cancelling the one leaves the other playing. A theme name that
 * is not found falls back to the bell event, and any failure other than disabled sounds rings the
 * window system's bell. File playback reports only refusals that concern the file, as a run-time
 * error number, and 0 otherwise.
 */
#include "base/gui/klang_canberra.h"

#include "base/klang.h"

#include <QApplication>
#include <QFile>

#include <canberra.h>

namespace platform {
namespace {

// Separate ids, so stopping a wave file leaves a theme sound alone.
constexpr uint32_t kSystemId = 1;
constexpr uint32_t kDateiId = 2;

ca_context *kontext()
{
    // Created once on the first call and kept for the program's life; a failed creation stays
    // nullptr, so every later call does nothing or beeps.
    static ca_context *c = [] {
        ca_context *neu = nullptr;
        if (ca_context_create(&neu) != CA_SUCCESS)
            return static_cast<ca_context *>(nullptr);
        const QByteArray name = QApplication::applicationName().toUtf8();
        // The sound server needs an application name; a fixed one is used when the application has
        // none.
        ca_context_change_props(neu, CA_PROP_APPLICATION_NAME, name.isEmpty() ? "Dorvel" : name.constData(),
                                nullptr);
        return neu;
    }();
    return c;
}

void systemKlang(const QString &thema, int)
{
    ca_context *c = kontext();
    // Without a context r stays a failure, so the beep below still rings.
    int r = CA_ERROR_NODRIVER;
    if (c) {
        const QByteArray id = thema.toUtf8();
        r = ca_context_play(c, kSystemId, CA_PROP_EVENT_ID, id.constData(), nullptr);
        if (r == CA_ERROR_NOTFOUND)
            r = ca_context_play(c, kSystemId, CA_PROP_EVENT_ID, "bell", nullptr);
    }
    // Disabled means the user turned event sounds off, so no beep replaces it.
    if (r != CA_SUCCESS && r != CA_ERROR_DISABLED)
        QApplication::beep();
}

// The run-time error number of a refusal that concerns the file; a missing or busy sound
// device is no error.
int dateiFehler(int r)
{
    switch (r) {
    case CA_ERROR_CORRUPT:
    case CA_ERROR_NOTSUPPORTED:
    case CA_ERROR_TOOBIG:
        return 321;
    case CA_ERROR_ACCESS:
        return 70;
    case CA_ERROR_IO:
        return 57;
    case CA_ERROR_OOM:
        return 7;
    default:
        return 0;
    }
}

int dateiSpielen(const QString &datei)
{
    ca_context *c = kontext();
    if (!c)
        return 0;
    // The file sound still playing is cancelled first, so at most one file plays at a time.
    ca_context_cancel(c, kDateiId);
    const QByteArray pfad = QFile::encodeName(datei);
    return dateiFehler(ca_context_play(c, kDateiId, CA_PROP_MEDIA_FILENAME, pfad.constData(), nullptr));
}

void anhalten()
{
    if (ca_context *c = kontext())
        ca_context_cancel(c, kDateiId);
}

} // namespace

void KlangSpielerInstallieren()
{
    KlangSpieler s;
    s.systemKlang = systemKlang;
    s.dateiSpielen = dateiSpielen;
    s.anhalten = anhalten;
    setKlangSpieler(std::move(s));
}

} // namespace platform
