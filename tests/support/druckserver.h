#pragma once
// A print server of the test's own: the system's scheduler (cupsd) in the foreground with
// its own configuration in a temporary folder, listening on a socket there. Programs reach
// it through CUPS_SERVER (umgebung(), or aktivieren() for this process). Queues are made
// with lpadmin; each prints through the PDF printer driver of cups-filters into a file of
// the folder (ausgabe()), so a test can read what arrived.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace testsupport {

class PrivaterDruckserver
{
public:
    PrivaterDruckserver();
    ~PrivaterDruckserver();
    PrivaterDruckserver(const PrivaterDruckserver &) = delete;
    PrivaterDruckserver &operator=(const PrivaterDruckserver &) = delete;

    // Empty when the server runs; else why not (a reason to skip the test).
    QString fehlt() const { return m_fehlt; }
    QString socket() const { return m_ordner.path() + QStringLiteral("/cups.sock"); }
    // env with CUPS_SERVER set to this server.
    QProcessEnvironment umgebung(QProcessEnvironment env) const;
    // Sets CUPS_SERVER in this process.
    void aktivieren() const;

    // A queue printing into ausgabe(name); media its default paper ("iso_a4_210x297mm",
    // "na_letter_8.5x11in"). False (and the reason in fehler()) when lpadmin failed.
    bool warteschlange(const QString &name, const QString &media = QStringLiteral("iso_a4_210x297mm"));
    // A queue with the driver and lpadmin's options as given ({"-o", "PageSize=A4"}: its
    // paper set in the driver only; none: the driver's own default).
    bool warteschlangeMit(const QString &name, const QStringList &optionen);
    // A queue without a driver: the document goes to the file as it is.
    bool ohneTreiber(const QString &name);
    // The paper the print command takes for a queue (lpoptions' "media"), as
    // "595 x 842" points; empty when it names none.
    QString papierVonLp(const QString &name) const;
    bool standardSetzen(const QString &name);
    bool ablehnen(const QString &name);  // the queue rejects jobs (cupsreject)
    bool entfernen(const QString &name); // the queue is deleted
    QString ausgabe(const QString &name) const;
    // Jobs the server holds for a queue (any state), and those not yet completed.
    int auftraege(const QString &name) const;
    int offeneAuftraege(const QString &name) const;

    // The server stops answering (SIGSTOP) and goes on (SIGCONT); beenden() ends it.
    // anhalten() may be called from any thread.
    void anhalten();
    void fortsetzen();
    // Stops the server (SIGSTOP) as soon as a document arrives for its first job, watched
    // from a thread of its own, so that a program printing meanwhile meets it there.
    void anhaltenNachDemAnlegen();
    void beenden();

    QString fehler() const { return m_fehler; }

private:
    bool werkzeug(const QString &programm, const QStringList &argumente);
    QTemporaryDir m_ordner;
    QProcess m_cupsd;
    QString m_fehlt, m_fehler, m_ppd;
    std::atomic<bool> m_angehalten{false};
    std::atomic<bool> m_wachen{false};
    std::thread m_waechter;
    qint64 m_pid = 0;
};

} // namespace testsupport
