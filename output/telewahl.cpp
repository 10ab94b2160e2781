/*
 * Dials a telephone number. TelefonnummerWaehlen checks the command string, the port and the
 * number, then either hands the number to a dialer program or a "tel:" link, or sends an AT dial
 * line to a modem on a serial port. The modem path opens the port at 300 baud with 8 data bits, no
 * parity and one stop bit, sends the line, and waits for the answer while window events keep
 * running. It then tells the user and hangs up with ATH0 and a DTR drop. The running dial is
 * published in g_sitzung, so TelewahlLegtAuf and LaufendeWahlAuflegen can see it and end it when
 * the program closes during a wait.
 */
#include "output/telewahl.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "rules/vario.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSerialPort>
#include <QUrl>

#include <termios.h>

namespace {

const QString kTitel = QStringLiteral("Telewahl");
const QString kAllgemein = QStringLiteral("Allgemein");
const QString kFehler =
    QStringLiteral("Es ist ein Fehler beim Wählen per Modem aufgetreten. Überprüfen Sie bitte die Einstellungen.");
const QString kWaehlZeichen = QStringLiteral("0123456789,ABCDEF#*$^");

void hinweis(const QString &text)
{
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, kTitel);
}

// The wave file named without a folder: the current folder, then the program folder.
QString klangDatei(const QString &name)
{
    // The current folder is tried first, so a file there takes precedence over the program
    // folder's.
    const QString hier = QDir::current().filePath(name);
    if (DateiVorhanden(hier))
        return hier;
    return ProgrammOrdner() + u'/' + name;
}

int portFehlerNummer(QSerialPort::SerialPortError fehler)
{
    // Permission errors and read or write errors get their own numbers; every other error gets 68.
    switch (fehler) {
    case QSerialPort::PermissionError:
        return 70;
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        return 57;
    default:
        return 68;
    }
}

// Waits up to ms while window events keep running; collects what the port delivers.
// Stops early when fertig says so.
void lesenWaehrend(QSerialPort &port, int ms, QByteArray &empfangen, const std::function<bool()> &fertig = {})
{
    QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        const qint64 rest = frist.remainingTime();
        // Waits in slices of at most 50 ms so processEvents runs often. Checking bytesAvailable
        // also collects data that arrived before the wait.
        if (port.waitForReadyRead(int(std::min<qint64>(rest, 50))) || port.bytesAvailable() > 0)
            empfangen += port.readAll();
        QCoreApplication::processEvents();
        // fertig runs after each slice on everything received so far.
        if (fertig && fertig())
            return;
        // auflegen, run from processEvents when the program ends, closes the port, and then the
        // loop stops.
        if (!port.isOpen())
            return;
    }
}

void modemMeldung(ModemAntwort antwort)
{
    QString text;
    // Ok needs no notice; every other answer plays the system sound before its text is shown.
    switch (antwort) {
    case ModemAntwort::Ok:
        return;
    case ModemAntwort::Keine:
        text = QStringLiteral("Das Modem hat nicht geantwortet. Überprüfen Sie bitte den Anschluss und ob das Modem "
                              "eingeschaltet ist.");
        break;
    case ModemAntwort::Fehler:
        text = QStringLiteral("Das Modem meldet einen Fehler (»ERROR«). Überprüfen Sie bitte den Befehls-String.");
        break;
    case ModemAntwort::KeinFreizeichen:
        text = QStringLiteral("Das Modem meldet kein Freizeichen (»NO DIALTONE«). Ist die Telefonleitung "
                              "angeschlossen?");
        break;
    case ModemAntwort::Besetzt:
        text = QStringLiteral("Das Modem meldet »BUSY«: Die Nummer ist besetzt.");
        break;
    case ModemAntwort::KeineVerbindung:
        text = QStringLiteral("Das Modem meldet »NO CARRIER«: Es ist keine Verbindung zustande gekommen.");
        break;
    }
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    hinweis(text);
}

// A modem dialing from the open port until the port is closed again. The program's end
// hangs it up through g_sitzung when it comes during one of the dialing's waits.
struct Sitzung {
    QSerialPort &port;
    ModemZeiten zeiten;
    bool legtAuf = false;   // the hang-up is under way
    bool aufgelegt = false; // on hook, port closed
};
// Points to the session only while a modemWaehlen call runs; null otherwise.
Sitzung *g_sitzung = nullptr;

