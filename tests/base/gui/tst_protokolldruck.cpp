// The diagnostics protocol of the error report goes to the printer: a PDF file in an
// unattended run, a job in progress abandoned first, and a failing printer never loses it.
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/gui/drucker.h"
#include "base/gui/meldungen.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <memory>

// Each test runs the error report with a fresh installation and a PDF folder as the printer's
// target. The error box is answered with Yes, so the protocol is printed.
class TstProtokollDruck : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    QStringList boxen;
    QString pdf;

    // The PDF files in the folder, sorted by name, so the numbered names compare in order.
    QStringList dateien() const { return QDir(pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvel"));
        FensterDiensteEinrichten();
    }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        pdf = inst->root.path() + QStringLiteral("/pdf");
        // Sends all printing into PDF files in this folder; cleanup removes the variable again.
        qputenv("QUENDRA_DRUCK_PDF", pdf.toLocal8Bit());
        // The reset follows the change of target, as it does in druckerFehlt.
        Printer().Zuruecksetzen();
        boxen.clear();
        // The error box is answered with Yes: print the protocol.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            // Yes is given only for the error box; any later box, such as the failure notice in
            // druckerFehlt, gets its default answer.
            return title.startsWith(QStringLiteral("Fehler im Programm")) ? int(platform::vbYes)
                                                                          : platform::defaultAnswer(flags);
        });
    }
    void cleanup()
    {
        platform::setMsgBoxHandler({});
        Printer().Zuruecksetzen();
        qunsetenv("QUENDRA_DRUCK_PDF");
    }

    void alsPdf()
    {
        // A job that was open when the error struck is abandoned, not sent.
        Printer().Print(QStringLiteral("halber Ausdruck"));
        QCOMPARE(FehlerMelden(53, QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")), 5);
        // The first file in the folder is numbered 0001 and named after the protocol.
        QCOMPARE(dateien(), QStringList{QStringLiteral("0001-Fehlerprotokoll.pdf")});
        QProcess p;
        // pdftotext with -layout keeps the column spacing, so a label and its value match as one
        // string; "-" writes to standard output.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf + QStringLiteral("/0001-Fehlerprotokoll.pdf"),
                                              QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("F E H L E R P R O T O K O L L")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.")));
        // The error number is reported together with its description.
        QVERIFY(text.contains(QStringLiteral("Datei nicht gefunden (53).")));
        QVERIFY(text.contains(QStringLiteral("Drucker:    PDF-Datei")));
        QVERIFY(text.contains(QStringLiteral("Ihr Name: ________")));
        QVERIFY(!text.contains(QStringLiteral("halber Ausdruck")));
    }

    void druckerFehlt()
    {
        // A plain file named datei stands where the PDF folder's parent would have to be, so no
        // folder can be made there and printing fails.
        testsupport::writeFile(inst->root.path() + QStringLiteral("/datei"), "x");
        qputenv("QUENDRA_DRUCK_PDF", (inst->root.path() + QStringLiteral("/datei/pdf")).toLocal8Bit());
        Printer().Zuruecksetzen();
        QCOMPARE(FehlerMelden(482, QStringLiteral("Kontext.")), 5);
        // First comes the error box, then the notice that printing failed.
        QCOMPARE(boxen.size(), 2);
        QVERIFY2(boxen[1].startsWith(QStringLiteral("Fehlerprotokoll|Das Fehlerprotokoll konnte nicht gedruckt werden")),
                 qPrintable(boxen[1]));
        // The failure leaves no error on the printer for the next job.
        QCOMPARE(Printer().Fehler(), 0);
    }
};

QTEST_MAIN(TstProtokollDruck)
#include "tst_protokolldruck.moc"
