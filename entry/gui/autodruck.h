#pragma once
// The entry program's two print dialogs opened with what they need from the main window,
// and the automatic print of a start with "/autoprint".
class Main;

// "Termin-&Liste...": the appointment-list print dialog over the main window.
void DruckenListeZeigen(Main &fenster);
// "Termin-Kalender&blatt...": the calendar-sheet dialog over the main window.
void DruckenBlattZeigen(Main &fenster);
// The favourite printout ([Dorvel] Lieblingsausdruck): the calendar sheet unless it is 0.
void LieblingsausdruckZeigen(Main &fenster);

// Without "/autoprint" on the command line: returns at once. With it: stops the window's
// status timer, waits 5 seconds while events are handled, opens the favourite printout
// (which prints by itself and closes when done) and quits without saving the list. When
// the printer failed and no run was completed, the day's print stays to do.
// Called once after the start-up has loaded the table, before the window is shown.
void AutoDruck(Main &fenster);
