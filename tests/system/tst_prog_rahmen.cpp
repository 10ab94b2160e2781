// The entry program on a virtual display with a window manager, opened with real key presses:
// windows with a fixed dialog frame (the list print dialog, also once its preview has widened
// it, a message box, an input box, the tips) tell the window manager a minimum size equal to
// their maximum size and no minimise or maximise in their Motif hints, so that it offers
// neither resizing nor maximising; the help window opens centred and whole on the screen,
// wherever the main window stands, and Esc closes it.
#include "testsupport.h"
#include "virtualdisplay.h"

#include <QRegularExpression>
#include <QTest>

namespace {

const QString kFaketime = QStringLiteral("/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1");
const QRect kSchirm(0, 0, 1280, 1024);

// The Motif bits for minimise and maximise, as functions and as decorations.
constexpr quint32 kMwmFunktionen = 1, kMwmDekoration = 2;
constexpr quint32 kFunkMinimieren = 8, kFunkMaximieren = 16, kDekoMinimieren = 32, kDekoMaximieren = 64;

bool warten(const std::function<bool()> &bedingung, int ms = 30000)
{
    return testsupport::waitUntil(bedingung, ms, 100);
}

} // namespace

class TstProgRahmen : public QObject
{
    Q_OBJECT

    testsupport::VirtualDisplay m_x;
    std::unique_ptr<testsupport::Installation> m_inst;
    testsupport::LaufendesProgramm m_prog;
    QString m_haupt;

