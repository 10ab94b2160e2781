// Settings files: reading and writing rules, byte-exact rewriting, concurrent writers,
// the question stamps.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/ini.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <chrono>
#include <thread>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

const char *const kSchreiberDatei = "QUENDRA_TST_INI_DATEI";
const char *const kSchreiberId = "QUENDRA_TST_INI_ID";
constexpr int kSchreibvorgaenge = 200;

// Parses German-style date text through platform::parseDateTime and returns whatever that call
// leaves in dt; frageFaellig checks isValid on the result before using it as the clock.
QDateTime zeit(const char *text)
{
    QDateTime dt;
    platform::parseDateTime(QString::fromLatin1(text), dt);
    return dt;
}

} // namespace

// Each slot works inside the test installation held by inst; quendra() is the Quendra.ini that
// calls with an empty file name read and write, and cleanup() deletes it after every test.
class TstIni : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    QString quendra() const { return inst.win + QStringLiteral("/Quendra.ini"); }

private slots:
    // A writer child already gets its environment from the parent's installation through
    // inst.environment(), so it skips activation and works only on the file named in its variable.
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(kSchreiberDatei))
            return;
        inst.activate();
    }

    // Program name and clock are cleared before and after each test, so no slot inherits the
    // program section or the fixed time that an earlier row set.
    void init()
    {
        platform::setProgramName(QString());
        platform::setClock({});
    }

    void cleanup()
    {
        platform::setProgramName(QString());
        platform::setClock({});
        QFile::remove(quendra());
    }

    // Runs only as the child process of concurrentWritersLoseNoKey.
    void schreiber()
    {
        // An empty variable means the slot was started by the normal test run rather than by
        // concurrentWritersLoseNoKey, so it skips.
        const QString datei = qEnvironmentVariable(kSchreiberDatei);
        if (datei.isEmpty())
            QSKIP("runs only as a writer process of concurrentWritersLoseNoKey");
        const QString id = qEnvironmentVariable(kSchreiberId);
        for (int i = 0; i < kSchreibvorgaenge; ++i) {
            // Keys cycle through ten names per writer and each value carries the round, so after
            // 200 rounds key P<id>_<k> must hold round 190 + k, e.g. P1_3 holds 1-193.
            IniSchreiben(datei, QStringLiteral("Gemeinsam"), QStringLiteral("P%1_%2").arg(id).arg(i % 10),
                         QStringLiteral("%1-%2").arg(id).arg(i));
            // Each writer also owns a section with a counter whose final value must be 199; two
            // writers and the shared section give the file four sections in all.
            IniSchreiben(datei, QStringLiteral("Prozess") + id, QStringLiteral("Zähler"), QString::number(i));
        }
    }

    // Both an upper-case name and the variants with the suffixes in, ol or none map to the section
    // Dorvel, dorvmemo maps to DorvMemo, and any other name is used as the section unchanged.
    void programmabschnitt_data()
    {
        QTest::addColumn<QString>("programm");
        QTest::addColumn<QString>("abschnitt");
        QTest::newRow("entry program") << "dorvelin" << "Dorvel";
        QTest::newRow("online program") << "dorvelol" << "Dorvel";
        QTest::newRow("output program") << "dorvel" << "Dorvel";
        QTest::newRow("upper case name") << "DORVELIN" << "Dorvel";
        QTest::newRow("scheduler") << "dorvmemo" << "DorvMemo";
        QTest::newRow("other program keeps its name") << "Werkzeug" << "Werkzeug";
    }
    void programmabschnitt()
    {
        QFETCH(QString, programm);
        QFETCH(QString, abschnitt);
        // The file holds both known sections, so the expected Dir shows which section an empty
        // section name resolved to.
        writeFile(quendra(), "[Dorvel]\r\nDir=/opt/quendra\r\n[DorvMemo]\r\nDir=/opt/memo\r\n");
        platform::setProgramName(programm);
        QCOMPARE(Programmabschnitt(), abschnitt);
        // Empty file and section: the program's own section of Quendra.ini.
        const QString erwartet = abschnitt == u"Dorvel" ? QStringLiteral("/opt/quendra")
                                 : abschnitt == u"DorvMemo" ? QStringLiteral("/opt/memo") : QString();
        // For Werkzeug there is no such section, so the read falls back to the default, here an
        // empty QString.
        QCOMPARE(IniLesen(QString(), QString(), QStringLiteral("Dir"), QString()), erwartet);
    }

    void dateiPfad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nurRechts");
        // Empty or blank names mean Quendra.ini, a bare name gets .ini, only a three-letter
        // extension is kept, and backslashes become slashes.
        QTest::addColumn<QString>("pfad"); // "W/" stands for the Windows folder
        QTest::newRow("empty") << "" << false << "W/Quendra.ini";
        QTest::newRow("blanks only") << "   " << false << "W/Quendra.ini";
        QTest::newRow("extension added") << "DudUvuvi" << false << "W/DudUvuvi.ini";
        QTest::newRow("three-letter extension kept") << "Adapter.Cfg" << false << "W/Adapter.Cfg";
        QTest::newRow("four-letter extension gets .ini") << "Notiz.html" << false << "W/Notiz.html.ini";
        QTest::newRow("Win.ini any case") << " WIN.INI " << false << "W/Win.ini";
        QTest::newRow("quendra without extension") << "quendra" << false << "W/Quendra.ini";
        QTest::newRow("System.ini") << "system.ini" << false << "W/System.ini";
        QTest::newRow("full path, backslashes") << "/srv/q\\Quen_Prn" << false << "/srv/q/Quen_Prn.ini";
        // With nurRechts true only trailing blanks are cut, so the leading blanks stay part of the
        // file name.
        QTest::newRow("writing keeps leading blanks") << "  Quendra.ini  " << true << "W/  Quendra.ini";
    }
    void dateiPfad()
    {
        QFETCH(QString, name);
        QFETCH(bool, nurRechts);
        QFETCH(QString, pfad);
        // Expands the placeholder to the real Windows folder, which is only known once the
        // installation is active.
        pfad.replace(QStringLiteral("W/"), WindowsOrdner() + u'/');
        QCOMPARE(IniDateiPfad(name, nurRechts), pfad);
    }

    void existingFileFoundIgnoringCase()
    {
        // The file exists only as WIN.INI; the read with win.ini, sounds and systemstart must
        // still find it, so file, section and key all match ignoring case.
        writeFile(inst.win + QStringLiteral("/WIN.INI"), "[Sounds]\r\nSystemStart=tada.wav\r\n");
        QCOMPARE(IniLesen(QStringLiteral("win.ini"), QStringLiteral("sounds"), QStringLiteral("systemstart")),
                 QStringLiteral("tada.wav"));
        QFile::remove(inst.win + QStringLiteral("/WIN.INI"));
    }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("vorgabe");
        QTest::addColumn<QString>("wert");
        // One file serves all rows: a comment line, padded key and value, single-byte umlauts, a
        // duplicate key, a second section of the same name, an LF-only section and a last line
        // without a line end.
        const QByteArray datei = "; Kommentar\r\n"
                                 "[Dorvel]\r\n"
                                 "  Dir  =   /opt/quendra   \r\n"
                                 "Leer=\r\n"
                                 "Zwei=Zeile 1**Zeile 2\r\n"
                                 "Drei=a***b\r\n"
                                 "Zitat=\"  mit Blanks  \"\r\n"
                                 "Halb=\"offen\r\n"
                                 "Doppelt=erster\r\n"
                                 "doppelt=zweiter\r\n"
                                 "L\xe4nderHinweis=Nein\r\n"
                                 "Tab=\ta b\t\r\n"
                                 "[dorvel]\r\n"
                                 "Nur2=im zweiten\r\n"
                                 "[\xc4nderung]\n"
                                 "Wert=lf\n"
                                 "Ende=ohne Zeilenende";
        QTest::newRow("odd spacing, case ignored") << datei << "DORVEL" << "dir" << "x" << "/opt/quendra";
        QTest::newRow("empty value is no default") << datei << "Dorvel" << "Leer" << "x" << "";
        QTest::newRow("two asterisks become a line break") << datei << "Dorvel" << "Zwei" << "" << "Zeile 1\r\nZeile 2";
        // Asterisks pair from the left: in a***b the first two become CR LF and the third stays,
        // giving a, CR LF, *b.
        QTest::newRow("three asterisks") << datei << "Dorvel" << "Drei" << "" << "a\r\n*b";
        QTest::newRow("enclosing quotes removed") << datei << "Dorvel" << "Zitat" << "" << "  mit Blanks  ";
        // Only a quote at both ends is removed; a lone opening quote is part of the value.
        QTest::newRow("one quote stays") << datei << "Dorvel" << "Halb" << "" << "\"offen";
        QTest::newRow("first key wins") << datei << "Dorvel" << "DOPPELT" << "" << "erster";
        QTest::newRow("umlaut key ignoring case") << datei << "Dorvel" << "LÄNDERHINWEIS" << "Ja" << "Nein";
        QTest::newRow("tabs around value dropped") << datei << "Dorvel" << "Tab" << "" << "a b";
        // Only the first section with a matching name is searched, so Nur2 in the second [dorvel]
        // is not found and the default comes back.
        QTest::newRow("first section wins") << datei << "Dorvel" << "Nur2" << "nicht da" << "nicht da";
        QTest::newRow("umlaut section, lf lines") << datei << "änderung" << "wert" << "" << "lf";
        QTest::newRow("last line without line end") << datei << "Änderung" << "Ende" << "" << "ohne Zeilenende";
        QTest::newRow("missing key: default") << datei << "Dorvel" << "Fehlt" << "Vorgabe" << "Vorgabe";
        QTest::newRow("missing section: default") << datei << "Fehlt" << "Dir" << "V" << "V";
        // The default loses trailing blanks but keeps leading ones, the same as the rule for file
        // names written with nurRechts.
        QTest::newRow("default loses trailing blanks") << datei << "Dorvel" << "Fehlt" << "  Vorgabe   " << "  Vorgabe";
        QTest::newRow("default with line break") << datei << "Dorvel" << "Fehlt" << "a\r\nb" << "a\r\nb";
        // A blank key is read as the key NoKey, and surrounding blanks are trimmed from any other
        // key.
        QTest::newRow("blank key is NoKey") << QByteArray("[A]\r\nNoKey=gefunden\r\n") << "A" << "  " << "" << "gefunden";
        QTest::newRow("key blanks trimmed") << QByteArray("[A]\r\nSchl=w\r\n") << "A" << "  Schl " << "" << "w";
        QTest::newRow("missing file: default") << QByteArray() << "A" << "B" << "C" << "C";
        QTest::newRow("300 characters cut to 249") << ("[A]\r\nLang=" + QByteArray(300, 'x') + "\r\n") << "A" << "Lang" << ""
                                                   << QString(249, u'x');
        // The cut happens before the asterisks are turned into line breaks: 248 x plus **yy is 252
        // characters, which is cut to 249, leaving 248 x and one lone asterisk that stays.
        QTest::newRow("cut before line breaks are restored")
            << ("[A]\r\nLang=" + QByteArray(248, 'x') + "**yy\r\n") << "A" << "Lang" << "" << QString(248, u'x') + u'*';
    }
    void lesen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        QFETCH(QString, vorgabe);
        QFETCH(QString, wert);
        const QString pfad = inst.root.path() + QStringLiteral("/lesen.ini");
        QFile::remove(pfad);
        // A null QByteArray marks the row with no file at all, so the file is removed and not
        // created again.
        if (!inhalt.isNull())
            writeFile(pfad, inhalt);
        QCOMPARE(IniLesen(pfad, abschnitt, schluessel, vorgabe), wert);
        // Compares the bytes after the read, so any read that rewrote, normalised or created the
        // file would fail here.
        QCOMPARE(readFile(pfad), inhalt); // reading never touches the file
    }

    // A file read again and again gives the answers of a single read, and a change shows at
    // the next read even when it keeps the file's size.
    void manyReadsGiveTheSameAnswers()
    {
        const QString pfad = inst.root.path() + QStringLiteral("/oft.ini");
        writeFile(pfad, "[Dorvel]\r\n  Dir  = /opt/a \r\nDoppelt=erster\r\ndoppelt=zweiter\r\nL\xe4nderHinweis=Nein\r\n"
                        "[dorvel]\r\nNur2=zwei\r\n[\xc4nderung]\nWert=lf\nEnde=ohne");
        std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // older than the coarse time stamps
        // Each entry is section, key, default and expected answer, taken from the lesen rows so
        // that repeated reads must not drift from a single read.
        const QList<QStringList> faelle{{"DORVEL", "dir", "x", "/opt/a"},
                                        {"Dorvel", "DOPPELT", "", "erster"},
                                        {"Dorvel", "LÄNDERHINWEIS", "Ja", "Nein"},
                                        {"Dorvel", "Nur2", "nicht da", "nicht da"},
                                        {"änderung", "wert", "", "lf"},
                                        {"Änderung", "Ende", "", "ohne"},
                                        {"Fehlt", "Dir", "V", "V"},
                                        {"Dorvel", "Fehlt", "V", "V"}};
        for (int runde = 0; runde < 20; ++runde)
            for (const QStringList &f : faelle)
                QCOMPARE(IniLesen(pfad, f[0], f[1], f[2]), f[3]);
        bool gefunden = false;
        // The found flag tells a key that is present from one that falls back to the default,
        // which the return value alone cannot show when both are empty.
        QCOMPARE(platform::iniRead(pfad, QStringLiteral("dorvel"), QStringLiteral("dir"), QString(), &gefunden),
                 QStringLiteral("/opt/a"));
        QVERIFY(gefunden);
        platform::iniRead(pfad, QStringLiteral("dorvel"), QStringLiteral("fehlt"), QString(), &gefunden);
        QVERIFY(!gefunden);

        // Offset 24 is the a of /opt/a: [Dorvel] with CR LF takes 10 bytes, then two blanks, Dir,
        // two blanks, =, a blank and /opt/ fill offsets 10 to 23. One byte is overwritten, so the
        // size stays the same.
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(24));
        QCOMPARE(f.write("b"), 1);
        f.close();
        // The read must see /opt/b, so a changed file is noticed even though its length did not
        // change.
        QCOMPARE(IniLesen(pfad, QStringLiteral("Dorvel"), QStringLiteral("Dir")), QStringLiteral("/opt/b"));
    }

    // Within a moment the file is looked at once: a change by another program shows in the
    // next moment, a write of our own at once.
    void momentSeesTheFileOfItsFirstLook()
    {
        const QString pfad = inst.root.path() + QStringLiteral("/moment.ini");
        writeFile(pfad, "[A]\r\nk=1\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // older than the coarse time stamps
        const auto lesen = [&pfad] { return IniLesen(pfad, QStringLiteral("A"), QStringLiteral("k")); };
        {
            // While a StampMoment lives, the first look at the file fixes what reads return, so
            // the outside rewrite to k=22 below stays unseen.
            const platform::StampMoment moment;
            QCOMPARE(lesen(), QStringLiteral("1"));
            writeFile(pfad, "[A]\r\nk=22\r\n");
            QCOMPARE(lesen(), QStringLiteral("1"));
            {
                // A nested moment does not take a fresh look; it keeps the view of the outer one.
                const platform::StampMoment innen;
                QCOMPARE(lesen(), QStringLiteral("1"));
            }
            QCOMPARE(lesen(), QStringLiteral("1"));
            // A write of our own inside the moment rewrites the file as it is now, so afterwards
            // reads see both the outside value 22 and the new key j.
            IniSchreiben(pfad, QStringLiteral("A"), QStringLiteral("j"), QStringLiteral("x"));
            QCOMPARE(lesen(), QStringLiteral("22"));
            QCOMPARE(IniLesen(pfad, QStringLiteral("A"), QStringLiteral("j")), QStringLiteral("x"));
        }
        // Once the moment has ended, an outside change shows at the very next read.
        writeFile(pfad, "[A]\r\nk=333\r\n");
        QCOMPARE(lesen(), QStringLiteral("333"));
    }

    void nullKeyReadsNothing()
    {
        writeFile(quendra(), "[Dorvel]\r\nNoKey=da\r\n");
        // A null key, unlike a blank one, does not stand for NoKey: it returns an empty string
        // that is not null, and the default is ignored.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QString(), QStringLiteral("Vorgabe")), QString());
        QVERIFY(!IniLesen(QString(), QStringLiteral("Dorvel"), QString(), QStringLiteral("Vorgabe")).isNull());
    }

    // Each row gives the bytes before, section, key, value, the returned stored form and the exact
    // bytes expected after the write.
    void schreiben_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("schluessel");
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("rueckgabe");
        QTest::addColumn<QByteArray>("nachher");
        // Comments, odd spacing, mixed-case names, umlaut keys, LF-only lines, no final line end.
        const QByteArray datei = "; Einstellungen\r\n"
                                 "\r\n"
                                 "[ Dorvel ]   ; Programm\r\n"
                                 "  OLneu =  1  \r\n"
                                 "L\xe4nderHinweis = Ja\r\n"
                                 "# kein Schl\xfcssel\r\n"
                                 "\r\n"
                                 "[ALLGEMEIN]\n"
                                 "User=Anna\n"
                                 "\n"
                                 "[Fehler]\r\n"
                                 "Txt1=  \"  \"  \r\n"
                                 "[Dorvel]\r\n"
                                 "OLneu=2";
        // Builds the expected bytes by changing one fragment of the file, so every other byte,
        // including comments and LF-only lines, must survive the write unchanged.
        auto ersetzt = [&](const QByteArray &alt, const QByteArray &neu) {
            QByteArray b = datei;
            b.replace(alt, neu);
            return b;
        };
        // The section header [ Dorvel ] with inner blanks and a trailing comment still matches
        // dorvel; the rewritten line loses its padding and keeps CR LF.
        QTest::newRow("replace key with odd spacing")
            << datei << "dorvel" << "OLNEU" << "0" << "0" << ersetzt("  OLneu =  1  \r\n", "OLneu=0\r\n");
        QTest::newRow("umlaut key in other case")
            << datei << "Dorvel" << "LÄNDERHINWEIS" << "Nein" << "Nein"
            << ersetzt("L\xe4nderHinweis = Ja\r\n", "L\xe4nderHinweis=Nein\r\n");
        // A new key goes after the comment line, the last non-blank line of the first Dorvel
        // section, before the blank line; the second [Dorvel] at the end is left alone.
        QTest::newRow("new key after the last line of its section")
            << datei << "Dorvel" << "Dir" << "/opt/q" << "/opt/q"
            << ersetzt("# kein Schl\xfcssel\r\n", "# kein Schl\xfcssel\r\nDir=/opt/q\r\n");
        // The inserted line ends in CR LF even though its section uses LF only.
        QTest::newRow("new key in an lf section")
            << datei << "allgemein" << "LänderHinweis" << "Nein" << "Nein"
            << ersetzt("User=Anna\n", "User=Anna\nL\xe4nderHinweis=Nein\r\n");
        QTest::newRow("value trimmed, line break stored as **")
            << datei << "Fehler" << "Txt1" << "  Zeile 1\r\nZeile 2  " << "Zeile 1**Zeile 2"
            << ersetzt("Txt1=  \"  \"  \r\n", "Txt1=Zeile 1**Zeile 2\r\n");
        QTest::newRow("empty value keeps the key")
            << datei << "Fehler" << "Txt1" << "   " << "" << ersetzt("Txt1=  \"  \"  \r\n", "Txt1=\r\n");
        // A lone LF is stored as ** as well, so a value cannot put a line starting with [ into the
        // file and open a section.
        QTest::newRow("lone line feed cannot start a new section")
            << datei << "Fehler" << "Txt1" << "a\n[Dorvel]\nOLneu=9" << "a**[Dorvel]**OLneu=9"
            << ersetzt("Txt1=  \"  \"  \r\n", "Txt1=a**[Dorvel]**OLneu=9\r\n");
        // A last line without a line end first gets CR LF, then the new section and key follow.
        QTest::newRow("new section at the end, after a line without line end")
            << datei << "Fragen" << "Frage" << "01.02.2026" << "01.02.2026"
            << datei + "\r\n[Fragen]\r\nFrage=01.02.2026\r\n";
        QTest::newRow("empty key is NoKey")
            << datei << "Allgemein" << "" << "x" << "x" << ersetzt("User=Anna\n", "User=Anna\nNoKey=x\r\n");
        // Writing the value that is already stored leaves the file as it was, LF endings included.
        QTest::newRow("same value rewrites nothing")
            << QByteArray("[A]\nB=1\n") << "A" << "B" << "1" << "1" << QByteArray("[A]\nB=1\n");
        QTest::newRow("new file") << QByteArray() << "Dorvel" << "OLneu" << "1" << "1"
                                  << QByteArray("[Dorvel]\r\nOLneu=1\r\n");
        // The euro sign is stored as its single code-page byte, and a character the code page
        // lacks is stored as ?.
        QTest::newRow("characters outside the code page")
            << QByteArray() << "A" << "B" << "€ und 中" << "€ und 中" << QByteArray("[A]\r\nB=\x80 und ?\r\n");
    }
    void schreiben()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, abschnitt);
        QFETCH(QString, schluessel);
        QFETCH(QString, wert);
        QFETCH(QString, rueckgabe);
        QFETCH(QByteArray, nachher);
        const QString pfad = inst.root.path() + QStringLiteral("/schreiben.ini");
        QFile::remove(pfad);
        if (!vorher.isNull())
            writeFile(pfad, vorher);
        QCOMPARE(IniSchreiben(pfad, abschnitt, schluessel, wert), rueckgabe);
        QCOMPARE(readFile(pfad), nachher);
        // What was written reads back (line breaks restored).
        QString zurueck = rueckgabe;
        zurueck.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
        QCOMPARE(IniLesen(pfad, abschnitt, schluessel, QStringLiteral("?")),
                 platform::fromCp1252(platform::toCp1252(zurueck)));
        // The writer's lock file next to the target must be gone once the call returns.
        QVERIFY(!QFileInfo::exists(pfad + QStringLiteral(".lock")));
    }

    void twoLinesRoundTrip()
    {
        const QString wert = QStringLiteral("Zeile 1\r\nZeile 2");
        QCOMPARE(IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("Text"), wert),
                 QStringLiteral("Zeile 1**Zeile 2"));
        QCOMPARE(IniLesen(QString(), QStringLiteral("allgemein"), QStringLiteral("text")), wert);
        // The stored line uses the ** form while the read above gives back the real line break.
        QVERIFY(readFile(quendra()).contains("Text=Zeile 1**Zeile 2\r\n"));
    }

    void windowsFolderKeepsCase()
    {
        // A folder with capitals and a trailing separator names exactly that folder.
        const QString ordner = inst.root.path() + QStringLiteral("/WinOrdner");
        QDir().mkpath(ordner);
        // The folder is given with a trailing backslash; WindowsOrdner must drop it, turn it into
        // the path of the folder as it exists, and keep its capitals.
        qputenv("QUENDRA_WINDIR", (ordner + QStringLiteral("\\")).toLocal8Bit());
        QCOMPARE(WindowsOrdner(), ordner);
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Dir"), QStringLiteral("x"));
        QVERIFY(QFileInfo::exists(ordner + QStringLiteral("/Quendra.ini")));
        // Activates the installation again so that later tests run against its own folders rather
        // than the one set here.
        inst.activate();

        // TempOrdner returns a folder below TEMP whose name starts with quendra- and has no
        // trailing slash, even when TEMP ends in a backslash.
        qputenv("TEMP", (inst.root.path() + QStringLiteral("/GROSS\\")).toLocal8Bit());
        const QString temp = TempOrdner();
        QVERIFY2(temp.startsWith(inst.root.path() + QStringLiteral("/GROSS/quendra-")), qPrintable(temp));
        QVERIFY(!temp.endsWith(u'/'));
        qunsetenv("TEMP");
    }

    void zaehlen()
    {
        // An empty stored value counts as 0, so adding 2.5 returns 2.5 while the stored text is 3;
        // the next add of 1 starts from that 3 and gives 4.
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Z"), QString());
        QCOMPARE(IniZaehlen(QString(), QStringLiteral("Variablen"), QStringLiteral("Z"), 2.5), 2.5);
        QCOMPARE(IniLesen(QString(), QStringLiteral("Variablen"), QStringLiteral("Z")), QStringLiteral("3"));
        QCOMPARE(IniZaehlen(QString(), QStringLiteral("Variablen"), QStringLiteral("Z"), 1), 4.0);
        // A missing key also starts from 0, so -1 is both returned and stored.
        QCOMPARE(IniZaehlen(QString(), QStringLiteral("Variablen"), QStringLiteral("Neu"), -1), -1.0);
        QCOMPARE(IniLesen(QString(), QStringLiteral("Variablen"), QStringLiteral("Neu")), QStringLiteral("-1"));
        // The amount is taken as a single-precision number.
        QCOMPARE(IniZaehlen(QString(), QStringLiteral("Variablen"), QStringLiteral("F"), 0.1), 0.1);
    }

    void frageFaellig_data()
    {
        // Each row gives the stored stamp, the fixed time of now, the days, whether the question
        // is due, and the stamp left afterwards.
        QTest::addColumn<QString>("stempel"); // empty: no stamp
        QTest::addColumn<QString>("jetzt");
        QTest::addColumn<int>("tage");
        QTest::addColumn<bool>("faellig");
        QTest::addColumn<QString>("stempelNachher");
        QTest::newRow("no stamp") << "" << "16.12.2026 08:00:00" << 60 << true << "16.12.2026 08:00:00";
        QTest::newRow("same day") << "16.12.2026 08:00:00" << "16.12.2026 23:59:59" << 60 << false << "16.12.2026 08:00:00";
        // Only calendar days count: from 16.10 to 15.12 is 60 days whatever the hours, so it is
        // not yet due; 16.12 makes 61 and it is due with the stamp moved to now.
        QTest::newRow("exactly the days") << "16.10.2026 23:00:00" << "15.12.2026 01:00:00" << 60 << false
                                          << "16.10.2026 23:00:00";
        QTest::newRow("one day more") << "16.10.2026 23:00:00" << "16.12.2026 00:00:01" << 60 << true
                                      << "16.12.2026 00:00:01";
        // A stamp after today makes the question due and is replaced by now.
        QTest::newRow("stamp tomorrow") << "17.12.2026 08:00:00" << "16.12.2026 09:00:00" << 60 << true
                                        << "16.12.2026 09:00:00";
        // With 0 days the question is due only once a new calendar day has begun.
        QTest::newRow("0 days, same day") << "16.12.2026 00:00:00" << "16.12.2026 23:59:59" << 0 << false
                                          << "16.12.2026 00:00:00";
        QTest::newRow("0 days, new day begun") << "16.12.2026 23:59:59" << "17.12.2026 00:00:01" << 0 << true
                                               << "17.12.2026 00:00:01";
        // Text that is no date counts as the start of 1970, and 20000 days from then end before
        // 16.12.2026, so the question is due.
        QTest::newRow("no date counts as 1970") << "Quatsch" << "16.12.2026 08:00:00" << 20000 << true
                                                << "16.12.2026 08:00:00";
        // A date without a time is accepted; 6 days against 7 is not due, and the stamp stays in
        // its written form.
        QTest::newRow("date without time") << "10.12.2026" << "16.12.2026 08:00:00" << 7 << false << "10.12.2026";
        // Negative days make the question due and store now minus those days: 16.12 10:30 less 10
        // days gives 06.12 10:30.
        QTest::newRow("negative days stamp the past") << "16.12.2026 08:00:00" << "16.12.2026 10:30:00" << -10 << true
                                                      << "06.12.2026 10:30:00";
    }
    void frageFaellig()
    {
        QFETCH(QString, stempel);
        QFETCH(QString, jetzt);
        QFETCH(int, tage);
        QFETCH(bool, faellig);
        QFETCH(QString, stempelNachher);
        const QDateTime uhr = zeit(qPrintable(jetzt));
        QVERIFY(uhr.isValid());
        platform::setClock([uhr] { return uhr; });
        // The stamp lives in section Fragen under the question's name; without a row stamp no
        // entry exists beforehand.
        if (!stempel.isEmpty())
            IniSchreiben(QString(), QStringLiteral("Fragen"), QStringLiteral("Browser1stHTML2nd"), stempel);
        QCOMPARE(FrageFaellig(QStringLiteral("Browser1stHTML2nd"), tage), faellig);
        QCOMPARE(IniLesen(QString(), QStringLiteral("fragen"), QStringLiteral("browser1sthtml2nd"), QStringLiteral("-")),
                 stempelNachher);
    }

    void frageFaelligAfterNegativeDays()
    {
        // A stamp put 10 days back makes a 5-day question due at once, a 10-day one not.
        QDateTime uhr = zeit("16.12.2026 10:00:00");
        // The clock captures uhr by reference, so moving uhr below moves the time the questions
        // see.
        platform::setClock([&uhr] { return uhr; });
        QVERIFY(FrageFaellig(QStringLiteral("Tipps"), -10));
        // After -10 the stamp is 06.12.2026 10:00: exactly 10 days is not due, 10 is more than 5
        // so that one is due and restamps to 16.12, the repeat on the same day is not due, and six
        // days later it is due again.
        QVERIFY(!FrageFaellig(QStringLiteral("Tipps"), 10));
        QVERIFY(FrageFaellig(QStringLiteral("Tipps"), 5));
        QVERIFY(!FrageFaellig(QStringLiteral("Tipps"), 5));
        uhr = uhr.addDays(6);
        QVERIFY(FrageFaellig(QStringLiteral("Tipps"), 5));
    }

    void entwicklungsUmgebungIsOffInBuiltPrograms()
    {
        qputenv("QUENDRA_ENTWICKLUNG", "1");
        // Even with the variable set, the check answers false, so the variable alone cannot switch
        // it on in the built test program.
        QVERIFY(!EntwicklungsUmgebung());
        qunsetenv("QUENDRA_ENTWICKLUNG");
    }

    void concurrentWritersLoseNoKey()
    {
        const QString pfad = inst.win + QStringLiteral("/Gemeinsam.ini");
        writeFile(pfad, "; geteilt\r\n[Fest]\r\nWert=bleibt\r\n");
        QList<QProcess *> prozesse;
        // Starts this same test binary twice with the slot name schreiber, so each child runs only
        // that slot, with its file and id given through the environment.
        for (int id = 1; id <= 2; ++id) {
            auto *p = new QProcess(this);
            QProcessEnvironment env = inst.environment();
            env.insert(QString::fromLatin1(kSchreiberDatei), pfad);
            env.insert(QString::fromLatin1(kSchreiberId), QString::number(id));
            p->setProcessEnvironment(env);
            // The children's error output goes to the parent's, so failures in a writer show in
            // this test's log.
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("schreiber")});
            prozesse << p;
        }
        for (QProcess *p : prozesse)
            QVERIFY(p->waitForStarted());
        // Readers never see a half-written file: the untouched key is always there.
        int lesungen = 0;
        QElapsedTimer uhr;
        uhr.start();
        // Keeps reading while either writer runs; the 5 ms waits pace the loop, and 240 s bound a
        // hung writer.
        while (prozesse[0]->state() != QProcess::NotRunning || prozesse[1]->state() != QProcess::NotRunning) {
            QCOMPARE(IniLesen(pfad, QStringLiteral("Fest"), QStringLiteral("Wert"), QStringLiteral("FEHLT")),
                     QStringLiteral("bleibt"));
            ++lesungen;
            prozesse[0]->waitForFinished(5);
            prozesse[1]->waitForFinished(5);
            QVERIFY2(uhr.elapsed() < 240000, "writers did not finish");
        }
        for (QProcess *p : prozesse) {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
        // At least one read must have happened during the writes, otherwise the check above proved
        // nothing.
        QVERIFY(lesungen > 0);
        for (int id = 1; id <= 2; ++id) {
            for (int k = 0; k < 10; ++k) {
                // The last round to write key k is 200 - 10 + k, e.g. 193 for k = 3.
                const int letzter = kSchreibvorgaenge - 10 + k;
                QCOMPARE(IniLesen(pfad, QStringLiteral("Gemeinsam"), QStringLiteral("P%1_%2").arg(id).arg(k)),
                         QStringLiteral("%1-%2").arg(id).arg(letzter));
            }
            QCOMPARE(IniLesen(pfad, QStringLiteral("Prozess%1").arg(id), QStringLiteral("Zähler")),
                     QString::number(kSchreibvorgaenge - 1));
        }
        const QByteArray bytes = readFile(pfad);
        // The bytes written before the children started must still open the file unchanged.
        QVERIFY(bytes.startsWith("; geteilt\r\n[Fest]\r\nWert=bleibt\r\n"));
        // Both writers share one Gemeinsam section; two headers would mean a write built on a
        // stale view of the file.
        QCOMPARE(bytes.count("[Gemeinsam]"), 1);
        // Every LF must belong to a CR LF pair, so no write may leave a bare line end behind.
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        // Fest, Gemeinsam and the two Prozess sections give four; any more means a section was
        // created twice.
        QCOMPARE(platform::iniSections(pfad).size(), 4);
        QVERIFY(!QFileInfo::exists(pfad + QStringLiteral(".lock")));
        qDeleteAll(prozesse);
    }
};

// Builds the test without a GUI; a child started with the slot name schreiber runs only that slot.
QTEST_GUILESS_MAIN(TstIni)
#include "tst_ini.moc"
