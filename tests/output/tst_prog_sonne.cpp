// The real output program as a page generator under a faked clock: the sun text reaches
// the exported page as its astronomical section, next to the shipped astronomy feed file.
#include "base/codec.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QFile>
#include <QTest>

namespace {

// One settings change "abschnitt|schluessel|wert" of Quendra.ini.
using Aenderungen = QStringList;

} // namespace

// Each row runs the built program once on a fresh installation and compares the two lines of the
// exported page.
class TstProgSonne : public QObject
{
    Q_OBJECT

private slots:
    // Fails the run once, up front, when the program has not been built, rather than failing in
    // every row.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QStringLiteral(QUENDRA_APP_DIR "/dorvel")), "dorvel is not built");
    }

    // The columns are the faked clock, the Quendra.ini changes, the expected sun section and the
    // expected feed text, written exactly as the page carries them, with &nbsp; and <BR>.
    void seite_data()
    {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<Aenderungen>("aenderungen");
        QTest::addColumn<QString>("astro");
        QTest::addColumn<QString>("einzug");
        const QString sommer = QStringLiteral("Sommeranfang&nbsp;(Sonnenwende)&nbsp;10:25&nbsp;Uhr&nbsp;MESZ");
        QTest::newRow("Vorgaben") << "2026-06-21 08:00:00" << Aenderungen()
                                  << "04:50&nbsp;Sonnenaufgang<BR>21:50&nbsp;Sonnenuntergang<BR>"
                                     "13:20&nbsp;Kulmination&nbsp;(MESZ)"
                                  << sommer;
        // With Allgemein|UT set to 2, each of the three times is one hour later than in the
        // default row, for example 04:50 becomes 05:50.
        QTest::newRow("andere Zone") << "2026-06-21 08:00:00" << Aenderungen{"Allgemein|UT|2"}
                                     << "05:50&nbsp;Sonnenaufgang<BR>22:50&nbsp;Sonnenuntergang<BR>"
                                        "14:20&nbsp;Kulmination&nbsp;(MESZ)"
                                     << sommer;
        // With Dorvel|MESZ at 0, the times are one hour earlier and lose their "(MESZ)" suffix,
        // while the solstice line in the feed still says MESZ.
        QTest::newRow("ohne Sommerzeit") << "2026-06-21 08:00:00" << Aenderungen{"Dorvel|MESZ|0"}
                                         << "03:50&nbsp;Sonnenaufgang<BR>20:50&nbsp;Sonnenuntergang<BR>"
                                            "12:20&nbsp;Kulmination"
                                         << sommer;
        // In December the culmination carries "(MEZ)" and the solstice line names MEZ.
        QTest::newRow("Winter") << "2026-12-21 23:30:00" << Aenderungen()
                                << "08:40&nbsp;Sonnenaufgang<BR>16:00&nbsp;Sonnenuntergang<BR>"
                                   "12:20&nbsp;Kulmination&nbsp;(MEZ)"
                                << "Winteranfang&nbsp;(Sonnenwende)&nbsp;21:50&nbsp;Uhr&nbsp;MEZ";
        // At latitude 70 in December the section reports that the sun does not rise instead of
        // giving three times.
        QTest::newRow("Polarnacht") << "2026-12-21 12:00:00" << Aenderungen{"Dorvel|NordBreite|70"}
                                    << "Sonne&nbsp;geht&nbsp;nicht&nbsp;auf<BR>(Polarnacht)"
                                    << "Winteranfang&nbsp;(Sonnenwende)&nbsp;21:50&nbsp;Uhr&nbsp;MEZ";
        // With the sun times turned off, the section is empty and the feed text still appears.
        QTest::newRow("Sonne aus") << "2026-06-21 08:00:00" << Aenderungen{"Dorvel|Sonnenzeit|0"} << "" << sommer;
    }

    void seite()
    {
        QFETCH(QString, zeit);
        QFETCH(Aenderungen, aenderungen);
        QFETCH(QString, astro);
        QFETCH(QString, einzug);

        // The shipped program folder, with a template that shows only the two sections.
        testsupport::Installation inst;
        const QString quendra = inst.win + QStringLiteral("/Quendra.ini");
        QVERIFY(platform::iniWrite(quendra, "Allgemein", "User", "Anna"));
        QVERIFY(platform::iniWrite(quendra, "Allgemein", QStringLiteral("LänderHinweis"), "0"));
        for (const QString &a : aenderungen) {
            const QStringList t = a.split(u'|');
            QVERIFY(platform::iniWrite(quendra, t[0], t[1], t[2]));
        }
        QVERIFY(platform::iniWrite(inst.app + "/DudUvuvi.ini", "Allgemein", "NoInstanceWatch", "1"));
        // The appointment file holds only its first line, so no appointment reaches the page.
        testsupport::writeFile(inst.daten + "/Dorvel.Dvl", "..Dorvelin 4.100000\r\n");
        const QString ausgabe = inst.app + QStringLiteral("/Ausgabe");
        // Export is on, the window is off and the template is Sonne.htm, so a run only writes
        // Ausgabe.htm.
        QVERIFY(platform::iniWrite(ausgabe + "/Ausgabe.ini", "Allgemein", "Aktiviert", "1"));
        QVERIFY(platform::iniWrite(ausgabe + "/Ausgabe.ini", "Allgemein", "ZeigeDorvel", "0"));
        QVERIFY(platform::iniWrite(ausgabe + "/Ausgabe.ini", "Dateien", "Vorlage", "Sonne.htm"));
        // Each placeholder sits in brackets, so an empty section still shows as "[]" and the exact
        // start and end of each text can be compared.
        testsupport::writeFile(ausgabe + "/Sonne.htm", "[{MeldungenAstro}]\r\n[{MeldungenDCI}]");

        const testsupport::RunResult r = testsupport::runProgram("dorvel", {}, inst.environment(), 30000, zeit);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        // The page is read as CP1252 before it is split.
        const QString seite = platform::fromCp1252(testsupport::readFile(ausgabe + "/Ausgabe.htm"));
        const QStringList zeilen = seite.split(QStringLiteral("\r\n"));
        // Three parts: the two bracketed template lines and whatever follows the page's last CR
        // LF; an extra CR LF inside a section would change this count.
        QCOMPARE(zeilen.size(), 3);
        QCOMPARE(zeilen[0], "[" + astro + "]");
        // Each feed text follows an empty line and ends with a line break.
        QCOMPARE(zeilen[1], "[<BR>" + einzug + "<BR>]");
    }
};

QTEST_GUILESS_MAIN(TstProgSonne)
#include "tst_prog_sonne.moc"
