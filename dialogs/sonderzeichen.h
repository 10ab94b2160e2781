#pragma once
// The character sets of the special-character picker. Each set entry carries its
// characters in its own text: the name padded to 12 characters, 29 further blanks, ";"
// and the characters.
#include <QString>
#include <QStringList>

// The seven entries, in the order "Alle", "Deutsch", "Dänisch", "Spanisch", "Zeichen",
// "Zahlen", "Paarweise".
QStringList SonderzeichenSaetze();
// The name of an entry (its text up to the padding).
QString SonderzeichenSatzName(const QString &eintrag);
// The characters of an entry: everything after the first blank that is followed by ";".
QString SonderzeichenAusEintrag(const QString &eintrag);
// "Alle": the Windows-1252 codes 32 to 255 in code order without digits and Latin letters.
QString SonderzeichenAlle();
// The list entries of a set: a blank followed by one character each.
QStringList SonderzeichenListe(const QString &zeichen);
// The character of a list entry (its second character; "" for a shorter entry).
QString SonderzeichenAusListe(const QString &listeneintrag);
