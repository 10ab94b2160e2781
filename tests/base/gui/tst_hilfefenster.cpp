// The help window showing the pages we ship.
#include "base/gui/hilfefenster.h"
#include "base/hilfe.h"

#include <QDialog>
#include <QMainWindow>
#include <QScreen>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

// Follows whether a window takes input while a modal dialog is open.
class Sperrbeobachter : public QObject
{
public:
    bool gesperrt = false;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::WindowBlocked)
            gesperrt = true;
        else if (e->type() == QEvent::WindowUnblocked)
            gesperrt = false;
        return false;
    }
};

class TstHilfeFenster : public QObject
{
    Q_OBJECT

private slots:
    void zeigenUndSchliessen()
    {
        qputenv("QUENDRA_APPDIR", QUENDRA_SOURCE_DIR "/data");
        HilfeFensterEinrichten();
        QVERIFY(!HilfeFenster());
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 3004);
        QWidget *fenster = HilfeFenster();
        QVERIFY(fenster);
        QVERIFY(fenster->isVisible());
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Hilfe - Datei-Reservierung"));
        auto *browser = fenster->findChild<QTextBrowser *>();
        QVERIFY(browser->toPlainText().contains(QStringLiteral("schreibgeschützt")));

        // A link to another page, then back to the contents; the same window is reused.
        HilfeZeigen(QStringLiteral("dorvel.hlp"), 0);
        QCOMPARE(HilfeFenster(), fenster);
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Hilfe - Dorvel – Anleitung"));
        WerbungZeigen();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Hilfe - Nutzungsbedingungen"));
        QPushButton *inhalt = nullptr;
        for (QPushButton *k : fenster->findChildren<QPushButton *>())
            if (k->text() == QStringLiteral("&Inhalt"))
                inhalt = k;
        QVERIFY(inhalt);
        inhalt->click();
        QCOMPARE(fenster->windowTitle(), QStringLiteral("Hilfe - Programme von Quendras"));

        QPointer<QWidget> beobachter(fenster);
        HilfeSchliessen();
        QTRY_VERIFY(!beobachter);
        QVERIFY(!HilfeFenster());
    }

    // Help asked for from a modal dialog (its Help button, F1) can be read and used while
    // the dialog stays open; a later dialog that asks for nothing leaves it as it is.
    void ausModalemDialogBedienbar()
    {
        qputenv("QUENDRA_APPDIR", QUENDRA_SOURCE_DIR "/data");
        HilfeFensterEinrichten();
        QWidget haupt;
        haupt.show();
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 0);
        QPointer<QWidget> fenster(HilfeFenster());
        QVERIFY(fenster);
        Sperrbeobachter beobachter;
        fenster->installEventFilter(&beobachter);

        QDialog dialog(&haupt);
        bool gesperrtVorher = false, gesperrtNachher = true;
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::processEvents();
            gesperrtVorher = beobachter.gesperrt;
            HilfeZeigen(QStringLiteral("Dorvel.hlp"), 3004);
            QCoreApplication::processEvents();
            gesperrtNachher = beobachter.gesperrt;
            dialog.accept();
        });
        dialog.exec();
        QVERIFY(gesperrtVorher);
        QVERIFY(!gesperrtNachher);
        QCOMPARE(HilfeFenster(), fenster.data());
        QVERIFY(fenster->isVisible());

        HilfeSchliessen();
        QTRY_VERIFY(!fenster);
    }

    // Esc closes the window, wherever its focus is.
    void escSchliesst_data()
    {
        QTest::addColumn<bool>("aufKnopf");
        QTest::newRow("page") << false;
        QTest::newRow("button") << true;
    }
    void escSchliesst()
    {
        QFETCH(bool, aufKnopf);
        qputenv("QUENDRA_APPDIR", QUENDRA_SOURCE_DIR "/data");
        HilfeFensterEinrichten();
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 0);
        QPointer<QWidget> fenster(HilfeFenster());
        QVERIFY(fenster);
        fenster->activateWindow();
        QTRY_VERIFY(fenster->isActiveWindow());
        QWidget *ziel = aufKnopf ? static_cast<QWidget *>(fenster->findChild<QPushButton *>())
                                 : static_cast<QWidget *>(fenster->findChild<QTextBrowser *>());
        QVERIFY(ziel);
        ziel->setFocus();
        QTest::keyClick(ziel, Qt::Key_Escape);
        QTRY_VERIFY(!fenster);
    }

    // A new window opens centred on its owner's screen, whole on it, wherever the owner is;
    // an open window stays where it is.
    void mittigAufDemSchirm()
    {
        qputenv("QUENDRA_APPDIR", QUENDRA_SOURCE_DIR "/data");
        HilfeFensterEinrichten();
        QMainWindow haupt;
        haupt.setGeometry(QRect(QPoint(0, 0), QSize(300, 200)));
        haupt.show();
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 0);
        QPointer<QWidget> fenster(HilfeFenster());
        QVERIFY(fenster);
        const QRect flaeche = haupt.screen()->availableGeometry();
        const QRect lage = fenster->frameGeometry();
        const QString wo =
            QStringLiteral("%1,%2 %3 x %4").arg(lage.x()).arg(lage.y()).arg(lage.width()).arg(lage.height());
        QVERIFY2(flaeche.contains(lage), qPrintable(wo));
        QVERIFY2(qAbs(lage.center().x() - flaeche.center().x()) <= 1
                     && qAbs(lage.center().y() - flaeche.center().y()) <= 1,
                 qPrintable(wo));
        fenster->move(lage.topLeft() + QPoint(20, 10));
        HilfeZeigen(QStringLiteral("Dorvel.hlp"), 3004);
        QCOMPARE(fenster->pos(), lage.topLeft() + QPoint(20, 10));
        HilfeSchliessen();
        QTRY_VERIFY(!fenster);
    }
};

QTEST_MAIN(TstHilfeFenster)
#include "tst_hilfefenster.moc"
