// The common error report: [Fehler] record, sound, box, answers and the protocol.
#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/paths.h"
#include "base/programm.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QLocale>
#include <QTest>

#include <unistd.h>

// Tests FehlerMelden and its helpers. Hooks set once in initTestCase capture sounds and take a
// fixed clock. init then clears the box handler, the protocol output and the [Fehler] section, so
// each test sees only the error it reports itself.
class TstFehler : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    // Sound theme names handed to the system sound hook, in call order.
    QStringList klaenge;
    // Text and title of the latest box seen by the handler from antworte; each new box overwrites
    // them.
    QString boxText, boxTitel;
    // Flags of the latest box; init does not reset it, so it only means something after a box in
    // the same test.
    int boxFlags = -1;
    // Number of boxes since init; numberZeroDoesNothing relies on it staying 0.
    int boxen = 0;

    // Shared settings file in the installation's win folder, where the error record and the User
    // key live.
    QString ini() const { return inst.win + QStringLiteral("/Quendra.ini"); }
    // Reads one key of the [Fehler] section, the record FehlerMelden writes.
    QString fehler(const char *schluessel) const
    {
        return platform::iniRead(ini(), QStringLiteral("Fehler"), QLatin1String(schluessel));
    }
    // Every box in the test, including a second box such as the saved protocol, gets the same
    // fixed answer and is recorded.
    void antworte(int antwort)
    {
        platform::setMsgBoxHandler([this, antwort](const QString &t, int f, const QString &ti) {
            boxText = t, boxFlags = f, boxTitel = ti, ++boxen;
            return antwort;
        });
    }

