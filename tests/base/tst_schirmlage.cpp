#include "base/schirmlage.h"

#include <QtTest>

// Placement counts the window manager's frame: a window pushed against the bottom-right edge
// must end with its whole frame on the screen.
class TstSchirmlage : public QObject
{
    Q_OBJECT

private slots:
    void imSchirm_data()
    {
        QTest::addColumn<QRect>("flaeche");
        QTest::addColumn<QPoint>("ecke");
        QTest::addColumn<QMargins>("rahmen");
        QTest::addColumn<QPoint>("erwartet");
        const QRect f(0, 0, 1024, 768);
        const QMargins ohne, titel(1, 20, 1, 1);
        // inner size 300 x 200 throughout
        QTest::newRow("inside stays") << f << QPoint(100, 100) << titel << QPoint(100, 100);
        QTest::newRow("bottom right, no frame") << f << QPoint(900, 700) << ohne << QPoint(724, 568);
        QTest::newRow("bottom right, frame counted") << f << QPoint(900, 700) << titel << QPoint(722, 547);
        QTest::newRow("exactly at the edge with frame") << f << QPoint(722, 547) << titel << QPoint(722, 547);
        QTest::newRow("off to the top left") << f << QPoint(-50, -10) << titel << QPoint(0, 0);
        QTest::newRow("panel at the top") << QRect(0, 30, 1024, 738) << QPoint(10, 0) << titel << QPoint(10, 30);
        QTest::newRow("second screen") << QRect(1024, 0, 800, 600) << QPoint(1700, 500) << titel << QPoint(1522, 379);
    }
    void imSchirm()
    {
        QFETCH(QRect, flaeche);
        QFETCH(QPoint, ecke);
        QFETCH(QMargins, rahmen);
        QFETCH(QPoint, erwartet);
        const QPoint p = PositionImSchirm(flaeche, ecke, QSize(300, 200), rahmen);
        QCOMPARE(p, erwartet);
        // The frame's bottom-right corner is on the screen.
        QVERIFY(p.x() + rahmen.left() + 300 + rahmen.right() <= flaeche.right() + 1);
        QVERIFY(p.y() + rahmen.top() + 200 + rahmen.bottom() <= flaeche.bottom() + 1);
    }

    void inEcke()
    {
        const QRect f(0, 0, 1024, 768);
        // Five pixels between the frame and the corner, with and without a frame.
        QCOMPARE(PositionInEcke(f, QSize(300, 200), QMargins(), 5), QPoint(719, 563));
        QCOMPARE(PositionInEcke(f, QSize(300, 200), QMargins(2, 22, 2, 2), 5), QPoint(715, 539));
    }

    // Centred with the frame; a window larger than the area keeps its top left inside.
    void mittig_data()
    {
        QTest::addColumn<QRect>("flaeche");
        QTest::addColumn<QSize>("innen");
        QTest::addColumn<QMargins>("rahmen");
        QTest::addColumn<QPoint>("erwartet");
        const QMargins titel(1, 20, 1, 5);
        QTest::newRow("no frame") << QRect(0, 0, 1280, 1024) << QSize(600, 520) << QMargins() << QPoint(340, 252);
        QTest::newRow("frame counted") << QRect(0, 0, 1280, 1024) << QSize(600, 520) << titel << QPoint(339, 239);
        QTest::newRow("panel at the top") << QRect(0, 30, 1280, 994) << QSize(600, 520) << titel << QPoint(339, 254);
        QTest::newRow("second screen") << QRect(1280, 0, 800, 600) << QSize(600, 520) << titel << QPoint(1379, 27);
        QTest::newRow("larger than the area") << QRect(0, 0, 640, 480) << QSize(700, 500) << titel << QPoint(0, 0);
    }
    void mittig()
    {
        QFETCH(QRect, flaeche);
        QFETCH(QSize, innen);
        QFETCH(QMargins, rahmen);
        QFETCH(QPoint, erwartet);
        QCOMPARE(PositionMittig(flaeche, innen, rahmen), erwartet);
    }
};

QTEST_APPLESS_MAIN(TstSchirmlage)
#include "tst_schirmlage.moc"
