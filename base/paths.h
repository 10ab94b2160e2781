#pragma once
// The four folders of the system and the case-insensitive file resolver.
#include <QString>

// Folder of the shared settings files: $QUENDRA_WINDIR, else $XDG_CONFIG_HOME/quendra
// (~/.config/quendra); created on first use. No trailing "/".
QString WindowsOrdner();
// The Qt library folder.
QString SystemOrdner();
// Private per-user folder "quendra-<user>" (mode 0700) under $TEMP, $TMP, $TMPDIR or /tmp;
// created on demand. Case kept.
QString TempOrdner();
// $QUENDRA_APPDIR, else the folder of the running executable. No trailing "/".
QString ProgrammOrdner();

namespace platform {

// "\" separators from Windows settings and data files become "/".
QString slashes(const QString &path);
// The exact name if it exists, else the single entry of its folder whose name equals it
// ignoring case (folders along the way are resolved too); else the path unchanged.
QString resolve(const QString &path);
// A file name in a folder, resolved case-insensitively.
QString resolveIn(const QString &folder, const QString &name);
// True when the path (resolved) names an existing file or folder.
bool existsCI(const QString &path);
// Folder part of a path, without trailing "/" ("" for a bare name).
QString folderOf(const QString &path);
// The absolute path of a name the user gave: a relative name counts from the current folder.
// "" when the name is relative and the current folder no longer exists (removed while the
// program ran): the name then names no place, least of all one in "/". That failure is
// recorded for lastFileError() as a missing folder (error 76).
QString absoluteName(const QString &name);
// False when the current folder no longer exists.
bool currentFolderExists();
// Login name of the user running the process (for the temporary folder and the user name).
QString loginName();
// Program file name without folder and extension ("dorvelin").
QString programName();
// Overrides the program name (tests and shared code that must act as a given program).
void setProgramName(const QString &name);

} // namespace platform
