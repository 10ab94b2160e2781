// The text search of the entry program on a virtual display with a window manager, driven by
// real key presses: after a start with "/GeheZu:" and after a repeated search (F3) the entry
// window still takes the keyboard (a new appointment is made and saved), and the search
// dialog opens centred on the entry window the first time too.
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures/dorvelin");
const QString kHaupt = QStringLiteral("Dorvelin - Termineingabe");
const QString kSuche = QStringLiteral("^Terminsuche$");
const QByteArray kNeu = "Nach der Suche angelegt";

} // namespace

class TstProgSuche : public QObject
{
    Q_OBJECT

    testsupport::VirtualDisplay m_x;

private slots:
    void initTestCase()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        if (!testsupport::VirtualDisplay::missingTools().isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")))
            QSKIP("no virtual display with a window manager, or no faketime");
        QVERIFY2(m_x.start(), qPrintable(m_x.error()));
    }

    void tastenNachDerSuche_data()
    {
        QTest::addColumn<bool>("geheZu");
        QTest::newRow("Start mit /GeheZu:") << true;
        QTest::newRow("Strg+F, dann F3") << false;
    }

    void tastenNachDerSuche()
    {
        QFETCH(bool, geheZu);
        testsupport::Installation inst(true);
        inst.copyFixture(fixture);
        const QString ini = inst.win + QStringLiteral("/Quendra.ini");
        QByteArray einstellungen = testsupport::readFile(ini);
        einstellungen.replace("[Dorvel]\r\n", "[Dorvel]\r\nNeu2MonBlatt=0\r\nNewDefMsg=" + kNeu + "\r\n");
        testsupport::writeFile(ini, einstellungen);
        const QString datei = inst.daten + QStringLiteral("/Dorvel.Dvl");

        QProcessEnvironment env = inst.environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        m_x.addTo(env);
        testsupport::LaufendesProgramm p;
        const QStringList args = geheZu ? QStringList{QStringLiteral("/GeheZu:Miete")} : QStringList{};
        QVERIFY(p.starten(QStringLiteral("dorvelin"), args, env, inst.root.path()));
        const QString haupt = m_x.waitForWindow(kHaupt);
        QVERIFY2(!haupt.isEmpty(), p.readAllStandardError().constData());
        // The search keeps its text in the history before it looks for the line.
        const auto gesucht = [&] {
            return inst.setting(QStringLiteral("Dorvel"), QStringLiteral("Suche")) == QLatin1String("Miete;");
        };

        if (geheZu) {
            QVERIFY2(testsupport::waitUntil(gesucht, 60000), p.readAllStandardError().constData());
            QVERIFY(m_x.activate(haupt));
        } else {
            QVERIFY(m_x.activate(haupt));
            QVERIFY(m_x.key({QStringLiteral("ctrl+f")}));
            const QString suche = m_x.waitForWindow(kSuche);
            QVERIFY(!suche.isEmpty());
            // Opened the first time, the dialog stands centred on the entry window (both have
            // the same frame, so their inner rectangles share the centre too).
            const QRect h = m_x.geometry(haupt), s = m_x.geometry(suche);
            QVERIFY2((h.center() - s.center()).manhattanLength() <= 8,
                     qPrintable(QStringLiteral("entry window %1,%2 %3x%4, search %5,%6 %7x%8")
                                    .arg(h.x()).arg(h.y()).arg(h.width()).arg(h.height())
                                    .arg(s.x()).arg(s.y()).arg(s.width()).arg(s.height())));
            QVERIFY(m_x.activate(suche));
            QVERIFY(m_x.type(QStringLiteral("Miete")));
            QVERIFY(m_x.key({QStringLiteral("Return")}));
            QVERIFY(m_x.waitForNoWindow(kSuche));
            QVERIFY(gesucht());
            QVERIFY(m_x.activate(haupt));
            // The repeat finds the line again; the keys after it go to the entry window in turn.
            QVERIFY(m_x.key({QStringLiteral("F3")}));
        }
        QVERIFY(m_x.key({QStringLiteral("ctrl+n")}));
        QVERIFY(m_x.key({QStringLiteral("ctrl+s")}));
        QVERIFY2(testsupport::waitUntil([&] { return testsupport::readFile(datei).contains(kNeu); }, 30000),
                 (p.readAllStandardError() + testsupport::readFile(datei)).constData());
        QVERIFY(testsupport::readFile(datei).contains("202612161T  -   -         -   Alle   " + kNeu + "\r\n"));
        p.terminate();
        QVERIFY(p.waitForFinished(30000));
    }
};

QTEST_GUILESS_MAIN(TstProgSuche)
#include "tst_prog_suche.moc"
