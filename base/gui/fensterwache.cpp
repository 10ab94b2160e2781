#include "base/gui/fensterwache.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

#if QT_CONFIG(xcb)

constexpr int kTakt = 500;     // ms between two looks
constexpr int kFrist = 60000;  // how long after a window is shown the watch looks
constexpr int kVersuche = 10;  // requests per window at most

struct Frei {
    void operator()(void *p) const { std::free(p); }
};
template<typename T>
using Antwort = std::unique_ptr<T, Frei>;

class FensterWache : public QObject, public QAbstractNativeEventFilter
{
public:
    FensterWache(xcb_connection_t *verbindung, QObject *parent) : QObject(parent), m_c(verbindung)
    {
        setObjectName(QStringLiteral("FensterWache"));
        m_takt.setInterval(kTakt);
        connect(&m_takt, &QTimer::timeout, this, &FensterWache::pruefen);
    }

    // A window that has been mapped since its show was taken by the window manager; should it
    // be unmapped later, that is the window manager's doing (a window manager that keeps no
    // WM_STATE unmaps a window it iconifies or puts on another desktop) and stays so.
    bool nativeEventFilter(const QByteArray &art, void *nachricht, qintptr *) override
    {
        if (art != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(nachricht);
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY)
            m_abgebildet.insert(reinterpret_cast<const xcb_map_notify_event_t *>(e)->window);
        return false;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->isWindowType() && !static_cast<QWindow *>(o)->parent()) {
            // Shown anew: not yet taken.
            if (auto *w = static_cast<QWindow *>(o); w->handle())
                m_abgebildet.remove(xcb_window_t(w->winId()));
            m_seit.start();
            if (!m_takt.isActive())
                m_takt.start();
        }
        return false;
    }

private:
    struct Beobachtung {
        int gesehen = 0;
        int versuche = 0;
    };

    void pruefen()
    {
        bool offen = false;
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            if (!w->isVisible() || !w->handle())
                continue;
            const auto fenster = xcb_window_t(w->winId());
            xcb_window_t wurzel = XCB_WINDOW_NONE;
            if (m_abgebildet.contains(fenster) || !liegengelassen(fenster, wurzel)) {
                m_beobachtet.remove(fenster);
                continue;
            }
            Beobachtung &b = m_beobachtet[fenster];
            if (b.versuche >= kVersuche)
                continue;
            offen = true;
            // Seen once, the window manager may just be taking it; seen twice, it was lost.
            if (++b.gesehen < 2)
                continue;
            b.gesehen = 0;
            ++b.versuche;
            neuAnfragen(fenster, wurzel);
        }
        if (!offen || m_seit.elapsed() > kFrist) {
            m_takt.stop();
            m_beobachtet.clear();
        }
    }

    // True when a window manager intercepts the mapping of windows on the window's screen
    // and the window is still unmapped and has no WM_STATE: it was asked for and never taken.
    bool liegengelassen(xcb_window_t fenster, xcb_window_t &wurzel)
    {
        const auto attributeFrage = xcb_get_window_attributes(m_c, fenster);
        const auto geometrieFrage = xcb_get_geometry(m_c, fenster);
        const auto zustandFrage = xcb_get_property(m_c, 0, fenster, wmState(), XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
        const Antwort<xcb_get_window_attributes_reply_t> attribute(
            xcb_get_window_attributes_reply(m_c, attributeFrage, nullptr));
        const Antwort<xcb_get_geometry_reply_t> geometrie(xcb_get_geometry_reply(m_c, geometrieFrage, nullptr));
        const Antwort<xcb_get_property_reply_t> zustand(xcb_get_property_reply(m_c, zustandFrage, nullptr));
        if (attribute && attribute->map_state != XCB_MAP_STATE_UNMAPPED)
            m_abgebildet.insert(fenster);
        if (!attribute || !geometrie || attribute->override_redirect || attribute->map_state != XCB_MAP_STATE_UNMAPPED)
            return false;
        if (zustand && zustand->type != XCB_NONE)
            return false;
        wurzel = geometrie->root;
        const Antwort<xcb_get_window_attributes_reply_t> wurzelAttribute(
            xcb_get_window_attributes_reply(m_c, xcb_get_window_attributes(m_c, wurzel), nullptr));
        return wurzelAttribute && (wurzelAttribute->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    }

    // Withdraws the window and maps it again, so the window manager gets a fresh request
    // with the initial state of the window's hints. Should it still be taking the first
    // request, the withdrawal tells it to drop that one.
    void neuAnfragen(xcb_window_t fenster, xcb_window_t wurzel)
    {
        xcb_unmap_window(m_c, fenster);
        xcb_unmap_notify_event_t meldung = {};
        meldung.response_type = XCB_UNMAP_NOTIFY;
        meldung.event = wurzel;
        meldung.window = fenster;
        char puffer[32] = {};
        std::memcpy(puffer, &meldung, sizeof meldung);
        xcb_send_event(m_c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       puffer);
        xcb_map_window(m_c, fenster);
        xcb_flush(m_c);
    }

    xcb_atom_t wmState()
    {
        if (m_wmState == XCB_ATOM_NONE) {
            static const char name[] = "WM_STATE";
            const Antwort<xcb_intern_atom_reply_t> atom(
                xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, sizeof name - 1, name), nullptr));
            if (atom)
                m_wmState = atom->atom;
        }
        return m_wmState;
    }

    xcb_connection_t *m_c;
    xcb_atom_t m_wmState = XCB_ATOM_NONE;
    QTimer m_takt;
    QElapsedTimer m_seit;
    QHash<xcb_window_t, Beobachtung> m_beobachtet;
    // Windows mapped since their last show.
    QSet<xcb_window_t> m_abgebildet;
};

#endif

} // namespace

void FensterWacheEinrichten()
{
#if QT_CONFIG(xcb)
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || app->findChild<QObject *>(QStringLiteral("FensterWache"), Qt::FindDirectChildrenOnly))
        return;
    auto *x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    auto *wache = new FensterWache(x11->connection(), app);
    app->installEventFilter(wache);
    app->installNativeEventFilter(wache);
#endif
}
