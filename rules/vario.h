#pragma once
// Placeholders in export texts and file names ("{datum}", "{kw}", "{counter3}",
// "{iniread,...}", "{variable:...}", "{$pattern}", ...).
#include <QString>

// The text with every known placeholder replaced (without regard to case); unknown
// ones stay. An empty text or one without "{" comes back at once. Counters in
// [Variablen] of Quendra.ini count once per call. A value that contains its own
// placeholder cannot loop: the inner copy is shown as "???<placeholder>???".
QString VarioErsetzen(const QString &text);
// The same in the text itself, so that a large text (a whole page) is not copied.
void VarioErsetzenIn(QString &text);

// Replaces every occurrence of suche in the working text (compared in lower case) by
// ersatz, starting again at the beginning after each replacement. Bounded: an ersatz
// that holds suche has its inner copies marked "???...???", and a replacement chain
// that keeps growing ends after a fixed number of steps.
void VarioTauschen(QString &arbeitstext, const QString &suche, const QString &ersatz);

// Week number of a date text by the system's rule; for a text that is no date a warning
// box "Ungültiges Datum" and 0.
int VarioKalenderwoche(const QString &datum);

// The characters of the text, in their order, that occur in the allowed characters
// (compared exactly).
QString NurZeichen(const QString &text, const QString &erlaubt);

// The file-system label of the volume that holds the path ("" when it has none).
QString GetVol(const QString &pfad);
