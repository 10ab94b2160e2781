// Opening the targets of "@" messages and the links of the day output.
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "rules/programmstart.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace {

// A stub program: writes its working folder and its arguments next to itself.
void stubAnlegen(const QString &pfad)
{
    // The script writes its working folder, then each argument on its own line, into
    // "./gestartet.txt". The file therefore lands next to the program only when it is started in
    // its own folder.
    testsupport::writeFile(pfad, "#!/bin/sh\npwd > ./gestartet.txt\nfor a in \"$@\"; do echo \"$a\" >> ./gestartet.txt; done\n");
    // The script needs the owner's execute bit to be started.
    QFile::setPermissions(pfad, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Reads the stub's record, dropping empty pieces, so a trailing line feed adds no entry.
QStringList gestartet(const QString &ordner)
{
    return QString::fromUtf8(testsupport::readFile(ordner + QStringLiteral("/gestartet.txt"))).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// The hooks set in init record every URL handed to the opener, every message box as
// "title|flags|text" and every system sound, instead of acting on them. Tests steer them through
// the flags and the answer below.
class TstProgrammstart : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;
    // A new temporary folder for each test, removed in cleanup.
    std::unique_ptr<QTemporaryDir> tmp;
    QList<QUrl> geoeffnet;
    // What the URL opener reports back; set to false to simulate a failed open.
    bool oeffnerErfolg = true;
    // The state of the Caps Lock and Shift keys that the key query reports.
    bool caps = false;
    bool shift = false;
    QStringList boxen;
    // The answer every message box returns; Yes unless a test changes it.
    int antwort = platform::vbYes;
    QStringList klaenge;
    QString startOrdner;

private slots:
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        tmp = std::make_unique<QTemporaryDir>();
        geoeffnet.clear();
        boxen.clear();
        klaenge.clear();
        oeffnerErfolg = true;
        caps = shift = false;
        antwort = platform::vbYes;
        // Stored so that cleanup can check that every test leaves the working folder as it found
        // it.
        startOrdner = QDir::currentPath();
        // Records the URL and returns the preset result instead of opening anything.
        platform::setUrlOeffner([this](const QUrl &url) {
            geoeffnet.append(url);
            return oeffnerErfolg;
        });
        platform::setTastenAbfrage([this] { return caps; }, [this] { return shift; });
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen.append(title + u'|' + QString::number(flags) + u'|' + text);
            return antwort;
        });
        platform::KlangSpieler spieler;
        // Only the system sound is replaced; it records the sound's name.
        spieler.systemKlang = [this](const QString &name, int) { klaenge.append(name); };
        platform::setKlangSpieler(spieler);
    }

    void cleanup()
    {
        // Checked before anything is reset. Even the test that changes folders must change back.
        QCOMPARE(QDir::currentPath(), startOrdner);
        platform::setUrlOeffner({});
        platform::setProgrammStarter({});
        platform::setTastenAbfrage({}, {});
        platform::setMsgBoxHandler({});
        platform::setKlangSpieler({});
        // Removed so the logging mode set by one test does not reach the next.
        qunsetenv("QUENDRA_OEFFNEN");
        tmp.reset();
        inst.reset();
    }

    void ohneKlammeraffeUnveraendert()
    {
        // Only an "@" as the very first character counts. Text without one, with one in the middle
        // or after a blank, and the empty text all come back unchanged.
        for (const QString &m : {QStringLiteral("Anruf bei info@example.de"), QString(), QStringLiteral(" @nicht am Anfang")}) {
            ProgrammstartErgebnis e;
            QCOMPARE(ProgrammstartAusMeldung(m, &e), m);
            QCOMPARE(e.art, ProgrammstartErgebnis::KeinZiel);
        }
        QVERIFY(geoeffnet.isEmpty());
        QVERIFY(boxen.isEmpty());
    }

    void dateiOeffnen()
    {
        const QString datei = tmp->path() + QStringLiteral("/Brief.txt");
        testsupport::writeFile(datei, "Hallo");
        ProgrammstartErgebnis e;
        // An empty result means the line disappears from the output once the target is opened.
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@") + datei, &e), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Geoeffnet);
        QCOMPARE(geoeffnet, QList<QUrl>{QUrl::fromLocalFile(datei)});
        QVERIFY(boxen.isEmpty());
        // The name is found ignoring case, and Windows separators are read as "/".
        geoeffnet.clear();
        // The upper-case name with backslashes still leads to the existing Brief.txt.
        QString windows = tmp->path() + QStringLiteral("/BRIEF.TXT");
        windows.replace(u'/', u'\\');
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@") + windows), QString(QLatin1String("")));
        QCOMPARE(geoeffnet, QList<QUrl>{QUrl::fromLocalFile(datei)});
    }

    void linkOeffnen()
    {
        // A web link is handed to the opener as written, query included.
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@https://example.org/seite?a=1")), QString(QLatin1String("")));
        QCOMPARE(geoeffnet, QList<QUrl>{QUrl(QStringLiteral("https://example.org/seite?a=1"))});
    }

    void frage_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("frage");
        // A question stands between a first and a second "@". Trailing line markers are removed
        // from it, and an empty question falls back on the default text naming the file.
        QTest::newRow("Frage") << "@Brief öffnen?@%1" << "Brief öffnen?";
        QTest::newRow("Zeilenmarken am Ende") << "@Erst°°dann?°°°°@%1" << "Erst°°dann?";
        QTest::newRow("leere Frage") << "@@%1" << "Soll die Datei »%1« geöffnet werden?";
        QTest::newRow("nur Zeilenmarken") << "@°°@%1" << "Soll die Datei »%1« geöffnet werden?";
    }

    void frage()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, frage);
        const QString datei = tmp->path() + QStringLiteral("/Brief.txt");
        testsupport::writeFile(datei, "Hallo");
        // With No the target is not opened; the result is still empty and the kind of result is
        // Abgelehnt.
        antwort = platform::vbNo;
        ProgrammstartErgebnis e;
        QCOMPARE(ProgrammstartAusMeldung(meldung.arg(datei), &e), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Abgelehnt);
        QVERIFY(geoeffnet.isEmpty());
        const QString erwartet = frage.contains(QLatin1String("%1")) ? frage.arg(datei) : frage;
        // The question uses a fixed title and Yes/No buttons with the question icon.
        QCOMPARE(boxen, QStringList{QStringLiteral("Dorvel Programmstart|%1|").arg(platform::vbYesNo | platform::vbQuestion)
                                    + erwartet});
        // The question plays the question sound once.
        QCOMPARE(klaenge, QStringList{QStringLiteral("dialog-question")});
        antwort = platform::vbYes;
        QCOMPARE(ProgrammstartAusMeldung(meldung.arg(datei), &e), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Geoeffnet);
        QCOMPARE(geoeffnet.size(), 1);
    }

    // An "@" that a calculation produced: whatever its form, the question is the default one
    // naming the target, with No as the default answer; a program starts only on Yes.
    void berechnetFragtImmer_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("ziel");
        QTest::newRow("Ziel ohne Frage") << "@%1/tool.exe -c \"touch x\"" << "%1/tool.exe -c \"touch x\"";
        QTest::newRow("fremde Frage") << "@Tipps lesen?@%1/tool.exe" << "%1/tool.exe";
        QTest::newRow("leere Frage") << "@@%1/tool.exe -v" << "%1/tool.exe -v";
        QTest::newRow("Zeilenmarken") << "@°°@%1/tool.exe" << "%1/tool.exe";
    }

    void berechnetFragtImmer()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, ziel);
        stubAnlegen(tmp->path() + QStringLiteral("/tool"));
        QStringList starts;
        // Records the program path and reports success without starting anything.
        platform::setProgrammStarter([&](const QString &p, const QStringList &, const QString &) {
            starts << p;
            return true;
        });
        meldung = meldung.arg(tmp->path());
        ziel = ziel.arg(tmp->path());
        antwort = platform::vbNo;
        ProgrammstartErgebnis e;
        // Marks the message as produced by a calculation.
        QCOMPARE(ProgrammstartAusMeldung(meldung, &e, AtHerkunft::Berechnet), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Abgelehnt);
        QCOMPARE(e.ziel, ziel);
        // The second button, No, is the default, so pressing Enter declines.
        const int knoepfe = platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2;
        QCOMPARE(boxen, QStringList{QStringLiteral("Dorvel Programmstart|%1|Soll die Datei »%2« geöffnet werden?")
                                        .arg(knoepfe)
                                        .arg(ziel)});
        QCOMPARE(platform::defaultAnswer(knoepfe), int(platform::vbNo));
        QVERIFY(starts.isEmpty());
        antwort = platform::vbYes;
        QCOMPARE(ProgrammstartAusMeldung(meldung, &e, AtHerkunft::Berechnet), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Geoeffnet);
        // "tool.exe" leads to the stub named "tool".
        QCOMPARE(starts, QStringList{tmp->path() + QStringLiteral("/tool")});
        // The same text stored so opens as it is written: the user's own question, or none.
        boxen.clear();
        starts.clear();
        // Stored as written, it asks only when the text holds a second "@". That includes "@@",
        // whose empty question becomes the default one.
        QCOMPARE(ProgrammstartAusMeldung(meldung, &e), QString(QLatin1String("")));
        QCOMPARE(starts.size(), 1);
        QCOMPARE(boxen.size(), meldung.indexOf(u'@', 1) < 0 ? 0 : 1);
    }

    // A start that did not happen keeps a line in the output, with its reason.
    void nichtGeoeffnetBleibtSichtbar_data()
    {
        QTest::addColumn<QString>("ziel");
        QTest::addColumn<bool>("capsAn");
        QTest::addColumn<bool>("shiftAn");
        QTest::addColumn<bool>("oeffnerOk");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<int>("art");
        // Stored as int because the data column is an int.
        const int unterdrueckt = ProgrammstartErgebnis::Unterdrueckt;
        const int fehl = ProgrammstartErgebnis::Fehlgeschlagen;
        // Caps Lock or Shift held down suppresses the start; every other row fails on the target
        // itself.
        QTest::newRow("Feststelltaste") << "%1/Brief.txt" << true << false << true << "die Feststelltaste ist eingeschaltet" << unterdrueckt;
        QTest::newRow("Umschalttaste") << "%1/Brief.txt" << false << true << true << "die Umschalttaste ist gedrückt" << unterdrueckt;
        QTest::newRow("Datei fehlt") << "%1/Fehlt.txt" << false << false << true << "die Datei wurde nicht gefunden" << fehl;
        QTest::newRow("Ordner fehlt") << "%1/kein/Brief.txt" << false << false << true << "den Ordner »%1/kein« gibt es nicht" << fehl;
        QTest::newRow("Öffnen misslingt") << "%1/Brief.txt" << false << false << false << "die Datei konnte nicht geöffnet werden" << fehl;
        // Missing files, folders and programs are reported separately; a missing folder is named
        // with its path.
        QTest::newRow("Programm fehlt") << "%1/Tool.exe /x" << false << false << true << "das Programm wurde nicht gefunden" << fehl;
        QTest::newRow("Programmordner fehlt") << "%1/weg/Tool.exe" << false << false << true << "den Ordner »%1/weg« gibt es nicht" << fehl;
        QTest::newRow("kein Ziel") << "" << false << false << true << "es ist kein Ziel angegeben" << fehl;
    }

    void nichtGeoeffnetBleibtSichtbar()
    {
        QFETCH(QString, ziel);
        QFETCH(bool, capsAn);
        QFETCH(bool, shiftAn);
        QFETCH(bool, oeffnerOk);
        QFETCH(QString, grund);
        QFETCH(int, art);
        testsupport::writeFile(tmp->path() + QStringLiteral("/Brief.txt"), "Hallo");
        caps = capsAn;
        shift = shiftAn;
        oeffnerErfolg = oeffnerOk;
        // An empty target stays empty, so the message is a bare "@".
        const QString z = ziel.isEmpty() ? ziel : ziel.arg(tmp->path());
        if (grund.contains(QLatin1String("%1")))
            grund = grund.arg(tmp->path());
        ProgrammstartErgebnis e;
        const QString zeile = ProgrammstartAusMeldung(QStringLiteral("@") + z, &e);
        // The line keeps the target as written and appends the reason in brackets.
        QCOMPARE(zeile, QStringLiteral("Nicht geöffnet: »%1« (%2)").arg(z, grund));
        QCOMPARE(int(e.art), art);
        QCOMPARE(e.ziel, z);
        // A suppressed start must not even reach the opener.
        if (capsAn || shiftAn)
            QVERIFY(geoeffnet.isEmpty());
    }

    // The stub program is really started, without a shell, in its own folder.
    void programmStarten()
    {
        // The folder name contains a blank, so the path must not be split at blanks.
        const QString ordner = tmp->path() + QStringLiteral("/Mein Ordner");
        stubAnlegen(ordner + QStringLiteral("/tool"));
        ProgrammstartErgebnis e;
        // "Tool.exe" resolves to the stub "tool". The quoted words form one argument, and
        // "$HOME;echo" must arrive literally, without shell expansion.
        const QString meldung = QStringLiteral("@") + ordner + QStringLiteral("/Tool.exe /x \"zwei Worte\" $HOME;echo");
        QCOMPARE(ProgrammstartAusMeldung(meldung, &e), QString(QLatin1String("")));
        QCOMPARE(e.art, ProgrammstartErgebnis::Geoeffnet);
        // The program runs on its own, so the test waits until its four lines (folder and three
        // arguments) are written.
        QTRY_COMPARE(gestartet(ordner).size(), 4);
        // The first line shows that the program ran in its own folder.
        QCOMPARE(gestartet(ordner),
                 (QStringList{ordner, QStringLiteral("/x"), QStringLiteral("zwei Worte"), QStringLiteral("$HOME;echo")}));
        QVERIFY(geoeffnet.isEmpty());
    }

    void ausfuehrbareDateiStarten()
    {
        const QString ordner = tmp->path() + QStringLiteral("/bin");
        stubAnlegen(ordner + QStringLiteral("/sicherung"));
        // The question "Jetzt sichern?" is answered with the default Yes. The file without
        // extension is started directly rather than handed to the opener.
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@Jetzt sichern?@") + ordner + QStringLiteral("/sicherung")),
                 QString(QLatin1String("")));
        QTRY_COMPARE(gestartet(ordner), QStringList{ordner});
        QVERIFY(geoeffnet.isEmpty());
    }

    void starterMisslingt()
    {
        stubAnlegen(tmp->path() + QStringLiteral("/tool"));
        QStringList aufrufe;
        // Records program, arguments and folder, then reports failure.
        platform::setProgrammStarter([&](const QString &p, const QStringList &a, const QString &o) {
            aufrufe << p << a << o;
            return false;
        });
        const QString zeile = ProgrammstartAusMeldung(QStringLiteral("@") + tmp->path() + QStringLiteral("/tool.EXE -v"));
        QCOMPARE(zeile, QStringLiteral("Nicht geöffnet: »%1/tool.EXE -v« (das Programm konnte nicht gestartet werden)").arg(tmp->path()));
        // The extension is dropped, "-v" becomes the only argument and the program's own folder is
        // the working folder.
        QCOMPARE(aufrufe, (QStringList{tmp->path() + QStringLiteral("/tool"), QStringLiteral("-v"), tmp->path()}));
    }

    void unbeaufsichtigtProtokolliert()
    {
        const QString protokoll = tmp->path() + QStringLiteral("/oeffnen.log");
        // While this variable names a file, nothing is opened or started. Each action is written
        // to that file instead, one CR LF line per action.
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        const QString datei = tmp->path() + QStringLiteral("/Brief.txt");
        testsupport::writeFile(datei, "Hallo");
        stubAnlegen(tmp->path() + QStringLiteral("/tool"));
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@") + datei), QString(QLatin1String("")));
        QCOMPARE(ProgrammstartAusMeldung(QStringLiteral("@") + tmp->path() + QStringLiteral("/tool.exe a b")),
                 QString(QLatin1String("")));
        QVERIFY(geoeffnet.isEmpty());
        // A URL is logged fully encoded, a program start as "START program arguments IN folder".
        QCOMPARE(QString::fromUtf8(testsupport::readFile(protokoll)),
                 QStringLiteral("URL %1\r\nSTART %2/tool a b IN %2\r\n")
                     .arg(QUrl::fromLocalFile(datei).toString(QUrl::FullyEncoded), tmp->path()));
        // The stub never ran.
        QVERIFY(gestartet(tmp->path()).isEmpty());
    }

    void ordnerWechseln()
    {
        // An empty folder counts as success and leaves the working folder alone.
        QVERIFY(OrdnerWechseln(QString()));
        QCOMPARE(QDir::currentPath(), startOrdner);
        QVERIFY(OrdnerWechseln(tmp->path() + u'/'));
        // Compared with the canonical path, because the current path is reported with links
        // resolved.
        QCOMPARE(QDir::currentPath(), QDir(tmp->path()).canonicalPath());
        // A folder that does not exist returns false and keeps the current folder.
        QVERIFY(!OrdnerWechseln(tmp->path() + QStringLiteral("/fehlt")));
        QCOMPARE(QDir::currentPath(), QDir(tmp->path()).canonicalPath());
        QVERIFY(OrdnerWechseln(QStringLiteral("/")));
        QCOMPARE(QDir::currentPath(), QStringLiteral("/"));
        // Back to the starting folder, so the check in cleanup holds.
        QVERIFY(OrdnerWechseln(startOrdner));
    }

    void verweisArt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("art");
        // The lengths in the row names are counted after the blanks are trimmed. A www address
        // needs 8 characters, an https link 17 and an http link 16. An existing file is found
        // regardless of case; a file named like a web address counts as one; a date-named file, a
        // folder and the empty text give 0.
        QTest::newRow("www acht Zeichen") << "www.a.de" << 8;
        QTest::newRow("www sieben Zeichen") << "www.a.d" << 0;
        QTest::newRow("https 16 Zeichen") << "https://a.de/xyz" << 0;
        QTest::newRow("https 17 Zeichen") << "https://a.de/xyzw" << 8;
        QTest::newRow("http 15 Zeichen") << " HTTP://a.de/xyz " << 0;
        QTest::newRow("http 16 Zeichen") << " HTTP://a.de/xyzw " << 8;
        QTest::newRow("ftp") << "ftp://a.de/xyzab" << 8;
        QTest::newRow("E-Mail") << "info@example.de" << 4;
        QTest::newRow("E-Mail mit www") << "info@www.example.de" << 12;
        QTest::newRow("Wort") << "Zahnarzt" << 0;
        QTest::newRow("Datei") << "%1/Brief.txt" << 16;
        QTest::newRow("Datei andere Schreibung") << "%1/brief.TXT" << 16;
        QTest::newRow("Datei wie Webadresse") << "%1/www.test.de" << 8;
        QTest::newRow("Datum als Dateiname") << "15.03.2001" << 0;
        QTest::newRow("Ordner") << "%1" << 0;
        QTest::newRow("leer") << "" << 0;
    }

    void verweisArt()
    {
        QFETCH(QString, text);
        QFETCH(int, art);
        testsupport::writeFile(tmp->path() + QStringLiteral("/Brief.txt"), "x");
        testsupport::writeFile(tmp->path() + QStringLiteral("/www.test.de"), "x");
        testsupport::writeFile(tmp->path() + QStringLiteral("/15.03.2001"), "x");
        const QString vorher = QDir::currentPath();
        // The working folder is the temporary folder, so the relative name "15.03.2001" would find
        // the file created above; it must still give 0.
        QDir::setCurrent(tmp->path());
        const int r = VerweisArt(text.contains(QLatin1String("%1")) ? text.arg(tmp->path()) : text);
        // Restored before the comparison, because a failing QCOMPARE returns at once and cleanup
        // would then find the wrong folder.
        QDir::setCurrent(vorher);
        QCOMPARE(r, art);
    }

    void verweisOeffnen()
    {
        const QString datei = tmp->path() + QStringLiteral("/Brief.txt");
        testsupport::writeFile(datei, "x");
        QVERIFY(VerweisOeffnen(QStringLiteral("  www.example.de ")));
        QVERIFY(VerweisOeffnen(QStringLiteral("(https://example.de/a b")));
        QVERIFY(VerweisOeffnen(datei));
        QCOMPARE(geoeffnet, (QList<QUrl>{QUrl(QStringLiteral("http://www.example.de")),
                                         QUrl(QStringLiteral("https://example.de/a%20b")), QUrl::fromLocalFile(datei)}));
        geoeffnet.clear();
        // Neither a plain word nor the empty text reaches the opener.
        QVERIFY(!VerweisOeffnen(QStringLiteral("Zahnarzt")));
        QVERIFY(!VerweisOeffnen(QString()));
        QVERIFY(geoeffnet.isEmpty());
        // The real result of the opener counts.
        oeffnerErfolg = false;
        // Each kind of link returns the opener's own result.
        QVERIFY(!VerweisOeffnen(QStringLiteral("www.example.de")));
        QVERIFY(!VerweisOeffnen(datei));
        QVERIFY(!VerweisOeffnen(QStringLiteral("info@example.de")));
    }

    void mailVerweis()
    {
        QVERIFY(VerweisOeffnen(QStringLiteral("info@www.example.de")));
        // The "www" inside the address must not also open a web page.
        QCOMPARE(geoeffnet.size(), 1); // a mail only, no web page besides
        const QUrl url = geoeffnet.first();
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QStringLiteral("info@www.example.de"));
        // The subject is "Dorvel - " followed by the web address.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Dorvel - ") + WebAdresse());
    }

    void mailSenden()
    {
        // 20 characters of text plus 80 "x" make 100; the subject is cut to its first 77
        // characters plus "...".
        const QString betreff = QStringLiteral("Frage & Antwort #1? ") + QString(80, u'x');
        // The address is trimmed and each "~" in the body becomes CR LF.
        QVERIFY(MailSenden(QStringLiteral(" a.b@example.de "), betreff, QStringLiteral("Zeile 1~Zeile 2 ä=100%")));
        QCOMPARE(geoeffnet.size(), 1);
        const QByteArray link = geoeffnet.first().toEncoded();
        // "&", "#", "?" and blanks in the subject are percent-encoded so they cannot split the
        // query.
        QVERIFY2(link.startsWith("mailto:a.b@example.de?subject=Frage%20%26%20Antwort%20%231%3F%20xxx"), link.constData());
        const QUrlQuery q(geoeffnet.first());
        const QString s = q.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
        QCOMPARE(s, betreff.left(77) + QStringLiteral("..."));
        QCOMPARE(q.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral("Zeile 1\r\nZeile 2 ä=100%"));
        // The body is UTF-8 encoded: "ä" becomes %C3%A4; "=" and "%" are encoded too.
        QVERIFY(link.contains("&body=Zeile%201%0D%0AZeile%202%20%C3%A4%3D100%25"));

        geoeffnet.clear();
        QVERIFY(MailSenden(QStringLiteral("a@example.de"), QStringLiteral("Zwei\r\nZeilen"), QString()));
        const QUrlQuery leer(geoeffnet.first());
        // CR LF in the subject becomes a single blank, and an empty body is sent as one blank.
        QCOMPARE(leer.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Zwei Zeilen"));
        QCOMPARE(leer.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), QStringLiteral(" "));
    }

    void mailAdresseUngueltig()
    {
        antwort = platform::vbOK;
        // An address without "@" is refused with a warning box showing the trimmed address, and
        // nothing is opened.
        QVERIFY(!MailSenden(QStringLiteral(" kein-at.example.de "), QStringLiteral("x"), QString()));
        QCOMPARE(boxen, QStringList{QStringLiteral("eMail versenden|%1|kein-at.example.de ist keine gültige eMail-Adresse.")
                                        .arg(platform::vbExclamation)});
        QVERIFY(geoeffnet.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstProgrammstart)
#include "tst_programmstart.moc"
