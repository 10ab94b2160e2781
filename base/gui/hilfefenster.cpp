#include "base/gui/hilfefenster.h"

#include <QWidget>

void HilfeFensterEinrichten() {}
void HilfeFensterZeigen(const QString &) {}
QWidget *HilfeFenster() { return nullptr; }
