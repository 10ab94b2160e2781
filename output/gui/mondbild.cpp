/*
 * Builds and shades the moon picture. Vollmondbild draws the full moon once, when a MondAnzeige is
 * constructed, and keeps it in container. For each redraw, MondphaseZeichnen copies container into
 * bild, and MondSchattieren paints the dark part over it in the background colour. The neuZeichnen
 * flag lets a redraw happen only once per paint. MondAnzeige paints bild and hands double-clicks
 * to beiDoppelklick.
 */
#include "output/gui/mondbild.h"

#include "base/dialog.h"
#include "base/fehler.h"
#include "base/gui/fenster.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace {

constexpr int kGroesse = 480 / TwipsJePixel;
constexpr double kMittenTeiler = 2.05;

QColor fensterFarbe()
{
    // Without a GUI application object there is no palette, so a fixed light grey is used.
    return qGuiApp ? QGuiApplication::palette().color(QPalette::Window) : QColor(240, 240, 240);
}

} // namespace

QImage Vollmondbild(const QColor &hintergrund)
{
    QImage bild(kGroesse, kGroesse, QImage::Format_RGB32);
    bild.fill(hintergrund);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    // The disc lies inside the circle that the shading covers (centre and radius
    // size / 2.05), so a new moon leaves no light rim.
    const double mitte = kGroesse / kMittenTeiler;
    // For the 32-pixel picture, mitte = 32 / 2.05 ≈ 15.61 and radius ≈ 15.01, so the disc keeps
    // clear of point (1, 1), whose colour the shading reads.
    const double radius = mitte - 0.6;
    maler.setBrush(QColor(236, 232, 206));
    maler.drawEllipse(QPointF(mitte, mitte), radius, radius);
    // A few grey seas so that it looks like the moon.
    maler.setBrush(QColor(196, 192, 172));
    maler.drawEllipse(QPointF(mitte - 4, mitte - 5), 4.5, 3.5);
    maler.drawEllipse(QPointF(mitte + 4, mitte - 3), 3.5, 4.0);
    maler.drawEllipse(QPointF(mitte + 1, mitte + 5), 5.0, 3.0);
    maler.drawEllipse(QPointF(mitte - 7, mitte + 3), 2.5, 2.0);
    return bild;
}

void MondSchattieren(QImage &bild, const Mondphase &phase, const QColor &ersatzFarbe)
{
    if (bild.isNull())
        return;
    const double cx = bild.width() / kMittenTeiler;
    const double cy = bild.height() / kMittenTeiler;
    const double r = cx;
    // Reading the background from the picture itself makes the shaded part merge with the
    // backdrop. valid fails only for pictures narrower or lower than 2 pixels.
    const QColor farbe = bild.valid(1, 1) ? bild.pixelColor(1, 1) : ersatzFarbe;
    QPainter maler(&bild);
    QPen stift(farbe, 0);
    stift.setCapStyle(Qt::FlatCap);
    maler.setPen(stift);
    // 158 lines from the bottom of the disc to its top.
    for (int i = 0; i <= 157; ++i) {
        // a runs from 0 to 3.14: cos takes y from cy + r (the bottom, as y grows downward) to
        // about cy − r. k1 and k2 scale the two line ends, so the lines fill the space between two
        // half-ellipse edges.
        const double a = i * 0.02;
        const double y = cy + r * std::cos(a);
        const double x1 = cx + r * phase.k1 * std::sin(a);
        const double x2 = cx + r * phase.k2 * std::sin(a);
        if (std::fabs(x2 - x1) < 1e-9)
            continue; // a line without length paints nothing
        maler.drawLine(QPointF(x1, y), QPointF(x2, y));
    }
}

MondAnzeige::MondAnzeige(QWidget *parent) : QWidget(parent)
{
    // Drawn once, in the window colour at construction time.
    container = Vollmondbild(fensterFarbe());
    bild = container;
    setFixedSize(container.size());
}

void MondAnzeige::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.drawImage(0, 0, bild);
}

void MondAnzeige::mouseDoubleClickEvent(QMouseEvent *)
{
    if (beiDoppelklick)
        beiDoppelklick();
}

void MondphaseZeichnen(const QDateTime &datum, bool &neuZeichnen, MondAnzeige *bild)
{
    if (!neuZeichnen)
        return;
    // Cleared before the other checks, so a switched-off display or a failed drawing is not
    // retried until the next paint.
    neuZeichnen = false;
    if (!MondphaseAn() || !bild)
        return;
    bild->show();
    // Starting from the unshaded copy keeps the shadings of earlier days from adding up.
    bild->bild = bild->container;
    if (!datum.isValid()) {
        // Type mismatch: the day is no date. The picture stays the full moon.
        FehlerMelden(13, QStringLiteral("Es ist ein Fehler bei der Berechnung der Mondphase aufgetreten."));
        bild->update();
        // tag keeps the text of the previous drawing.
        return;
    }
    MondSchattieren(bild->bild, MondphaseBerechnen(datum), bild->palette().color(QPalette::Window));
    bild->tag = MondInfoText(datum);
    bild->update();
}

void BildMond_DblClick(bool &neuZeichnen, const MondAnzeige *bild, const QDateTime &ausgabedatum)
{
    neuZeichnen = false;
    platform::MsgBox(MondInfoMeldung(bild ? bild->tag : QString()), platform::vbOKOnly,
                     MondInfoTitel(ausgabedatum.date()));
}
