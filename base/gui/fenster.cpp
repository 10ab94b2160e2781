/*
 * Carries fonts and text colours as semicolon-separated strings whose colour field is a colour
 * number; a negative 32-bit value names a system colour that maps to a palette role. Window
 * geometry is kept in the program's ini section in twips, relative to the screen origin; loading
 * clamps and centres the stored values and maximises when they equal the screen. Top-level
 * placement works from the window's frame margins and leaves a RahmenWaechter that repeats the
 * placement once the window manager's frame appears.
 */
#include "base/gui/fenster.h"
#include "base/schirmlage.h"

#include "base/ini.h"
#include "base/numbers.h"
#include "base/programm.h"
#include "base/text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <functional>

namespace {

// The palette role that carries a control's text colour.
QPalette::ColorRole textRolle(const QWidget *w)
{
    // Editable and list-like controls draw text with Text and push buttons with ButtonText; check
    // boxes, radio buttons, labels and all other widgets fall through to WindowText.
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return QPalette::Text;
    if (qobject_cast<const QAbstractButton *>(w) && !qobject_cast<const QCheckBox *>(w)
        && !qobject_cast<const QRadioButton *>(w))
        return QPalette::ButtonText;
    return QPalette::WindowText;
}

// Classic system colour indexes and the palette roles that stand for them.
QPalette::ColorRole systemRolle(int index)
{
    // Several indexes share a role (1 and 4 both give Window), so a role does not lead back to one
    // index; unlisted indexes such as 0, 10 or 19 give Button.
    switch (index) {
    case 1: return QPalette::Window;          // desktop
    case 2: return QPalette::Highlight;       // active caption
    case 3: return QPalette::Mid;             // inactive caption
    case 4: return QPalette::Window;          // menu
    case 5: return QPalette::Base;            // window
    case 6: return QPalette::Shadow;          // window frame
    case 7: return QPalette::WindowText;      // menu text
    case 8: return QPalette::Text;            // window text
    case 9: return QPalette::HighlightedText; // caption text
    case 12: return QPalette::Dark;           // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;
    case 16: return QPalette::Dark;           // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;          // 3D highlight
    case 21: return QPalette::Shadow;         // 3D dark shadow
    case 22: return QPalette::Midlight;       // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;         // scroll bar and the rest
    }
}

// The system colour index a control shows by default for its text role.
int systemIndexFuer(QPalette::ColorRole rolle)
{
    // Used when no colour is set: Text gives 8, everything else 18, which systemRolle maps to
    // ButtonText.
    switch (rolle) {
    case QPalette::Text: return 8;
    case QPalette::ButtonText: return 18;
    default: return 18; // labels and check boxes show the button text colour
    }
}

qint64 systemWert(int index)
{
    // Sets the top bit and reads the result as signed 32-bit, so it is negative: index 18 gives
    // 0x80000012, that is -2147483630.
    return qint64(qint32(quint32(0x80000000u) | quint32(index)));
}

int zuPixel(double twips)
{
    // Rounds to the nearest pixel: 6900 twips give 460 px, 7 twips give 0.
    return int(std::lround(twips / TwipsJePixel));
}

bool enthaelt(const QString &text, const char *teil)
{
    return text.contains(QLatin1String(teil));
}

// Widgets that are one control even though Qt builds them from several.
bool einTeil(const QWidget *w)
{
    return qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QCalendarWidget *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w);
}

// Walks the children depth first and skips top-level windows such as owned dialogs. Compound
// controls (einTeil) are listed without their inner parts, so those parts keep their own enabled
// state.
void steuerelementeSammeln(QWidget *eltern, QList<QWidget *> &liste)
{
    for (QObject *o : eltern->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        liste << w;
        if (!einTeil(w))
            steuerelementeSammeln(w, liste);
    }
}

} // namespace

