// Text in a box on the printer, the footer line and the list print, on the recording
// device (10 pt: 0.2 cm per character, 0.5 cm per line; page 20 x 28 cm).
#include "base/clock.h"
#include "base/dialog.h"
#include "base/druckvorgabe.h"
#include "base/gui/drucker.h"
#include "base/gui/drucktext.h"
#include "base/gui/listendruck.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

QString schritt(const DruckAufzeichnung::Schritt &s)
{
    return QStringLiteral("%1;%2;%3").arg(s.x, 0, 'f', 2).arg(s.y, 0, 'f', 2).arg(s.text);
}

// Turns the text steps that the recording gives for auftrag into such strings, in recorded order;
// auftrag defaults to 0.
QStringList schritte(const DruckAufzeichnung &a, int auftrag = 0)
{
    QStringList l;
    for (const auto &s : a.textSchritte(auftrag))
        l << schritt(s);
    return l;
}

} // namespace

// Tests for boxed text, the footer, list headings and the list print, run on the recording device
// or, where QUENDRA_DRUCK_PDF is set before Zuruecksetzen, on the PDF device. init and cleanup run
// around each slot, so every slot starts with a fresh installation, a fixed clock and an empty box
// log.
class TstDruckText : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Every message box shown during a slot, as title|text, so tests can count reports and check
    // their wording.
    QStringList boxen;

