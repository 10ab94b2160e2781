/*
 * QStringList helpers: reading lines from a file, splitting and joining separated text, dropping
 * duplicates, and a most-recently-used list. Reading and deduplicating show the hourglass while
 * they run.
 */
#include "base/listen.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/paths.h"
#include "base/text.h"

namespace {

// Shows the hourglass for the life of the object and restores the pointer before it.
struct Sanduhr {
    int vorher = platform::mousePointer();
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(vorher); }
};

QChar trennzeichen(const QString &trenner)
{
    // Only the first character of the separator is used; an empty one means ';'.
    return trenner.isEmpty() ? QChar(u';') : trenner.front();
}

} // namespace

int ListeAusDatei(QStringList &liste, const QString &pfad)
{
    // A missing file leaves the list unchanged; read lines are appended, and the result is 0 in
    // every case.
    if (!DateiVorhanden(pfad))
        return 0;
    Sanduhr sanduhr;
    QStringList zeilen;
    if (platform::readTextLines(platform::resolve(pfad), zeilen))
        liste << zeilen;
    return 0;
}

QString ListeAlsText(const QStringList &liste, const QString &trenner)
{
    const QString t = trenner.isEmpty() ? QStringLiteral(";") : trenner;
    QString text;
    for (const QString &eintrag : liste)
        text += eintrag + t;
    return text;
}

int ListeAusText(QStringList &liste, const QString &text, const QString &trenner)
{
    liste.clear();
    // "a;;b;" splits into a, empty, b and empty; only a and b are kept, giving 2.
    for (const QString &feld : text.split(trennzeichen(trenner))) {
        if (!feld.isEmpty())
            liste << feld;
    }
    return int(liste.size());
}

void DoppelteEntfernen(QStringList &liste)
{
    Sanduhr sanduhr;
    QStringList ergebnis;
    for (const QString &eintrag : liste) {
        if (!ergebnis.contains(eintrag, Qt::CaseSensitive))
            ergebnis << eintrag;
    }
    liste = ergebnis;
}

int ZuletztBenutztListe(QStringList &liste, QString &text, int max)
{
    QStringList neu;
    if (!text.isEmpty() && max > 0)
        neu << text;
    const QString klein = KleinText(text);
    // The limit counts old positions, not entries taken: old {B, A, C} with text "A" and max 3
    // gives {A, B}.
    for (int i = 0; i + 1 < max && i < liste.size(); ++i) {
        const QString &eintrag = liste[i];
        if (!eintrag.isEmpty() && KleinText(eintrag) != klein)
            neu << eintrag;
    }
    liste = neu;
    // Text becomes the new head of the list, or "" when the list ends empty.
    text = liste.value(0);
    return int(liste.size());
}
