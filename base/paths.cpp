#include "base/paths.h"

#include "base/codec.h"
#include "base/dateien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QMutex>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString stripSlash(QString p)
{
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString &programNameOverride()
{
    static QString name;
    return name;
}

} // namespace

QString WindowsOrdner()
{
    // Every settings access asks for the folder: it is worked out again only when the
    // variables it comes from changed, and made once per path (at start), not per call.
    QByteArray quelle = qgetenv("QUENDRA_WINDIR");
    if (quelle.isEmpty()) {
        quelle = "\n" + qgetenv("XDG_CONFIG_HOME");
        if (quelle.size() == 1)
            quelle += "\n" + qgetenv("HOME");
    }
    static QByteArray letzteQuelle;
    static QString gemacht;
    static QMutex sperre;
    QMutexLocker lock(&sperre);
    if (!gemacht.isEmpty() && quelle == letzteQuelle)
        return gemacht;
    QString dir = qEnvironmentVariable("QUENDRA_WINDIR");
    if (dir.isEmpty()) {
        QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.config");
        dir = base + QStringLiteral("/quendra");
    }
    dir = stripSlash(platform::slashes(dir));
    QDir().mkpath(dir);
    gemacht = dir;
    letzteQuelle = quelle;
    return dir;
}

QString SystemOrdner()
{
    return stripSlash(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
}

QString TempOrdner()
{
    QString base;
    for (const char *var : {"TEMP", "TMP", "TMPDIR"}) {
        base = qEnvironmentVariable(var);
        if (!base.isEmpty())
            break;
    }
    if (base.isEmpty())
        base = QStringLiteral("/tmp");
    QString user = platform::loginName();
    if (user.isEmpty())
        user = QString::number(getuid());
    const QString root = stripSlash(platform::slashes(base));
    const QString dir = root + QStringLiteral("/quendra-") + user;
    if (!QFileInfo(dir).isDir()) {
        QDir().mkpath(root);
        ::mkdir(QFile::encodeName(dir).constData(), 0700);
    }
    // The folder must be our own and private: in a shared /tmp another user could have
    // created it first. Then a fresh private folder of ours is used for this process.
    struct stat st;
    const QByteArray native = QFile::encodeName(dir);
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
        if ((st.st_mode & 0777) != 0700)
            ::chmod(native.constData(), 0700);
        return dir;
    }
    static QString fallback;
    if (fallback.isEmpty() || !QFileInfo(fallback).isDir()) {
        QByteArray templ = QFile::encodeName(dir + QStringLiteral("-XXXXXX"));
        if (::mkdtemp(templ.data()))
            fallback = QFile::decodeName(templ);
    }
    return fallback.isEmpty() ? dir : fallback;
}

QString ProgrammOrdner()
{
    // Asked by every feed-file and abbreviation lookup: a folder given by the variable is
    // worked out again only when the variable changed.
    const QByteArray quelle = qgetenv("QUENDRA_APPDIR");
    static QByteArray letzteQuelle;
    static QString letzterOrdner;
    static QMutex sperre;
    if (!quelle.isEmpty()) {
        QMutexLocker lock(&sperre);
        if (quelle == letzteQuelle)
            return letzterOrdner;
    }
    QString dir = QString::fromLocal8Bit(quelle);
    if (dir.isEmpty())
        dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                           : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', 0, -2);
    const QString ordner = stripSlash(platform::slashes(dir));
    if (!quelle.isEmpty() && !dir.isEmpty()) {
        QMutexLocker lock(&sperre);
        letzteQuelle = quelle;
        letzterOrdner = ordner;
    }
    return ordner;
}

namespace platform {

QString slashes(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

namespace {

// The entry of the folder named exactly so, else the single entry equal to it ignoring case.
QString entryName(const QString &folder, const QString &name)
{
    if (QFileInfo::exists(folder + u'/' + name))
        return name;
    // The names alone, straight from the folder: a missing settings or feed file is looked
    // up at every start, and a listing with file details costs far more.
    QStringList entries;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                entries.append(QFile::decodeName(e->d_name));
        }
        ::closedir(dir);
    }
    QString found;
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) {
            if (!found.isEmpty())
                return name; // not unique: keep the name as given
            found = e;
        }
    }
    return found.isEmpty() ? name : found;
}

} // namespace

QString resolveIn(const QString &folder, const QString &name)
{
    return resolve(folder.isEmpty() ? name : slashes(folder) + u'/' + name);
}

namespace {

QString resolveNow(const QString &path);

} // namespace

QString resolve(const QString &path)
{
    // Within a moment of taken file stamps the names found are kept as well.
    const quint64 moment = stampMomentId();
    if (moment == 0)
        return resolveNow(path);
    thread_local quint64 t_fuer = 0;
    thread_local QHash<QString, QString> t_gefunden;
    if (t_fuer != moment) {
        t_gefunden.clear();
        t_fuer = moment;
    }
    const auto it = t_gefunden.constFind(path);
    if (it != t_gefunden.cend())
        return *it;
    const QString r = resolveNow(path);
    t_gefunden.insert(path, r);
    return r;
}

namespace {

QString resolveNow(const QString &path)
{
    const QString p = slashes(path);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString out;
    for (const QString &part : parts) {
        QString name = part;
        if (part != u'.' && part != QStringLiteral("..")) {
            const QString folder = out.isEmpty() ? (absolute ? QStringLiteral("/") : QStringLiteral(".")) : (absolute ? u'/' + out : out);
            name = entryName(folder, part);
        }
        out = out.isEmpty() ? name : out + u'/' + name;
    }
    return absolute ? u'/' + out : out;
}

} // namespace

bool existsCI(const QString &path)
{
    return QFileInfo::exists(resolve(path));
}

QString folderOf(const QString &path)
{
    const QString p = slashes(path);
    const qsizetype i = p.lastIndexOf(u'/');
    if (i < 0)
        return QString();
    if (i == 0)
        return QStringLiteral("/");
    return p.left(i);
}

bool currentFolderExists()
{
    // The system cannot name a removed folder: its path is then empty.
    return !QDir::currentPath().isEmpty();
}

QString absoluteName(const QString &name)
{
    const QString p = slashes(name);
    if (!QDir::isRelativePath(p))
        return p;
    const QString aktuell = QDir::currentPath();
    if (aktuell.isEmpty()) {
        setLastFileError(name, ENOENT);
        return QString();
    }
    return QDir(aktuell).absoluteFilePath(p);
}

QString loginName()
{
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString u = qEnvironmentVariable("USER");
    if (u.isEmpty())
        u = qEnvironmentVariable("LOGNAME");
    return u;
}

void setProgramName(const QString &name)
{
    programNameOverride() = name;
}

QString programName()
{
    if (!programNameOverride().isEmpty())
        return programNameOverride();
    // The executable of a process does not change; its name is asked for by every settings access.
    static const QString name = [] {
        QString path;
        if (QCoreApplication::instance())
            path = QCoreApplication::applicationFilePath();
        else
            path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        return QFileInfo(path).completeBaseName();
    }();
    return name;
}

} // namespace platform
