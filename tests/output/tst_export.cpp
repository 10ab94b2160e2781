// The HTML export: template lines, section conversion, placeholders and the whole export
// on a fixture program folder.
#include "base/clock.h"
#include "base/oeffnen.h"
#include "output/export.h"
#include "testsupport.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Eight sections, one for each index of Meldungsabschnitte, which the export tests use to fill the
// page. No placeholder in seiteEinfach's table takes index 4 or 6, so the expected page in
// placeholders() holds neither "vier" nor "sechs".
Meldungsabschnitte abschnitte()
{
    Meldungsabschnitte a;
    a[0] = "Meldungen für Anna.\r\nDienstag, 1. Mai 2001, 18. Woche\r\n";
    a[1] = " 30.04.2001 (Mo): Gestern\r\n";
    a[2] = "*01.05.2001 (Di): 10:00 Zahnarzt\r\n";
    // Section 3 has a continuation line indented by 18 blanks. Every blank becomes its own space
    // text, so the expected page in placeholders() carries 18 "&nbsp;" before "Zwei".
    a[3] = " 03.05.2001 (Do): Eins\r\n" + QString(18, ' ') + "Zwei\r\n";
    a[4] = "vier";
    a[5] = "\r\nMaifeiertag\r\n";
    a[6] = "sechs";
    a[7] = "Sonne 05:50";
    return a;
}

// The page built the plain way: for each placeholder in its turn, a new copy of the whole
// page with every occurrence replaced, the search going on behind each inserted text.
QString seiteEinfach(const QString &vorlage, const Meldungsabschnitte &a, const QString &cr, const QString &space)
{
    // Placeholder names in the order they are replaced, each with the index of the section whose
    // converted text it takes. The value -1 marks {PrgInfos}, which is replaced by an empty text.
    // Each name is searched in the page left by the name before it, so text inserted for an
    // earlier name can still be matched by a later one, but never by an earlier one.
    static const std::pair<const char *, int> liste[] = {
        {"{Kopfzeile}", 0},        {"{MeldungenVergangenheit}", 1}, {"{MeldungenHeute}", 2},
        {"{MeldungenZukunft}", 3}, {"{MeldungenDCI}", 5},           {"{MeldungenAstro}", 7},
        {"{PrgInfos}", -1},
    };
    QString seite = vorlage;
    for (const auto &[n, abschnitt] : liste) {
        const QString name = QString::fromLatin1(n);
        // The section is converted with the line break and blank texts once, before any insertion,
        // so the replacement text itself is never converted again.
        const QString ersatz = abschnitt < 0 ? QString() : ExportAbschnittWandeln(a[size_t(abschnitt)], cr, space);
        QString r;
        qsizetype pos = 0;
        // The search ignores case and goes on from pos in the unchanged page, behind the name just
        // matched, so an inserted text is never searched in the same pass. With name and
        // replacement both "{Kopfzeile}", the page "{Kopfzeile}" stays "{Kopfzeile}".
        for (qsizetype p = seite.indexOf(name, 0, Qt::CaseInsensitive); p >= 0;
             p = seite.indexOf(name, pos, Qt::CaseInsensitive)) {
            r += QStringView(seite).sliced(pos, p - pos);
            r += ersatz;
            pos = p + name.size();
        }
        // The tail behind the last match is appended, so when the name is not found at all, r
        // becomes a copy of the whole page.
        r += QStringView(seite).sliced(pos);
        // The next name in the table is searched in this new page, which is how a name formed from
        // page text and inserted text is still found.
        seite = r;
    }
    return seite;
}

} // namespace

// The export tests run against a fixture installation with a fixed clock, and URL opening is
// routed into geoeffnet, so no page is really opened.
class TstExport : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};
    // Local paths of every URL handed to the opener, in the order they came. init() empties the
    // list before each test.
    QStringList geoeffnet;

    // Export folder inside the fixture's program folder. init() removes it, so each test starts
    // without Ausgabe.ini, a template or a page.
    QString ordner() const { return inst.app + "/Ausgabe"; }
    void ini(const QByteArray &text) { testsupport::writeFile(ordner() + "/Ausgabe.ini", text); }

