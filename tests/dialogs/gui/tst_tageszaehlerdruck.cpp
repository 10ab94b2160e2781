// The day counter's print: heading, rule, result and footer through the print-setup
// dialog, one job per copy; unattended it lands as a PDF file.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "base/paths.h"
#include "dialogs/gui/tagezaehlen.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Trims each line and drops the ones left empty, keeping the order, so blank lines from the print
// recording or from the PDF text do not count in the line comparisons.
QStringList ohneLeere(const QStringList &zeilen)
{
    QStringList l;
    for (const QString &z : zeilen)
        if (!z.trimmed().isEmpty())
            l << z.trimmed();
    return l;
}

// The printed lines of a job: the words of one line share their page and height.
QStringList zeilen(const DruckAufzeichnung &geraet, int auftrag)
{
    // Text steps are joined into lines: a new line starts when the page changes or the height
    // moves by more than 1e-6. For example, steps (page 1, y 2.0, "A"), (page 1, y 2.0, "B") and
    // (page 1, y 2.5, "C") give "AB" and "C". The pieces are joined without any separator.
    QStringList l;
    int seite = -1;
    double y = -1;
    for (const auto &s : geraet.textSchritte(auftrag)) {
        // The l.isEmpty() test makes the first step open a line, so l.last() is never called on an
        // empty list.
        if (s.seite != seite || qAbs(s.y - y) > 1e-6 || l.isEmpty())
            l << QString();
        seite = s.seite;
        y = s.y;
        l.last() += s.text;
    }
    return ohneLeere(l);
}

} // namespace

// Each test gets a fresh installation in init(). cleanup() removes the dialog handler, the fixed
// clock, the PDF variable and the printer state, so no test inherits them.
class TstTageszaehlerDruck : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Window titles of the print-setup dialogs seen by the handler, one entry per showing.
    QStringList titel;

