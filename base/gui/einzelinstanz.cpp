#include "base/gui/einzelinstanz.h"

#include "base/dialog.h"
#include "base/gui/fenster.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace {

QPointer<QWidget> g_fenster;
QPointer<QLocalServer> g_server;

const QByteArray kNachVorne = QByteArrayLiteral("nachVorne\n");

void nachVorneHolen()
{
    QWidget *w = g_fenster ? g_fenster.data() : HauptFenster();
    if (w) {
        if (w->isMinimized())
            w->showNormal();
        else if (!w->isVisible())
            w->show();
        w->raise();
        w->activateWindow();
    }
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

bool EinzelInstanz()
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

    auto *server = new QLocalServer(QCoreApplication::instance());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(name); // left behind by a crashed instance
    if (!server->listen(name)) {
        delete server;
        return true;
    }
    g_server = server;
    QObject::connect(server, &QLocalServer::newConnection, server, &verbindungAnnehmen);
    return true;
}

void EinzelInstanzFensterSetzen(QWidget *fenster)
{
    g_fenster = fenster;
}

EinzelInstanzMelder *EinzelInstanzMelder::instanz()
{
    static EinzelInstanzMelder m;
    return &m;
}
