// The appointment file: version ranges, the older layout, duplicates, and loading and
// saving in a fixture installation (bytes, backup, archive, change notice, read-only mode
// and failed writes).
#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/termindatei.h"
#include "rules/datenordner.h"

#include "testsupport.h"

#include <QProcess>
#include <QtTest>

namespace {

// One message box caught by the handler installed in initTestCase, kept with its title and text in
// the order the boxes were raised.
struct Box {
    QString titel, text;
};

// Makes a folder refuse new files: permissions, and for root the immutable flag.
class Schreibsperre
{
public:
    // Removes the owner's write permission first. If a probe file can still be created afterwards,
    // it runs "chattr +i" and records whether that returned 0, so aufheben only runs "chattr -i"
    // when the flag was actually set.
    explicit Schreibsperre(const QString &ordner) : m_ordner(ordner)
    {
        QFile::setPermissions(ordner, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!schreibbar())
            return;
        m_chattr = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), ordner}) == 0;
    }
    // Unlocking in the destructor makes the folder writable again even when a QVERIFY or QSKIP
    // leaves the test early. A second call after an explicit aufheben only repeats the permission
    // change, because m_chattr is already false.
    ~Schreibsperre() { aufheben(); }
    // Clears the immutable flag before restoring the permissions. The restored permissions are
    // read, write and execute for the owner only, whatever the folder had before.
    void aufheben()
    {
        if (m_chattr)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_ordner});
        m_chattr = false;
        QFile::setPermissions(m_ordner, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Tests call this to skip when neither the permissions nor chattr stopped new files from being
    // created.
    bool wirkt() const { return !schreibbar(); }

private:
    // Creating the probe file is the real test of whether the folder accepts new files. The probe
    // is removed again so it never shows up in the data folder's file list, which
    // fehlgeschlagenesSpeichern compares exactly.
    bool schreibbar() const
    {
        QFile probe(m_ordner + QStringLiteral("/probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.remove();
        return true;
    }
    QString m_ordner;
    bool m_chattr = false;
};

} // namespace

// Drives the appointment-file functions in-process against a fresh fixture installation per test.
// Message boxes are answered by a handler instead of being shown, and the clock is fixed so that
// expiry and rolling forward give the same results on every run.
class TstTermindatei : public QObject
{
    Q_OBJECT

private:
    // Every box raised since init, oldest first. Tests compare their titles and texts.
    QList<Box> m_boxen;
    // When nonzero, the box handler returns this value instead of the default answer. dosVersion
    // uses platform::vbNo and then platform::vbYes here.
    int m_antwort = 0; // 0: default button
    // Created by einrichten and reset in cleanup, so each test works on its own folders.
    std::unique_ptr<testsupport::Installation> m_inst;
    QString m_datei;

    void einrichten(const QByteArray &inhalt);
    // The header written by a save is "..Dorvelin " followed by this text. Expected bytes are
    // built from it, so the tests do not depend on the build's version number.
    QString version() const { return VersionsText(); }
    // Only the titles, in order, for comparing the sequence of boxes.
    QStringList titel() const
    {
        QStringList t;
        for (const Box &b : m_boxen)
            t << b.titel;
        return t;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionsbereiche_data();
    void versionsbereiche();
    void altesLayout_data();
    void altesLayout();
    void altesLayoutAusBytes();
    void doppelteZeilen();

    void ladenUndSpeichernByteGenau();
    void leereTabelleSpeichertPlatzhalter();
    void nurLesenSpeichertNichts();
    void unlesbareDateienSchaltenAufNurLesen_data();
    void unlesbareDateienSchaltenAufNurLesen();
    void unlesbareDatei();
    void dosVersion();
    void fehlerImAblaufBeimLaden();
    void zeileOhneDatum();
    void fehlgeschlagenesSpeichern();
    void fehlgeschlagenesArchiv();
};

// Sets global state shared by every test: the program name (seen in the title "Fehler im Programm
// Dorvelin"), the clock, the box handler and the placeholder date.
void TstTermindatei::initTestCase()
{
    platform::setProgramName(QStringLiteral("dorvelin"));
    VersionErmitteln();
    // 20.12.2001 decides expiry in every test. A line dated 01.12.2001 is expired and archived on
    // save, while a line dated 24.12.2001 stays.
    platform::setClock([] { return QDateTime(QDate(2001, 12, 20), QTime(8, 0)); });
    // Each box is recorded before it is answered, so no call ever waits for a user and the test
    // can check the boxes afterwards.
    platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
        m_boxen.append({title, text});
        return m_antwort ? m_antwort : platform::defaultAnswer(flags);
    });
    // A table with no appointments holds just this date as its only line, and that line is also
    // what gets saved.
    PlatzhalterterminSetzen(QStringLiteral("20021231"));
}

