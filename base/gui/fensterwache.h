#pragma once
// Keeps shown windows with the window manager. A window manager that starts at the same
// moment as the program (at a login) can lose a request to map a window that comes while
// it starts up: the window stays unmapped, without a task bar entry and with no way to bring
// it up. The watch looks at every shown top-level window for a while after it is shown and
// asks again for the one that a window manager intercepted but never took. A window that
// was mapped since its show is left to the window manager, also when it is unmapped later.
// Only on X11; elsewhere it does nothing.

// Installs the watch once for the application (FensterDiensteEinrichten does).
void FensterWacheEinrichten();
