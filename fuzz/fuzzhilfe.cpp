/*
 * Prepares one shared sandbox per fuzzing process and offers small helpers for the targets.
 * `einrichten` creates a temporary root with `win`, `app` and `tmp` subfolders and points the
 * program's environment variables at them. It also replaces the clock, message boxes, input boxes,
 * URL opening, program starts and key queries with fixed answers. The other helpers turn the input
 * into bytes, Windows-1252 text or parts, write files, empty folders and report failed checks;
 * every failure ends in `std::abort`.
 */
#include "fuzzhilfe.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/oeffnen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzzhilfe {

const Ordner &einrichten(const QDateTime &uhr)
{
    // libFuzzer ends most runs through _Exit (SIGUSR1, SIGINT, a finding), past the removal
    // of this folder: the script that runs the target (mitordner.sh) hands over a folder of
    // its own and removes it afterwards. Without one, settings writes are synced to disk: a
    // memory file system keeps the runs fast.
    static QTemporaryDir dir([] {
        const QString uebergeben = qEnvironmentVariable("QUENDRA_FUZZ_ORDNER");
        if (!uebergeben.isEmpty())
            return uebergeben + QStringLiteral("/lauf-XXXXXX");
        return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quendra-fuzz-XXXXXX")
                                                         : QDir::tempPath() + QStringLiteral("/quendra-fuzz-XXXXXX");
    }());
    // Both statics are built only on the first call, so only the first caller's `uhr` fixes the
    // clock; later arguments are ignored.
    static const Ordner ordner = [&uhr] {
        if (!dir.isValid())
            std::abort();
        Ordner o;
        o.wurzel = dir.path();
        o.windows = o.wurzel + QStringLiteral("/win");
        o.programm = o.wurzel + QStringLiteral("/app");
        o.temp = o.wurzel + QStringLiteral("/tmp");
        for (const QString &pfad : {o.windows, o.programm, o.temp})
            if (!QDir().mkpath(pfad))
                std::abort();
        qputenv("QUENDRA_WINDIR", QFile::encodeName(o.windows));
        qputenv("QUENDRA_APPDIR", QFile::encodeName(o.programm));
        qputenv("TMPDIR", QFile::encodeName(o.temp));
        qputenv("QUENDRA_DIALOGE", "auto");
        qunsetenv("QUENDRA_OEFFNEN");
        qunsetenv("QUENDRA_KLANG");
        // Every clock query returns this same moment, so date-dependent results repeat across
        // runs.
        platform::setClock([uhr] { return uhr; });
        // Quiet: a box per input would cost more than the input itself.
        platform::setMsgBoxHandler(
            [](const QString &, int flags, const QString &) { return platform::defaultAnswer(flags); });
        // Input boxes answer with their proposal, as if the user confirmed it unchanged.
        platform::setInputBoxHandler([](const QString &, const QString &, const QString &vorschlag) { return vorschlag; });
        platform::setUrlOeffner([](const QUrl &) { return true; });
        platform::setProgrammStarter([](const QString &, const QStringList &, const QString &) { return true; });
        platform::setTastenAbfrage([] { return false; }, [] { return false; });
        return o;
    }();
    return ordner;
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString text(const uint8_t *data, size_t size)
{
    return platform::fromCp1252(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
}

// Cuts at the first `n - 1` line feeds, and the last part keeps the rest; for `n = 2`, "a\nb\nc"
// gives "a" and "b\nc". With fewer line feeds there are fewer parts, and a `\r` before a cut stays
// in its part.
QStringList teile(const uint8_t *data, size_t size, int n)
{
    const QString t = text(data, size);
    QStringList out;
    qsizetype von = 0;
    while (out.size() < n - 1) {
        const qsizetype lf = t.indexOf(u'\n', von);
        if (lf < 0)
            break;
        out.append(t.mid(von, lf - von));
        von = lf + 1;
    }
    out.append(t.mid(von));
    return out;
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    if (!platform::writeFileAtomic(pfad, inhalt))
        std::abort();
}

// Only files are removed, subfolders stay; names in `ausser` are matched without regard to case.
void leeren(const QString &ordner, const QStringList &ausser)
{
    QDir dir(ordner);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (!ausser.contains(name, Qt::CaseInsensitive))
            dir.remove(name);
}

void verletzt(const char *bedingung, const char *datei, int zeile)
{
    // The abort makes libFuzzer record the input as a crash, after the failed condition and its
    // place have been printed.
    std::fprintf(stderr, "Pruefung verletzt (%s:%d): %s\n", datei, zeile, bedingung);
    std::abort();
}

} // namespace fuzzhilfe
