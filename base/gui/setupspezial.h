#pragma once
// Expert settings editor behind "Einstellungen s&pezial": one line "file;section;key;value".
// True when a key was written (the report may be printed).
bool SetupSpezial();