private slots:
    // The test root holds TMPDIR and TEMP and TMP are removed, so no temp folder from the
    // environment is inherited.
    void initTestCase()
    {
        inst.activate();
        qputenv("TMPDIR", (inst.root.path() + QStringLiteral("/tmp")).toUtf8());
        qunsetenv("TEMP");
        qunsetenv("TMP");
        platform::setProgramName(QStringLiteral("dorvelin"));
        // A fixed moment makes the Wann value and the protocol's Datum line exact strings.
        platform::setClock([] { return QDateTime(QDate(2001, 12, 15), QTime(17, 30, 23)); });
        platform::KlangSpieler s;
        // Only systemKlang is set; it records the theme instead of playing it.
        s.systemKlang = [this](const QString &thema, int) { klaenge << thema; };
        platform::setKlangSpieler(s);
        // protocolLines expects this value on its "User:" line.
        platform::iniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Anna"));
    }
    // The deleted [Fehler] section lets each test check that its own call wrote the record.
    void init()
    {
        platform::setMsgBoxHandler({});
        setProtokollAusgabe({});
        platform::iniDeleteSection(ini(), QStringLiteral("Fehler"));
        klaenge.clear();
        boxText.clear();
        boxen = 0;
    }

    // With no handler in auto mode the box takes its default button, and the call returns 5. The
    // record stores the capitalised program name and the number with its description. Pos holds
    // the third argument. Txt1 and Txt2 hold the box paragraphs with "~" for each line break, so
    // the trailing blank line becomes "~~". The hourglass set before is reset to the default
    // pointer.
    void autoModeRecordsAndGoesOn()
    {
        QVERIFY(platform::dialogsAuto());
        platform::setMousePointer(platform::vbHourglass);
        // No handler: the box answers with its default button No.
        QCOMPARE(FehlerMelden(53, QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten."), 17), 5);
        QCOMPARE(fehler("Programm"), QStringLiteral("Dorvelin"));
        QCOMPARE(fehler("Wann"), QStringLiteral("15.12.2001 17:30:23"));
        QCOMPARE(fehler("Nummer"), QStringLiteral("53, Datei nicht gefunden"));
        QCOMPARE(fehler("Pos"), QStringLiteral("17"));
        QCOMPARE(fehler("Txt1"), QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.~~"));
        QCOMPARE(fehler("Txt2"), QStringLiteral("Datei nicht gefunden (53).~~"));
        QCOMPARE(klaenge, QStringList{QStringLiteral("dialog-error")});
        QCOMPARE(platform::mousePointer(), int(platform::vbDefault));
    }

    // The box is built from a header, the context, the description with the number in brackets, a
    // tip where the number has one, and the print question, each separated by a blank line.
    void boxTextAndFlags()
    {
        antworte(platform::vbNo);
        QCOMPARE(FehlerMelden(53, QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")), 5);
        QCOMPARE(boxTitel, QStringLiteral("Fehler im Programm Dorvelin"));
        QCOMPARE(boxText, QStringLiteral("Es ist ein Fehler im Programm Dorvelin aufgetreten.\r\n\r\n"
                                         "Es ist ein Fehler beim Speichern der Termine aufgetreten.\r\n\r\n"
                                         "Datei nicht gefunden (53).\r\n\r\n"
                                         "Tipp: Ist der Dateiname in Ordnung?\r\n\r\n"
                                         "Möchten Sie die Meldung ausdrucken?"));
        QCOMPARE(boxFlags, platform::vbYesNoCancel | platform::vbCritical | platform::vbDefaultButton2
                               | platform::vbSystemModal);
        // Button 2 of Yes/No/Cancel is the default, so an unanswered box means No.
        QCOMPARE(platform::defaultAnswer(boxFlags), int(platform::vbNo));
    }

    // An empty context drops its paragraph and leaves Txt1 empty. A negative number drops the
    // description and leaves Txt2 empty. A single "~" in the context becomes one line break in the
    // box. 11 has no tip. 31999 gets the generic description.
    void variants_data()
    {
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("kontext");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("txt1");
        QTest::addColumn<QString>("txt2");
        const QString kopf = QStringLiteral("Es ist ein Fehler im Programm Dorvelin aufgetreten.\r\n\r\n");
        const QString frage = QStringLiteral("Möchten Sie die Meldung ausdrucken?");
        QTest::newRow("empty context") << 70 << "" << kopf + "Zugriff verweigert (70).\r\n\r\nTipp: Ist der Schreibschutz entfernt?\r\n\r\n" + frage
                                       << "" << "Zugriff verweigert (70).~~";
        QTest::newRow("negative number") << -5 << "Beim Lesen.~Zweite Zeile" << kopf + "Beim Lesen.\r\nZweite Zeile\r\n\r\n" + frage
                                         << "Beim Lesen.~Zweite Zeile~~" << "";
        QTest::newRow("printer") << 482 << "" << kopf + "Druckerfehler (482).\r\n\r\nTipp: Ist der Drucker angeschaltet?\r\n\r\n" + frage
                                 << "" << "Druckerfehler (482).~~";
        QTest::newRow("font") << 380 << "" << kopf + "Unzulässiger Eigenschaftswert (380).\r\n\r\nTipp: Evtl. andere Schriftart wählen.\r\n\r\n" + frage
                              << "" << "Unzulässiger Eigenschaftswert (380).~~";
        QTest::newRow("no tip") << 11 << "" << kopf + "Division durch Null (11).\r\n\r\n" + frage << "" << "Division durch Null (11).~~";
        QTest::newRow("unknown number") << 31999 << "" << kopf + "Anwendungs- oder objektdefinierter Fehler (31999).\r\n\r\n" + frage
                                        << "" << "Anwendungs- oder objektdefinierter Fehler (31999).~~";
    }
    // With no position argument Pos is written as "0".
    void variants()
    {
        QFETCH(int, nummer);
        QFETCH(QString, kontext);
        QFETCH(QString, text);
        QFETCH(QString, txt1);
        QFETCH(QString, txt2);
        antworte(platform::vbNo);
        QCOMPARE(FehlerMelden(nummer, kontext), 5);
        QCOMPARE(boxText, text);
        QCOMPARE(fehler("Txt1"), txt1);
        QCOMPARE(fehler("Txt2"), txt2);
        QCOMPARE(fehler("Pos"), QStringLiteral("0"));
    }

    // Number 0 returns 0 at once: no box, no sound, no record, and the mouse pointer is left as it
    // was.
    void numberZeroDoesNothing()
    {
        antworte(platform::vbYes);
        platform::setMousePointer(platform::vbHourglass);
        QCOMPARE(FehlerMelden(0, QStringLiteral("nichts")), 0);
        QCOMPARE(boxen, 0);
        QVERIFY(klaenge.isEmpty());
        // Accepts either no settings file at all or one without a [Fehler] section.
        QVERIFY(!QFileInfo::exists(ini()) || platform::iniSections(ini()).indexOf(QStringLiteral("Fehler")) < 0);
        QCOMPARE(platform::mousePointer(), int(platform::vbHourglass));
        // Put back the pointer this test set, so later tests start from the default.
        platform::setMousePointer(platform::vbDefault);
    }

    // Cancel returns 2 and prints nothing. Yes returns 5 and hands the protocol lines to the
    // output hook. Only the second error remains in the record.
    void answers()
    {
        QStringList ausgegeben;
        // The lambda holds a reference to a local; it is only called within this test, and init
        // clears the hook before the next one.
        setProtokollAusgabe([&ausgegeben](const QStringList &z) { ausgegeben = z; });
        antworte(platform::vbCancel);
        QCOMPARE(FehlerMelden(75, QStringLiteral("Erster.")), 2);
        QVERIFY(ausgegeben.isEmpty());
        antworte(platform::vbYes);
        QCOMPARE(FehlerMelden(76, QStringLiteral("Zweiter.")), 5);
        QVERIFY(ausgegeben.contains(QStringLiteral("F E H L E R P R O T O K O L L")));
        QVERIFY(ausgegeben.contains(QStringLiteral("Zweiter.")));
        // Only the last error is kept.
        QCOMPARE(fehler("Nummer"), QStringLiteral("76, Pfad nicht gefunden"));
        QCOMPARE(fehler("Txt1"), QStringLiteral("Zweiter.~~"));
    }

    // With no output hook, Yes saves the protocol as Fehlerprotokoll.txt in TempOrdner and then
    // shows a second box naming that file. The umlaut is checked as a single byte, so the file is
    // not written as UTF-8.
    void protocolSavedAsTextWithoutOutput()
    {
        antworte(platform::vbYes);
        QCOMPARE(FehlerMelden(53, QString()), 5);
        // Second box: the protocol itself, with the file it was saved in.
        QCOMPARE(boxen, 2);
        QCOMPARE(boxTitel, QStringLiteral("Fehlerprotokoll"));
        const QString datei = TempOrdner() + QStringLiteral("/Fehlerprotokoll.txt");
        QVERIFY(boxText.contains(datei));
        const QByteArray inhalt = testsupport::readFile(datei);
        QVERIFY(inhalt.startsWith("\r\n\r\nF E H L E R P R O T O K O L L\r\n=============================\r\n"));
        QVERIFY(inhalt.contains("Diesen Ausdruck k\xf6nnen Sie per Post an\r\n"));
    }

    // The hooks fix the font counts, screen size, printer and data folder. The protocol is then
    // checked block by block: 11 header lines, 14 info lines, 18 file lines and 21 closing lines.
    void protocolLines()
    {
        setProtokollAngabenQuelle([] {
            ProtokollAngaben a;
            a.bildschirmSchriften = 42;
            a.druckerSchriften = 7;
            a.bildschirmBreite = 1920;
            a.bildschirmHoehe = 1080;
            a.drucker = QStringLiteral("PDF-Datei");
            return a;
        });
        setDatenOrdnerQuelle([this] { return inst.daten; });
        // Splitting the text at "~" gives the message, an empty line, "Kontext." and two empty
        // lines; one more blank line follows in kopf.
        const QStringList z = FehlerProtokoll(QStringLiteral("Es ist ein Fehler im Programm Dorvelin aufgetreten.~~Kontext.~~"));
        const QStringList kopf{"", "", "F E H L E R P R O T O K O L L", "=============================", "",
                               "Es ist ein Fehler im Programm Dorvelin aufgetreten.", "", "Kontext.", "", "", ""};
        QCOMPARE(z.mid(0, kopf.size()), kopf);
        // The Num.Format line follows the system locale, so its separators are taken from it
        // rather than written out.
        const QLocale gebiet = QLocale::system();
        const QString dez = gebiet.decimalPoint(), grp = gebiet.groupSeparator();
        // Labels are padded to 12 columns. RAM is total bytes divided by 1048576, plus 1 and
        // truncated: 8589934592 bytes gives 8193 MB.
        const QStringList angaben{
            "Datum:      15.12.2001 17:30:23 · 15.Dezember.2001 Samstag · (true)",
            "User:       Anna",
            "Programm:   Dorvelin",
            "Version:    " + VersionsAnzeige(),
            "Prg-Ordner: " + ProgrammOrdner(),
            "Dat-Ordner: " + inst.daten,
            "Akt-Ordner: " + QDir::currentPath(),
            "Num.Format: 3333" + dez + "333  3" + grp + "333" + dez + "3",
            "Fonts:      42 Scr  7 Prn",
            "CPU:        " + ProzessorName(),
            "RAM:        " + QString::number(qint64(double(Arbeitsspeicher(1)) / 1048576.0 + 1.0)) + " MB",
            "Video:      1920 x 1080 Pixel",
            "Drucker:    PDF-Datei",
            "",
        };
        QCOMPARE(z.mid(kopf.size(), angaben.size()), angaben);
        // Each file line starts with the system folder path plus '/', cut to 35 columns.
        const QStringList dateien = z.mid(kopf.size() + angaben.size(), 18);
        for (const QString &zeile : dateien) {
            QVERIFY2(zeile.size() >= 35, qPrintable(zeile));
            QVERIFY(zeile.startsWith(QString(SystemOrdner() + u'/').left(35)));
        }
        // A missing file gives the padded path only; a present one its date right behind.
        QCOMPARE(dateien[0].size(), 35);
        // leftJustified with truncation pads a short path to 35 characters and cuts a longer one
        // to 35, then the file's date text follows.
        const QString qt = SystemOrdner() + QStringLiteral("/libQt6Core.so.6");
        QVERIFY(DateiVorhanden(qt));
        QCOMPARE(dateien[11], qt.leftJustified(35, u' ', true)
                                  + platform::dateTimeText(QFileInfo(qt).lastModified()));
        const QStringList schluss = z.mid(kopf.size() + angaben.size() + 18);
        QCOMPARE(schluss.mid(0, 5), (QStringList{"", "", "", "", "Ihr Name: ________________________________________"}));
        // "Ihr Name: " is 10 characters, followed by 40 underscores, giving 50.
        QCOMPARE(schluss[4].size(), 50);
        QCOMPARE(schluss[13], QStringLiteral("eMail   : ________________________________________"));
        QCOMPARE(schluss[17], QStringLiteral("Diesen Ausdruck können Sie per Post an"));
        QVERIFY(schluss[19].startsWith(QStringLiteral("oder per Fax an ")));
        // The help page lies on the maker's one web site, the one the help menu opens.
        QCOMPARE(schluss[20], QStringLiteral("Weitere Hinweise finden Sie auch unter https://www.quendras.de/fehlerhilfe"));
        // The closing block is exactly 21 lines.
        QCOMPARE(schluss.size(), 21);
        // Clear both hooks so later tests see the real values again.
        setProtokollAngabenQuelle({});
        setDatenOrdnerQuelle({});
    }

    // The total must equal physical pages times page size computed in qint64. The skip only marks
    // machines whose total fits in 32 bits; the comparison has already run by then.
    void memoryBeyond32Bit()
    {
        const qint64 gesamt = Arbeitsspeicher(1);
        QVERIFY(gesamt > 0);
        QVERIFY(Arbeitsspeicher(0) > 0);
        QVERIFY(Arbeitsspeicher(0) <= gesamt);
        QCOMPARE(gesamt, qint64(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE));
        if (gesamt <= std::numeric_limits<qint32>::max())
            QSKIP("machine with less than 2 GB");
    }

    // 4000 is reported as an R3000 and an unknown type gives an empty name.
    void processorTable_data()
    {
        QTest::addColumn<int>("typ");
        QTest::addColumn<QString>("name");
        QTest::newRow("386") << 386 << "386";
        QTest::newRow("586") << 586 << "Pentium";
        QTest::newRow("860") << 860 << "Intel 860";
        QTest::newRow("4000 as 3000") << 4000 << "MIPS R3000";
        QTest::newRow("alpha") << 21064 << "ALPHA 21064";
        QTest::newRow("ppc 620") << 620 << "PPC 620";
        QTest::newRow("unknown") << 8664 << "";
    }
    void processorTable()
    {
        QFETCH(int, typ);
        QFETCH(QString, name);
        QCOMPARE(ProzessorName(typ), name);
    }

    // Empty name 52, missing file 53, missing folder with true 76, a directory 75, and a read-only
    // file with true 70.
    void fileErrorNumbers()
    {
        const QString d = inst.root.path();
        testsupport::writeFile(d + QStringLiteral("/da.txt"), "x");
        QCOMPARE(DateiFehlerNummer(QString(), false), 52);
        QCOMPARE(DateiFehlerNummer(d + QStringLiteral("/fehlt.txt"), false), 53);
        QCOMPARE(DateiFehlerNummer(d + QStringLiteral("/nichts/fehlt.txt"), true), 76);
        QCOMPARE(DateiFehlerNummer(d, false), 75);
        // Root ignores permission bits, so the read-only case could not fail there.
        if (geteuid() != 0) {
            QFile::setPermissions(d + QStringLiteral("/da.txt"), QFileDevice::ReadOwner);
            QCOMPARE(DateiFehlerNummer(d + QStringLiteral("/da.txt"), true), 70);
        }
    }
};

QTEST_GUILESS_MAIN(TstFehler)
#include "tst_fehler.moc"
