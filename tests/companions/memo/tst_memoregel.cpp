// The scheduler's start rule with an injected clock: clock minute, interval, interval 0,
// unknown or future last run, the 60-second guard and the once-per-rule memory; the label,
// the programs found through Dir, and the settings.
#include "base/ini.h"
#include "companions/memo/memoregel.h"

#include "testsupport.h"

#include <QtTest>

namespace {

QDateTime um(int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(2001, 5, d), QTime(h, min, s));
}

QString stempel(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

} // namespace

class TstMemoregel : public QObject
{
    Q_OBJECT

private slots:
    void regel_data();
    void regel();
    void einmalJeFaelligkeit();
    void uhrzeitEinmalJeMinute();
    void aufruf();
    void einstellungen();
};

void TstMemoregel::regel_data()
{
    QTest::addColumn<QDateTime>("jetzt");
    QTest::addColumn<QString>("letzte");
    QTest::addColumn<QString>("abs");
    QTest::addColumn<QString>("rel");
    QTest::addColumn<QString>("bez");
    QTest::addColumn<bool>("starten");

    const QString acht = stempel(um(5, 8, 0));
    QTest::newRow("genau 12 Stunden") << um(5, 20, 0) << acht << "01:00:00" << "12" << "vor 12,0 Stunden." << false;
    QTest::newRow("mehr als 12 Stunden") << um(5, 20, 0, 5) << acht << "01:00:00" << "12" << "vor 12,0 Stunden." << true;
    QTest::newRow("Uhrzeit") << um(6, 1, 0, 30) << stempel(um(5, 20, 0, 5)) << "01:00:00" << "12" << "vor 5,0 Stunden."
                             << true;
    QTest::newRow("Uhrzeit, Minute vorbei") << um(6, 1, 1) << stempel(um(5, 20, 0, 5)) << "01:00:00" << "12"
                                            << "vor 5,0 Stunden." << false;
    QTest::newRow("Abstand 0, auch nicht zur Uhrzeit") << um(6, 1, 0) << acht << "01:00:00" << "0" << "vor 17,0 Stunden."
                                                       << false;
    QTest::newRow("negativer Abstand") << um(6, 1, 0) << acht << "01:00" << "-1" << "vor 17,0 Stunden." << false;
    QTest::newRow("halbe Stunden") << um(5, 9, 31) << acht << "01:00" << "1.5" << "vor 1,5 Stunden." << true;
    QTest::newRow("Komma liest nur die ganze Zahl") << um(5, 9, 31) << acht << "01:00" << "1,5" << "vor 1,5 Stunden."
                                                    << true;
    QTest::newRow("letzte Ausgabe fehlt") << um(6, 1, 0) << "???" << "01:00" << "12" << "?" << false;
    QTest::newRow("letzte Ausgabe kein Datum") << um(6, 1, 0) << "gestern" << "01:00" << "12" << "?" << false;
    QTest::newRow("letzte Ausgabe in der Zukunft") << um(5, 7, 0) << acht << "07:00" << "12" << "?" << false;
    QTest::newRow("vor 30 Sekunden, Uhrzeit erreicht") << um(5, 8, 0, 30) << acht << "08:00" << "12"
                                                       << "vor 30 Sekunden." << false;
    QTest::newRow("vor 60 Sekunden, Uhrzeit erreicht") << um(5, 8, 1, 0) << stempel(um(5, 8, 0, 0)) << "08:01" << "12"
                                                       << "vor 60 Sekunden." << true;
    QTest::newRow("Uhrzeit einstellig") << um(6, 1, 0) << stempel(um(5, 20, 0)) << "1:00" << "12" << "vor 5,0 Stunden."
                                        << false;
    QTest::newRow("zweieinhalb Stunden") << um(5, 10, 30) << acht << "01:00" << "12" << "vor 2,5 Stunden." << false;
    QTest::newRow("sehr alte Ausgabe") << um(5, 10, 30) << "01.01.1900 00:00:00" << "01:00" << "12" << "vor 101,3 Jahre."
                                       << true;
}

void TstMemoregel::regel()
{
    QFETCH(QDateTime, jetzt);
    QFETCH(QString, letzte);
    QFETCH(QString, abs);
    QFETCH(QString, rel);
    QFETCH(QString, bez);
    QFETCH(bool, starten);
    const MemoLage lage = MemoRegelPruefen(jetzt, letzte, abs, rel, MemoGedaechtnis());
    QCOMPARE(lage.bezLastTime, bez);
    QCOMPARE(lage.starten, starten);
}