// Read-only mode is global state: a test that switches it on, or a load that switches to it, would
// otherwise carry it into the next test.
void TstTermindatei::init()
{
    m_boxen.clear();
    m_antwort = 0;
    NurLesenSetzen(false);
}

void TstTermindatei::cleanup()
{
    m_inst.reset();
}

// Order matters here. The installation is activated before DatenOrdnerSetzen, so the data folder
// is resolved against it, and the file is written before it is read. The compare makes sure
// TermineDatei points at the file just written.
void TstTermindatei::einrichten(const QByteArray &inhalt)
{
    m_inst = std::make_unique<testsupport::Installation>(false);
    m_inst->activate();
    m_datei = m_inst->daten + QStringLiteral("/Dorvel.Dvl");
    testsupport::writeFile(m_datei, inhalt);
    DatenOrdnerSetzen();
    QCOMPARE(TermineDatei(), m_datei);
}

void TstTermindatei::versionsbereiche_data()
{
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeilen");
    const int aktuell = int(Dateiart::Aktuell), alt = int(Dateiart::AltesLayout), dos = int(Dateiart::DosVersion),
              unbekannt = int(Dateiart::Unbekannt), ohne = int(Dateiart::OhneKopf);
    QTest::newRow("4.100000") << "..Dorvelin 4.100000" << aktuell << 1;
    QTest::newRow("2001.050571") << "..Dorvelin 2001.050571" << aktuell << 1;
    QTest::newRow("4") << "..Dorvelin 4" << aktuell << 1;
    QTest::newRow("ohne Nummer") << "..Dorvelin " << aktuell << 1;
    QTest::newRow("nur Kennung") << "..Dorvelin" << aktuell << 1;
    QTest::newRow("Kleinschreibung") << "..dorvelin 4.1" << aktuell << 1;
    QTest::newRow("unter 1") << "..Dorvelin 0.5" << aktuell << 1;
    QTest::newRow("3.99") << "..Dorvelin 3.99" << alt << 0;
    QTest::newRow("3.49") << "..Dorvelin 3.49" << alt << 0;
    QTest::newRow("3.48") << "..Dorvelin 3.48" << dos << 0;
    QTest::newRow("1") << "..Dorvelin 1" << dos << 0;
    QTest::newRow("3.20") << "..Dorvelin 3.20" << dos << 0;
    QTest::newRow("zwischen 3.48 und 3.49") << "..Dorvelin 3.485" << unbekannt << 0;
    QTest::newRow("zwischen 3.99 und 4") << "..Dorvelin 3.995" << unbekannt << 0;
    // Without a header the first line is an appointment as well, so both lines are kept, which
    // gives 2.
    QTest::newRow("kein Kopf") << "20011224-   -   -         -   Alle   x" << ohne << 2;
}

// Only the current kind and the headless file give back lines here. For the older, DOS and unknown
// kinds the count is 0.
void TstTermindatei::versionsbereiche()
{
    QFETCH(QString, kopf);
    QFETCH(int, art);
    QFETCH(int, zeilen);
    // The second line is an appointment line (in the older layout it has no date).
    const TermineGelesen g = TermineAuswerten({kopf, QStringLiteral("20011225-   -   -         -   Alle   y")});
    QCOMPARE(int(g.art), art);
    QCOMPARE(g.zeilen.size(), zeilen);
    // The same title appears on the DOS box in dosVersion. A 3.60 file gets "Dorvel 0,04" instead,
    // as shown in altesLayoutAusBytes.
    QCOMPARE(AltversionTitel(3.2), QStringLiteral("Dorvel 0,03"));
}