private slots:
    void initTestCase()
    {
        inst.activate();
        // The clock is pinned to 1 May 2001, 09:30. wholePage() relies on that day for the
        // expected file name "Tag-01.05.2001.htm" and for the dates in the page text.
        platform::setClock([] { return QDateTime(QDate(2001, 5, 1), QTime(9, 30)); });
        // Records the path and reports success instead of opening anything.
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

    // ExportVorlageText reads the template bytes as Windows-1252 and ends every line, the last one
    // included, with CR LF.
    void templateLines_data()
    {
        QTest::addColumn<QByteArray>("vorlage");
        QTest::addColumn<QString>("text");
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << "a\r\nb\r\n";
        // An empty template stays empty, because no CR LF is added when there is no line at all.
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << "\r\n\r\n";
        // A line ends at a carriage return only.
        QTest::newRow("line feeds only") << QByteArray("a\nb\n") << "a\nb\n\r\n";
        QTest::newRow("carriage returns only") << QByteArray("a\rb\r") << "a\r\nb\r\n";
        // Only a CR ends a line, so a lone CR becomes CR LF. A LF after CR LF starts the next line
        // and stays in it: "a\r\n\nb" gives "a\r\n" plus "\nb\r\n".
        QTest::newRow("line feed after a line end") << QByteArray("a\r\n\nb") << "a\r\n\nb\r\n";
        QTest::newRow("Windows-1252") << QByteArray("Gr\xfc\xdf" "e \x80") << "Grüße €\r\n";
    }
    void templateLines()
    {
        QFETCH(QByteArray, vorlage);
        QFETCH(QString, text);
        QCOMPARE(ExportVorlageText(vorlage), text);
    }

    // ExportAbschnittWandeln replaces each CR LF pair with cr and each blank with space. A CR or a
    // LF on its own is left as it is.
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
        // Traced: the two blanks give two "&nbsp;", the two CR LF pairs give "<BR><BR>", and the
        // single blank between "ef" and "g" gives one more "&nbsp;".
        QTest::newRow("runs between replacements") << "ab  cd\r\n\r\nef g" << "<BR>" << "&nbsp;"
                                                    << "ab&nbsp;&nbsp;cd<BR><BR>ef&nbsp;g";
        // A section of exactly one character is returned unchanged, so a lone blank is not turned
        // into "&nbsp;".
        QTest::newRow("one character stays") << " " << "<BR>" << "&nbsp;" << " ";
        QTest::newRow("empty") << "" << "<BR>" << "&nbsp;" << "";
        // With empty replacement texts, blanks and line ends simply vanish, so "a b\r\n" becomes
        // "ab".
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

    // Names are matched without regard to case and {PrgInfos} is emptied. An unknown name such as
    // {Unbekannt} stays, and a name that occurs twice is replaced at both places.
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
        // Traced in table order: {MeldungenVergangenheit} becomes "{MeldungenHeute}", then both
        // {MeldungenHeute} become "{MeldungenVergangenheit}", whose turn has passed, so they stay.
        // {MeldungenZukunft} becomes "{PrgInfos}", which the last turn removes, leaving the
        // trailing "/".
        QCOMPARE(ExportSeiteBauen("{MeldungenVergangenheit}/{MeldungenHeute}/{MeldungenZukunft}", a, "", ""),
                 "{MeldungenVergangenheit}/{MeldungenVergangenheit}/");
    }

    void placeholderRules_data()
    {
        QTest::addColumn<QString>("vorlage");
        QTest::addColumn<QStringList>("texte"); // sections 0 to 7
        QTest::addColumn<QString>("cr");
        QTest::addColumn<QString>("space");
        QTest::addColumn<QString>("seite");
        // Builds the eight section texts with the listed indices set and every other one empty.
        const auto texte = [](std::initializer_list<std::pair<int, QString>> l) {
            QStringList t(8);
            for (const auto &[i, text] : l)
                t[i] = text;
            return t;
        };
        // A placeholder may be formed by page text and inserted text together.
        QTest::newRow("formed behind an insertion") << "{Meldungen{Kopfzeile}|" << texte({{0, "Heute}"}, {2, "H"}})
                                                   << "<BR>" << "&nbsp;" << "H|";
        // Traced: "{Meldungen" plus section 0 "Heute}" forms {MeldungenHeute}, which is filled
        // with "H" at its later turn. Likewise, "{MeldungenH" inserted before "eute}" forms the
        // name that becomes "x".
        QTest::newRow("formed before an insertion") << "{Kopfzeile}eute}" << texte({{0, "{MeldungenH"}, {2, "x"}})
                                                    << "<BR>" << "&nbsp;" << "x";
        // The search goes on behind each inserted text, so nothing is replaced twice.
        QTest::newRow("own name inserted") << "{Kopfzeile}" << texte({{0, "{Kopfzeile}"}}) << "<BR>" << "&nbsp;"
                                           << "{Kopfzeile}";
        // Removing the inner name, with section 0 empty, closes the outer text into "{Kopfzeile}".
        // The search goes on behind the removed name and that name's turn is over, so it stays.
        QTest::newRow("name closed by a removal") << "{Kopf{Kopfzeile}zeile}" << texte({}) << "<BR>" << "&nbsp;"
                                                  << "{Kopfzeile}";
        // In "{Kopfzeile{Kopfzeile}}" no name starts at the first brace. The first match starts at
        // the second brace, so only the inner name becomes "K".
        QTest::newRow("nested braces") << "{Kopfzeile{Kopfzeile}}" << texte({{0, "K"}}) << "<BR>" << "&nbsp;"
                                       << "{KopfzeileK}";
        // A name cut off at the end of the page matches nothing and is kept as written.
        QTest::newRow("cut off at the end") << "{Kopfzeile}{Kopfzeil" << texte({{0, "k"}}) << "<BR>" << "&nbsp;"
                                            << "k{Kopfzeil";
        // The first name starts with U+212A, which Qt's case-insensitive search folds together
        // with the letter K, so all three spellings are replaced.
        QTest::newRow("letter case and case folding") << QString::fromUtf8("{\u212Aopfzeile}|{KOPFZEILE}|{kopfzeile}")
                                                      << texte({{0, "k"}}) << "<BR>" << "&nbsp;" << "k|k|k";
        QTest::newRow("section twice") << "{MeldungenHeute}{MeldungenHeute}" << texte({{2, "a b"}}) << "<BR>"
                                       << "&nbsp;" << "a&nbsp;ba&nbsp;b";
        // {Kopfzeile} inside section 2 stays, because its turn came before {MeldungenHeute}
        // inserted it. {PrgInfos} comes later and is removed.
        QTest::newRow("placeholders inside a section") << "A{MeldungenHeute}B"
                                                       << texte({{2, "x{Kopfzeile}y{PrgInfos}z"}, {0, "K"}}) << "<BR>"
                                                       << "&nbsp;" << "Ax{Kopfzeile}yzB";
        // {MeldungenDCI} takes section 5, which is empty here, so only the angle brackets remain.
        QTest::newRow("empty section") << "<{MeldungenDCI}>{MeldungenAstro}" << texte({{7, "a"}}) << "<BR>"
                                       << "&nbsp;" << "<>a";
        // Sections are converted on their own, before they are inserted.
        QTest::newRow("line end across the border") << "{Kopfzeile}\n" << texte({{0, "x\r"}}) << "<BR>" << "&nbsp;"
                                                    << "x\r\n";
        // The section is converted on its own, so its lone CR and lone LF are both kept. Removing
        // {PrgInfos} later joins them into "\r\n", which is then no longer turned into "<BR>".
        QTest::newRow("line end across a removed name") << "{Kopfzeile}" << texte({{0, "a\r{PrgInfos}\nb c"}})
                                                        << "<BR>" << "&nbsp;" << "a\r\nb&nbsp;c";
        // Both sections are one character long and are inserted unconverted.
        QTest::newRow("one character stays") << "[{Kopfzeile}|{MeldungenHeute}]" << texte({{0, " "}, {2, "\r"}})
                                             << "<BR>" << "&nbsp;" << "[ |\r]";
        // The blank becomes "\r\n", but that text is not converted again, while the section's own
        // CR LF becomes "<BR>".
        QTest::newRow("replacement text kept") << "{Kopfzeile}" << texte({{0, "a b\r\nc"}}) << "<BR>" << "\r\n"
                                               << "a\r\nb<BR>c";
        // Blanks and line ends of a section are replaced before the placeholders are looked for.
        QTest::newRow("blank inside a name") << "{Kopfzeile}" << texte({{0, "{Meldungen Heute}"}, {2, "x"}}) << "<BR>"
                                             << "&nbsp;" << "{Meldungen&nbsp;Heute}";
        // With an empty blank text, section 0 turns into "{MeldungenHeute}". It is inserted at the
        // turn of {Kopfzeile} and filled with "x" at its own later turn.
        QTest::newRow("blank removed from a name") << "{Kopfzeile}" << texte({{0, "{Meldungen Heute}"}, {2, "x"}})
                                                   << "<BR>" << "" << "x";
        // The line break text "Heute}" completes "{Meldungen" into a name that is filled later.
        QTest::newRow("line break text closes a name") << "{Kopfzeile}" << texte({{0, "{Meldungen\r\n"}, {2, "x"}})
                                                       << "Heute}" << "&nbsp;" << "x";
        // The line break text "{" opens "{PrgInfos}" inside section 2. That name's turn comes
        // after {MeldungenHeute}, so it is removed and "!" remains.
        QTest::newRow("line break text opens a name") << "{MeldungenHeute}" << texte({{2, "\r\nPrgInfos}!"}})
                                                      << "{" << "&nbsp;" << "!";
        // The blank text is itself "{PrgInfos}", so "a b" becomes "a{PrgInfos}b" and then "ab".
        QTest::newRow("blank text is a name") << "{Kopfzeile}" << texte({{0, "a b"}}) << "<BR>" << "{PrgInfos}"
                                              << "ab";
        // The blank text carries a whole name, so "a}{MeldungenHeute}{b" is inserted first and the
        // name becomes "x" at its turn.
        QTest::newRow("blank text holds a name") << "{Kopfzeile}" << texte({{0, "a b"}, {2, "x"}}) << "<BR>"
                                                 << "}{MeldungenHeute}{" << "a}x{b";
    }
    void placeholderRules()
    {
        QFETCH(QString, vorlage);
        QFETCH(QStringList, texte);
        QFETCH(QString, cr);
        QFETCH(QString, space);
        QFETCH(QString, seite);
        Meldungsabschnitte a;
        // The list always has eight entries, one for each section.
        for (int i = 0; i < texte.size(); ++i)
            a[size_t(i)] = texte[i];
        QCOMPARE(ExportSeiteBauen(vorlage, a, cr, space), seite);
    }

    // Random pages of placeholder fragments, braces, blanks and line ends: the page is the
    // same as when each placeholder is replaced in a new copy of the whole page.
    void placeholdersLikeCopies()
    {
        // Fragments chosen to form, split, close and nest names in any letter case, plus blanks
        // and every kind of line end.
        static const char *const stuecke[] = {"{", "}", "{Kopfzeile}", "{kopfzeile}", "{MeldungenHeute}",
                                              "{MELDUNGENZUKUNFT}", "{PrgInfos}", "{MeldungenAstro}", "{Meldungen",
                                              "Heute}", "Kopf", "zeile}", "Zukunft", "Infos}", "{Prg", " ", "  ",
                                              "\r\n", "\r", "\n", "x", "ab", "{MeldungenDCI}"};
        // Line break and blank texts, some of which complete or form names once inserted.
        static const char *const ersatz[] = {"<BR>", "&nbsp;", "", " ", "\r\n", "{", "}", "Heute}", "{Prg",
                                             "_", "{PrgInfos}", "{Meldungen"};
        // A fixed seed makes each run produce the same pages, so a failure can be repeated.
        QRandomGenerator zufall(4711);
        const auto text = [&](int anzahl) {
            QString t;
            // bounded(anzahl + 1) yields 0 to anzahl, so empty texts occur too.
            for (int i = zufall.bounded(anzahl + 1); i > 0; --i)
                t += QLatin1String(stuecke[zufall.bounded(int(std::size(stuecke)))]);
            return t;
        };
        // 3000 random cases, each with up to 6 fragments per section and up to 12 in the template.
        for (int lauf = 0; lauf < 3000; ++lauf) {
            Meldungsabschnitte a;
            for (QString &s : a)
                s = text(6);
            const QString vorlage = text(12);
            const QString cr = QLatin1String(ersatz[zufall.bounded(int(std::size(ersatz)))]);
            const QString space = QLatin1String(ersatz[zufall.bounded(int(std::size(ersatz)))]);
            const QString erwartet = seiteEinfach(vorlage, a, cr, space);
            // The message shows the template and both replacement texts. The sections are not part
            // of it.
            if (ExportSeiteBauen(vorlage, a, cr, space) != erwartet)
                QFAIL(qPrintable(QStringLiteral("template %1, cr %2, space %3").arg(vorlage, cr, space)));
        }
    }

    void offWithoutFolderOrSwitch()
    {
        // Without an export folder the export writes nothing, lets the run go on and does not
        // create the folder.
        ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(!e.geschrieben);
        QCOMPARE(e.fehlerNummer, 0);
        QVERIFY(!QDir(ordner()).exists());

        // With the switch off, the folder keeps only Ausgabe.ini: no template is created and no
        // page is written.
        ini("[Allgemein]\r\nAktiviert=0\r\nZeigeDorvel=0\r\n");
        e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(!e.geschrieben);
        QCOMPARE(QDir(ordner()).entryList(QDir::Files), QStringList{"Ausgabe.ini"});
    }

    void missingTemplateIsCreated()
    {
        // Only the switch is set, so the default names are used: template Vorlage.htm and page
        // Ausgabe.htm.
        ini("[Allgemein]\r\nAktiviert=1\r\n");
        const ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QVERIFY(e.weiter);
        QVERIFY(e.geschrieben);
        QCOMPARE(e.seite, ordner() + "/Ausgabe.htm");
        QVERIFY(QFile::exists(ordner() + "/Vorlage.htm"));
        // The missing template is created empty and yields an empty page, matching the "empty" row
        // of templateLines(). Nothing is opened here.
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
        // The file on disk is "Meine.htm" while Ausgabe.ini names "meine.HTM". Its LF is not a
        // line end and is kept; only the last line gets CR LF.
        testsupport::writeFile(ordner() + "/Meine.htm", "<p>{kopfzeile}</p>\n<p>{MeldungenHeute} am {datum0}</p>");
        Meldungsabschnitte a;
        a[0] = "Grüße\r\n";
        a[2] = "bis {datum}\r\n";
        const ExportErgebnis e = TerminAusgabe_Export(a);
        // Unlike the cases before, the run is not to go on here. The written page is the one path
        // handed to the opener.
        QVERIFY(!e.weiter);
        QCOMPARE(e.fehlerNummer, 0);
        QCOMPARE(e.seite, ordner() + "/Tag-01.05.2001.htm");
        // Traced: the blank in section 2 becomes "_" and each CR LF becomes "<br>~". {datum} in
        // the inserted text and {datum0} in the template are both expanded, and "Grüße" is written
        // as Windows-1252 bytes.
        QCOMPARE(testsupport::readFile(e.seite),
                 QByteArray("<p>Gr\xfc\xdf" "e<br>~</p>\n<p>bis_1.5.2001<br>~ am 01.05.2001</p>\r\n"));
        QCOMPARE(geoeffnet, QStringList{e.seite});

        // An existing page is replaced.
        a[2] = "neu\r\n";
        // A second export to the same name must overwrite the page.
        TerminAusgabe_Export(a);
        QVERIFY(testsupport::readFile(e.seite).contains("neu<br>~"));
    }

    void failures()
    {
        // The page is to go into a subfolder that does not exist. Writing fails with error number
        // 76 and a non-empty error text.
        ini("[Allgemein]\r\nAktiviert=1\r\n[Dateien]\r\nAusgabe=fehlt/Seite.htm\r\n");
        ExportErgebnis e = TerminAusgabe_Export(abschnitte());
        QCOMPARE(e.fehlerNummer, 76);
        QVERIFY(!e.geschrieben);
        QVERIFY(!e.fehlerText.isEmpty());

        // A template in a missing folder gives the same error number, and no page is written under
        // the default name.
        ini("[Allgemein]\r\nAktiviert=1\r\n[Dateien]\r\nVorlage=fehlt/Vorlage.htm\r\n");
        e = TerminAusgabe_Export(abschnitte());
        QCOMPARE(e.fehlerNummer, 76);
        QVERIFY(!QFile::exists(ordner() + "/Ausgabe.htm"));
    }
};

QTEST_GUILESS_MAIN(TstExport)
#include "tst_export.moc"
