#pragma once
// File and folder helpers used by every program: whether a file can be read, the parts
// of a path, the backup copy before a file is overwritten, and waits that keep the
// windows alive. None of them shows anything to the user.
#include <QString>
#include <QtGlobal>
#include <QVariant>

#include <functional>

// True when the file can be opened for reading (it is closed again at once). False for
// an empty path, a pattern ("*" or "?"), a folder, a pipe or device, a missing or unreadable
// file. The name is resolved ignoring case.
bool DateiVorhanden(const QString &pfad);

// Parts of a path: -2 drive (always "" on this system), -1 folder without the closing
// "/" (the root stays "/"), 0 folder ending in "/" (or ""), 1 file name without
// extension, 2 extension without the dot, 3 file name with extension; any other code "".
// "\" separators of Windows paths count as "/".
QString PfadTeil(const QVariant &pfad, int teil);
QString PfadTeil(const QString &pfad, int teil);

// The backup of a file: the temporary folder + "/" + file name without extension + ".bak"
// (Dorvel.Dvl -> <TempOrdner>/Dorvel.bak).
QString Sicherungskopie(const QString &datei);
// Mode 1: copies the file (when it exists) over its backup; the copy goes to a temporary
// name first and replaces the old backup only when complete. Any other mode, and mode 1
// for a missing file, deletes the old backup. Shows the hourglass meanwhile.
// Returns false when the backup could not be made or the old one not deleted; the old
// backup is then left as it was.
bool SicherungAnlegen(const QString &datei, int modus);

// Waits the seconds (a negative number counts as 0) while pending events are handled;
// events are handled at least once. Other handlers of the program may run meanwhile.
// Measured on a monotonic clock.
void Warten(double sekunden);

namespace platform {

// What a file on disk is now, for caches of its content: a cache may be used while the stamp
// is the same, as a file replaced, resized or written gets another.
struct FileStamp {
    bool exists = false; // a regular file
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0, changedNs = 0;
    bool operator==(const FileStamp &) const = default;
    // Changed in the last two seconds: time stamps are coarse, and a second change that soon
    // may leave them as they were, so the content must be read again.
    bool recent() const;
};
// The stamp of the path (not resolved; exists is false for a folder or a missing file).
FileStamp fileStamp(const QString &path);

// While one lives on a thread, the stamp of each path is taken at its first look there and
// given back to later looks, and resolved names are kept too: a computation that reads the
// same settings and feed files thousands of times (the day output) looks at the disk once per
// file, and sees each file as it was when it first looked; the next computation looks again.
// Writes through writeFileAtomic and appendFile forget what was taken. Moments nest.
class StampMoment
{
public:
    StampMoment();
    ~StampMoment();
    StampMoment(const StampMoment &) = delete;
    StampMoment &operator=(const StampMoment &) = delete;
};
// Forgets the stamps and names taken in the moment of this thread (after a write).
void forgetStamps();
// An id of what the moment of this thread has taken: 0 outside a moment, another number
// after each forgetStamps. For caches of the same kind elsewhere (resolved names).
quint64 stampMomentId();
// The same for a folder (exists is false for anything else).
FileStamp folderStamp(const QString &path);

// The screen's mouse pointer as the classic codes: 0 default, 11 hourglass.
enum MousePointer : int { vbDefault = 0, vbArrow = 1, vbHourglass = 11 };
int mousePointer();
// Sets the pointer (the window part installs a handler that shows it).
void setMousePointer(int pointer);
using MousePointerHandler = std::function<void(int pointer)>;
void setMousePointerHandler(MousePointerHandler handler);

} // namespace platform
