#pragma once
// The far end of a pseudo-terminal acting as a modem: it collects what the program sends
// and, after the first command line, sends its answer (none for a silent modem).
#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

class PtyModem
{
public:
    // beiZeile runs on the modem's own thread for every command line that comes (without
    // its CR); after the first one the answer goes out.
    explicit PtyModem(const QByteArray &antwort, std::function<void(const QByteArray &)> beiZeile = {});
    ~PtyModem();
    PtyModem(const PtyModem &) = delete;
    PtyModem &operator=(const PtyModem &) = delete;

    // The device the program opens ("/dev/pts/N"); empty when no pseudo-terminal was had.
    QString geraet() const { return m_geraet; }
    QByteArray empfangen();
    // Waits (without handling events) until what was received ends with the text.
    bool wartenAufEnde(const QByteArray &ende, int ms);
    // Whether the line closes with a hang-up (HUPCL) as it was when the command came; the
    // modem starts without it.
    bool auflegenBeimSchliessen() const { return m_hupcl; }
    // The lock file that a serial port keeps for this device while it is open; empty when
    // none is there. sperrDateiBeiWahl: as it was when the command came.
    QString sperrDatei() const;
    QString sperrDateiBeiWahl();

private:
    void laufen();

    QByteArray m_antwort;
    std::function<void(const QByteArray &)> m_beiZeile;
    int m_master = -1;
    int m_slave = -1;
    QString m_geraet;
    std::thread m_faden;
    std::atomic<bool> m_halt{false};
    std::atomic<bool> m_hupcl{false};
    QMutex m_sperre;
    QByteArray m_empfangen;
    QString m_sperreBeiWahl;
};

} // namespace testsupport
