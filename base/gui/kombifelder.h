#pragma once
// How every combo box of the programs behaves, set once for the whole application by
// FensterDiensteEinrichten, so that no box (made now or later, editable from the start or
// made editable afterwards) is left out:
// - what the user types stays as typed: no box completes it from its list;
// - a drop-down list opens below its box with a bounded number of rows and a scroll bar,
//   however long the list is (not a menu as tall as the screen).

// Installs both for the running application (once per application object).
void KombifelderEinrichten();
