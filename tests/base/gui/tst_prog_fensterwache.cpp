// The window watch of the programs on a virtual display whose window manager keeps no
// WM_STATE (a plain one written here with xcb): it asks again for a window whose first
// request the window manager dropped, and leaves alone a window the window manager took and
// later unmapped on purpose (as such a window manager does to iconify it). The real
// scheduler shows the window.
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QHash>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

struct Free {
    void operator()(void *p) const { std::free(p); }
};

// Redirects the mapping of top-level windows and maps each one on its request, except the
// first request of a window when told to drop it. It sets no WM_STATE and does not reparent.
class PlainWindowManager
{
public:
    ~PlainWindowManager()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    bool start(const QString &display)
    {
        int screenNumber = 0;
        m_c = xcb_connect(display.toLatin1().constData(), &screenNumber);
        if (xcb_connection_has_error(m_c))
            return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_c));
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        m_root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const std::unique_ptr<xcb_generic_error_t, Free> error(
            xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &mask)));
        return !error;
    }

    bool dropFirstRequest = false;

    // Handles the requests that came in.
    void handle()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            const std::unique_ptr<xcb_generic_event_t, Free> event(e);
            switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const auto *r = reinterpret_cast<xcb_map_request_event_t *>(e);
                if (!m_window)
                    m_window = r->window;
                const int n = ++m_requests[r->window];
                if (!(dropFirstRequest && n == 1))
                    xcb_map_window(m_c, r->window);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                const auto *r = reinterpret_cast<xcb_configure_request_event_t *>(e);
                // The values come in the order of their mask bits.
                const std::pair<uint16_t, uint32_t> fields[] = {
                    {XCB_CONFIG_WINDOW_X, uint32_t(r->x)},
                    {XCB_CONFIG_WINDOW_Y, uint32_t(r->y)},
                    {XCB_CONFIG_WINDOW_WIDTH, r->width},
                    {XCB_CONFIG_WINDOW_HEIGHT, r->height},
                    {XCB_CONFIG_WINDOW_BORDER_WIDTH, r->border_width},
                    {XCB_CONFIG_WINDOW_SIBLING, r->sibling},
                    {XCB_CONFIG_WINDOW_STACK_MODE, r->stack_mode},
                };
                std::vector<uint32_t> values;
                for (const auto &[bit, value] : fields)
                    if (r->value_mask & bit)
                        values.push_back(value);
                xcb_configure_window(m_c, r->window, r->value_mask, values.data());
                break;
            }
            default:
                break;
            }
        }
        xcb_flush(m_c);
    }

    // The first window that asked to be mapped.
    xcb_window_t window() const { return m_window; }
    int requests(xcb_window_t window) const { return m_requests.value(window); }

    bool viewable(xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_window_attributes_reply_t, Free> a(
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, window), nullptr));
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    void unmap(xcb_window_t window)
    {
        xcb_unmap_window(m_c, window);
        xcb_flush(m_c);
    }

private:
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    QHash<xcb_window_t, int> m_requests;
};

} // namespace

class TstProgFensterwache : public QObject
{
    Q_OBJECT

private slots:
    void fenstermanagerOhneZustand_data()
    {
        QTest::addColumn<bool>("ersteAnfrageVerloren");
        QTest::newRow("nimmt das Fenster") << false;
        QTest::newRow("verliert die erste Anfrage") << true;
    }

    void fenstermanagerOhneZustand()
    {
        QFETCH(bool, ersteAnfrageVerloren);
        if (testsupport::sanitizerBuild() || !testsupport::VirtualDisplay::missingTools().isEmpty())
            QSKIP("no virtual display");

        testsupport::Installation inst(false);
        testsupport::writeFile(inst.win + "/Quendra.ini",
                               "[Allgemein]\r\nL\xe4nderHinweis=0\r\n[Dorvel]\r\nDir=\r\nletzte_Ausgabe=???\r\n"
                               "MemoNextRel=12\r\n");
        testsupport::VirtualDisplay x;
        QVERIFY2(x.startServer(), qPrintable(x.error()));
        PlainWindowManager wm;
        QVERIFY(wm.start(x.display()));
        wm.dropFirstRequest = ersteAnfrageVerloren;

        QProcessEnvironment env = inst.environment();
        env.insert(QStringLiteral("QUENDRA_LAUFZEIT"), QStringLiteral("600"));
        env.insert(QStringLiteral("QUENDRA_ZUSTAND"), QStringLiteral("1"));
        testsupport::fakeClock(env, QStringLiteral("2027-03-15 08:00:00"));
        x.addTo(env);
        testsupport::LaufendesProgramm p;
        const QString protokoll = inst.root.path() + QStringLiteral("/stderr.txt");
        p.setStandardErrorFile(protokoll);
        QVERIFY(p.starten(QStringLiteral("dorvmemo"), {}, env, inst.root.path()));
        const auto ticks = [&] { return testsupport::readFile(protokoll).count("[Zustand] Titel: "); };

        // The window is mapped: at once, or once the watch has asked again.
        QVERIFY2(testsupport::waitUntil(
                     [&] {
                         wm.handle();
                         return wm.window() && wm.viewable(wm.window());
                     },
                     30000),
                 testsupport::readFile(protokoll).constData());
        const xcb_window_t fenster = wm.window();
        QCOMPARE(wm.requests(fenster), ersteAnfrageVerloren ? 2 : 1);

        // The window manager takes it off the screen; the window stays so while the watch
        // looks many times: the program ticks every five seconds, and once or twice more on
        // changes of its window.
        wm.unmap(fenster);
        const int bisher = ticks();
        QVERIFY2(testsupport::waitUntil(
                     [&] {
                         wm.handle();
                         return ticks() >= bisher + 3;
                     },
                     30000),
                 testsupport::readFile(protokoll).constData());
        wm.handle();
        QCOMPARE(wm.requests(fenster), ersteAnfrageVerloren ? 2 : 1);
        QVERIFY(!wm.viewable(fenster));

        p.terminate();
        QVERIFY(p.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(TstProgFensterwache)
#include "tst_prog_fensterwache.moc"
