// The real programs printing on a print server of the test's own: the automatic print of
// the entry program (list and calendar sheet) and the output program's print. A queue
// that rejects the job gives the printer error report and leaves the day's automatic
// print to do; a printer gets pages of its own paper (set in its driver, or the regional
// settings' where the server names none) with the footer on them; a print server that
// does not answer, is missing or has no printer lets the program end, with the job in a
// PDF file and the user told where.
#include "base/codec.h"
#include "base/ini.h"
#include "druckserver.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kHeute = QStringLiteral("2026-12-16 08:00:00"); // a Wednesday


} // namespace

class TstProgDruckdienst : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<testsupport::PrivaterDruckserver> m_server;

    // An installation whose favourite printout is the list or the sheet, with the output
    // program's mark of today's automatic print, and a server whose default queue is named.
    void einrichten(bool blatt, const QString &standard)
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"),
                               platform::toCp1252(QStringLiteral("..Dorvelin 4.090000\r\n"
                                                                 "20261216-   -   -         -   Alle   Zahnarzt um 9 Uhr\r\n"
                                                                 "20261217-   -   -         -   Alle   Sitzung\r\n")));
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               platform::toCp1252(QStringLiteral("[Allgemein]\r\nUser=Tester\r\nLänderHinweis=0\r\n[Dorvel]\r\n"
                                                                 "AutoPrintZuletzt=16.12.2026\r\nLieblingsausdruck=")
                                                  + (blatt ? QStringLiteral("1") : QStringLiteral("0"))
                                                  + QStringLiteral("\r\nDruckenBis=2W\r\nDruckenMaxSeiten=1\r\n")));
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quen_Prn.ini"),
                               QByteArray("[Dorvel_Terminliste]\r\nAutomatisch=1\r\n"
                                          "[Dorvel_Terminblatt]\r\nAusrichtung=1\r\n"));
        m_server = std::make_unique<testsupport::PrivaterDruckserver>();
        if (!m_server->fehlt().isEmpty())
            QSKIP(qPrintable(m_server->fehlt()));
        QVERIFY2(m_server->warteschlange(QStringLiteral("A4")), qPrintable(m_server->fehler()));
        QVERIFY2(m_server->warteschlange(QStringLiteral("Letter"), QStringLiteral("na_letter_8.5x11in")),
                 qPrintable(m_server->fehler()));
        QVERIFY2(m_server->warteschlange(QStringLiteral("Nein")), qPrintable(m_server->fehler()));
        QVERIFY(m_server->ablehnen(QStringLiteral("Nein")));
        QVERIFY(m_server->standardSetzen(standard));
    }

    QProcessEnvironment m_zusatz;

    QProcessEnvironment umgebung() const
    {
        QProcessEnvironment env = m_server->umgebung(m_inst->environment());
        env.insert(m_zusatz);
        env.insert(QStringLiteral("HOME"), m_inst->root.path());
        env.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
        return env;
    }

    // The entry program's automatic print, run to its end.
    testsupport::RunResult autodruck() const
    {
        return testsupport::runProgram(QStringLiteral("dorvelin"), {QStringLiteral("/autoprint")}, umgebung(), 120000,
                                       kHeute);
    }

    QString zuletzt() const { return m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("AutoPrintZuletzt")); }

    QStringList ersatzDateien() const
    {
        return QDir(m_inst->root.path() + QStringLiteral("/Documents/Dorvel-Ausdrucke"))
            .entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils are needed");
    }

    void cleanup()
    {
        m_zusatz.clear();
        m_server.reset();
        m_inst.reset();
    }

    // A rejecting default queue: the printer error with its tip, no page anywhere, and
    // the day's automatic print stays to do.
    void autodruckAbgelehnt_data()
    {
        QTest::addColumn<bool>("blatt");
        QTest::newRow("list") << false;
        QTest::newRow("calendar sheet") << true;
    }
    void autodruckAbgelehnt()
    {
        QFETCH(bool, blatt);
        einrichten(blatt, QStringLiteral("Nein"));
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.err.contains("[Meldung] Fehler im Programm"), r.err.constData());
        QVERIFY2(r.err.contains("Tipp: Ist der Drucker angeschaltet?"), r.err.constData());
        QVERIFY(!QFile::exists(m_server->ausgabe(QStringLiteral("Nein"))));
        QVERIFY(ersatzDateien().isEmpty());
        QCOMPARE(zuletzt(), QStringLiteral("01.01.1970"));
    }

    // A Letter printer: Letter pages, the footer on them, the day's print done.
    void autodruckLetter_data()
    {
        QTest::addColumn<bool>("blatt");
        QTest::newRow("list") << false;
        QTest::newRow("calendar sheet") << true;
    }
    void autodruckLetter()
    {
        QFETCH(bool, blatt);
        einrichten(blatt, QStringLiteral("Letter"));
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(!r.err.contains("[Meldung]"), r.err.constData());
        const QString aus = m_server->ausgabe(QStringLiteral("Letter"));
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(aus).isEmpty(); }, 60000), r.err.constData());
        QCOMPARE(testsupport::pdfSeitenGroesse(aus), QStringLiteral("612 x 792"));
        const QString text = testsupport::pdfText(aus);
        QVERIFY2(text.contains(QStringLiteral("Zahnarzt um 9 Uhr")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Ausdruck vom 16.12.2026")), qPrintable(text));
        QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
    }

    // A print server that does not answer (stopped) or is missing at the start: the program
    // ends within a bounded time, the job is a PDF file, and the user is told where.
    void autodruckOhneDruckserver_data()
    {
        QTest::addColumn<bool>("angehalten");
        QTest::newRow("server stopped") << true;
        QTest::newRow("no server") << false;
    }
    void autodruckOhneDruckserver()
    {
        QFETCH(bool, angehalten);
        einrichten(false, QStringLiteral("A4"));
        if (angehalten)
            m_server->anhalten();
        else
            m_server->beenden();
        QElapsedTimer uhr;
        uhr.start();
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        if (!testsupport::sanitizerBuild())
            QVERIFY2(uhr.elapsed() < 60000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(ersatzDateien(), (QStringList{"0001-Dorvel_Terminliste.pdf"}));
        QVERIFY2(r.err.contains("[Meldung] Kein Drucker erreichbar"), r.err.constData());
        QVERIFY2(r.err.contains("0001-Dorvel_Terminliste.pdf"), r.err.constData());
        m_server->fortsetzen();
        QCOMPARE(m_server->auftraege(QStringLiteral("A4")), 0);
    }

    // An ordinary printer whose paper is set in its driver only, or by the user's own
    // options: the list and the sheet come out on that paper (the driver turns the
    // landscape sheet onto it).
    void autodruckPapier_data()
    {
        QTest::addColumn<bool>("blatt");
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<QString>("groesse");
        QTest::newRow("list, driver set to A4") << false << "A4" << QByteArray() << "595 x 842";
        QTest::newRow("sheet, driver set to A4") << true << "A4" << QByteArray() << "595 x 842";
        QTest::newRow("list, driver set to A5") << false << "A5" << QByteArray() << "420 x 595";
        QTest::newRow("list, the user's own A5") << false << "A4" << QByteArray("Dest Buero PageSize=A5\n")
                                                  << "420 x 595";
    }
    void autodruckPapier()
    {
        QFETCH(bool, blatt);
        QFETCH(QString, pageSize);
        QFETCH(QByteArray, lpoptions);
        QFETCH(QString, groesse);
        einrichten(blatt, QStringLiteral("A4"));
        if (!lpoptions.isEmpty()) {
            QDir().mkpath(m_inst->root.path() + QStringLiteral("/.cups"));
            testsupport::writeFile(m_inst->root.path() + QStringLiteral("/.cups/lpoptions"), lpoptions);
        }
        const QString q = QStringLiteral("Buero");
        QVERIFY2(m_server->warteschlangeMit(q, {QStringLiteral("-o"), QStringLiteral("PageSize=") + pageSize}),
                 qPrintable(m_server->fehler()));
        QVERIFY(m_server->standardSetzen(q));
        // Under US regional settings too: the printer's own paper wins.
        m_zusatz.insert(QStringLiteral("LC_PAPER"), QStringLiteral("en_US.UTF-8"));
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(!r.err.contains("[Meldung]"), r.err.constData());
        const QString aus = m_server->ausgabe(q);
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(aus).isEmpty(); }, 60000), r.err.constData());
        QCOMPARE(testsupport::pdfSeitenGroesse(aus), groesse);
        const QString text = testsupport::pdfText(aus);
        QVERIFY2(text.contains(QStringLiteral("Ausdruck vom 16.12.2026")), qPrintable(text));
        QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
    }

    // A print server without any printer is the same case as none: the job is a PDF file,
    // the user is told once where, and the day's print is done.
    void autodruckOhneDrucker()
    {
        einrichten(false, QStringLiteral("A4"));
        for (const QString &q : {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Nein")})
            QVERIFY(m_server->entfernen(q));
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(ersatzDateien(), (QStringList{"0001-Dorvel_Terminliste.pdf"}));
        QCOMPARE(r.err.count("[Meldung] Kein Drucker erreichbar"), 1);
        QVERIFY2(r.err.contains("kein Drucker eingerichtet"), r.err.constData());
        QVERIFY2(r.err.contains("0001-Dorvel_Terminliste.pdf"), r.err.constData());
        QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
    }

    // The server goes silent right after it created the job of the automatic print: what
    // the program reports is what happens. A job reported as failed never prints and the
    // day's print stays to do; a job that may still print (the server had its document)
    // is told so and the day's print counts as done, so it never comes out twice. (The
    // server can also have answered just before it stopped: then the job printed.)
    void autodruckStummNachDemAnlegen()
    {
        einrichten(false, QStringLiteral("A4"));
        m_server->anhaltenNachDemAnlegen();
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        const bool gemeldet = r.err.contains("[Meldung] Fehler im Programm");
        const bool vielleicht = r.err.contains("Er kann trotzdem noch gedruckt werden");
        QVERIFY2(r.err.count("[Meldung] Fehler im Programm") <= 1, r.err.constData());
        m_server->fortsetzen();
        QVERIFY(testsupport::waitUntil([&] { return m_server->offeneAuftraege(QStringLiteral("A4")) == 0; }, 60000));
        if (!gemeldet) {
            QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
            QVERIFY(QFile::exists(m_server->ausgabe(QStringLiteral("A4"))));
        } else if (vielleicht) {
            QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
        } else {
            QCOMPARE(zuletzt(), QStringLiteral("01.01.1970"));
            QVERIFY(!QFile::exists(m_server->ausgabe(QStringLiteral("A4"))));
        }
    }

    // Nine copies of the list, and the server goes silent with the first: the program
    // waits for it once, tells it once, and the other copies fail at once instead of
    // each waiting out the bound again.
    void autodruckStummMitKopien()
    {
        einrichten(false, QStringLiteral("A4"));
        QVERIFY(platform::iniWrite(m_inst->win + QStringLiteral("/Quen_Prn.ini"), QStringLiteral("Dorvel_Terminliste"),
                                   QStringLiteral("Anzahl"), QStringLiteral("8")));
        m_server->anhaltenNachDemAnlegen();
        QElapsedTimer uhr;
        uhr.start();
        const testsupport::RunResult r = autodruck();
        QVERIFY2(r.finished, r.err.constData());
        if (!testsupport::sanitizerBuild())
            QVERIFY2(uhr.elapsed() < 25000, qPrintable(QString::number(uhr.elapsed())));
        QCOMPARE(r.err.count("[Meldung] Fehler im Programm"), 1);
        // The first copy came out or may still: the day's print is done.
        QCOMPARE(zuletzt(), QStringLiteral("16.12.2026"));
        m_server->fortsetzen();
        QVERIFY(testsupport::waitUntil([&] { return m_server->offeneAuftraege(QStringLiteral("A4")) == 0; }, 60000));
        QVERIFY(m_server->auftraege(QStringLiteral("A4")) <= 1);
    }

    // The output program's print on a rejecting queue is reported; on a Letter printer the
    // day's output arrives on Letter with its footer.
    void ausgabeDrucken_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("rejecting queue") << "Nein";
        QTest::newRow("Letter queue") << "Letter";
    }
    void ausgabeDrucken()
    {
        QFETCH(QString, queue);
        einrichten(false, queue);
        const QString fixture = QStringLiteral(QUENDRA_SOURCE_DIR "/tests/output/dorvel/grund");
        testsupport::copyTree(fixture + QStringLiteral("/daten"), m_inst->daten);
        testsupport::copyTree(fixture + QStringLiteral("/win"), m_inst->win);
        QVERIFY(platform::iniWrite(m_inst->win + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"),
                                   QStringLiteral("DorvelAutoEnde"), QStringLiteral("0")));
        const testsupport::RunResult r = testsupport::runProgram(
            QStringLiteral("dorvel"), {QStringLiteral("/n"), QStringLiteral("/p")}, umgebung(), 60000, kHeute);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY(ersatzDateien().isEmpty());
        if (queue == QStringLiteral("Nein")) {
            QVERIFY2(r.err.contains("Es ist ein Fehler beim Drucken aufgetreten."), r.err.constData());
            QVERIFY2(r.err.contains("Tipp: Ist der Drucker angeschaltet?"), r.err.constData());
            QVERIFY(!QFile::exists(m_server->ausgabe(queue)));
            return;
        }
        QVERIFY2(!r.err.contains("[Meldung]"), r.err.constData());
        const QString aus = m_server->ausgabe(queue);
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(aus).isEmpty(); }, 60000), r.err.constData());
        QCOMPARE(testsupport::pdfSeitenGroesse(aus), QStringLiteral("612 x 792"));
        QVERIFY2(testsupport::pdfText(aus).contains(QStringLiteral("Quendras-Dorvel")), qPrintable(testsupport::pdfText(aus)));
    }
};

QTEST_MAIN(TstProgDruckdienst)
#include "tst_prog_druckdienst.moc"
