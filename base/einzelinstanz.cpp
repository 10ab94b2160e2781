#include "base/einzelinstanz.h"

#include "base/dialog.h"
#include "base/ini.h"
#include "base/lokalkanal.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>

namespace {

QPointer<platform::LocalListener> g_server;
// The name this process listens on ("" while it listens on none).
QString g_belegt;

std::function<void()> &nachVorneAktion()
{
    static std::function<void()> f;
    return f;
}

const QByteArray kNachVorne = QByteArrayLiteral("nachVorne");

void nachVorneHolen()
{
    if (nachVorneAktion())
        nachVorneAktion()();
    emit EinzelInstanzMelder::instanz()->nachVorneGeholt();
}

// The socket lives in the private per-user temporary folder. Where that path is too long
// for a socket address, listening fails and this program runs as if it were the only
// instance, as after any failure to listen.
bool lauschen(const QString &name)
{
    auto *server = new platform::LocalListener(QCoreApplication::instance());
    if (!server->listen(platform::localSocketPath(name))) {
        delete server;
        return false;
    }
    g_server = server;
    g_belegt = name;
    QObject::connect(server, &platform::LocalListener::lineReceived, server, [](const QByteArray &zeile) {
        if (zeile == kNachVorne)
            nachVorneHolen();
    });
    return true;
}

} // namespace

QString EinzelInstanzName()
{
    // One instance per program file: the same program of another installation is another one.
    const QByteArray ordner = QDir(ProgrammOrdner()).canonicalPath().toUtf8();
    const QString kennung =
        QString::fromLatin1(QCryptographicHash::hash(ordner, QCryptographicHash::Sha1).toHex().left(10));
    QString benutzer = platform::loginName();
    benutzer.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QStringLiteral("quendra-%1-%2-%3").arg(platform::programName().toLower(), benutzer, kennung);
}

bool EinzelInstanzSichern()
{
    const QString dud = platform::resolveIn(ProgrammOrdner(), QStringLiteral("DudUvuvi.ini"));
    const QString aus = IniLesen(dud, QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"), QStringLiteral("0"));
    IniSchreiben(dud, QStringLiteral("Allgemein"), QStringLiteral("NoInstanceWatch"), aus);
    if (Val(aus) == 1)
        return true;
    if (g_server)
        return true;

    const QString name = EinzelInstanzName();
    // Two starts at the same moment: one listens, the other finds it.
    QLockFile sperre(TempOrdner() + QLatin1Char('/') + name + QStringLiteral(".lock"));
    sperre.setStaleLockTime(10000);
    sperre.tryLock(5000);

    // A running instance answers at once; the same limit as ever for a busy one.
    if (platform::localSocketSend(platform::localSocketPath(name), kNachVorne + '\n', 1000)) {
        // This instance must not find itself any more; the running one comes to the front.
        platform::setApplicationTitle(QStringLiteral("#XYZDummy"));
        sperre.unlock();
        ProgrammSofortBeenden(0);
        return false;
    }
    lauschen(name);
    return true;
}

void setEinzelInstanzNachVorne(std::function<void()> nachVorne)
{
    nachVorneAktion() = std::move(nachVorne);
}

void EinzelInstanzNeuAnmelden()
{
    if (g_belegt.isEmpty() || (g_server && g_server->parent() == QCoreApplication::instance()))
        return;
    // The old server went with the old application object and gave its name free.
    delete g_server.data();
    lauschen(g_belegt);
}

EinzelInstanzMelder *EinzelInstanzMelder::instanz()
{
    static EinzelInstanzMelder m;
    return &m;
}
