// The printer on a real print server of the test's own: jobs that the server takes
// arrive on the printer's own paper, jobs it refuses or loses are errors for the caller's
// report, a server that does not answer holds nothing up for more than the bound, and
// without a server the jobs go to PDF files and the user is told.
#include "base/dialog.h"
#include "base/gui/druckdienst.h"
#include "base/druckvorgabe.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "druckserver.h"
#include "testsupport.h"

#include <QDir>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

class TstDruckdienst : public QObject
{
    Q_OBJECT

    QStringList boxen;
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<testsupport::PrivaterDruckserver> server;

    // One page with a line at its top and one at its foot.
    static void seiteDrucken(Drucker &d, const QString &oben, const QString &unten)
    {
        d.setSchrift(QStringLiteral("Liberation Sans"), 10);
        d.setCurrentX(0);
        d.setCurrentY(0);
        d.Print(oben);
        d.setCurrentY(d.ScaleHeight() - d.TextHeight(unten));
        d.Print(unten);
        d.EndDoc();
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("poppler-utils are needed");
    }

    void init()
    {
        boxen.clear();
        tmp = std::make_unique<QTemporaryDir>();
        qputenv("QUENDRA_WINDIR", tmp->path().toLocal8Bit());
        qunsetenv("QUENDRA_DRUCK_PDF");
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            return platform::defaultAnswer(flags);
        });
        PresetNameSetzen(QStringLiteral("Dorvel_Test"));
        server = std::make_unique<testsupport::PrivaterDruckserver>();
        if (!server->fehlt().isEmpty())
            QSKIP(qPrintable(server->fehlt()));
        server->aktivieren();
        QVERIFY2(server->warteschlange(QStringLiteral("A4")), qPrintable(server->fehler()));
        QVERIFY2(server->warteschlange(QStringLiteral("Letter"), QStringLiteral("na_letter_8.5x11in")),
                 qPrintable(server->fehler()));
        QVERIFY2(server->warteschlange(QStringLiteral("Nein")), qPrintable(server->fehler()));
        QVERIFY(server->ablehnen(QStringLiteral("Nein")));
        QVERIFY(server->standardSetzen(QStringLiteral("A4")));
        Printer().Zuruecksetzen();
    }

    void cleanup()
    {
        Printer().Zuruecksetzen();
        server.reset();
        qunsetenv("CUPS_SERVER");
        platform::setMsgBoxHandler({});
    }

    // The printer list is the server's, the default queue is the first printer, and a
    // job on a queue that takes it arrives whole on the queue's paper.
    void auftragKommtAn_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QString>("groesse");
        QTest::addColumn<int>("orientierung");
        QTest::newRow("A4 portrait") << "A4" << "595 x 842" << 1;
        // The server turns a landscape page onto the paper.
        QTest::newRow("A4 landscape") << "A4" << "595 x 842" << 2;
        QTest::newRow("Letter portrait") << "Letter" << "612 x 792" << 1;
        QTest::newRow("Letter landscape") << "Letter" << "612 x 792" << 2;
    }
    void auftragKommtAn()
    {
        QFETCH(QString, queue);
        QFETCH(QString, groesse);
        QFETCH(int, orientierung);
        Drucker &d = Printer();
        QCOMPARE(d.DeviceName(), QStringLiteral("A4"));
        QStringList namen;
        for (const DruckerInfo &g : d.Geraete())
            namen << g.name;
        QCOMPARE(namen, (QStringList{"A4", "Letter", "Nein", "PDF-Datei"}));
        QVERIFY(d.GeraetWaehlen(queue));
        d.setOrientation(orientierung);
        // The printable area is the paper's, less the printer's edges.
        const double breit = orientierung == 1 ? d.ScaleWidth() : d.ScaleHeight();
        QVERIFY2(queue == QStringLiteral("Letter") ? (breit > 19.5 && breit < 21.59) : (breit > 18.5 && breit < 20.99),
                 qPrintable(QString::number(breit)));
        seiteDrucken(d, QStringLiteral("Kopfzeile"), QStringLiteral("Fusszeile ganz unten"));
        QCOMPARE(d.Fehler(), 0);
        QVERIFY(boxen.isEmpty());
        const QString aus = server->ausgabe(queue);
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(aus).isEmpty(); }, 60000),
                 qPrintable(aus));
        QCOMPARE(testsupport::pdfSeitenGroesse(aus), groesse);
        const QString text = testsupport::pdfText(aus);
        QVERIFY2(text.contains(QStringLiteral("Kopfzeile")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Fusszeile ganz unten")), qPrintable(text));
    }

    // A job the server refuses, on a queue that rejects jobs or that was deleted after it
    // was listed, is the printer error 482 for the caller's report; nothing arrives.
    void auftragAbgelehnt_data()
    {
        QTest::addColumn<bool>("geloescht");
        QTest::newRow("queue rejects jobs") << false;
        QTest::newRow("queue deleted after the listing") << true;
    }
    void auftragAbgelehnt()
    {
        QFETCH(bool, geloescht);
        Drucker &d = Printer();
        const QString queue = geloescht ? QStringLiteral("Letter") : QStringLiteral("Nein");
        QVERIFY(d.GeraetWaehlen(queue));
        if (geloescht)
            QVERIFY(server->entfernen(queue));
        seiteDrucken(d, QStringLiteral("eins"), QStringLiteral("zwei"));
        QCOMPARE(d.Fehler(), 482);
        QCOMPARE(d.FehlerMelden(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.")), 5);
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].contains(QStringLiteral("Tipp: Ist der Drucker angeschaltet?")), qPrintable(boxen[0]));
        QVERIFY(!QFileInfo::exists(server->ausgabe(queue)));
    }

    // A server that stops answering, or that has gone, while a printer of it is chosen: the
    // printer list and the job each wait no longer than the bound, then the job is the
    // printer error. Nothing is printed later when the server answers again.
    void serverAntwortetNicht_data()
    {
        QTest::addColumn<bool>("angehalten");
        QTest::newRow("server stopped (SIGSTOP)") << true;
        QTest::newRow("server ended") << false;
    }
    void serverAntwortetNicht()
    {
        QFETCH(bool, angehalten);
        Drucker &d = Printer();
        QCOMPARE(d.DeviceName(), QStringLiteral("A4"));
        if (angehalten)
            server->anhalten();
        else
            server->beenden();
        const qint64 grenze = 2 * printservice::WaitLimitMs() + 3000;
        // The print-setup dialog with printer choice on lists the printers: it opens
        // within the bound, and the window's events run while it waits.
        testsupport::writeFile(tmp->path() + QStringLiteral("/Quen_Prn.ini"), "[Allgemein]\r\nDruckerauswahl=1\r\n");
        bool ereignis = false;
        QTimer::singleShot(angehalten ? 300 : 0, [&] { ereignis = true; });
        QElapsedTimer uhr;
        uhr.start();
        QStringList namen;
        {
            PrinterSet dialog;
            for (int i = 0; i < dialog.ComboDrucker->count(); ++i)
                namen << dialog.ComboDrucker->itemText(i);
            QCOMPARE(dialog.ComboDrucker->currentText(), QStringLiteral("A4"));
        }
        QVERIFY2(uhr.elapsed() < grenze, qPrintable(QString::number(uhr.elapsed())));
        if (angehalten)
            QVERIFY(ereignis);
        // The chosen printer stays in the list: a print on it fails and is reported.
        QCOMPARE(namen, (QStringList{"A4", "PDF-Datei"}));
        uhr.restart();
        seiteDrucken(d, QStringLiteral("eins"), QStringLiteral("zwei"));
        QVERIFY2(uhr.elapsed() < grenze, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(d.Fehler(), 482);
        d.FehlerLoeschen();
        if (angehalten) {
            server->fortsetzen();
            QVERIFY(testsupport::waitUntil([&] { return !printservice::ListQueues().queues.isEmpty(); }, 30000));
            QCOMPARE(server->auftraege(QStringLiteral("A4")), 0);
        }
    }

    // No print server at the first print: the job goes into a PDF file in the documents
    // folder, and the first job written tells the user where (once per run).
    void keinDruckserver()
    {
        server->beenden();
        qputenv("CUPS_SERVER", (tmp->path() + QStringLiteral("/kein.sock")).toLocal8Bit());
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", tmp->path().toLocal8Bit());
        const auto zurueck = qScopeGuard([&] { qputenv("HOME", home); });
        Drucker &d = Printer();
        QCOMPARE(d.DeviceName(), QStringLiteral("PDF-Datei"));
        seiteDrucken(d, QStringLiteral("eins"), QStringLiteral("zwei"));
        seiteDrucken(d, QStringLiteral("drei"), QStringLiteral("vier"));
        QCOMPARE(d.Fehler(), 0);
        const QString ordner = tmp->path() + QStringLiteral("/Documents/Dorvel-Ausdrucke");
        QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
                 (QStringList{"0001-Dorvel_Test.pdf", "0002-Dorvel_Test.pdf"}));
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].startsWith(QStringLiteral("Kein Drucker erreichbar|")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("»0001-Dorvel_Test.pdf«")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("»") + ordner + QStringLiteral("«")), qPrintable(boxen[0]));
    }
};

QTEST_MAIN(TstDruckdienst)
#include "tst_druckdienst.moc"
