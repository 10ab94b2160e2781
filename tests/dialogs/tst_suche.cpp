// Wildcard patterns, the cyclic search over the display lines and the search history.
#include "base/codec.h"
#include "base/ini.h"
#include "base/listen.h"
#include "base/paths.h"
#include "dialogs/suche.h"
#include "testsupport.h"

#include <QtTest>

// Runs MusterPasst, MusterMaskieren, ZeileSuchen and the search history through fixed cases.
class TstSuche : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot.
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    void muster_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("muster");
        QTest::addColumn<bool>("passt");
        QTest::newRow("Fragezeichen") << "am 13.05." << "*1?.05*" << true;
        QTest::newRow("Fragezeichen Buchstabe") << "am 1x.05." << "*1?.05*" << true;
        // '?' stands for exactly one character of any kind, so "1.05" lacks the character between
        // 1 and ".05".
        QTest::newRow("Fragezeichen braucht ein Zeichen") << "am 1.05." << "*1?.05*" << false;
        QTest::newRow("Raute Ziffer") << "kw 7" << "*kw #*" << true;
        QTest::newRow("Raute keine Ziffer") << "kw x" << "*kw #*" << false;
        // A star may match nothing, so "**" matches the empty text. "arzt*10" fails on " uhr"
        // because the whole text must be matched.
        QTest::newRow("Stern leer") << "" << "**" << true;
        QTest::newRow("Stern mittendrin") << "arzt um 10" << "arzt*10" << true;
        QTest::newRow("Stern ohne Rest") << "arzt um 10 uhr" << "arzt*10" << false;
        QTest::newRow("Liste") << "b" << "[abc]" << true;
        QTest::newRow("Bereich") << "m" << "[a-z]" << true;
        QTest::newRow("Bereich ausserhalb") << "M" << "[a-z]" << false;
        QTest::newRow("nicht in Liste") << "x" << "[!abc]" << true;
        QTest::newRow("nicht in Liste, doch drin") << "a" << "[!abc]" << false;
        // Here an empty bracket pair uses up no character, so "a[]b" matches "ab".
        QTest::newRow("leere Klammer") << "ab" << "a[]b" << true;
        // A hyphen at the end of a list is a plain character, and a lone "]" outside a list is
        // literal.
        QTest::newRow("Bindestrich am Rand") << "-" << "[a-]" << true;
        QTest::newRow("schliessende Klammer allein") << "a]" << "a]" << true;
        // Here an unclosed bracket, and a reversed range such as "[z-a]", make the pattern match
        // nothing.
        QTest::newRow("offene Klammer ungueltig") << "[abc" << "*[abc*" << false;
        QTest::newRow("Bereich rueckwaerts ungueltig") << "m" << "[z-a]" << false;
        QTest::newRow("mit Fall") << "Arzt" << "arzt" << false;
        QTest::newRow("Umlaut") << "ärztin" << "*ä?zt*" << true;
        // Two hundred 'a's against seven stars and a closing 'b': no split can succeed, and the
        // row checks for false.
        QTest::newRow("viele Sterne") << QString(200, u'a') << "*a*a*a*a*a*a*b*" << false;
    }
    void muster()
    {
        QFETCH(QString, text);
        QFETCH(QString, muster);
        QFETCH(bool, passt);
        QCOMPARE(MusterPasst(text, muster), passt);
    }

    void maskieren()
    {
        // Each text holds pattern characters; once escaped, it must be a valid pattern that
        // matches the text itself.
        for (const QString &t : {QStringLiteral("Tag [1]"), QStringLiteral("a?c*#"), QStringLiteral("[!x]"),
                                 QStringLiteral("50% [Summe;0]")}) {
            QVERIFY2(MusterPasst(t, MusterMaskieren(t)), qPrintable(t));
            QVERIFY2(MusterGueltig(MusterMaskieren(t)), qPrintable(t));
        }
        // An escaped '?' must need a literal '?', and an escaped "[1]" a literal bracket pair, not
        // the digit alone.
        QVERIFY(!MusterPasst(QStringLiteral("abc"), MusterMaskieren(QStringLiteral("a?c"))));
        QVERIFY(!MusterPasst(QStringLiteral("Tag 1"), MusterMaskieren(QStringLiteral("Tag [1]"))));
    }

    void zeileSuchen_data()
    {
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<int>("ausgewaehlt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("richtung");
        QTest::addColumn<bool>("woertlich");
        QTest::addColumn<int>("gefunden");
        const QStringList abc{QStringLiteral("A Treffer"), QStringLiteral("B"), QStringLiteral("C Treffer")};
        // Direction 1 searches down and -1 searches up, wrapping at the ends and ignoring case; -1
        // as a result means no line was found.
        QTest::newRow("abwaerts hinter der Auswahl") << abc << 1 << "treffer" << 1 << false << 2;
        QTest::newRow("aufwaerts vor der Auswahl") << abc << 1 << "treffer" << -1 << false << 0;
        QTest::newRow("abwaerts ueber das Ende") << abc << 2 << "treffer" << 1 << false << 0;
        QTest::newRow("aufwaerts ueber den Anfang") << abc << 0 << "treffer" << -1 << false << 2;
        QTest::newRow("nur die Auswahl passt") << abc << 1 << "b" << 1 << false << 1;
        QTest::newRow("ohne Auswahl abwaerts") << abc << -1 << "treffer" << 1 << false << 0;
        QTest::newRow("ohne Auswahl aufwaerts") << abc << -1 << "treffer" << -1 << false << 2;
        QTest::newRow("nichts") << abc << 0 << "fehlt" << 1 << false << -1;
        QTest::newRow("leere Liste") << QStringList() << -1 << "a" << 1 << false << -1;
        QStringList gross{QStringLiteral("01.02.2026 ÄRZTIN Dr. Ömer"), QStringLiteral("13.05.2026 Zahnarzt")};
        // Case is ignored for umlauts too: "ärztin dr. ö" finds "ÄRZTIN Dr. Ömer".
        QTest::newRow("Umlaute in jedem Fall") << gross << -1 << "ärztin dr. ö" << 1 << false << 0;
        QTest::newRow("Muster im Suchtext") << gross << 0 << "1?.05" << 1 << false << 1;
        QTest::newRow("ungueltiges Muster findet nichts") << gross << -1 << "[zahn" << 1 << false << -1;
        const QStringList klammer{QStringLiteral("Tag 1 frei"), QStringLiteral("Tag [1] Zahnarzt")};
        QTest::newRow("Muster aus Daten wortwoertlich") << klammer << -1 << "Tag [1]" << 1 << true << 1;
        QTest::newRow("getipptes Muster") << klammer << -1 << "Tag [1]" << 1 << false << 0;
        // In literal mode, an unclosed bracket in the data is found as well.
        QTest::newRow("Daten mit offener Klammer") << klammer << -1 << "[1] Zahn" << 1 << true << 1;
    }
    void zeileSuchen()
    {
        QFETCH(QStringList, zeilen);
        QFETCH(int, ausgewaehlt);
        QFETCH(QString, text);
        QFETCH(int, richtung);
        QFETCH(bool, woertlich);
        QFETCH(int, gefunden);
        QCOMPARE(ZeileSuchen(zeilen, ausgewaehlt, text, richtung, woertlich), gefunden);
    }

    // The history of the search: one entry per text ignoring case, newest first, nine at most.
    void verlauf()
    {
        // Adding "Arzt" where "arzt" exists replaces the old entry, ignoring case, with the new
        // spelling first.
        QStringList v{QStringLiteral("arzt"), QStringLiteral("Bank")};
        QString text = QStringLiteral("Arzt");
        ZuletztBenutztListe(v, text, 9);
        QCOMPARE(v, (QStringList{QStringLiteral("Arzt"), QStringLiteral("Bank")}));
        v.clear();
        // Ten entries with a limit of nine: t10 is newest, t2 is oldest and t1 is dropped.
        for (int i = 1; i <= 10; ++i) {
            text = QStringLiteral("t%1").arg(i);
            ZuletztBenutztListe(v, text, 9);
        }
        QCOMPARE(v.size(), 9);
        QCOMPARE(v.first(), QStringLiteral("t10"));
        QCOMPARE(v.last(), QStringLiteral("t2"));
    }

    void verlaufInEinstellungen()
    {
        // Activates a scratch installation so that reading and writing the history go to its
        // settings.
        testsupport::Installation inst(false);
        inst.activate();
        QVERIFY(VerlaufLesen().isEmpty());
        VerlaufSchreiben({QStringLiteral("Arzt"), QStringLiteral("Größe")});
        // The history is stored under section Dorvel, key Suche, with ';' after each entry, the
        // last one included.
        QCOMPARE(inst.setting(QStringLiteral("Dorvel"), QStringLiteral("Suche")), QStringLiteral("Arzt;Größe;"));
        // A text holding ";" comes back as two entries; empty fields are skipped.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Suche"), QStringLiteral("a;b;;c;"));
        // The ';' inside "a;b" splits it, and the empty field between b and c is dropped.
        QCOMPARE(VerlaufLesen(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }
};

// Creates a QCoreApplication, with no GUI, for the test run.
QTEST_GUILESS_MAIN(TstSuche)
#include "tst_suche.moc"
