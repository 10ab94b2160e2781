#include "base/einzelinstanz.h"

#include "base/dialog.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>

namespace {

QPointer<QLocalServer> g_server;
// The name this process listens on ("" while it listens on none).
QString g_belegt;

std::function<void()> &nachVorneAktion()
{
    static std::function<void()> f;
    return f;
}

const QByteArray kNachVorne = QByteArrayLiteral("nachVorne\n");

void nachVorneHolen()
{
    if (nachVorneAktion())
        nachVorneAktion()();
    emit EinzelInstanzMelder::instanz()->nachVorneGeholt();
}

void verbindungAnnehmen()
{
    while (QLocalSocket *s = g_server->nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        auto lesen = [s] {
            if (s->canReadLine() && s->readLine() == kNachVorne)
                nachVorneHolen();
        };
        QObject::connect(s, &QLocalSocket::readyRead, s, lesen);
        lesen();
    }
}

bool lauschen(const QString &name)
{
    auto *server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name); // left behind by a crashed instance
    if (!server->listen(name)) {
        delete server;
        return false;
    }
    g_server = server;
    g_belegt = name;
    QObject::connect(server, &QLocalServer::newConnection, server, &verbindungAnnehmen);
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

    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.waitForConnected(1000)) {
        // This instance must not find itself any more; the running one comes to the front.
        platform::setApplicationTitle(QStringLiteral("#XYZDummy"));
        socket.write(kNachVorne);
        socket.waitForBytesWritten(1000);
        socket.disconnectFromServer();
        if (socket.state() != QLocalSocket::UnconnectedState)
            socket.waitForDisconnected(500);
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
