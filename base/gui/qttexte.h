#pragma once
// What Qt draws itself (file dialogs, standard buttons, the context menus of text fields)
// speaks German like the rest of the programs, whatever the system's locale is.

// Loads Qt's German catalogue from Qt's translations folder into the running application
// (once per application object). False when the catalogue is not installed.
bool QtTexteDeutsch();
