// User name and the regional-settings check.
#include "base/benutzer.h"
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/paths.h"
#include "base/text.h"
#include "testsupport.h"

#include <QTest>

// Tests how Benutzername finds a user name: from the User entry of the installation's Quendra.ini,
// a login-name source, environment variables, the DefName of Win.ini, and last an input box. It
// also tests how SystemDatumPruefen and LaenderEinstellungPruefen judge the clock and a locale.
// init gives each test a deleted Quendra.ini and Win.ini and resets the login-name source, the
// input box, the message box and the clock. The sound recorder set once in initTestCase stays for
// every test and collects each system sound topic into klaenge. Tests that strip the environment
// save USER and LOGNAME first and write them back at their end.
class TstBenutzer : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    // Sound topics from the recorder; init empties it, so a test compares only the sounds of its
    // own calls.
    QStringList klaenge;

    QString ini() const { return inst.win + QStringLiteral("/Quendra.ini"); }
    QString user() const { return platform::iniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("User")); }
    // Reads the found flag of iniRead rather than the value, so an entry that is present counts
    // even if its text is empty.
    bool userVorhanden() const
    {
        bool da = false;
        platform::iniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString(), &da);
        return da;
    }
    // Leaves no name source but the ini files and the input box: the login-name source answers an
    // empty string and each listed variable is unset, in both spellings where the list names two.
    void keinNameIrgendwo()
    {
        setWindowsBenutzerQuelle([] { return QString(); });
        for (const char *v : {"USER", "LOGNAME", "USERID", "STATION", "USERNAME", "user", "Station"})
            qunsetenv(v);
    }

