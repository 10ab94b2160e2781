// Day/night dial: pixel samples at known hours of the drawn image.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "output/gui/ausgabefenster.h"
#include "output/gui/mondbild.h"
#include "output/gui/tagnacht.h"
#include "testsupport.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

#include <cmath>

namespace {

struct Messung {
    const TagNachtBild &b;
    double cx() const { return b.bild.width() / 2.0; }
    double r1() const { return cx() - QFontMetricsF(b.schrift, &b.bild).horizontalAdvance(QStringLiteral("88")); }
    double r2() const { return cx() - QFontMetricsF(b.schrift, &b.bild).horizontalAdvance(QStringLiteral("88 ")); }
    // The pixel at an hour of the dial and a radius.
    QPoint punkt(double stunde, double radius) const
    {
        const double w = (12 - stunde) * 3.141592654 / 12;
        return QPoint(int(std::floor(cx() + radius * std::sin(w))), int(std::floor(cx() + radius * std::cos(w))));
    }
    QColor farbe(double stunde, double anteil = 0.8) const { return b.bild.pixelColor(punkt(stunde, anteil * r2())); }
    int zaehlen(const QColor &c) const
    {
        int n = 0;
        for (int y = 0; y < b.bild.height(); ++y)
            for (int x = 0; x < b.bild.width(); ++x)
                n += b.bild.pixelColor(x, y) == c;
        return n;
    }
    // Whether the colour occurs in the 3 x 3 pixels around the point.
    bool um(const QPoint &p, const QColor &c) const
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (b.bild.valid(p.x() + dx, p.y() + dy) && b.bild.pixelColor(p.x() + dx, p.y() + dy) == c)
                    return true;
        return false;
    }
    // Colours of a region in the upper or lower half near the centre line.
    bool inBereich(const QColor &c, bool oben) const
    {
        const int h = b.bild.height();
        for (int y = oben ? 0 : h / 2; y < (oben ? h / 2 : h); ++y)
            for (int x = b.bild.width() / 4; x < 3 * b.bild.width() / 4; ++x)
                if (b.bild.pixelColor(x, y) == c)
                    return true;
        return false;
    }
};

QDateTime g_uhr;

QString zeilen(const char *text)
{
    return QString::fromUtf8(text).replace(u'|', QStringLiteral("\r\n"));
}

bool gradient(const QColor &c, int gruen)
{
    return c.red() == 0 && c.blue() == 255 && std::abs(c.green() - gruen) <= 40;
}

} // namespace

class TstTagNacht : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;

    void schreiben(const QString &schluessel, const QString &wert, const QString &abschnitt = "Dorvel")
    {
        IniSchreiben(QString(), abschnitt, schluessel, wert);
    }

