// Placeholders in export texts and file names.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/text.h"
#include "rules/vario.h"
#include "rules/zufall.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// Every call to the pinned clock returns the same instant, because the lambda captures the value.
// Tests can call this again to move the date, and cleanup replaces the clock before the next test.
void uhrStellen(const QDateTime &zeit)
{
    platform::setClock([zeit] { return zeit; });
}

// A random source that hands out the given numbers in turn.
void zufallFolge(const QList<double> &werte)
{
    // The position lives in a shared_ptr, so every copy of the lambda moves through the same
    // sequence. The modulo starts the list over after its last entry: {0.1, 0.5, 0.3} gives 0.1,
    // 0.5, 0.3, 0.1 and so on.
    auto i = std::make_shared<int>(0);
    ZufallsquelleSetzen([werte, i] { return werte.at((*i)++ % werte.size()); });
}

} // namespace

// Qt Test runs each private slot between init and cleanup. Every test therefore starts with its
// own activated Installation and a clock fixed at Thursday 15.03.2001, 09:05:07.
class TstVario : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;

private slots:
    void initTestCase()
    {
        // This runs once for the whole test run, before the first init.
        platform::setProgramName(QStringLiteral("dorvel"));
    }

    void init()
    {
        // A new Installation for each test keeps INI values written earlier from leaking in.
        // zaehler depends on this, because it expects counter1 to start at 1.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // All expected strings in platzhalter_data are computed from this instant.
        uhrStellen(QDateTime(QDate(2001, 3, 15), QTime(9, 5, 7)));
    }

    void cleanup()
    {
        // Every hook a test may have set is given an empty function object, and this happens
        // before the installation is dropped.
        platform::setClock({});
        platform::setMsgBoxHandler({});
        ZufallsquelleSetzen({});
        inst.reset();
    }

    void platzhalter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // Thursday 15.03.2001, 09:05:07, week 11.
        QTest::newRow("ohne {") << "a }} b" << "a }} b";
        QTest::newRow("leer") << "" << "";
        // The doubled braces are reduced first, so the remaining "{datum}" is then replaced by the
        // unpadded date.
        QTest::newRow("doppelte Klammern zuerst") << "{{datum}}" << "15.3.2001";
        // Four opening and four closing braces shrink to one of each.
        QTest::newRow("viele Klammern") << "{{{{ x }}}}" << "{ x }";
        // Single closing braces, also at the very end, are no doubled ones.
        QTest::newRow("einzelne Klammern") << "{{ } x}" << "{ } x}";
        QTest::newRow("doppelte am Ende") << "{{ }}" << "{ }";
        // {Datum0} pads day and month to two digits, and {KW} gives week 11 for the fixed date.
        QTest::newRow("Beispiel") << "{Datum0}-{KW}" << "15.03.2001-11";
        // An unknown name and an unclosed placeholder are both kept as written.
        QTest::newRow("unbekannt bleibt") << "{foo} {datum" << "{foo} {datum";
        // The name is matched without regard to case, since {k10} works as well as {K07}.
        QTest::newRow("K07 K10") << "{K07}/{k10}" << "10/07";
        QTest::newRow("Version") << "{versionakt0}" << "2001.03";
        // For March 2001 the quarter is 1, the Roman quarter is I, and the short-year form is
        // "01-I".
        QTest::newRow("Quartal") << "{q} {qr} {jjqr}" << "1 I 01-I";
        QTest::newRow("Zeiten") << "{hh}|{hh-mm}|{hh-mm-ss}|{hh:mm}|{hh:mm:ss}"
                                << "09|09-05|09-05-07|09:05|09:05:07";
        // For 2001 the expected values are decade 0 (padded "00"), century 20 and century+1 21.
        QTest::newRow("Jahre") << "{jahr1} {jahr2} {jahr4} {jahrzent} {jahrzent0} {jahrhundert} {jahrhundert+1}"
                               << "1 01 2001 0 00 20 21";
        QTest::newRow("Jahrtausend") << "{jahrtausend} {jahrtausend+1}" << "2 3";
        QTest::newRow("j-Formen") << "{j} {jj} {jj-1} {jj+1} {jjjj} {jjjj-1} {jjjj+1}" << "1 01 00 02 2001 2000 2002";
        QTest::newRow("Datumsformen") << "{jj-mm-tt} {jjjj-mm-tt} {jjmmtt} {jjjjmmtt}"
                                      << "01-03-15 2001-03-15 010315 20010315";
        QTest::newRow("tt-Formen") << "{tt-mm-jj} {tt-mm-jjjj} {tt.mm.jj} {tt.mm.jjjj}"
                                   << "15-03-01 15-03-2001 15.03.01 15.03.2001";
        // {jetzt} spells out the weekday and month name in German.
        QTest::newRow("jetzt") << "{jetzt}" << "Donnerstag, 15. März 2001 um 09:05 Uhr";
        QTest::newRow("Minuten Sekunden") << "{minute} {minute0} {s} {sekunde} {ss} {sekunde0}" << "5 05 7 7 07 07";
        QTest::newRow("Stunden") << "{stunde} {h} {stunde0}" << "9 9 09";
        QTest::newRow("Monat") << "{mm} {monat} {m} {monat0} {monatsname} {monatsname3} {mmmm} {mmm}"
                               << "03 März 3 03 März Mär März Mär";
        QTest::newRow("Tag") << "{tag} {t} {tag0} {tt}" << "15 15 15 15";
        QTest::newRow("Uhrzeit") << "{uhrzeit} {uhrzeit0}" << "9:5 09:05";
        QTest::newRow("Wochentag") << "{wochentag} {wwww} {wochentag2} {ww}" << "Donnerstag Donnerstag Do Do";
        // Upper-case names are found too, so {DATUM} matches {datum}.
        QTest::newRow("Großschreibung") << "{DATUM} {Tag0}" << "15.3.2001 15";
        // The drive placeholder is expected to be empty here, which leaves just the brackets.
        QTest::newRow("kein Laufwerk") << "[{laufwerk}]" << "[]";
    }

    void platzhalter()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        const QString vorher = text;
        QCOMPARE(VarioErsetzen(text), erwartet);
        // The argument is compared with its saved copy to show that VarioErsetzen leaves its input
        // string unchanged.
        QCOMPARE(text, vorher);
    }

    void wochen_data()
    {
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // 31.12.2001 gives "01" for {kw} but "52" for {kwj}, so the two placeholders count weeks
        // differently at the turn of the year.
        QTest::newRow("kwj Silvester") << QDate(2001, 12, 31) << "{kw} {kwj}" << "01 52";
        QTest::newRow("kwj Neujahr") << QDate(2005, 1, 1) << "{kwj}" << "52";
        // 29.01.2001 lies in week 5, 22.01.2001 in week 4.
        QTest::newRow("Woche 5") << QDate(2001, 1, 29) << "{kw} {kw2} {kwj2} {kw3} {kw5}" << "05 03 06 02 01";
        QTest::newRow("Woche 4") << QDate(2001, 1, 22) << "{kwj3} {kwj4} {kwj5}" << "03 04 05";
        QTest::newRow("Jahr 2000") << QDate(2000, 6, 1) << "{jj-1} {jahrzent0}" << "99 00";
        // On 1 January, both K07 and K10 are expected to give "00".
        QTest::newRow("Neujahr K07") << QDate(2001, 1, 1) << "{K07}{K10}" << "0000";
    }

    void wochen()
    {
        QFETCH(QDate, tag);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        // Only the date changes between rows; the time stays at noon.
        uhrStellen(QDateTime(tag, QTime(12, 0)));
        QCOMPARE(VarioErsetzen(text), erwartet);
    }

    void ordner()
    {
        QCOMPARE(VarioErsetzen(QStringLiteral("{ordner_app}|{ordner_win}|{ordner_sys}")),
                 ProgrammOrdner() + u'|' + WindowsOrdner() + u'|' + SystemOrdner());
        // {pfad} and {ORDNER_CUR} both give the current directory, and the upper-case form is
        // matched as well.
        QCOMPARE(VarioErsetzen(QStringLiteral("{pfad}|{ORDNER_CUR}")), QDir::currentPath() + u'|' + QDir::currentPath());
        QString label = GetVol(QDir::currentPath());
        // Trailing blanks are stripped from the volume label before the expected value goes
        // through GrossKlein.
        while (label.endsWith(u' '))
            label.chop(1);
        QCOMPARE(VarioErsetzen(QStringLiteral("{label}")), GrossKlein(label));
    }

    void zufall()
    {
        // The draws come out as 0.1, 0.5 and 0.3. The expected "50 1 50 3000" matches 0.1 × 10 = 1
        // for zufall1, 0.5 × 100 = 50 for zufall2 and 0.3 × 10000 = 3000 for zufall4. {ZUFALL2}
        // reuses 50 rather than taking a new draw.
        zufallFolge({0.1, 0.5, 0.3});
        // One draw per placeholder kind, in table order; all copies share it.
        QCOMPARE(VarioErsetzen(QStringLiteral("{zufall2} {zufall1} {ZUFALL2} {zufall4}")), QStringLiteral("50 1 50 3000"));
        zufallFolge({0.99999});
        // 0.99999 × 1000 = 999.99, and the expected "1000" shows the result is rounded up and not
        // cut to three digits.
        QCOMPARE(VarioErsetzen(QStringLiteral("{zufall3}")), QStringLiteral("1000"));
        zufallFolge({0.0001});
        // 0.0001 × 1000 = 0.1 rounds to 0, and the expected "000" shows it is padded to three
        // digits.
        QCOMPARE(VarioErsetzen(QStringLiteral("{zufall3}")), QStringLiteral("000"));
    }

    void zaehler()
    {
        // Both spellings of counter1 in one text share a single increment, so each shows 1.
        QCOMPARE(VarioErsetzen(QStringLiteral("{counter1}-{COUNTER1}")), QStringLiteral("1-1"));
        // The second call moves counter1 on to 2. counter0 is a separate counter and shows 1 on
        // its first use.
        QCOMPARE(VarioErsetzen(QStringLiteral("{counter1}.{counter0}")), QStringLiteral("2.1"));
        // The counter is stored as text under [Variablen] with the key VarioCount followed by its
        // number.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount1")), QStringLiteral("2"));
        // A text without the counter leaves it alone.
        VarioErsetzen(QStringLiteral("{datum}"));
        QCOMPARE(IniLesen(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount1")), QStringLiteral("2"));
        // counter5 was never used, so its key does not exist and the given default "-" is
        // returned.
        QCOMPARE(IniLesen(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount5"), QStringLiteral("-")),
                 QStringLiteral("-"));
        // The stored "0099" is read as the number 99, and the next value is written without
        // leading zeros: "Nr. 100".
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("VarioCount9"), QStringLiteral("0099"));
        QCOMPARE(VarioErsetzen(QStringLiteral("Nr. {counter9}")), QStringLiteral("Nr. 100"));
    }

    // Values at the top of the number range, typed into [Variablen] by hand: a counter there
    // cannot count any further and keeps its value (never "inf" or 0), and the value it
    // writes back reads as the same number.
    void zaehlerAmZahlbereichsende()
    {
        // The INI is written directly into the installation's win folder, using CRLF line ends, so
        // that exact text values reach the code.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"),
                               "[Variablen]\r\n"
                               "VarioCount1=1.7976931348623E+308\r\n"
                               "VarioCount2=1.79769313486232E+308\r\n"
                               "VarioCount3=-1.7976931348623E+308\r\n"
                               "Gross=1.7976931348623E+308\r\n");
        // A second round shows that the values written back by the first round produce the same
        // results again.
        for (int runde = 0; runde < 2; ++runde) {
            QCOMPARE(VarioErsetzen(QStringLiteral("{counter1}|{counter2}|{counter3}|{variable:Gross}")),
                     QStringLiteral("1.7976931348623E+308|1.79769313486232E+308|-1.7976931348623E+308|"
                                    "1.7976931348623E+308"));
            QCOMPARE(inst->setting(QStringLiteral("Variablen"), QStringLiteral("VarioCount1")),
                     QStringLiteral("1.7976931348623E+308"));
            QCOMPARE(inst->setting(QStringLiteral("Variablen"), QStringLiteral("VarioCount2")),
                     QStringLiteral("1.79769313486232E+308"));
        }
    }

    void benutzer()
    {
        // The user name comes from [Allgemein] User.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Erika Muster"));
        QCOMPARE(VarioErsetzen(QStringLiteral("von {UserName}")), QStringLiteral("von Erika Muster"));
    }

    void iniread()
    {
        // The key is written under [Dorvel]. The placeholders below leave the file and section
        // fields empty, and they are still expected to find it.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe"), QStringLiteral("14.03.2001 08:00"));
        const QString andere = inst->app + QStringLiteral("/Andere.ini");
        testsupport::writeFile(andere, "[Abschnitt]\r\nSchluessel=Wert aus Datei\r\n");
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,,letzte_Ausgabe,nie} / {INIREAD,,,letzte_Ausgabe,nie}")),
                 QStringLiteral("14.03.2001 08:00 / 14.03.2001 08:00"));
        // The default takes everything after the fourth comma, including further commas and the
        // blank before "nimmer".
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,,fehlt,nie, nimmer}")), QStringLiteral("nie, nimmer"));
        // The section and key in the placeholder differ in case from the file, and the value is
        // still found.
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,") + andere + QStringLiteral(",abschnitt,schluessel,-}")),
                 QStringLiteral("Wert aus Datei"));
        // Only the first one of the text is evaluated; one with too few parts stays.
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,,a,1} {iniread,,,b,2}")), QStringLiteral("1 {iniread,,,b,2}"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{iniread,,fehlt}")), QStringLiteral("{iniread,,fehlt}"));
    }

    void variablen()
    {
        // Everything from the ';' onward is dropped, so the value reads as "blau".
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Farbe"), QStringLiteral("blau ; nur ein Kommentar"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Ich"), QStringLiteral("a{variable:ich}b"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Tag"), QStringLiteral("{datum}"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{variable:Farbe}/{Variable:farbe}")), QStringLiteral("blau/blau"));
        // A variable that does not exist gives its own name.
        QCOMPARE(VarioErsetzen(QStringLiteral("{variable:Fehlt}")), QStringLiteral("Fehlt"));
        // A value that names its own placeholder cannot loop: the inner copy is marked.
        QCOMPARE(VarioErsetzen(QStringLiteral("<{variable:Ich}>")), QStringLiteral("<a???variable:Ich???b>"));
        // Values are filled in after the date placeholders, so their braces stay.
        QCOMPARE(VarioErsetzen(QStringLiteral("{variable:tag}")), QStringLiteral("{datum}"));
    }

    void dateiMuster()
    {
        // Four files are created, plus a directory named a3.txt. The directory also matches
        // a*.txt, but the expected picks show that only a1.txt and A2.TXT are chosen from.
        QTemporaryDir dir;
        for (const char *n : {"a1.txt", "A2.TXT", "b.dat", "k[1].log"})
            testsupport::writeFile(dir.path() + u'/' + QLatin1String(n), "x");
        QDir(dir.path()).mkdir(QStringLiteral("a3.txt"));
        // A draw of 0.0 picks the first candidate and 0.99 picks the last one. A2.TXT counts as a
        // candidate even though its case differs.
        zufallFolge({0.0});
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/a*.txt}")), QStringLiteral("a1.txt"));
        zufallFolge({0.99});
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/a*.txt}")), QStringLiteral("A2.TXT"));
        // The b.* pattern is replaced, and the second pattern placeholder {$x} is left as written.
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/b.*} {$x}")),
                 QStringLiteral("b.dat {$x}"));
        // When nothing matches, the fallback name KeinName.Txt is expected.
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/*.gif}")), QStringLiteral("KeinName.Txt"));
        // Brackets are no wildcards.
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/k[1].*}")), QStringLiteral("k[1].log"));
        // [0-9] is taken literally, so it matches no file.
        QCOMPARE(VarioErsetzen(QStringLiteral("{$") + dir.path() + QStringLiteral("/k[0-9].log}")), QStringLiteral("KeinName.Txt"));
        QCOMPARE(VarioErsetzen(QStringLiteral("{$/gibt/es/nicht/*.txt}")), QStringLiteral("KeinName.Txt"));
        // Relative to the current folder.
        const QString vorher = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const QString r = VarioErsetzen(QStringLiteral("{$*.dat}"));
        // The working directory is restored before QCOMPARE. A failing compare returns from the
        // test, and doing it afterwards would leave the directory changed.
        QDir::setCurrent(vorher);
        QCOMPARE(r, QStringLiteral("b.dat"));
    }

    // Replacements move, add and remove braces; the placeholders of later steps are found
    // in the text as it is after the earlier ones.
    void klammernVerschoben_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        // "{{{datum0}" becomes the padded date. In "{kw}{{kw}", each part gives 11, which makes
        // "1111".
        QTest::newRow("doppelte vor Platzhalter") << "{{{datum0}|{kw}{{kw}" << "15.03.2001|1111";
        QTest::newRow("Klammern ohne Platzhalter") << "a { b } c {{ d }}}" << "a { b } c { d }";
        QTest::newRow("doppelte um Variable") << "<{{variable:Farbe}}>" << "<blau>";
        // The value read by iniread, "{variable:Farbe}", is itself replaced, which gives "blau".
        QTest::newRow("iniread nennt Variable") << "{iniread,,variablen,verweis,-}" << "blau";
        // The pattern placeholder in the variable's value is expanded to the fallback name.
        QTest::newRow("Variable nennt Muster") << "[{variable:Datei}]" << "[KeinName.Txt]";
        // An iniread placeholder that comes out of a variable value is not evaluated.
        QTest::newRow("Variable nennt iniread") << "{variable:Ini}" << "{iniread,,variablen,farbe,-}";
        // Copies of the first variable name are all replaced, but the second, different variable
        // is kept.
        QTest::newRow("Kopien und zweite Variable") << "{Variable:Farbe}{variable:farbe}{variable:Ich}"
                                                    << "blaublau{variable:Ich}";
        // The {datum} coming from the variable stays, while the literal {datum} that follows it is
        // replaced.
        QTest::newRow("Datum in Variable bleibt") << "{variable:Tag}{datum}" << "{datum}15.3.2001";
        // The unclosed iniread at the end stays as it is.
        QTest::newRow("abgeschnitten") << "{kw}{iniread,,x" << "11{iniread,,x";
    }
    void klammernVerschoben()
    {
        // These values apply to every row of klammernVerschoben_data. They are written after init,
        // so each row starts from a fresh installation.
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Farbe"), QStringLiteral("blau"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Verweis"), QStringLiteral("{variable:Farbe}"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Datei"), QStringLiteral("{$/gibt/es/nicht/*.txt}"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Ini"), QStringLiteral("{iniread,,variablen,farbe,-}"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Ich"), QStringLiteral("x"));
        IniSchreiben(QString(), QStringLiteral("Variablen"), QStringLiteral("Tag"), QStringLiteral("{datum}"));
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QCOMPARE(VarioErsetzen(text), erwartet);
        // The same inside a long page of many braces.
        const QString rand = QStringLiteral("<p>{ a }</p>\r\n").repeated(2000);
        QCOMPARE(VarioErsetzen(rand + text + rand), rand + erwartet + rand);
    }

    void tauschenEndet()
    {
        QString t = QStringLiteral("aaaa");
        // Replacement repeats until no match is left: "aaaa" becomes "aa" and then "a".
        VarioTauschen(t, QStringLiteral("aa"), QStringLiteral("a"));
        QCOMPARE(t, QStringLiteral("a"));
        t = QStringLiteral("x{A}y{a}");
        VarioTauschen(t, QStringLiteral("{a}"), QStringLiteral("1{a}2"));
        QCOMPARE(t, QStringLiteral("x1???a???2y1???a???2"));
        t = QStringLiteral("ab");
        VarioTauschen(t, QStringLiteral("b"), QStringLiteral("bb"));
        QCOMPARE(t, QStringLiteral("a??????"));
        // A page longer than the growth bound is still expanded.
        const QString lang(1100000, u'x');
        t = lang + QStringLiteral("{A}");
        // The page is over a million characters long, and {A} at its end is still replaced by
        // "12".
        VarioTauschen(t, QStringLiteral("{a}"), QStringLiteral("12"));
        QCOMPARE(t, lang + QStringLiteral("12"));
    }

    void kalenderwoche()
    {
        // A valid date string gives its week number, here 11.
        QCOMPARE(VarioKalenderwoche(QStringLiteral("15.03.2001")), 11);
        QString titel;
        // The handler records the title and text of the message and answers OK, so no dialog waits
        // for input.
        platform::setMsgBoxHandler([&](const QString &text, int, const QString &title) {
            titel = title + u'|' + text;
            return int(platform::vbOK);
        });
        // An invalid date shows the message box and returns 0.
        QCOMPARE(VarioKalenderwoche(QStringLiteral("30.02.2001")), 0);
        QCOMPARE(titel, QStringLiteral("Ungültiges Datum|30.02.2001 ist kein gültiges Datum."));
    }

    void nurZeichen()
    {
        // Only characters that appear in the allowed set are kept, in the order they have in the
        // input.
        QCOMPARE(NurZeichen(QStringLiteral("Tel. 0171/123-45 67"), QStringLiteral("0123456789")),
                 QStringLiteral("017112345" "67"));
        // The match is case-sensitive: "A", "B" and "ä" are dropped.
        QCOMPARE(NurZeichen(QStringLiteral("aAbBäÄ"), QStringLiteral("abÄ")), QStringLiteral("abÄ"));
        // A null input gives an empty result.
        QCOMPARE(NurZeichen(QString(), QStringLiteral("abc")), QString());
    }
};

// This creates main() without a GUI application. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstVario)
#include "tst_vario.moc"
