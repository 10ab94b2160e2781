// The printer: positions in centimetres with a movable origin, lazy jobs, errors that
// wait for the caller's report, and the PDF device with its numbered files.
#include "base/dialog.h"
#include "base/druckvorgabe.h"
#include "base/gui/drucker.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

QStringList pdfDateien(const QString &ordner)
{
    return QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

} // namespace

class TstDrucker : public QObject
{
    Q_OBJECT

    QStringList boxen;
    std::unique_ptr<QTemporaryDir> tmp;

private slots:
    void init()
    {
        boxen.clear();
        tmp = std::make_unique<QTemporaryDir>();
        qputenv("QUENDRA_WINDIR", tmp->path().toLocal8Bit());
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            return platform::defaultAnswer(flags);
        });
        PresetNameSetzen(QString());
    }

    void cleanup()
    {
        qunsetenv("QUENDRA_DRUCK_PDF");
        Printer().Zuruecksetzen();
        platform::setMsgBoxHandler({});
    }

    // The print position, line ends and line breaks inside the text, with the origin moved
    // by margins: the device gets positions from the printable corner.
    void positionen()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        d.setScaleLeft(-1.5);
        d.setScaleTop(-2);
        d.setCurrentX(0);
        d.setCurrentY(0);
        d.PrintOhneZeilenende(QStringLiteral("ab"));     // 10 pt: 0.2 cm per character
        QCOMPARE(d.CurrentX(), 0.4);
        QCOMPARE(d.CurrentY(), 0.0);
        d.Print(QStringLiteral("c"));
        QCOMPARE(d.CurrentX(), -1.5);                     // left edge of the page
        QCOMPARE(d.CurrentY(), 0.5);                      // one line of 10 pt
        d.setCurrentX(1);
        d.Print(QStringLiteral("x\r\ny\rz\nw"));
        QCOMPARE(d.CurrentY(), 2.5);

        const auto t = a.textSchritte();
        QCOMPARE(a.texte(), (QStringList{"ab", "c", "x", "y", "z", "w"}));
        QCOMPARE(t[0].x, 1.5);
        QCOMPARE(t[0].y, 2.0);
        QCOMPARE(t[1].x, 1.9);
        QCOMPARE(t[2].x, 2.5);
        QCOMPARE(t[2].y, 2.5);
        for (int i = 3; i < 6; ++i) {
            QCOMPARE(t[i].x, 0.0);
            QCOMPARE(t[i].y, 2.5 + 0.5 * (i - 2));
        }
        QCOMPARE(d.TextWidth(QStringLiteral("abc\r\nabcdef")), 1.2);
        QCOMPARE(d.TextHeight(QStringLiteral("Ay")), 0.5);
        QCOMPARE(d.ScaleWidth(), 20.0);
        d.setOrientation(2);
        QCOMPARE(d.ScaleWidth(), 28.0);
        QCOMPARE(d.ScaleHeight(), 20.0);
        d.Linie(0, 0, 3, 4);
        QCOMPARE(d.CurrentX(), 3.0);
        QCOMPARE(d.CurrentY(), 4.0);
        QCOMPARE(a.schritte.last().x2, 4.5);
        QCOMPARE(a.schritte.last().y2, 6.0);
    }

    // A job starts at its first output and is named by the preset; a job without output
    // leaves nothing; copies are jobs of their own.
    void auftraege()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        d.Print();
        d.NewPage();
        d.EndDoc();
        QCOMPARE(a.auftraege, 0);
        QVERIFY(a.schritte.isEmpty());

        PresetNameSetzen(QStringLiteral("Dorvel_Terminliste"));
        d.Print(QStringLiteral(" "));
        QVERIFY(d.AuftragOffen());
        d.NewPage();
        QCOMPARE(d.CurrentY(), 0.0);
        d.Print(QStringLiteral("zwei"));
        d.EndDoc();
        d.AuftragBenennen(QStringLiteral("Fehlerprotokoll"));
        d.Rechteck(0, 0, 1, 1, true);
        d.EndDoc();
        d.Print(QStringLiteral("drei"));
        d.EndDoc();
        QCOMPARE(a.auftraege, 3);
        QCOMPARE(a.beendet, 3);
        QCOMPARE(a.auftragsNamen,
                 (QStringList{"Dorvel_Terminliste", "Fehlerprotokoll", "Dorvel_Terminliste"}));
        QCOMPARE(a.textSchritte(1).last().seite, 2);
    }

    // A line that would pass the bottom of the printable area goes onto a new page.
    void seitenumbruch()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        d.setScaleTop(-2);
        d.setCurrentY(0);
        for (int i = 1; i <= 60; ++i)
            d.Print(QStringLiteral("Zeile %1").arg(i));
        d.EndDoc();
        QCOMPARE(a.auftraege, 1);
        const auto t = a.textSchritte();
        QCOMPARE(t.size(), 60);
        QCOMPARE(t[51].seite, 1);              // device y 2.0 .. 27.5: 52 lines
        QCOMPARE(t[52].seite, 2);
        QCOMPARE(t[52].y, 0.0);                // the page's top edge
        for (const auto &s : t)
            QVERIFY(s.y + 0.5 <= 28.0 + 1e-9);
    }

    // A step that fails aborts the job, skips the rest and is reported once by the caller.
    void fehler_data()
    {
        QTest::addColumn<bool>("beimBeginnen");
        QTest::newRow("job refused") << true;
        QTest::newRow("job ends in error") << false;
    }
    void fehler()
    {
        QFETCH(bool, beimBeginnen);
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        (beimBeginnen ? a.fehlerBeimBeginnen : a.fehlerBeimBeenden) = 482;
        d.Print(QStringLiteral("eins"));
        d.Print(QStringLiteral("zwei"));
        d.EndDoc();
        d.Print(QStringLiteral("drei"));
        d.EndDoc();
        QCOMPARE(d.Fehler(), 482);
        QCOMPARE(a.beendet, 0);
        QCOMPARE(a.texte().contains(QStringLiteral("drei")), false);

        QCOMPARE(d.FehlerMelden(QStringLiteral("Fehler beim Drucken.")), 5);
        QCOMPARE(d.FehlerMelden(QStringLiteral("Fehler beim Drucken.")), 0);
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].contains(QStringLiteral("Fehler beim Drucken.")));
        QVERIFY(boxen[0].contains(QStringLiteral("Druckerfehler (482)")));

        d.Print(QStringLiteral("wieder"));
        d.EndDoc();
        QCOMPARE(a.beendet, 1);
        QCOMPARE(d.Fehler(), 0);
    }

    // The PDF device: one numbered file per job, numbered on from the highest file there,
    // A4 in both orientations, text that pdftotext finds, nothing for an empty job.
    void pdf()
    {
        const QString ordner = tmp->path() + QStringLiteral("/Ausdrucke");
        qputenv("QUENDRA_DRUCK_PDF", ordner.toLocal8Bit());
        Drucker &d = Printer();
        d.Zuruecksetzen();
        QCOMPARE(d.DeviceName(), QStringLiteral("PDF-Datei"));
        QCOMPARE(d.Geraete().size(), 1);
        QVERIFY(!d.GeraetWaehlen(QStringLiteral("Irgendein Drucker")));
        QCOMPARE(d.DeviceName(), QStringLiteral("PDF-Datei"));
        QVERIFY(qAbs(d.ScaleWidth() - 20.0) < 0.01);
        QVERIFY(qAbs(d.ScaleHeight() - 28.7) < 0.01);
        d.setFontSize(10);
        const double h = d.TextHeight(QStringLiteral("Ay"));
        QVERIFY2(h > 0.3 && h < 0.6, qPrintable(QString::number(h)));
        QVERIFY(d.TextWidth(QStringLiteral("MMMM")) > d.TextWidth(QStringLiteral("iiii")));

        d.EndDoc();
        QVERIFY(pdfDateien(ordner).isEmpty());

        testsupport::writeFile(ordner + QStringLiteral("/0041-alt.pdf"), "%PDF");
        PresetNameSetzen(QStringLiteral("Dorvel/Test"));
        d.Print(QStringLiteral("Erste Seite äöü"));
        d.NewPage();
        d.Print(QStringLiteral("Zweite Seite"));
        d.EndDoc();
        d.setOrientation(2);
        d.Print(QStringLiteral("Quer"));
        d.EndDoc();
        QCOMPARE(d.Fehler(), 0);
        QCOMPARE(pdfDateien(ordner), (QStringList{"0041-alt.pdf", "0042-Dorvel_Test.pdf", "0043-Dorvel_Test.pdf"}));

        const QString erste = ordner + QStringLiteral("/0042-Dorvel_Test.pdf");
        const QString text = testsupport::pdfText(erste);
        QVERIFY2(text.contains(QStringLiteral("Erste Seite äöü")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Zweite Seite")));
        const QString info = testsupport::pdfInfo(erste);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))), qPrintable(info));
        QVERIFY(info.contains(QStringLiteral("(A4)")));
        const QString quer = testsupport::pdfInfo(ordner + QStringLiteral("/0043-Dorvel_Test.pdf"));
        QVERIFY2(quer.contains(QRegularExpression(QStringLiteral("Page size:\\s+84\\d(\\.\\d+)? x 595"))), qPrintable(quer));
    }

    // A file named by hand with a huge number: the next job is numbered one above it, as far
    // as numbers are counted, never with a number that ran over.
    void pdfGrosseNummer_data()
    {
        QTest::addColumn<QString>("vorhanden");
        QTest::addColumn<QString>("neu");
        QTest::newRow("largest int") << "2147483647-alt.pdf" << "2147483648-Dorvel_Test.pdf";
        QTest::newRow("largest 64-bit number") << "9223372036854775807-alt.pdf" << "1000000000000000-Dorvel_Test.pdf";
        QTest::newRow("beyond any number") << "123456789012345678901234567890-alt.pdf"
                                           << "1000000000000000-Dorvel_Test.pdf";
    }
    void pdfGrosseNummer()
    {
        QFETCH(QString, vorhanden);
        QFETCH(QString, neu);
        const QString ordner = tmp->path() + QStringLiteral("/Ausdrucke");
        qputenv("QUENDRA_DRUCK_PDF", ordner.toLocal8Bit());
        testsupport::writeFile(ordner + u'/' + vorhanden, "%PDF");
        Drucker &d = Printer();
        d.Zuruecksetzen();
        PresetNameSetzen(QStringLiteral("Dorvel/Test"));
        d.Print(QStringLiteral("Seite"));
        d.EndDoc();
        QCOMPARE(d.Fehler(), 0);
        QStringList erwartet{vorhanden, neu};
        erwartet.sort();
        QCOMPARE(pdfDateien(ordner), erwartet);
    }

    // A PDF folder that cannot be made is a printer error, reported by the caller.
    void pdfOrdnerFehlt()
    {
        testsupport::writeFile(tmp->path() + QStringLiteral("/datei"), "x");
        qputenv("QUENDRA_DRUCK_PDF", (tmp->path() + QStringLiteral("/datei/unter")).toLocal8Bit());
        Drucker &d = Printer();
        d.Zuruecksetzen();
        d.Print(QStringLiteral("nichts"));
        d.EndDoc();
        QVERIFY(d.Fehler() != 0);
        QCOMPARE(d.FehlerMelden(QStringLiteral("Kontext.")), 5);
        QCOMPARE(boxen.size(), 1);
    }
};

QTEST_MAIN(TstDrucker)
#include "tst_drucker.moc"
