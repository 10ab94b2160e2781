#pragma once
// The system's print service (CUPS), asked directly so that every question has a bound.
//
// Every call opens its own connection on a worker thread and waits at most
// WaitLimitMs() for the answer; while it waits, pending window events other than user
// input run, so the windows keep painting. A print server that does not answer in time
// counts as silent: the call returns what it knows (nothing), and every further call fails
// at once until a new print command asks again (AskAgain()), so a silent server costs one
// wait per print command, not one per copy or page. The server is the one libcups finds
// ($CUPS_SERVER, client.conf, the local scheduler).
#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace printservice {

// The bound of one question to the print service, in milliseconds.
int WaitLimitMs();

// The print service left a question unanswered since the last AskAgain().
bool Silent();
// A new print command: the next question waits for the service again.
void AskAgain();

struct Queue {
    QString name;
    QString location;       // the queue's location text (shown as its port)
    bool isDefault = false; // the system's (or the user's) default printer
    bool accepting = true;  // the queue takes new jobs
};

struct QueueList {
    bool reachable = false; // the server answered
    QList<Queue> queues;    // in the server's order, instances left out
};

// The queues of the print server.
QueueList ListQueues();

// The paper a queue prints on when a job names none, read as the print command reads it:
// the user's own options (lpoptions), then the queue's defaults from its driver. known is
// false when the server names none; the caller then takes RegionalPaper().
struct Paper {
    bool known = false;
    QString media;       // the media name to ask for ("iso_a4_210x297mm", "na_letter_8.5x11in")
    QSizeF sizeMm;       // portrait
    QMarginsF marginsMm; // left, top, right, bottom in portrait
};
Paper QueuePaper(const QString &queue);

// The paper of the user's regional settings (LC_PAPER): A4 unless they name another.
Paper RegionalPaper();

// Whether a queue takes a job now. reason is a short English text for the log.
struct Check {
    bool ok = false;
    bool reachable = false;
    QString reason;
};
Check CheckAccepting(const QString &queue);

// Hands a PDF document to the queue as one job (no copies: the callers loop).
// Printed: the server took the whole document and gave its job id. Failed: the job will
// certainly not print (never created, its document never completed, or its cancel
// confirmed). Unknown: the server went silent after it was given the whole document and
// did not confirm the cancel; the job may still print.
struct Submission {
    enum Outcome { Failed, Printed, Unknown } outcome = Failed;
    int jobId = 0;
    QString reason;
};
Submission SubmitPdf(const QString &queue, const QString &title, const QString &media, const QByteArray &pdf);

// Tests: called on the worker thread right after the server created a job.
void setJobCreatedHook(std::function<void(int jobId)> hook);

} // namespace printservice