// The kernel drops DTR when the line's last descriptor closes, so the modem goes on hook
// also when the program ends without its own hang-up.
void beimSchliessenAuflegen(const QSerialPort &port)
{
    // Sets HUPCL on the open descriptor. If the descriptor is invalid or tcgetattr fails, the line
    // settings are left as they are.
    const int fd = int(port.handle());
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0)
        return;
    tio.c_cflag |= HUPCL;
    ::tcsetattr(fd, TCSANOW, &tio);
}

void auflegen(Sitzung &s)
{
    // Guards against re-entry: the program end can call this again from inside the read loop
    // below, and a finished hang-up is not repeated.
    if (s.legtAuf || s.aufgelegt)
        return;
    s.legtAuf = true;
    // ATH0 goes first. The answer, read for up to zeiten.auflegen, only empties the line.
    const QByteArray zeile = AuflegenZeile();
    s.port.write(zeile);
    s.port.waitForBytesWritten(2000);
    QByteArray rest;
    lesenWaehrend(s.port, s.zeiten.auflegen, rest);
    // DTR is dropped for zeiten.dtr (divided by 1000 for Warten) and raised again before the port
    // closes.
    s.port.setDataTerminalReady(false);
    Warten(s.zeiten.dtr / 1000.0);
    s.port.setDataTerminalReady(true);
    s.port.close();
    s.aufgelegt = true;
    s.legtAuf = false;
}

TelewahlErgebnis modemWaehlen(const QString &anschluss, const QByteArray &zeile, const ModemZeiten &zeiten)
{
    // Only device paths and COMn names are accepted; anything else is reported with 68 before a
    // port is opened.
    const QString geraet = ModemGeraet(anschluss);
    if (geraet.isEmpty()) {
        FehlerMelden(68, kFehler);
        return TelewahlErgebnis::Abgebrochen;
    }
    QSerialPort port;
    port.setPortName(geraet);
    if (!port.open(QIODevice::ReadWrite)) {
        FehlerMelden(portFehlerNummer(port.error()), kFehler);
        return TelewahlErgebnis::Abgebrochen;
    }
    Sitzung sitzung{port, zeiten};
    g_sitzung = &sitzung;
    // The session lives in this stack frame, so the guard clears g_sitzung on every return and no
    // stale pointer remains.
    const auto ende = qScopeGuard([] { g_sitzung = nullptr; });
    port.setBaudRate(300);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    // Set right after opening, before DTR goes up and before anything is sent.
    beimSchliessenAuflegen(port);
    port.setDataTerminalReady(true);
    // Old input is discarded so that a leftover "OK" is not taken as the answer to this line.
    port.clear(QSerialPort::Input);

    bool weiter = true;
    if (port.write(zeile) != zeile.size() || !port.waitForBytesWritten(5000))
        weiter = FehlerMelden(portFehlerNummer(port.error()), kFehler) != 2;
    if (weiter && !sitzung.aufgelegt) {
        QByteArray empfangen;
        ModemAntwort antwort = ModemAntwort::Keine;
        // The wait ends at the first recognized answer or after zeiten.antwort. If nothing
        // matched, for example on silence, the answer stays Keine.
        lesenWaehrend(port, zeiten.antwort, empfangen, [&] {
            antwort = ModemAntwortErkennen(empfangen);
            return antwort != ModemAntwort::Keine;
        });
        // An end of the program during the wait has hung up already: nothing more to say.
        if (!sitzung.aufgelegt) {
            if (antwort == ModemAntwort::Ok) {
                KlangAusgeben(klangDatei(QStringLiteral("Telefon.Wav")));
                platform::MsgBox(QStringLiteral("Bitte jetzt den Telefonhörer abnehmen und ENTER drücken."),
                                 platform::vbOKOnly | platform::vbInformation, kTitel);
            } else {
                modemMeldung(antwort);
            }
        }
    }

    // Every way out puts the modem on hook and lets go of the line.
    auflegen(sitzung);
    // Fertig is returned even when the modem answered with an error; only a cancelled write gives
    // Abgebrochen.
    return weiter ? TelewahlErgebnis::Fertig : TelewahlErgebnis::Abgebrochen;
}

