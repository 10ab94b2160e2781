#pragma once
// The small help window: one shared QTextBrowser window that shows help pages.
#include <QString>

class QWidget;

// Installs the help window as the viewer of HilfeZeigen and the browser opener of
// InternetSeiteAufrufen. Programs call it once at start (after QApplication exists).
void HilfeFensterEinrichten();
// Shows a page in the help window (created on first use); "" closes it.
void HilfeFensterZeigen(const QString &seite);
// The help window, or nullptr when none is open.
QWidget *HilfeFenster();
