/*
 * Shows a frameless, fixed-size grey title card with an emblem, a notice line with the current
 * year, the version being loaded and at most one of ten holiday pictures chosen by FeierBild.
 * Form_Load starts a 200 ms timer. The first tick pauses, places Anzeige at a random spot and
 * calls the loader callback with the window state taken from the card's first resize or state
 * change. The second tick hides the card. When TitelAuslassen decides to skip, Form_Load runs both
 * ticks at once, and the first tick then neither restarts the timer nor exits the application.
 */
#include "entry/gui/titel.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/programm.h"
#include "base/text.h"
#include "entry/feierbild.h"
#include "entry/gui/bilder.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace
{

// Twips to pixels at 15 to 1, rounded.
int px(int twips)
{
    return qRound(twips / 15.0);
}

// The inverse of px without rounding: 32 px gives 480 twips.
int twips(int pixel)
{
    return pixel * 15;
}

} // namespace

Titel::Titel(HauptfensterLaden laden, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), m_laden(std::move(laden))
{
    setObjectName(QStringLiteral("Titel"));
    // 5610 × 3435 twips gives a 374 × 229 px card.
    setFixedSize(px(5610), px(3435));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    Emblem = new QLabel(this);
    Emblem->setObjectName(QStringLiteral("Emblem_0"));
    Emblem->setPixmap(EmblemBild(32));
    Emblem->resize(32, 32);
    Emblem->hide();

    BezAutor = new QLabel(this);
    BezAutor->setObjectName(QStringLiteral("BezAutor"));
    BezAutor->setAlignment(Qt::AlignCenter);
    BezAutor->setGeometry(px(300), px(1560), px(5010), px(255));
    bezInfoDo = new QLabel(this);
    bezInfoDo->setObjectName(QStringLiteral("bezInfoDo"));
    bezInfoDo->setAlignment(Qt::AlignCenter);
    bezInfoDo->setGeometry(px(300), px(2640), px(5010), px(255));

    // There is one hidden label per picture; Form_Load uses FeierBild's result as an index into
    // these ten and shows at most one.
    for (int i = 0; i < 10; ++i) {
        ImageFeier[i] = new QLabel(this);
        ImageFeier[i]->setObjectName(QStringLiteral("ImageFeier_%1").arg(i));
        ImageFeier[i]->setPixmap(FeierBildMalen(i));
        ImageFeier[i]->resize(32, 32);
        ImageFeier[i]->hide();
    }
    Anzeige = new QLabel(this);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setPixmap(AnzeigeBild());
    Anzeige->resize(32, 32);
    Anzeige->hide();

    Zeit = new QTimer(this);
    Zeit->setObjectName(QStringLiteral("Zeit"));
    Zeit->setInterval(200);
    connect(Zeit, &QTimer::timeout, this, &Titel::Zeit_Timer);
}

void Titel::Form_Load()
{
    // Ticks are delivered only by the event loop, so the first one comes after the rest of
    // Form_Load has run.
    Zeit->start();
    IniDateienUmstellen();
    // The card is centred on the full screen geometry, not the available area.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    VersionErmitteln();
    // The emblem goes to the bottom left: 180 twips (12 px) in and 100 twips (7 px) above the
    // bottom edge.
    Emblem->move(px(180), height() - Emblem->height() - px(100));
    Emblem->show();
    // The notice is HinweisMarke, the current year and the maker's name, passed through
    // HinweisJahreErgaenzen.
    BezAutor->setText(HinweisJahreErgaenzen(QString::fromUtf16(HinweisMarke) +
                                            QString::number(platform::today().year()) +
                                            QStringLiteral(" Quendra-Software")));
    bezInfoDo->setText(QStringLiteral("Lade Programm Version ") + VersionsAnzeige());

    m_feierBild = FeierBild(platform::today());
    if (m_feierBild >= 0) {
        QLabel *bild = ImageFeier[m_feierBild];
        // The picture goes to the bottom right, 100 twips in from the right and 120 twips up.
        bild->move(width() - px(100) - bild->width(), height() - bild->height() - px(120));
        bild->show();
    }

    // TitelAuslassen decides from the TitelAus setting (default "0") and the system uptime.
    if (TitelAuslassen(IniLesen(QString(), QString(), QStringLiteral("TitelAus"), QStringLiteral("0")),
                       SystemLaufzeitMs())) {
        m_uebersprungen = true;
        // The first call loads the main window and the second hides the card; m_uebersprungen
        // stops the first from restarting the timer or exiting.
        Zeit_Timer();
        Zeit_Timer();
    }
}

void Titel::Zeit_Timer()
{
    m_ticks += 1;
    // Only the first tick loads; the random placement is worked out in twips and turned back into
    // pixels.
    if (m_ticks == 1) {
        // The main window's start-up may show boxes; the card waits for it.
        Zeit->stop();
        // The card stays a moment, without handling anything meanwhile.
        QThread::msleep(700);
        QRandomGenerator zufall{quint32(QDateTime::currentMSecsSinceEpoch())};
        const double r1 = zufall.generateDouble(), r2 = zufall.generateDouble();
        // For the 374 px card, x lies in 300..5310 twips (20..354 px). For BezAutor at 1560 twips,
        // y lies in 300..1260 twips (20..84 px), always above the notice.
        Anzeige->move(px(int(std::floor((twips(width()) - 600) * r1)) + 300),
                      px(int(std::floor((twips(BezAutor->y()) - 600) * r2)) + 300));
        Anzeige->show();
        // The card is repainted at once because no events are handled before m_laden returns.
        Anzeige->repaint();
        if (!m_laden(m_startZustand)) {
            m_ende = true;
            Zeit->stop();
            // When the title card was skipped, the end is only recorded in m_ende, which
            // programmEnde reports.
            if (!m_uebersprungen)
                QCoreApplication::exit(0);
            return;
        }
        Anzeige->show();
        // Restarting the timer makes the second tick hide the card 200 ms later.
        if (!m_uebersprungen)
            Zeit->start();
    } else if (m_ticks >= 2) {
        // Any later tick stops the timer and hides the card.
        Zeit->stop();
        hide();
    }
}

void Titel::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    ProduktNameZeichnen(p, width());
    // Engraved rule above the notice: grey, and white one pixel lower.
    const int y = BezAutor->y() - px(120);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(BezAutor->x(), y, BezAutor->x() + BezAutor->width(), y);
    p.setPen(Qt::white);
    p.drawLine(BezAutor->x(), y + 1, BezAutor->x() + BezAutor->width(), y + 1);
}

void Titel::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ersterZustand();
}

void Titel::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange)
        ersterZustand();
}

// Runs once, on the first resize or state change while the card is visible. Only the minimized and
// maximized bits are kept: a card started maximized stores WindowMaximized for m_laden and is
// reset to normal.
void Titel::ersterZustand()
{
    // The state the program was started in goes to the main window; the card shows normally.
    if (m_erstesResize || !isVisible())
        return;
    m_erstesResize = true;
    m_startZustand = windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
    if (m_startZustand != Qt::WindowNoState)
        setWindowState(Qt::WindowNoState);
}