// The dialer program gets the dialable characters of the command string and the number;
// a "tel:" link only the number.
TelewahlErgebnis waehlhilfe(const QString &befehlsString, const QString &ziffern)
{
    // An empty Dialer key means the system's handler for tel: links is used.
    const QString dialer = IniLesen(QString(), QStringLiteral("Verknüpfung"), QStringLiteral("Dialer")).trimmed();
    bool ok = false;
    // The number reported when nothing started: 53 when the configured dialer program is not
    // found, 75 when starting or opening failed.
    int nummer = 53;
    if (dialer.isEmpty()) {
        // QUrl percent-encodes everything except unreserved characters, "," and "*", so "#"
        // becomes "%23".
        const QByteArray link = QByteArrayLiteral("tel:") + QUrl::toPercentEncoding(ziffern, ",*");
        ok = platform::UrlOeffnen(QUrl::fromEncoded(link));
        nummer = 75;
    } else {
        const QString programm = ProgrammDateiFinden(dialer);
        if (!programm.isEmpty()) {
            // Started without a shell, with the program's folder as working folder and a single
            // argument: the filtered command string followed by the number.
            ok = platform::ProgrammStartenOhneShell(programm, {WaehlhilfeZeichen(befehlsString, ziffern)},
                                                    QFileInfo(programm).absolutePath());
            nummer = 75;
        }
    }
    if (!ok && FehlerMelden(nummer, kFehler) == 2)
        return TelewahlErgebnis::Abgebrochen;
    return TelewahlErgebnis::Fertig;
}

} // namespace

QString WaehlhilfeEintrag()
{
    return QStringLiteral("Windows-Wählhilfe");
}

QStringList TelewahlBefehlsListe()
{
    return {QStringLiteral("AT DT ; Tonwahl"),
            QStringLiteral("AT DP ; Pulswahl"),
            QString(),
            QStringLiteral("AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt"),
            QStringLiteral("AT X3 DP0, ; Pulswahl mit einer 0 fürs Amt"),
            QString(),
            QStringLiteral("AT&F1 AT DT ; Tonwahl US-Robotics 56K Prof Message")};
}

QStringList TelewahlAnschlussListe()
{
    // An empty first entry, then COM1 to COM8, then the dialer entry, which TelefonnummerWaehlen
    // recognizes by its text.
    QStringList liste{QString()};
    for (int i = 1; i <= 8; ++i)
        liste << QStringLiteral("COM%1").arg(i);
    liste << WaehlhilfeEintrag();
    return liste;
}

QString TelefonnummerAusAuswahl(const QString &auswahl)
{
    return NurZeichen(auswahl, QStringLiteral("0123456789"));
}

QString WaehlBefehl(const QString &befehlsString)
{
    QString b = befehlsString;
    // Text after ";" is a remark, as in the list entries: "AT X3 DT0, ; Tonwahl mit einer 0 fürs
    // Amt" gives "AT X3 DT0,".
    const qsizetype semikolon = b.indexOf(u';');
    if (semikolon >= 0)
        b.truncate(semikolon);
    // A line break or an escape inside the command would reach the modem as a command of
    // its own.
    QString sauber;
    for (QChar c : b)
        if (c.category() != QChar::Other_Control && c != QChar::ParagraphSeparator && c != QChar::LineSeparator)
            sauber += c;
    return sauber.trimmed();
}

bool WaehlBefehlGueltig(const QString &befehl)
{
    // The check ignores case, so "at dt" passes too.
    return befehl.startsWith(QStringLiteral("AT"), Qt::CaseInsensitive);
}

QString WaehlZiffern(const QString &nummer)
{
    // Upper case comes first so that a to f pass the filter. "+49 (0)30-12" gives "4903012".
    return NurZeichen(GrossText(nummer), kWaehlZeichen);
}

QString WaehlhilfeZeichen(const QString &befehlsString, const QString &ziffern)
{
    // The joined text is filtered as it stands: "AT DT" and "4903012" give "ADT4903012", since A,
    // D and the digits are dial characters and T and the space are not.
    return NurZeichen(befehlsString + ziffern, kWaehlZeichen);
}

