#pragma once
// Where a top-level window goes so that its whole frame stays on the screen. move() places
// the frame's top left, but the window's size is its inner size: the frame's margins have
// to be added, or a window pushed against the bottom-right edge ends below the screen.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The frame's top left that keeps the window inside flaeche (moved back from the right and
// bottom edges, then from the left and top).
QPoint PositionImSchirm(const QRect &flaeche, QPoint ecke, QSize innen, QMargins rahmen);

// The frame's top left that leaves abstand pixels between the frame and the bottom-right
// corner of flaeche.
QPoint PositionInEcke(const QRect &flaeche, QSize innen, QMargins rahmen, int abstand);

// The frame's top left that centres the window with its frame in flaeche (kept inside it when
// the window is larger).
QPoint PositionMittig(const QRect &flaeche, QSize innen, QMargins rahmen);
