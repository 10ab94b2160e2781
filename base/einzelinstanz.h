#pragma once
// Single instance per program, user and installation, without windows: the first start
// listens on a local server; a second start connects, asks the first to come to the front
// and ends. What "to the front" does is installed by the window part.
#include <QObject>
#include <QString>

#include <functional>

// Unless [Allgemein] NoInstanceWatch of DudUvuvi.ini is 1: when another instance of this
// program runs, asks it to the front and ends this process (ProgrammSofortBeenden).
// Returns false only when the process was to end (tests replace the end).
bool EinzelInstanzSichern();

// What a later start's request does here (besides EinzelInstanzMelder); none by default.
void setEinzelInstanzNachVorne(std::function<void()> nachVorne);

// The listening server belongs to the application object; after that object was replaced
// by another, the server is set up again under the new one.
void EinzelInstanzNeuAnmelden();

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