QByteArray WaehlZeile(const QString &befehl, const QString &ziffern)
{
    // "AT DT" and "4903012" give "AT DT4903012;" followed by CR. In the Hayes command set a
    // trailing ";" returns the modem to command mode after dialing.
    return platform::toCp1252(befehl + ziffern + u';') + '\r';
}

QByteArray AuflegenZeile()
{
    return QByteArrayLiteral("ATH0\r");
}

QString ModemGeraet(const QString &anschluss)
{
    const QString a = anschluss.trimmed();
    // A device path is used as given.
    if (a.startsWith(u'/'))
        return a;
    if (a.size() > 3 && a.startsWith(QStringLiteral("COM"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int n = a.mid(3).toInt(&ok);
        // The digit test refuses a sign that toInt accepts, such as "COM+2". COM2 maps to
        // /dev/ttyS1.
        if (ok && n >= 1 && a.mid(3).front().isDigit())
            return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    }
    return QString();
}

ModemAntwort ModemAntwortErkennen(const QByteArray &empfangen)
{
    // Checked before "OK" and "ERROR" as whole answers, so that no answer hides inside
    // another.
    if (empfangen.contains("NO DIALTONE"))
        return ModemAntwort::KeinFreizeichen;
    if (empfangen.contains("NO CARRIER"))
        return ModemAntwort::KeineVerbindung;
    if (empfangen.contains("BUSY"))
        return ModemAntwort::Besetzt;
    if (empfangen.contains("ERROR"))
        return ModemAntwort::Fehler;
    if (empfangen.contains("OK"))
        return ModemAntwort::Ok;
    return ModemAntwort::Keine;
}

TelewahlErgebnis TelefonnummerWaehlen(const QString &anschluss, const QString &befehlsString, const QString &nummer,
                                      const ModemZeiten &zeiten)
{
    // Each check shows its own notice and returns Ungueltig before any port or program is touched.
    const QString befehl = WaehlBefehl(befehlsString);
    if (befehl.isEmpty()) {
        hinweis(QStringLiteral("Bitte legen Sie einen Wählstring fest"));
        return TelewahlErgebnis::Ungueltig;
    }
    if (!WaehlBefehlGueltig(befehl)) {
        hinweis(QStringLiteral("Der Wählstring muss mit »AT« beginnen."));
        return TelewahlErgebnis::Ungueltig;
    }
    const QString port = anschluss.trimmed();
    if (port.isEmpty()) {
        hinweis(QStringLiteral("Bitte legen Sie einen Modem-Anschluss fest"));
        return TelewahlErgebnis::Ungueltig;
    }
    const QString ziffern = WaehlZiffern(nummer);
    if (ziffern.isEmpty()) {
        hinweis(QStringLiteral("Bitte geben Sie eine Telefonnummer ein."));
        return TelewahlErgebnis::Ungueltig;
    }
    // The dialer gets the raw command string, not the cleaned one, and WaehlhilfeZeichen filters
    // it.
    if (port == WaehlhilfeEintrag())
        return waehlhilfe(befehlsString, ziffern);
    return modemWaehlen(port, WaehlZeile(befehl, ziffern), zeiten);
}

bool TelewahlLegtAuf()
{
    // True only while auflegen runs for the current session.
    return g_sitzung && g_sitzung->legtAuf;
}

void LaufendeWahlAuflegen()
{
    // Does nothing when no modem dial is under way.
    if (g_sitzung)
        auflegen(*g_sitzung);
}

QString TelewahlAnschlussLesen()
{
    const QString a = IniLesen(QString(), kAllgemein, QStringLiteral("COM2Dial"), QStringLiteral("COM2"));
    // Values shorter than two characters, the empty value included, fall back to COM2.
    return a.size() < 2 ? QStringLiteral("COM2") : a;
}

QString TelewahlBefehlLesen()
{
    return IniLesen(QString(), kAllgemein, QStringLiteral("DialString"));
}

void TelewahlSpeichern(const QString &anschluss, const QString &befehlsString)
{
    // Both values are written as given, so the command string keeps its remark.
    IniSchreiben(QString(), kAllgemein, QStringLiteral("COM2Dial"), anschluss);
    IniSchreiben(QString(), kAllgemein, QStringLiteral("DialString"), befehlsString);
}
