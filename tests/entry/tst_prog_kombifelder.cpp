// Editable combo boxes of the entry program on a virtual display with a window manager, typed
// into with real key presses: what the user types stays as typed and is not completed to an
// entry of the box's list. The archive window filters with the typed start of a note; the
// calendar sheet stores the typed start of an addressee.
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures/dorvelin");
const QString kHaupt = QStringLiteral("Dorvelin - Termineingabe");

} // namespace

class TstProgKombifelder : public QObject
{
    Q_OBJECT

    testsupport::VirtualDisplay m_x;
    std::unique_ptr<testsupport::Installation> m_inst;
    std::unique_ptr<testsupport::LaufendesProgramm> m_p;
    QString m_haupt;

    QString stoerung() const { return QString::fromLocal8Bit(m_p->readAllStandardError()); }

    // The entry program on the fixture, its window active.
    bool starten(const QProcessEnvironment &env)
    {
        m_p = std::make_unique<testsupport::LaufendesProgramm>();
        if (!m_p->starten(QStringLiteral("dorvelin"), {}, env, m_inst->root.path()))
            return false;
        m_haupt = m_x.waitForWindow(kHaupt);
        return !m_haupt.isEmpty() && m_x.activate(m_haupt);
    }

private slots:
    void initTestCase()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        if (!testsupport::VirtualDisplay::missingTools({QStringLiteral("pdftotext")}).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1")))
            QSKIP("no virtual display with a window manager, no pdftotext or no faketime");
        QVERIFY2(m_x.start(), qPrintable(m_x.error()));
    }

    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        m_inst->copyFixture(fixture);
        const QString ini = m_inst->win + QStringLiteral("/Quendra.ini");
        QByteArray einstellungen = testsupport::readFile(ini);
        einstellungen.replace("[Dorvel]\r\n", "[Dorvel]\r\nNeu2MonBlatt=0\r\nTitelAus=1\r\n");
        testsupport::writeFile(ini, einstellungen);
    }

    void cleanup()
    {
        if (m_p) {
            m_p->terminate();
            m_p->waitForFinished(30000);
        }
        m_p.reset();
        m_inst.reset();
    }

    // "Zahn" typed into "Textfilter" and Enter: the list shows the archived lines with "Zahn",
    // and its print holds them.
    void archivFilter()
    {
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Txt"), "Zahnarzt Termin lang\r\nFriseur\r\n");
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Old"),
                               "12.03.2001 Zahnarzt 10 Uhr\r\n05.05.2001 Friseur\r\n");
        const QString pdf = m_inst->root.path() + QStringLiteral("/pdf");
        QDir().mkpath(pdf);
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        env.insert(QStringLiteral("QUENDRA_DRUCK_PDF"), pdf);
        m_x.addTo(env);
        QVERIFY2(starten(env), qPrintable(stoerung()));

        QVERIFY(m_x.key({QStringLiteral("ctrl+j")}));
        const QString archiv = m_x.waitForWindow(QStringLiteral("^Abgelaufene Termine"));
        QVERIFY2(!archiv.isEmpty(), qPrintable(stoerung()));
        QVERIFY(m_x.activate(archiv));
        QVERIFY(m_x.key({QStringLiteral("alt+t")}));
        QVERIFY(m_x.type(QStringLiteral("Zahn")));
        QVERIFY(m_x.key({QStringLiteral("Return")}));
        // A filled list can be printed (the print setup answers by itself); an empty one cannot.
        QVERIFY(m_x.key({QStringLiteral("alt+d")}));
        const QString datei = pdf + QStringLiteral("/0001-Dorvel_Abgelaufenes.pdf");
        QVERIFY2(testsupport::waitUntil([&] { return !testsupport::pdfText(datei).isEmpty(); }, 30000),
                 qPrintable(QStringLiteral("keine gedruckte Liste (leer?): ") + stoerung()));
        const QString text = testsupport::pdfText(datei);
        QVERIFY2(text.contains(QStringLiteral("12.03.2001 Zahnarzt 10 Uhr")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Friseur")), qPrintable(text));
    }

    // "Te" typed into "Meldungen für..." of the calendar sheet and "Jetzt sichern" stores "Te",
    // not the addressee "Tester" of the list.
    void kalenderblattFuer()
    {
        QProcessEnvironment env = m_inst->environment();
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 08:00:00"));
        m_x.addTo(env);
        QVERIFY2(starten(env), qPrintable(stoerung()));

        QVERIFY(m_x.key({QStringLiteral("ctrl+p")}));
        const QString blatt = m_x.waitForWindow(QStringLiteral("^Kalenderblatt drucken"));
        QVERIFY2(!blatt.isEmpty(), qPrintable(stoerung()));
        QVERIFY(m_x.activate(blatt));
        // Through the label's shortcut, which selects the box's whole text.
        QVERIFY(m_x.key({QStringLiteral("alt+m")}));
        QVERIFY(m_x.type(QStringLiteral("Te")));
        QVERIFY(m_x.key({QStringLiteral("ctrl+s")}));
        const auto gespeichert = [&] {
            return m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("KalenderBlattFuer"));
        };
        QVERIFY2(testsupport::waitUntil([&] { return !gespeichert().isEmpty(); }, 30000), qPrintable(stoerung()));
        QCOMPARE(gespeichert(), QStringLiteral("Te"));
    }
};

QTEST_GUILESS_MAIN(TstProgKombifelder)
#include "tst_prog_kombifelder.moc"
