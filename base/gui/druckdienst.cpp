#include "base/gui/druckdienst.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace printservice {

namespace {

using Clock = std::chrono::steady_clock;

// libcups gives up a read or write that waits longer than the connection's timeout only
// when this callback says so.
int giveUp(http_t *, void *)
{
    return 0;
}

// A connection of the calling (worker) thread; null when the server cannot be reached.
struct Connection {
    http_t *http = nullptr;
    Connection()
    {
        const int ms = WaitLimitMs();
        http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, ms, nullptr);
        if (http)
            httpSetTimeout(http, ms / 1000.0, giveUp, nullptr);
    }
    ~Connection()
    {
        if (http)
            httpClose(http);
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

// Runs work on a thread of its own and waits at most WaitLimitMs() for it; fallback when
// it has not finished by then. The flag tells a late worker that nobody waits any more.
// On the window thread pending events (no user input) run while it waits.
template <typename T>
T bounded(std::function<T(const std::atomic<bool> &abandoned)> work, T fallback)
{
    struct State {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::atomic<bool> abandoned{false};
        T result;
    };
    auto s = std::make_shared<State>();
    std::thread([s, work = std::move(work)] {
        T r = work(s->abandoned);
        std::lock_guard<std::mutex> l(s->m);
        s->result = std::move(r);
        s->done = true;
        s->cv.notify_all();
    }).detach();

    const auto deadline = Clock::now() + std::chrono::milliseconds(WaitLimitMs());
    auto *app = QCoreApplication::instance();
    const bool windowThread = app && QThread::currentThread() == app->thread() && !QCoreApplication::closingDown();
    std::unique_lock<std::mutex> l(s->m);
    const auto fertig = [&] { return s->done; };
    // Most answers come at once; only a slow server lets window events run.
    if (s->cv.wait_for(l, std::chrono::milliseconds(100), fertig))
        return s->result;
    while (Clock::now() < deadline) {
        if (windowThread) {
            l.unlock();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            l.lock();
        }
        if (s->cv.wait_for(l, std::chrono::milliseconds(20), fertig))
            return s->result;
    }
    s->abandoned = true;
    return fallback;
}

} // namespace

int WaitLimitMs()
{
    return 4000;
}

QueueList ListQueues()
{
    return bounded<QueueList>(
        [](const std::atomic<bool> &) {
            QueueList list;
            Connection c;
            if (!c.http)
                return list;
            cups_dest_t *dests = nullptr;
            const int n = cupsGetDests2(c.http, &dests);
            // No queue at all is an answer too; a failed request is none.
            list.reachable = n > 0 || ippOk() || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
            for (int i = 0; i < n; ++i) {
                const cups_dest_t &d = dests[i];
                if (d.instance)
                    continue;
                Queue q;
                q.name = QString::fromUtf8(d.name);
                q.location = option(d, "printer-location");
                q.isDefault = d.is_default;
                q.accepting = option(d, "printer-is-accepting-jobs") != QStringLiteral("false");
                list.queues << q;
            }
            cupsFreeDests(n, dests);
            return list;
        },
        QueueList{});
}

Paper QueuePaper(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    return bounded<Paper>(
        [name](const std::atomic<bool> &) {
            Paper p;
            Connection c;
            if (!c.http)
                return p;
            cups_dest_t *dest = cupsGetNamedDest(c.http, name.constData(), nullptr);
            if (!dest)
                return p;
            if (cups_dinfo_t *info = cupsCopyDestInfo(c.http, dest)) {
                cups_size_t size{};
                if (cupsGetDestMediaDefault(c.http, dest, info, 0, &size) && size.width > 0 && size.length > 0) {
                    p.known = true;
                    p.media = QString::fromUtf8(size.media);
                    p.sizeMm = QSizeF(size.width / 100.0, size.length / 100.0);
                    p.marginsMm = QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
                }
                cupsFreeDestInfo(info);
            }
            cupsFreeDests(1, dest);
            return p;
        },
        Paper{});
}

Check CheckAccepting(const QString &queue)
{
    const QByteArray name = queue.toUtf8();
    Check timeout;
    timeout.reason = QStringLiteral("the print server did not answer");
    return bounded<Check>(
        [name](const std::atomic<bool> &) {
            Check k;
            Connection c;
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
        },
        timeout);
}

Submission SubmitPdf(const QString &queue, const QString &title, const QString &media, const QByteArray &pdf)
{
    const QByteArray name = queue.toUtf8();
    const QByteArray titel = title.toUtf8();
    const QByteArray papier = media.toUtf8();
    Submission timeout;
    timeout.reason = QStringLiteral("the print server did not answer");
    return bounded<Submission>(
        [name, titel, papier, pdf](const std::atomic<bool> &abandoned) {
            Submission s;
            Connection c;
            if (!c.http) {
                s.reason = QStringLiteral("the print server cannot be reached");
                return s;
            }
            cups_option_t *options = nullptr;
            int n = 0;
            if (!papier.isEmpty())
                n = cupsAddOption("media", papier.constData(), n, &options);
            const int id = cupsCreateJob(c.http, name.constData(), titel.constData(), n, options);
            cupsFreeOptions(n, options);
            if (id <= 0) {
                s.reason = lastError();
                return s;
            }
            bool gesendet = cupsStartDocument(c.http, name.constData(), id, titel.constData(), CUPS_FORMAT_PDF, 1)
                            == HTTP_STATUS_CONTINUE;
            constexpr qsizetype kStueck = 64 * 1024;
            for (qsizetype i = 0; gesendet && i < pdf.size(); i += kStueck)
                gesendet = cupsWriteRequestData(c.http, pdf.constData() + i, size_t(qMin(kStueck, pdf.size() - i)))
                           == HTTP_STATUS_CONTINUE;
            // A late answer must not print what the user was told had failed.
            if (!gesendet || abandoned) {
                s.reason = gesendet ? QStringLiteral("abandoned") : lastError();
                cupsFinishDocument(c.http, name.constData());
                cupsCancelJob2(c.http, name.constData(), id, 0);
                return s;
            }
            const ipp_status_t status = cupsFinishDocument(c.http, name.constData());
            if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
                s.reason = lastError();
                return s;
            }
            s.ok = true;
            s.jobId = id;
            return s;
        },
        timeout);
}

} // namespace printservice
