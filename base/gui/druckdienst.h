#pragma once
// The system's print service (CUPS), asked directly so that every question has a bound.
//
// Every call opens its own connection on a worker thread and waits at most
// WaitLimitMs() for the answer; while it waits, pending window events other than user
// input run, so the windows keep painting. A print server that does not answer in time
// counts as not reachable: the call returns what it knows (nothing) and the worker is left
// to finish or fail on its own. The server is the one libcups finds ($CUPS_SERVER,
// client.conf, the local scheduler).
#include <QByteArray>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

namespace printservice {

// The bound of one question to the print service, in milliseconds.
int WaitLimitMs();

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

// The default paper of a queue: its size and the printer's unprintable margins.
struct Paper {
    bool known = false;
    QString media;     // the media name to ask for ("iso_a4_210x297mm", "na_letter_8.5x11in")
    QSizeF sizeMm;     // portrait
    QMarginsF marginsMm; // left, top, right, bottom in portrait
};
Paper QueuePaper(const QString &queue);

// Whether a queue takes a job now. reason is a short English text for the log.
struct Check {
    bool ok = false;
    bool reachable = false;
    QString reason;
};
Check CheckAccepting(const QString &queue);

// Hands a PDF document to the queue as one job (no copies: the callers loop). ok only
// when the server accepted the whole document; jobId is its number then.
struct Submission {
    bool ok = false;
    int jobId = 0;
    QString reason;
};
Submission SubmitPdf(const QString &queue, const QString &title, const QString &media, const QByteArray &pdf);

} // namespace printservice
