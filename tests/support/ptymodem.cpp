/*
 * Emulates a modem on the master side of a pseudo-terminal. The constructor opens the pair, keeps
 * its own slave handle and starts laufen() on a thread, which appends every byte to m_empfangen
 * under m_sperre and cuts lines at CR. At the first CR it records the slave's HUPCL flag and the
 * lock file, calls beiZeile, then writes the answer once; later lines only go to beiZeile.
 */
#include "ptymodem.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

PtyModem::PtyModem(const QByteArray &antwort, std::function<void(const QByteArray &)> beiZeile)
    : m_antwort(antwort), m_beiZeile(std::move(beiZeile))
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return;
    m_geraet = QString::fromLocal8Bit(ptsname(m_master));
    // Our own handle keeps the line up while the program opens and closes its side.
    m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY);
    termios tio{};
    if (m_slave >= 0 && ::tcgetattr(m_slave, &tio) == 0) {
        tio.c_cflag &= ~tcflag_t(HUPCL);
        ::tcsetattr(m_slave, TCSANOW, &tio);
    }
    m_faden = std::thread([this] { laufen(); });
}

PtyModem::~PtyModem()
{
    // The thread sees m_halt within one 20 ms poll; it is joined before the descriptors close, so
    // it never reads from a closed one.
    m_halt = true;
    if (m_faden.joinable())
        m_faden.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

QByteArray PtyModem::empfangen()
{
    QMutexLocker halt(&m_sperre);
    return m_empfangen;
}

bool PtyModem::wartenAufEnde(const QByteArray &ende, int ms)
{
    QDeadlineTimer frist(ms);
    while (!empfangen().endsWith(ende)) {
        if (frist.hasExpired())
            return false;
        ::usleep(10000);
    }
    return true;
}

QString PtyModem::sperrDateiBeiWahl()
{
    QMutexLocker halt(&m_sperre);
    return m_sperreBeiWahl;
}

QString PtyModem::sperrDatei() const
{
    // A serial port locks "/dev/pts/3" as "LCK..pts_3" in the first usable lock folder.
    QString name = m_geraet;
    // "/dev/pts/3" becomes "pts/3", then "pts_3", and the first existing path such as
    // "/var/lock/LCK..pts_3" is returned.
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(u'/', u'_');
    for (const char *ordner : {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp", "/tmp",
                               "/var/lock/lockdev", "/run/lock"}) {
        const QString pfad = QString::fromLatin1(ordner) + QLatin1String("/LCK..") + name;
        if (QFileInfo::exists(pfad))
            return pfad;
    }
    return QString();
}

void PtyModem::laufen()
{
    bool geantwortet = false;
    QByteArray zeile;
    while (!m_halt) {
        pollfd p{m_master, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
            continue;
        char puffer[256];
        const ssize_t n = ::read(m_master, puffer, sizeof puffer);
        if (n <= 0)
            continue;
        {
            QMutexLocker halt(&m_sperre);
            m_empfangen.append(puffer, n);
        }
        for (ssize_t i = 0; i < n; ++i) {
            // Only CR ends a line, so an LF stays at the start of the next one: "ATZ\r\nATD\r"
            // gives "ATZ" and "\nATD".
            if (puffer[i] != '\r') {
                zeile += puffer[i];
                continue;
            }
            // Recorded before beiZeile runs and before the answer goes out, so both show the state
            // at the moment the first command came.
            if (!geantwortet) {
                termios tio{};
                if (m_slave >= 0 && ::tcgetattr(m_slave, &tio) == 0)
                    m_hupcl = (tio.c_cflag & HUPCL) != 0;
                const QString sperre = sperrDatei();
                QMutexLocker halt(&m_sperre);
                m_sperreBeiWahl = sperre;
            }
            if (m_beiZeile)
                m_beiZeile(zeile);
            zeile.clear();
            if (!geantwortet && !m_antwort.isEmpty())
                (void)::write(m_master, m_antwort.constData(), size_t(m_antwort.size()));
            geantwortet = true;
        }
    }
}

} // namespace testsupport
