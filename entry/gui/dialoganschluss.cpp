// The dialogs the main window opens, behind the replaceable functions of Main::dialoge.
#include "base/dialog.h"
#include "dialogs/gui/monatsblatt.h"
#include "entry/gui/hauptfenster.h"

#include <QFileDialog>

#include <cstdio>

void Main::dialogeEinrichten()
{
    dialoge.datumswahl = [](QWidget *eltern, const QString &titel, const QString &datum, const QString &ruecksprung) {
        QString gewaehlt = datum;
        Datumswahl(eltern, titel, gewaehlt, ruecksprung);
        return gewaehlt;
    };
    dialoge.dateiOeffnen = [](QWidget *eltern, const QString &titel, const QString &filter) {
        // Unattended runs answer with cancel at once.
        if (platform::dialogsAuto()) {
            std::fprintf(stderr, "[Dateiauswahl] %s\n", qPrintable(titel));
            return QString();
        }
        return QFileDialog::getOpenFileName(eltern, titel, QString(), filter);
    };
}
