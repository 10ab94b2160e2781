#pragma once
// Wildcard patterns of the searches and filters: "*" any run of characters (also none),
// "?" any one character, "#" any one digit, "[...]" one character of the list (ranges
// "a-z", "[!...]" one character outside it); every other character only itself, with case.
#include <QString>
#include <QStringView>

// True when the whole text matches the pattern. A "[" without its closing "]" stands for
// itself, so a filter typed by the user never fails.
bool MusterPasst(QStringView text, QStringView muster);

// The text as a pattern that matches only itself: "*", "?", "#" and "[" are put in
// brackets.
QString MusterWoertlich(QStringView text);