namespace {

// A line of the older layout: each text at its 1-based column.
QString altzeile(const QString &datum, const QString &ab, const QString &bis, const QString &zyklus,
                 const QString &filter, const QString &an, const QString &meldung)
{
    // Starts from 69 spaces and overwrites exactly t.size() characters at each column, so the line
    // stays 69 characters wide as long as every text ends before column 70. The message then
    // starts at column 70, and an empty text leaves its spaces in place.
    QString z(69, u' ');
    auto setzen = [&z](int spalte, const QString &t) { z.replace(spalte - 1, t.size(), t); };
    setzen(1, datum);
    setzen(12, ab);
    setzen(23, bis);
    setzen(33, zyklus);
    setzen(46, filter);
    setzen(54, an);
    return z + meldung;
}

} // namespace

void TstTermindatei::altesLayout_data()
{
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("neu");

    // Around 24.12.2001, a start date of 20.12 becomes "4T" and an end date of 26.12 becomes "2T".
    // The comma in "Fr,Sa" becomes a semicolon, and "anna" is capitalised to "Anna".
    QTest::newRow("Beispiel: Codes aus Tagen, Filter, Adresse")
        << altzeile("24.12.2001", "20.12.2001", "26.12.2001", "1J", "Fr,Sa", "anna", "Feier")
        << "200112244T  2T  Fr;Sa     1J  Anna   Feier";
    // An end date of "kein" and empty fields give "-". Here the separator turns the other way,
    // from semicolon to comma.
    QTest::newRow("ohne Datumsangaben, Semikolon wird Komma")
        << altzeile("24.12.2001", "", "kein", "", "Mo;Di", "", "x") << "20011224-   -   Mo,Di     -   Alle   x";
    // From 01.01.1990 to 24.12.2001 is more than 999 days, so the distance is written in months:
    // 11 years and 11 months gives 143M. The cycle "1w" is upper-cased and "BERND" becomes
    // "Bernd".
    QTest::newRow("Zufall %5 wird 50%, über 999 Tage in Monaten")
        << altzeile("24.12.2001", "01.01.1990", "24.12.2001", "1w", "%5xyz", "BERND", "y")
        << "20011224143M-   50%       1W  Bernd  y";
    QTest::newRow("..JA mit Datum wird Diff-Formel")
        << altzeile("24.12.2001", "", "", "1J", "", "", "Hans wird ..JA 24.12.1950 Jahre")
        << "20011224-   -   -         1J  Alle   Hans wird {Diff:24.12.1950} Jahre";
    // Only one code is replaced. "..xx." with its date becomes a Diff formula, while
    // "..ja.01.01.2000" stays as written.
    QTest::newRow("nur der erste Code der Reihenfolge")
        << altzeile("24.12.2001", "", "", "", "", "", "..ja.01.01.2000..xx.02.02.2000")
        << "20011224-   -   -         -   Alle   ..ja.01.01.2000{Diff:02.02.2000}";
    QTest::newRow("@ am Anfang wird entschärft")
        << altzeile("24.12.2001", "", "", "", "", "", "@notepad") << "20011224-   -   -         -   Alle   ???@notepad";
    // "0W" is rejected, so the cycle column falls back to "-".
    QTest::newRow("ungültiger Zyklus wird -")
        << altzeile("24.12.2001", "", "", "0W", "", "", "z") << "20011224-   -   -         -   Alle   z";
}

// AltzeileWandeln has to accept every row and put the converted line into zeile.
void TstTermindatei::altesLayout()
{
    QFETCH(QString, alt);
    QFETCH(QString, neu);
    QString zeile;
    QVERIFY(AltzeileWandeln(alt, zeile));
    QCOMPARE(zeile, neu);
}

void TstTermindatei::altesLayoutAusBytes()
{
    // A real file of the older layout: Windows-1252 header, DOS umlauts in the message.
    const QByteArray zeile1 = altzeile("24.12.2001", "20.12.2001", "26.12.2001", "1J", "Fr,Sa", "anna", "")
                                  .toLatin1()
                              + "Gr\x81\xE1" "e an M\x84x, \x8E\x99\x9A";
    // 31.02.2001 is no real date, so this line is dropped and reported. It causes the only box in
    // this test.
    const QByteArray zeile2 = altzeile("31.02.2001", "", "", "", "", "", "").toLatin1() + "Sch\x94n";
    // The version in this header marks the older layout, so loading converts the lines.
    einrichten("..Dorvelin 3.60\r\n" + zeile1 + "\r\n" + zeile2 + "\r\n");
    Termintabelle t;
    QCOMPARE(TermineLaden(t), LadeAusgang::Geladen);
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("200112244T  2T  Fr;Sa     1J  Anna   Grüße an Mäx, ÄÖÜ")});
    QCOMPARE(m_boxen.size(), 1);
    QCOMPARE(m_boxen[0].titel, QStringLiteral("Dorvel 0,04"));
    QCOMPARE(m_boxen[0].text,
             QStringLiteral("Der Termin »31.02.2001 Schön« enthält ein ungültiges Datum und wird nicht übernommen!"));
    // The converted table is written by the next save; until then it counts as saved.
    QVERIFY(!t.ungespeichert());
    // Converting an older-layout file does not switch to read-only, unlike a headless or unknown
    // file.
    QVERIFY(!NurLesen());
}

