// The sun text with the day/night dial (BezSonne, BildSonne), the moon picture (BildMond)
// and the day navigation of the menu "&Für". Until they are drawn, their places in the
// window stay empty and the navigation entries stay off.
#include "output/gui/ausgabefenster.h"

void Ausgabefenster::astroAnlegen() {}

bool Ausgabefenster::tagesnavigationVorhanden()
{
    return false;
}

void Ausgabefenster::SonnenzeitenBerechnen(const QDateTime &tag)
{
    (void)tag;
}

void Ausgabefenster::MondphaseZeichnen(const QDateTime &tag)
{
    (void)tag;
}

// Moves Ausgabedatum and shows the sun and moon of that day.
void Ausgabefenster::mnuAusDatum_Click(int index)
{
    (void)index;
}
