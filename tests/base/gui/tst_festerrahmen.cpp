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

    // A window whose layout fixes it to the size of its contents follows its contents and is
    // still as wide as its caption, its contents in the middle; also after its layout, its
    // contents or its caption changed.
    void festeLageBreitFuerDenTitel()
    {
        const QString lang = QStringLiteral("Drucken - Dorvel, Terminausgabe, Dorvel - Terminausgabe");
        QDialog d(nullptr,
                  Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        d.setWindowTitle(lang);
        auto *lage = new QVBoxLayout(&d);
        lage->setSizeConstraint(QLayout::SetFixedSize);
        auto *frage = new QLabel(QStringLiteral("Frage"), &d);
        lage->addWidget(frage);
        d.setContentsMargins(3, 4, 3, 4);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const int titel = TitelBreite(&d);
        QVERIFY(titel > lage->sizeHint().width() + 100);
        QCOMPARE(d.width(), titel);
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        QVERIFY(qAbs(frage->geometry().center().x() - d.rect().center().x()) <= 1);
        QCOMPARE(d.contentsMargins().top(), 4);
        QVERIFY(d.contentsMargins().left() >= 3);

        lage->invalidate();
        lage->activate();
        QCoreApplication::processEvents();
        QCOMPARE(d.width(), titel);
        QVERIFY2(fest(d), qPrintable(groessen(d)));

        // Contents wider than the caption: as wide as they are, the program's margins kept.
        frage->setText(QString(200, u'x'));
        QTRY_COMPARE(d.width(), lage->sizeHint().width() + 6);
        QCOMPARE(d.contentsMargins(), QMargins(3, 4, 3, 4));
        QVERIFY2(fest(d), qPrintable(groessen(d)));
        frage->setText(QStringLiteral("Frage"));
        QTRY_COMPARE(d.width(), titel);

        // A shorter caption: as wide as the contents or the caption.
        d.setWindowTitle(QStringLiteral("Kurz"));
        QTRY_COMPARE(d.width(), qMax(TitelBreite(&d), lage->sizeHint().width() + 6));
        d.setWindowTitle(lang);
        QTRY_COMPARE(d.width(), titel);
        QVERIFY2(fest(d), qPrintable(groessen(d)));

        // Shown again, the same.
        d.hide();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.width(), titel);
    }
};

QTEST_MAIN(TstFesterRahmen)
#include "tst_festerrahmen.moc"
