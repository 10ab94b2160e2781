#pragma once
// Text helpers shared by all programs, and the token splitter with its process-wide
// token list. Letter case is changed character by character, so lengths never change.
#include <QString>
#include <QVariant>

// Every occurrence of suche (case ignored) replaced by ersatz; the scan goes on behind
// each inserted replacement, and at most length(text) - 1 replacements are made.
// An empty text comes back unchanged.
QString Ersetzen(const QString &text, const QString &suche, const QString &ersatz);

// First letter of every word upper case, all other letters lower case, the small words
// ("und", "der", ... and [Kelmaro] ImmerKlein of Quendra.ini) lower case between blanks.
QString GrossKlein(const QString &text);
// As GrossKlein, but letters that do not start a word keep their case.
QString Anfangsbuchstaben(const QString &text);

// Umlauts of old DOS files (codes 132, 148, 129, 225, 142, 153, 154 as read through the
// Windows code page) turned into "ä", "ö", "ü", "ß", "Ä", "Ö", "Ü". The variable form
// converts the caller's variable as well.
QString DosUmlauteWandeln(QString &text);
QString DosUmlauteWandeln(const QString &text);

// A yes/no setting: numbers (and texts that are wholly a number) rounded to a whole
// number, 1 or -1 true; "richtig"/"true" true; everything else false.
bool IstWahr(const QVariant &wert);

// E-mail syntax check: true when the address breaks none of the rules.
bool EmailPruefen(const QString &adresse);

// The twelve-character marker that opens the program's notice line and the notice's
// first year, which HinweisJahreErgaenzen puts in front of the current year.
inline constexpr char16_t HinweisMarke[] = u"Copyright © ";
inline constexpr char16_t HinweisErstesJahr[] = u"1997";
// "Copyright © 2025 ..." becomes "Copyright © 1997-2025 ..."; any other text, and a
// text that already holds the first year, comes back unchanged.
QString HinweisJahreErgaenzen(const QString &hinweis);

// Token list filled by Zerlegen: Teil[1] .. Teil[TeilAnzahl]; slots above are empty,
// slot 0 is unused. At most 99 tokens; further tokens overwrite Teil[99].
extern QString Teil[100];
extern int TeilAnzahl;
// The default separators: blank, "/", ",", ";", "|", Tab, LF, CR.
QString ZerlegenTrenner();
// Splits the text at any of the separator characters (runs of separators give no empty
// tokens), fills Teil / TeilAnzahl and returns TeilAnzahl. Empty separators mean the
// default ones; the variable form hands them back to the caller's variable.
int Zerlegen(const QString &text, QString &trenner);
int Zerlegen(const QString &text, const QString &trenner = QString());

// Colour value (R + 256 G + 65536 B) of a colour name of feed files ("rot", "hellblau",
// ...; the text compared in lower case, untrimmed), else the numeric reading of the text
// as a whole number.
qint64 FarbeAusName(const QString &name);

// Per-character case change; a character whose other case the Windows code page cannot
// hold (such as "µ") keeps its form.
QChar GrossBuchstabe(QChar c);
QChar KleinBuchstabe(QChar c);
// Blanks (only blanks, as the classic Trim) removed at both ends.
QString BlankTrim(const QString &text);
QString GrossText(const QString &text);
QString KleinText(const QString &text);