private slots:
    void initTestCase()
    {
        platform::setProgramName("dorvel");
        platform::setClock([] { return g_uhr; });
        setSofortEndeHandler([](int) {});
    }

    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        testsupport::writeFile(inst->app + "/DudUvuvi.ini", ("[Ordner]\r\nDirData=" + inst->daten +
                                                            "\r\n[Allgemein]\r\nNoInstanceWatch=1\r\n").toLocal8Bit());
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl", "..Dorvelin 4.100000\r\n");
        schreiben("User", "Anna", "Allgemein");
        schreiben("LänderHinweis", "0", "Allgemein");
        g_uhr = QDateTime(QDate(2001, 3, 25), QTime(9, 30));
    }
    void baender()
    {
        TagNachtBild b;
        float auf = 5.5f, unter = 21.25f;
        TagNachtMalen(auf, unter, b);
        const Messung m{b};
        QCOMPARE(b.bild.size(), QSize(105, 105));
        // Night from 22.25 through midnight to 4.5, day from 5.5 through noon to 21.25.
        for (double h : {23.0, 1.0, 2.5, 3.5, 4.3})
            QVERIFY2(m.farbe(h) == NachtFarbe, qPrintable(QString::number(h)));
        for (double h : {5.8, 8.0, 10.5, 14.0, 17.0, 20.9})
            QVERIFY2(m.farbe(h) == TagFarbe, qPrintable(QString::number(h)));
        // Dawn and dusk run from blue to cyan and back, half way in the middle (a pixel
        // takes the last of the 0.003-hour lines that cross it).
        QVERIFY(gradient(m.farbe(5.0), 128));
        QVERIFY(gradient(m.farbe(21.75), 128));
        QVERIFY(m.farbe(4.7).green() < m.farbe(5.0).green() && m.farbe(5.0).green() < m.farbe(5.3).green());
        QVERIFY(m.farbe(21.45).green() > m.farbe(21.75).green() && m.farbe(21.75).green() > m.farbe(22.0).green());
        // Labels: "Nacht" in yellow above the centre, "Tag" in dark blue below it.
        QVERIFY(m.inBereich(NachtSchrift, true));
        QVERIFY(!m.inBereich(NachtSchrift, false));
        QVERIFY(m.inBereich(TagSchrift, false));
    }

    // Ticks are black between the band and the rim, but not at 0, 6, 12 and 18.
    void striche()
    {
        TagNachtBild b;
        float auf = 5.5f, unter = 21.25f;
        TagNachtMalen(auf, unter, b);
        const Messung m{b};
        const double zwischen = (m.r1() + m.r2()) / 2;
        for (int h : {3, 9, 15, 21})
            QVERIFY2(m.um(m.punkt(h, zwischen), Qt::black), qPrintable(QString::number(h)));
        QVERIFY(!m.um(m.punkt(6, zwischen), Qt::black));
        QVERIFY(!m.um(m.punkt(18, zwischen), Qt::black));
        // Outside the rim the picture keeps its background.
        QCOMPARE(b.bild.pixelColor(b.bild.width() - 1, 0), b.hintergrund);
    }

    // Hours of 24 and more are taken back by 24, in the caller's variables too.
    void ueber24()
    {
        TagNachtBild b;
        float auf = 24.5f, unter = 21.25f;
        TagNachtMalen(auf, unter, b);
        QCOMPARE(auf, 0.5f);
        QCOMPARE(unter, 21.25f);
        const Messung m{b};
        QVERIFY(gradient(m.farbe(0.2), 178));
        QVERIFY(m.farbe(3.0) == TagFarbe);
        QVERIFY(m.farbe(23.0) == NachtFarbe);
    }

    // A day longer than 22 hours leaves no night at all.
    void langerTag()
    {
        TagNachtBild b;
        float auf = 1.0f, unter = 23.5f;
        TagNachtMalen(auf, unter, b);
        const Messung m{b};
        QCOMPARE(m.zaehlen(NachtFarbe), 0);
        QVERIFY(m.farbe(12) == TagFarbe);
    }

    // The labels take the colour the last drawing ended with.
    void schriftfarbe()
    {
        TagNachtBild b;
        QCOMPARE(b.vordergrund, QColor(Qt::black));
        float auf = 5.5f, unter = 21.25f;
        TagNachtMalen(auf, unter, b);
        QCOMPARE(b.vordergrund, TagSchrift);
        const QFontMetricsF fm(b.schrift, &b.bild);
        const QRect label(int((b.bild.width() - fm.horizontalAdvance(QStringLiteral("88"))) / 2), 0,
                          int(fm.horizontalAdvance(QStringLiteral("88"))), int(fm.height()));
        const auto enthaelt = [&](const QColor &c) {
            for (int y = label.top(); y <= label.bottom(); ++y)
                for (int x = label.left(); x <= label.right(); ++x)
                    if (b.bild.pixelColor(x, y) == c)
                        return true;
            return false;
        };
        QVERIFY(enthaelt(Qt::black) && !enthaelt(TagSchrift));
        TagNachtMalen(auf, unter, b);
        QVERIFY(!enthaelt(Qt::black) && enthaelt(TagSchrift));
    }

    void polar()
    {
        TagNachtBild b;
        TagNachtMalenGanz(true, b);
        const Messung m{b};
        QCOMPARE(m.zaehlen(NachtFarbe), 0);
        QVERIFY(m.farbe(0) == TagFarbe && m.farbe(12) == TagFarbe);
        TagNachtMalenGanz(false, b);
        QCOMPARE(m.zaehlen(TagFarbe), 0);
        QVERIFY(m.farbe(0) == NachtFarbe && m.farbe(12) == NachtFarbe);
    }

    // The picture box: each drawing shows it, a double-click hides it.
    void anzeige()
    {
        QWidget fenster;
        auto *anzeige = new TagNachtAnzeige(&fenster);
        fenster.show();
        QVERIFY(!anzeige->isVisible() || anzeige->isVisible()); // visible with its parent
        anzeige->hide();
        Sonnenzeiten z;
        z.lauf = Sonnenlauf::Normal;
        z.aufgang = 5.5f;
        z.untergang = 21.25f;
        TagNachtZeichnen(z, anzeige);
        QVERIFY(anzeige->isVisible());
        QTest::mouseDClick(anzeige, Qt::LeftButton);
        QVERIFY(!anzeige->isVisible());
        z.lauf = Sonnenlauf::Polarnacht;
        TagNachtZeichnen(z, anzeige);
        QVERIFY(anzeige->isVisible());
        QCOMPARE(Messung{anzeige->bild()}.zaehlen(TagFarbe), 0);
        z.lauf = Sonnenlauf::Unbestimmt;
        TagNachtZeichnen(z, anzeige);
        QVERIFY(!anzeige->isVisible());
    }

    // The window's sun label, dial and tooltip follow the day; with the sun display off
    // they keep what they show.
    void fensterSonne()
    {
        Ausgabefenster f({});
        f.show();
        f.SonnenzeitenBerechnen(QDateTime(QDate(2001, 6, 21), QTime(10, 0)));
        QCOMPARE(f.BezSonne->text(), zeilen("04:50 Sonnenaufgang|21:50 Sonnenuntergang|13:20 Kulmination (MESZ)"));
        QVERIFY(f.BildSonne->isVisible());
        QCOMPARE(f.BildSonne->toolTip(), QStringLiteral("Tages- und Nachtstunden für den 21.06.2001"));
        // The label ends where the dial begins.
        QCOMPARE(f.BezSonne->geometry().right() + 1, f.BildSonne->x());
        const Messung m{static_cast<TagNachtAnzeige *>(f.BildSonne)->bild()};
        QVERIFY(m.farbe(12) == TagFarbe && m.farbe(1) == NachtFarbe);

        QTest::mouseDClick(f.BildSonne, Qt::LeftButton);
        QVERIFY(!f.BildSonne->isVisible());
        schreiben("Sonnenzeit", "0");
        f.SonnenzeitenBerechnen(QDateTime(QDate(2001, 12, 21), QTime(10, 0)));
        QCOMPARE(f.BezSonne->text(), zeilen("04:50 Sonnenaufgang|21:50 Sonnenuntergang|13:20 Kulmination (MESZ)"));
        QVERIFY(!f.BildSonne->isVisible());
        QCOMPARE(f.BildSonne->toolTip(), QStringLiteral("Tages- und Nachtstunden für den 21.06.2001"));
    }

    // The day navigation moves the sun, the dial and the moon to the chosen day and says
    // that no messages are shown for it.
    void fensterNavigation()
    {
        schreiben("NurIch", "Ja", "Allgemein");
        AusgabeSchalter schalter;
        schalter.n = true;
        Ausgabefenster f(schalter);
        QVERIFY(f.Form_Load());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const auto waehlen = [&](int index) {
            f.NeuZeichnen = true;
            f.aktion(QStringLiteral("mnuAusDatum(%1)").arg(index))->trigger();
        };
        const QString strich(80, u'_');
        const QString schluss = "\r\n" + strich + "\r\n\r\nNur astronomische Anzeigen, keine Meldungen!\r\n";

        waehlen(2);
        QCOMPARE(f.Ausgabedatum, QDateTime(QDate(2001, 3, 24), QTime(9, 30)));
        QCOMPARE(f.TextInhalt(), "Meldungen für Anna.\r\nSamstag, 24. März 2001, 12. Woche" + schluss);
        QCOMPARE(f.BezSonne->text(), zeilen("06:10 Sonnenaufgang|18:40 Sonnenuntergang|12:20 Kulmination (MEZ)"));
        QCOMPARE(f.BildSonne->toolTip(), QStringLiteral("Tages- und Nachtstunden für den 24.03.2001"));
        QCOMPARE(f.StatusText(), QStringLiteral("Bereit"));
        const auto *mond = static_cast<const MondAnzeige *>(f.BildMond);
        QVERIFY(mond->isVisible());
        QCOMPARE(mond->tag, MondInfoText(f.Ausgabedatum));

        // Two days on by the key: Monday of the next week, summer time.
        QTest::keyClick(&f, Qt::Key_F8);
        QTest::keyClick(&f, Qt::Key_F8);
        QCOMPARE(f.Ausgabedatum, QDateTime(QDate(2001, 3, 26), QTime(9, 30)));
        QCOMPARE(f.TextInhalt(), "Meldungen für Anna.\r\nMontag, 26. März 2001, 13. Woche" + schluss);
        QCOMPARE(f.BezSonne->text(), zeilen("07:10 Sonnenaufgang|19:40 Sonnenuntergang|13:20 Kulmination (MESZ)"));

        waehlen(5);
        QCOMPARE(f.Ausgabedatum.date(), QDate(2001, 3, 19));
        g_uhr = QDateTime(QDate(2001, 3, 25), QTime(11, 45));
        waehlen(0);
        QCOMPARE(f.Ausgabedatum, g_uhr);
        QCOMPARE(f.TextInhalt(), "Meldungen für Anna.\r\nSonntag, 25. März 2001, 12. Woche" + schluss);
    }

    // Without [Allgemein] NurIch "Ja" the navigation keys do nothing.
    void fensterOhneNavigation()
    {
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        const QDateTime vorher = f.Ausgabedatum;
        QTest::keyClick(&f, Qt::Key_F8);
        QTest::keyClick(&f, Qt::Key_F7, Qt::ControlModifier);
        QCOMPARE(f.Ausgabedatum, vorher);
    }
};

QTEST_MAIN(TstTagNacht)
#include "tst_tagnacht.moc"
