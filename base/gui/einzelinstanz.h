#pragma once
// Single instance of a program with windows: a later start brings the window to the front.
#include "base/einzelinstanz.h"

class QWidget;

// EinzelInstanzSichern with the window part's answer to a later start: the window (default:
// the first visible main window) is shown normally and raised.
bool EinzelInstanz();

// The window that a later start brings to the front; installs that answer as well.
void EinzelInstanzFensterSetzen(QWidget *fenster);
