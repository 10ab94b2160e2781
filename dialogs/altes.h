#pragma once
// The archive of expired appointments as the window "Abgelaufene Termine" lists it:
// lines "dd.mm.yyyy message", read with the old DOS umlauts converted for display,
// filtered, capped and sorted by date; and deleting a line from the archive.
#include <QDate>
#include <QList>
#include <QString>

// One archive line: the line as stored (what is re-inserted, copied and deleted) and the
// form shown and filtered, with the DOS umlauts converted. The conversion is not
// reversible (a Windows "á" becomes "ß"), so the stored form is kept beside it.
struct AltEintrag {
    QString roh;
    QString anzeige;
    bool operator==(const AltEintrag &o) const { return roh == o.roh && anzeige == o.anzeige; }
};

// The list keeps the newest lines of this many.
inline constexpr int AltesHoechstzahl = 30000;

// Reads the archive: every line that differs from the line kept last, holds more than
// blanks and whose displayed form in lower case matches "*" + filter (trimmed, lower
// case) + "*"; the last AltesHoechstzahl of them, sorted by AltesSortieren. A missing
// archive gives an empty list. False (with the reason) when the file cannot be read, also
// when a pipe, a device or a folder stands in its place.
bool AltesLesen(const QString &pfad, const QString &filter, QList<AltEintrag> &liste,
                QString *fehler = nullptr);

// Orders the lines by year, month, day and message (ignoring case) and drops a line equal
// to the one before it.
void AltesSortieren(QList<AltEintrag> &liste);

// Removes every archive line equal to roh. The new archive is written whole and then put
// in place of the old one, so a failure leaves the archive as it was. A missing archive
// is no error; one that cannot be read is, and stays as it is. entfernt tells how many
// lines went.
bool AltZeileLoeschen(const QString &pfad, const QString &roh, int *entfernt = nullptr,
                      QString *fehler = nullptr);

// The age of a line for the status bar ("gestern", "vor 3 Tagen"); "" when the line does
// not start with a date.
QString AltesAlter(const QString &zeile, const QDate &heute);
// " abgelaufener Termin 3 von 12 " (position counted from 0 here, shown from 1).
QString AltesPosition(int index, int anzahl);
