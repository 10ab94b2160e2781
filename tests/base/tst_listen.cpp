// List helpers on plain lists: separated texts, duplicates, the history of recent texts
// and lists read from files.
#include "base/codec.h"
#include "base/listen.h"
#include "testsupport.h"

#include <QtTest>

class TstListen : public QObject
{
    Q_OBJECT

private slots:
    void alsText_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QString>("text");
        // An empty separator means ';'. Every entry, including the last and any empty one, is
        // followed by the separator, so an empty list gives an empty text.
        QTest::newRow("two") << QStringList{"a", "b"} << "" << "a;b;";
        QTest::newRow("own separator") << QStringList{"Alle", "Büro"} << "|" << "Alle|Büro|";
        QTest::newRow("empty entry kept") << QStringList{"a", "", "b"} << ";" << "a;;b;";
        QTest::newRow("empty list") << QStringList{} << ";" << "";
    }
    void alsText()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, trenner);
        QFETCH(QString, text);
        QCOMPARE(ListeAlsText(liste, trenner), text);
    }

    void ausText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trenner");
        QTest::addColumn<QStringList>("liste");
        // Reading drops empty fields, ends the last field without a final separator, and keeps
        // blanks as text.
        QTest::newRow("empty fields skipped") << "a;;b;" << "" << QStringList{"a", "b"};
        QTest::newRow("empty text") << "" << ";" << QStringList{};
        QTest::newRow("no final separator") << "x*y" << "*" << QStringList{"x", "y"};
        QTest::newRow("blanks are text") << " ; a" << ";" << QStringList{" ", " a"};
    }
    void ausText()
    {
        QFETCH(QString, text);
        QFETCH(QString, trenner);
        QFETCH(QStringList, liste);
        // The list starts with a stale entry to show that reading replaces the contents rather
        // than appending; the return value is the new size.
        QStringList l{QStringLiteral("alt")};
        QCOMPARE(ListeAusText(l, text, trenner), int(liste.size()));
        QCOMPARE(l, liste);
        // The round trip of a list without empty entries.
        QCOMPARE(ListeAusText(l, ListeAlsText(l, trenner), trenner), int(liste.size()));
        QCOMPARE(l, liste);
    }

    void doppelte()
    {
        // Duplicates are compared with case, so B and b both stay, and each first occurrence keeps
        // its place.
        QStringList l{"a", "B", "a", "b", "B"};
        DoppelteEntfernen(l);
        QCOMPARE(l, (QStringList{"a", "B", "b"}));
    }

    void zuletztBenutzt_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QStringList>("ergebnis");
        // The text goes to the top, any entry equal to it ignoring case leaves the list, and the
        // list is cut to max; in this row only Y and x remain.
        QTest::newRow("duplicate ignoring case") << QStringList{"x", "y", "z"} << "Y" << 3 << QStringList{"Y", "x"};
        QTest::newRow("new text") << QStringList{"x", "y", "z"} << "w" << 3 << QStringList{"w", "x", "y"};
        QTest::newRow("moved to the top") << QStringList{"a", "b", "c", "d"} << "c" << 9
                                          << QStringList{"c", "a", "b", "d"};
        QTest::newRow("short list, no empty entries") << QStringList{"a"} << "b" << 9 << QStringList{"b", "a"};
        // The new spelling replaces the stored one, umlauts included: ÄRGER gives way to ärger.
        QTest::newRow("umlauts ignoring case") << QStringList{"ÄRGER", "x"} << "ärger" << 9
                                               << QStringList{"ärger", "x"};
    }
    void zuletztBenutzt()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QStringList, ergebnis);
        QCOMPARE(ZuletztBenutztListe(liste, text, max), int(ergebnis.size()));
        QCOMPARE(liste, ergebnis);
        // text itself is left as passed and becomes the new first entry.
        QCOMPARE(text, ergebnis.first());
    }

    // Lines of a Windows-1252 file, empty ones included, appended; the name ignoring case.
    void ausDatei()
    {
        QTemporaryDir tmp;
        testsupport::writeFile(tmp.path() + QStringLiteral("/Formeln.txt"),
                               platform::toCp1252(u"Größe\r\n\r\nzwei\nletzte\r\n"));
        QStringList l{QStringLiteral("vorher")};
        // The mixed-case name finds Formeln.txt. CRLF and LF both end a line, the empty line
        // stays, and the lines go after the existing entry.
        QCOMPARE(ListeAusDatei(l, tmp.path() + QStringLiteral("/formeln.TXT")), 0);
        QCOMPARE(l, (QStringList{"vorher", "Größe", "", "zwei", "letzte"}));
        // A missing file also returns 0 and adds nothing, so the return value does not tell the
        // two cases apart.
        QCOMPARE(ListeAusDatei(l, tmp.path() + QStringLiteral("/fehlt.txt")), 0);
        QCOMPARE(l.size(), 5);
    }
};

QTEST_MAIN(TstListen)
#include "tst_listen.moc"
