#pragma once
// The window part of the output program as the program without windows calls it: two
// plain functions, so that the part can be loaded only when a window is needed.
class AusgabeAnzeige;
class Ausgabelauf;

extern "C" {
// Replaces the application object without windows by one with windows and installs the
// window services (boxes, sounds, opener, help). argc must outlive the application.
void DorvelFensterteilStarten(int *argc, char **argv);
// A window (not shown yet) for the run, which shows itself through it from now on; a
// later start of the program brings it to the front.
AusgabeAnzeige *DorvelFenster(Ausgabelauf *lauf);
}
