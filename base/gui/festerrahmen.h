#pragma once
// Windows with a fixed dialog frame: the user can neither resize, maximise nor minimise
// them. A window asks for that frame with the window type Qt::Dialog and the flag
// Qt::MSWindowsFixedSizeDialogHint (QMessageBox sets both itself). When such a window is
// shown, before the window manager maps it, it loses any minimise and maximise button and
// gets minimum size = maximum size (what X window managers read from WM_NORMAL_HINTS and
// _MOTIF_WM_HINTS), at least as wide as its caption needs. The program may still give its
// window another size with setFixedSize. A window whose layout fixes it to the size of its
// contents (QLayout::SetFixedSize) keeps following its contents, and is still at least as
// wide as its caption: the room the caption needs beyond the contents is kept in the
// window's contents margins, half on either side, also when contents or caption change.
class QWidget;

// Installs the service for every window of the program (FensterDiensteEinrichten calls it).
void FesteRahmenEinrichten();

// True for a top-level window that asks for a fixed dialog frame.
bool HatFestenRahmen(const QWidget *fenster);

// The inner width a window needs to show its caption whole in the title bar: the text in the
// program's font in bold plus the window manager's icon and buttons, bounded by the width of
// the window's screen.
int TitelBreite(const QWidget *fenster);

// The widest inner width a window can have and still show whole on its screen: the screen's
// available width less the window manager's frame.
int FensterInnenBreite(const QWidget *fenster);
