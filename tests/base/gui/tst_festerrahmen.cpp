// Windows with a fixed dialog frame: what the window manager is told once they are shown.
#include "base/gui/festerrahmen.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

namespace {

constexpr Qt::WindowFlags kKnoepfe = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// A dialog laid out by its contents, with a layout that would set its own minimum and
// maximum size (as Qt's input dialog does).
struct Dialog : QDialog {
    explicit Dialog(Qt::WindowFlags flags, const QString &titel = QStringLiteral("Test"))
        : QDialog(nullptr, flags)
    {
        setWindowTitle(titel);
        auto *lage = new QVBoxLayout(this);
        lage->setSizeConstraint(QLayout::SetMinAndMaxSize);
        lage->addWidget(new QLabel(QStringLiteral("Frage"), this));
        lage->addWidget(new QLineEdit(this));
    }
};

QString groessen(const QWidget &w)
{
    return QStringLiteral("%1x%2 min %3x%4 max %5x%6")
        .arg(w.width())
        .arg(w.height())
        .arg(w.minimumWidth())
        .arg(w.minimumHeight())
        .arg(w.maximumWidth())
        .arg(w.maximumHeight());
}

bool fest(const QWidget &w)
{
    const QWindow *nativ = w.windowHandle();
    return w.minimumSize() == w.size() && w.maximumSize() == w.size() && nativ
           && nativ->minimumSize() == nativ->maximumSize() && nativ->minimumSize() == w.size();
}

} // namespace

class TstFesterRahmen : public QObject
{
    Q_OBJECT

  private slots:
    void initTestCase() { FesteRahmenEinrichten(); }

    // Shown, the window has no minimise or maximise button and one size, also after its
    // layout has run again; the program can still give it another size.
    void festBeimZeigen()
    {
        Dialog d(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                 | Qt::WindowMinMaxButtonsHint);
        QVERIFY(HatFestenRahmen(&d));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(!(d.windowFlags() & kKnoepfe));
        QVERIFY(!(d.windowHandle()->flags() & kKnoepfe));
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        d.layout()->invalidate();
        d.layout()->activate();
        QCoreApplication::processEvents();
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        const QSize neu = d.size() + QSize(120, 30);
        d.setFixedSize(neu);
        QCOMPARE(d.size(), neu);
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        // Shown again, it keeps the size the program gave it.
        d.hide();
        d.show();
        QCOMPARE(d.size(), neu);
    }

    // Other windows keep their frames.
    void andereBleiben()
    {
        Dialog d(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
        QVERIFY(!HatFestenRahmen(&d));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(d.maximumSize() != d.minimumSize());
    }

    // A window with a long caption is widened for it, never beyond its screen; a window placed
    // by the program keeps its centre.
    void breitFuerDenTitel()
    {
        const QString lang = QStringLiteral("S25-Explorer-V1.0-Liste exportieren");
        QDialog d(nullptr,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        d.setWindowTitle(lang);
        d.resize(200, 100);
        QVERIFY(d.width() < TitelBreite(&d));
        d.move(200, 200);
        const int mitte = d.x() + d.width() / 2;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.width(), TitelBreite(&d));
        QVERIFY(qAbs(d.x() + d.width() / 2 - mitte) <= 1);
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        QFont f = QApplication::font();
        f.setBold(true);
        QVERIFY(TitelBreite(&d) > QFontMetrics(f).horizontalAdvance(lang) + 60);

        d.setWindowTitle(QString(400, u'W'));
        QVERIFY(TitelBreite(&d) <= d.screen()->availableGeometry().width());
        d.setWindowTitle(QString());
        QCOMPARE(TitelBreite(&d), 0);
    }
};

QTEST_MAIN(TstFesterRahmen)
#include "tst_festerrahmen.moc"
