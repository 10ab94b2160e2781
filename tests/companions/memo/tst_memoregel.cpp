// The scheduler's start rule with an injected clock: clock minute, interval, interval 0,
// unknown or future last run, the 60-second guard and the once-per-rule memory, the
// changes of summer time, a last run read in the hour that the clock repeats and read
// again in its second pass, and the scheduler's own 60 seconds on the monotonic clock; the
// label, the programs found through Dir, and the settings.
#include "base/ini.h"
#include "companions/memo/memoregel.h"

#include "testsupport.h"

#include <QtTest>

#include <ctime>

namespace {

QDateTime um(int d, int h, int min, int s = 0)
{
    return QDateTime(QDate(2001, 5, d), QTime(h, min, s));
}

QString stempel(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The monotonic clock runs with the wall clock here. The memory is a copy: each check
// reads letzteAusgabe afresh.
MemoLage pruefen(const QDateTime &jetzt, const QString &letzte, const QString &abs, const QString &rel,
                 MemoGedaechtnis g)
{
    return MemoRegelPruefen(jetzt, jetzt.toMSecsSinceEpoch(), letzte, abs, rel, g);
}

void vermerken(MemoGedaechtnis &g, const QDateTime &jetzt, const QString &letzte)
{
    MemoStartVermerken(g, jetzt, jetzt.toMSecsSinceEpoch(), letzte);
}

} // namespace

class TstMemoregel : public QObject
{
    Q_OBJECT

private slots:
    void regel_data();
    void regel();
    void zeitumstellung_data();
    void zeitumstellung();
    void wiederholteStundeWiedergelesen_data();
    void wiederholteStundeWiedergelesen();
    void eigenerStartSperrt60Sekunden();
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
    const MemoLage lage = pruefen(jetzt, letzte, abs, rel, MemoGedaechtnis());
    QCOMPARE(lage.bezLastTime, bez);
    QCOMPARE(lage.starten, starten);
}

// letzte_Ausgabe is local time without an offset (TZ=Europe/Berlin). On 31.10.2027 the
// clock shows 02:00 to 03:00 twice: a run stamped a moment ago is never read as one an
// hour older, and the clock time 02:30 starts one output, not two. Unambiguous stamps
// count real seconds across both changes.
void TstMemoregel::zeitumstellung_data()
{
    QTest::addColumn<QString>("jetztUtc");
    QTest::addColumn<QString>("letzte");
    QTest::addColumn<QString>("abs");
    QTest::addColumn<QString>("rel");
    QTest::addColumn<qint64>("spanne");
    QTest::addColumn<bool>("starten");

    QTest::newRow("Lauf vor 5 s in der Winterzeit, Abstand halbe Stunde")
        << "2027-10-31T01:05:05Z" << "31.10.2027 02:05:00" << "01:00:00" << "0.5" << qint64(5) << false;
    QTest::newRow("Lauf vor 5 s in der Winterzeit, Uhrzeit 02:05")
        << "2027-10-31T01:05:05Z" << "31.10.2027 02:05:00" << "02:05:00" << "12" << qint64(5) << false;
    QTest::newRow("02:30 zum zweiten Mal, Lauf beim ersten")
        << "2027-10-31T01:30:05Z" << "31.10.2027 02:30:40" << "02:30:00" << "12" << qint64(3565) << false;
    QTest::newRow("02:30 zum ersten Mal") << "2027-10-31T00:30:05Z" << "30.10.2027 02:30:03" << "02:30:00" << "12"
                                          << qint64(86402) << true;
    QTest::newRow("02:30 zum zweiten Mal, Lauf am Vortag")
        << "2027-10-31T01:30:05Z" << "30.10.2027 02:30:03" << "02:30:00" << "12" << qint64(90002) << true;
    QTest::newRow("Abstand über die Umstellung im Herbst")
        << "2027-10-31T01:31:00Z" << "31.10.2027 01:30:00" << "01:00:00" << "2" << qint64(7260) << true;
    QTest::newRow("Abstand über die Umstellung im Frühjahr")
        << "2027-03-28T01:31:00Z" << "28.03.2027 01:30:00" << "01:00:00" << "1" << qint64(3660) << true;
}

void TstMemoregel::zeitumstellung()
{
    QFETCH(QString, jetztUtc);
    QFETCH(QString, letzte);
    QFETCH(QString, abs);
    QFETCH(QString, rel);
    QFETCH(qint64, spanne);
    QFETCH(bool, starten);
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const QDateTime jetzt = QDateTime::fromString(jetztUtc, Qt::ISODate).toLocalTime();
    const MemoLage lage = pruefen(jetzt, letzte, abs, rel, MemoGedaechtnis());
    QCOMPARE(lage.spanne, spanne);
    QCOMPARE(lage.starten, starten);
}

// letzte_Ausgabe 02:40:00 written at 02:40 summer time and read at once. In the second
// pass through the hour (winter time) the same text keeps that first moment: the label
// counts real time and an interval of one hour falls due one real hour after the run. A
// new text is read afresh, as the latest moment that has come.
void TstMemoregel::wiederholteStundeWiedergelesen_data()
{
    QTest::addColumn<QString>("jetztUtc");
    QTest::addColumn<QString>("stempelDann");
    QTest::addColumn<QString>("bez");
    QTest::addColumn<qint64>("spanne");
    QTest::addColumn<bool>("starten");

    const QString stempel = QStringLiteral("31.10.2027 02:40:00");
    QTest::newRow("02:39 Winterzeit") << "2027-10-31T01:39:10Z" << stempel << "vor 59,2 Minuten." << qint64(3550) << false;
    QTest::newRow("02:40 Winterzeit, genau eine Stunde")
        << "2027-10-31T01:40:00Z" << stempel << "vor 1,0 Stunden." << qint64(3600) << false;
    QTest::newRow("02:40 Winterzeit, mehr als eine Stunde")
        << "2027-10-31T01:40:03Z" << stempel << "vor 1,0 Stunden." << qint64(3603) << true;
    QTest::newRow("03:40 Winterzeit") << "2027-10-31T02:40:00Z" << stempel << "vor 2,0 Stunden." << qint64(7200) << true;
    QTest::newRow("neuer Lauf in der Winterzeit")
        << "2027-10-31T01:40:10Z" << "31.10.2027 02:40:05" << "vor 5 Sekunden." << qint64(5) << false;
}

void TstMemoregel::wiederholteStundeWiedergelesen()
{
    QFETCH(QString, jetztUtc);
    QFETCH(QString, stempelDann);
    QFETCH(QString, bez);
    QFETCH(qint64, spanne);
    QFETCH(bool, starten);
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const auto lokal = [](const char *utc) {
        return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toLocalTime();
    };
    MemoGedaechtnis g;
    const QString stempel = QStringLiteral("31.10.2027 02:40:00");
    const QString abs = QStringLiteral("01:00:00"), rel = QStringLiteral("1");
    // Ticks from 02:40:02 summer time on: the first reads the run, the others keep it.
    for (const char *utc : {"2027-10-31T00:40:02Z", "2027-10-31T00:59:59Z", "2027-10-31T01:10:00Z"}) {
        const QDateTime jetzt = lokal(utc);
        QVERIFY2(!MemoRegelPruefen(jetzt, jetzt.toMSecsSinceEpoch(), stempel, abs, rel, g).starten, utc);
    }
    const QDateTime jetzt = QDateTime::fromString(jetztUtc, Qt::ISODate).toLocalTime();
    const MemoLage lage = MemoRegelPruefen(jetzt, jetzt.toMSecsSinceEpoch(), stempelDann, abs, rel, g);
    QCOMPARE(lage.bezLastTime, bez);
    QCOMPARE(lage.spanne, spanne);
    QCOMPARE(lage.starten, starten);
}

// The scheduler's own start holds off the next for 60 seconds on the monotonic clock,
// also when letzte_Ausgabe changes to a stamp that reads as long past.
void TstMemoregel::eigenerStartSperrt60Sekunden()
{
    const QDateTime jetzt = um(5, 20, 0);
    MemoGedaechtnis g;
    QVERIFY(pruefen(jetzt, stempel(um(5, 8, 0)), QStringLiteral("01:00"), QStringLiteral("1"), g).starten);
    MemoStartVermerken(g, jetzt, 1000000, stempel(um(5, 8, 0)));
    const QString fremd = stempel(um(5, 17, 0)); // written by a clock three hours behind
    const auto regel = [&](qint64 monoton) {
        return MemoRegelPruefen(jetzt.addMSecs(monoton - 1000000), monoton, fremd, QStringLiteral("01:00"),
                                QStringLiteral("1"), g);
    };
    for (qint64 ms : {5000, 30000, 59999})
        QVERIFY2(!regel(1000000 + ms).starten, qPrintable(QString::number(ms)));
    QVERIFY(regel(1060000).starten);
    // The wall clock set back or forward does not shorten it.
    QVERIFY(!MemoRegelPruefen(jetzt.addSecs(7200), 1005000, fremd, QStringLiteral("01:00"), QStringLiteral("1"), g)
                 .starten);
}

// A start that the output program does not answer with a new letzte_Ausgabe is not
// repeated at every tick; the interval then counts from that start.
void TstMemoregel::einmalJeFaelligkeit()
{
    const QString letzte = stempel(um(5, 8, 0));
    MemoGedaechtnis g;
    QDateTime jetzt = um(5, 20, 0, 5);
    QVERIFY(pruefen(jetzt, letzte, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    vermerken(g, jetzt, letzte);

    for (int sekunden : {5, 60, 3600, 12 * 3600}) {
        const MemoLage lage =
            pruefen(jetzt.addSecs(sekunden), letzte, QStringLiteral("01:00"), QStringLiteral("12"), g);
        QVERIFY2(!lage.starten, qPrintable(QString::number(sekunden)));
        QVERIFY(lage.abstandFaellig);
    }
    QVERIFY(pruefen(jetzt.addSecs(12 * 3600 + 1), letzte, QStringLiteral("03:00"), QStringLiteral("12"), g)
                .starten);
    // The clock time of the next night is a due rule of its own.
    QVERIFY(pruefen(um(6, 1, 0), letzte, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);

    // The output program answered: its run counts, and the 60-second guard holds.
    const QString neu = stempel(jetzt.addSecs(2));
    QVERIFY(!pruefen(jetzt.addSecs(10), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    QVERIFY(!pruefen(jetzt.addSecs(3600), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
    QVERIFY(pruefen(jetzt.addSecs(12 * 3600 + 3), neu, QStringLiteral("01:00"), QStringLiteral("12"), g).starten);
}

void TstMemoregel::uhrzeitEinmalJeMinute()
{
    const QString letzte = stempel(um(5, 8, 0));
    MemoGedaechtnis g;
    const QDateTime jetzt = um(5, 13, 0, 2);
    QVERIFY(pruefen(jetzt, letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
    vermerken(g, jetzt, letzte);
    for (int s : {5, 30, 57})
        QVERIFY(!pruefen(jetzt.addSecs(s), letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
    QVERIFY(pruefen(um(6, 13, 0, 0), letzte, QStringLiteral("13:00:00"), QStringLiteral("12"), g).starten);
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
