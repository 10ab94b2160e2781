#include "base/klang.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/paths.h"

#include <QFile>
#include <QSet>

#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

// True for a file that begins as a wave (RIFF ... WAVE) or Ogg file: what a player decodes.
bool klangdateiArt(const QString &pfad)
{
    const int fd = openRegularFile(pfad, O_RDONLY, nullptr);
    if (fd < 0)
        return false;
    char puffer[12] = {};
    const ssize_t n = ::read(fd, puffer, sizeof puffer);
    ::close(fd);
    const QByteArray kopf(puffer, n > 0 ? qsizetype(n) : 0);
    return (kopf.startsWith("RIFF") && kopf.mid(8, 4) == "WAVE") || kopf.startsWith("OggS");
}

// With $QUENDRA_KLANG naming a file, every sound request is written to it as one line
// ("SYSTEM <theme name> <beep type>", "DATEI <path>", "STOPP") and nothing sounds:
// unattended runs and whole-program tests.
KlangSpieler protokollSpieler(const QString &datei)
{
    auto zeile = [datei](const QString &text) {
        platform::appendFile(datei, platform::toCp1252(text + QStringLiteral("\r\n")));
    };
    KlangSpieler s;
    s.systemKlang = [zeile](const QString &thema, int beep) {
        zeile(QStringLiteral("SYSTEM ") + thema + u' ' + QString::number(beep));
    };
    s.dateiSpielen = [zeile](const QString &pfad) {
        zeile(QStringLiteral("DATEI ") + pfad);
        return klangdateiArt(pfad) ? 0 : 321;
    };
    s.anhalten = [zeile] { zeile(QStringLiteral("STOPP")); };
    return s;
}

KlangSpieler &installiert()
{
    static KlangSpieler s;
    return s;
}

const KlangSpieler &spieler()
{
    static const QString datei = qEnvironmentVariable("QUENDRA_KLANG");
    if (!datei.isEmpty()) {
        static const KlangSpieler p = protokollSpieler(datei);
        return p;
    }
    return installiert();
}

struct SystemKlang {
    const char *name;
    const char *thema;
    int beep;
};

// The six system sounds with their desktop theme names and classic beep types.
const SystemKlang kSystemKlaenge[] = {
    {"#RingOut", "phone-outgoing-calling", 48},
    {"#RingIn", "phone-incoming-call", 32},
    {"#SystemExclamation", "dialog-warning", 48},
    {"#SystemQuestion", "dialog-question", 32},
    {"#SystemHand", "dialog-error", 16},
    {"#SystemAsterisk", "dialog-information", 64},
};

// The closing request after each system sound and for a name that leads to no file:
// silence, stopping a wave file that still plays.
void abschliessen()
{
    if (const auto anhalten = spieler().anhalten)
        anhalten();
}

} // namespace

bool systemKlangFuer(const QString &name, QString &themenName, int &beepTyp)
{
    for (const SystemKlang &k : kSystemKlaenge) {
        if (name == QLatin1String(k.name)) {
            themenName = QLatin1String(k.thema);
            beepTyp = k.beep;
            return true;
        }
    }
    return false;
}

KlangSpieler setKlangSpieler(KlangSpieler neu)
{
    KlangSpieler alt = std::move(installiert());
    installiert() = std::move(neu);
    return alt;
}

} // namespace platform

void KlangAusgeben(const QString &name)
{
    QString n = name;
    if (n.startsWith(u'#')) {
        QString thema;
        int beep = 0;
        if (platform::systemKlangFuer(n, thema, beep)) {
            if (const auto klang = platform::spieler().systemKlang)
                klang(thema, beep);
            platform::abschliessen();
            return;
        }
        n = IniLesen(QStringLiteral("Win.ini"), QStringLiteral("Sounds"), n.mid(1), QString());
        const qsizetype komma = n.indexOf(u',');
        if (komma >= 0)
            n.truncate(komma);
    }
    // Names from Windows settings may use "\" separators.
    n = platform::slashes(n.trimmed());
    if (DateiVorhanden(n)) {
        const auto spielen = platform::spieler().dateiSpielen;
        if (!spielen)
            return;
        const QString datei = platform::resolve(n);
        const int fehler = spielen(datei);
        // Once per file and run: an alarm that repeats the sound does not repeat the box.
        static QSet<QString> gemeldet;
        if (fehler > 0 && fehler != 76 && !gemeldet.contains(datei)) {
            gemeldet.insert(datei);
            FehlerMelden(fehler, QStringLiteral("Fehler bei Tonausgabe"));
        }
        return;
    }
    platform::abschliessen();
}
