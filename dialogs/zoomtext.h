#pragma once
// The zoom editor's figures: its place over the main window, the font-size steps and the
// status texts. A line break counts as two characters (CR LF), as in the stored message.
#include <QRect>
#include <QSize>
#include <QString>

// Place and size of the editor in twips: 0.9 of the main window's size, centred on it,
// then held on the screen (right and bottom edges pulled in, negative left or top to 0).
QRect ZoomGeometrie(const QRect &hauptfenster, const QSize &schirm);

// The sizes the step buttons walk; a step beyond either end keeps the size.
double ZoomSchriftKleiner(double groesse);
double ZoomSchriftGroesser(double groesse);

// The stored size [Dorvel] ZoomFntSize in hundredths of a point; 0 when it is no usable
// number (the text box then keeps its size).
double ZoomGespeicherteGroesse(const QString &wert);
// The size as stored: hundredths of a point as a whole number ("1350").
QString ZoomGroesseAlsText(double groesse);

// Status panels "Position" (with its tooltip) and "Prozent" for a text with CR LF line
// breaks, the caret's index in that text and the maximum length (0: no limit, and the
// share stays empty).
struct ZoomStatus {
    QString position;
    QString positionTipp;
    QString prozent;
};
ZoomStatus ZoomStatusTexte(const QString &text, int caret, int maxLaenge);
