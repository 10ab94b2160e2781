// The help window showing the pages we ship.
#include "base/gui/hilfefenster.h"
#include "base/hilfe.h"

#include "testsupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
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

// Puts what a help file names in place of a file to read: a pipe, a link to /dev/zero or to
// /dev/null, a folder, or a file longer than any help page (sparse, so it costs no disk).
// The path that a guard watches for a wait (the pipe itself), or "".
QString unlesbarMachen(const QString &pfad, const QString &art)
{
    QFile::remove(pfad);
    if (art == QLatin1String("pipe")) {
        testsupport::makePipe(pfad);
        return pfad;
    }
    if (art == QLatin1String("link to /dev/zero"))
        QFile::link(QStringLiteral("/dev/zero"), pfad);
    else if (art == QLatin1String("device"))
        QFile::link(QStringLiteral("/dev/null"), pfad);
    else if (art == QLatin1String("folder"))
        QDir().mkpath(pfad);
    else {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.resize(HilfeHoechstgroesse * 8);
    }
    return QString();
}

class TstHilfeFenster : public QObject
{
    Q_OBJECT

private slots:
    // Every page is read through the file helpers: a pipe, a device, a folder or an over-long
    // file in a page's place shows the error page at once, whether the page is a topic, a
    // linked page or the contents; an image shows the placeholder. Nothing waits for a pipe's
    // other end, and the memory stays bounded.
    void unlesbareSeite_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("wo");
        for (const char *art : {"pipe", "link to /dev/zero", "device", "folder", "over-long file"})
            for (const char *wo : {"topic", "link", "contents", "image"})
                QTest::addRow("%s, %s", art, wo) << QString::fromLatin1(art) << QString::fromLatin1(wo);
    }
    void unlesbareSeite()
    {
        QFETCH(QString, art);
        QFETCH(QString, wo);
        QTemporaryDir app;
        const QString ordner = app.path() + QStringLiteral("/hilfe/Test");
        testsupport::writeFile(ordner + QStringLiteral("/index.html"),
                               "<html><head><title>Inhalt</title></head><body><p>Start</p>"
                               "<p><img src=\"bild.png\"></p><a href=\"5.html\">Weiter</a></body></html>");
        testsupport::writeFile(ordner + QStringLiteral("/1.html"),
                               "<html><head><title>Eins</title></head><body><p>Eins</p></body></html>");
        const QString ziel = ordner + (wo == QLatin1String("topic")  ? QStringLiteral("/7.html")
                                       : wo == QLatin1String("link") ? QStringLiteral("/5.html")
                                       : wo == QLatin1String("image") ? QStringLiteral("/bild.png")
                                                                      : QStringLiteral("/index.html"));
        qputenv("QUENDRA_APPDIR", QFile::encodeName(app.path()));
        HilfeFensterEinrichten();
        // The contents page becomes unreadable while the window shows another page.
        if (wo == QLatin1String("contents"))
            HilfeZeigen(QStringLiteral("Test.hlp"), 1);
        const QString rohr = unlesbarMachen(ziel, art);
        QTextBrowser *browser = nullptr;
        {
            testsupport::PipeWatch wache(rohr.isEmpty() ? ordner + QStringLiteral("/keine") : rohr);
            testsupport::MemoryWatch speicher;
            if (wo == QLatin1String("topic")) {
                HilfeZeigen(QStringLiteral("Test.hlp"), 7);
            } else if (wo != QLatin1String("contents")) {
                HilfeZeigen(QStringLiteral("Test.hlp"), 0);
            }
            QVERIFY(HilfeFenster());
            browser = HilfeFenster()->findChild<QTextBrowser *>();
            QVERIFY(browser);
            if (wo == QLatin1String("link")) {
                // What a click on the link does.
                browser->setSource(QUrl(QStringLiteral("5.html")));
            } else if (wo == QLatin1String("contents")) {
                for (QPushButton *k : HilfeFenster()->findChildren<QPushButton *>())
                    if (k->text() == QStringLiteral("&Inhalt"))
                        k->click();
            }
            // Laid out and drawn: the images of the page are loaded.
            browser->document()->size();
            browser->viewport()->grab();
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        if (wo == QLatin1String("image")) {
            QCOMPARE(HilfeFenster()->windowTitle(), QStringLiteral("Hilfe - Inhalt"));
            const QVariant bild = browser->document()->resource(QTextDocument::ImageResource,
                                                                QUrl::fromLocalFile(ziel));
            QCOMPARE(bild.userType(), QMetaType::QImage);
            QCOMPARE(bild.value<QImage>().pixelColor(0, 0), QColor(Qt::lightGray));
        } else {
            QCOMPARE(HilfeFenster()->windowTitle(), QStringLiteral("Hilfe - Seite nicht lesbar"));
            const QString text = browser->toPlainText();
            QVERIFY2(text.contains(QStringLiteral("»") + ziel + QStringLiteral("« kann nicht gelesen werden."))
                         && text.contains(QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75).")),
                     qPrintable(text));
        }
        QPointer<QWidget> fenster(HilfeFenster());
        HilfeSchliessen();
        QTRY_VERIFY(!fenster);
    }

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
