// The draw of the tips of the day with a fixed random sequence: the recent tips avoided,
// the list of recent tips written back, the forced first tip after 999 draws, and how a
// tip is made ready to show.
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/programm.h"
#include "entry/tipps.h"

#include "testsupport.h"

#include <QtTest>

using Zahlen = QList<double>;

// Every test gets a new installation in init that is dropped in cleanup, so a Tips.Bot written by
// one test never reaches the next.
class TstTipps : public QObject
{
    Q_OBJECT

  private:
    std::unique_ptr<testsupport::Installation> m_inst;

    QString datei() const { return m_inst->app + QStringLiteral("/Tips.Bot"); }

  private slots:
    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->activate();
        VersionErmitteln();
    }

    void cleanup() { m_inst.reset(); }

    void ziehen_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        // The random values are handed out in turn and start again from the first when they run
        // out.
        QTest::addColumn<Zahlen>("zufall");
        QTest::addColumn<int>("nummer");
        QTest::addColumn<QString>("zuletzt");
        // This is how many random values the draw is expected to ask for.
        QTest::addColumn<int>("zuege");

        const QByteArray drei = "[Tips]\r\nAnzahl=3\r\nTip0001=Eins\r\nTip0002=Zwei\r\nTip0003=Drei\r\n";
        // 0.0 and 0.5 hit tips 1 and 2, which are both in the recent list, so 0.99 picks tip 3.
        // Tip 3 goes to the front of the list and the oldest entry, .0001, drops out.
        QTest::newRow("nur Tipp 3 ist frei") << drei + "Zuletzt=.0002.0001\r\n"
                                             << Zahlen{0.0, 0.5, 0.99} << 3 << ".0003.0002" << 3;
        // Without a recent list the first value counts, and the two-entry list is filled up with
        // .0000.
        QTest::newRow("ohne Zuletzt") << drei << Zahlen{0.0} << 1 << ".0001.0000" << 1;
        // The last number needs r >= (N - 1) / (N - 0.5): with three tips 0.8.
        QTest::newRow("letzte Nummer: knapp darunter") << drei << Zahlen{0.79} << 2 << ".0002.0000" << 1;
        QTest::newRow("letzte Nummer: erreicht") << drei << Zahlen{0.801} << 3 << ".0003.0000" << 1;
        // 0.5 lands on tip 2, which has no text; that counts as a miss, and 0.9 then gives tip 3.
        QTest::newRow("leere Tipps sind Nieten") << QByteArray("[Tips]\r\nAnzahl=3\r\nTip0001=Eins\r\nTip0003=Drei\r\n")
                                                 << Zahlen{0.5, 0.9} << 3 << ".0003.0000" << 2;
        // With a single tip that is itself recent, every draw misses until the 999th. The list
        // then has no room left and is written empty rather than removed.
        QTest::newRow("ein Tipp: Zuletzt wird leer")
            << QByteArray("[Tips]\r\nAnzahl=1\r\nTip0001=Eins\r\nZuletzt=.0001\r\n") << Zahlen{0.3} << 1 << "" << 999;
        // Two tips keep one recent entry, so they alternate: 0.9 hits the recent tip 2 and 0.1
        // gives tip 1.
        QTest::newRow("zwei Tipps wechseln sich ab")
            << QByteArray("[Tips]\r\nAnzahl=2\r\nTip0001=Eins\r\nTip0002=Zwei\r\nZuletzt=.0002\r\n") << Zahlen{0.9, 0.1}
            << 1 << ".0001" << 2;
        QByteArray zwoelf = "[Tips]\r\nAnzahl=12\r\n";
        for (int i = 1; i <= 12; ++i)
            zwoelf += QStringLiteral("Tip%1=Tipp %2\r\n").arg(i, 4, 10, QLatin1Char('0')).arg(i).toLatin1();
        // The first three values land on listed tips and 0.96 reaches tip 12. The list keeps ten
        // entries, so .0010 drops off the end.
        QTest::newRow("zwölf Tipps, zehn zuletzt gezeigt")
            << zwoelf + "Zuletzt=.0001.0002.0003.0004.0005.0006.0007.0008.0009.0010\r\n"
            << Zahlen{0.0, 0.3, 0.7, 0.96} << 12 << ".0012.0001.0002.0003.0004.0005.0006.0007.0008.0009" << 4;
        // A count beyond every number is the largest one: the draw reaches far beyond the tips
        // present (void) and then finds tip 1.
        for (const char *anzahl : {"9999999999", "1e300", "2147483648"})
            QTest::newRow(qPrintable(QStringLiteral("Anzahl %1 gilt als die größte").arg(QLatin1String(anzahl))))
                << QByteArray("[Tips]\r\nAnzahl=") + anzahl + "\r\nTip0001=Eins\r\n" << Zahlen{0.5, 0.0} << 1
                << ".0001.0000" << 2;
        // Tips 3 to 5 are missing and tips 1 and 2 are recent, so all four values miss. After 999
        // draws tip 1 is taken anyway and put in front of the list.
        QTest::newRow("nach 999 Nieten Tipp 1, auch wenn er eben kam")
            << QByteArray("[Tips]\r\nAnzahl=5\r\nTip0001=Eins\r\nTip0002=Zwei\r\nZuletzt=.0001.0002\r\n")
            << Zahlen{0.0, 0.25, 0.5, 0.75} << 1 << ".0001.0001.0002" << 999;
    }

    void ziehen()
    {
        QFETCH(QByteArray, inhalt);
        QFETCH(Zahlen, zufall);
        QFETCH(int, nummer);
        QFETCH(QString, zuletzt);
        QFETCH(int, zuege);
        testsupport::writeFile(datei(), inhalt);
        int gezogen = 0;
        // gezogen counts how many random values TippZiehen asked for.
        const Tipp t = TippZiehen(datei(), [&] { return zufall[gezogen++ % zufall.size()]; });
        QVERIFY(t.gefunden);
        QCOMPARE(t.nummer, nummer);
        QCOMPARE(gezogen, zuege);
        // The default "fehlt" tells a missing key apart from one that was written empty.
        QCOMPARE(IniLesen(datei(), QStringLiteral("Tips"), QStringLiteral("Zuletzt"), QStringLiteral("fehlt")),
                 zuletzt);
        // The list of recent tips keeps the rest of the file.
        QVERIFY(testsupport::readFile(datei()).startsWith("[Tips]\r\nAnzahl="));
    }

    void keineTipps_data()
    {
        QTest::addColumn<QByteArray>("inhalt");
        QTest::newRow("keine Datei") << QByteArray();
        // A count of 0, a missing count, 0.4 (which rounds to 0) and negative counts all offer no
        // tip, even though Tip0001 is present.
        QTest::newRow("Anzahl 0") << QByteArray("[Tips]\r\nAnzahl=0\r\nTip0001=Eins\r\n");
        QTest::newRow("Anzahl fehlt") << QByteArray("[Tips]\r\nTip0001=Eins\r\n");
        QTest::newRow("Anzahl 0,4 gerundet") << QByteArray("[Tips]\r\nAnzahl=0.4\r\nTip0001=Eins\r\n");
        QTest::newRow("Anzahl -3e9") << QByteArray("[Tips]\r\nAnzahl=-3e9\r\nTip0001=Eins\r\n");
        QTest::newRow("Anzahl -1e300") << QByteArray("[Tips]\r\nAnzahl=-1e300\r\nTip0001=Eins\r\n");
    }

    void keineTipps()
    {
        QFETCH(QByteArray, inhalt);
        if (!inhalt.isEmpty())
            testsupport::writeFile(datei(), inhalt);
        const Tipp t = TippZiehen(datei(), [] { return 0.0; });
        QVERIFY(!t.gefunden);
        // Nothing is written into a file that offers no tips.
        QCOMPARE(testsupport::readFile(datei()), inhalt);
    }

    void kopfUndFrage()
    {
        // Both {major} and {MAJOR} become the major version, written with two digits and a leading
        // zero.
        testsupport::writeFile(datei(), "[Tips]\r\nAnzahl=1\r\nTip0001=Eins\r\nHeader=Neu in {major} und {MAJOR}\r\n");
        Tipp t = TippZiehen(datei(), [] { return 0.0; });
        const QString haupt = QStringLiteral("%1").arg(VersionHaupt(), 2, 10, QLatin1Char('0'));
        QCOMPARE(t.titel, QStringLiteral("Neu in ") + haupt + QStringLiteral(" und ") + haupt);
        QCOMPARE(t.frage, QStringLiteral("???"));
        testsupport::writeFile(datei(), "[Tips]\r\nAnzahl=1\r\nTip0001=Eins\r\nFrage=Schon gewusst?\r\n");
        t = TippZiehen(datei(), [] { return 0.0; });
        QCOMPARE(t.titel, QStringLiteral("Willkommen"));
        QCOMPARE(t.frage, QStringLiteral("Schon gewusst?"));
    }

    void aufbereiten_data()
    {
        QTest::addColumn<QString>("roh");
        QTest::addColumn<QString>("text");
        // The outer blanks go, "~" becomes a blank line, and a period is added unless the text
        // already ends in ".", "?" or "!".
        QTest::newRow("Absatz und Punkt") << "  Erster Satz~zweiter Satz  "
                                          << "Erster Satz\n\nzweiter Satz.";
        QTest::newRow("Frage") << "Schon probiert?"
                               << "Schon probiert?";
        QTest::newRow("Ausruf") << "Probieren Sie es!"
                                << "Probieren Sie es!";
        QTest::newRow("Punkt bleibt einer") << "Fertig."
                                            << "Fertig.";
        // CR LF from the file stays as it is; only the period is added.
        QTest::newRow("Zeilenumbruch aus der Datei") << "Eins\r\nZwei"
                                                     << "Eins\r\nZwei.";
    }

    void aufbereiten()
    {
        QFETCH(QString, roh);
        QFETCH(QString, text);
        QCOMPARE(TippAufbereiten(roh), text);
    }

    void adresse()
    {
        // {url} is replaced by WebAdresse(), and the sentence still gets its closing period.
        QCOMPARE(TippAufbereiten(QStringLiteral("Neues unter {url}")),
                 QStringLiteral("Neues unter ") + WebAdresse() + u'.');
    }
};

QTEST_GUILESS_MAIN(TstTipps)
#include "tst_tipps.moc"
