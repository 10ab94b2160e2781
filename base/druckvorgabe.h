#pragma once
// Print presets: the process-wide PresetName that every print command sets before it opens
// the print-setup dialog, and the rules that map a preset of Quen_Prn.ini (Windows folder)
// onto the dialog's choices and back. The dialog itself is PrinterSet in
// base/gui/printerset.h.
//
// Quen_Prn.ini: [Allgemein] Druckerauswahl ("0" off, default; other numbers on), and one
// section per preset with Bereich, Ausrichtung, RandX, RandY, Anzahl, Drucker, Automatisch,
// LastSave, LastUser. Numbers follow the leading-number rule.
#include <QString>
#include <QStringList>

// The section of Quen_Prn.ini that the next print-setup dialog loads and saves; it also
// names the PDF files of the jobs printed after it ("0007-Dorvel_Terminliste.pdf").
QString PresetName();
void PresetNameSetzen(const QString &name);

// The dialog's choices.
struct Druckvorgabe {
    int bereich = 0;          // 0 "Alles", 1 "Markierung"
    int ausrichtung = 0;      // 0 portrait ("Hochformat"), 1 landscape ("Querformat")
    int randX = 0;            // left margin, tenths of a centimetre (list index 0 .. 150)
    int randY = 0;            // top margin, tenths of a centimetre (0 .. 150)
    int anzahl = 0;           // copies - 1 (list index 0 .. 8); -1: nothing selected
    int drucker = -1;         // index into the device list; -1 while printer choice is off
    bool automatisch = false; // the dialog confirms itself after 750 ms
};

inline constexpr int kRandHoechst = 150;
inline constexpr int kAnzahlHoechst = 8;

// WindowsOrdner() + "/Quen_Prn.ini".
QString PresetDatei();

// [Allgemein] Druckerauswahl: printer choice on (any number but 0).
bool DruckerauswahlAn();
// Flips the switch for the next opening ("0" / "1", written also in read-only mode) and
// returns the new state.
bool DruckerauswahlUmschalten();

// Index of the current device in the list (exact match), else 0; -1 for an empty list.
int DruckerIndex(const QStringList &geraete, const QString &aktuell);

// What the dialog shows after its load: defaults, then the preset named by preset (none
// when it is blank: margins 0, no copies selected). Margins above 150 and copies above 8
// give 0; negative values read as 0 too. With printer choice on (auswahl), the stored
// Drucker (default: the current device) is selected when it is in the list; otherwise
// the current device stays selected, else entry 0.
Druckvorgabe PresetLaden(const QString &preset, bool auswahl, const QStringList &geraete, const QString &aktuell);

// Writes the preset (nothing when preset is blank): Drucker (only with printer choice on:
// druckerName), Ausrichtung, RandX, RandY, Anzahl, Automatisch (the skip box),
// LastSave (today) and LastUser. Bereich is never written.
void PresetSpeichern(const QString &preset, const Druckvorgabe &v, bool auswahl, const QString &druckerName,
                     bool automatisch);

// A margin as the list shows it: "0,0 cm" ... "15,0 cm".
QString RandText(int index);
