// Services of a program started without its window part: the first use of one brings the
// part up once, and the work is then done by what the part installed.
#include "base/beibedarf.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/klang.h"
#include "base/oeffnen.h"

#include <QTest>

class TstBeiBedarf : public QObject
{
    Q_OBJECT
    int geladen = 0;
    QStringList getan;

    // The window part as a test stands it in: it installs recorders.
    void fensterteil()
    {
        ++geladen;
        platform::setMsgBoxHandler([this](const QString &text, int, const QString &titel) {
            getan << "Box " + titel + ": " + text;
            return int(platform::vbNo);
        });
        platform::KlangSpieler spieler;
        spieler.systemKlang = [this](const QString &thema, int beep) {
            getan << "Klang " + thema + " " + QString::number(beep);
        };
        platform::setKlangSpieler(spieler);
        platform::setUrlOeffner([this](const QUrl &url) {
            getan << "Öffnen " + url.toString();
            return true;
        });
        setProtokollAusgabe([this](const QStringList &zeilen) { getan << "Protokoll " + zeilen.value(0); });
    }

private slots:
    void init()
    {
        qunsetenv("QUENDRA_DIALOGE");
        qunsetenv("QUENDRA_KLANG");
        qunsetenv("QUENDRA_OEFFNEN");
        geladen = 0;
        getan.clear();
    }
    void cleanup()
    {
        platform::setMsgBoxHandler({});
        platform::setKlangSpieler({});
        platform::setUrlOeffner({});
        setProtokollAusgabe({});
        setProtokollAngabenQuelle({});
        platform::setTastenAbfrage({}, {});
    }

    void ersterGebrauchLaedt()
    {
        FensterteilBeiBedarf([this] { fensterteil(); });
        QVERIFY(!FensterteilGeladen());
        // Stopping a sound needs nothing to be loaded.
        KlangAusgeben(QString());
        QCOMPARE(geladen, 0);
        KlangAusgeben(QStringLiteral("#SystemHand"));
        QCOMPARE(geladen, 1);
        QVERIFY(FensterteilGeladen());
        QCOMPARE(platform::MsgBox(QStringLiteral("Frage"), platform::vbYesNo, QStringLiteral("Titel")),
                 int(platform::vbNo));
        QVERIFY(platform::DateiOeffnen(QStringLiteral("/tmp/seite.htm")));
        QCOMPARE(geladen, 1);
        QCOMPARE(getan, (QStringList{"Klang dialog-error 16", "Box Titel: Frage", "Öffnen file:///tmp/seite.htm"}));
    }

    // Each service brings the part up on its own, and its work is done once.
    void jederDienstLaedt_data()
    {
        QTest::addColumn<int>("dienst");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("box") << 0 << "Box Titel: Text";
        QTest::newRow("open") << 1 << "Öffnen file:///tmp/x.htm";
        QTest::newRow("protocol") << 2 << "Protokoll erste";
        QTest::newRow("sound") << 3 << "Klang dialog-warning 48";
    }
    void jederDienstLaedt()
    {
        QFETCH(int, dienst);
        QFETCH(QString, erwartet);
        FensterteilBeiBedarf([this] { fensterteil(); });
        switch (dienst) {
        case 0: platform::MsgBox(QStringLiteral("Text"), platform::vbOKOnly, QStringLiteral("Titel")); break;
        case 1: platform::DateiOeffnen(QStringLiteral("/tmp/x.htm")); break;
        case 2: {
            // As the error report hands its protocol out.
            const auto ausgabe = setProtokollAusgabe({});
            setProtokollAusgabe(ausgabe);
            ausgabe({QStringLiteral("erste")});
            break;
        }
        case 3: KlangAusgeben(QStringLiteral("#SystemExclamation")); break;
        }
        QCOMPARE(geladen, 1);
        QCOMPARE(getan, QStringList{erwartet});
    }

    // A window part that installs nothing (it could not be loaded) leaves the plain
    // services: the box answers with its default button, nothing is loaded twice.
    void ohneFensterteil()
    {
        FensterteilBeiBedarf([this] { ++geladen; });
        QCOMPARE(platform::MsgBox(QStringLiteral("Text"), platform::vbYesNo | platform::vbDefaultButton2),
                 int(platform::vbNo));
        QVERIFY(!platform::DateiOeffnen(QStringLiteral("/tmp/x.htm")));
        QVERIFY(!platform::ShiftKey());
        QCOMPARE(geladen, 1);
    }

    // Under QUENDRA_DIALOGE=auto boxes answer on standard error without the window part.
    void unbeaufsichtigteBoxen()
    {
        qputenv("QUENDRA_DIALOGE", "auto");
        FensterteilBeiBedarf([this] { fensterteil(); });
        QCOMPARE(platform::MsgBox(QStringLiteral("Text"), platform::vbYesNo), int(platform::vbYes));
        QCOMPARE(geladen, 0);
        qunsetenv("QUENDRA_DIALOGE");
    }
};

QTEST_GUILESS_MAIN(TstBeiBedarf)
#include "tst_beibedarf.moc"
