// Help files (search order, topics, missing files), the help pages we ship, and web pages.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/paths.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

// One recorded message box, in the handler's argument order.
struct Box {
    QString text;
    int flags = 0;
    QString title;
};

// Creates ordner/hilfe/name/index.html plus one page per topic; {3004} adds 3004.html.
void hilfeAnlegen(const QString &ordner, const QString &name, const QList<int> &themen = {})
{
    testsupport::writeFile(ordner + QStringLiteral("/hilfe/") + name + QStringLiteral("/index.html"), "<html></html>");
    for (int t : themen)
        testsupport::writeFile(ordner + QStringLiteral("/hilfe/") + name + QStringLiteral("/%1.html").arg(t), "<html></html>");
}

} // namespace

// Each test gets a fresh installation, runs in its "aktuell" folder and logs pages opened outside
// the program to the file in QUENDRA_OEFFNEN.
class TstHilfe : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Every box shown since init, in order.
    QList<Box> boxen;
    // Queued answers; a box with none left takes its default button.
    QList<int> antworten;
    // Pages handed to the help display hook; closing the help adds an empty string.
    QStringList gezeigt;
    QStringList klaenge;
    // Path of the file the opened addresses are logged to, one "URL ..." line each.
    QString protokoll;
    // Working folder at start, restored in cleanup before the installation is replaced.
    QString startOrdner;
    // The folder used as current directory, searched between the program and win folders.
    QString aktuell;

    // Empty while nothing has been opened.
    QStringList geoeffnet() const { return testsupport::readLines(protokoll); }

