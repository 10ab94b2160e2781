#pragma once
// The appointment file Dorvel.Dvl: a header line "..Dorvelin " + version, then one
// appointment line per line (Windows-1252, CR LF). Reading knows three version ranges:
// 4 and above (and no number) the current format, 3.49 to 3.99 an older column layout that
// is converted, 1 to 3.48 an old DOS format that is not read.
#include "entry/termintabelle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr char16_t TermineKopf[] = u"..Dorvelin ";

enum class Dateiart {
    Aktuell,     // 4 and above, or no number: the lines as they are
    AltesLayout, // 3.49 to 3.99: converted
    DosVersion,  // 1 to 3.48: not read
    Unbekannt,   // a version in none of the ranges: nothing read
    OhneKopf,    // the first line is no "..Dorvelin" header: every line read as current
};

struct TermineGelesen {
    Dateiart art = Dateiart::Aktuell;
    double version = 0;
    QStringList zeilen;        // the appointment lines (converted for the older layout)
    int doppelte = 0;          // lines skipped as equal to the line before them
    QStringList abgelehnt;     // older layout: warnings for lines whose date is no date
};

// The version of a header line: the numeric value from column 12 on.
double TermineVersion(QStringView kopf);
// The title of the old-format messages: "Dorvel " + version / 100 as "0.00".
QString AltversionTitel(double version);
// One line of the older layout turned into an appointment line. False when columns 1-10
// are no date; *meldung receives the converted message in both cases.
bool AltzeileWandeln(QStringView alt, QString &zeile, QString *meldung = nullptr);
// Takes a file's lines (header first) apart by the version rules.
TermineGelesen TermineAuswerten(const QStringList &dateiZeilen);
// The bytes of the file: header with the version text, then the lines, CR LF, Windows-1252.
QByteArray TermineDateiInhalt(const QStringList &zeilen, const QString &versionsText);

// The name under which an old DOS-format file is kept before it is replaced: "Dorvel-DOS.Dvl"
// in its folder, numbered on ("Dorvel-DOS2.Dvl", ...) when taken.
QString DosDateiAufbewahrungsname(const QString &pfad);

// The notice of the load about lines without a valid date (at most ten of them quoted).
QString OhneDatumText(const QStringList &zeilen);

enum class LadeAusgang { Geladen, Beenden };

// Fills the table from the file (TermineDatei when pfad is empty) and runs the expiry
// pass. Messages and questions go through the message boxes; errors through the common
// error report. A file that cannot be read completely, has no header or an unknown version
// switches to read-only mode for the session. Returns Beenden when the user declined to
// replace an old DOS-format file.
LadeAusgang TermineLaden(Termintabelle &tabelle, const QString &pfad = QString());

// Saves the table (expiry pass, backup, atomic write, archive, change notice OLneu).
// Returns true when the file was written; in read-only mode nothing happens and false is
// returned. A failed save is reported once, leaves the table unsaved and sets the table's
// speicherFehler (the window asks before quitting); the old file stays as it was.
// Expired appointments go into the archive before the file is written: when the archive
// cannot take them they go back into the table and are written with it; when the file cannot
// be written the archive is taken back and they wait for the next save. The feed file
// Abgelaufenes.dci gets them once the file is written.
bool TermineSpeichern(Termintabelle &tabelle, const QString &pfad = QString());