// Empty lines are dropped, and a line is dropped as a duplicate only when it equals the line kept
// just before it. The input a, a, b, a, b therefore keeps four lines and counts one duplicate.
void TstTermindatei::doppelteZeilen()
{
    const QString a = QStringLiteral("20011224-   -   -         -   Alle   a");
    const QString b = QStringLiteral("20011225-   -   -         -   Alle   b");
    const TermineGelesen g = TermineAuswerten({QStringLiteral("..Dorvelin 4"), QString(), a, a, b, a, QString(), b});
    QCOMPARE(g.zeilen, (QStringList{a, b, a, b}));
    QCOMPARE(g.doppelte, 1);
}

void TstTermindatei::ladenUndSpeichernByteGenau()
{
    const QByteArray inhalt = "..Dorvelin 4.100000\r\n"
                              "20011224-   -   -         -   Alle   Weihnachten\xB0\xB0Geschenke \x80 50\r\n"
                              "20011201-   -   -         -   Alle   Rechnung bezahlen\r\n"
                              "20011201-   -   -         -   Alle   Rechnung bezahlen\r\n"
                              "20011210-   -   -         1W  Anna   Chor {ZyklusZ\xE4hler:3}\r\n"
                              "20020101-   -   Mo        -   Alle   Neujahr\n"; // LF only is read too
    einrichten(inhalt);
    Termintabelle t;
    QCOMPARE(TermineLaden(t), LadeAusgang::Geladen);
    // Three lines remain: the repeated line is dropped and the expired "Rechnung bezahlen" leaves
    // the table. "Chor" moves from 10.12 to 24.12, the first weekly date not before 20.12, and the
    // expected bytes show its counter going from 3 to 4.
    QCOMPARE(t.anzahl(), 3);
    QCOMPARE(t.aktuell(), 0);
    // Repeats dropped and a line rolled forward: no change to save yet.
    QVERIFY(!t.ungespeichert());
    QVERIFY(m_boxen.isEmpty());
    // Loading archives nothing: that waits for the save.
    QVERIFY(!QFile::exists(m_inst->daten + QStringLiteral("/Dorvel.Old")));

    // The save writes the header with the running version and CRLF after every line, including the
    // line that was read with LF only. Bytes such as \xB0 and \x80 come back unchanged.
    QVERIFY(TermineSpeichern(t));
    QVERIFY(!t.ungespeichert());
    const QByteArray erwartet = "..Dorvelin " + version().toLatin1() + "\r\n"
                                "20011224-   -   -         1W  Anna   Chor {ZyklusZ\xE4hler:4}\r\n"
                                "20011224-   -   -         -   Alle   Weihnachten\xB0\xB0Geschenke \x80 50\r\n"
                                "20020101-   -   Mo        -   Alle   Neujahr\r\n";
    QCOMPARE(testsupport::readFile(m_datei), erwartet);
    // The backup holds the file exactly as it was before the save.
    QCOMPARE(testsupport::readFile(Sicherungskopie(m_datei)), inhalt);
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu")), QStringLiteral("1"));
    // The archive receives the expired line once, written as "dd.mm.yyyy text". Abgelaufenes.dci
    // also gets the same date as a key under Einmalig.
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")),
             QByteArray("01.12.2001 Rechnung bezahlen\r\n"));
    QCOMPARE(platform::iniRead(m_inst->app + QStringLiteral("/Abgelaufenes.dci"), QStringLiteral("Einmalig"),
                               QStringLiteral("01.12.2001")),
             QStringLiteral("Rechnung bezahlen"));

    // A second save archives nothing again.
    QVERIFY(TermineSpeichern(t));
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")),
             QByteArray("01.12.2001 Rechnung bezahlen\r\n"));
    QCOMPARE(testsupport::readFile(m_datei), erwartet);
    QVERIFY(m_boxen.isEmpty());
}