private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvel"));
        // The title appears on the missing-help box.
        platform::setApplicationTitle(QStringLiteral("Dorvel, Terminausgabe"));
        startOrdner = QDir::currentPath();
    }

    void init()
    {
        // Replacing the unique_ptr destroys the previous installation, so help folders from one
        // test never reach the next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        aktuell = inst->root.path() + QStringLiteral("/aktuell");
        QDir().mkpath(aktuell);
        QDir::setCurrent(aktuell);
        protokoll = inst->root.path() + QStringLiteral("/geoeffnet.txt");
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        boxen.clear();
        antworten.clear();
        gezeigt.clear();
        klaenge.clear();
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, flags, title};
            return antworten.isEmpty() ? platform::defaultAnswer(flags) : antworten.takeFirst();
        });
        setHilfeAnzeige([this](const QString &seite) { gezeigt << seite; });
        platform::KlangSpieler spieler;
        spieler.systemKlang = [this](const QString &name, int) { klaenge << name; };
        // Sound files and stopping are stubbed, so no real sound plays.
        spieler.dateiSpielen = [](const QString &) { return 0; };
        spieler.anhalten = [] {};
        platform::setKlangSpieler(spieler);
    }

    void cleanup()
    {
        QDir::setCurrent(startOrdner);
        setHilfeAnzeige({});
        // Tests that set a clock share it until here.
        platform::setClock({});
        qunsetenv("QUENDRA_OEFFNEN");
    }

    // Search order is program folder, then current folder, then win folder; each row lists where
    // help exists, not the order.
    void suchreihenfolge_data()
    {
        QTest::addColumn<QStringList>("orte"); // where the help exists: app, aktuell, win
        QTest::addColumn<QString>("treffer");
        QTest::newRow("Programmordner vor Windows-Ordner") << QStringList{"app", "win"} << "app";
        QTest::newRow("Programmordner vor aktuellem Ordner") << QStringList{"aktuell", "app"} << "app";
        QTest::newRow("aktueller Ordner vor Windows-Ordner") << QStringList{"win", "aktuell"} << "aktuell";
        QTest::newRow("nur Windows-Ordner") << QStringList{"win"} << "win";
        QTest::newRow("nirgends") << QStringList() << "";
    }

    void suchreihenfolge()
    {
        QFETCH(QStringList, orte);
        QFETCH(QString, treffer);
        auto ordner = [this](const QString &ort) {
            return ort == QLatin1String("app") ? inst->app : ort == QLatin1String("win") ? inst->win : aktuell;
        };
        for (const QString &ort : orte)
            hilfeAnlegen(ordner(ort), QStringLiteral("Dorvel"));
        const QString erwartet = treffer.isEmpty() ? QString() : ordner(treffer) + QStringLiteral("/hilfe/Dorvel");
        // "Dorvel.Hlp" leads to the folder hilfe/Dorvel below the first matching place, or empty
        // when there is none.
        QCOMPARE(HilfeDateiSuchen(QStringLiteral("Dorvel.Hlp")), erwartet);
        // The name is found whatever its case; the path keeps the case on disk.
        QCOMPARE(HilfeDateiSuchen(QStringLiteral("DORVEL.HLP")), erwartet);
    }

    // A backslash separator is accepted. A name whose folder lacks the help falls back to the
    // usual folders, here win.
    void suchnameMitOrdner()
    {
        hilfeAnlegen(inst->win, QStringLiteral("Dorvel"));
        hilfeAnlegen(inst->daten, QStringLiteral("Dorvel"));
        // A name with its folder is looked for there first, then in the usual folders.
        QCOMPARE(HilfeDateiSuchen(inst->daten + QStringLiteral("\\Dorvel.hlp")), inst->daten + QStringLiteral("/hilfe/Dorvel"));
        QCOMPARE(HilfeDateiSuchen(inst->root.path() + QStringLiteral("/x/Dorvel.hlp")), inst->win + QStringLiteral("/hilfe/Dorvel"));
        // A help folder found before is taken as it is.
        const QString gefunden = HilfeDateiSuchen(QStringLiteral("dorvel.hlp"));
        QCOMPARE(HilfeDateiSuchen(gefunden), gefunden);
        QCOMPARE(HilfeDateiSuchen(QString()), QString());
    }

    // A present topic opens its page, topic 777 falls back to index.html, the contents open
    // index.html, and closing passes an empty string.
    void themen()
    {
        hilfeAnlegen(inst->app, QStringLiteral("Dorvel"), {3004});
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 3004);
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 777);  // a topic without page shows the contents
        HilfeInhaltZeigen(QStringLiteral("Dorvel.hlp"));
        HilfeSchliessen();
        const QString o = inst->app + QStringLiteral("/hilfe/Dorvel/");
        QCOMPARE(gezeigt, QStringList({o + QStringLiteral("3004.html"), o + QStringLiteral("index.html"),
                                       o + QStringLiteral("index.html"), QString()}));
        QVERIFY(boxen.isEmpty());
    }

    // With no help at all, each call shows an OK box with an exclamation and its sound. The
    // missing name is shown lower-cased.
    void fehlendeHilfe()
    {
        HilfeZeigen(QStringLiteral("Dorvel.HLP"), 300);
        WerbungZeigen();
        WerbungInhalt();
        QVERIFY(gezeigt.isEmpty());
        QCOMPARE(boxen.size(), 3);
        QCOMPARE(boxen[0].text, QStringLiteral("Kann die Hilfe »dorvel.hlp« nicht finden."));
        QCOMPARE(boxen[0].title, QStringLiteral("Dorvel, Terminausgabe"));
        QCOMPARE(boxen[0].flags, platform::vbOKOnly | platform::vbExclamation);
        QCOMPARE(boxen[1].text, QStringLiteral("Kann die Hilfe »werbung.hlp« nicht finden."));
        QCOMPARE(boxen[2].text, QStringLiteral("Kann leider keine Werbung finden!"));
        QCOMPARE(boxen[2].flags, platform::vbOKOnly | platform::vbExclamation);
        QString klang;
        int typ = 0;
        // Expected sound name taken from the same mapping the boxes use.
        platform::systemKlangFuer(QStringLiteral("#SystemExclamation"), klang, typ);
        QCOMPARE(klaenge, QStringList({klang, klang, klang}));
    }

    // WerbungZeigen opens topic 1002 of werbung and WerbungInhalt its contents, found here in the
    // win folder.
    void werbung()
    {
        hilfeAnlegen(inst->win, QStringLiteral("werbung"), {1002});
        WerbungZeigen();
        WerbungInhalt();
        QCOMPARE(gezeigt, QStringList({inst->win + QStringLiteral("/hilfe/werbung/1002.html"),
                                       inst->win + QStringLiteral("/hilfe/werbung/index.html")}));
    }

    // Every topic that the programs open has its page, and every link between pages leads somewhere.
    void mitgelieferteSeiten_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QList<int>>("themen");
        QTest::newRow("Dorvel") << "Dorvel.hlp" << QList<int>{291, 292, 293, 294, 295, 296, 300, 400, 1009, 3004, 3005, 4005};
        QTest::newRow("Werbung") << "Werbung.hlp" << QList<int>{1002, 1007};
    }

    // QUENDRA_APPDIR points at the shipped data so the search finds the real help. Each page must
    // declare utf-8 and have a non-empty title. The part of each href before any '#' or ':' must
    // exist beside the pages: "3004.html#oben" checks 3004.html.
    void mitgelieferteSeiten()
    {
        QFETCH(QString, datei);
        QFETCH(QList<int>, themen);
        qputenv("QUENDRA_APPDIR", QUENDRA_SOURCE_DIR "/data");
        const QString ordner = HilfeDateiSuchen(datei);
        QVERIFY(!ordner.isEmpty());
        for (int t : themen)
            QCOMPARE(HilfeSeite(ordner, t), ordner + QStringLiteral("/%1.html").arg(t));
        const QRegularExpression verweis(QStringLiteral("href=\"([^\"#:]+)[^\"]*\""));
        const QRegularExpression titel(QStringLiteral("<title>[^<]+</title>"));
        QDirIterator it(ordner, {QStringLiteral("*.html")}, QDir::Files);
        while (it.hasNext()) {
            const QString seite = it.next();
            const QString html = QString::fromUtf8(testsupport::readFile(seite));
            QVERIFY2(html.contains(QStringLiteral("<meta charset=\"utf-8\">")), qPrintable(seite));
            QVERIFY2(titel.match(html).hasMatch(), qPrintable(seite));
            auto treffer = verweis.globalMatch(html);
            while (treffer.hasNext()) {
                const QString ziel = treffer.next().captured(1);
                QVERIFY2(QFile::exists(ordner + QLatin1Char('/') + ziel), qPrintable(seite + QStringLiteral(" -> ") + ziel));
            }
        }
    }

    // Unknown names fall back to the home address. An [Internet] section in the shared settings
    // replaces the base address and joins it with the page's own value.
    void internetSeite()
    {
        QCOMPARE(InternetSeite(QStringLiteral("HOME")), QStringLiteral("https://www.quendras.de/"));
        QCOMPARE(InternetSeite(QStringLiteral("Dorvel-Update")), QStringLiteral("https://www.quendras.de/dorvel/index.html#update"));
        QCOMPARE(InternetSeite(QStringLiteral("unbekannt")), QStringLiteral("https://www.quendras.de/"));
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"),
                               "[Internet]\r\nAdresse=https://example.org/\r\nSeiteUpdate=neu.html\r\n");
        QCOMPARE(InternetSeite(QLatin1String(SeiteUpdate)), QStringLiteral("https://example.org/neu.html"));
        QCOMPARE(WebAdresse(), QStringLiteral("https://example.org/"));
    }

    // The first call asks, and Cancel opens nothing, yet the notice still counts. At day 30 the
    // page opens without asking, and the name matches in any case. At day 91 the gap since the
    // notice exceeds 60 days, so it asks again.
    void internetSeiteAufrufen()
    {
        QDateTime jetzt(QDate(2026, 3, 1), QTime(9, 0));
        platform::setClock([&jetzt] { return jetzt; });

        // First time: the notice; Cancel opens nothing.
        antworten << platform::vbCancel;
        InternetSeiteAufrufen(QStringLiteral("HOME"));
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Internet-Seite aufrufen"));
        QCOMPARE(boxen[0].flags, platform::vbOKCancel);
        QVERIFY(boxen[0].text.startsWith(QStringLiteral("Es wird jetzt die Seite »https://www.quendras.de/« im Internet aufgerufen.")));
        QVERIFY(boxen[0].text.endsWith(QStringLiteral("Möchten Sie fortfahren?")));
        QVERIFY(geoeffnet().isEmpty());

        // Within 60 days of the notice: opened without asking.
        jetzt = jetzt.addDays(30);
        InternetSeiteAufrufen(QStringLiteral("home"));
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(geoeffnet(), QStringList{QStringLiteral("URL https://www.quendras.de/")});

        // After 60 days the notice comes again; OK opens.
        jetzt = jetzt.addDays(61);
        antworten << platform::vbOK;
        InternetSeiteAufrufen(QLatin1String(SeiteUpdate));
        QCOMPARE(boxen.size(), 2);
        QCOMPARE(geoeffnet().size(), 2);
        QCOMPARE(geoeffnet().last(), QStringLiteral("URL https://www.quendras.de/dorvel/index.html#update"));
    }

    // While the box is open, AktuelleMeldungsHilfe returns the file and topic given to
    // MsgBoxMitHilfe; afterwards it is empty again. Button 2 of OK/Cancel is the default, so
    // Cancel comes back.
    void meldungMitHilfe()
    {
        MeldungsHilfe waehrend;
        // Captures a local by reference; the next init replaces this handler.
        platform::setMsgBoxHandler([&waehrend](const QString &, int flags, const QString &) {
            waehrend = AktuelleMeldungsHilfe();
            return platform::defaultAnswer(flags);
        });
        QCOMPARE(MsgBoxMitHilfe(QStringLiteral("Text"), platform::vbOKCancel | platform::vbDefaultButton2, QString(),
                                QStringLiteral("Dorvel.hlp"), 3004),
                 int(platform::vbCancel));
        QCOMPARE(waehrend.datei, QStringLiteral("Dorvel.hlp"));
        QCOMPARE(waehrend.thema, 3004);
        QVERIFY(AktuelleMeldungsHilfe().datei.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstHilfe)
#include "tst_hilfe.moc"
