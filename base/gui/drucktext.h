#pragma once
// Text on the printer: a text word-wrapped into a box of the page, and the footer line
// that every printout carries. Both work on Printer() in its present scale, origin, font
// and position; neither starts or ends a page or a job.
#include <QString>

// Prints text word by word into the box (left, top)-(right, bottom) and returns what did
// not fit ("" when everything was printed).
// - left, top >= 0 move the print position there first; negative keeps the position.
//   Each new line starts at left (when left >= 0).
// - right < 0 or right <= left means ScaleWidth() - 1; bottom < 0 or bottom <= top
//   means ScaleHeight() - 2 * TextHeight("Ay"); the value used is written back.
// - A word ends after a blank, a hyphen or a CR (LF is dropped); a word that does not fit
//   before right starts a new line, a CR ends its line. Words are never split.
// - Before each word: when y + 1.5 * TextHeight("ABCxyz") reaches bottom, it stops and
//   returns that word and everything after it.
// - text is consumed: afterwards it holds what followed the last word taken.
// A printer error is reported once ("Fehler bei der Textformatierung."); Cancel returns "".
QString TextAnDrucker(QString &text, double &left, double &top, double &right, double &bottom);
// For callers that need no written-back values.
QString TextAnDrucker(const QString &text, double left, double top, double right = -1, double bottom = -1);

// "Quendras-Dorvel <major> · Ausdruck vom dd.mm.yyyy" (today).
QString FusszeilenText();
// Prints the footer at x = left in the page's bottom band (Arial 6 pt, black, italic;
// italic is switched off afterwards, the rest of the font stays). Program-section key
// Fusszeile = "0" leaves the text out. Reports nothing: a printer error stays with the
// printer for the caller's report.
void DruckFusszeile(double left);
