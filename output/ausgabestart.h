#pragma once
// Start-up rules of the output program that need no window: the command line, the
// once-a-day rule and the moment of the automatic end.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The command line of the output program. Each switch counts only as a whole argument,
// in any letter case.
struct AusgabeSchalter {
    QString text;          // the arguments joined by blanks, trimmed, in lower case
    bool n = false;        // "/n": lift the rule that the output runs at most once a day
    bool p = false;        // "/p": print the output after it is shown
    bool readonly = false; // "readonly"

    // args without the program name.
    static AusgabeSchalter aus(const QStringList &args);
};

// What the once-a-day rule decides for a start.
enum class Tagesregel {
    Weiter,         // the run goes on
    HeuteNichtMehr, // the user switched the output off for today: end at once
    SchonGelaufen,  // the output ran today already: end at once
};

// The rule on the values of the settings: AusgabeHeuteNichtMehr (a date "dd.mm.yyyy"),
// AusgabeNurEinmal (a number, on unless 0) and letzte_Ausgabe ("dd.mm.yyyy hh:nn:ss").
// "/n" lifts only the once-a-day part, never the user's "not today".
Tagesregel TagesregelEntscheiden(const QString &heuteNichtMehr, const QString &nurEinmal, bool schalterN,
                                 const QString &letzteAusgabe, const QDate &heute);
// Reads the three keys of [Dorvel] and decides.
Tagesregel AusgabeHeutePruefen(bool schalterN, const QDate &heute);

// [Dorvel] letzte_Ausgabe := the moment as "dd.mm.yyyy hh:nn:ss".
void LetzteAusgabeVermerken(const QDateTime &jetzt);
// [Dorvel] AusgabeHeuteNichtMehr := the day as "dd.mm.yyyy".
void AusgabeHeuteAbschalten(const QDate &heute);

// The start plus Val(DorvelAutoEnde) seconds (a text that is no number counts as 0).
QDateTime EndeZeitpunktBerechnen(const QDateTime &start, const QString &autoEnde);
// True once the moment is past the end (the whole seconds from jetzt to ende are negative).
bool EndeErreicht(const QDateTime &jetzt, const QDateTime &ende);

// The file name the save command proposes: "Dorvel-" + "yyyymmdd" + ".txt".
QString SpeicherNameFuer(const QDate &tag);

// How the entry program is started from the output program: by its full path in the
// program folder, with "/GeheZu:" and the text as one argument when a text is given
// (cut or padded with blanks to 15 characters, line breaks and control characters as
// blanks).
struct Programmaufruf {
    QString programm;
    QStringList argumente;
};
Programmaufruf EingabeprogrammAufruf(const QString &programmOrdner, const QString &geheZuText = QString());
