#pragma once
// The list print of the tool windows: print-setup dialog with the window's preset, then
// the list through ListeDrucken with the top margin as a shift of the origin, once per copy.
#include <QString>
#include <QStringList>

class QWidget;

// False when the user cancelled the print-setup dialog (nothing printed).
bool ListeMitVorgabeDrucken(QWidget *eltern, const QString &presetName, const QString &fensterTitel,
                            const QStringList &zeilen, const QString &kopf, const QString &schriftName,
                            double schriftGroesse);
