// Dialing a number: the command and digit builders, the port names, the checks of the
// dial command, a modem session against a pseudo-terminal and the phone dialer entry.
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "output/telewahl.h"
#include "ptymodem.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>

namespace {

// Short waits: the session's steps, not its clock, are under test.
const ModemZeiten kZeiten{600, 200, 50};

} // namespace

// Each platform hook, from message boxes and sounds to opening a URL and starting a program, is
// replaced in initTestCase by a lambda that records into one of the four lists below. The slots
// then check what would have been shown, played, opened or started, and nothing really happens.
class TstTelewahl : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    // One entry per message box, as "title: text".
    QStringList boxen;
    // Names of system sounds and paths of played files, in call order.
    QStringList klaenge;
    // URLs passed to the desktop, in encoded form, so "tel:0401234" is compared as bytes.
    QStringList links;
    // One entry per started program: the program path and its arguments, joined with "|".
    QStringList starts;

    // Writes one key into Quendra.ini of the test installation; init deletes that file, so every
    // slot starts with no stored settings.
    void allgemein(const QString &abschnitt, const QString &schluessel, const QString &wert)
    {
        platform::iniWrite(inst.win + "/Quendra.ini", abschnitt, schluessel, wert);
    }

private slots:
    void initTestCase()
    {
        inst.activate();
        // Answering with the default answer for the flags keeps any box from waiting for input.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            return platform::defaultAnswer(flags);
        });
        platform::KlangSpieler spieler;
        spieler.systemKlang = [this](const QString &name, int) { klaenge << name; };
        spieler.dateiSpielen = [this](const QString &datei) {
            klaenge << datei;
            return 0;
        };
        spieler.anhalten = [] {};
        platform::setKlangSpieler(spieler);
        platform::setUrlOeffner([this](const QUrl &url) {
            links << QString::fromLatin1(url.toEncoded());
            return true;
        });
        // The third argument is ignored; only the program and its arguments are recorded.
        platform::setProgrammStarter([this](const QString &p, const QStringList &a, const QString &) {
            starts << p + "|" + a.join("|");
            return true;
        });
    }
    void init()
    {
        boxen.clear();
        klaenge.clear();
        links.clear();
        starts.clear();
        // Without this, a COM port or dialer stored by an earlier slot would change what the next
        // slot reads.
        QFile::remove(inst.win + "/Quendra.ini");
    }

    void command_data()
    {
        QTest::addColumn<QString>("befehlsString");
        QTest::addColumn<QString>("befehl");
        // The command is the part before ";", trimmed: "AT DT ; Tonwahl" gives "AT DT".
        QTest::newRow("tone") << "AT DT ; Tonwahl" << "AT DT";
        QTest::newRow("outside line") << "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt" << "AT X3 DT0,";
        QTest::newRow("only a comment") << "; Tonwahl" << "";
        QTest::newRow("no comment, blanks") << "  ATDP  " << "ATDP";
        // Control characters go and ";x" is cut as a comment, so "AT\r\nDT\x1b;x" becomes "ATDT".
        QTest::newRow("control characters dropped") << "AT\r\nDT\x1b;x" << "ATDT";
    }
    void command()
    {
        QFETCH(QString, befehlsString);
        QFETCH(QString, befehl);
        QCOMPARE(WaehlBefehl(befehlsString), befehl);
    }

    void digits_data()
    {
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("ziffern");
        // Digits, modem characters and upper-cased letters stay; slashes, blanks, hyphens, "+" and
        // brackets go, so "xyz" leaves nothing.
        QTest::newRow("slash, blanks, hyphen") << "0171/123-45 67" << "01711234567";
        QTest::newRow("lower case letters") << "12ab" << "12AB";
        QTest::newRow("modem characters") << "*31#,9$^" << "*31#,9$^";
        QTest::newRow("plus and brackets dropped") << "+49 (40) 1234" << "49401234";
        QTest::newRow("nothing to dial") << "xyz" << "";
    }
    void digits()
    {
        QFETCH(QString, nummer);
        QFETCH(QString, ziffern);
        QCOMPARE(WaehlZiffern(nummer), ziffern);
    }

    void builders()
    {
        // Digits on both sides of the paragraph separator are joined: "040/123 45-6" and "(Büro
        // 7)" give 0401234567, without the letters of "Tel." or "Büro".
        QCOMPARE(TelefonnummerAusAuswahl(QString("Tel. 040/123 45-6") + QChar(0x2029) + "(Büro 7)"), "0401234567");
        QCOMPARE(WaehlZeile("AT X3 DT0,", "0401234"), QByteArray("AT X3 DT0,0401234;\r"));
        QCOMPARE(AuflegenZeile(), QByteArray("ATH0\r"));
        QVERIFY(WaehlBefehlGueltig("at dt"));
        QVERIFY(!WaehlBefehlGueltig("DT"));
        // The port list starts with an empty entry and ends with the dialer entry.
        QCOMPARE(TelewahlBefehlsListe().size(), 7);
        QCOMPARE(TelewahlAnschlussListe().first(), QString());
        QCOMPARE(TelewahlAnschlussListe().last(), "Windows-Wählhilfe");
    }

    void port_data()
    {
        QTest::addColumn<QString>("anschluss");
        QTest::addColumn<QString>("geraet");
        // COMn maps to /dev/ttySn-1, so COM10 is ttyS9. A device path passes unchanged, and COM0
        // or a name with no number gives an empty string.
        QTest::newRow("COM1") << "COM1" << "/dev/ttyS0";
        QTest::newRow("lower case") << "com2" << "/dev/ttyS1";
        QTest::newRow("two digits") << "COM10" << "/dev/ttyS9";
        QTest::newRow("device path as it is") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
        QTest::newRow("COM0") << "COM0" << "";
        QTest::newRow("no number") << "COMx" << "";
        QTest::newRow("other text") << "LPT1" << "";
    }
    void port()
    {
        QFETCH(QString, anschluss);
        QFETCH(QString, geraet);
        QCOMPARE(ModemGeraet(anschluss), geraet);
    }

    void storedFields_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gelesen");
        // "<fehlt>" marks a row where nothing is written. Missing, empty and one-character entries
        // all read as the default COM2.
        QTest::newRow("missing") << "<fehlt>" << "COM2";
        QTest::newRow("empty entry") << "" << "COM2";
        QTest::newRow("one character") << "C" << "COM2";
        QTest::newRow("kept") << "/dev/ttyUSB0" << "/dev/ttyUSB0";
    }
    void storedFields()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, gelesen);
        if (gespeichert != "<fehlt>")
            allgemein("Allgemein", "COM2Dial", gespeichert);
        QCOMPARE(TelewahlAnschlussLesen(), gelesen);
        // After saving, both readers return the saved port and command, whatever was stored
        // before.
        TelewahlSpeichern("COM3", "AT DP ; Pulswahl");
        QCOMPARE(TelewahlAnschlussLesen(), "COM3");
        QCOMPARE(TelewahlBefehlLesen(), "AT DP ; Pulswahl");
    }

    void checks_data()
    {
        QTest::addColumn<QString>("anschluss");
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QString>("nummer");
        QTest::addColumn<QString>("box");
        // Each row fails exactly one check. The call returns Ungueltig and shows exactly one box
        // with the message for that check.
        QTest::newRow("no command") << "COM1" << "" << "123" << "Telewahl: Bitte legen Sie einen Wählstring fest";
        QTest::newRow("comment only") << "COM1" << "; Tonwahl" << "123"
                                      << "Telewahl: Bitte legen Sie einen Wählstring fest";
        QTest::newRow("no AT") << "COM1" << "DT ; Tonwahl" << "123"
                               << "Telewahl: Der Wählstring muss mit »AT« beginnen.";
        QTest::newRow("no port") << "  " << "AT DT" << "123" << "Telewahl: Bitte legen Sie einen Modem-Anschluss fest";
        QTest::newRow("no number") << "COM1" << "AT DT" << "xyz-/" << "Telewahl: Bitte geben Sie eine Telefonnummer ein.";
    }
    void checks()
    {
        QFETCH(QString, anschluss);
        QFETCH(QString, befehl);
        QFETCH(QString, nummer);
        QFETCH(QString, box);
        QCOMPARE(TelefonnummerWaehlen(anschluss, befehl, nummer, kZeiten), TelewahlErgebnis::Ungueltig);
        QCOMPARE(boxen, QStringList{box});
    }

    void modem_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("box");
        // The pseudo-terminal answers with these bytes. In the OK row it echoes the dial line
        // first; in the silence row it sends nothing, so the short waits of kZeiten run out.
        QTest::newRow("OK") << QByteArray("AT X3 DT0,0401234;\r\r\nOK\r\n")
                            << "Telewahl: Bitte jetzt den Telefonhörer abnehmen und ENTER drücken.";
        QTest::newRow("silence") << QByteArray() << "Telewahl: Das Modem hat nicht geantwortet.";
        QTest::newRow("no dial tone") << QByteArray("\r\nNO DIALTONE\r\n") << "Telewahl: Das Modem meldet kein Freizeichen";
        QTest::newRow("busy") << QByteArray("\r\nBUSY\r\n") << "Telewahl: Das Modem meldet »BUSY«";
        QTest::newRow("no carrier") << QByteArray("\r\nNO CARRIER\r\n") << "Telewahl: Das Modem meldet »NO CARRIER«";
        QTest::newRow("error") << QByteArray("\r\nERROR\r\n") << "Telewahl: Das Modem meldet einen Fehler";
    }
    void modem()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, box);
        // The sound file in the program folder is expected to play only when the reply contains
        // OK.
        testsupport::writeFile(inst.app + "/Telefon.Wav", "RIFF");
        testsupport::PtyModem modem(antwort);
        QVERIFY(!modem.geraet().isEmpty());
        // Busy, error and silence also return Fertig; the outcome shows only in the box text.
        QCOMPARE(TelefonnummerWaehlen(modem.geraet(), "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt", "040/12 34", kZeiten),
                 TelewahlErgebnis::Fertig);
        // The dial command, then on every way out the hang-up.
        QTRY_COMPARE(modem.empfangen(), QByteArray("AT X3 DT0,0401234;\rATH0\r"));
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].startsWith(box), qPrintable(boxen[0]));
        QCOMPARE(klaenge.contains(inst.app + "/Telefon.Wav"), antwort.contains("OK"));
        // The line hangs up when it closes, however the program ends; the port's lock
        // goes with it.
        QVERIFY(modem.auflegenBeimSchliessen());
        // The lock file's path seen during dialing must be non-empty, and that file must be gone
        // after the call.
        const QString sperre = modem.sperrDateiBeiWahl();
        QVERIFY(!sperre.isEmpty());
        QVERIFY(!QFile::exists(sperre));
    }

    void portThatCannotBeOpened_data()
    {
        QTest::addColumn<QString>("anschluss");
        // A device path that does not exist and a COM0 that maps to no device both give
        // Abgebrochen and the general dialing error box.
        QTest::newRow("missing device") << inst.root.path() + "/kein-modem";
        QTest::newRow("no port number") << "COM0";
    }
    void portThatCannotBeOpened()
    {
        QFETCH(QString, anschluss);
        QCOMPARE(TelefonnummerWaehlen(anschluss, "AT DT", "123", kZeiten), TelewahlErgebnis::Abgebrochen);
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].contains("Es ist ein Fehler beim Wählen per Modem aufgetreten. Überprüfen Sie bitte die "
                                   "Einstellungen."),
                 qPrintable(boxen[0]));
    }

    void phoneDialer()
    {
        // This entry selects the phone dialer instead of a serial port.
        const QString eintrag = WaehlhilfeEintrag();
        // No dialer set: the number goes to the desktop as a "tel:" link.
        QCOMPARE(TelefonnummerWaehlen(eintrag, "AT DT ; Tonwahl", "040 12-34", kZeiten), TelewahlErgebnis::Fertig);
        QCOMPARE(links, QStringList{"tel:0401234"});
        QVERIFY(starts.isEmpty());
        // A dialer program gets, as its one argument, the dialable characters of the whole
        // command string followed by the number: an outside-line prefix goes with it.
        testsupport::writeFile(inst.app + "/waehler", "#!/bin/sh\n");
        QFile(inst.app + "/waehler").setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The stored name is Waehler.exe, but the expected start list shows the file waehler
        // written above being run.
        allgemein("Verknüpfung", "Dialer", inst.app + "/Waehler.exe");
        QCOMPARE(TelefonnummerWaehlen(eintrag, "AT DT ; Tonwahl", "040 12-34*", kZeiten), TelewahlErgebnis::Fertig);
        QCOMPARE(TelefonnummerWaehlen(eintrag, "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt", "040 12-34", kZeiten),
                 TelewahlErgebnis::Fertig);
        QCOMPARE(TelefonnummerWaehlen(eintrag, "ATDT*31#", "12ab", kZeiten), TelewahlErgebnis::Fertig);
        // One start per call, in order: "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt" with "040
        // 12-34" gives the argument A3D0,0A0401234, and "ATDT*31#" with "12ab" gives AD*31#12AB.
        QCOMPARE(starts, (QStringList{inst.app + "/waehler|AD0401234*", inst.app + "/waehler|A3D0,0A0401234",
                                      inst.app + "/waehler|AD*31#12AB"}));
        QVERIFY(boxen.isEmpty());
        // A dialer that is not there is reported.
        allgemein("Verknüpfung", "Dialer", inst.app + "/fehlt");
        // The result is not checked here; only the one error box is.
        TelefonnummerWaehlen(eintrag, "AT DT", "1", kZeiten);
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].contains("Es ist ein Fehler beim Wählen per Modem aufgetreten."));
    }
};

QTEST_GUILESS_MAIN(TstTelewahl)
#include "tst_telewahl.moc"
