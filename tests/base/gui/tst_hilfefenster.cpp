// The help window showing the pages we ship.
#include "base/gui/hilfefenster.h"
#include "base/hilfe.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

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
};

QTEST_MAIN(TstHilfeFenster)
#include "tst_hilfefenster.moc"
