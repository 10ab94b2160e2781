#pragma once
// Menu entries carrying the control name that tests and the windows look them up by.
#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// Adds an entry to the menu with its object name and, when given, its shortcut. With a
// window, the entry is also one of the window's actions.
QAction *Menuepunkt(QMenu *menue, const char *name, const QString &text, const QKeySequence &taste = {},
                    QWidget *fenster = nullptr);
