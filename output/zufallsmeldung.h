#pragma once
// The sentence of the day: one line picked at random from a text file, shown under a
// heading below the day output. The last ten picks are remembered in [Dorvel]
// ZufallsTermineZuletzt and not shown again.
#include <QString>
#include <QStringList>

// The history as stored: "." + line number with at least four digits per pick, newest
// last, cut to its last 50 characters (without a line feed left at the start by a cut
// between CR and LF, so that it stays within 50 when stored and read back); fewer than 5
// characters start again from ".0000".
QString ZufallsVerlaufKuerzen(const QString &verlauf);
// The history entry of a line (".0007").
QString ZufallsEintrag(int zeile);

// Picks a line from 2 to n (line n with half the chance of the others) whose entry is not
// in the history, drawing from the process random source (Zufallszahl). The draws are
// bounded: when they keep hitting the history, the first free line after the last draw is
// taken, and when every line is taken, the last draw.
int ZufallsZeileWaehlen(int anzahlZeilen, const QString &verlauf);

// The text appended to the output for a message line: an empty line, the heading and the
// message, wrapped at the first blank after 65 characters, "°°" and "~" as line breaks (a
// "~" followed by a blank loses the blank); every line ends in CR LF.
QString ZufallsText(const QString &ueberschrift, const QString &zeile);

// The whole routine on the settings of [Dorvel]: nothing when ZufallsTermine is off;
// otherwise reads the file (a name without a folder is looked for in the current folder,
// then in the program folder), reports a missing or too short file, picks a line, stores
// the history and returns the text to append ("" when nothing is to be shown).
QString ZufallsMeldung();
