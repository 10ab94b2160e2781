#pragma once
// Companion launcher: four programs of the maker, found through the folder each recorded in
// Quendra.ini ([section] Dir).
#include <QString>

struct StarterZeile {
    QString abschnitt;   // settings section holding "Dir"
    QString datei;       // program file ("dorvelin.exe"; ".exe" is dropped on lookup)
    QString name;        // display name
    QString menue;       // menu caption
};

inline constexpr int StarterAnzahl = 4;
// Row 0 to 3 of the table (an index outside gives an empty row).
StarterZeile StarterEintrag(int index);
// Full path of the row's program, or "" when it is not installed.
QString ProgrammPfad(int index);
// Starts the row's program in its own folder, or tells that it is not installed.
// False when nothing was started.
bool ProgrammStarten(int index);
// True when the row's program is installed and its path, in lower case, contains the running
// program's name in lower case: its menu entry is hidden.
bool ProgrammVerbergen(int index);