QColor FarbeAusWert(qint64 wert)
{
    // Only the low 32 bits count, read as signed, so 2147483656 given as a positive 64-bit number
    // names system colour 8 just as -2147483640 does.
    const qint32 w32 = qint32(quint32(quint64(wert) & 0xFFFFFFFFu));
    if (w32 < 0)
        return QApplication::palette().color(systemRolle(w32 & 0xFF));
    // Bytes are read low to high as red, green, blue: 255 is pure red, 65280 pure green.
    return QColor(w32 & 0xFF, (w32 >> 8) & 0xFF, (w32 >> 16) & 0xFF);
}

qint64 FarbeAlsWert(const QColor &farbe)
{
    // Red 10, green 20, blue 30 give 10 + 5120 + 1966080 = 1971210; alpha is dropped.
    return qint64(farbe.red()) + 256 * qint64(farbe.green()) + 65536 * qint64(farbe.blue());
}

QString SchriftAlsText(const QWidget *steuerelement)
{
    if (!steuerelement)
        return QString();
    const QFont f = steuerelement->font();
    QString text = f.family() + QLatin1Char(';');
    double groesse = f.pointSizeF();
    // A font set in pixels has no point size, so it is converted at 96 dpi: 16 px become 12 pt.
    // Rounding is half to even: 10.5 pt is written as 10, 11.5 as 12.
    if (groesse <= 0 && f.pixelSize() > 0)
        groesse = f.pixelSize() * 72.0 / 96.0;
    const qint64 punkte = qint64(platform::roundHalfEven(groesse));
    // A 10 pt bold Arial with colour 1971210 gives "Arial; 10;-1;0;0;1971210;".
    text += (punkte >= 0 ? QStringLiteral(" ") : QString()) + QString::number(punkte) + QLatin1Char(';');
    for (bool an : {f.bold(), f.italic(), f.underline()})
        text += (an ? QStringLiteral("-1") : QStringLiteral("0")) + QLatin1Char(';');
    // A colour left to the desktop is written as the system colour it stands for.
    const QPalette::ColorRole rolle = textRolle(steuerelement);
    const QPalette &palette = steuerelement->palette();
    // Only a text colour set explicitly in the Active group is written as a number; otherwise the
    // system value of the role's default index is written, e.g. -2147483640 for a line edit.
    const qint64 wert = palette.isBrushSet(QPalette::Active, rolle) ? FarbeAlsWert(palette.color(rolle))
                                                                     : systemWert(systemIndexFuer(rolle));
    text += QString::number(wert) + QLatin1Char(';');
    return text;
}

