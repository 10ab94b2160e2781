#include "base/lokalkanal.h"

#include "base/paths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Fills the address; false when the path (with its terminating zero) does not fit.
bool adresse(const QString &path, sockaddr_un &addr)
{
    const QByteArray native = QFile::encodeName(path);
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (native.isEmpty() || native.size() >= qsizetype(sizeof addr.sun_path))
        return false;
    std::memcpy(addr.sun_path, native.constData(), size_t(native.size()));
    return true;
}

int neuerSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

void schliessen(int fd)
{
    // Not repeated on EINTR: the descriptor is gone either way, and a second close could hit
    // one that another thread opened meanwhile.
    ::close(fd);
}

int restZeit(const QElapsedTimer &uhr, int timeoutMs)
{
    return int(qMax<qint64>(0, timeoutMs - uhr.elapsed()));
}

// Waits for the socket to become writable; false on timeout or error.
bool warteSchreibbar(int fd, const QElapsedTimer &uhr, int timeoutMs)
{
    for (;;) {
        pollfd p{fd, POLLOUT, 0};
        const int n = ::poll(&p, 1, restZeit(uhr, timeoutMs));
        if (n > 0)
            return (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
        if (n == 0 || errno != EINTR)
            return false;
    }
}

bool verbinden(int fd, const sockaddr_un &addr, const QElapsedTimer &uhr, int timeoutMs)
{
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0)
            return true;
        if (errno == EAGAIN) {
            // The listener's queue is full and nothing was started: try again shortly.
            // (Polling the unconnected socket would report a hang-up at once.)
            const int rest = restZeit(uhr, timeoutMs);
            if (rest == 0)
                return false;
            ::poll(nullptr, 0, qMin(rest, 10));
            continue;
        }
        if (errno != EINPROGRESS && errno != EINTR)
            return false; // nobody listens (ECONNREFUSED, ENOENT) or not allowed
        // Under way: wait until it is done, then ask how it ended.
        if (!warteSchreibbar(fd, uhr, timeoutMs))
            return false;
        int fehler = 0;
        socklen_t laenge = sizeof fehler;
        return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &fehler, &laenge) == 0 && fehler == 0;
    }
}

bool schreiben(int fd, const QByteArray &bytes, const QElapsedTimer &uhr, int timeoutMs)
{
    qsizetype fertig = 0;
    while (fertig < bytes.size()) {
        // MSG_NOSIGNAL: a peer that went away is an error here, not a SIGPIPE.
        const ssize_t n = ::send(fd, bytes.constData() + fertig, size_t(bytes.size() - fertig), MSG_NOSIGNAL);
        if (n > 0) {
            fertig += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && warteSchreibbar(fd, uhr, timeoutMs))
            continue;
        return false;
    }
    return true;
}

} // namespace

QString localSocketPath(const QString &name)
{
    return TempOrdner() + QLatin1Char('/') + name;
}

bool localSocketPathFits(const QString &path)
{
    sockaddr_un addr;
    return adresse(path, addr);
}

bool localSocketSend(const QString &path, const QByteArray &bytes, int timeoutMs, bool *written)
{
    if (written)
        *written = false;
    sockaddr_un addr;
    if (!adresse(path, addr))
        return false;
    const int fd = neuerSocket();
    if (fd < 0)
        return false;
    QElapsedTimer uhr;
    uhr.start();
    const bool verbunden = verbinden(fd, addr, uhr, timeoutMs);
    if (verbunden) {
        const bool ok = schreiben(fd, bytes, uhr, timeoutMs);
        if (written)
            *written = ok;
    }
    schliessen(fd);
    return verbunden;
}

LocalListener::LocalListener(QObject *parent) : QObject(parent) {}

LocalListener::~LocalListener()
{
    close();
}

bool LocalListener::listen(const QString &path)
{
    close();
    // A path that does not fit cannot be listened on; the caller then goes on without a
    // listener, as after any other failure to listen.
    sockaddr_un addr;
    if (!adresse(path, addr))
        return false;
    const QByteArray native = QFile::encodeName(path);
    // Left behind by a process that was killed; a live listener would have answered the
    // caller's connect before.
    struct stat st;
    if (::lstat(native.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
        ::unlink(native.constData());

    const int fd = neuerSocket();
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) != 0) {
        schliessen(fd);
        return false;
    }
    // The folder already keeps others out; the socket itself is the user's alone as well.
    ::chmod(native.constData(), 0600);
    if (::listen(fd, SOMAXCONN) != 0 || ::lstat(native.constData(), &st) != 0) {
        schliessen(fd);
        ::unlink(native.constData());
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_dev = st.st_dev;
    m_ino = st.st_ino;
    m_notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalListener::accept);
    return true;
}

void LocalListener::close()
{
    while (!m_peers.empty())
        dropPeer(m_peers.begin()->first);
    if (m_fd < 0)
        return;
    m_notifier->setEnabled(false);
    delete m_notifier;
    m_notifier = nullptr;
    schliessen(m_fd);
    m_fd = -1;
    // Removed only while it is still the file this listener made: another process may
    // have taken the name over since.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat st;
    if (::lstat(native.constData(), &st) == 0 && st.st_dev == m_dev && st.st_ino == m_ino)
        ::unlink(native.constData());
    m_path.clear();
}

void LocalListener::accept()
{
    for (;;) {
        const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: all taken; anything else: try at the next notice
        }
        if (int(m_peers.size()) >= kMaxPeers) {
            schliessen(peer);
            continue;
        }
        auto *n = new QSocketNotifier(peer, QSocketNotifier::Read, this);
        m_peers[peer].notifier = n;
        connect(n, &QSocketNotifier::activated, this, [this, peer] { read(peer); });
        // Bytes may already be there; they come with the first notice like later ones.
    }
}

void LocalListener::read(int fd)
{
    auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    QByteArray &puffer = it->second.buffer;
    bool ende = false;
    char stueck[1024];
    for (;;) {
        const ssize_t n = ::recv(fd, stueck, sizeof stueck, 0);
        if (n > 0) {
            puffer.append(stueck, n);
            // Reading stops with a full chunk kept back: a peer that floods cannot keep
            // the event loop here.
            if (puffer.size() > 2 * kMaxLine)
                break;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        ende = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    QList<QByteArray> zeilen;
    qsizetype start = 0;
    for (qsizetype nl; (nl = puffer.indexOf('\n', start)) >= 0; start = nl + 1)
        zeilen.append(puffer.mid(start, nl - start));
    puffer.remove(0, start);
    if (puffer.size() > kMaxLine)
        ende = true; // no line of ours is that long
    if (ende)
        dropPeer(fd);

    // A receiver may close or delete this listener.
    const QPointer<LocalListener> selbst(this);
    for (const QByteArray &zeile : std::as_const(zeilen)) {
        emit lineReceived(zeile);
        if (!selbst)
            return;
    }
}

void LocalListener::dropPeer(int fd)
{
    auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    // The notifier may be the one whose signal runs now: it goes after that.
    it->second.notifier->setEnabled(false);
    it->second.notifier->deleteLater();
    schliessen(fd);
    m_peers.erase(it);
}

} // namespace platform
