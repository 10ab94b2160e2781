#pragma once
// Opening the target of an "@" message and the links of the day output.
#include <QString>

// What became of the target of an "@" message.
struct ProgrammstartErgebnis {
    enum Art {
        KeinZiel,       // the message does not begin with "@"
        Geoeffnet,      // the target was opened or started
        Abgelehnt,      // the user answered No to the question
        Unterdrueckt,   // Caps Lock on or Shift held down
        Fehlgeschlagen, // folder or file missing, or the opener / start failed
    };
    Art art = KeinZiel;
    QString ziel;  // the target as written in the message
    QString grund; // German reason when it was not opened ("" otherwise)
};

// Where the "@" that starts an expanded message comes from.
enum class AtHerkunft {
    Gespeichert, // the stored message is this "@" message, question and target as written
    Berechnet,   // the expansion (formula, abbreviation, calculation) produced or changed it
};

// The origin of the expanded "@" message erweitert, whose stored message is gespeichert.
// Only the user's own words may ask their own question or open unasked: an "@" message is
// nothing but its "@", its question and its target, so it is the user's own exactly when the
// expansion left the stored text as it is.
AtHerkunft StartHerkunft(const QString &gespeichert, const QString &erweitert);

// For a message that does not begin with "@": the message unchanged.
// For an "@" message ("@target" or "@question@target"): asks the question when there is
// one (an empty question gets the default question), then opens the target, and returns
//   ""  when the target was opened or the user answered No (the caller drops the line);
//   a notice line "Nicht geöffnet: »target« (reason)" when the start was suppressed by
//       Caps Lock or Shift or failed, so that the due reminder still shows in the output.
// An "@" that the expansion produced or changed opens nothing unasked: whatever its form,
// the user is asked the default question that names the target, with No as the default answer.
// The current folder of the process is never changed; a program runs in its own folder.
QString ProgrammstartAusMeldung(const QString &meldung, ProgrammstartErgebnis *ergebnis = nullptr,
                                AtHerkunft herkunft = AtHerkunft::Gespeichert);

// The target of an "@" message: the text after its second "@", or all after the first when
// there is no second one.
QString StartZiel(const QString &meldung);
// The question that asks whether the target is to be opened, naming it.
QString StartStandardfrage(const QString &ziel);

// Makes the path the current folder ("\" read as "/", a trailing "/" dropped except for
// "/"). An empty path does nothing and succeeds. False when the folder does not exist.
bool OrdnerWechseln(const QString &pfad);

// Link kinds of a selected output text (bits that may be combined).
enum VerweisBits : int {
    VerweisEmail = 4,
    VerweisWeb = 8,
    VerweisDatei = 16,
};
// The kinds of the trimmed, lower-case text (0 when nothing applies).
int VerweisArt(const QString &text);
// Opens the trimmed text as a new mail, a web page or an existing file. True only when
// something was really opened.
bool VerweisOeffnen(const QString &text);
// Hands a mail to the mail program through a "mailto:" link with proper encoding.
// False when the address is refused (after a warning box) or the link could not be opened.
bool MailSenden(const QString &adresse, const QString &betreff, const QString &text);