private slots:
    void initTestCase()
    {
        // The installation must be active before the ini path is used. The sound player is not
        // touched by init, so this one recorder serves every test.
        inst.activate();
        platform::KlangSpieler s;
        s.systemKlang = [this](const QString &thema, int) { klaenge << thema; };
        platform::setKlangSpieler(s);
    }
    void init()
    {
        // Without a stored name or a Win.ini, every Benutzername call walks its sources from the
        // start.
        QFile::remove(ini());
        QFile::remove(inst.win + QStringLiteral("/Win.ini"));
        klaenge.clear();
        setWindowsBenutzerQuelle({});
        platform::setInputBoxHandler({});
        platform::setMsgBoxHandler({});
        platform::setClock({});
    }

    void nameFromSettingsInProperCase()
    {
        // Stored with quotes and outer blanks; the name comes back trimmed and in proper case, "
        // anna maier  " → "Anna Maier", while the file keeps the entry exactly as written, with
        // CRLF.
        platform::iniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("\"  anna maier  \""));
        QCOMPARE(Benutzername(), QStringLiteral("Anna Maier"));
        QVERIFY(testsupport::readFile(ini()).contains("User=\"  anna maier  \"\r\n"));
    }

    void longNameCut()
    {
        // 120 characters are cut to 99 before GrossKlein.
        platform::iniWrite(ini(), QStringLiteral("Allgemein"), QStringLiteral("User"), QString(120, u'x'));
        QCOMPARE(Benutzername(), GrossKlein(QString(99, u'x')));
    }

    void loginNameStored()
    {
        // A login name is stored in proper case; with the source reset, WindowsBenutzer gives the
        // platform's login name.
        setWindowsBenutzerQuelle([] { return QStringLiteral("hmueller"); });
        QCOMPARE(Benutzername(), QStringLiteral("Hmueller"));
        QCOMPARE(user(), QStringLiteral("Hmueller"));
        setWindowsBenutzerQuelle({});
        QCOMPARE(WindowsBenutzer(), platform::loginName());
    }

    void environmentIgnoringCase()
    {
        const QByteArray altUser = qgetenv("USER"), altLog = qgetenv("LOGNAME");
        keinNameIrgendwo();
        // Lower-case "station" is found although only "STATION" and "Station" were unset, so the
        // environment is searched ignoring case. The ini is then removed so the next call reads
        // LOGNAME instead of the stored "Werkbank 3".
        qputenv("station", "werkbank 3");
        QCOMPARE(Benutzername(), QStringLiteral("Werkbank 3"));
        qunsetenv("station");
        qputenv("LOGNAME", "gast");
        QFile::remove(ini());
        QCOMPARE(Benutzername(), QStringLiteral("Gast"));
        qputenv("USER", altUser);
        qputenv("LOGNAME", altLog);
    }

    void winIniLastFallback()
    {
        const QByteArray altUser = qgetenv("USER"), altLog = qgetenv("LOGNAME");
        keinNameIrgendwo();
        // With the environment empty, DefName of the [MS User Info] section is the source before
        // asking, and it is stored into Quendra.ini too.
        testsupport::writeFile(inst.win + QStringLiteral("/Win.ini"), "[MS User Info]\r\nDefName=klara\r\n");
        QCOMPARE(Benutzername(), QStringLiteral("Klara"));
        QCOMPARE(user(), QStringLiteral("Klara"));
        qputenv("USER", altUser);
        qputenv("LOGNAME", altLog);
    }

    void askedUntilAnswered()
    {
        const QByteArray altUser = qgetenv("USER"), altLog = qgetenv("LOGNAME");
        keinNameIrgendwo();
        // Empty, then blanks only, then a name: the first two are refused, giving three questions
        // and three question sounds.
        QStringList antworten{QString(), QStringLiteral("   "), QStringLiteral("  otto von x  ")};
        int gefragt = 0;
        platform::setInputBoxHandler([&](const QString &frage, const QString &titel, const QString &) {
            // The lambda runs at once so that QCOMPARE, which returns nothing, can return from it
            // on failure while the handler still returns a QString.
            [&] {
                QCOMPARE(frage, QStringLiteral("Wählen Sie bitte einen Benutzernamen aus."));
                QCOMPARE(titel, QStringLiteral("Benutzername"));
            }();
            // value() gives an empty string past the end of the list.
            return antworten.value(gefragt++);
        });
        // Stored as typed (no proper case), trimmed by the write.
        QCOMPARE(Benutzername(), QStringLiteral("otto von x"));
        QCOMPARE(gefragt, 3);
        QCOMPARE(klaenge, QStringList(3, QStringLiteral("dialog-question")));
        QCOMPARE(user(), QStringLiteral("otto von x"));
        qputenv("USER", altUser);
        qputenv("LOGNAME", altLog);
    }

    void unattendedRunDoesNotAskForever()
    {
        const QByteArray altUser = qgetenv("USER"), altLog = qgetenv("LOGNAME");
        keinNameIrgendwo();
        // Unattended, with every name source removed, a non-empty name is still returned and
        // stored instead of asking again and again.
        QVERIFY(platform::dialogsAuto());
        QVERIFY(!Benutzername().isEmpty());
        QVERIFY(userVorhanden());
        qputenv("USER", altUser);
        qputenv("LOGNAME", altLog);
    }

    void systemDate()
    {
        QCOMPARE(SystemDatumPruefen(), QString());
        // A clock at 01.07.1998 09:05:00 is reported in the form dd.MM.yyyy hh:mm:ss; 01.01.1999
        // and the real clock pass.
        platform::setClock([] { return QDateTime(QDate(1998, 7, 1), QTime(9, 5, 0)); });
        QCOMPARE(SystemDatumPruefen(), QStringLiteral("Überprüfen Sie bitte das vom System gemeldete Datum. "
                                                      "Es lautet »01.07.1998 09:05:00«."));
        platform::setClock([] { return QDateTime(QDate(1999, 1, 1), QTime(0, 0, 0)); });
        QCOMPARE(SystemDatumPruefen(), QString());
    }

    void regionalCheck_data()
    {
        // trenner expects the decimal-separator warning and datum the date-format warning; de_DE
        // gets neither, de_CH only the separator one, it_IT only the date one.
        QTest::addColumn<QString>("gebiet");
        QTest::addColumn<bool>("trenner");
        QTest::addColumn<bool>("datum");
        QTest::newRow("German") << "de_DE" << false << false;
        QTest::newRow("Italian slashes") << "it_IT" << false << true;
        QTest::newRow("US") << "en_US" << true << true;
        QTest::newRow("British") << "en_GB" << true << true;
        QTest::newRow("Swiss German") << "de_CH" << true << false;
        QTest::newRow("Japanese year first") << "ja_JP" << true << true;
    }
    void regionalCheck()
    {
        QFETCH(QString, gebiet);
        QFETCH(bool, trenner);
        QFETCH(bool, datum);
        int boxen = 0;
        platform::setMsgBoxHandler([&boxen](const QString &, int, const QString &) { ++boxen; return 6; });
        // With 0 the check shows no box, and the text lacks the closing question.
        const QString text = LaenderEinstellungPruefen(0, QLocale(gebiet));
        QCOMPARE(boxen, 0);
        QCOMPARE(text.contains(QStringLiteral("Dezimaltrennzeichen")), trenner);
        QCOMPARE(text.contains(QStringLiteral("tt.mm.jjjj")), datum);
        QCOMPARE(text.isEmpty(), !trenner && !datum);
        QVERIFY(!text.contains(QStringLiteral("weiterhin anzeigen")));
    }

    void warningTextAndAnswers()
    {
        platform::setClock([] { return QDateTime(QDate(1998, 3, 4), QTime(12, 0, 0)); });
        QString gezeigt, titel;
        int flags = -1, antwort = platform::vbYes;
        platform::setMsgBoxHandler([&](const QString &t, int f, const QString &ti) {
            gezeigt = t, flags = f, titel = ti;
            return antwort;
        });
        // For en_US on 04.03.1998 both warnings, the date check and the hint appear, each
        // separated by a blank CRLF line, then the question. With 1 this text is shown in a
        // critical yes/no box titled Ländereinstellung.
        const QString erwartet = QStringLiteral(
            "Die Software erwartet eine Ländereinstellung, wie sie im deutschsprachigen Gebiet üblich ist.\r\n\r\n"
            "Als Dezimaltrennzeichen sollte ein Komma und als Gruppierungszeichen ein Punkt eingestellt sein. "
            "Es könnte sein, dass Berechnungen und Zahlenformatierungen falsch durchgeführt werden!\r\n\r\n"
            "Als Datumsformat sollte die Form tt.mm.jjjj gewählt werden. Es könnte sein, dass Berechnungen und "
            "Formatierungen falsch durchgeführt werden!\r\n\r\n"
            "Überprüfen Sie bitte das vom System gemeldete Datum. Es lautet »04.03.1998 12:00:00«.\r\n\r\n"
            "Die Einstellungen können Sie innerhalb der Systemsteuerung / Ländereinstellungen vornehmen."
            "\r\n\r\nDiesen Hinweis als Erinnerung weiterhin anzeigen?");
        QCOMPARE(LaenderEinstellungPruefen(1, QLocale(QStringLiteral("en_US"))), erwartet);
        QCOMPARE(gezeigt, erwartet);
        QCOMPARE(titel, QStringLiteral("Ländereinstellung"));
        QCOMPARE(flags, int(platform::vbYesNo | platform::vbCritical));
        // A Yes answer stores nothing under [Allgemein].
        QVERIFY(!QFile::exists(ini()) || platform::iniSectionEntries(ini(), QStringLiteral("Allgemein")).isEmpty());

        antwort = platform::vbNo;
        const QLocale de(QStringLiteral("de_DE"));
        // The clock still says 1998, so even de_DE gets the date warning; answering No stores
        // LänderHinweis=0.
        QCOMPARE(LaenderEinstellungPruefen(1, de).size() > 0, true);
        QCOMPARE(platform::iniRead(ini(), QStringLiteral("Allgemein"), QStringLiteral("LänderHinweis")), QStringLiteral("0"));
        // Silenced: no box, the warning is still returned.
        gezeigt.clear();
        // Once silenced, the text is still returned but no box opens.
        QVERIFY(LaenderEinstellungPruefen(1, de).endsWith(QStringLiteral("weiterhin anzeigen?")));
        QVERIFY(gezeigt.isEmpty());
    }

    void germanSettingsTodayNoBox()
    {
        int boxen = 0;
        platform::setMsgBoxHandler([&boxen](const QString &, int, const QString &) { ++boxen; return 6; });
        // init reset the clock, so the real date and de_DE leave nothing to warn about.
        QCOMPARE(LaenderEinstellungPruefen(1, QLocale(QStringLiteral("de_DE"))), QString());
        QCOMPARE(boxen, 0);
    }
};

QTEST_GUILESS_MAIN(TstBenutzer)
#include "tst_benutzer.moc"
