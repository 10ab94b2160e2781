#pragma once
// Font-settings strings, main-window geometry in twips and switching all controls of a window.
#include <QColor>
#include <QString>

class QWidget;

// Font-settings string of a control: name; size; bold; italic; underline; text colour;
// each field ended by ";" (size rounded half to even with a leading blank, switches -1/0,
// colour as a signed classic colour number, a negative value naming a system colour).
QString SchriftAlsText(const QWidget *steuerelement);
// Applies such a string: font fields when was is empty or contains "schr", "alle" or "print",
// the colour when it is empty or contains "farb" or "alle" (compared in lower case).
void SchriftAusText(QWidget *steuerelement, const QString &einstellung, const QString &was);

// Classic colour numbers (&HBBGGRR; negative: system colour, mapped to the palette).
QColor FarbeAusWert(qint64 wert);
qint64 FarbeAlsWert(const QColor &farbe);

// Twips: 15 per logical pixel.
inline constexpr int TwipsJePixel = 15;

// Restores size, place and state of the main window from prefix + "Form_Höhe", "Form_Weite",
// "Form_Links", "Form_Oben" (twips, program section). Null window: the program's main window.
void FensterPositionLaden(const QString &praefix, QWidget *fenster = nullptr);
// Stores them (outer size and place in twips; a maximised window as the screen's size).
// Nothing is stored for a minimised window or in read-only mode.
void FensterPositionSichern(const QString &praefix, QWidget *fenster = nullptr);
// The program's main window: the first top-level QMainWindow, else the active window.
QWidget *HauptFenster();

// Switches every control of the window (null: the active window) off or on, except controls
// whose property "Tag" is "NoDisable". Hourglass pointer meanwhile.
void SteuerelementeFreigeben(bool freigeben, QWidget *fenster = nullptr);

// Keeps a top-level window with its frame on the available screen (eckAbstand < 0), or puts
// it eckAbstand pixels from the bottom-right corner. The frame is known only once the window
// manager has decorated the shown window, so the placement is made again at that moment.
// Only a window in the normal state is moved; one that is shown minimised first is placed
// when it is restored.
void FensterImSchirm(QWidget *fenster, int eckAbstand = -1);
// Centres a top-level window with its frame on the available area of its owner's screen (no
// owner: the primary screen), made smaller where it would not fit; placed again, as above,
// once the frame is known. Called before the window is first shown and before its native
// window exists, so that the window manager puts the frame, not the inside, at that place.
void FensterMittigImSchirm(QWidget *fenster, const QWidget *besitzer);
