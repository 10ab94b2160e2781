#include "base/gui/druckdienst.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QThread>

#include <cups/cups.h>

#include <langinfo.h>
#include <locale.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace printservice {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> g_silent{false};

std::mutex g_hookMutex;
std::function<void(int)> &jobCreatedHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// How long the cancel of a job whose document the server took may take: the server
// answered a moment ago, or it is silent and the cancel cannot be confirmed anyway.
constexpr int kCancelLimitMs = 1000;

// What a worker watches: the moment its caller stops waiting, and whether it already has.
struct Watch {
    std::atomic<bool> abandoned{false};
    Clock::time_point deadline;
};

// libcups asks this at every quarter second a read or write waits: it gives up once the
// caller has, or the bound has passed.
int keepWaiting(http_t *, void *data)
{
    const auto *w = static_cast<const Watch *>(data);
    return !w->abandoned && Clock::now() < w->deadline;
}

// A connection of the calling (worker) thread; null when the server cannot be reached.
struct Connection {
    http_t *http = nullptr;
    explicit Connection(const Watch &w)
    {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(w.deadline - Clock::now()).count();
        if (rest <= 0 || w.abandoned)
            return;
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, int(rest), nullptr);
        if (http)
            httpSetTimeout(http, 0.25, keepWaiting, const_cast<Watch *>(&w));
    }
    ~Connection() { close(); }
    void close()
    {
        if (http)
            httpClose(http);
        http = nullptr;
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
};

bool ippOk()
{
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

QString option(const cups_dest_t &dest, const char *name)
{
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options));
}

// Runs work on a thread of its own and waits at most limitMs for it; nothing when it has
// not finished by then, and the service counts as silent from then on. While the service
// is silent, nothing is asked at all (unless the call must be tried anyway). The watch
// tells a late worker that nobody waits any more. On the window thread pending events (no
// user input) run while it waits.
template <typename T>
std::optional<T> bounded(std::function<T(const Watch &)> work, int limitMs = WaitLimitMs(), bool evenIfSilent = false)
{
    if (g_silent && !evenIfSilent)
        return std::nullopt;
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        Watch watch;
        T result;
    };
    auto s = std::make_shared<State>();
    s->watch.deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::thread([s, work = std::move(work)] {
        T r = work(s->watch);
        std::lock_guard<std::mutex> l(s->m);
        s->result = std::move(r);
        s->done = true;
        s->cv.notify_all();
    }).detach();

    auto *app = QCoreApplication::instance();
    const bool windowThread = app && QThread::currentThread() == app->thread() && !QCoreApplication::closingDown();
    std::unique_lock<std::mutex> l(s->m);
    const auto fertig = [&] { return s->done; };
    // Most answers come at once; only a slow server lets window events run.
    if (s->cv.wait_for(l, std::chrono::milliseconds(100), fertig))
        return s->result;
    while (Clock::now() < s->watch.deadline) {
        if (windowThread) {
            l.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            l.lock();
        }
        if (s->cv.wait_for(l, std::chrono::milliseconds(20), fertig))
            return s->result;
    }
    s->watch.abandoned = true;
    g_silent = true;
    return std::nullopt;
}

// A size of the server's media list by its name (PWG, or the driver's own such as "A4").
std::optional<cups_size_t> mediaByName(http_t *http, cups_dest_t *dest, cups_dinfo_t *info, const QString &name)
{
    for (const QString &teil : name.split(u',', Qt::SkipEmptyParts)) {
        cups_size_t size{};
        const QByteArray n = teil.trimmed().toUtf8();
        pwg_media_t *pwg = pwgMediaForPWG(n.constData());
        if (!pwg)
            pwg = pwgMediaForLegacy(n.constData());
        if (!pwg)
            pwg = pwgMediaForPPD(n.constData());
        // The server's list knows the printer's edges of a size by its PWG name.
        if (cupsGetDestMediaByName(http, dest, info, pwg ? pwg->pwg : n.constData(), CUPS_MEDIA_FLAGS_DEFAULT, &size)
            && size.width > 0 && size.length > 0)
            return size;
        if (pwg && pwg->width > 0 && pwg->length > 0) {
            // A size the server does not list: its dimensions, with no edges known.
            qstrncpy(size.media, pwg->pwg, sizeof size.media);
            size.width = pwg->width;
            size.length = pwg->length;
            return size;
        }
    }
    return std::nullopt;
}

Paper paperOf(const cups_size_t &size)
{
    Paper p;
    p.known = true;
    p.media = QString::fromUtf8(size.media);
    p.sizeMm = QSizeF(size.width / 100.0, size.length / 100.0);
    p.marginsMm = QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    return p;
}

