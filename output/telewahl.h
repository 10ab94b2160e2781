#pragma once
// Dialing a phone number from the output: a modem on a serial port dials it as a voice
// call, or the phone dialer gets it. Port and command string live in [Allgemein]
// COM2Dial and DialString of Quendra.ini; the dialer program in [Verknüpfung] Dialer.
// No keystrokes are ever sent to another window.
#include <QByteArray>
#include <QString>
#include <QStringList>

// The port entry that means the phone dialer instead of a modem.
QString WaehlhilfeEintrag();
// The lists of the dialog: command strings in their order (with their comments and the two
// empty separators) and ports (sorted, the empty entry first).
QStringList TelewahlBefehlsListe();
QStringList TelewahlAnschlussListe();

// The digits of a selected output text.
QString TelefonnummerAusAuswahl(const QString &auswahl);
// The command of a command string: the part before the first ";" (the comment is never
// sent), without control characters, trimmed.
QString WaehlBefehl(const QString &befehlsString);
// A modem command begins with "AT" (either case).
bool WaehlBefehlGueltig(const QString &befehl);
// The characters of the number, upper case, that a modem dials: "0123456789,ABCDEF#*$^".
QString WaehlZiffern(const QString &nummer);
// What the dialer program gets: the characters of the whole command string (comment
// included, as written) and of the digits that occur in "0123456789,ABCDEF#*$^", so a
// prefix such as "0," is dialed before the number.
QString WaehlhilfeZeichen(const QString &befehlsString, const QString &ziffern);
// What the modem receives: command + digits + ";" + CR, and the hang-up "ATH0" + CR.
QByteArray WaehlZeile(const QString &befehl, const QString &ziffern);
QByteArray AuflegenZeile();
// The device of a port text: "COMn" (either case) is /dev/ttyS(n-1), a text that begins
// with "/" is a device path used as it is; "" for anything else.
QString ModemGeraet(const QString &anschluss);

// The modem's final answer in the text received so far.
enum class ModemAntwort { Keine, Ok, Fehler, KeinFreizeichen, Besetzt, KeineVerbindung };
ModemAntwort ModemAntwortErkennen(const QByteArray &empfangen);

// The waits of a modem session, in milliseconds (tests shorten them).
struct ModemZeiten {
    int antwort = 30000; // for the modem's answer to the dial command
    int auflegen = 2000; // reading and discarding after the hang-up
    int dtr = 1000;      // DTR kept off
};

// How a dialing ended.
enum class TelewahlErgebnis {
    Ungueltig,   // a field is missing or wrong: the message was shown, the dialog stays
    Abgebrochen, // a failure was reported and Cancel chosen, or the port could not be used
    Fertig,      // dialed (or tried to): the dialog stores its fields and closes
};

// The dial command of the dialog (befWählen): validates the fields, then dials through the
// modem on the port or hands the number to the phone dialer. Once the port is open every
// way out hangs up ("ATH0"), drops DTR and closes the port.
TelewahlErgebnis TelefonnummerWaehlen(const QString &anschluss, const QString &befehlsString, const QString &nummer,
                                      const ModemZeiten &zeiten = {});

// A modem dialing that is putting the modem on hook right now (its waits handle window
// events, so the program's end may come in between): the end waits until it is done.
bool TelewahlLegtAuf();
// Before the program ends: a modem dialing under way is hung up at once ("ATH0", the read
// after it, DTR off and on, port closed, which also frees the port's lock file); the
// dialing then ends without a further message. Nothing when no dialing runs.
void LaufendeWahlAuflegen();

// The dialog's stored fields: [Allgemein] COM2Dial (a text shorter than 2 characters
// gives "COM2") and DialString.
QString TelewahlAnschlussLesen();
QString TelewahlBefehlLesen();
void TelewahlSpeichern(const QString &anschluss, const QString &befehlsString);
