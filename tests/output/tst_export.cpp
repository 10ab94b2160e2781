// The HTML export: template lines, section conversion, placeholders and the whole export
// on a fixture program folder.
#include "base/clock.h"
#include "base/oeffnen.h"
#include "output/export.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

namespace {

Meldungsabschnitte abschnitte()
{
    Meldungsabschnitte a;
    a[0] = "Meldungen für Anna.\r\nDienstag, 1. Mai 2001, 18. Woche\r\n";
    a[1] = " 30.04.2001 (Mo): Gestern\r\n";
    a[2] = "*01.05.2001 (Di): 10:00 Zahnarzt\r\n";
    a[3] = " 03.05.2001 (Do): Eins\r\n" + QString(18, ' ') + "Zwei\r\n";
    a[4] = "vier";
    a[5] = "\r\nMaifeiertag\r\n";
    a[6] = "sechs";
    a[7] = "Sonne 05:50";
    return a;
}

} // namespace

class TstExport : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    QStringList geoeffnet;

    QString ordner() const { return inst.app + "/Ausgabe"; }
    void ini(const QByteArray &text) { testsupport::writeFile(ordner() + "/Ausgabe.ini", text); }

private slots:
    void initTestCase()
    {
        inst.activate();
        platform::setClock([] { return QDateTime(QDate(2001, 5, 1), QTime(9, 30)); });
        platform::setUrlOeffner([this](const QUrl &u) {
            geoeffnet << u.toLocalFile();
            return true;
        });
    }
    void init()
    {
        QDir(ordner()).removeRecursively();
        geoeffnet.clear();
    }
    void cleanupTestCase() { platform::setClock({}); }

    void templateLines_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << "a\r\nb\r\n";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << "\r\n\r\n";
        // A line ends at a carriage return only.
        QTest::newRow("line feeds only") << QByteArray("a\nb\n") << "a\nb\n\r\n";
        QTest::newRow("carriage returns only") << QByteArray("a\rb\r") << "a\r\nb\r\n";
        QTest::newRow("line feed after a line end") << QByteArray("a\r\n\nb") << "a\r\n\nb\r\n";
        QTest::newRow("Windows-1252") << QByteArray("Gr\xfc\xdf" "e \x80") << "Grüße €\r\n";
    }
    void templateLines()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QString, text);
        QCOMPARE(ExportVorlageText(vorlage), text);
    }

    void sectionConversion_data()
    {
        QTest::addColumn<QString>("abschnitt");
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("defaults") << "10:00 Zahnarzt\r\n" << "<BR>" << "&nbsp;" << "10:00&nbsp;Zahnarzt<BR>";
        QTest::newRow("continuation") << "a\r\n  b" << "<BR>" << "&nbsp;" << "a<BR>&nbsp;&nbsp;b";
        // Replacement texts are inserted as they are, blanks included.
        QTest::newRow("blank in line break text") << "a b\r\nc" << "<br />" << " " << "a b<br />c";
        QTest::newRow("line break in blank text") << "a b" << "<BR>" << "\r\n" << "a\r\nb";
        QTest::newRow("lone line feed kept") << "a\nb" << "<BR>" << "_" << "a\nb";
        QTest::newRow("lone carriage return kept") << "a\rb\r" << "<BR>" << "_" << "a\rb\r";
        QTest::newRow("runs between replacements") << "ab  cd\r\n\r\nef g" << "<BR>" << "&nbsp;"
                                                    << "ab&nbsp;&nbsp;cd<BR><BR>ef&nbsp;g";
        QTest::newRow("one character stays") << " " << "<BR>" << "&nbsp;" << " ";
        QTest::newRow("empty") << "" << "<BR>" << "&nbsp;" << "";
        QTest::newRow("empty replacements") << "a b\r\n" << "" << "" << "ab";
    }
    void sectionConversion()
    {
        QFETCH(QString, abschnitt);
        QFETCH(QString, cr);
        QFETCH(QString, space);
        QFETCH(QString, ergebnis);
        QCOMPARE(ExportAbschnittWandeln(abschnitt, cr, space), ergebnis);
    }

    void placeholders()
    {
        const QString vorlage = "<h1>{KOPFZEILE}</h1>{meldungenvergangenheit}|{MeldungenHeute}|{MeldungenZukunft}|"
                                "{MeldungenDCI}|{MeldungenAstro}|{PrgInfos}|{Unbekannt}|{MeldungenHeute}\r\n";
        const QString seite = ExportSeiteBauen(vorlage, abschnitte(), "<BR>", "&nbsp;");
        QCOMPARE(seite,
                 "<h1>Meldungen&nbsp;für&nbsp;Anna.<BR>Dienstag,&nbsp;1.&nbsp;Mai&nbsp;2001,&nbsp;18.&nbsp;Woche<BR></h1>"
                 "&nbsp;30.04.2001&nbsp;(Mo):&nbsp;Gestern<BR>|*01.05.2001&nbsp;(Di):&nbsp;10:00&nbsp;Zahnarzt<BR>|"
                 "&nbsp;03.05.2001&nbsp;(Do):&nbsp;Eins<BR>" + QString("&nbsp;").repeated(18) + "Zwei<BR>|"
                 "<BR>Maifeiertag<BR>|Sonne&nbsp;05:50||{Unbekannt}|*01.05.2001&nbsp;(Di):&nbsp;10:00&nbsp;Zahnarzt<BR>\r\n");

        // Placeholders that come with an inserted text are filled when their turn comes later.
        Meldungsabschnitte a;
        a[1] = "{MeldungenHeute}";
        a[2] = "{MeldungenVergangenheit}";
        a[3] = "{PrgInfos}";
        QCOMPARE(ExportSeiteBauen("{MeldungenVergangenheit}/{MeldungenHeute}/{MeldungenZukunft}", a, "", ""),
                 "{MeldungenVergangenheit}/{MeldungenVergangenheit}/");
    }

    void offWithoutFolderOrSwitch()
    {
        ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(!e.geschrieben);
        QCOMPARE(e.fehlerNummer, 0);
        QVERIFY(!QDir(ordner()).exists());

        ini("[Allgemein]\r\nAktiviert=0\r\nZeigeDorvel=0\r\n");
        e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(!e.geschrieben);
        QCOMPARE(QDir(ordner()).entryList(QDir::Files), QStringList{"Ausgabe.ini"});
    }

    void missingTemplateIsCreated()
    {
        ini("[Allgemein]\r\nAktiviert=1\r\n");
        const ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(e.geschrieben);
        QCOMPARE(e.seite, ordner() + "/Ausgabe.htm");
        QVERIFY(QFile::exists(ordner() + "/Vorlage.htm"));
        QCOMPARE(testsupport::readFile(ordner() + "/Vorlage.htm"), QByteArray());
        QCOMPARE(testsupport::readFile(e.seite), QByteArray());
        QVERIFY(geoeffnet.isEmpty());
    }

    void wholePage()
    {
        // Names from Ausgabe.ini, found without regard to case; placeholders of the page
        // and of the inserted texts are expanded; Windows-1252 and CR LF on disk.
        ini("[allgemein]\r\naktiviert=1\r\nZeigeExport=1\r\nZeigeDorvel=0\r\n[Dateien]\r\nVorlage=meine.HTM\r\n"
            "Ausgabe=Tag-{datum0}.htm\r\n[Format]\r\nCR=<br>~\r\nSpace=_\r\n");
        testsupport::writeFile(ordner() + "/Meine.htm", "<p>{kopfzeile}</p>\n<p>{MeldungenHeute} am {datum0}</p>");
        Meldungsabschnitte a;
        a[0] = "Grüße\r\n";
        a[2] = "bis {datum}\r\n";
        const ExportErgebnis e = TerminAusgabe_Export(a);
        QVERIFY(!e.weiter);
        QCOMPARE(e.fehlerNummer, 0);
        QCOMPARE(e.seite, ordner() + "/Tag-01.05.2001.htm");
        QCOMPARE(testsupport::readFile(e.seite),
                 QByteArray("<p>Gr\xfc\xdf" "e<br>~</p>\n<p>bis_1.5.2001<br>~ am 01.05.2001</p>\r\n"));
        QCOMPARE(geoeffnet, QStringList{e.seite});

        // An existing page is replaced.
        a[2] = "neu\r\n";
        TerminAusgabe_Export(a);
        QVERIFY(testsupport::readFile(e.seite).contains("neu<br>~"));
    }

    void failures()
    {
        ini("[Allgemein]\r\nAktiviert=1\r\n[Dateien]\r\nAusgabe=fehlt/Seite.htm\r\n");
        ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QCOMPARE(e.fehlerNummer, 76);
        QVERIFY(!e.geschrieben);
        QVERIFY(!e.fehlerText.isEmpty());

        ini("[Allgemein]\r\nAktiviert=1\r\n[Dateien]\r\nVorlage=fehlt/Vorlage.htm\r\n");
        e = TerminAusgabe_Export(abschnitte());
        QCOMPARE(e.fehlerNummer, 76);
        QVERIFY(!QFile::exists(ordner() + "/Ausgabe.htm"));
    }
};

QTEST_GUILESS_MAIN(TstExport)
#include "tst_export.moc"
