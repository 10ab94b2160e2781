#pragma once
// The day navigation of the output window: moving the day of the sun and moon displays
// and the text the window shows for a day that is not today's output.
#include <QDateTime>
#include <QString>

// Entries of the menu "&Für" by their index: 0 today, 2/3 one day back/on, 5/6 one week
// back/on (1 and 4 are separators and move nothing).
enum AusgabedatumSchritt : int {
    SchrittHeute = 0,
    SchrittTagZurueck = 2,
    SchrittTagVor = 3,
    SchrittWocheZurueck = 5,
    SchrittWocheVor = 6,
};

// The new day: whole calendar days added, the time of day kept; index 0 gives jetzt.
QDateTime AusgabedatumBewegen(int index, const QDateTime &ausgabedatum, const QDateTime &jetzt);

// The window text for the day: the heading (MsgHeader1 trimmed, "{User}" in any case
// replaced), the long date with the week number, a rule of 80 underscores, an empty line
// and "Nur astronomische Anzeigen, keine Meldungen!", each line ending in CR LF.
QString NavigationsText(const QString &msgHeader1, const QDate &tag, const QString &benutzer);

// The status text while the day is being shown: "Terminausgabe für den dd.mm.yyyy  läuft...".
QString NavigationsStatus(const QDate &tag);
