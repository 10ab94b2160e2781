#pragma once
// Single instance per program, user and installation: the first start listens on a local
// server; a second start connects, asks the first to come to the front and ends.
#include <QObject>
#include <QString>

class QWidget;

// Unless [Allgemein] NoInstanceWatch of DudUvuvi.ini is 1: when another instance of this
// program runs, asks it to the front and ends this process (ProgrammSofortBeenden).
// Returns false only when the process was to end (tests replace the end).
bool EinzelInstanz();

// The window that a later start brings to the front (default: the first visible main window).
void EinzelInstanzFensterSetzen(QWidget *fenster);
// Name of the local server of this program, user and installation.
QString EinzelInstanzName();

// Notifies whenever a later start asked this instance to the front.
class EinzelInstanzMelder : public QObject
{
    Q_OBJECT
public:
    static EinzelInstanzMelder *instanz();
signals:
    void nachVorneGeholt();
};
