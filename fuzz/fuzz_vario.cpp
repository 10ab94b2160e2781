// Feeds arbitrary texts (Windows-1252 bytes, at most 4 KiB) to the placeholder expansion,
// with user variables that name their own placeholders. Checks: the expansion ends, a
// text without "{" comes back unchanged, the input is not changed, and the result grows
// only within bounds. Settings (counters) go to a temporary folder; the clock and the
// random source are fixed.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "rules/vario.h"
#include "rules/zufall.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void einrichten()
{
    // Settings writes are synced to disk; a memory file system keeps the runs fast.
    static QTemporaryDir ordner(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quendra-fuzz-XXXXXX")
                                                                          : QDir::tempPath() + QStringLiteral("/quendra-fuzz-XXXXXX"));
    const QString pfad = ordner.path();
    qputenv("QUENDRA_WINDIR", QFile::encodeName(pfad + QStringLiteral("/win")));
    qputenv("QUENDRA_APPDIR", QFile::encodeName(pfad + QStringLiteral("/app")));
    qputenv("TMPDIR", QFile::encodeName(pfad));
    qputenv("QUENDRA_DIALOGE", "auto");
    QDir().mkpath(pfad + QStringLiteral("/win"));
    QDir().mkpath(pfad + QStringLiteral("/app"));
    for (const char *n : {"a1.txt", "a2.txt", "b.dat"})
        platform::writeFileAtomic(pfad + QStringLiteral("/app/") + QLatin1String(n), "x");
    QDir::setCurrent(pfad + QStringLiteral("/app"));
    platform::writeFileAtomic(pfad + QStringLiteral("/win/Quendra.ini"),
                              "[Allgemein]\r\nUser=Fuzz\r\n[Variablen]\r\nx={variable:x}{variable:x}\r\n"
                              "y=a{VARIABLE:Y}b ; Kommentar\r\nz={{datum}}{counter1}\r\n"
                              "i={iniread,,variablen,i,{iniread,,variablen,i,-}}\r\n");
    platform::setClock([] { return QDateTime(QDate(2001, 3, 15), QTime(9, 5, 7)); });
    ZufallSaatSetzen(1);
    platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
    platform::setUrlOeffner([](const QUrl &) { return true; });
    platform::setProgrammStarter([](const QString &, const QStringList &, const QString &) { return true; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = (einrichten(), true);
    (void)bereit;
    if (size > 4096)
        return 0;
    const QString text = platform::fromCp1252(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QString vorher = text;
    const QString r = VarioErsetzen(text);
    if (text != vorher)
        std::abort();
    if (!text.contains(u'{') && r != text)
        std::abort();
    if (r.size() > 4 * 1000000)
        std::abort();

    QString t = text;
    VarioTauschen(t, QStringLiteral("{a}"), QStringLiteral("x{A}y"));
    if (t.contains(QStringLiteral("{a}"), Qt::CaseInsensitive))
        std::abort();
    const QString nur = NurZeichen(text, QStringLiteral("0123456789"));
    for (QChar c : nur)
        if (!c.isDigit())
            std::abort();
    return 0;
}
