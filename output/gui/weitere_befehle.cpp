// Commands of the output window that other parts of the output program bring: the
// random message, the automatic print, printing and saving the output, starting the
// entry program, dialing, tips and the about box. Until a command is there,
// befehlVorhanden keeps its menu entry and button switched off.
#include "output/gui/ausgabefenster.h"

bool Ausgabefenster::befehlVorhanden(Befehl befehl)
{
    switch (befehl) {
    case Befehl::Speichern:
    case Befehl::Drucken:
    case Befehl::Termineingabe:
    case Befehl::Waehlen:
    case Befehl::Tipps:
    case Befehl::Info:
        return false;
    }
    return false;
}

// Appends the sentence of the day to the output text.
void Ausgabefenster::ZufallsMeldung() {}

// Starts the entry program for the favourite printout on the days the user chose.
void Ausgabefenster::AutoDruckPruefen() {}

void Ausgabefenster::PulDrucken_Click() {}

void Ausgabefenster::PulSpeichern_Click() {}

void Ausgabefenster::mnuPrgDorvelin_Click() {}

void Ausgabefenster::mnuTeleWaehlen_Click() {}

void Ausgabefenster::mnuTips_Click() {}

void Ausgabefenster::PulInfo_Click()
{
    MondphaseZeichnen(Ausgabedatum);
}
