#pragma once
// Text search over the entry window's display lines: the wildcard patterns, the cyclic
// search from the selected line and the history of the last search texts.
#include <QString>
#include <QStringList>

// Whether the text matches the wildcard pattern, with case: "?" one character, "*" any run
// (also none), "#" one digit, "[abc]" / "[a-z]" one character of the list, "[!...]" one
// character outside it; every other character matches itself. A pattern that is not valid
// (an unclosed "[", a range running backwards) matches nothing.
bool MusterPasst(const QString &text, const QString &muster);
// False for a pattern that MusterPasst rejects as a whole.
bool MusterGueltig(const QString &muster);
// The text as a pattern that matches only itself: "?", "*", "#" and "[" are bracketed.
QString MusterMaskieren(const QString &text);

// Index of the next line holding the search text, or -1. Starts behind the selected line
// (-1: none selected) in the direction (+1 down, -1 up), wraps around at the ends and tests
// the selected line last. Letters match in any case; a literal search text takes its
// wildcard characters as plain characters.
int ZeileSuchen(const QStringList &zeilen, int ausgewaehlt, const QString &suchtext, int richtung,
                bool woertlich = false);

// The search history in [Dorvel] Suche of Quendra.ini: entries each followed by ";",
// empty fields skipped; newest first.
QStringList VerlaufLesen();
void VerlaufSchreiben(const QStringList &verlauf);
