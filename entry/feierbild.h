#pragma once
// The picture of the day on the title card: an index 0-9 of the occasion pictures, or -1.
#include <QDate>

// 0 Christmas, 1 St Nicholas, 2 beginning of spring, 3 midsummer, 4 beginning of autumn,
// 5 beginning of winter, 6 Advent, 7 turn of the year, 8 end of November, 9 Easter.
int FeierBild(const QDate &datum);

// Whether the title card is left out: [Dorvel] TitelAus with the numeric value 1, or a system
// that has been running for less than 40 seconds.
bool TitelAuslassen(const QString &titelAus, qint64 systemLaufzeitMs);
// Milliseconds since the system started (-1 when unknown).
qint64 SystemLaufzeitMs();
