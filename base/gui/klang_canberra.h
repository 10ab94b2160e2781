#pragma once
// The sound player on the desktop's sound system: theme sounds by name, wave files by
// path, asynchronous and cancellable. Without a sound device it stays silent (a theme
// sound then falls back to the window system's bell).
namespace platform {

void KlangSpielerInstallieren();

} // namespace platform