// Cancels a job; true only when the server confirmed it.
bool cancel(const Watch &w, const QByteArray &queue, int jobId)
{
    Connection c(w);
    return c.http && cupsCancelJob2(c.http, queue.constData(), jobId, 0) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

int WaitLimitMs()
{
    return 4000;
}

bool Silent()
{
    return g_silent;
}

void AskAgain()
{
    g_silent = false;
}

void setJobCreatedHook(std::function<void(int)> hook)
{
    std::lock_guard<std::mutex> l(g_hookMutex);
    jobCreatedHook() = std::move(hook);
}

QueueList ListQueues()
{
    return bounded<QueueList>([](const Watch &w) {
               QueueList list;
               Connection c(w);
               if (!c.http)
                   return list;
               cups_dest_t *dests = nullptr;
               const int n = cupsGetDests2(c.http, &dests);
               // No queue at all is an answer too; a failed request is none.
               list.reachable = n > 0 || ippOk() || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
               // The default as the print command finds it ($LPDEST, $PRINTER, the user's
               // lpoptions, the server's): the list loses the server's default as soon as
               // the user's lpoptions name a printer.
               QString standard;
               if (n > 0) {
                   if (cups_dest_t *d = cupsGetNamedDest(c.http, nullptr, nullptr)) {
                       standard = QString::fromUtf8(d->name);
                       cupsFreeDests(1, d);
                   }
               }
               for (int i = 0; i < n; ++i) {
                   const cups_dest_t &d = dests[i];
                   if (d.instance)
                       continue;
                   Queue q;
                   q.name = QString::fromUtf8(d.name);
                   q.location = option(d, "printer-location");
                   q.isDefault = standard.isEmpty() ? d.is_default != 0 : q.name == standard;
                   q.accepting = option(d, "printer-is-accepting-jobs") != QStringLiteral("false");
                   list.queues << q;
               }
               cupsFreeDests(n, dests);
               return list;
           })
        .value_or(QueueList{});
}

Paper QueuePaper(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    return bounded<Paper>([name](const Watch &w) {
               Paper p;
               Connection c(w);
               if (!c.http)
                   return p;
               // The destination carries the user's own options over the server's defaults.
               cups_dest_t *dest = cupsGetNamedDest(c.http, name.constData(), nullptr);
               if (!dest)
                   return p;
               if (cups_dinfo_t *info = cupsCopyDestInfo(c.http, dest)) {
                   // A driver's page size can only come from the user's options; it wins
                   // over the media the server copies in, as it does for a job.
                   std::optional<cups_size_t> size = mediaByName(c.http, dest, info, option(*dest, "PageSize"));
                   if (!size)
                       size = mediaByName(c.http, dest, info, option(*dest, CUPS_MEDIA));
                   // The queue's own default from its driver, also when the destination
                   // names no media (libcups would answer Letter then, whatever the queue says).
                   if (!size) {
                       if (ipp_attribute_t *a = cupsFindDestDefault(c.http, dest, info, CUPS_MEDIA))
                           size = mediaByName(c.http, dest, info, QString::fromUtf8(ippGetString(a, 0, nullptr)));
                   }
                   if (size)
                       p = paperOf(*size);
                   cupsFreeDestInfo(info);
               }
               cupsFreeDests(1, dest);
               return p;
           })
        .value_or(Paper{});
}

Paper RegionalPaper()
{
    int breite = 210, hoehe = 297;
    if (locale_t ort = newlocale(LC_PAPER_MASK, "", locale_t(nullptr))) {
        // glibc gives these two as numbers in the place of the text.
        union {
            char *text;
            unsigned int zahl;
        } w{}, h{};
        w.text = nl_langinfo_l(_NL_PAPER_WIDTH, ort);
        h.text = nl_langinfo_l(_NL_PAPER_HEIGHT, ort);
        if (w.zahl > 0 && h.zahl > 0) {
            breite = int(w.zahl);
            hoehe = int(h.zahl);
        }
        freelocale(ort);
    } else {
        // A locale that is not installed still names its region.
        QByteArray name = qgetenv("LC_ALL");
        if (name.isEmpty())
            name = qgetenv("LC_PAPER");
        if (name.isEmpty())
            name = qgetenv("LANG");
        if (QLocale(QString::fromLatin1(name.left(name.indexOf('.')))).measurementSystem()
            == QLocale::ImperialUSSystem) {
            breite = 216;
            hoehe = 279;
        }
    }
    Paper p;
    p.known = true;
    p.sizeMm = QSizeF(breite, hoehe);
    p.marginsMm = QMarginsF(5, 5, 5, 5);
    if (pwg_media_t *pwg = pwgMediaForSize(breite * 100, hoehe * 100)) {
        p.media = QString::fromUtf8(pwg->pwg);
        p.sizeMm = QSizeF(pwg->width / 100.0, pwg->length / 100.0);
    }
    return p;
}

Check CheckAccepting(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    Check timeout;
    timeout.reason = QStringLiteral("the print server did not answer");
    return bounded<Check>([name](const Watch &w) {
               Check k;
               Connection c(w);
               if (!c.http) {
                   k.reason = QStringLiteral("the print server cannot be reached");
                   return k;
               }
               cups_dest_t *dest = cupsGetNamedDest(c.http, name.constData(), nullptr);
               if (!dest) {
                   k.reachable = ippOk() || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
                   k.reason = QStringLiteral("no such queue: ") + lastError();
                   return k;
               }
               k.reachable = true;
               if (option(*dest, "printer-is-accepting-jobs") == QStringLiteral("false"))
                   k.reason = QStringLiteral("the queue rejects jobs");
               else
                   k.ok = true;
               cupsFreeDests(1, dest);
               return k;
           })
        .value_or(timeout);
}

Submission SubmitPdf(const QString &queue, const QString &title, const QString &media, const QByteArray &pdf)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray titel = title.toUtf8();
    const QByteArray papier = media.toUtf8();
    // What the server has of the job, shared with the worker: the job is created, and its
    // document completed (the last byte sent). Only a worker whose caller still waits
    // completes the document, so a job given up on can never print.
    struct Stand {
        std::mutex m;
        int jobId = 0;
        bool completed = false;
        bool givenUp = false;
    };
    auto stand = std::make_shared<Stand>();
    const std::optional<Submission> antwort = bounded<Submission>([=](const Watch &w) {
        Submission s;
        Connection c(w);
        if (!c.http) {
            s.reason = QStringLiteral("the print server cannot be reached");
            return s;
        }
        cups_option_t *options = nullptr;
        int n = 0;
        if (!papier.isEmpty())
            n = cupsAddOption(CUPS_MEDIA, papier.constData(), n, &options);
        const int id = cupsCreateJob(c.http, name.constData(), titel.constData(), n, options);
        cupsFreeOptions(n, options);
        if (id <= 0) {
            s.reason = lastError();
            return s;
        }
        {
            std::lock_guard<std::mutex> l(stand->m);
            stand->jobId = id;
        }
        {
            std::lock_guard<std::mutex> l(g_hookMutex);
            if (jobCreatedHook())
                jobCreatedHook()(id);
        }
        bool gesendet = cupsStartDocument(c.http, name.constData(), id, titel.constData(), CUPS_FORMAT_PDF, 1)
                        == HTTP_STATUS_CONTINUE;
        constexpr qsizetype kStueck = 64 * 1024;
        for (qsizetype i = 0; gesendet && !w.abandoned && i < pdf.size(); i += kStueck)
            gesendet = cupsWriteRequestData(c.http, pdf.constData() + i, size_t(qMin(kStueck, pdf.size() - i)))
                       == HTTP_STATUS_CONTINUE;
        bool abschliessen = false;
        {
            std::lock_guard<std::mutex> l(stand->m);
            abschliessen = gesendet && !stand->givenUp && !w.abandoned;
            stand->completed = abschliessen;
        }
        if (!abschliessen) {
            // The document stays incomplete: the server drops what it got of it, and the
            // empty job is cancelled where the server still answers.
            s.reason = gesendet ? QStringLiteral("given up") : lastError();
            c.close();
            Watch spaeter;
            spaeter.deadline = Clock::now() + std::chrono::milliseconds(WaitLimitMs());
            cancel(spaeter, name, id);
            return s;
        }
        const ipp_status_t status = cupsFinishDocument(c.http, name.constData());
        if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
            s.outcome = Submission::Printed;
            s.jobId = id;
            return s;
        }
        s.reason = lastError();
        s.jobId = id;
        // The server refused the document: that job does not print. Without an answer at
        // all it may: only a confirmed cancel makes sure.
        if (status >= IPP_STATUS_ERROR_BAD_REQUEST && status < IPP_STATUS_ERROR_INTERNAL)
            return s;
        Watch danach;
        danach.deadline = Clock::now() + std::chrono::milliseconds(kCancelLimitMs);
        if (!w.abandoned && !cancel(danach, name, id))
            s.outcome = Submission::Unknown;
        return s;
    });
    if (antwort) {
        if (antwort->outcome == Submission::Unknown)
            g_silent = true;
        return *antwort;
    }

    Submission s;
    s.reason = QStringLiteral("the print server did not answer");
    int id = 0;
    {
        std::lock_guard<std::mutex> l(stand->m);
        stand->givenUp = true;
        if (!stand->completed)
            return s;
        id = stand->jobId;
    }
    // The server has the whole document but did not answer: the job is cancelled, and
    // counts as not printed only when the server confirms that.
    s.jobId = id;
    const std::optional<bool> abgebrochen =
        bounded<bool>([name, id](const Watch &w) { return cancel(w, name, id); }, kCancelLimitMs, true);
    if (!abgebrochen.value_or(false))
        s.outcome = Submission::Unknown;
    return s;
}

} // namespace printservice
