#pragma once
// The month sheet as the date picker of these windows.
#include <QString>

class QWidget;

// Shows the month sheet with the caption; datum is the start date and afterwards the
// chosen one ("dd.mm.yyyy").
void DatumWaehlen(QWidget *eltern, const QString &titel, QString &datum);
