/*
 * Reads the address lists of the companion address book without writing anything. The folders come
 * from the ini section [Kelmaro], list names are the ".dat" files found there, lines are read with
 * platform::readTextLines, and fields are split on tabs.
 */
#include "dialogs/kelmaro.h"

#include "base/codec.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>


QStringList AdressFelder(const QString &zeile)
{
    return zeile.split(u'\t');
}

QString AdressFeld(const QStringList &felder, int n)
{
    // n counts from 1, so field 3 of a two-field line gives an empty string, as does n of 0.
    if (n < 1 || n > felder.size())
        return QString();
    return BlankTrim(felder[n - 1]);
}

QStringList AdresslistenNamen(const QString &ordner)
{
    QStringList namen;
    if (ordner.isEmpty())
        return namen;
    const QDir dir(platform::resolve(platform::slashes(ordner)));
    if (!dir.exists())
        return namen;
    const QFileInfoList dateien = dir.entryInfoList(QDir::Files | QDir::Readable);
    for (const QFileInfo &f : dateien) {
        // The address book runs on Windows, where the pattern ignores case.
        if (f.fileName().endsWith(QStringLiteral(".dat"), Qt::CaseInsensitive))
            namen.append(f.fileName().chopped(4));
    }
    // Names that differ only in case keep their directory order, because the sort is stable on the
    // lower-case key.
    std::stable_sort(namen.begin(), namen.end(),
                     [](const QString &a, const QString &b) { return KleinText(a) < KleinText(b); });
    return namen;
}

QString AdresslistenDatei(const QString &ordner, const QString &name)
{
    return platform::resolveIn(platform::slashes(ordner), name + QStringLiteral(".Dat"));
}

bool AdresslisteLesen(const QString &datei, QStringList &zeilen)
{
    // zeilen is emptied first, so lines from an earlier call never remain.
    zeilen.clear();
    return platform::readTextLines(datei, zeilen);
}

QString KelmaroOrdner()
{
    return platform::slashes(IniLesen(QString(), QStringLiteral("Kelmaro"), QStringLiteral("Dir")));
}

QString KelmaroDatenOrdner()
{
    const QString dir = IniLesen(QString(), QStringLiteral("Kelmaro"), QStringLiteral("Dir"));
    // Dir is read first to serve as the default when DirData is absent.
    return platform::slashes(IniLesen(QString(), QStringLiteral("Kelmaro"), QStringLiteral("DirData"), dir));
}
