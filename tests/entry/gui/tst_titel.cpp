// The title card: what it shows, the picture of the day, the skip switch, and that it loads
// the main window once and goes away.
#include "base/clock.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/feierbild.h"
#include "entry/gui/titel.h"

#include "testsupport.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

class TstTitel : public QObject
{
    Q_OBJECT

  private:
    // Fresh installation for every test: created and activated in init, destroyed in cleanup, so
    // the TitelAus value written by one test does not reach the next.
    std::unique_ptr<testsupport::Installation> m_inst;

  private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvelin"));
        // Runs once for the whole case, before any Titel is built; ablauf compares the info label
        // against VersionsAnzeige().
        VersionErmitteln();
    }

    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->activate();
    }

    void cleanup()
    {
        m_inst.reset();
        // An empty function lifts the fixed clock that ablauf and ohneBildUndEnde set.
        platform::setClock({});
    }

    void ablauf_data()
    {
        QTest::addColumn<QString>("titelAus");
        QTest::addColumn<bool>("uebersprungen");
        QTest::newRow("Titelbild") << "0" << false;
        // "1.0" rather than "1" must also switch the card off, while "0" shows it.
        QTest::newRow("abgeschaltet") << "1.0" << true;
    }

    void ablauf()
    {
        QFETCH(QString, titelAus);
        QFETCH(bool, uebersprungen);
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("TitelAus"), titelAus);
        platform::setClock([] { return QDateTime(QDate(2002, 12, 22), QTime(9, 0)); });
        int geladen = 0;
        bool sichtbarBeimLaden = false;
        Titel *karte = nullptr;
        // Main-window loader handed to the card: it counts calls, notes whether the card was still
        // visible at that moment, and succeeds only for Qt::WindowNoState.
        Titel titel([&](Qt::WindowStates zustand) {
            ++geladen;
            sichtbarBeimLaden = karte->isVisible();
            return zustand == Qt::WindowNoState;
        });
        // Filled in only now because the lambda cannot name titel before it exists; the lambda is
        // first called after this point.
        karte = &titel;
        titel.Form_Load();
        QCOMPARE(titel.uebersprungen(), uebersprungen);
        // What the card says before it is shown.
        QCOMPARE(titel.bezInfoDo->text(), QStringLiteral("Lade Programm Version ") + VersionsAnzeige());
        QVERIFY2(titel.BezAutor->text().startsWith(QStringLiteral("Copyright © 1997-2002 ")),
                 qPrintable(titel.BezAutor->text()));
        // Beginning of winter 2002 wins over Advent, in the bottom-right corner.
        QCOMPARE(titel.feierBild(), 5);
        QVERIFY(!titel.ImageFeier[5]->isHidden());
        QVERIFY(titel.ImageFeier[6]->isHidden());
        // QRect::right() is left + width - 1, so this puts the picture 7 pixels in from the card's
        // right edge: with a card 400 wide, right() must be 392.
        QCOMPARE(titel.ImageFeier[5]->geometry().right(), titel.width() - 7 - 1);
        if (!uebersprungen) {
            // Without the skip switch nothing is loaded until the card is shown.
            QCOMPARE(geladen, 0);
            titel.show();
            QTRY_COMPARE(geladen, 1);
            QVERIFY(sichtbarBeimLaden);
        }
        QTRY_VERIFY(!titel.isVisible());
        // The wait gives a late second load time to happen; the count must stay at 1.
        QTest::qWait(500);
        QCOMPARE(geladen, 1);
        QVERIFY(!titel.programmEnde());
        QVERIFY(!titel.Anzeige->isHidden());
    }

    void ohneBildUndEnde()
    {
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("TitelAus"), QStringLiteral("1"));
        platform::setClock([] { return QDateTime(QDate(2027, 1, 2), QTime(9, 0)); });
        Titel titel([](Qt::WindowStates) { return false; });
        titel.Form_Load();
        QCOMPARE(titel.feierBild(), -1);
        for (QLabel *bild : titel.ImageFeier)
            QVERIFY(bild->isHidden());
        // A main window that refuses to start ends the program.
        QVERIFY(titel.programmEnde());
    }
};

QTEST_MAIN(TstTitel)
#include "tst_titel.moc"
