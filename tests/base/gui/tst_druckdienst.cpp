// The printer on a real print server of the test's own: jobs that the server takes
// arrive on the printer's own paper (as the print command would take it), jobs it refuses
// or loses are errors for the caller's report and a job that may still print is reported
// as such, a server that does not answer holds a print command up only once for the bound,
// and without a server or a printer in it the jobs go to PDF files, the user is told, and
// the next print command finds the printer again.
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
        printservice::setJobCreatedHook({});
        qunsetenv("LC_PAPER");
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
        // The timer goes with this test: a later test's wait must not run it.
        QObject zeitgeber;
        QTimer::singleShot(angehalten ? 300 : 0, &zeitgeber, [&] { ereignis = true; });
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
            QVERIFY(testsupport::waitUntil(
                [&] {
                    printservice::AskAgain();
                    return !printservice::ListQueues().queues.isEmpty();
                },
                30000));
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

    // The paper of a queue is the one the print command takes: the user's own options
    // (lpoptions), then the queue's default from its driver, and where the server names
    // none, the regional settings' paper. The page is laid out on it and arrives on it.
    void papier_data()
    {
        QTest::addColumn<QStringList>("optionen"); // lpadmin's; "roh": no driver
        QTest::addColumn<QByteArray>("lpoptions"); // the user's own file
        QTest::addColumn<QByteArray>("region");    // LC_PAPER
        QTest::addColumn<QString>("groesse");      // empty: as lpoptions says
        QTest::newRow("driver set to A4") << QStringList{"-o", "PageSize=A4"} << QByteArray() << QByteArray()
                                          << "595 x 842";
        QTest::newRow("driver set to A5") << QStringList{"-o", "PageSize=A5"} << QByteArray() << QByteArray()
                                          << "420 x 595";
        QTest::newRow("driver's own default") << QStringList() << QByteArray() << QByteArray() << QString();
        QTest::newRow("user's media over the driver's A4")
            << QStringList{"-o", "PageSize=A4"} << QByteArray("Dest Q media=iso_a5_148x210mm\n") << QByteArray()
            << "420 x 595";
        QTest::newRow("user's page size over the driver's A4")
            << QStringList{"-o", "PageSize=A4"} << QByteArray("Dest Q PageSize=A5\n") << QByteArray() << "420 x 595";
        QTest::newRow("no driver, German settings") << QStringList{"roh"} << QByteArray() << QByteArray("de_DE.UTF-8")
                                                    << "595 x 842";
        QTest::newRow("no driver, US settings") << QStringList{"roh"} << QByteArray() << QByteArray("en_US.UTF-8")
                                                << "612 x 792";
    }
    void papier()
    {
        QFETCH(QStringList, optionen);
        QFETCH(QByteArray, lpoptions);
        QFETCH(QByteArray, region);
        QFETCH(QString, groesse);
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", tmp->path().toLocal8Bit());
        const auto zurueck = qScopeGuard([&] { qputenv("HOME", home); });
        if (!lpoptions.isEmpty()) {
            QDir().mkpath(tmp->path() + QStringLiteral("/.cups"));
            testsupport::writeFile(tmp->path() + QStringLiteral("/.cups/lpoptions"), lpoptions);
        }
        if (!region.isEmpty())
            qputenv("LC_PAPER", region);
        const QString q = QStringLiteral("Q");
        QVERIFY2(optionen == QStringList{"roh"} ? server->ohneTreiber(q) : server->warteschlangeMit(q, optionen),
                 qPrintable(server->fehler()));
        if (groesse.isEmpty())
            groesse = server->papierVonLp(q);
        QVERIFY(!groesse.isEmpty());
        Drucker &d = Printer();
        QVERIFY(d.GeraetWaehlen(q));
        // The printable area lies within the paper (cm from points).
        const QStringList pt = groesse.split(QStringLiteral(" x "));
        const double breit = pt[0].toDouble() / 72 * 2.54, hoch = pt[1].toDouble() / 72 * 2.54;
        QVERIFY2(d.ScaleWidth() < breit + 0.02 && d.ScaleWidth() > breit - 2.6, qPrintable(QString::number(d.ScaleWidth())));
        QVERIFY2(d.ScaleHeight() < hoch + 0.02 && d.ScaleHeight() > hoch - 3.6,
                 qPrintable(QString::number(d.ScaleHeight())));
        seiteDrucken(d, QStringLiteral("Kopfzeile"), QStringLiteral("Fusszeile ganz unten"));
        QCOMPARE(d.Fehler(), 0);
        // A queue without a driver hands the document on as it is: the layout above is what
        // it prints.
        if (optionen == QStringList{"roh"})
            return;
        const QString aus = server->ausgabe(q);
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(aus).isEmpty(); }, 60000), qPrintable(aus));
        QCOMPARE(testsupport::pdfSeitenGroesse(aus), groesse);
        QVERIFY(testsupport::pdfText(aus).contains(QStringLiteral("Fusszeile ganz unten")));
    }

    // The server goes silent right after it created the job: it has the whole document,
    // so the job may still print, and the report says so; the job counts as handed over.
    // Given up on before the document was complete, the job is a plain failure and never
    // prints, also when the server answers again.
    void stummNachDemAnlegen_data()
    {
        QTest::addColumn<bool>("dokumentGanz");
        QTest::newRow("document complete") << true;
        QTest::newRow("document incomplete") << false;
    }
    void stummNachDemAnlegen()
    {
        QFETCH(bool, dokumentGanz);
        Drucker &d = Printer();
        QCOMPARE(d.DeviceName(), QStringLiteral("A4"));
        printservice::setJobCreatedHook([&](int) {
            server->anhalten();
            // A slow upload: the rest of the document comes only after the caller gave up.
            if (!dokumentGanz)
                testsupport::waitUntil([] { return printservice::Silent(); }, 60000);
        });
        const int vorher = d.Uebergeben();
        seiteDrucken(d, QStringLiteral("eins"), QStringLiteral("zwei"));
        QCOMPARE(d.Fehler(), 482);
        QCOMPARE(d.FehlerMelden(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.")), 5);
        QCOMPARE(boxen.size(), 1);
        const bool vielleicht = boxen[0].contains(QStringLiteral("Er kann trotzdem noch gedruckt werden"));
        QCOMPARE(vielleicht, dokumentGanz);
        QCOMPARE(d.Uebergeben(), vorher + (dokumentGanz ? 1 : 0));
        server->fortsetzen();
        printservice::setJobCreatedHook({});
        QVERIFY(testsupport::waitUntil([&] { return server->offeneAuftraege(QStringLiteral("A4")) == 0; }, 60000));
        // A job reported as not printed never comes out.
        if (!vielleicht)
            QVERIFY(!QFileInfo::exists(server->ausgabe(QStringLiteral("A4"))));
    }

    // The server stops answering after the first of several copies: the next copy waits
    // out the bound once, the rest fail at once, and the user is told once (the report's
    // first answer stands for the others). The next print command asks the server again.
    void stummNachDerErstenKopie()
    {
        Drucker &d = Printer();
        QCOMPARE(d.DeviceName(), QStringLiteral("A4"));
        seiteDrucken(d, QStringLiteral("Kopie 1"), QStringLiteral("unten"));
        QCOMPARE(d.Fehler(), 0);
        server->anhalten();
        const int gemeldet = d.GemeldeteFehler();
        QElapsedTimer uhr;
        uhr.start();
        for (int kopie = 2; kopie <= 9; ++kopie) {
            for (int seite = 1; seite <= 5; ++seite) {
                d.Print(QStringLiteral("Kopie %1 Seite %2").arg(kopie).arg(seite));
                d.NewPage();
            }
            d.EndDoc();
            QCOMPARE(d.Fehler(), 482);
            QCOMPARE(d.FehlerMelden(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.")), 5);
        }
        QVERIFY2(uhr.elapsed() < printservice::WaitLimitMs() + 3000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(d.GemeldeteFehler(), gemeldet + 8);
        server->fortsetzen();
        QCOMPARE(server->auftraege(QStringLiteral("A4")), 1);
        // A new print command waits for the server again, and prints.
        d.DruckbefehlBeginnt();
        seiteDrucken(d, QStringLiteral("Neuer Befehl"), QStringLiteral("unten"));
        QCOMPARE(d.Fehler(), 0);
        QVERIFY(testsupport::waitUntil([&] { return server->auftraege(QStringLiteral("A4")) == 2; }, 30000));
    }

    // A print server without a printer, or one that is silent when the printer is chosen:
    // the job becomes a PDF file and the user is told once, naming file and folder. The
    // next print command after the server has a printer again prints on it.
    void keinDruckerImDienst_data()
    {
        QTest::addColumn<bool>("stumm");
        QTest::newRow("server without a printer") << false;
        QTest::newRow("server silent") << true;
    }
    void keinDruckerImDienst()
    {
        QFETCH(bool, stumm);
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", tmp->path().toLocal8Bit());
        const auto zurueck = qScopeGuard([&] { qputenv("HOME", home); });
        for (const QString &q : {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Nein")})
            QVERIFY(server->entfernen(q));
        if (stumm) {
            QVERIFY(server->warteschlange(QStringLiteral("A4")));
            server->anhalten();
        }
        Drucker &d = Printer();
        for (int befehl = 1; befehl <= 2; ++befehl) {
            d.DruckbefehlBeginnt();
            QCOMPARE(d.DeviceName(), QStringLiteral("PDF-Datei"));
            seiteDrucken(d, QStringLiteral("eins"), QStringLiteral("zwei"));
            QCOMPARE(d.Fehler(), 0);
        }
        const QString ordner = tmp->path() + QStringLiteral("/Documents/Dorvel-Ausdrucke");
        QCOMPARE(QDir(ordner).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name),
                 (QStringList{"0001-Dorvel_Test.pdf", "0002-Dorvel_Test.pdf"}));
        QCOMPARE(boxen.size(), 1);
        QVERIFY2(boxen[0].startsWith(QStringLiteral("Kein Drucker erreichbar|")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(stumm ? QStringLiteral("antwortet nicht") : QStringLiteral("kein Drucker eingerichtet")),
                 qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("»0001-Dorvel_Test.pdf«")), qPrintable(boxen[0]));
        QVERIFY2(boxen[0].contains(QStringLiteral("»") + ordner + QStringLiteral("«")), qPrintable(boxen[0]));
        if (stumm)
            server->fortsetzen();
        else
            QVERIFY(server->warteschlange(QStringLiteral("A4")));
        d.DruckbefehlBeginnt();
        QCOMPARE(d.DeviceName(), QStringLiteral("A4"));
        seiteDrucken(d, QStringLiteral("wieder da"), QStringLiteral("unten"));
        QCOMPARE(d.Fehler(), 0);
        const QString aus = server->ausgabe(QStringLiteral("A4"));
        QVERIFY(testsupport::waitUntil([&] { return testsupport::pdfText(aus).contains(QStringLiteral("wieder da")); },
                                       60000));
        QCOMPARE(boxen.size(), 1);
    }
};

QTEST_MAIN(TstDruckdienst)
#include "tst_druckdienst.moc"
