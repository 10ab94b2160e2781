#pragma once
// Window part of the opener: links and files through the desktop services, the Shift
// key through the window system. Called once at program start, after the QApplication
// exists.
namespace platform {

void OeffnerInstallieren();

} // namespace platform
