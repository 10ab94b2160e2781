#pragma once
// The moon picture of the output window: a full moon whose dark part is painted over with
// the picture's background colour, and the moon text kept with it for the double-click.
#include "output/mond.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>

// The unshaded full moon: 32 x 32 pixels (480 twips), a round disc on the plain
// background; its point (1, 1) shows the background.
QImage Vollmondbild(const QColor &hintergrund);

// Paints the dark part of the phase over the moon, in the colour of the picture's point
// (1, 1); ersatzFarbe when that point cannot be read.
void MondSchattieren(QImage &bild, const Mondphase &phase, const QColor &ersatzFarbe);

// The picture box of the moon: shows its picture; its tag text holds the moon text.
class MondAnzeige : public QWidget
{
    Q_OBJECT
public:
    explicit MondAnzeige(QWidget *parent = nullptr);

    QImage bild;           // the displayed moon
    QImage container;      // the unshaded full moon, copied into bild before each drawing
    QString tag;           // the moon text of the last drawing
    std::function<void()> beiDoppelklick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Draws the moon of the day when neuZeichnen is set (and clears it), unless [Dorvel]
// Mondphase is "0": shows the picture, shades it for the phase and keeps the moon text
// with the lines of "Astro_Mond-Infos.dci" in its tag.
void MondphaseZeichnen(const QDateTime &datum, bool &neuZeichnen, MondAnzeige *bild);

// The double-click on the picture: drops a pending redraw and shows the moon text in a
// box titled "Mondinfos zum " and the day.
void BildMond_DblClick(bool &neuZeichnen, const MondAnzeige *bild, const QDateTime &ausgabedatum);
