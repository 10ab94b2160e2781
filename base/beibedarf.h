#pragma once
// A program that starts without its window part: the services that need it (message and
// input boxes, sounds, opening links and files, the error protocol's printout and screen
// figures, the Shift key) bring it up at their first use and then do their work.
#include <functional>

// laden brings the window part up and installs its services; it runs at most once. Boxes
// keep answering on standard error under QUENDRA_DIALOGE=auto and need no window then.
void FensterteilBeiBedarf(std::function<void()> laden);

// Brings the window part up now (once), as the first use of a service would.
void FensterteilBereitstellen();

// True once the window part was brought up.
bool FensterteilGeladen();