void SchriftAusText(QWidget *steuerelement, const QString &einstellung, const QString &was)
{
    if (!steuerelement)
        return;
    // Matching is by substring after lower-casing, so "Schriftfarbe" selects both font and colour.
    const QString w = KleinText(was);
    const bool schrift = w.isEmpty() || enthaelt(w, "schr") || enthaelt(w, "alle") || enthaelt(w, "print");
    const bool farbe = w.isEmpty() || enthaelt(w, "farb") || enthaelt(w, "alle");

    // The appended separators guarantee at least eleven fields, so a short or empty setting still
    // yields feld(0) to feld(5); a blank field leaves its property unchanged.
    const QStringList felder = (einstellung + QStringLiteral(";;;;;;;;;;")).split(u';');
    auto feld = [&felder](int i) { return felder.value(i).trimmed(); };

    if (schrift) {
        QFont f = steuerelement->font();
        if (!feld(0).isEmpty())
            f.setFamily(feld(0));
        if (!feld(1).isEmpty()) {
            const double groesse = Val(feld(1));
            if (groesse > 0)
                f.setPointSizeF(groesse);
        }
        // Switches are on for any non-zero number, so both "-1" and "1" set them.
        if (!feld(2).isEmpty())
            f.setBold(Val(feld(2)) != 0);
        if (!feld(3).isEmpty())
            f.setItalic(Val(feld(3)) != 0);
        if (!feld(4).isEmpty())
            f.setUnderline(Val(feld(4)) != 0);
        if (f != steuerelement->font())
            steuerelement->setFont(f);
    }
    if (farbe && !feld(5).isEmpty()) {
        const QPalette::ColorRole rolle = textRolle(steuerelement);
        const qint64 wert = platform::ganzeZahl<qint64>(std::trunc(Val(feld(5))));
        const qint32 w32 = qint32(quint32(quint64(wert) & 0xFFFFFFFFu));
        const QPalette alt = steuerelement->palette();
        // A system colour that is the control's own default (the index systemIndexFuer gives, or
        // one mapping to the same role) is not fixed: -2147483640 on a line edit resets its Text
        // role. Any other value, including system colours of other roles, becomes a fixed colour
        // via FarbeAusWert.
        if (w32 < 0 && ((w32 & 0xFF) == systemIndexFuer(rolle) || systemRolle(w32 & 0xFF) == rolle)) {
            // The control's own system colour: the role goes back to the desktop's palette.
            QPalette neu;
            // A fresh palette follows the application palette; copying back only the explicitly
            // set brushes of the other roles keeps the control's other custom colours.
            for (int g = 0; g < QPalette::NColorGroups; ++g) {
                for (int r = 0; r < QPalette::NColorRoles; ++r) {
                    const auto gruppe = QPalette::ColorGroup(g);
                    const auto art = QPalette::ColorRole(r);
                    if (art != rolle && alt.isBrushSet(gruppe, art))
                        neu.setBrush(gruppe, art, alt.brush(gruppe, art));
                }
            }
            steuerelement->setPalette(neu);
        } else {
            QPalette neu = alt;
            neu.setColor(rolle, FarbeAusWert(wert));
            steuerelement->setPalette(neu);
        }
    }
}

QWidget *HauptFenster()
{
    const QWidgetList fenster = QApplication::topLevelWidgets();
    // Two passes, so a visible QMainWindow wins over a hidden one listed earlier; without any
    // QMainWindow the active window is returned, which may be null.
    for (bool nurSichtbar : {true, false}) {
        for (QWidget *w : fenster) {
            if (qobject_cast<QMainWindow *>(w) && (!nurSichtbar || w->isVisible()))
                return w;
        }
    }
    return QApplication::activeWindow();
}

