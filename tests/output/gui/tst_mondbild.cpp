// Moon picture: pixel samples of the shaded full moon at known phases, the redraw rule
// and the double-click box.
#include "base/dialog.h"
#include "base/ini.h"
#include "output/gui/mondbild.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// Checks the moon-picture helpers. Vollmondbild builds a 32×32 full moon on a ground colour.
// MondphaseBerechnen yields a phase with a percentage. MondSchattieren shades the picture in
// place, taking its colour from pixel (1,1). MondphaseZeichnen redraws a MondAnzeige only while
// its neu flag is set, then clears the flag and fills tag. Pixel samples go through schattig,
// which counts a point as shaded when it has the ground colour. A Mondphase=0 entry in the win
// folder's Quendra.ini switches drawing off.
QDateTime zeit(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm"));
}

// The ground colour: corners keep it and shading copies it from pixel (1,1), so a sample equal to
// it is shaded.
const QColor kGrund(200, 200, 200);

// Whether the point at a share of the radius left (negative) or right of the centre, on
// the middle line, is shaded.
bool schattig(const QImage &bild, double anteil)
{
    // For a 32 px picture c is about 15.61. A share of 0.5 samples x = int(23.41) = 23, and -0.8
    // samples x = int(3.12) = 3, both at y = 15.
    const double c = bild.width() / 2.05;
    return bild.pixelColor(int(c + anteil * c), int(c)) == kGrund;
}

} // namespace

