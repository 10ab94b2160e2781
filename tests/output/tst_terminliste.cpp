// The byte-based appointment table: lines, header, columns, new dates and the sort.
#include "base/codec.h"
#include "output/terminliste.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <numeric>

class TstTerminliste : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("zeilen");
        QTest::addColumn<QString>("kopf");
        QTest::newRow("CR LF") << QByteArray("K\r\na\r\nb\r\n") << QStringList{"a", "b"} << "K";
        QTest::newRow("LF, no final line end") << QByteArray("K\na\nb") << QStringList{"a", "b"} << "K";
        QTest::newRow("lone CR stays") << QByteArray("K\r\na\rb\r\n") << QStringList{"a\rb"} << "K";
        QTest::newRow("empty lines kept") << QByteArray("K\r\n\r\na\r\n\r\n") << QStringList{"", "a", ""} << "K";
        QTest::newRow("header only") << QByteArray("K") << QStringList() << "K";
        QTest::newRow("empty") << QByteArray() << QStringList() << "";
        QTest::newRow("Windows-1252") << QByteArray("K\r\nGr\xfc\xdf" "e \x80\r\n") << QStringList{"Grüße €"} << "K";
    }
    void lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, zeilen);
        QFETCH(QString, kopf);
        QByteArray k;
        QCOMPARE(Terminliste::ausBytes(bytes, &k).zeilen(), zeilen);
        QCOMPARE(platform::fromCp1252(k), kopf);
        // A mapped file gives the same.
        const QString pfad = inst.root.path() + "/liste.dvl";
        testsupport::writeFile(pfad, bytes);
        Terminliste l;
        QVERIFY(Terminliste::ausDatei(pfad, l, &k));
        QCOMPARE(l.zeilen(), zeilen);
        QCOMPARE(platform::fromCp1252(k), kopf);
        // Without a header every line belongs to the table.
        QCOMPARE(Terminliste::ausBytes(bytes).size(), zeilen.size() + (bytes.isEmpty() ? 0 : 1));
    }

    void missingFile()
    {
        Terminliste l;
        QVERIFY(!Terminliste::ausDatei(inst.root.path() + "/fehlt.dvl", l));
        QVERIFY(!Terminliste::ausDatei(inst.root.path(), l));
    }

    void columnsAndDate()
    {
        Terminliste l = Terminliste::ausZeilen({"20010501 3T 2W  Mo        1J  Anna   Text  ", "2001", "20010231x"});
        QCOMPARE(l.datum(0), QDate(2001, 5, 1));
        QCOMPARE(l.feld(0, 8, 4), QByteArrayView(" 3T"));
        QCOMPARE(l.roh(0, 12, 4), QByteArrayView("2W  "));
        QCOMPARE(l.feld(0, 16, 10), QByteArrayView("Mo"));
        QCOMPARE(l.feld(0, 37, -1), QByteArrayView("Text"));
        QCOMPARE(l.feld(0, 60, -1), QByteArrayView());
        QVERIFY(!l.datum(1).isValid());
        QVERIFY(!l.datum(2).isValid());
        QCOMPARE(l.feld(1, 8, 4), QByteArrayView());

        // A new date shows in the line; the rest stays as it was.
        l.datumSetzen(0, QDate(2027, 12, 24));
        QCOMPARE(l.datum(0), QDate(2027, 12, 24));
        QCOMPARE(l.zeile(0), "20271224 3T 2W  Mo        1J  Anna   Text  ");
        // A line without a date of its own gets none.
        l.datumSetzen(1, QDate(2027, 12, 24));
        QCOMPARE(l.zeile(1), "2001");
    }

    // Columns 1-8 read as QDate reads "yyyyMMdd": leap years, month lengths, no year 0.
    void dateColumns_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::newRow("first day") << "00010101";
        QTest::newRow("year 0") << "00000101";
        QTest::newRow("last day") << "99991231";
        QTest::newRow("calendar reform") << "15821010";
        QTest::newRow("leap 2000") << "20000229";
        QTest::newRow("no leap 1900") << "19000229";
        QTest::newRow("leap 2024") << "20240229";
        QTest::newRow("no leap 2026") << "20260229";
        QTest::newRow("day 31 of a short month") << "20260431";
        QTest::newRow("day 0") << "20260100";
        QTest::newRow("month 13") << "20261301";
        QTest::newRow("month 0") << "20260001";
        QTest::newRow("blank in it") << "2026 101";
    }
    void dateColumns()
    {
        QFETCH(QString, kopf);
        const Terminliste l = Terminliste::ausZeilen({kopf + " Text"});
        QCOMPARE(l.datum(0), QDate::fromString(kopf, QStringLiteral("yyyyMMdd")));
    }

    // The merge of moved lines gives the same order as a full stable sort by the rule.
    void sortMatchesReference_data()
    {
        QTest::addColumn<QString>("fuellung");
        QTest::addColumn<bool>("undatiert"); // some lines without a date
        const QString gemeinsam = QStringLiteral(" 1M  1M  Okt,Nov   1J  Alle   Saisonhinweis: ");
        QTest::newRow("short lines") << QString() << true;
        // Lines that agree far beyond the date, as the lines of one day often do.
        QTest::newRow("long common part") << gemeinsam << true;
        // Only dated lines: the lines of each day are ordered on their own.
        QTest::newRow("short lines, all dated") << QString() << false;
        QTest::newRow("long common part, all dated") << gemeinsam << false;
    }
    void sortMatchesReference()
    {
        QFETCH(QString, fuellung);
        QFETCH(bool, undatiert);
        QRandomGenerator zufall(4711);
        const QStringList teile{"a", "B", "b", "Ä", "ä", " ", "-", "1", "z", "É"};
        QStringList zeilen;
        for (int i = 0; i < 400; ++i) {
            QString z;
            if (undatiert && i % 37 == 0)
                z = "kein datum";
            else
                z = QDate(2026, 1, 1).addDays(zufall.bounded(20)).toString("yyyyMMdd");
            if (i % 3 == 0)
                z += fuellung;
            else if (i % 3 == 1)
                z += fuellung.left(zufall.bounded(int(fuellung.size()) + 1));
            for (int k = 0; k < 3; ++k)
                z += teile[zufall.bounded(teile.size())];
            zeilen << z;
        }
        const auto klein = [](const QString &s) {
            QByteArray b = platform::toCp1252(s);
            for (char &c : b)
                c = char(Terminliste::klein(static_cast<unsigned char>(c)));
            return b;
        };
        QStringList erwartet = zeilen;
        std::stable_sort(erwartet.begin(), erwartet.end(),
                         [&](const QString &a, const QString &b) { return klein(a) < klein(b); });

        Terminliste voll = Terminliste::ausZeilen(zeilen);
        voll.sortieren();
        QCOMPARE(voll.zeilen(), erwartet);

        // A sorted table with a few lines given new dates: only those move.
        Terminliste l = Terminliste::ausZeilen(erwartet);
        std::vector<qsizetype> bewegt;
        QStringList neu = erwartet;
        for (qsizetype i = 0; i < l.size(); i += 23) {
            if (!l.datum(i).isValid())
                continue;
            l.datumSetzen(i, l.datum(i).addDays(9));
            neu[i] = l.zeile(i);
            bewegt.push_back(i);
        }
        std::stable_sort(neu.begin(), neu.end(), [&](const QString &a, const QString &b) { return klein(a) < klein(b); });
        l.sortieren(bewegt);
        QCOMPARE(l.zeilen(), neu);

        // An unsorted rest falls back to the full sort.
        Terminliste u = Terminliste::ausZeilen(zeilen);
        u.sortieren({0});
        QCOMPARE(u.zeilen(), erwartet);
    }

    // Tables as the entry program writes them (by date, then by message): the full sort and
    // the sort after some lines were given new dates both give the order of a plain stable
    // sort by vergleichen.
    void sortMatchesStableSort_data()
    {
        QTest::addColumn<QStringList>("felder");    // columns 9-37, one picked per line
        QTest::addColumn<QStringList>("meldungen"); // message parts, three per line
        QTest::addColumn<int>("tage");
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("sonderzeilen"); // also short and undated lines
        const QStringList gleich{QStringLiteral(" 1M  1M  Okt,Nov   1J  Alle   ")};
        const QStringList verschieden{QStringLiteral(" 1M  1M  Okt,Nov   1J  Alle   "),
                                      QStringLiteral(" 1m  1M  okt,nov   1J  alle   "),
                                      QStringLiteral(" 3T  -   Mo        1W  Bernd  "),
                                      QStringLiteral(" 3t  -   Mo        1w  BERND  "),
                                      QStringLiteral("-   -   Ä         -   Änne   "),
                                      QStringLiteral("-   -   ä         -   änne   ")};
        // Letters around the ranges the lowering treats alike, and the high codes.
        const QStringList zeichen{"a", "A", "z", "Z", "@", "[", "`", "{", "ä", "Ä", "é", "É", "ß", "€", " ", "1"};
        // Messages equal over their first 32 bytes and more, different later.
        const QStringList lang{"Saisonhinweis: 07:15 Laufgruppe am Stadtpark", "saisonhinweis: 07:15 LAUFGRUPPE am Stadtpark",
                               "Saisonhinweis: 07:15 Laufgruppe am Stadtpark (2)", "Saisonhinweis: 07:15 Laufgruppe am Stadtpärk"};
        QTest::newRow("equal far beyond column 40") << gleich << lang << 5 << 300 << false;
        QTest::newRow("case and umlauts in the columns") << verschieden << zeichen << 8 << 400 << false;
        QTest::newRow("case and umlauts, special lines") << verschieden << zeichen << 8 << 400 << true;
        QTest::newRow("long messages, special lines") << verschieden << lang << 20 << 400 << true;
        QTest::newRow("many lines a day") << verschieden << zeichen << 2 << 900 << false;
        QTest::newRow("one line a day") << verschieden << zeichen << 400 << 200 << false;
        QTest::newRow("zero bytes and short fields") << QStringList{"", " ", "x", QString(QChar(0))}
                                                     << QStringList{"", "a", "A", QString(QChar(0)), QString(QChar(1))}
                                                     << 3 << 300 << true;
    }
    void sortMatchesStableSort()
    {
        QFETCH(QStringList, felder);
        QFETCH(QStringList, meldungen);
        QFETCH(int, tage);
        QFETCH(int, anzahl);
        QFETCH(bool, sonderzeilen);
        QRandomGenerator zufall(815);
        const QDate erster(2027, 11, 14);
        QStringList zeilen;
        for (int i = 0; i < anzahl; ++i) {
            // Every second day stays empty, so moved lines also land on days of their own.
            QString z = erster.addDays(2 * zufall.bounded(tage)).toString("yyyyMMdd");
            z += felder[zufall.bounded(felder.size())];
            for (int k = 0; k < 3; ++k)
                z += meldungen[zufall.bounded(meldungen.size())];
            if (sonderzeilen && i % 17 == 0)
                z = z.left(zufall.bounded(40)); // short, down to no date at all
            else if (sonderzeilen && i % 29 == 0)
                z = QStringList{"kein Datum", "20270231 x", "2027121", "2027-12-01 x"}[zufall.bounded(4)] + z.mid(10);
            zeilen << z;
        }
        std::stable_sort(zeilen.begin(), zeilen.end(), [](const QString &a, const QString &b) {
            return a.left(8) != b.left(8) ? a.left(8) < b.left(8) : a.mid(37) < b.mid(37);
        });
        const auto referenz = [](const Terminliste &l) {
            std::vector<qsizetype> folge(size_t(l.size()));
            std::iota(folge.begin(), folge.end(), 0);
            std::stable_sort(folge.begin(), folge.end(), [&](qsizetype a, qsizetype b) { return l.vergleichen(a, b) < 0; });
            QStringList r;
            for (qsizetype i : folge)
                r << l.zeile(i);
            return r;
        };

        Terminliste voll = Terminliste::ausZeilen(zeilen);
        const QStringList erwartet = referenz(voll);
        voll.sortieren();
        QCOMPARE(voll.zeilen(), erwartet);
        Terminliste ohne = Terminliste::ausZeilen(zeilen);
        ohne.sortieren({});
        QCOMPARE(ohne.zeilen(), erwartet);

        // Some lines moved on: onto days with lines, onto empty days, past the last day.
        Terminliste l = Terminliste::ausZeilen(zeilen);
        std::vector<qsizetype> bewegt;
        for (qsizetype i = 3; i < l.size(); i += 11) {
            if (!l.datum(i).isValid())
                continue;
            l.datumSetzen(i, l.datum(i).addDays(zufall.bounded(1, 2 * tage + 10)));
            bewegt.push_back(i);
        }
        const QStringList nachher = referenz(l);
        l.sortieren(bewegt);
        QCOMPARE(l.zeilen(), nachher);

        // A moved line behind which the rest is out of day order.
        std::reverse(zeilen.begin(), zeilen.end());
        Terminliste r = Terminliste::ausZeilen(zeilen);
        const QStringList rueckwaerts = referenz(r);
        r.sortieren({r.size() - 1});
        QCOMPARE(r.zeilen(), rueckwaerts);
    }
};

QTEST_GUILESS_MAIN(TstTerminliste)
#include "tst_terminliste.moc"
