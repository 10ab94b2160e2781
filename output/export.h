#pragma once
// The day output as an HTML page: a template of our own or the user's, whose
// placeholders are filled with the sections of the output. Steered by Ausgabe.ini in the
// folder "Ausgabe" of the program folder; off unless that file switches it on.
#include "output/tagesausgabe.h"

#include <QByteArray>
#include <QString>

struct ExportEinstellungen {
    bool aktiviert = false;
    bool zeigeExport = false;
    bool zeigeDorvel = true;
    QString vorlage = QStringLiteral("Vorlage.htm");
    QString ausgabe = QStringLiteral("Ausgabe.htm");
    QString cr = QStringLiteral("<BR>");
    QString space = QStringLiteral("&nbsp;");

    // Reads [Allgemein], [Dateien] and [Format] of the settings file with their defaults.
    static ExportEinstellungen lesen(const QString &iniPfad);
};

// Whether this run is a page generator: the export is on and the window is not to be shown
// after it (Ausgabe.ini in the export folder).
bool AlsSeitengenerator();

// The export folder: program folder + "/Ausgabe".
QString ExportOrdner();

// The template bytes as lines: a line ends at a CR (a LF right after it belongs to the
// line end); every line is followed by CR LF. A template of LF-only line ends is one line.
QString ExportVorlageText(const QByteArray &vorlage);
// One section made ready for the page: every CR LF becomes cr, every blank space, in one
// pass (so replacement texts are inserted as they are). A text of one character stays.
QString ExportAbschnittWandeln(const QString &abschnitt, const QString &cr, const QString &space);
// The template text with its placeholders replaced, each everywhere and in any letter
// case, in this order: {Kopfzeile} 0, {MeldungenVergangenheit} 1, {MeldungenHeute} 2,
// {MeldungenZukunft} 3, {MeldungenDCI} 5, {MeldungenAstro} 7, {PrgInfos} the empty text.
// The placeholders of file names and texts ({datum}, ...) are not expanded here.
QString ExportSeiteBauen(const QString &vorlageText, const Meldungsabschnitte &abschnitte,
                         const QString &cr, const QString &space);

struct ExportErgebnis {
    bool weiter = true;    // false: the output program is to end without its window
    bool geschrieben = false;
    QString seite;         // full path of the written page
    int fehlerNummer = 0;  // a failing step: its run-time error number and text
    QString fehlerText;
};

// The whole export for the sections of a day output: reads Ausgabe.ini, builds the page
// from the template, expands its placeholders (VarioErsetzen), writes it and opens it
// when asked to. When a step fails, the export stops there and reports the error.
ExportErgebnis TerminAusgabe_Export(const Meldungsabschnitte &abschnitte);
