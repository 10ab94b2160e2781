// Text helpers and the token splitter.
#include "base/codec.h"
#include "base/ini.h"
#include "base/text.h"
#include "testsupport.h"

#include <QTest>

// The installation is created once and activated in initTestCase; only the ImmerKlein setting is
// rewritten between tests.
class TstText : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

    // Writes the ImmerKlein entry of section Kelmaro, a comma-separated list of words GrossKlein
    // keeps small; blanks and case in the entries do not matter.
    void setImmerKlein(const QString &wert)
    {
        IniSchreiben(QString(), QStringLiteral("Kelmaro"), QStringLiteral("ImmerKlein"), wert);
    }

private slots:
    void initTestCase() { inst.activate(); }

    // An occurrence that starts at the text's last character is never replaced: "aa" becomes
    // "aaa", "~" stays and "~~" changes only its first tilde; matching ignores case, including
    // umlauts.
    void ersetzen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<QString>("ersatz");
        QTest::addColumn<QString>("ergebnis");
        QTest::newRow("tilde to line break") << "Heute~Morgen" << "~" << "\r\n" << "Heute\r\nMorgen";
        QTest::newRow("case ignored") << "ABC" << "b" << "x" << "AxC";
        QTest::newRow("case ignored in search text") << "aBc abc" << "BC" << "-" << "a- a-";
        QTest::newRow("umlaut case ignored") << "ÄRGER ärger" << "ä" << "ae" << "aeRGER aerger";
        QTest::newRow("limit length minus one") << "aa" << "a" << "aa" << "aaa";
        QTest::newRow("single character never replaced") << "~" << "~" << "\r\n" << "~";
        QTest::newRow("two tildes, one replaced") << "~~" << "~" << "\r\n" << "\r\n~";
        // Scanning resumes after the inserted text, so "xax" gives "xaax" and not an endless
        // growth.
        QTest::newRow("replacement not searched again") << "xax" << "a" << "aa" << "xaax";
        QTest::newRow("every occurrence") << "a~b~c~d" << "~" << "|" << "a|b|c|d";
        QTest::newRow("longer search text") << "Der Hund und der Kater" << " der " << " DER "
                                            << "Der Hund und DER Kater";
        QTest::newRow("shrinking") << "a--b--c" << "--" << "" << "abc";
        QTest::newRow("not found") << "abc" << "z" << "y" << "abc";
        QTest::newRow("empty text") << "" << "a" << "b" << "";
        // An empty search text matches at the start once, "ab" giving "xab", and the limit then
        // ends the scan.
        QTest::newRow("empty search text ends by the limit") << "ab" << "" << "x" << "xab";
        // ß matches only ß: upper-case "SS" is not treated as the same letters.
        QTest::newRow("sharp s keeps length") << "Straße STRASSE" << "ß" << "ss" << "Strasse STRASSE";
    }
    void ersetzen()
    {
        QFETCH(QString, text);
        QFETCH(QString, suche);
        QFETCH(QString, ersatz);
        QFETCH(QString, ergebnis);
        const QString vorher = text;
        QCOMPARE(Ersetzen(text, suche, ersatz), ergebnis);
        // Ersetzen returns a new string and leaves its argument unchanged.
        QCOMPARE(text, vorher);
    }

    // gross is the GrossKlein result, which lowers all but each word's first letter; anfang is
    // Anfangsbuchstaben, which only raises first letters. Both keep built-in small words such as
    // "und" and "der" small, except as the first word.
    void grossKlein_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("anfang");
        QTest::newRow("small words") << "die alte MÜHLE und der see" << "Die Alte Mühle und der See"
                                     << "Die Alte MÜHLE und der See";
        QTest::newRow("file extension") << "BRIEF.TXT" << "Brief.txt" << "BRIEF.TXT";
        QTest::newRow("short extension raised") << "a.b" << "A.B" << "A.B";
        QTest::newRow("first word keeps capital") << "der weg" << "Der Weg" << "Der Weg";
        QTest::newRow("mixed case name") << "mcDONALD" << "Mcdonald" << "McDONALD";
        QTest::newRow("one character") << "ä" << "Ä" << "Ä";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("separators start words") << "hans-peter o'neil (bonn)/köln"
                                                << "Hans-Peter O'neil (Bonn)/Köln" << "Hans-Peter O'neil (Bonn)/Köln";
        QTest::newRow("small word next to punctuation keeps capital") << "haus und, hof" << "Haus Und, Hof"
                                                                      << "Haus Und, Hof";
        // A small word needs a blank on both sides, and the blank between two "und" is used up by
        // the first, so the second is capitalised.
        QTest::newRow("two equal small words share a blank") << "a und und b" << "A und Und B" << "A und Und B";
        // With no blank after it, a final small word is capitalised, as it is before a comma.
        QTest::newRow("small word at the end") << "gut und" << "Gut Und" << "Gut Und";
        QTest::newRow("sharp s not widened") << "STRAßE" << "Straße" << "STRAßE";
        QTest::newRow("micro sign kept") << "µm und mehr" << "µm und Mehr" << "µm und Mehr";
        QTest::newRow("control character separates") << "a\tb" << "A\tB" << "A\tB";
        QTest::newRow("folder path") << "/HOME/ANNA/QUENDRA" << "/Home/Anna/Quendra" << "/HOME/ANNA/QUENDRA";
        QTest::newRow("abbreviation b.") << "haus b. bonn" << "Haus b. Bonn" << "Haus b. Bonn";
    }
    void grossKlein()
    {
        QFETCH(QString, text);
        QFETCH(QString, gross);
        QFETCH(QString, anfang);
        // Clears ImmerKlein so that only the built-in small words apply.
        setImmerKlein(QString());
        QCOMPARE(GrossKlein(text), gross);
        QCOMPARE(Anfangsbuchstaben(text), anfang);
    }

    void grossKleinOwnSmallWords()
    {
        // The own words add to the built-in ones: "und" stays small, and "VAN" is lowered to
        // "van".
        setImmerKlein(QStringLiteral(" VAN , zu"));
        QCOMPARE(GrossKlein(QStringLiteral("ludwig VAN beethoven zu bonn und wien")),
                 QStringLiteral("Ludwig van Beethoven zu Bonn und Wien"));
        setImmerKlein(QString());
        // Without the setting, "VAN" is treated like any other word and becomes "Van".
        QCOMPARE(GrossKlein(QStringLiteral("ludwig VAN beethoven")), QStringLiteral("Ludwig Van Beethoven"));
    }

    void dosUmlaute()
    {
        // The DOS bytes of "äöüßÄÖÜ" as a file read through the Windows code page delivers them.
        QString text = platform::fromCp1252(QByteArray("M\x84rz \x94l \x81" "ber Fu\xe1 \x8e \x99 \x9a!"));
        const QString erwartet = QStringLiteral("März öl über Fuß Ä Ö Ü!");
        const QString kopie = text;
        QCOMPARE(DosUmlauteWandeln(QString(kopie)), erwartet);
        // DosUmlauteWandeln converts a variable passed to it in place and also returns the result.
        QCOMPARE(kopie, text); // a temporary leaves the source alone
        QCOMPARE(DosUmlauteWandeln(text), erwartet);
        QCOMPARE(text, erwartet); // the caller's variable is converted too
        const QString schon = QStringLiteral("Grüße äöü ÄÖÜ ß €");
        // Text that already has proper umlauts, ß and € comes back unchanged.
        QCOMPARE(DosUmlauteWandeln(schon), schon);
    }

    // True only for text "Richtig" or "true" in any case, or a value that rounds to 1 or -1;
    // rounding goes to even, so 0.5 gives 0 and 1.5 gives 2, both false.
    void istWahr_data()
    {
        QTest::addColumn<QVariant>("wert");
        QTest::addColumn<bool>("wahr");
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("number -1") << QVariant(-1) << true;
        QTest::newRow("Richtig") << QVariant(QStringLiteral("Richtig")) << true;
        QTest::newRow("TRUE") << QVariant(QStringLiteral("TRUE")) << true;
        QTest::newRow("True as written by the view settings") << QVariant(QStringLiteral("True")) << true;
        QTest::newRow("False") << QVariant(QStringLiteral("False")) << false;
        QTest::newRow("falsch") << QVariant(QStringLiteral("falsch")) << false;
        QTest::newRow("number 2") << QVariant(2) << false;
        QTest::newRow("number 0") << QVariant(0) << false;
        QTest::newRow("ja") << QVariant(QStringLiteral("ja")) << false;
        QTest::newRow("empty text") << QVariant(QStringLiteral("")) << false;
        QTest::newRow("empty value") << QVariant() << false;
        QTest::newRow("1.4 rounds to 1") << QVariant(1.4) << true;
        QTest::newRow("0.5 rounds to even 0") << QVariant(0.5) << false;
        QTest::newRow("1.5 rounds to even 2") << QVariant(1.5) << false;
        QTest::newRow("-1 as text with blanks") << QVariant(QStringLiteral(" -1 ")) << true;
        QTest::newRow("text not wholly a number") << QVariant(QStringLiteral("1x")) << false;
        QTest::newRow("boolean true") << QVariant(true) << true;
        QTest::newRow("boolean false") << QVariant(false) << false;
        // A number far beyond the integer range counts as false.
        QTest::newRow("huge number") << QVariant(1e300) << false;
    }
    void istWahr()
    {
        QFETCH(QVariant, wert);
        QFETCH(bool, wahr);
        QCOMPARE(IstWahr(wert), wahr);
    }

    // A good address has exactly one @, a dot after it, no trailing dot, no blanks, umlauts, ß or
    // semicolons, and no http or ftp prefix in any case.
    void email_data()
    {
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<bool>("gut");
        QTest::newRow("name at host dot domain") << "anna.berg@beispiel.de" << true;
        QTest::newRow("no dot after @") << "anna.berg@beispiel" << false;
        QTest::newRow("ends in dot") << "anna@beispiel.de." << false;
        QTest::newRow("two @") << "anna@berg@beispiel.de" << false;
        QTest::newRow("blank") << "anna berg@beispiel.de" << false;
        QTest::newRow("umlaut") << "jürgen@beispiel.de" << false;
        QTest::newRow("sharp s") << "strauß@beispiel.de" << false;
        QTest::newRow("too short") << "a@" << false;
        QTest::newRow("http") << "HTTP://anna@beispiel.de" << false;
        QTest::newRow("ftp") << "ftp://x@beispiel.de" << false;
        QTest::newRow("no @") << "beispiel.de" << false;
        QTest::newRow("semicolon") << "a;b@beispiel.de" << false;
        QTest::newRow("empty") << "" << false;
    }
    void email()
    {
        QFETCH(QString, adresse);
        QFETCH(bool, gut);
        QCOMPARE(EmailPruefen(adresse), gut);
    }

    void hinweisJahre()
    {
        // The marker is twelve characters long; HinweisJahreErgaenzen inserts the first year and a
        // dash when a year directly follows it.
        const QString marke = QString::fromUtf16(HinweisMarke);
        QCOMPARE(marke.size(), 12);
        const QString erstes = QString::fromUtf16(HinweisErstesJahr);
        QCOMPARE(HinweisJahreErgaenzen(marke + QStringLiteral("2026 Quendra")),
                 marke + erstes + QStringLiteral("-2026 Quendra"));
        const QString fertig = marke + erstes + QStringLiteral("-2026 Quendra");
        QCOMPARE(HinweisJahreErgaenzen(fertig), fertig);
        // Without the marker, or with the range already present, the text is returned unchanged.
        QCOMPARE(HinweisJahreErgaenzen(QStringLiteral("Freeware 2026")), QStringLiteral("Freeware 2026"));
    }

    // Runs of separators yield no empty parts; every character of trenner is a separator and
    // matched by exact case; an empty trenner selects the default set.
    void zerlegen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QStringList>("teile");
        QTest::newRow("runs of separators") << ";;a;;b" << ";" << QStringList{"a", "b"};
        QTest::newRow("default separators") << " a/b,c;d|e\tf\ng\rh " << "" << QStringList{"a", "b", "c", "d", "e", "f", "g", "h"};
        QTest::newRow("pipe list") << "1T|2T|1W|" << "|" << QStringList{"1T", "2T", "1W"};
        QTest::newRow("star list") << "Feiertag.dci*astro.dci" << "*" << QStringList{"Feiertag.dci", "astro.dci"};
        QTest::newRow("several separators") << "a*b|c" << "*|" << QStringList{"a", "b", "c"};
        QTest::newRow("blank kept inside with other separator") << "Bonn; 50,73 ;7.1" << ";"
                                                                << QStringList{"Bonn", " 50,73 ", "7.1"};
        QTest::newRow("separators are exact") << "aXbxc" << "x" << QStringList{"aXb", "c"};
        QTest::newRow("empty text") << "" << ";" << QStringList{};
        QTest::newRow("only separators") << ";;;" << ";" << QStringList{};
    }
    void zerlegen()
    {
        QFETCH(QString, text);
        QFETCH(QString, trenner);
        QFETCH(QStringList, teile);
        // Leftovers of an earlier, longer call must not survive.
        Zerlegen(QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12"));
        QCOMPARE(Zerlegen(text, trenner), int(teile.size()));
        QCOMPARE(TeilAnzahl, int(teile.size()));
        // Teil counts from 1 to 99, and every slot past the count must be empty even after the
        // twelve-token call.
        for (int i = 1; i <= 99; ++i)
            QCOMPARE(Teil[i], i <= teile.size() ? teile[i - 1] : QString());
    }

    void zerlegenHandsBackDefaultSeparators()
    {
        QString trenner;
        // trenner is passed by reference: an empty one comes back filled with the default set,
        // while a given one is left as it was.
        QCOMPARE(Zerlegen(QString(), trenner), 0);
        QCOMPARE(trenner, QStringLiteral(" /,;|\t\n\r"));
        QString eigene = QStringLiteral("|");
        Zerlegen(QStringLiteral("a|b"), eigene);
        QCOMPARE(eigene, QStringLiteral("|"));
    }

    void zerlegenKeepsTheLastOfTooManyTokens()
    {
        QStringList woerter;
        for (int i = 1; i <= 120; ++i)
            woerter << QStringLiteral("w%1").arg(i);
        // With 120 tokens the count stops at 99: slots 1 to 98 hold w1 to w98, slot 99 holds the
        // final token w120, and w99 to w119 are dropped.
        QCOMPARE(Zerlegen(woerter.join(u','), QStringLiteral(",")), 99);
        QCOMPARE(TeilAnzahl, 99);
        QCOMPARE(Teil[98], QStringLiteral("w98"));
        QCOMPARE(Teil[99], QStringLiteral("w120"));
    }

    // Values are red + 256 * green + 65536 * blue: hellrot is 255 + 128 * 256 + 128 * 65536 =
    // 8421631, orange 255 + 128 * 256 = 33023. Names ignore case, and number text is parsed; a
    // leading blank or an unknown name gives 0.
    void farbe_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("wert");
        QTest::newRow("Rot") << "Rot" << qint64(255);
        QTest::newRow("number text") << "255" << qint64(255);
        QTest::newRow("leading blank is no name") << " rot" << qint64(0);
        QTest::newRow("unknown name") << "lila" << qint64(0);
        QTest::newRow("weiß is light grey") << "WEIß" << qint64(192 + 256 * 192 + 65536 * 192);
        QTest::newRow("hellweiß is white") << "hellweiß" << qint64(16777215);
        QTest::newRow("blau") << "blau" << qint64(16711680);
        QTest::newRow("hellblau as blau") << "hellblau" << qint64(16711680);
        QTest::newRow("grün") << "Grün" << qint64(65280);
        QTest::newRow("cyan") << "cyan" << qint64(128 * 256 + 128 * 65536);
        QTest::newRow("hellrot") << "hellrot" << qint64(8421631);
        QTest::newRow("orange") << "orange" << qint64(33023);
        QTest::newRow("gelb") << "gelb" << qint64(65535);
        QTest::newRow("hellmagenta") << "hellmagenta" << qint64(255 + 255 * 65536);
        QTest::newRow("default green as number") << "65280" << qint64(65280);
    }
    void farbe()
    {
        QFETCH(QString, name);
        QFETCH(qint64, wert);
        QCOMPARE(FarbeAusName(name), wert);
    }

    void caseKeepsLengthAndCodePage()
    {
        // Case changes keep the length and stay within Windows-1252: ß stays ß in upper case, µ is
        // unchanged, and ÿ becomes Ÿ.
        QCOMPARE(GrossText(QStringLiteral("straße µ ÿ")), QStringLiteral("STRAßE µ Ÿ"));
        // Ž and Œ, letters of the same code page, are lowered to ž and œ.
        QCOMPARE(KleinText(QStringLiteral("ÄÖÜ Ž Œ")), QStringLiteral("äöü ž œ"));
    }
};

QTEST_GUILESS_MAIN(TstText)
#include "tst_text.moc"