// A start that the output program does not answer with a new letzte_Ausgabe is not
// repeated at every tick; the interval then counts from that start.
void TstMemoregel::einmalJeFaelligkeit()
{
    const QString letzte = stempel(um(5, 8, 0));
    MemoGedaechtnis g;
    QDateTime jetzt = um(5, 20, 0, 5);
    QVERIFY(MemoRegelPruefen(jetzt, letzte, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    MemoStartVermerken(g, jetzt, letzte);

    for (int sekunden : {5, 60, 3600, 12 * 3600}) {
        const MemoLage lage =
            MemoRegelPruefen(jetzt.addSecs(sekunden), letzte, QStringLiteral("01:00"), QStringLiteral("12"), g);
        QVERIFY2(!lage.starten, qPrintable(QString::number(sekunden)));
        QVERIFY(lage.abstandFaellig);
    }
    QVERIFY(MemoRegelPruefen(jetzt.addSecs(12 * 3600 + 1), letzte, QStringLiteral("03:00"), QStringLiteral("12"), g)
                .starten);
    // The clock time of the next night is a due rule of its own.
    QVERIFY(MemoRegelPruefen(um(6, 1, 0), letzte, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);

    // The output program answered: its run counts, and the 60-second guard holds.
    const QString neu = stempel(jetzt.addSecs(2));
    QVERIFY(!MemoRegelPruefen(jetzt.addSecs(10), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    QVERIFY(!MemoRegelPruefen(jetzt.addSecs(3600), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    QVERIFY(MemoRegelPruefen(jetzt.addSecs(12 * 3600 + 3), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
}

void TstMemoregel::uhrzeitEinmalJeMinute()
{
    const QString letzte = stempel(um(5, 8, 0));
    MemoGedaechtnis g;
    const QDateTime jetzt = um(5, 13, 0, 2);
    QVERIFY(MemoRegelPruefen(jetzt, letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
    MemoStartVermerken(g, jetzt, letzte);
    for (int s : {5, 30, 57})
        QVERIFY(!MemoRegelPruefen(jetzt.addSecs(s), letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
    QVERIFY(MemoRegelPruefen(um(6, 13, 0, 0), letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
}

void TstMemoregel::aufruf()
{
    QTemporaryDir dir;
    testsupport::writeFile(dir.path() + "/Dorvel.Exe", "#!/bin/sh\n");
    testsupport::writeFile(dir.path() + "/dorvelin", "#!/bin/sh\n");

    // Windows separators and a closing separator in Dir; the name found ignoring case.
    MemoAufruf a = MemoAusgabeAufruf(dir.path().replace(u'/', u'\\') + u'\\');
    QCOMPARE(a.ordner, dir.path());
    QCOMPARE(a.programm, dir.path() + "/Dorvel.Exe");
    QCOMPARE(a.argumente, QStringList{QStringLiteral("/n")});
    a = MemoEingabeAufruf(dir.path());
    QCOMPARE(a.programm, dir.path() + "/dorvelin");
    QVERIFY(a.argumente.isEmpty());

    a = MemoAusgabeAufruf(QString());
    QVERIFY(a.ordner.isEmpty());
    QVERIFY(a.programm.isEmpty());
    a = MemoAusgabeAufruf(dir.path() + "/fehlt");
    QVERIFY(!a.ordner.isEmpty());
    QVERIFY(a.programm.isEmpty());
}

void TstMemoregel::einstellungen()
{
    testsupport::Installation inst(false);
    inst.activate();
    MemoEinstellungen e = MemoEinstellungen::lesen();
    QVERIFY(e.startAlsSymbol);
    QCOMPARE(e.naechsteAbs, QStringLiteral("01:00:00"));
    QCOMPARE(e.naechsteRel, QStringLiteral("12"));
    QCOMPARE(MemoLetzteAusgabe(), QStringLiteral("???"));
    QCOMPARE(MemoProgrammOrdner(), QString());

    e.startAlsSymbol = false;
    e.naechsteAbs = QStringLiteral(" 07:30 ");
    e.naechsteRel = QStringLiteral("1.5 ");
    e.schreiben();
    QCOMPARE(testsupport::readFile(inst.win + "/Quendra.ini"),
             QByteArray("[Dorvel]\r\nMemoStartAsSym=0\r\nMemoNextAbs=07:30\r\nMemoNextRel=1.5\r\n"));
    e = MemoEinstellungen::lesen();
    QVERIFY(!e.startAlsSymbol);
    QCOMPARE(e.naechsteAbs, QStringLiteral("07:30"));
}

QTEST_GUILESS_MAIN(TstMemoregel)
#include "tst_memoregel.moc"
