/*
 * Reads the archive of expired appointments into pairs of stored and displayed text, filters them
 * against a lower-case pattern, keeps the newest AltesHoechstzahl, then sorts them and drops
 * repeats. Deleting rewrites the archive without every exactly equal line. AltesAlter and
 * AltesPosition build the status-bar texts.
 */
#include "dialogs/altes.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/datumstexte.h"
#include "base/paths.h"
#include "base/text.h"
#include "dialogs/suche.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// An empty string counts as blank too.
bool nurLeer(const QString &s)
{
    for (const QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// Year and blank, month and point, day and point, then the message.
QString sortierSchluessel(const QString &z)
{
    // Example: "05.05.2001 Arzt" gives "2001 05.05.arzt".
    return KleinText(z.mid(6, 5) + z.mid(3, 3) + z.mid(0, 3) + z.mid(11));
}

} // namespace

bool AltesLesen(const QString &pfad, const QString &filter, QList<AltEintrag> &liste, QString *fehler)
{
    liste.clear();
    const QString datei = platform::resolve(pfad);
    // Only an archive that is not there is empty; one that cannot be read (a pipe, a device,
    // a folder in its place) is a failure, which the helper reports without waiting.
    if (!QFileInfo::exists(datei))
        return true;
    QByteArray bytes;
    if (!platform::readFile(datei, bytes, fehler))
        return false;
    const QString muster = u'*' + KleinText(filter.trimmed()) + u'*';
    const QStringList zeilen = platform::linesFromCp1252(bytes);
    QString zuletzt;
    bool erste = true;
    for (const QString &roh : zeilen) {
        // A repeat is judged against the last kept line, so a repeat of a line dropped by the
        // filter is checked again.
        if (!erste && roh == zuletzt)
            continue;
        if (nurLeer(roh))
            continue;
        const QString anzeige = DosUmlauteWandeln(roh);
        if (!MusterPasst(KleinText(anzeige), muster))
            continue;
        liste.append({roh, anzeige});
        zuletzt = roh;
        erste = false;
    }
    // Drops from the front, keeping the lines that come last in the file.
    if (liste.size() > AltesHoechstzahl)
        liste.remove(0, liste.size() - AltesHoechstzahl);
    AltesSortieren(liste);
    return true;
}

void AltesSortieren(QList<AltEintrag> &liste)
{
    QList<std::pair<QString, qsizetype>> schluessel;
    schluessel.reserve(liste.size());
    for (qsizetype i = 0; i < liste.size(); ++i)
        schluessel.append({sortierSchluessel(liste[i].anzeige), i});
    // Equal keys keep the stored lines side by side, so repeats meet and are dropped.
    std::stable_sort(schluessel.begin(), schluessel.end(), [&](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first < b.first;
        // The tie-break by stored text puts equal stored lines next to each other.
        return liste[a.second].roh < liste[b.second].roh;
    });
    QList<AltEintrag> neu;
    neu.reserve(liste.size());
    for (const auto &s : schluessel) {
        const AltEintrag &e = liste[s.second];
        // Comparing with the last kept item is enough, because equal stored lines are now
        // adjacent.
        if (!neu.isEmpty() && neu.last().roh == e.roh)
            continue;
        neu.append(e);
    }
    liste = std::move(neu);
}

bool AltZeileLoeschen(const QString &pfad, const QString &roh, int *entfernt, QString *fehler)
{
    if (entfernt)
        *entfernt = 0;
    const QString datei = platform::resolve(pfad);
    if (!QFileInfo::exists(datei))
        return true;
    QByteArray bytes;
    if (!platform::readFile(datei, bytes, fehler))
        return false;
    QStringList zeilen = platform::linesFromCp1252(bytes);
    // Matches whole lines exactly, case included.
    const qsizetype n = zeilen.removeAll(roh);
    if (entfernt)
        *entfernt = int(n);
    // Nothing removed means nothing is written.
    if (n == 0)
        return true;
    return platform::writeFileAtomic(datei, platform::joinCrLf(zeilen), fehler);
}

QString AltesAlter(const QString &zeile, const QDate &heute)
{
    QDate d;
    if (!platform::parseDate(QStringView(zeile).left(10), d))
        return QString();
    // A date in the past gives a negative day count.
    return RelativeTage(double(heute.daysTo(d)));
}

QString AltesPosition(int index, int anzahl)
{
    return QStringLiteral(" abgelaufener Termin %1 von %2 ").arg(index + 1).arg(anzahl);
}
