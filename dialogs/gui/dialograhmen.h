#pragma once
// What every tool window of the entry program does when it loads: take its owner's icon
// and stand centred over the owner, kept on the screen.
class QWidget;

// Centres the window over its owner (null: over the screen); a window that would pass
// the screen's right or bottom edge moves left or up, a negative left or top becomes 0.
void DialogZentrieren(QWidget *fenster, const QWidget *besitzer);
// The owner's icon (the main window's icon) for the window.
void DialogSymbolUebernehmen(QWidget *fenster, const QWidget *besitzer);