class TstMondbild : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase() { inst.activate(); }
    // Resets the box handler, because doppelklick installs one that captures its locals.
    void cleanup() { platform::setMsgBoxHandler({}); }

    void vollmond()
    {
        const QImage bild = Vollmondbild(kGrund);
        QCOMPARE(bild.size(), QSize(32, 32));
        QCOMPARE(bild.pixelColor(1, 1), kGrund);
        for (double a : {-0.8, -0.5, 0.0, 0.5, 0.8})
            QVERIFY(!schattig(bild, a));
    }

    void schatten_data()
    {
        QTest::addColumn<QDateTime>("zeitpunkt");
        QTest::addColumn<int>("prozent");
        // Samples on the middle line at -0.8, -0.5, 0, 0.5, 0.8 of the radius; 1 = shaded.
        QTest::addColumn<QString>("muster");
        QTest::newRow("Neumond") << zeit("17.04.1996 23:49") << 0 << "11111";
        QTest::newRow("Sichel zunehmend") << zeit("21.04.1996 10:00") << 12 << "11110";
        QTest::newRow("erstes Viertel: linke Hälfte") << zeit("25.04.1996 06:00") << 25 << "11?00";
        QTest::newRow("Vollmond: nichts") << zeit("02.05.1996 18:18") << 50 << "00000";
        QTest::newRow("letztes Viertel: rechte Hälfte") << zeit("10.05.1996 03:00") << 75 << "00?11";
        QTest::newRow("kurz vor Neumond") << zeit("17.05.1996 09:30") << 100 << "11111";
    }

    void schatten()
    {
        QFETCH(QDateTime, zeitpunkt);
        QFETCH(int, prozent);
        QFETCH(QString, muster);
        const Mondphase phase = MondphaseBerechnen(zeitpunkt);
        QCOMPARE(phase.prozent, prozent);
        QImage bild = Vollmondbild(kGrund);
        // The red argument is passed, but schattenfarbe shows that the shade comes from pixel
        // (1,1).
        MondSchattieren(bild, phase, Qt::red);
        const double stellen[] = {-0.8, -0.5, 0.0, 0.5, 0.8};
        for (int i = 0; i < 5; ++i) {
            if (muster[i] == u'?')
                continue;
            QVERIFY2(schattig(bild, stellen[i]) == (muster[i] == u'1'), qPrintable(QString::number(stellen[i])));
        }
    }

    // The shading takes the colour of the picture's point (1, 1).
    void schattenfarbe()
    {
        QImage bild = Vollmondbild(kGrund);
        bild.setPixelColor(1, 1, Qt::green);
        MondSchattieren(bild, MondphaseBerechnen(zeit("17.04.1996 23:49")), Qt::red);
        QCOMPARE(bild.pixelColor(16, 16), QColor(Qt::green));
    }

    // Drawn only after a paint; the moon text goes into the tag.
    void neuZeichnen()
    {
        // Starts without the win folder's Quendra.ini, so no stored Mondphase value applies.
        QFile::remove(inst.win + QStringLiteral("/Quendra.ini"));
        QWidget fenster;
        auto *mond = new MondAnzeige(&fenster);
        mond->hide();
        fenster.show();
        const QDateTime t = zeit("02.05.1996 18:18");
        bool neu = false;
        // With neu false nothing happens: the display stays hidden and tag stays empty.
        MondphaseZeichnen(t, neu, mond);
        QVERIFY(!mond->isVisible());
        QVERIFY(mond->tag.isEmpty());

        neu = true;
        MondphaseZeichnen(t, neu, mond);
        QVERIFY(!neu);
        QVERIFY(mond->isVisible());
        // The tag separates lines with "~" and ends with CRLF.
        QCOMPARE(mond->tag, QStringLiteral("Mondalter: 14,77 Tage~Vollmond, zunehmend~\r\n"));

        // A second call without a paint in between leaves everything as it is.
        MondphaseZeichnen(zeit("17.04.1996 23:49"), neu, mond);
        QCOMPARE(mond->tag, QStringLiteral("Mondalter: 14,77 Tage~Vollmond, zunehmend~\r\n"));
        QVERIFY(!schattig(mond->bild, 0.0));
        neu = true;
        MondphaseZeichnen(zeit("17.04.1996 23:49"), neu, mond);
        QVERIFY(mond->tag.startsWith(QStringLiteral("Mondalter: 0,00 Tage~Neumond")));
        const double c = mond->bild.width() / 2.05;
        // At new moon the centre takes the shade colour, that of pixel (1,1).
        QCOMPARE(mond->bild.pixelColor(int(c), int(c)), mond->bild.pixelColor(1, 1));
    }

    void ausgeschaltet()
    {
        // With Mondphase=0, the call still clears neu but neither shows the display nor fills tag.
        testsupport::writeFile(inst.win + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nMondphase=0\r\n");
        QWidget fenster;
        auto *mond = new MondAnzeige(&fenster);
        mond->hide();
        fenster.show();
        bool neu = true;
        MondphaseZeichnen(zeit("02.05.1996 18:18"), neu, mond);
        QVERIFY(!neu);
        QVERIFY(!mond->isVisible());
        QVERIFY(mond->tag.isEmpty());
        QFile::remove(inst.win + QStringLiteral("/Quendra.ini"));
    }

    // The double-click shows the kept text with "~" as line breaks and drops a pending
    // redraw.
    void doppelklick()
    {
        QString text, titel;
        int knoepfe = -1;
        platform::setMsgBoxHandler([&](const QString &t, int flags, const QString &ti) {
            text = t;
            titel = ti;
            // Only the low three bits are kept, which hold the button choice.
            knoepfe = flags & 7;
            return int(platform::vbOK);
        });
        MondAnzeige mond;
        mond.tag = QStringLiteral("Mondalter: 14,77 Tage~Vollmond, zunehmend~\r\n01:02 Monduntergang\r\n");
        bool neu = true;
        mond.beiDoppelklick = [&] { BildMond_DblClick(neu, &mond, zeit("03.05.1996 00:10")); };
        mond.show();
        QTest::mouseDClick(&mond, Qt::LeftButton);
        QVERIFY(!neu);
        QCOMPARE(titel, QStringLiteral("Mondinfos zum 03.05.1996"));
        // Each "~" becomes CRLF, so the "~" followed by an existing CRLF turns into a blank line.
        QCOMPARE(text, QStringLiteral("Mondalter: 14,77 Tage\r\nVollmond, zunehmend\r\n\r\n01:02 Monduntergang\r\n"));
        QCOMPARE(knoepfe, int(platform::vbOKOnly));
    }
};

QTEST_MAIN(TstMondbild)
#include "tst_mondbild.moc"
