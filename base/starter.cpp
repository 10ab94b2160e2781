#include "base/starter.h"

StarterZeile StarterEintrag(int) { return {}; }
QString ProgrammPfad(int) { return QString(); }
bool ProgrammStarten(int) { return false; }
bool ProgrammVerbergen(int) { return false; }