void TstTermindatei::leereTabelleSpeichertPlatzhalter()
{
    einrichten("..Dorvelin 4.100000\r\n");
    Termintabelle t;
    TermineLaden(t);
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("20021231")});
    QVERIFY(!t.ungespeichert());
    QVERIFY(TermineSpeichern(t));
    QCOMPARE(testsupport::readFile(m_datei), "..Dorvelin " + version().toLatin1() + "\r\n20021231\r\n");
}

// In read-only mode the save returns false and writes nothing: no file change, no backup, no
// archive and no OLneu entry, which is why the default "leer" comes back.
void TstTermindatei::nurLesenSpeichertNichts()
{
    const QByteArray inhalt = "..Dorvelin 4.100000\r\n20011201-   -   -         -   Alle   abgelaufen\r\n";
    einrichten(inhalt);
    NurLesenSetzen(true);
    Termintabelle t;
    TermineLaden(t);
    // Expired appointments vanish in memory only.
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("20021231")});
    QVERIFY(!TermineSpeichern(t));
    QCOMPARE(testsupport::readFile(m_datei), inhalt);
    QVERIFY(!QFile::exists(Sicherungskopie(m_datei)));
    QVERIFY(!QFile::exists(m_inst->daten + QStringLiteral("/Dorvel.Old")));
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("leer")),
             QStringLiteral("leer"));
}

// Both files load, but loading switches to read-only. The headless file keeps both lines, and the
// 3.995 file keeps its single line.
void TstTermindatei::unlesbareDateienSchaltenAufNurLesen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<int>("zeilen");
    QTest::newRow("kein Kopf") << QByteArray("20011224-   -   -         -   Alle   a\r\n"
                                             "20011225-   -   -         -   Alle   b\r\n")
                               << 2;
    QTest::newRow("unbekannte Version") << QByteArray("..Dorvelin 3.995\r\n20011224-   -   -         -   Alle   a\r\n")
                                        << 1;
}

// One "Termine laden" box tells about the switch to read-only, and the refused save leaves the
// bytes exactly as they were.
void TstTermindatei::unlesbareDateienSchaltenAufNurLesen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(int, zeilen);
    einrichten(inhalt);
    Termintabelle t;
    QCOMPARE(TermineLaden(t), LadeAusgang::Geladen);
    QVERIFY(NurLesen());
    QCOMPARE(t.anzahl(), zeilen);
    QCOMPARE(m_boxen.size(), 1);
    QCOMPARE(m_boxen[0].titel, QStringLiteral("Termine laden"));
    QVERIFY(!TermineSpeichern(t));
    QCOMPARE(testsupport::readFile(m_datei), inhalt);
}

void TstTermindatei::unlesbareDatei()
{
    einrichten("..Dorvelin 4\r\n");
    // A file that exists but cannot be read.
    QFile::remove(m_datei);
    // A directory at the file's path exists but cannot be read as a file. This leads to an error
    // box, then a "Termine laden" box, read-only mode and a placeholder table.
    QDir().mkpath(m_datei);
    Termintabelle t;
    QCOMPARE(TermineLaden(t), LadeAusgang::Geladen);
    QCOMPARE(titel(), (QStringList{QStringLiteral("Fehler im Programm Dorvelin"), QStringLiteral("Termine laden")}));
    QVERIFY(m_boxen[0].text.contains(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.")));
    QVERIFY(NurLesen());
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("20021231")});
    QVERIFY(!TermineSpeichern(t));
    QVERIFY(QFileInfo(m_datei).isDir());

    // A missing file is reported, but there is nothing to protect.
    init();
    einrichten("..Dorvelin 4\r\n");
    QFile::remove(m_datei);
    Termintabelle neu;
    TermineLaden(neu);
    // A missing file raises only the error box and stays writable, so the save creates a new file
    // holding the placeholder.
    QCOMPARE(titel(), QStringList{QStringLiteral("Fehler im Programm Dorvelin")});
    QVERIFY(!NurLesen());
    QVERIFY(TermineSpeichern(neu));
    QCOMPARE(testsupport::readFile(m_datei), "..Dorvelin " + version().toLatin1() + "\r\n20021231\r\n");
}