    QByteArray xprop(const QString &fenster, const QStringList &eigenschaften) const
    {
        QByteArray out;
        m_x.run(QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), fenster} + eigenschaften, &out);
        return out;
    }

    // The window with its frame on the screen.
    QRect rahmen(const QString &fenster) const
    {
        QByteArray out;
        if (!m_x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenster}, &out))
            return {};
        const auto zahl = [&](const char *name) {
            const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(-?\\d+)"));
            return re.match(QString::fromLatin1(out)).captured(1).toInt();
        };
        QRect innen(zahl("Absolute upper-left X"), zahl("Absolute upper-left Y"), zahl("Width"), zahl("Height"));
        const QRegularExpression re(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
        const QRegularExpressionMatch m =
            re.match(QString::fromLatin1(xprop(fenster, {QStringLiteral("_NET_FRAME_EXTENTS")})));
        if (!m.hasMatch())
            return {};
        return innen.adjusted(-m.captured(1).toInt(), -m.captured(3).toInt(), m.captured(2).toInt(),
                              m.captured(4).toInt());
    }

    QSize innen(const QString &fenster) const
    {
        QByteArray out;
        m_x.run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenster}, &out);
        const auto zahl = [&](const char *name) {
            const QRegularExpression re(QString::fromLatin1(name) + QStringLiteral(":\\s*(\\d+)"));
            return re.match(QString::fromLatin1(out)).captured(1).toInt();
        };
        return {zahl("Width"), zahl("Height")};
    }

    // What the window tells the window manager, and what this one then allows, against a fixed
    // dialog frame of the window's present size; empty when all is right.
    QString rahmenFehler(const QString &fenster) const
    {
        const QString hinweise = QString::fromLatin1(
            xprop(fenster, {QStringLiteral("WM_NORMAL_HINTS"), QStringLiteral("_MOTIF_WM_HINTS"),
                            QStringLiteral("_NET_WM_ALLOWED_ACTIONS")}));
        QStringList fehler;
        const QSize groesse = innen(fenster);
        const QString jetzt = QStringLiteral("%1 by %2").arg(groesse.width()).arg(groesse.height());
        const QRegularExpression mindest(QStringLiteral("minimum size: (\\d+ by \\d+)"));
        const QRegularExpression hoechst(QStringLiteral("maximum size: (\\d+ by \\d+)"));
        if (mindest.match(hinweise).captured(1) != jetzt || hoechst.match(hinweise).captured(1) != jetzt)
            fehler << QStringLiteral("Größe %1 nicht fest").arg(jetzt);
        const QRegularExpressionMatch motif =
            QRegularExpression(QStringLiteral("_MOTIF_WM_HINTS\\(_MOTIF_WM_HINTS\\) = (0x[0-9a-f]+), (0x[0-9a-f]+), "
                                              "(0x[0-9a-f]+)"))
                .match(hinweise);
        if (!motif.hasMatch()) {
            fehler << QStringLiteral("keine Motif-Hinweise");
        } else {
            const quint32 flags = motif.captured(1).toUInt(nullptr, 16);
            const quint32 funktionen = motif.captured(2).toUInt(nullptr, 16);
            const quint32 dekoration = motif.captured(3).toUInt(nullptr, 16);
            if (!(flags & kMwmFunktionen) || (funktionen & (kFunkMinimieren | kFunkMaximieren)))
                fehler << QStringLiteral("Motif-Funktionen %1 von %2").arg(funktionen, 0, 16).arg(flags, 0, 16);
            if ((flags & kMwmDekoration) && (dekoration & (kDekoMinimieren | kDekoMaximieren)))
                fehler << QStringLiteral("Motif-Dekoration %1").arg(dekoration, 0, 16);
        }
        if (hinweise.contains(QStringLiteral("_NET_WM_ACTION_RESIZE"))
            || hinweise.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")))
            fehler << QStringLiteral("der Fenstermanager erlaubt Größenänderung oder Maximieren");
        return fehler.isEmpty() ? QString() : fehler.join(QStringLiteral("; ")) + QStringLiteral("\n") + hinweise;
    }

    // Waits for a window of the title, checks its frame and closes it with the key.
    void festerDialog(const QStringList &oeffnen, const QString &titel, const QString &schliessen)
    {
        QVERIFY(m_x.activate(m_haupt));
        QVERIFY(m_x.key(oeffnen));
        const QString fenster = m_x.waitForWindow(titel);
        QVERIFY2(!fenster.isEmpty(), qPrintable(titel));
        QVERIFY(m_x.activate(fenster));
        QString fehler;
        QVERIFY2(warten([&] { return (fehler = rahmenFehler(fenster)).isEmpty(); }, 10000),
                 qPrintable(titel + QStringLiteral(": ") + fehler));
        QVERIFY(m_x.key({schliessen}));
        QVERIFY(m_x.waitForNoWindow(titel));
    }

  private slots:
    void initTestCase()
    {
        // The X keyboard library reads past the end of a string in a way the sanitizers
        // report; the programs under a real display are checked in the normal build.
        if (testsupport::sanitizerBuild())
            QSKIP("X display runs are checked in the normal build");
        const QStringList fehlt = testsupport::VirtualDisplay::missingTools({QStringLiteral("xwininfo")});
        QVERIFY2(fehlt.isEmpty(), qPrintable(fehlt.join(u' ') + QStringLiteral(" is missing")));
        QVERIFY(QFile::exists(kFaketime));
        QVERIFY2(m_x.start(), qPrintable(m_x.error()));

        m_inst = std::make_unique<testsupport::Installation>(true);
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"), "..Dorvelin 4.100000\r\n20261224"
                                                                                  + QByteArray(22, ' ')
                                                                                  + "Alle   Geschenke einpacken\r\n");
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               "[Allgemein]\r\nUser=Tester\r\nL\xe4nderHinweis=0\r\nAutoTip=0\r\n"
                               "[Dorvel]\r\nNeu2MonBlatt=0\r\nTitelAus=1\r\nAutoTip=0\r\n");
        QProcessEnvironment env = m_inst->environment();
        // The real boxes, not the logged answers.
        env.remove(QStringLiteral("QUENDRA_DIALOGE"));
        testsupport::fakeClock(env, QStringLiteral("2026-12-16 10:00:00"));
        m_x.addTo(env);
        QVERIFY(m_prog.starten(QStringLiteral("dorvelin"), {}, env, m_inst->root.path()));
        m_haupt = m_x.waitForWindow(QStringLiteral("Dorvelin - Termineingabe"));
        QVERIFY2(!m_haupt.isEmpty(), m_prog.readAllStandardError().constData());
    }

    // A window a failed check left open is closed, so that the next check starts afresh.
    void cleanup()
    {
        for (int i = 0; i < 5; ++i) {
            QStringList offen = m_x.visibleWindows(m_prog.processId());
            offen.removeAll(m_haupt);
            if (offen.isEmpty())
                return;
            m_x.activate(offen.first(), 10000);
            m_x.key({QStringLiteral("Escape")});
            warten([&] { return !m_x.visibleWindows(m_prog.processId()).contains(offen.first()); }, 5000);
        }
    }

    // The list print dialog; the program may widen it for its preview, the user cannot.
    void terminListe()
    {
        const QString titel = QStringLiteral("Termin-Liste drucken");
        QVERIFY(m_x.activate(m_haupt));
        QVERIFY(m_x.key({QStringLiteral("ctrl+b")}));
        const QString fenster = m_x.waitForWindow(titel);
        QVERIFY(!fenster.isEmpty());
        QVERIFY(m_x.activate(fenster));
        QString fehler;
        QVERIFY2(warten([&] { return (fehler = rahmenFehler(fenster)).isEmpty(); }, 10000), qPrintable(fehler));
        const int breite = innen(fenster).width();
        QVERIFY(m_x.key({QStringLiteral("alt+v")}));
        QVERIFY2(warten([&] { return innen(fenster).width() == 2 * breite; }), qPrintable(QString::number(breite)));
        QVERIFY2(warten([&] { return (fehler = rahmenFehler(fenster)).isEmpty(); }, 10000), qPrintable(fehler));
        QVERIFY(m_x.key({QStringLiteral("Escape")}));
        QVERIFY(m_x.waitForNoWindow(titel));
    }

    void andereFesteFenster_data()
    {
        QTest::addColumn<QStringList>("oeffnen");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("schliessen");
        QTest::newRow("message box") << QStringList{QStringLiteral("ctrl+i")} << QStringLiteral("Dorvel-Terminvorschau")
                                     << QStringLiteral("Return");
        // "Bearbeiten › Exportieren › Termin für S25/35 Explorer 1.0 (Organizer)...".
        QTest::newRow("input box") << QStringList{QStringLiteral("alt+b"), QStringLiteral("Up"), QStringLiteral("Up"),
                                                  QStringLiteral("Right"), QStringLiteral("Return")}
                                   << QStringLiteral("S25-Explorer-V1.0-Liste exportieren") << QStringLiteral("Escape");
        QTest::newRow("tips") << QStringList{QStringLiteral("alt+h"), QStringLiteral("t")}
                              << QStringLiteral("Tipps zu Dorvel") << QStringLiteral("Escape");
    }
    void andereFesteFenster()
    {
        QFETCH(QStringList, oeffnen);
        QFETCH(QString, titel);
        QFETCH(QString, schliessen);
        festerDialog(oeffnen, titel, schliessen);
    }

    // "Hilfe › Anleitung..." with the main window near the lower right corner, then F1 with
    // the main window at the top left: centred on the screen each time, and Esc closes it.
    void hilfe_data()
    {
        QTest::addColumn<QPoint>("haupt");
        QTest::addColumn<QStringList>("oeffnen");
        QTest::newRow("menu") << QPoint(600, 500) << QStringList{QStringLiteral("alt+h"), QStringLiteral("a")};
        QTest::newRow("F1") << QPoint(0, 0) << QStringList{QStringLiteral("F1")};
    }
    void hilfe()
    {
        QFETCH(QPoint, haupt);
        QFETCH(QStringList, oeffnen);
        const QRect vorher = rahmen(m_haupt);
        QVERIFY(m_x.xdotool({QStringLiteral("windowmove"), m_haupt, QString::number(haupt.x()),
                             QString::number(haupt.y())}));
        QVERIFY(warten([&] { return rahmen(m_haupt).topLeft() != vorher.topLeft(); }, 10000));
        QVERIFY(m_x.activate(m_haupt));
        QVERIFY(m_x.key(oeffnen));
        const QString fenster = m_x.waitForWindow(QStringLiteral("^Hilfe - "));
        QVERIFY(!fenster.isEmpty());
        QRect lage;
        const auto mittig = [&] {
            lage = rahmen(fenster);
            return lage.isValid() && kSchirm.contains(lage) && qAbs(lage.center().x() - kSchirm.center().x()) <= 2
                   && qAbs(lage.center().y() - kSchirm.center().y()) <= 2;
        };
        QVERIFY2(warten(mittig, 10000), qPrintable(QStringLiteral("Hilfe bei %1,%2 %3 x %4")
                                                       .arg(lage.x())
                                                       .arg(lage.y())
                                                       .arg(lage.width())
                                                       .arg(lage.height())));
        QVERIFY(m_x.activate(fenster));
        QVERIFY(m_x.key({QStringLiteral("Escape")}));
        QVERIFY(m_x.waitForNoWindow(QStringLiteral("^Hilfe - ")));
    }
};

QTEST_MAIN(TstProgRahmen)
#include "tst_prog_rahmen.moc"
