// The small editors' logic: zoom status and geometry, formula takes, character sets.
#include "base/codec.h"
#include "dialogs/formelassistent.h"
#include "dialogs/sonderzeichen.h"
#include "dialogs/zoomtext.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

// Each test gets a fresh installation, so a formeln file written in formelDatei does not reach
// other tests.
class TstEingabehilfen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

private slots:
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
    }

    // --- zoom editor ---------------------------------------------------------------------
    void zoomStatus_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("tipp");
        QTest::addColumn<QString>("prozent");
        // Six characters, with CR and LF counted as two; caret 4 is the start of the second line.
        const QString zwei = QStringLiteral("ab\r\ncd");
        QTest::newRow("Anfang") << zwei << 0 << 1024 << " 1. Zeile,  1 / 6 Zeichen " << "1. Zeile   1 / 6 Zeichen" << "1%";
        QTest::newRow("vor dem Umbruch") << zwei << 2 << 1024 << " 1. Zeile,  3 / 6 Zeichen " << "1. Zeile   3 / 6 Zeichen" << "1%";
        QTest::newRow("Anfang der zweiten Zeile") << zwei << 4 << 1024 << " 2. Zeile,  5 / 6 Zeichen "
                                                  << "2. Zeile   5 / 6 Zeichen" << "1%";
        QTest::newRow("hinter dem c") << zwei << 5 << 1024 << " 2. Zeile,  6 / 6 Zeichen " << "2. Zeile   6 / 6 Zeichen" << "1%";
        // The position shown is caret plus one but never more than the length, so carets 5 and 6
        // both show 6 / 6.
        QTest::newRow("am Ende") << zwei << 6 << 1024 << " 2. Zeile,  6 / 6 Zeichen " << "2. Zeile   6 / 6 Zeichen" << "1%";
        // Empty text shows "keine Eingaben" and 0%; with a limit of 0, the "ohne Grenze" row gets
        // no percentage text at all.
        QTest::newRow("leer") << QString() << 0 << 1024 << "keine Eingaben" << "keine Eingaben" << "0%";
        QTest::newRow("halb voll") << QString(512, u'x') << 10 << 1024 << " 1. Zeile,  11 / 512 Zeichen "
                                   << "1. Zeile   11 / 512 Zeichen" << "50%";
        QTest::newRow("ohne Grenze") << QStringLiteral("x") << 0 << 0 << " 1. Zeile,  1 / 1 Zeichen "
                                     << "1. Zeile   1 / 1 Zeichen" << "";
    }
    void zoomStatus()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, max);
        QFETCH(QString, position);
        QFETCH(QString, tipp);
        QFETCH(QString, prozent);
        const ZoomStatus s = ZoomStatusTexte(text, caret, max);
        QCOMPARE(s.position, position);
        QCOMPARE(s.positionTipp, tipp);
        QCOMPARE(s.prozent, prozent);
    }

    void zoomGeometrie()
    {
        // The window is shrunk to 90% (9000 to 8100, 6000 to 5400) and stays centred: 100 + 900/2
        // = 550 and 100 + 600/2 = 400.
        QCOMPARE(ZoomGeometrie(QRect(100, 100, 9000, 6000), QSize(19200, 16200)), QRect(550, 400, 8100, 5400));
        // Held on the screen: pulled in at the right and bottom, negative places become 0.
        QCOMPARE(ZoomGeometrie(QRect(15000, 12000, 9000, 6000), QSize(19200, 16200)), QRect(11100, 10800, 8100, 5400));
        // -3000 + 450 = -2550, which is raised to 0.
        QCOMPARE(ZoomGeometrie(QRect(-3000, -2000, 9000, 6000), QSize(19200, 16200)), QRect(0, 0, 8100, 5400));
    }

    void zoomSchrift()
    {
        // The steps walk a fixed list and stop at its ends.
        QCOMPARE(ZoomSchriftKleiner(12), 11.0);
        QCOMPARE(ZoomSchriftGroesser(12), 13.0);
        // 15 is not in the list, so the step from 14 goes straight to 16.
        QCOMPARE(ZoomSchriftGroesser(14), 16.0);
        // A size between two steps goes to the neighbouring step: 13.5 gives 13 when made smaller
        // and 14 when made larger.
        QCOMPARE(ZoomSchriftKleiner(13.5), 13.0);
        QCOMPARE(ZoomSchriftGroesser(13.5), 14.0);
        QCOMPARE(ZoomSchriftKleiner(6), 6.0);
        // Sizes at or below 6 are not made smaller, and sizes at or above 72 are not made larger.
        QCOMPARE(ZoomSchriftKleiner(3), 3.0);
        QCOMPARE(ZoomSchriftGroesser(72), 72.0);
        QCOMPARE(ZoomSchriftGroesser(100), 100.0);
        double g = 6;
        for (int i = 0; i < 40; ++i)
            g = ZoomSchriftGroesser(g);
        QCOMPARE(g, 72.0);

        // Stored sizes are in hundredths: "1350" is 13.5; text that is not a number, zero and
        // negative values all give 0.0.
        QCOMPARE(ZoomGespeicherteGroesse(QStringLiteral("1300")), 13.0);
        QCOMPARE(ZoomGespeicherteGroesse(QStringLiteral("1350")), 13.5);
        QCOMPARE(ZoomGespeicherteGroesse(QStringLiteral("abc")), 0.0);
        QCOMPARE(ZoomGespeicherteGroesse(QStringLiteral("0")), 0.0);
        QCOMPARE(ZoomGespeicherteGroesse(QStringLiteral("-500")), 0.0);
        QCOMPARE(ZoomGroesseAlsText(13.5), QStringLiteral("1350"));
        QCOMPARE(ZoomGroesseAlsText(12), QStringLiteral("1200"));
    }

    // --- formula assistant ---------------------------------------------------------------
    void formelVorlagen()
    {
        const QStringList v = FormelVorlagen();
        // Thirteen template lines; in each, the formula comes before the tab and the description
        // after it.
        QCOMPARE(v.size(), 13);
        QCOMPARE(v.at(0), QStringLiteral("{Diff:}\tDifferenz in automatisch skalierter Form"));
        QCOMPARE(v.at(5), QStringLiteral("{DiffJa2:}\tDifferenz in Jahren ohne Ausgabe von »Jahre«"));
        QCOMPARE(v.at(6), QString());
        QCOMPARE(v.at(7), QStringLiteral("{ZyklusZähler:1}\tZählt die Zyklen des Termins"));
        QCOMPARE(v.at(11), QStringLiteral("[1+1;0.00]\tBerechnung mit Formatierung"));
        QCOMPARE(v.at(12), QString());
        // Which takes each built-in line offers.
        const QList<bool> ohne{true, true, true, true, true, true, false, true, false, true, true, true, false};
        const QList<bool> mit{true, true, true, true, true, true, false, false, false, false, false, false, false};
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(FormelOhneDatumMoeglich(v.at(i)), ohne.at(i));
            QCOMPARE(FormelMitDatumMoeglich(v.at(i)), mit.at(i));
        }
        QCOMPARE(FormelTeil(QStringLiteral("ohne Tab")), QStringLiteral("ohne Tab"));
        QCOMPARE(FormelTeil(QStringLiteral("a\tb\tc")), QStringLiteral("a"));
        // A ":}" that appears only after the tab does not count, because only the formula part is
        // checked.
        QVERIFY(!FormelMitDatumMoeglich(QStringLiteral("{x}\tmit :} nur in der Beschreibung")));
    }

    void formelTabstopps_data()
    {
        QTest::addColumn<int>("breitesteFormel");
        QTest::addColumn<QList<int>>("stopps");
        // These fixed stops stay up to a width of 52; from 53 on, every stop moves by width minus
        // 52, so the first stop is at width plus 8: 53 gives 61 and 130 gives 138.
        const QList<int> fest{60, 220, 320, 480, 580, 680, 780, 880, 980, 1080};
        QTest::newRow("ohne Formel") << 0 << fest;
        QTest::newRow("schmale Formeln") << 52 << fest;
        QTest::newRow("eben zu breit") << 53 << QList<int>{61, 221, 321, 481, 581, 681, 781, 881, 981, 1081};
        QTest::newRow("breite Formel") << 130 << QList<int>{138, 298, 398, 558, 658, 758, 858, 958, 1058, 1158};
    }

    // The first stop lies behind the widest formula; the others keep their distances.
    void formelTabstopps()
    {
        QFETCH(int, breitesteFormel);
        QFETCH(QList<int>, stopps);
        QCOMPARE(FormelTabstopps(breitesteFormel), stopps);
    }

    void formelUebernahme_data()
    {
        QTest::addColumn<QString>("zeile");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("ergebnis");
        // The formula part is taken with a trailing blank; a date goes after each ":" and before
        // its "}".
        QTest::newRow("ohne Datum") << "{Diff:}\tx" << QString() << "{Diff:} ";
        QTest::newRow("mit Datum") << "{Diff:}\tx" << "24.12.2001" << "{Diff:24.12.2001} ";
        QTest::newRow("zweimal") << "{DiffTa:} ({DiffWt:})\tx" << "01.06.2001" << "{DiffTa:01.06.2001} ({DiffWt:01.06.2001}) ";
        QTest::newRow("Berechnung") << "[1+1;0]\tBerechnung mit Formatierung" << QString() << "[1+1;0] ";
        QTest::newRow("ohne Tab") << "{j}" << QString() << "{j} ";
    }
    void formelUebernahme()
    {
        QFETCH(QString, zeile);
        QFETCH(QString, datum);
        QFETCH(QString, ergebnis);
        QCOMPARE(FormelUebernahme(zeile, datum), ergebnis);
    }

    void formelDatei()
    {
        // With no formeln file, the list is just the templates.
        QVERIFY(FormelDateiZeilen().isEmpty());
        QCOMPARE(FormelListe(), FormelVorlagen());
        // Found whatever its case; every line taken unchanged, empty ones too.
        testsupport::writeFile(inst->app + QStringLiteral("/formeln.TXT"),
                               platform::toCp1252(u"{DiffJa:} Jahre\tAlter\tin Jahren\r\n\r\nohne Tab\r\n{Ä:}\tÜmlaut\n"));
        const QStringList z = FormelDateiZeilen();
        QCOMPARE(z, (QStringList{QStringLiteral("{DiffJa:} Jahre\tAlter\tin Jahren"), QString(), QStringLiteral("ohne Tab"),
                                 QStringLiteral("{Ä:}\tÜmlaut")}));
        // The 4 file lines come after the 13 templates, starting at index 13.
        QCOMPARE(FormelListe().size(), 17);
        QCOMPARE(FormelListe().at(13), z.at(0));
    }

    void formelStartZeile_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<int>("zeile");
        QTest::newRow("Vorgabe") << "0" << 0;
        QTest::newRow("Zeile 11") << "10" << 10;
        QTest::newRow("letzte") << "12" << 12;
        QTest::newRow("hinter der Liste") << "13" << 0;
        QTest::newRow("weit dahinter") << "400" << 0;
        QTest::newRow("keine Zahl") << "abc" << 0;
        QTest::newRow("minus eins") << "-1" << 0;
        QTest::newRow("darunter") << "-7" << 0;
    }
    void formelStartZeile()
    {
        QFETCH(QString, gespeichert);
        QFETCH(int, zeile);
        // With 13 lines, a stored index from 0 to 12 is kept; anything out of range or not a
        // number gives 0.
        QCOMPARE(FormelStartZeile(gespeichert, 13), zeile);
    }

    // --- special characters ---------------------------------------------------------------
    void sonderzeichenAlle()
    {
        const QString alle = SonderzeichenAlle();
        // 162 characters with no ASCII digits or letters, starting with the blank.
        QCOMPARE(alle.size(), 162);
        QCOMPARE(alle.at(0), QChar(u' '));
        QCOMPARE(alle.at(1), QChar(u'!'));
        QVERIFY(alle.contains(u'€'));
        QVERIFY(alle.contains(u';'));
        QVERIFY(alle.contains(u'ß'));
        for (QChar c : alle) {
            QVERIFY(!(c >= u'0' && c <= u'9'));
            QVERIFY(!(c >= u'A' && c <= u'Z'));
            QVERIFY(!(c >= u'a' && c <= u'z'));
        }
        // Code order of the Windows code page.
        const QByteArray codes = platform::toCp1252(alle);
        // Strictly rising CP1252 bytes mean each character appears once, in code-page order, and
        // the last one is byte 255.
        for (qsizetype i = 1; i < codes.size(); ++i)
            QVERIFY(quint8(codes.at(i - 1)) < quint8(codes.at(i)));
        QCOMPARE(quint8(codes.back()), quint8(255));
    }

    void sonderzeichenSaetze()
    {
        const QStringList s = SonderzeichenSaetze();
        QCOMPARE(s.size(), 7);
        QStringList namen;
        for (const QString &e : s)
            namen << SonderzeichenSatzName(e);
        QCOMPARE(namen, (QStringList{"Alle", "Deutsch", "Dänisch", "Spanisch", "Zeichen", "Zahlen", "Paarweise"}));
        // The name is padded with blanks, and the characters follow after ";".
        QCOMPARE(s.at(1), QStringLiteral("Deutsch     ") + QString(29, u' ') + QStringLiteral(";äÄöÖüÜß"));
        // The characters of "Alle" begin with a blank and hold ";" themselves.
        QCOMPARE(SonderzeichenAusEintrag(s.at(0)), SonderzeichenAlle());
        QCOMPARE(SonderzeichenAusEintrag(s.at(5)), QStringLiteral("+-±×·•÷<«=»>¼½¾¹²³%‰øØ°~¶"));
        QCOMPARE(SonderzeichenAusEintrag(s.at(6)), QStringLiteral("«»{}[]“”"));
        // Each list entry is a blank followed by the character; reading it back gives only the
        // character.
        const QStringList liste = SonderzeichenListe(SonderzeichenAusEintrag(s.at(1)));
        QCOMPARE(liste.size(), 7);
        QCOMPARE(liste.first(), QStringLiteral(" ä"));
        QCOMPARE(SonderzeichenAusListe(liste.last()), QStringLiteral("ß"));
        // The blank character itself survives the round trip, so the blank prefix is not confused
        // with the character.
        QCOMPARE(SonderzeichenAusListe(SonderzeichenListe(SonderzeichenAlle()).first()), QStringLiteral(" "));
    }
};

// Runs without a GUI; these tests call only the editors' logic functions.
QTEST_GUILESS_MAIN(TstEingabehilfen)
#include "tst_eingabehilfen.moc"