void TstTermindatei::dosVersion()
{
    const QByteArray inhalt = "..Dorvelin 3.20\r\nirgendwas aus DOS\r\n";
    einrichten(inhalt);
    {
        // Answering No ends the load with LadeAusgang::Beenden and makes no copy of the DOS file.
        m_antwort = platform::vbNo;
        Termintabelle t;
        QCOMPARE(TermineLaden(t), LadeAusgang::Beenden);
        QCOMPARE(m_boxen.size(), 1);
        QCOMPARE(m_boxen[0].titel, QStringLiteral("Dorvel 0,03"));
        QVERIFY(m_boxen[0].text.startsWith(QStringLiteral("Oh, die Termine stammen aus einer ziemlich alten "
                                                           "DOS-Version.")));
        QVERIFY(!QFile::exists(m_inst->daten + QStringLiteral("/Dorvel-DOS.Dvl")));
    }
    m_boxen.clear();
    m_antwort = platform::vbYes;
    // A name already taken is not overwritten.
    testsupport::writeFile(m_inst->daten + QStringLiteral("/dorvel-dos.dvl"), "schon da");
    Termintabelle t;
    QCOMPARE(TermineLaden(t), LadeAusgang::Geladen);
    QVERIFY(m_boxen[0].text.endsWith(QStringLiteral("Die bisherige Datei bleibt dann als »Dorvel-DOS2.Dvl« erhalten.")));
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("20021231")});
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel-DOS2.Dvl")), inhalt);
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/dorvel-dos.dvl")), QByteArray("schon da"));
    QVERIFY(!NurLesen());
    QVERIFY(TermineSpeichern(t));
    QCOMPARE(testsupport::readFile(m_datei), "..Dorvelin " + version().toLatin1() + "\r\n20021231\r\n");
}

