#include "base/gui/fenster.h"

#include <QWidget>

QString SchriftAlsText(const QWidget *) { return QString(); }
void SchriftAusText(QWidget *, const QString &, const QString &) {}
QColor FarbeAusWert(qint64) { return QColor(); }
qint64 FarbeAlsWert(const QColor &) { return 0; }
void FensterPositionLaden(const QString &, QWidget *) {}
void FensterPositionSichern(const QString &, QWidget *) {}
QWidget *HauptFenster() { return nullptr; }
void SteuerelementeFreigeben(bool, QWidget *) {}
