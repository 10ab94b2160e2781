#pragma once
// Local stream sockets (AF_UNIX) for programs of one user on one machine: a listener that
// hands over the lines its peers send, and a connect that sends a few bytes. Built on the
// POSIX calls and QSocketNotifier, so no network library is loaded for it.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <map>

class QSocketNotifier;

namespace platform {

// Where the socket of a name lives: in the private per-user temporary folder (mode 0700,
// owner checked), so only this user can reach it.
QString localSocketPath(const QString &name);

// True when the path fits a socket address (sun_path, with its terminating zero).
bool localSocketPathFits(const QString &path);

// Connects to the socket at the path, waiting at most timeoutMs, writes the bytes (if any)
// within the same limit and closes. True when it was connected, so someone listens there;
// *written (if given) tells whether all bytes went out.
bool localSocketSend(const QString &path, const QByteArray &bytes, int timeoutMs, bool *written = nullptr);

// Listens on a socket path in the event loop. Each complete line a peer sends comes as
// lineReceived (without its "\n"); peers never block the program.
class LocalListener : public QObject
{
    Q_OBJECT
public:
    explicit LocalListener(QObject *parent = nullptr);
    ~LocalListener() override;

    // Removes a socket file left behind at the path (by a killed process), then listens.
    // False when the path does not fit a socket address or the socket cannot be set up.
    bool listen(const QString &path);
    // Stops listening, closes the peers and removes the socket file if it is still ours.
    void close();
    bool isListening() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    int peerCount() const { return int(m_peers.size()); }

    // Bytes kept of an unfinished line; a peer that sends more without "\n" is dropped.
    static constexpr int kMaxLine = 4096;
    // Open peers at once; a further one is closed at once.
    static constexpr int kMaxPeers = 32;

signals:
    void lineReceived(const QByteArray &line);

private:
    struct Peer
    {
        QSocketNotifier *notifier = nullptr;
        QByteArray buffer;
    };
    void accept();
    void read(int fd);
    void dropPeer(int fd);

    int m_fd = -1;
    QString m_path;
    dev_t m_dev = 0;
    ino_t m_ino = 0;
    QSocketNotifier *m_notifier = nullptr;
    std::map<int, Peer> m_peers;
};

} // namespace platform
