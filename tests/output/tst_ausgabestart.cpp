// Start-up rules of the output program: switches, the once-a-day rule, the automatic
// end and how the entry program is started.
#include "base/ini.h"
#include "base/paths.h"
#include "output/ausgabestart.h"
#include "testsupport.h"

#include <QTest>

// Checks the output program's start-up rules. A single installation serves every slot, so settings
// written by one test stay in place for the next unless a test clears them.
class TstAusgabestart : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    // The installation is activated once, here, and not in init(). That is why settingsWritten()
    // blanks the keys that onceADay() left behind before it checks the default case.
    void initTestCase() { inst.activate(); }

    // Each row gives the command-line arguments and the three flags expected from them.
    void switches_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("n");
        QTest::addColumn<bool>("p");
        QTest::addColumn<bool>("readonly");
        QTest::newRow("none") << QStringList() << false << false << false;
        QTest::newRow("n") << QStringList{"/n"} << true << false << false;
        // Switches match regardless of case.
        QTest::newRow("upper case") << QStringList{"/N", "/P"} << true << true << false;
        QTest::newRow("readonly") << QStringList{"ReadOnly"} << false << false << true;
        // Only whole arguments count.
        QTest::newRow("inside a word") << QStringList{"/nix", "x/p", "notreadonly"} << false << false << false;
        // The order of the arguments does not matter, and all three switches can be set together.
        QTest::newRow("all three") << QStringList{"readonly", "/p", "/n"} << true << true << true;
    }
    void switches()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, n);
        QFETCH(bool, p);
        QFETCH(bool, readonly);
        const AusgabeSchalter s = AusgabeSchalter::aus(args);
        QCOMPARE(s.n, n);
        QCOMPARE(s.p, p);
        QCOMPARE(s.readonly, readonly);
    }

    // The columns are: the stored AusgabeHeuteNichtMehr date, the AusgabeNurEinmal value, the /n
    // switch, the letzte_Ausgabe timestamp and the expected Tagesregel. The rule is held as an int
    // so the column needs no registered metatype.
    void onceADay_data()
    {
        QTest::addColumn<QString>("nichtMehr");
        QTest::addColumn<QString>("nurEinmal");
        QTest::addColumn<bool>("n");
        QTest::addColumn<QString>("letzte");
        QTest::addColumn<int>("regel");
        const int weiter = int(Tagesregel::Weiter);
        const int nichtMehr = int(Tagesregel::HeuteNichtMehr);
        const int gelaufen = int(Tagesregel::SchonGelaufen);
        // Today is 16.12.2026.
        QTest::newRow("first run") << "" << "1" << false << "xxx" << weiter;
        QTest::newRow("ran yesterday") << "" << "1" << false << "15.12.2026 23:59:59" << weiter;
        // One second after midnight already counts as today.
        QTest::newRow("ran today") << "" << "1" << false << "16.12.2026 00:00:01" << gelaufen;
        // /n lifts the once-a-day rule.
        QTest::newRow("ran today, /n") << "" << "1" << true << "16.12.2026 07:00:00" << weiter;
        QTest::newRow("every start") << "" << "0" << false << "16.12.2026 07:00:00" << weiter;
        // AusgabeNurEinmal is read as a number. Text that is not a number gives 0, which means
        // every start goes on, while any non-zero value such as 2 switches the rule on.
        QTest::newRow("not a number counts as 0") << "" << "nein" << false << "16.12.2026 07:00:00" << weiter;
        QTest::newRow("2 is on") << "" << "2" << false << "16.12.2026 07:00:00" << gelaufen;
        // A "not today" date equal to today wins over /n and over every-start mode. A different
        // date has no effect.
        QTest::newRow("not today") << "16.12.2026" << "1" << false << "xxx" << nichtMehr;
        QTest::newRow("not today beats /n") << "16.12.2026" << "1" << true << "xxx" << nichtMehr;
        QTest::newRow("not today beats every start") << "16.12.2026" << "0" << true << "xxx" << nichtMehr;
        QTest::newRow("not today was yesterday") << "15.12.2026" << "1" << false << "xxx" << weiter;
        // The date must match in full, so a two-digit year is not taken as today.
        QTest::newRow("date in another form") << "16.12.26" << "1" << false << "xxx" << weiter;
    }
    void onceADay()
    {
        QFETCH(QString, nichtMehr);
        QFETCH(QString, nurEinmal);
        QFETCH(bool, n);
        QFETCH(QString, letzte);
        QFETCH(int, regel);
        const QDate heute(2026, 12, 16);
        // First the pure decision, from the values passed in.
        QCOMPARE(int(TagesregelEntscheiden(nichtMehr, nurEinmal, n, letzte, heute)), regel);

        // The same through the settings file.
        IniSchreiben(QString(), "Dorvel", "AusgabeHeuteNichtMehr", nichtMehr);
        IniSchreiben(QString(), "Dorvel", "AusgabeNurEinmal", nurEinmal);
        IniSchreiben(QString(), "Dorvel", "letzte_Ausgabe", letzte);
        QCOMPARE(int(AusgabeHeutePruefen(n, heute)), regel);
    }

    void settingsWritten()
    {
        // The timestamp is stored as dd.MM.yyyy HH:mm:ss.
        LetzteAusgabeVermerken(QDateTime(QDate(2026, 12, 16), QTime(8, 5, 9)));
        QCOMPARE(IniLesen(QString(), "Dorvel", "letzte_Ausgabe"), QStringLiteral("16.12.2026 08:05:09"));
        // Switching off for the day stores only the date.
        AusgabeHeuteAbschalten(QDate(2026, 12, 16));
        QCOMPARE(IniLesen(QString(), "Dorvel", "AusgabeHeuteNichtMehr"), QStringLiteral("16.12.2026"));
        // Without keys the first start of a day goes on.
        IniSchreiben(QString(), "Dorvel", "AusgabeHeuteNichtMehr", QString());
        // The other two keys are blanked directly in Quendra.ini in WindowsOrdner().
        platform::iniWrite(WindowsOrdner() + "/Quendra.ini", "Dorvel", "letzte_Ausgabe", QString());
        platform::iniWrite(WindowsOrdner() + "/Quendra.ini", "Dorvel", "AusgabeNurEinmal", QString());
        QCOMPARE(int(AusgabeHeutePruefen(false, QDate(2026, 12, 16))), int(Tagesregel::Weiter));
    }

    // wert is the setting text; sekunden is the expected distance from the start to the end.
    void autoEnd_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("sekunden");
        QTest::newRow("default day") << "86400" << 86400;
        QTest::newRow("zero") << "0" << 0;
        // Text without a leading number gives 0. Leading digits are read and the rest is ignored,
        // so "60 Sekunden" gives 60.
        QTest::newRow("no number") << "bald" << 0;
        QTest::newRow("leading number") << "60 Sekunden" << 60;
        // A negative value is kept, which puts the end before the start.
        QTest::newRow("negative") << "-5" << -5;
    }
    void autoEnd()
    {
        QFETCH(QString, wert);
        QFETCH(int, sekunden);
        const QDateTime start(QDate(2026, 12, 16), QTime(8, 0, 0));
        const QDateTime ende = EndeZeitpunktBerechnen(start, wert);
        QCOMPARE(start.secsTo(ende), qint64(sekunden));
        // EndeErreicht(now, end) is false at the end time itself and true one second later, so the
        // end is passed only strictly after it.
        QCOMPARE(EndeErreicht(ende, ende), false);
        QCOMPARE(EndeErreicht(ende.addSecs(1), ende), true);
        // Far beyond any day the program ends never, and nothing overflows.
        QVERIFY(EndeZeitpunktBerechnen(start, "1e300") > start.addYears(1000));
    }

    void saveName()
    {
        // The month and day are zero-padded to two digits.
        QCOMPARE(SpeicherNameFuer(QDate(2026, 1, 5)), QStringLiteral("Dorvel-20260105.txt"));
    }

    void entryProgramCall_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("argumente");
        QTest::newRow("no text") << QString() << QStringList();
        // The text after /GeheZu: always takes 15 characters. "Zahn arzt" has 9, so 6 blanks
        // follow, and the inner blank does not split the argument.
        QTest::newRow("short text stays one argument") << "Zahn arzt" << QStringList{"/GeheZu:Zahn arzt      "};
        // Longer text is cut after 15 characters: "Geburtstag von " is 10 + 1 + 3 + 1.
        QTest::newRow("cut to 15") << "Geburtstag von Anna Maier" << QStringList{"/GeheZu:Geburtstag von "};
        // CRLF becomes one blank and LF one blank, giving "Zahn arzt heute", exactly 15
        // characters, so no padding is added.
        QTest::newRow("line breaks as blanks") << "Zahn\r\narzt\nheute" << QStringList{"/GeheZu:Zahn arzt heute"};
        QTest::newRow("control characters and paragraph marks as blanks")
            << QString("a\tb\x1b" "c") + QChar(0x2029) + "d" << QStringList{"/GeheZu:a b c d        "};
    }
    void entryProgramCall()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, argumente);
        // The program file must exist in the program folder before the call is built.
        testsupport::writeFile(inst.app + "/Dorvelin", "#!/bin/sh\n");
        const Programmaufruf a = EingabeprogrammAufruf(inst.app, text);
        // The program folder's own file, found without regard to case, by its full path.
        QCOMPARE(a.programm, inst.app + "/Dorvelin");
        QCOMPARE(a.argumente, argumente);
    }
};

QTEST_GUILESS_MAIN(TstAusgabestart)
#include "tst_ausgabestart.moc"
