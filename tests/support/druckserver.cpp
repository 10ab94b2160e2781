/*
 * Runs a private CUPS scheduler for tests and drives it with the system's command-line tools. The
 * constructor checks for the programs and a PDF driver, writes two configuration files into a
 * temporary folder, starts cupsd in the foreground and waits for its socket. Any failure leaves a
 * reason in m_fehlt and m_pid at 0. Queue changes go through werkzeug(), which passes the socket
 * with -h and keeps the output of a failed run in m_fehler. anhalten() and fortsetzen() freeze and
 * resume the process by signal, guarded by m_angehalten, and beenden() joins the watcher thread,
 * resumes the server and then terminates it.
 */
#include "druckserver.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

namespace testsupport {

namespace {

// Looks only in the listed system folders, not in PATH, since cupsd and lpadmin usually lie in
// sbin folders; gives an empty string when the program is in none of them.
QString finden(const QString &programm)
{
    return QStandardPaths::findExecutable(programm, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                                     QStringLiteral("/sbin"), QStringLiteral("/bin")});
}

} // namespace

PrivaterDruckserver::PrivaterDruckserver()
{
    const QString cupsd = finden(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || finden(QStringLiteral("lpadmin")).isEmpty()) {
        m_fehlt = QStringLiteral("cupsd and lpadmin are not installed (Debian packages cups, cups-client)");
        return;
    }
    // A PDF printer driver that ships with Debian (cups-filters): the queues print into files.
    for (const QString &p : {QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd"),
                             QStringLiteral("/usr/share/cups/model/Generic-PDF_Printer-PDF.ppd")}) {
        // The loop does not stop at a match, so when both files exist the second path wins.
        if (QFileInfo::exists(p))
            m_ppd = p;
    }
    if (m_ppd.isEmpty()) {
        m_fehlt = QStringLiteral("the PDF printer driver of cups-filters is not installed");
        return;
    }
    const QString o = m_ordner.path();
    for (const char *d : {"state", "cache", "spool", "tmp", "log", "ppd", "aus"})
        QDir().mkpath(o + u'/' + QLatin1String(d));
    // Filters run as another user when the server runs as root.
    for (const char *d : {"", "/tmp", "/spool", "/aus"})
        QFile::setPermissions(o + QLatin1String(d), QFileDevice::Permissions(0x7777));
    writeFile(o + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\nRequestRoot %1/spool\n"
                             "TempDir %1/tmp\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                             "PageLog %1/log/page_log\nFileDevice Yes\nServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\n")
                  .arg(o)
                  .toUtf8());
    writeFile(o + QStringLiteral("/cupsd.conf"),
              // A job whose document never came is given up after seconds, not a quarter hour.
              QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nDefaultAuthType None\nWebInterface No\n"
                             "MultipleOperationTimeout 5\n"
                             "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                  .arg(socket())
                  .toUtf8());
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as the child of QProcess, so its process number is the one
    // that gets signalled; -c and -s point it at the two files above.
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), o + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), o + QStringLiteral("/cups-files.conf")});
    // Waits up to 10 s for the start, then up to 20 s until the socket exists or the process has
    // ended; the last check tells these apart, so a cupsd that exits on a bad configuration ends
    // the wait early and still fails.
    if (!m_cupsd.waitForStarted(10000)
        || !waitUntil([this] { return QFileInfo::exists(socket()) || m_cupsd.state() != QProcess::Running; }, 20000)
        || m_cupsd.state() != QProcess::Running) {
        m_fehlt = QStringLiteral("cupsd did not start: ") + QString::fromLocal8Bit(m_cupsd.readAll())
                  + QString::fromLocal8Bit(readFile(o + QStringLiteral("/log/error_log")));
        return;
    }
    m_pid = m_cupsd.processId();
}

PrivaterDruckserver::~PrivaterDruckserver()
{
    beenden();
}