private slots:
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // The clock is fixed at 15.06.2001 09:00, so anything the print takes from the current
        // time is the same on every run.
        platform::setClock([] { return QDateTime(QDate(2001, 6, 15), QTime(9, 0)); });
        titel.clear();
    }
    void cleanup()
    {
        setDruckDialogHandler({});
        platform::setClock({});
        qunsetenv("QUENDRA_DRUCK_PDF");
        Printer().Zuruecksetzen();
    }

    void kopienUndRaender()
    {
        DruckAufzeichnung &geraet = DruckerAufzeichnen();
        setDruckDialogHandler([this](PrinterSet &d) {
            titel << d.windowTitle();
            d.ComboAnzahl->setCurrentIndex(1); // two copies
            d.ComboRandX->setCurrentIndex(15); // 1.5 cm
            d.ComboRandY->setCurrentIndex(10); // 1.0 cm
            d.befOk_Click();
        });
        QFont liste(QStringLiteral("Liberation Mono"));
        liste.setPointSizeF(11);
        liste.setItalic(true);
        // The list font is passed in. Further down, the heading is checked to keep its family and
        // size but to be bold and not italic.
        TageZaehlen t(nullptr, liste);
        t.txtDate1->setEditText(QStringLiteral("01.01.2001"));
        t.txtDate2->setEditText(QStringLiteral("31.12.2001"));
        QTest::mouseClick(t.befOk, Qt::LeftButton);
        QTest::mouseClick(t.befPrint, Qt::LeftButton);

        // One entry means the dialog was shown once for both copies. 364 is 31.12.2001 minus
        // 01.01.2001 in days, so the last day is not counted; with all weekdays counted, both
        // numbers agree.
        QCOMPARE(titel, QStringList{QStringLiteral("Drucken - Dorvel, Tage zählen: 364 / 364")});
        // Two copies give two separate jobs, and each must be finished.
        QCOMPARE(geraet.auftraege, 2);
        QCOMPARE(geraet.beendet, 2);
        for (int auftrag : {1, 2}) {
            QStringList l = zeilen(geraet, auftrag);
            // Eight fixed lines plus the footer. Only the start of the footer is checked.
            QCOMPARE(l.size(), 9);
            QCOMPARE(l.mid(0, 8), (QStringList{QStringLiteral("Dorvel - Tage zählen"), QStringLiteral("===================="),
                                                QStringLiteral("Der Zeitraum"), QStringLiteral("vom 01.01.2001 bis zum 31.12.2001"),
                                                QStringLiteral("umfasst insgesamt 364 Tage"), QStringLiteral("und 364 gezählte Tage."),
                                                QStringLiteral("Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa"),
                                                QStringLiteral("Nicht gezählt wurden: -")}));
            QVERIFY(l.at(8).startsWith(QStringLiteral("Quendras-Dorvel")));
        }
        const QList<DruckAufzeichnung::Schritt> schritte = geraet.textSchritte(1);
        const auto kopf = std::find_if(schritte.begin(), schritte.end(),
                                       [](const auto &s) { return s.text == QStringLiteral("Dorvel - Tage zählen"); });
        QVERIFY(kopf != schritte.end());
        QCOMPARE(kopf->schrift, QStringLiteral("Liberation Mono"));
        QCOMPARE(kopf->groesse, 11.0);
        QVERIFY(kopf->fett);
        QVERIFY(!kopf->kursiv);
        // The heading's x equals the 1.5 picked through ComboRandX index 15.
        QCOMPARE(kopf->x, 1.5);
        // Two empty lines above the heading, below the top margin.
        QVERIFY(kopf->y > 1.0);
        const auto zeitraum = std::find_if(schritte.begin(), schritte.end(),
                                           [](const auto &s) { return s.text.startsWith(QLatin1String("Der")); });
        QVERIFY(zeitraum != schritte.end());
        QVERIFY(!zeitraum->fett);
        QCOMPARE(zeitraum->x, 1.5);
        // The result text must lie below the heading on the page.
        QVERIFY(zeitraum->y > kopf->y);
    }

    void abgebrochenUndOhneZaehlung()
    {
        DruckAufzeichnung &geraet = DruckerAufzeichnen();
        // Cancelling the setup dialog must start no job at all.
        setDruckDialogHandler([](PrinterSet &d) { d.befAbbrechen_Click(); });
        TageZaehlen t;
        QTest::mouseClick(t.befPrint, Qt::LeftButton);
        QCOMPARE(geraet.auftraege, 0);

        // Without a count: heading, rule, no result, footer.
        setDruckDialogHandler([](PrinterSet &d) { d.befOk_Click(); });
        QTest::mouseClick(t.befPrint, Qt::LeftButton);
        QCOMPARE(geraet.auftraege, 1);
        const QStringList texte = zeilen(geraet, 1);
        QCOMPARE(texte.size(), 3);
        QCOMPARE(texte.at(0), QStringLiteral("Dorvel - Tage zählen"));
        QCOMPARE(texte.at(1), QStringLiteral("===================="));
        QVERIFY(texte.at(2).startsWith(QStringLiteral("Quendras-Dorvel")));
    }

    // Unattended the print-setup dialog confirms itself and the job becomes a PDF file.
    void alsPdf()
    {
        // Unattended dialog mode must already be on here, because no handler answers the setup
        // dialog in this test.
        QVERIFY(platform::dialogsAuto());
        const QString pdf = inst->root.path() + QStringLiteral("/pdf");
        // The variable names the folder that receives the PDF files.
        qputenv("QUENDRA_DRUCK_PDF", pdf.toLocal8Bit());
        // The printer is reset after the variable is set and again after printing, before the file
        // is looked for.
        Printer().Zuruecksetzen();
        TageZaehlen t;
        t.txtDate1->setEditText(QStringLiteral("01.01.2001"));
        t.txtDate2->setEditText(QStringLiteral("02.01.2001"));
        QTest::mouseClick(t.befOk, Qt::LeftButton);
        QTest::mouseClick(t.befPrint, Qt::LeftButton);
        Printer().Zuruecksetzen();
        // The first job in the folder is numbered 0001.
        const QString datei = pdf + QStringLiteral("/0001-Dorvel_Tageszaehler.pdf");
        // On failure the message lists what the folder does hold.
        QVERIFY2(QFile::exists(datei), qPrintable(QDir(pdf).entryList().join(u',')));
        QProcess p;
        // pdftotext with -layout keeps each printed line on one text line, and "-" sends the text
        // to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QStringList zeilen = ohneLeere(QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')));
        // At least nine lines are required; the layout output may add more.
        QVERIFY(zeilen.size() >= 9);
        QCOMPARE(zeilen.mid(0, 8), (QStringList{QStringLiteral("Dorvel - Tage zählen"), QStringLiteral("===================="),
                                                QStringLiteral("Der Zeitraum"), QStringLiteral("vom 01.01.2001 bis zum 02.01.2001"),
                                                QStringLiteral("umfasst insgesamt 1 Tag"), QStringLiteral("und 1 gezählte Tag."),
                                                QStringLiteral("Gezählt wurden: So, Mo, Di, Mi, Do, Fr, Sa"),
                                                QStringLiteral("Nicht gezählt wurden: -")}));
        QVERIFY(zeilen.at(8).startsWith(QStringLiteral("Quendras-Dorvel")));
    }
};

QTEST_MAIN(TstTageszaehlerDruck)
#include "tst_tageszaehlerdruck.moc"
