#pragma once
// Logic of the settings dialog: the keys it reads and writes with their defaults, the feed
// files and their list key DCIout, the places of Orte.Lst, the address presets and the
// start of the text editor for a feed file.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// One key of the dialog. Kind: a check box ("1"/"0"), a text, or a number (index, slider).
struct SetupSchluessel {
    enum Art { Schalter, Text, Zahl };
    QString abschnitt;
    QString name;
    QString vorgabe;
    Art art = Text;
};

// The keys in the order in which the dialog writes them, DCIout last. InfoAstro is not among
// them: it is written with the value of Mondphase.
const QList<SetupSchluessel> &SetupSchluesselTabelle();

// Key name -> the text the dialog shows for it.
using SetupWerte = QMap<QString, QString>;

// Reads every key of the table (missing: its default). Check boxes come back as "1" or "0"
// (a stored number other than 0 ticks the box), numbers as whole numbers; [Allgemein] UT
// keeps a fraction.
SetupWerte SetupWerteLesen();
// Writes the keys in table order, InfoAstro right after Mondphase, then replaces a non-empty [Dorvel] Zeitzone by its marker text. A key that cannot be written
// is passed over.
void SetupWerteSchreiben(const SetupWerte &werte);
// The keys whose values differ between the two sets.
QStringList SetupWerteUnterschiede(const SetupWerte &vorher, const SetupWerte &nachher);
// A check-box key as the dialog shows it: "1" when its number is not 0, else "0".
QString SchalterText(const QString &gespeichert);

// Feed files: the names of all "*.dci" files in the program folder, sorted ignoring case.
QStringList EinzugsDateien();
// Whether a feed file is named in DCIout (split at "*", compared ignoring case).
bool InDCIout(const QString &datei, const QString &dciOut);
// DCIout from the list (in list order) with its ticks: the ticked names, each followed by
// "*", from the last entry up to the first; "" when none is ticked.
QString DCIoutBauen(const QStringList &dateien, const QList<bool> &angehakt);
// [Allgemein] Beschreibung of a feed file of the program folder, or "".
QString EinzugsBeschreibung(const QString &datei);
// Opens a feed file of the program folder in the text editor ([Allgemein] PrgTxtEdit;
// when it names no program here, a text editor found on the system). The file is passed
// as one argument; no shell is involved. False when nothing could be started.
bool EinzugsDateiBearbeiten(const QString &datei);
// The editor program and its leading arguments that EinzugsDateiBearbeiten would use.
QStringList TextEditorBefehl();

// One place of Orte.Lst.
struct Ort {
    QString name, breite, laenge, zone;
};
// The places of the file: lines split at ";" with empty fields (also fields of blanks)
// skipped, at least four fields, fields behind the fourth ignored; each field trimmed.
// A missing file gives none.
QList<Ort> OrteLesen(const QString &pfad);
// The list entry: name, 50 blanks, ";" latitude ";" longitude ";" zone.
QString OrtEintrag(const Ort &ort);
// Back from a list entry: the four fields trimmed, the zone as the shortest decimal text
// with a point ("+1" -> "1", "5.50" -> "5.5"), every field cut to 20 characters.
Ort OrtAusEintrag(const QString &eintrag);

// The address name of a text: its first 7 characters in lower case, blanks around removed,
// the first character in upper case.
QString AdressName(const QString &text);
// Adds the name unless the list holds it ignoring case (kept sorted ignoring case);
// true when added.
bool AdresseHinzufuegen(QStringList &liste, const QString &text);
// Removes the last entry equal to the name ignoring case; true when one was removed.
bool AdresseEntfernen(QStringList &liste, const QString &text);

// The font family that a typed name in the font dialog stands for: the family of the list
// equal to it ignoring case, else the first one in list order that begins with it ignoring
// case, else bisher (a name no font has is never taken).
QString SchriftFamilie(const QString &getippt, const QStringList &familien, const QString &bisher);