void PrivaterDruckserver::anhaltenNachDemAnlegen()
{
    m_wachen = true;
    const QString spool = m_ordner.path() + QStringLiteral("/spool");
    m_waechter = std::thread([this, spool] {
        // A document arriving for a job goes into a file of the spool folder: the job is
        // created and its creator knows it.
        static const QRegularExpression dokument(QStringLiteral("^(\\d+|d\\d+-\\d+)$"));
        while (m_wachen) {
            // Matches names made only of digits or shaped like "d00001-001", but not "c00001"; the
            // first match stops the server once and ends the thread.
            if (!QDir(spool).entryList(QDir::Files).filter(dokument).isEmpty()) {
                anhalten();
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
}

void PrivaterDruckserver::beenden()
{
    m_wachen = false;
    if (m_waechter.joinable())
        m_waechter.join();
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on SIGTERM until it is continued, so it is resumed first;
    // m_pid becomes 0 so later anhalten() calls send nothing.
    fortsetzen();
    m_pid = 0;
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(10000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

void PrivaterDruckserver::anhalten()
{
    // exchange() lets only the first of concurrent calls (watcher thread and test) send SIGSTOP,
    // and only once the server's number is known.
    if (m_pid && !m_angehalten.exchange(true))
        ::kill(pid_t(m_pid), SIGSTOP);
}

void PrivaterDruckserver::fortsetzen()
{
    if (m_pid && m_angehalten.exchange(false))
        ::kill(pid_t(m_pid), SIGCONT);
}

QProcessEnvironment PrivaterDruckserver::umgebung(QProcessEnvironment env) const
{
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    return env;
}

void PrivaterDruckserver::aktivieren() const
{
    qputenv("CUPS_SERVER", socket().toLocal8Bit());
}

bool PrivaterDruckserver::werkzeug(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.setProcessEnvironment(umgebung(QProcessEnvironment::systemEnvironment()));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(finden(programm), QStringList{QStringLiteral("-h"), socket()} + argumente);
    // Success needs an end within 30 s, a normal exit and exit code 0; when finden() finds
    // nothing, the start fails and m_fehler holds only the name and ": ".
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        m_fehler = programm + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
    return ok;
}

bool PrivaterDruckserver::warteschlange(const QString &name, const QString &media)
{
    return warteschlangeMit(name, {QStringLiteral("-o"), QStringLiteral("media-default=") + media});
}

bool PrivaterDruckserver::warteschlangeMit(const QString &name, const QStringList &optionen)
{
    return werkzeug(QStringLiteral("lpadmin"),
                    QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                QStringLiteral("file://") + ausgabe(name), QStringLiteral("-P"), m_ppd}
                        + optionen);
}

bool PrivaterDruckserver::standardSetzen(const QString &name)
{
    return werkzeug(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
}

bool PrivaterDruckserver::ablehnen(const QString &name)
{
    return werkzeug(QStringLiteral("cupsreject"), {name});
}

bool PrivaterDruckserver::entfernen(const QString &name)
{
    return werkzeug(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name});
}

QString PrivaterDruckserver::ausgabe(const QString &name) const
{
    return m_ordner.path() + QStringLiteral("/aus/") + name + QStringLiteral(".pdf");
}

namespace {

// Counts the non-empty lines lpstat prints, one per job; lpstat gets only -h, not the server
// environment, and when it cannot run or times out after 30 s the count is 0.
int auftragsZahl(const QString &socket, const QString &welche, const QString &name)
{
    QProcess p;
    p.start(finden(QStringLiteral("lpstat")),
            {QStringLiteral("-h"), socket, QStringLiteral("-W"), welche, QStringLiteral("-o"), name});
    p.waitForFinished(30000);
    return int(QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

} // namespace

bool PrivaterDruckserver::ohneTreiber(const QString &name)
{
    return werkzeug(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                QStringLiteral("file://") + ausgabe(name)});
}

QString PrivaterDruckserver::papierVonLp(const QString &name) const
{
    QProcess p;
    p.setProcessEnvironment(umgebung(QProcessEnvironment::systemEnvironment()));
    p.start(finden(QStringLiteral("lpoptions")), {QStringLiteral("-h"), socket(), QStringLiteral("-p"), name});
    p.waitForFinished(30000);
    // "... media=iso_a4_210x297mm ...": the size is the end of the name.
    const auto m = QRegularExpression(QStringLiteral("\\bmedia=\\S*_([\\d.]+)x([\\d.]+)(mm|in)\\b"))
                       .match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    // Greedy \S* backs up to the last "_" before the size, so "media=iso_a4_210x297mm" yields 210,
    // 297 and mm; no media option, or one without such a size, gives an empty string.
    if (!m.hasMatch())
        return QString();
    // Millimetres are scaled to points by 72/25.4, inches by 72: 210 x 297 mm gives 595.28 and
    // 841.89, rounded to "595 x 842", and 8.5 x 11 in gives "612 x 792".
    const double proEinheit = m.captured(3) == QStringLiteral("mm") ? 72 / 25.4 : 72;
    return QString::number(qRound(m.captured(1).toDouble() * proEinheit)) + QStringLiteral(" x ")
           + QString::number(qRound(m.captured(2).toDouble() * proEinheit));
}

int PrivaterDruckserver::auftraege(const QString &name) const
{
    return auftragsZahl(socket(), QStringLiteral("all"), name);
}

int PrivaterDruckserver::offeneAuftraege(const QString &name) const
{
    return auftragsZahl(socket(), QStringLiteral("not-completed"), name);
}

} // namespace testsupport
