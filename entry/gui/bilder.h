#pragma once
// Small pictures drawn by the program itself (title card, tips, about box) and the
// product name as the title card and the about box draw it.
#include <QPixmap>

class QPainter;

// The product emblem: a calendar leaf with a bell.
QPixmap EmblemBild(int groesse = 32);
// The pictures of the occasions of the title card, 0 to 9 (32 x 32).
QPixmap FeierBildMalen(int index);
// The small decoration of the title card and the tips (32 x 32).
QPixmap AnzeigeBild();
// "Quendras-Dorvel" in the top band of 1200 twips of a form of the given width (pixels):
// a dark grey shadow and the orange name two pixels up and left, at most 36 points.
void ProduktNameZeichnen(QPainter &p, int breite);
