#pragma once
// The day/night dial: the 24 hours of a day as a circle, midnight at the top and noon at
// the bottom, daylight in light cyan, night in dark blue and one-hour gradients for dawn
// and dusk. Drawn into an image that the output window shows.
#include "output/sonne.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

// The dial's picture with what a drawing leaves behind: the labels of the next drawing
// take the colour the last one ended with.
struct TagNachtBild {
    TagNachtBild();
    // 1575 x 1575 twips, filled with the background colour.
    QImage bild;
    QFont schrift;
    QColor hintergrund;
    QColor vordergrund;
};

// The colours of the dial.
inline const QColor TagFarbe(0, 255, 255);
inline const QColor NachtFarbe(0, 0, 128);
inline const QColor NachtSchrift(255, 255, 0);
inline const QColor TagSchrift(0, 0, 32);

// Draws the dial for rise and set (hours of the day). Values of 24 or more are reduced by
// 24 first, in the caller's variables too.
void TagNachtMalen(float &aufgang, float &untergang, TagNachtBild &bild);
// Draws a day without rise or set: the whole circle in day or night colour.
void TagNachtMalenGanz(bool tag, TagNachtBild &bild);

// The picture box of the dial in the window: shows the last drawing; a double-click
// hides it until the next drawing.
class TagNachtAnzeige : public QWidget
{
    Q_OBJECT
public:
    explicit TagNachtAnzeige(QWidget *parent = nullptr);
    // The picture with every drawing asked for so far.
    TagNachtBild &bild()
    {
        malenNachholen();
        return m_bild;
    }
    const QImage &image() { return bild().bild; }
    // A drawing is made when the picture is first needed (painted or read): a run that
    // never shows its window never pays for it. Drawings keep their order.
    void malen(std::function<void(TagNachtBild &)> malen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void malenNachholen();
    TagNachtBild m_bild;
    std::function<void(TagNachtBild &)> m_ausstehend;
};

// Draws the dial into the picture box under the wait cursor and makes it visible. A day
// without rise or set shows the whole circle in one colour; without usable times
// (Sonnenlauf::Unbestimmt) the dial is hidden.
void TagNachtZeichnen(float &aufgang, float &untergang, TagNachtAnzeige *bild);
void TagNachtZeichnen(const Sonnenzeiten &sonne, TagNachtAnzeige *bild);