void FensterPositionLaden(const QString &praefix, QWidget *fenster)
{
    QWidget *w = fenster ? fenster : HauptFenster();
    if (!w)
        return;
    const QScreen *schirm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect flaeche = schirm->geometry();
    const double schirmBreite = double(flaeche.width()) * TwipsJePixel;
    const double schirmHoehe = double(flaeche.height()) * TwipsJePixel;
    // Sizes are the window's inner size: its frame is unknown until the window manager has
    // shown it, and counting the frame on saving but not on loading would grow the window
    // at every start.
    double hoehe = Val(IniLesen(QString(), QString(), praefix + QStringLiteral("Form_Höhe"),
                                QString::number(qint64(w->height()) * TwipsJePixel)));
    double breite = Val(IniLesen(QString(), QString(), praefix + QStringLiteral("Form_Weite"),
                                 QString::number(qint64(w->width()) * TwipsJePixel)));
    double links = Val(IniLesen(QString(), QString(), praefix + QStringLiteral("Form_Links"), QStringLiteral("-1")));
    double oben = Val(IniLesen(QString(), QString(), praefix + QStringLiteral("Form_Oben"), QStringLiteral("-1")));

    // Sizes below 2000 twips (about 133 px) or beyond the screen fall back to the screen size,
    // e.g. 28800 x 16200 twips on 1920 x 1080.
    if (hoehe < 2000 || hoehe > schirmHoehe)
        hoehe = schirmHoehe;
    if (breite < 2000 || breite > schirmBreite)
        breite = schirmBreite;
    // A missing or overflowing position centres the window: 15000 twips wide on 28800 gives left
    // 6900 twips, 460 px.
    if (links < 0 || links + breite > schirmBreite)
        links = (schirmBreite - breite) / 2;
    if (oben < 0 || oben + hoehe > schirmHoehe)
        oben = (schirmHoehe - hoehe) / 2;

    // Equality holds when both sizes were clamped to the screen, or when FensterPositionSichern
    // stored the screen size for a maximised window. A hidden window only gets the state and shows
    // maximised later.
    if (hoehe == schirmHoehe && breite == schirmBreite) {
        if (w->isVisible())
            w->showMaximized();
        else
            w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    }
    // Only a window in the normal state receives the stored place and size.
    if (!(w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        w->move(flaeche.x() + zuPixel(links), flaeche.y() + zuPixel(oben));
        w->resize(qMax(1, zuPixel(breite)), qMax(1, zuPixel(hoehe)));
    }
    QCoreApplication::processEvents();
}

void FensterPositionSichern(const QString &praefix, QWidget *fenster)
{
    QWidget *w = fenster ? fenster : HauptFenster();
    if (!w || NurLesen() || w->isMinimized())
        return;
    const QScreen *schirm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    qint64 hoehe, breite, links, oben;
    if (w->isMaximized() && schirm) {
        // The screen's size makes the next start maximise the window again.
        hoehe = qint64(schirm->geometry().height()) * TwipsJePixel;
        breite = qint64(schirm->geometry().width()) * TwipsJePixel;
        links = 0;
        oben = 0;
    } else {
        const QPoint ecke = w->pos(); // outer top left, as move() takes it
        const QPoint ursprung = schirm ? schirm->geometry().topLeft() : QPoint();
        // Size is the inner size that FensterPositionLaden resizes by; the place is the outer
        // corner that move() takes.
        hoehe = qint64(w->height()) * TwipsJePixel;
        breite = qint64(w->width()) * TwipsJePixel;
        // Relative to the screen origin, which FensterPositionLaden adds back; without a screen
        // the absolute position is stored.
        links = qint64(ecke.x() - ursprung.x()) * TwipsJePixel;
        oben = qint64(ecke.y() - ursprung.y()) * TwipsJePixel;
    }
    IniSchreiben(QString(), QString(), praefix + QStringLiteral("Form_Höhe"), QString::number(hoehe));
    IniSchreiben(QString(), QString(), praefix + QStringLiteral("Form_Weite"), QString::number(breite));
    IniSchreiben(QString(), QString(), praefix + QStringLiteral("Form_Links"), QString::number(links));
    IniSchreiben(QString(), QString(), praefix + QStringLiteral("Form_Oben"), QString::number(oben));
}

void SteuerelementeFreigeben(bool freigeben, QWidget *fenster)
{
    QWidget *w = fenster ? fenster : QApplication::activeWindow();
    if (!w)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QList<QWidget *> liste;
    steuerelementeSammeln(w, liste);
    for (QWidget *s : liste) {
        // The exemption is a dynamic property named Tag compared as text; such a control keeps
        // whatever state it had.
        if (s->property("Tag").toString() == QLatin1String("NoDisable"))
            continue;
        s->setEnabled(freigeben);
    }
    QGuiApplication::restoreOverrideCursor();
}

namespace {
QMargins rahmenVon(const QWidget *w)
{
    // Outer frame at (100, 70) with the inside at (105, 100) gives left 5 and top 30. Before the
    // window manager decorates the window, both rectangles coincide and the margins are null.
    const QRect f = w->frameGeometry(), g = w->geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// Only a window in the normal state is moved: the X platform plugin restores a minimised
// or maximised window that is moved.
bool normalerZustand(const QWidget *w)
{
    return !(w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void platzieren(QWidget *w, int eckAbstand)
{
    if (!normalerZustand(w))
        return;
    const QScreen *schirm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect flaeche = schirm->availableGeometry();
    const QMargins rahmen = rahmenVon(w);
    // A negative eckAbstand passes the current position to PositionImSchirm; any other value goes
    // to PositionInEcke. Both receive the frame margins.
    w->move(eckAbstand < 0 ? PositionImSchirm(flaeche, w->pos(), w->size(), rahmen)
                           : PositionInEcke(flaeche, w->size(), rahmen, eckAbstand));
}

// Centred on the screen, no larger than its available area. Until the window manager has
// framed the window, the owner's frame stands in for its frame.
void mittigPlatzieren(QWidget *w, QScreen *schirm, const QPointer<const QWidget> &besitzer)
{
    if (!schirm)
        return;
    const QRect flaeche = schirm->availableGeometry();
    QMargins rahmen = rahmenVon(w);
    // An owner that is gone or hidden lends no frame, and the window is then centred as if it had
    // none.
    if (rahmen.isNull() && besitzer && besitzer->isVisible())
        rahmen = rahmenVon(besitzer->window());
    const QSize platz(flaeche.width() - rahmen.left() - rahmen.right(),
                      flaeche.height() - rahmen.top() - rahmen.bottom());
    // Shrinks only when the window is too large, never below minimumSize, and not at all when the
    // frame alone fills the area.
    if (!platz.isEmpty() && (w->width() > platz.width() || w->height() > platz.height()))
        w->resize(w->size().boundedTo(platz).expandedTo(w->minimumSize()));
    w->move(PositionMittig(flaeche, w->size(), rahmen));
}

// Places the window again when the window manager's frame first appears (or changes while
// the window is being shown), then removes itself. The watch starts when the window is first
// shown in the normal state: a window that starts minimised is placed when it is restored.
class RahmenWaechter : public QObject
{
public:
    RahmenWaechter(QWidget *w, int eckAbstand)
        : RahmenWaechter(w, [w, eckAbstand] { platzieren(w, eckAbstand); })
    {
    }
    RahmenWaechter(QWidget *w, std::function<void()> platzierung)
        : QObject(w), m_w(w), m_platzierung(std::move(platzierung)), m_rahmen(rahmenVon(w))
    {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Events outside the normal state are ignored, which holds off the deadline until the
        // window is shown normally; no event is ever consumed.
        if (o != m_w || !normalerZustand(m_w))
            return false;
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::WindowStateChange:
            if (m_w->isVisible())
                fristStarten();
            pruefen();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            pruefen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void pruefen()
    {
        const QMargins r = rahmenVon(m_w);
        if (r != m_rahmen && !r.isNull()) {
            m_rahmen = r;
            m_platzierung();
        }
    }
    void fristStarten()
    {
        if (m_fristLaeuft)
            return;
        m_fristLaeuft = true;
        // The watcher deletes itself 5000 ms after the first visible normal show. As a child of
        // the window, it also goes when the window is destroyed.
        QTimer::singleShot(5000, this, [this] { deleteLater(); });
    }

    QWidget *m_w;
    std::function<void()> m_platzierung;
    QMargins m_rahmen;
    bool m_fristLaeuft = false;
};
} // namespace

void FensterImSchirm(QWidget *fenster, int eckAbstand)
{
    if (!fenster)
        return;
    platzieren(fenster, eckAbstand);
    new RahmenWaechter(fenster, eckAbstand);
}

void FensterMittigImSchirm(QWidget *fenster, const QWidget *besitzer)
{
    if (!fenster)
        return;
    // QPointer turns a screen removed before the frame appears into null, and mittigPlatzieren
    // then returns without moving.
    QPointer<QScreen> schirm = besitzer && besitzer->screen() ? besitzer->screen() : QGuiApplication::primaryScreen();
    const QPointer<const QWidget> b(besitzer);
    mittigPlatzieren(fenster, schirm, b);
    // The window becomes the watcher's parent and owner; the lambda reuses the same screen and
    // owner guards, so later placements centre on the original screen.
    new RahmenWaechter(fenster, [fenster, schirm, b] { mittigPlatzieren(fenster, schirm, b); });
}