private slots:
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // A fixed clock, so the footer date and the &[Datum] and &[ZEIT] tokens give the same text
        // on every run, such as 09:05 in listenKopf.
        platform::setClock([] { return QDateTime(QDate(2026, 12, 17), QTime(9, 5, 0)); });
        boxen.clear();
        // Records each box and answers with the default for its flags instead of showing a dialog,
        // so no slot waits for input.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            return platform::defaultAnswer(flags);
        });
    }
    void cleanup()
    {
        // Unset before Zuruecksetzen, since a reset with QUENDRA_DRUCK_PDF set chooses the PDF
        // device, as listeAlsPdf relies on; the next slot then starts on the recording device.
        qunsetenv("QUENDRA_DRUCK_PDF");
        platform::setClock({});
        platform::setMsgBoxHandler({});
        Printer().Zuruecksetzen();
    }

    void textAnDrucker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QStringList>("gedruckt");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("textDanach");

        // At 0.2 cm per character, "Hallo " is 6 characters, 1.2 cm, so "Welt" starts at 1.0 + 1.2
        // = 2.2 on the same line.
        QTest::newRow("fits") << "Hallo Welt" << 1.0 << 1.0 << 10.0 << 20.0
                              << QStringList{"1.00;1.00;Hallo ", "2.20;1.00;Welt"} << "" << "";
        // With right at 3.0 the box is 2 cm wide; "Welt" would end at 2.2 + 0.8 = 3.0, and the row
        // expects it on the next line, 0.5 cm lower and back at left.
        QTest::newRow("wraps at left") << "Hallo Welt" << 1.0 << 1.0 << 3.0 << 20.0
                                       << QStringList{"1.00;1.00;Hallo ", "1.00;1.50;Welt"} << "" << "";
        // Each CR LF goes back to left and down one line; the double CR LF leaves y 2.0 empty, so
        // "ef" lands at 2.5.
        QTest::newRow("CR LF starts the line at left") << "ab\r\ncd\r\n\r\nef" << 2.0 << 1.0 << 10.0 << 20.0
                                                       << QStringList{"2.00;1.00;ab", "2.00;1.50;cd", "2.00;2.50;ef"}
                                                       << "" << "";
        // The line at y 2.0 would end at 2.5, the bottom, and is not printed. The unprinted rest
        // "drei vier" is returned, while text afterwards holds only "vier".
        QTest::newRow("stops before the bottom") << "eins zwei drei vier" << 1.0 << 1.0 << 3.0 << 2.5
                                                 << QStringList{"1.00;1.00;eins ", "1.00;1.50;zwei "} << "drei vier"
                                                 << "vier";
        // Lines break after a hyphen. "Dampf-" would end at 2.2 + 1.2 = 3.4, still left of 3.5,
        // yet the row expects it on the second line.
        QTest::newRow("hyphens break") << "Donau-Dampf-Schiff" << 1.0 << 1.0 << 3.5 << 20.0
                                       << QStringList{"1.00;1.00;Donau-", "1.00;1.50;Dampf-", "1.00;2.00;Schiff"} << ""
                                       << "";
        // "Riesenwort" is 2 cm, wider than the 1 cm box; it is printed whole, one line down at y
        // 1.5, and is not cut into pieces.
        QTest::newRow("a long word is not split") << "Riesenwort" << 1.0 << 1.0 << 2.0 << 20.0
                                                  << QStringList{"1.00;1.50;Riesenwort"} << "" << "";
        // Empty text prints nothing and returns an empty rest.
        QTest::newRow("empty") << "" << 1.0 << 1.0 << 10.0 << 20.0 << QStringList{} << "" << "";
        // In a box 0.5 cm high at 27 nothing is printed; the whole text is returned and text keeps
        // only "zwei".
        QTest::newRow("box full at once") << "eins zwei" << 0.0 << 27.0 << 10.0 << 27.5 << QStringList{}
                                          << "eins zwei" << "zwei";
    }
    void textAnDrucker()
    {
        QFETCH(QString, text);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, right);
        QFETCH(double, bottom);
        QFETCH(QStringList, gedruckt);
        QFETCH(QString, rest);
        QFETCH(QString, textDanach);
        DruckAufzeichnung &a = DruckerAufzeichnen();
        // The return value is the unprinted rest; text is passed by reference and checked after
        // the call against textDanach.
        QCOMPARE(TextAnDrucker(text, left, top, right, bottom), rest);
        QCOMPARE(text, textDanach);
        QCOMPARE(schritte(a), gedruckt);
    }

    // Negative edges, or edges not beyond left and top, become the page's and are written
    // back; negative left and top keep the print position.
    void kanten_data()
    {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("right");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<QString>("erster");
        // With all four edges negative, printing starts at the current position 3, 4 set below,
        // and right and bottom come back as the page's 19 and 27.
        QTest::newRow("negative") << -1.0 << -1.0 << -1.0 << -1.0 << "3.00;4.00;a";
        // Here only right, which is not beyond left, and bottom, which is not above top, are
        // replaced; left 2 and top 5 are used as given.
        QTest::newRow("not beyond left and top") << 2.0 << 5.0 << 2.0 << 4.0 << "2.00;5.00;a";
    }
    void kanten()
    {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, right);
        QFETCH(double, bottom);
        QFETCH(QString, erster);
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Printer().setCurrentX(3);
        Printer().setCurrentY(4);
        QString text = QStringLiteral("a");
        QCOMPARE(TextAnDrucker(text, left, top, right, bottom), QString());
        QCOMPARE(right, 19.0);  // ScaleWidth - 1
        QCOMPARE(bottom, 27.0); // ScaleHeight - 2 lines of "Ay"
        QCOMPARE(schritte(a), QStringList{erster});
        // One character is 0.2 cm, so CurrentX ends at the start + 0.2: 3.2 from the kept
        // position, 2.2 from left 2.
        QCOMPARE(Printer().CurrentX(), erster.startsWith(u'3') ? 3.2 : 2.2);
    }

    // A printer that fails is reported once per call, with the routine's own context.
    void textFehler()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        // The job is refused at its start. TextAnDrucker reports this itself with its own context
        // text and returns an empty rest, and the error is cleared after the report, so Fehler
        // reads 0.
        a.fehlerBeimBeginnen = 482;
        QString text = QStringLiteral("eins zwei drei");
        double l = 1, t = 1, r = 10, b = 20;
        QCOMPARE(TextAnDrucker(text, l, t, r, b), QString());
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].contains(QStringLiteral("Fehler bei der Textformatierung.")));
        QCOMPARE(Printer().Fehler(), 0);
    }

    void fusszeile_data()
    {
        QTest::addColumn<QString>("wert"); // "-": key missing
        QTest::addColumn<bool>("gedruckt");
        // [Dorvel] Fusszeile in Quendra.ini switches the footer: a missing key, "1" and "00" print
        // it, and in these rows only "0" stops it, so "00" does not count as zero.
        QTest::newRow("missing") << "-" << true;
        QTest::newRow("1") << "1" << true;
        QTest::newRow("00") << "00" << true;
        QTest::newRow("0") << "0" << false;
    }
    void fusszeile()
    {
        QFETCH(QString, wert);
        QFETCH(bool, gedruckt);
        if (wert != QStringLiteral("-"))
            testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"),
                                   "[Dorvel]\r\nFusszeile=" + wert.toLatin1() + "\r\n");
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        // The font, colour and origin set here do not last: after the call the font is Arial 6,
        // neither bold nor italic, in every row, whether printed or not.
        d.setSchrift(QStringLiteral("Courier New"), 14, true, false);
        d.setForeColor(Qt::red);
        d.setScaleTop(-2);
        // 1.5 is the footer's x, and the step is checked at x 1.5.
        DruckFusszeile(1.5);
        QCOMPARE(d.FontName(), QStringLiteral("Arial"));
        QCOMPARE(d.FontSize(), 6.0);
        QVERIFY(!d.FontItalic());
        QVERIFY(!d.FontBold());
        if (!gedruckt) {
            QVERIFY(a.schritte.isEmpty());
            return;
        }
        const auto t = a.textSchritte();
        QCOMPARE(t.size(), 1);
        QCOMPARE(t[0].text, QStringLiteral("Quendras-Dorvel 4 · Ausdruck vom 17.12.2026"));
        QCOMPARE(t[0].x, 1.5);
        QCOMPARE(t[0].y, 28 - 2.5 * 0.3); // bottom band of the page, whatever the origin
        // The footer itself is printed italic, 6 pt and black, even though the font read back
        // afterwards is not italic and the colour set before was red.
        QVERIFY(t[0].kursiv);
        QCOMPARE(t[0].groesse, 6.0);
        QCOMPARE(t[0].farbe, QColor(Qt::black));
    }

    void listenKopf_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QString>("erwartet");
        // Token names match in any case. Page 3 comes from the second argument, and the time is
        // the fixed clock's hour and minute with two digits each.
        QTest::newRow("tokens any case") << "Liste &[seite] vom &[Datum] um &[ZEIT]" << "Liste 3 vom 17.12.2026 um 09:05";
        // Text without &[ tokens comes back unchanged.
        QTest::newRow("none") << "Dorvel" << "Dorvel";
    }
    void listenKopf()
    {
        QFETCH(QString, kopf);
        QFETCH(QString, erwartet);
        QCOMPARE(ListenKopf(kopf, 3), erwartet);
    }

    // Font rules of the list print, the heading on the first page and a list without entries.
    void listeDruckenSchrift_data()
    {
        QTest::addColumn<QString>("schrift");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<QString>("erwarteteSchrift");
        QTest::addColumn<double>("erwarteteGroesse");
        QTest::newRow("given") << "Courier New" << 12.0 << "Courier New" << 12.0;
        // An empty font name and size 4 give Arial 10 in this row.
        QTest::newRow("empty name, size 4") << "" << 4.0 << "Arial" << 10.0;
    }
    void listeDruckenSchrift()
    {
        QFETCH(QString, schrift);
        QFETCH(double, groesse);
        QFETCH(QString, erwarteteSchrift);
        QFETCH(double, erwarteteGroesse);
        DruckAufzeichnung &a = DruckerAufzeichnen();
        // Bold set before the call does not carry over: the heading and the lines are checked not
        // bold.
        Printer().setFontBold(true);
        ListeDrucken({QStringLiteral("eins"), QStringLiteral("zwei")}, QStringLiteral("Liste &[seite] vom &[Datum]"),
                     schrift, groesse, 2);
        const auto t = a.textSchritte();
        QCOMPARE(t.size(), 4);
        QCOMPARE(t[0].text, QStringLiteral("Liste 1 vom 17.12.2026"));
        QCOMPARE(t[0].x, 2.0);
        QCOMPARE(t[0].y, 0.5);
        QCOMPARE(t[1].text, QStringLiteral("eins"));
        // Line height is 0.05 cm per point. At 12 pt a line is 0.6 cm, so "eins" sits at 0.5 + 1.2
        // = 1.7; at 10 pt it sits at 1.5.
        QCOMPARE(t[1].y, 0.5 + 2 * erwarteteGroesse * 0.05); // heading and an empty line
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(t[i].schrift, erwarteteSchrift);
            QCOMPARE(t[i].groesse, erwarteteGroesse);
            QVERIFY(!t[i].fett);
        }
        // Four steps: the heading, the two entries, then the footer as the last step.
        QCOMPARE(t[3].text.left(16), QStringLiteral("Quendras-Dorvel "));
        QCOMPARE(a.auftraege, 1);
        QCOMPARE(a.beendet, 1);
        // The list print ends its job itself, so no job is left open.
        QVERIFY(!Printer().AuftragOffen());

        a.leeren();
        // An empty list prints no heading and no entries, only the footer, in one job that is
        // ended.
        ListeDrucken({}, QStringLiteral("Liste"), schrift, groesse, 2);
        QCOMPARE(a.texte(), QStringList{QStringLiteral("Quendras-Dorvel 4 · Ausdruck vom 17.12.2026")});
        QCOMPARE(a.beendet, 1);
    }

    // A list longer than a page, with the origin moved down by a top margin: one job per
    // page, each with its heading and page number, no line below the printable area, the
    // footer on the last page only.
    void listeDruckenSeiten()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        Drucker &d = Printer();
        // This moves the origin 3 cm down, so device y is print y + 3.
        d.setScaleTop(-3);
        // The caller opens the page with a blank line and goes back to y = 0.
        d.Print(QStringLiteral(" "));
        d.setCurrentY(0);
        QStringList liste;
        for (int i = 1; i <= 100; ++i)
            liste << QStringLiteral("Zeile %1").arg(i);
        // 100 lines at 0.5 cm cannot fit on one page, and each page becomes a job of its own,
        // three here.
        ListeDrucken(liste, QStringLiteral("Dorvel, Seite &[Seite]"), QStringLiteral("Arial"), 10, 1);

        QCOMPARE(a.auftraege, 3);
        QCOMPARE(a.beendet, 3);
        QStringList zeilen;
        for (int job = 1; job <= 3; ++job) {
            const auto t = a.textSchritte(job);
            const int erster = job == 1 ? 1 : 0; // the caller's blank line
            QCOMPARE(t[erster].text, QStringLiteral("Dorvel, Seite %1").arg(job));
            // Each heading is at device y 3.5, which is print y 0.5, on every page, and on the
            // first page also after the caller's blank line.
            QCOMPARE(t[erster].y, 3.5);
            const bool letzte = job == 3;
            QCOMPARE(t.last().text.startsWith(QStringLiteral("Quendras-Dorvel")), letzte);
            for (qsizetype i = erster + 1; i < t.size() - (letzte ? 1 : 0); ++i) {
                // On the device the page is 28 cm tall, so every line must end by 28, with 1e-9
                // allowed for rounding.
                QVERIFY2(t[i].y + 0.5 <= 28.0 + 1e-9, qPrintable(schritt(t[i])));
                zeilen << t[i].text;
            }
        }
        QCOMPARE(zeilen, liste);
        // Print y 24.5 is device y 27.5, whose line ends exactly at 28.0; a 48th line would pass
        // the bottom.
        QCOMPARE(a.texte(1).size(), 2 + 47); // blank, heading, 47 lines from y = 1.5 to 24.5
        // A good run shows no message box.
        QVERIFY(boxen.isEmpty());
    }

    // The list print on the PDF device: one file of one page per page, the page numbers in
    // the headings, the footer on the last page only.
    void listeAlsPdf()
    {
        // The folder is new, so file numbering starts at 0001.
        const QString ordner = inst->root.path() + QStringLiteral("/pdf");
        qputenv("QUENDRA_DRUCK_PDF", ordner.toLocal8Bit());
        Printer().Zuruecksetzen();
        PresetNameSetzen(QStringLiteral("Dorvel_Abgelaufenes"));
        Printer().setScaleTop(-1.5);
        QStringList liste;
        for (int i = 1; i <= 80; ++i)
            liste << QStringLiteral("Eintrag %1").arg(i);
        ListeDrucken(liste, QStringLiteral("Dorvel, Seite &[Seite]"), QStringLiteral("Arial"), 10, 1);
        QCOMPARE(Printer().Fehler(), 0);
        // Sorted by name, the zero-padded numbers keep file order equal to page order.
        const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        // 80 entries need more than one page, so there are at least two files.
        QVERIFY2(dateien.size() >= 2, qPrintable(dateien.join(u' ')));
        QString alles;
        for (qsizetype i = 0; i < dateien.size(); ++i) {
            // Files are numbered 1, 2, and so on, padded to four digits and followed by the preset
            // name, as in 0001-Dorvel_Abgelaufenes.pdf.
            QCOMPARE(dateien[i], QStringLiteral("%1-Dorvel_Abgelaufenes.pdf").arg(i + 1, 4, 10, QLatin1Char('0')));
            const QString pfad = ordner + u'/' + dateien[i];
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {pfad});
            // pdfinfo and pdftotext must be found on the path; each gets 30 seconds to finish.
            QVERIFY(info.waitForFinished(30000));
            // The newline after 1 makes sure the count is exactly one page and not 10 or 12.
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {pfad, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(30000));
            const QString seite = QString::fromUtf8(text.readAllStandardOutput());
            QVERIFY2(seite.contains(QStringLiteral("Dorvel, Seite %1").arg(i + 1)), qPrintable(seite));
            const bool letzte = i + 1 == dateien.size();
            QCOMPARE(seite.contains(QStringLiteral("Quendras-Dorvel 4 · Ausdruck vom 17.12.2026")), letzte);
            alles += seite;
        }
        // The newline after "Eintrag 1" keeps it from matching "Eintrag 10" to "Eintrag 19", so
        // the first entry itself is shown to be printed.
        QVERIFY(alles.contains(QStringLiteral("Eintrag 1\n")));
        QVERIFY(alles.contains(QStringLiteral("Eintrag 80")));
    }

    // A printer that fails during the list print is reported once, at the end.
    void listeDruckenFehler()
    {
        DruckAufzeichnung &a = DruckerAufzeichnen();
        // Every job start fails. The 100 lines would span pages, yet one box is shown at the end,
        // no job is counted, and the error is cleared after the report.
        a.fehlerBeimBeginnen = 482;
        QStringList liste;
        for (int i = 1; i <= 100; ++i)
            liste << QStringLiteral("Zeile %1").arg(i);
        ListeDrucken(liste, QStringLiteral("Kopf"), QString(), 10, 1);
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].contains(QStringLiteral("Druckerfehler (482)")));
        QCOMPARE(Printer().Fehler(), 0);
        QCOMPARE(a.auftraege, 0);
    }
};

QTEST_MAIN(TstDruckText)
#include "tst_drucktext.moc"
