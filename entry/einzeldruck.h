#pragma once
// The text page of the single-appointment print: the appointment date with weekday and
// week number, the expanded message, the reporting range and the codes.
#include <QString>

struct EinzelDruckAngaben {
    QString datum;    // date field "dd.mm.yyyy"
    QString von, bis; // first and last day of the reporting range, "dd.mm.yyyy"
    QString meldung;  // message as expanded for printing; line breaks stay line breaks
    QString meldenAn, filter, zyklus;
};

// The page text with "~" already turned into CR LF (a "~" of the message as well).
QString EinzelDruckText(const EinzelDruckAngaben &a);
