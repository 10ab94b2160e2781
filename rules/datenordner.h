#pragma once
// The data folder of the installation and the paths of the data files. Set once at the
// start of the entry, output and online programs (and again after the data were moved);
// empty until then.
#include <QString>

// Finds the data folder: [Ordner] DirData of DudUvuvi.ini in the program folder, else
// [Dorvel] DirData of Quendra.ini (default the program folder); "{appdir}" stands for the
// program folder. Offers to fall back to the program folder when the folder holds no
// ordinary file, sets the paths below and gives older data files their current names.
void DatenOrdnerSetzen();

// The data folder, full path without trailing "/".
QString DatenOrdner();
// DatenOrdner + "/Dorvel.Dvl", the appointment file.
QString TermineDatei();
// DatenOrdner + "/Dorvel.Old", the archive of expired appointments.
QString AltDatei();
// DatenOrdner + "/Dorvel.Txt", the notes file.
QString NotizDatei();
// Program folder + "/Abgelaufenes.dci", the feed file of archived appointments.
QString EinmaligDatei();
