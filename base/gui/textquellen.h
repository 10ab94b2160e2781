#pragma once
// Files that rich text names (an image or a style sheet of a help page) are read through the
// file helpers like every other file: Qt's own reader opens any path and reads it to its
// end, so a pipe would hang the program and a link to /dev/zero fill the memory.
#include <QString>
#include <QUrl>
#include <QVariant>

// The file of a local URL (a URL without scheme is a path), read through the file helpers
// and at most HilfeHoechstgroesse bytes: a picture as QImage, a style sheet (".css") as
// text, and in place of anything that cannot be read or is no picture a small grey
// placeholder picture, never an empty answer (which makes Qt read the path itself). A URL
// of another scheme gives an invalid QVariant (data: URLs are decoded by Qt).
QVariant TextQuelleLesen(const QUrl &url);

// Every label of the application shows its text as it is (FensterDiensteEinrichten calls
// it): a text from a data file or a setting that looks like HTML is neither formatted nor
// made to load the files its tags name, which Qt would read past the file helpers. A label
// set to rich text on purpose keeps it.
void BeschriftungenNurText();