// The weekly line has a "{ZyklusZähler:" with no closing brace. Loading reports one error, keeps
// all three lines unsorted and in file order, and leaves nothing marked unsaved.
void TstTermindatei::fehlerImAblaufBeimLaden()
{
    einrichten("..Dorvelin 4\r\n"
               "20020105-   -   -         -   Alle   b\r\n"
               "20011101-   -   -         1W  Alle   {ZyklusZ\xE4" "hler:2 ohne Klammer\r\n"
               "20020101-   -   -         -   Alle   a\r\n");
    Termintabelle t;
    TermineLaden(t);
    QCOMPARE(titel(), QStringList{QStringLiteral("Fehler im Programm Dorvelin")});
    QVERIFY(m_boxen[0].text.contains(QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.")));
    QCOMPARE(t.anzahl(), 3);
    QVERIFY(t.zeile(0).endsWith(u'b')); // not sorted
    QVERIFY(!t.ungespeichert());
}

// The lines "20011340..." (month 13) and "2001" have no valid date. One box lists both, each in »
// «.
void TstTermindatei::zeileOhneDatum()
{
    // One damaged line is told once at the start and keeps nothing else from working.
    const QByteArray kaputt = "20011340-   -   -         1W  Alle   Monat 13";
    einrichten("..Dorvelin 4\r\n"
               "20020105-   -   -         -   Alle   b\r\n" + kaputt + "\r\n"
               "2001\r\n"
               "20011101-   -   -         -   Alle   vorbei\r\n"
               "20011210-   -   -         1W  Alle   jede Woche\r\n");
    Termintabelle t;
    TermineLaden(t);
    QCOMPARE(titel(), QStringList{QStringLiteral("Termine laden")});
    QVERIFY(m_boxen[0].text.startsWith(QStringLiteral("2 Zeilen der Termindatei haben kein gültiges Datum:~")));
    QVERIFY(m_boxen[0].text.contains(u'»' + QString::fromLatin1(kaputt) + u'«'));
    QVERIFY(m_boxen[0].text.contains(QStringLiteral("»2001«")));
    m_boxen.clear();
    // The damaged lines are kept and sorted as text, so "2001" comes first. "jede Woche" rolls
    // from 10.12 to 24.12, and only "vorbei" (01.11.2001) goes to the archive.
    QVERIFY(TermineSpeichern(t));
    QVERIFY(m_boxen.isEmpty());
    QCOMPARE(testsupport::readFile(m_datei), "..Dorvelin " + version().toLatin1() + "\r\n"
                                             "2001\r\n"
                                             "20011224-   -   -         1W  Alle   jede Woche\r\n" + kaputt + "\r\n"
                                             "20020105-   -   -         -   Alle   b\r\n");
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")), QByteArray("01.11.2001 vorbei\r\n"));
}

void TstTermindatei::fehlgeschlagenesSpeichern()
{
    const QByteArray inhalt = "..Dorvelin 4.100000\r\n"
                              "20011201-   -   -         -   Alle   abgelaufen\r\n"
                              "20011224-   -   -         -   Alle   bleibt\r\n";
    einrichten(inhalt);
    Termintabelle t;
    TermineLaden(t);
    QVERIFY(!t.ungespeichert());

    // Declared before the checks so that its destructor unlocks the folder even if a check fails.
    // aufheben is called explicitly right after the save so the files can be read and written
    // again.
    Schreibsperre sperre(m_inst->daten);
    if (!sperre.wirkt())
        QSKIP("Der Daten-Ordner lässt sich hier nicht sperren.");
    QVERIFY(!TermineSpeichern(t));
    sperre.aufheben();
    // Reported once; the old file and the backup of it stay; nothing archived, no notice.
    QCOMPARE(titel(), QStringList{QStringLiteral("Fehler im Programm Dorvelin")});
    QVERIFY(m_boxen[0].text.contains(QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")));
    QCOMPARE(testsupport::readFile(m_datei), inhalt);
    // The backup path lies outside the data folder, since the folder's file list below holds only
    // Dorvel.Dvl. The backup still holds the old bytes.
    QCOMPARE(testsupport::readFile(Sicherungskopie(m_datei)), inhalt);
    QVERIFY(!QFile::exists(m_inst->daten + QStringLiteral("/Dorvel.Old")));
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("leer")),
             QStringLiteral("leer"));
    // After the failure the table stays unsaved and has speicherFehler set. The next successful
    // save archives the expired line once and clears the flag.
    QVERIFY(t.ungespeichert());
    QVERIFY(t.speicherFehler());
    QCOMPARE(QDir(m_inst->daten).entryList(QDir::Files), QStringList{QStringLiteral("Dorvel.Dvl")});

    // The next save that succeeds archives the appointment exactly once.
    m_boxen.clear();
    QVERIFY(TermineSpeichern(t));
    QVERIFY(!t.speicherFehler());
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")),
             QByteArray("01.12.2001 abgelaufen\r\n"));
    QCOMPARE(testsupport::readFile(m_datei),
             "..Dorvelin " + version().toLatin1() + "\r\n20011224-   -   -         -   Alle   bleibt\r\n");
}

void TstTermindatei::fehlgeschlagenesArchiv()
{
    const QByteArray inhalt = "..Dorvelin 4.100000\r\n"
                              "20011201-   -   -         -   Alle   abgelaufen\r\n"
                              "20011224-   -   -         -   Alle   bleibt\r\n";
    einrichten(inhalt);
    // An archive that cannot be appended to.
    QDir().mkpath(m_inst->daten + QStringLiteral("/Dorvel.Old"));
    DatenOrdnerSetzen();
    Termintabelle t;
    TermineLaden(t);
    // The save still succeeds. Only a box titled "Abgelaufene Termine" reports the archive
    // failure.
    QVERIFY(TermineSpeichern(t));
    QCOMPARE(titel(), QStringList{QStringLiteral("Abgelaufene Termine")});
    // The line stays in the file, and in the table.
    QCOMPARE(testsupport::readFile(m_datei), "..Dorvelin " + version().toLatin1() + "\r\n" + inhalt.mid(21));
    QCOMPARE(t.anzahl(), 2);
    QVERIFY(!t.ungespeichert());
    QVERIFY(platform::iniRead(m_inst->app + QStringLiteral("/Abgelaufenes.dci"), QStringLiteral("Einmalig"),
                              QStringLiteral("01.12.2001"))
                .isEmpty());

    // Once the archive works again, the next save archives it.
    QDir(m_inst->daten + QStringLiteral("/Dorvel.Old")).removeRecursively();
    m_boxen.clear();
    QVERIFY(TermineSpeichern(t));
    QVERIFY(m_boxen.isEmpty());
    QCOMPARE(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Old")),
             QByteArray("01.12.2001 abgelaufen\r\n"));
    QCOMPARE(t.anzahl(), 1);
}

QTEST_GUILESS_MAIN(TstTermindatei)
#include "tst_termindatei.moc"
