// Program start and end: version, switches, read-only sources, the multi-user reservation,
// migration of old settings files, the end record and starting programs without a shell.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <ctime>

#include <memory>

namespace {

// One message or input box as the handlers saw it, together with the help context that was current
// when it was shown.
struct Box {
    QString text;
    int flags = 0;
    QString title;
    // Captured through AktuelleMeldungsHilfe at display time, so tests can check the help file and
    // topic of each box.
    MeldungsHilfe hilfe;
};

// A fixed clock, installed in init. Every claim time in the reservation rows is computed relative
// to it, so ages come out exact.
const QDateTime kJetzt(QDate(2026, 12, 16), QTime(10, 0, 0));

} // namespace

// init builds a fresh installation before each slot. It also swaps message boxes, input boxes,
// sounds, the clock and the immediate end for lambdas that only record what happened. cleanup
// undoes the process-wide part.
class TstProgramm : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Every message box shown, in order.
    QList<Box> boxen;
    // The box handler takes these from the front, one per box.
    QList<int> antworten;      // answers of the next boxes (default button when empty)
    QList<Box> eingaben;       // input boxes shown
    // Returned by input boxes in order. Once the list is used up, an input box returns an empty
    // string.
    QStringList eingabeAntworten;
    // Names of the system sounds that were played.
    QStringList klaenge;
    // Counts the calls to the immediate-end handler, so a test can see that the program would have
    // quit without the test process stopping.
    int beendet = 0;
    // Several tests change the current folder, so cleanup restores this one.
    QString startOrdner;

    // The reservation and settings file in the program folder.
    QString dud() const { return inst->app + QStringLiteral("/DudUvuvi.ini"); }
    // Holds the current user name under Allgemein/User.
    QString quendra() const { return inst->win + QStringLiteral("/Quendra.ini"); }
    // gefunden lets a caller tell an empty value from a missing key.
    QString dudLesen(const QString &abschnitt, const QString &schluessel, bool *gefunden = nullptr) const
    {
        return platform::iniRead(dud(), abschnitt, schluessel, QString(), gefunden);
    }

private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvelin"));
        // Remembered once, before any test changes the current folder.
        startOrdner = QDir::currentPath();
    }

    void init()
    {
        // A new installation for each test, so no file written by one test reaches the next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // Every test starts as user Anna. Tests that play another user overwrite this file.
        testsupport::writeFile(quendra(), "[Allgemein]\r\nUser=Anna\r\n");
        boxen.clear();
        antworten.clear();
        eingaben.clear();
        eingabeAntworten.clear();
        klaenge.clear();
        beendet = 0;
        // The read-only mode is process-wide state and would otherwise carry over from an earlier
        // test.
        NurLesenSetzen(false);
        platform::setClock([] { return kJetzt; });
        // Queued answers are used first. Once none are left, the default button given by the flags
        // is returned, so an unexpected box still gets an answer and the box count checks catch
        // it.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << Box{text, flags, title, AktuelleMeldungsHilfe()};
            return antworten.isEmpty() ? platform::defaultAnswer(flags) : antworten.takeFirst();
        });
        // Prompt and proposal are joined with '|', so one string comparison checks both.
        platform::setInputBoxHandler([this](const QString &prompt, const QString &title, const QString &proposal) {
            eingaben << Box{prompt + QStringLiteral("|") + proposal, 0, title, AktuelleMeldungsHilfe()};
            return eingabeAntworten.isEmpty() ? QString() : eingabeAntworten.takeFirst();
        });
        // Only system sound names are recorded. File playback returns 0 and stop does nothing, so
        // no audio is played.
        platform::KlangSpieler spieler;
        spieler.systemKlang = [this](const QString &name, int) { klaenge << name; };
        spieler.dateiSpielen = [](const QString &) { return 0; };
        spieler.anhalten = [] {};
        platform::setKlangSpieler(spieler);
        // Counts instead of ending the process.
        setSofortEndeHandler([this](int) { ++beendet; });
    }

    void cleanup()
    {
        QDir::setCurrent(startOrdner);
        // The clock, the end handler and the start log variable outlive the installation, so they
        // are reset here.
        setSofortEndeHandler({});
        platform::setClock({});
        qunsetenv("QUENDRA_OEFFNEN");
    }

    void version()
    {
        // The version text stays empty until StartVermerken records the start. After that it is
        // kept raw (4.100000) and shown split as 4.10.0000.
        QCOMPARE(VersionsText(), QString());
        StartVermerken();
        QCOMPARE(VersionsText(), QStringLiteral("4.100000"));
        QCOMPARE(VersionsAnzeige(), QStringLiteral("4.10.0000"));
        // The appointment-file readers take version 4 and above as the current format.
        QVERIFY(Val(VersionsText()) >= 4);
    }

    // A switch is matched with any case and an optional leading slash ("ReadOnly", "/READONLY").
    // Other switches such as /n don't get in the way.
    void schalter_data()
    {
        QTest::addColumn<QStringList>("argumente");
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("ohne") << QStringList() << false;
        QTest::newRow("readonly") << QStringList{QStringLiteral("readonly")} << true;
        QTest::newRow("Gross") << QStringList{QStringLiteral("/n"), QStringLiteral("ReadOnly")} << true;
        QTest::newRow("mit Schraegstrich") << QStringList{QStringLiteral("/READONLY")} << true;
        // Switches count only as whole arguments: a text handed over never switches modes.
        QTest::newRow("im GeheZu-Text") << QStringList{QStringLiteral("/GeheZu:readonly-Liste")} << false;
        QTest::newRow("im Wort") << QStringList{QStringLiteral("notreadonly")} << false;
    }

    void schalter()
    {
        QFETCH(QStringList, argumente);
        QFETCH(bool, nurLesen);
        // A fresh data folder without a READONLY.TXT, so only the arguments decide.
        QDir::setCurrent(inst->daten);
        NurLesenSetzen(true); // the check starts from false
        SchreibschutzPruefen(argumente);
        QCOMPARE(NurLesen(), nurLesen);
        // No hint file exists, so read-only mode set by a switch shows no box.
        QVERIFY(boxen.isEmpty());
    }

    // SchalterWert matches the prefix with any case and returns the rest of the argument, or a
    // null string when no argument has it. SchalterGesetzt needs the whole argument to match, so
    // "/GeheZu" counts as not set even though "/gehezu:..." starts with it.
    void schalterWert()
    {
        const QStringList args{QStringLiteral("/n"), QStringLiteral("/gehezu:Zahnarzt am Montag"), QStringLiteral("/p")};
        QCOMPARE(SchalterWert(args, QStringLiteral("/GeheZu:")), QStringLiteral("Zahnarzt am Montag"));
        QVERIFY(SchalterWert(args, QStringLiteral("/autoprint")).isNull());
        QVERIFY(SchalterGesetzt(args, QStringLiteral("/P")));
        QVERIFY(!SchalterGesetzt(args, QStringLiteral("/GeheZu")));
    }

    // The files are created in the program folder. A protected file sets read-only mode only when
    // its extension is dvl in any case; Dorvel.Old doesn't count.
    void schreibgeschuetzteTermindatei_data()
    {
        QTest::addColumn<QString>("erste");
        QTest::addColumn<QString>("zweite");
        QTest::addColumn<bool>("ersteGeschuetzt");
        QTest::addColumn<bool>("zweiteGeschuetzt");
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("erste geschuetzt") << "Dorvel.Dvl" << "" << true << false << true;
        QTest::newRow("erste frei") << "Dorvel.Dvl" << "" << false << false << false;
        // Only the first file of the listing counts.
        QTest::newRow("nur die zweite") << "alt.dvl" << "Dorvel.DVL" << false << true << false;
        QTest::newRow("andere Endung") << "Dorvel.Old" << "" << true << false << false;
    }

    void schreibgeschuetzteTermindatei()
    {
        QFETCH(QString, erste);
        QFETCH(QString, zweite);
        QFETCH(bool, ersteGeschuetzt);
        QFETCH(bool, zweiteGeschuetzt);
        QFETCH(bool, nurLesen);
        QDir::setCurrent(inst->daten);
        // Writes a version header and, for a protected file, removes every write permission,
        // including the owner's.
        auto anlegen = [this](const QString &name, bool geschuetzt) {
            const QString p = inst->app + QLatin1Char('/') + name;
            testsupport::writeFile(p, "..Dorvelin 4.100000\r\n");
            if (geschuetzt)
                QFile(p).setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        };
        anlegen(erste, ersteGeschuetzt);
        if (!zweite.isEmpty())
            anlegen(zweite, zweiteGeschuetzt);
        // No arguments, so only the appointment file decides.
        SchreibschutzPruefen({});
        QCOMPARE(NurLesen(), nurLesen);
        QVERIFY(boxen.isEmpty());
    }

    // Any READONLY.TXT sets read-only mode, even an empty one; its content only decides whether a
    // box appears. A tilde becomes CRLF, a CRLF from the file becomes CR, and the final line end
    // is dropped. Text longer than 600 characters is cut to 600 and gets "..." appended; exactly
    // 600 stays whole.
    void hinweisDatei_data()
    {
        QTest::addColumn<QByteArray>("hier");   // READONLY.TXT in the current folder (null: none)
        QTest::addColumn<QByteArray>("oben");   // in its parent
        QTest::addColumn<QString>("text");      // text of the box, "" for none
        // An empty array is an existing empty file, while a null array means no file at all.
        QTest::newRow("leer") << QByteArray("") << QByteArray() << QString();
        QTest::newRow("nur Zeilenenden") << QByteArray("\r\n\r\n") << QByteArray() << QString();
        QTest::newRow("Tilde und Zeilen") << QByteArray("Nur lesen~bitte\r\nZweite Zeile\r\n") << QByteArray()
                                          << QStringLiteral("Nur lesen\r\nbitte\rZweite Zeile");
        // The lowercase name in the parent is found as well, and the copy in the current folder
        // wins when both exist.
        QTest::newRow("im Elternordner") << QByteArray() << QByteArray("Oben") << QStringLiteral("Oben");
        QTest::newRow("beide") << QByteArray("Hier") << QByteArray("Oben") << QStringLiteral("Hier");
        // The file is decoded as CP1252, so the umlauts arrive intact.
        QTest::newRow("Umlaute") << platform::toCp1252(u"Schreibschutz für Prüfung") << QByteArray()
                                 << QStringLiteral("Schreibschutz für Prüfung");
        const QByteArray lang(700, 'x');
        QTest::newRow("700 Zeichen") << lang << QByteArray() << QString(600, u'x') + QStringLiteral("...");
        QTest::newRow("600 Zeichen") << QByteArray(600, 'y') << QByteArray() << QString(600, u'y');
    }

    void hinweisDatei()
    {
        QFETCH(QByteArray, hier);
        QFETCH(QByteArray, oben);
        QFETCH(QString, text);
        // A subfolder, so the lookup in the parent folder can be tested.
        const QString ordner = inst->daten + QStringLiteral("/unter");
        QDir().mkpath(ordner);
        if (!hier.isNull())
            testsupport::writeFile(ordner + QStringLiteral("/READONLY.TXT"), hier);
        if (!oben.isNull())
            testsupport::writeFile(inst->daten + QStringLiteral("/readonly.txt"), oben);
        QDir::setCurrent(ordner);
        SchreibschutzPruefen({});
        QVERIFY(NurLesen());
        if (text.isEmpty()) {
            QVERIFY(boxen.isEmpty());
            QVERIFY(klaenge.isEmpty());
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].text, text);
        QCOMPARE(boxen[0].title, QStringLiteral("Quendras-Dorvel, nur Leserechte"));
        QCOMPARE(boxen[0].flags, platform::vbOKOnly | platform::vbInformation);
        QString klang;
        int typ = 0;
        // The expected sound name comes from the same lookup the code uses, so the test doesn't
        // depend on how the platform maps names.
        platform::systemKlangFuer(QStringLiteral("#SystemExclamation"), klang, typ);
        QCOMPARE(klaenge, QStringList{klang});
    }

    // --- Reservation ------------------------------------------------------------------

    void reservierung_data()
    {
        // A foreign claim asks the user when it is at most 300 minutes old, or at most that far
        // ahead. Older, further ahead or unreadable claims have lapsed and are taken over without
        // a question. The user's own claim is renewed silently.
        QTest::addColumn<QString>("inhaber");     // User before the start ("" = none)
        QTest::addColumn<QString>("seit");        // Seit before the start
        QTest::addColumn<int>("antwort");         // answer to the question (0 = none expected)
        QTest::addColumn<QString>("benachrichtigen");
        QTest::addColumn<QString>("nachricht");   // answer of the message box
        QTest::addColumn<QString>("userDanach");
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<bool>("endet");
        QTest::addColumn<bool>("nachrichtGeschrieben");

        // Written with the same date format the reservation code reads back.
        const QString vor4 = platform::dateTimeText(kJetzt.addSecs(-4 * 3600));
        const QString vor6 = platform::dateTimeText(kJetzt.addSecs(-6 * 3600));
        const QString vor300 = platform::dateTimeText(kJetzt.addSecs(-300 * 60));
        const QString vor301 = platform::dateTimeText(kJetzt.addSecs(-301 * 60));
        const QString in6 = platform::dateTimeText(kJetzt.addSecs(6 * 3600));
        const QString in4 = platform::dateTimeText(kJetzt.addSecs(4 * 3600));
        const int ok = platform::vbOK, abbr = platform::vbCancel;

        // Without a UserJetzt_ section the data is free and Anna takes it.
        QTest::newRow("frei") << "" << "" << 0 << "0" << "" << "Anna" << false << false << false;
        QTest::newRow("eigener Anspruch") << "Anna" << vor4 << 0 << "0" << "" << "Anna" << false << false << false;
        QTest::newRow("fremd, 4 Stunden, OK") << "Bernd" << vor4 << ok << "0" << "" << "Bernd" << true << false << false;
        QTest::newRow("fremd, 300 Minuten") << "Bernd" << vor300 << ok << "0" << "" << "Bernd" << true << false << false;
        QTest::newRow("fremd, 301 Minuten") << "Bernd" << vor301 << 0 << "0" << "" << "Anna" << false << false << false;
        QTest::newRow("fremd, 6 Stunden") << "Bernd" << vor6 << 0 << "0" << "" << "Anna" << false << false << false;
        QTest::newRow("fremd, in 6 Stunden") << "Bernd" << in6 << 0 << "0" << "" << "Anna" << false << false << false;
        QTest::newRow("fremd, in 4 Stunden") << "Bernd" << in4 << ok << "0" << "" << "Bernd" << true << false << false;
        QTest::newRow("fremd, kein Datum") << "Bernd" << "gestern" << 0 << "0" << "" << "Anna" << false << false << false;
        // Cancel ends the program. A message is asked for only when Benachrichtigen=1, and written
        // only when it isn't empty.
        QTest::newRow("Abbrechen ohne Nachricht") << "Bernd" << vor4 << abbr << "0" << "" << "Bernd" << true << true << false;
        QTest::newRow("Abbrechen mit Nachricht") << "Bernd" << vor4 << abbr << "1" << "Bitte melden" << "Bernd" << true
                                                 << true << true;
        QTest::newRow("Abbrechen, leere Nachricht") << "Bernd" << vor4 << abbr << "1" << "" << "Bernd" << true << true
                                                    << false;
    }

    void reservierung()
    {
        QFETCH(QString, inhaber);
        QFETCH(QString, seit);
        QFETCH(int, antwort);
        QFETCH(QString, benachrichtigen);
        QFETCH(QString, nachricht);
        QFETCH(QString, userDanach);
        QFETCH(bool, nurLesen);
        QFETCH(bool, endet);
        QFETCH(bool, nachrichtGeschrieben);

        // Benachrichtigen is always written. The claim section is written only when a holder is
        // given.
        QByteArray ini = "[Allgemein]\r\nBenachrichtigen=" + benachrichtigen.toLatin1() + "\r\n";
        if (!inhaber.isEmpty())
            ini += "[UserJetzt_]\r\nUser=" + inhaber.toLatin1() + "\r\nSeit=" + seit.toLatin1() + "\r\n";
        testsupport::writeFile(dud(), ini);
        // An answer is queued only when a question is expected; an unexpected box would get the
        // default and fail the box count.
        if (antwort)
            antworten << antwort;
        // Always queued, but used only if the input box appears.
        eingabeAntworten << nachricht;

        // Mode 1 claims the data. It returns false when the program is to end, and in that case
        // the end handler has been called exactly once.
        const bool weiter = DateiReservierung(1);
        QCOMPARE(weiter, !endet);
        QCOMPARE(beendet, endet ? 1 : 0);
        QCOMPARE(NurLesen(), nurLesen);
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), userDanach);
        // Taking the claim writes Anna and the current time. Leaving a foreign claim keeps its old
        // Seit.
        if (userDanach == QLatin1String("Anna"))
            QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("Seit")), platform::dateTimeText(kJetzt));
        else
            QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("Seit")), seit);
        // The call writes NoDudUvuvi=0 when the file didn't have the key.
        QCOMPARE(dudLesen(QStringLiteral("Allgemein"), QStringLiteral("NoDudUvuvi")), QStringLiteral("0"));

        if (!antwort) {
            QVERIFY(boxen.isEmpty());
            return;
        }
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Quendras-Dorvel Datei-Reservierung"));
        // Masked to 0xFFF because the help-button flag lies above these bits and is checked on its
        // own.
        QCOMPARE(boxen[0].flags & 0xFFF, platform::vbOKCancel | platform::vbCritical | platform::vbDefaultButton2);
        QVERIFY(boxen[0].flags & vbMsgBoxHelpButton);
        QCOMPARE(boxen[0].hilfe.datei, QStringLiteral("Dorvel.hlp"));
        QCOMPARE(boxen[0].hilfe.thema, 3004);
        // The age is shown in hours with one decimal and a comma, in either direction. A claim 300
        // minutes old gives "5,0 Stunden"; the rows 4 hours ago and 4 hours ahead both give "4,0
        // Stunden".
        const QString dauer = QDateTime::fromString(seit, QStringLiteral("dd.MM.yyyy HH:mm:ss")).secsTo(kJetzt) == 300 * 60
            ? QStringLiteral("5,0 Stunden")
            : QStringLiteral("4,0 Stunden");
        QVERIFY2(boxen[0].text.startsWith(QStringLiteral("Quendras-Dorvel wird seit ") + dauer
                                          + QStringLiteral(" von Bernd genutzt.\r\n\r\nWählen Sie bitte ...\r\n\r\n")),
                 qPrintable(boxen[0].text));
        QVERIFY(boxen[0].text.endsWith(QStringLiteral("\r\n\r\nOK, um das Programm schreibgeschützt zu öffnen.\r\n\r\n"
                                                      "Abbrechen, um das Programm nicht zu starten.\r\n")));
        // Every tilde in the text is turned into a line break before the box is shown.
        QVERIFY(!boxen[0].text.contains(u'~'));

        // The input box appears only after Cancel with Benachrichtigen=1. Its proposal names the
        // user who is asking.
        const bool gefragt = antwort == platform::vbCancel && benachrichtigen == QLatin1String("1");
        QCOMPARE(eingaben.size(), gefragt ? 1 : 0);
        if (gefragt) {
            QCOMPARE(eingaben[0].text, QStringLiteral("Bitte geben Sie eine Nachricht für Bernd ein.|"
                                                      "Anna möchte auch mal Quendras-Dorvel benutzen."));
            QCOMPARE(eingaben[0].hilfe.thema, 3004);
        }
        // The Nachricht section holds the text, the holder as recipient and the current time.
        bool gefunden = false;
        const QString text = dudLesen(QStringLiteral("Nachricht"), QStringLiteral("Text"), &gefunden);
        QCOMPARE(gefunden, nachrichtGeschrieben);
        if (nachrichtGeschrieben) {
            QCOMPARE(text, nachricht);
            QCOMPARE(dudLesen(QStringLiteral("Nachricht"), QStringLiteral("User")), QStringLiteral("Bernd"));
            QCOMPARE(dudLesen(QStringLiteral("Nachricht"), QStringLiteral("Date")), platform::dateTimeText(kJetzt));
        }
    }

    // NoDudUvuvi values such as 2 and -1 switch the reservation off.
    void reservierungAusgeschaltet_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::newRow("2") << "2";
        QTest::newRow("-1") << "-1";
    }

    void reservierungAusgeschaltet()
    {
        QFETCH(QString, wert);
        testsupport::writeFile(dud(), "[Allgemein]\r\nNoDudUvuvi=" + wert.toLatin1() + "\r\n[UserJetzt_]\r\nUser=Bernd\r\nSeit="
                                          + platform::dateTimeText(kJetzt).toLatin1() + "\r\n");
        // When switched off, there is no question even about a fresh foreign claim, nothing is
        // claimed, and the release leaves the holder as it was.
        QVERIFY(DateiReservierung(1));
        QVERIFY(!NurLesen());
        QVERIFY(boxen.isEmpty());
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bernd"));
        QVERIFY(DateiReservierung(0));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bernd"));
    }

    // A claim stamped in the hour that the clock repeats on 31.10.2027 (TZ=Europe/Berlin):
    // 02:55 summer time, read at 02:10 winter time, is a quarter of an hour old, not
    // three quarters ahead.
    void reservierungInDerHerbstStunde()
    {
        // tzset makes the C library take up the new TZ, so local time follows Berlin in this test.
        qputenv("TZ", "Europe/Berlin");
        tzset();
        // 01:10 UTC is 02:10 local winter time, right after the clocks go back. A Seit of 02:55 is
        // read as summer time, 00:55 UTC, which is 15 minutes earlier.
        const QDateTime jetzt = QDateTime::fromString(QStringLiteral("2027-10-31T01:10:00Z"), Qt::ISODate).toLocalTime();
        platform::setClock([jetzt] { return jetzt; });
        testsupport::writeFile(dud(), "[UserJetzt_]\r\nUser=Bernd\r\nSeit=31.10.2027 02:55:00\r\n");
        antworten << platform::vbOK;
        QVERIFY(DateiReservierung(1));
        QVERIFY(NurLesen());
        QCOMPARE(boxen.size(), 1);
        // Under one hour the age is shown in minutes, with one decimal.
        QVERIFY2(boxen[0].text.startsWith(QStringLiteral("Quendras-Dorvel wird seit 15,0 Minuten von Bernd genutzt.")),
                 qPrintable(boxen[0].text));
    }

    // A named data set gets its own section, UserJetzt_ followed by the name. The name is handed
    // back with each word capitalised ("büro termine" becomes "Büro Termine"), and the unnamed
    // section stays untouched.
    void reservierungName()
    {
        testsupport::writeFile(dud(), "");
        QString name = QStringLiteral("büro termine");
        QVERIFY(DateiReservierung(1, name));
        QCOMPARE(name, QStringLiteral("Büro Termine"));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_Büro Termine"), QStringLiteral("User")), QStringLiteral("Anna"));
        QVERIFY(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")).isEmpty());
        QVERIFY(DateiReservierung(0, name));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_Büro Termine"), QStringLiteral("User")), QString());
    }

    // The release frees only a claim of the own user; Seit stays.
    void freigabe()
    {
        testsupport::writeFile(dud(), "");
        QVERIFY(DateiReservierung(1));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Anna"));
        QVERIFY(DateiReservierung(0));
        bool gefunden = false;
        // The key stays, with an empty value.
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User"), &gefunden), QString());
        QVERIFY(gefunden);
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("Seit")), platform::dateTimeText(kJetzt));
    }

    // The release compares the holder with the own user and leaves a foreign holder in place.
    void freigabeNurDurchInhaber()
    {
        testsupport::writeFile(dud(), "");
        QVERIFY(DateiReservierung(1));
        // Meanwhile another user took the data over (a lapsed claim).
        platform::iniWrite(dud(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QStringLiteral("Bernd"));
        QVERIFY(DateiReservierung(0));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bernd"));
    }

    // A read-only run never claimed, so its release does nothing, even when the holder's name
    // equals the current user.
    void nurLesenGibtNichtFrei()
    {
        testsupport::writeFile(dud(), "[UserJetzt_]\r\nUser=Bernd\r\nSeit="
                                          + platform::dateTimeText(kJetzt.addSecs(-60)).toLatin1() + "\r\n");
        antworten << platform::vbOK;
        QVERIFY(DateiReservierung(1));
        QVERIFY(NurLesen());
        // Even as Bernd (same name on another machine) a read-only run releases nothing.
        testsupport::writeFile(quendra(), "[Allgemein]\r\nUser=Bernd\r\n");
        QVERIFY(DateiReservierung(0));
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bernd"));
    }

    // A running program renews its claim, so the 5-hour lapse frees only claims of programs
    // that died.
    void erneuerung()
    {
        testsupport::writeFile(dud(), "");
        QVERIFY(DateiReservierung(1));
        QDateTime spaeter = kJetzt.addSecs(4 * 3600);
        // The clock captures spaeter by reference, so changing spaeter later moves the time
        // without installing a new clock.
        platform::setClock([&spaeter] { return spaeter; });
        // Returns true while the own user still holds the claim, and writes the new Seit.
        QVERIFY(ReservierungErneuern());
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("Seit")), platform::dateTimeText(spaeter));

        // Bernd starts 2 hours after the renewal: he is asked, although the first claim is 6 hours old.
        spaeter = kJetzt.addSecs(6 * 3600);
        testsupport::writeFile(quendra(), "[Allgemein]\r\nUser=Bernd\r\n");
        antworten << platform::vbOK;
        // Two hours since the renewal is within 5 hours, so Bernd is asked and runs read-only.
        QVERIFY(DateiReservierung(1));
        QCOMPARE(boxen.size(), 1);
        QVERIFY(NurLesen());
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Anna"));
    }

    void erneuerungEndetBeiFremdemInhaber()
    {
        testsupport::writeFile(dud(), "");
        QVERIFY(DateiReservierung(1));
        platform::iniWrite(dud(), QStringLiteral("UserJetzt_"), QStringLiteral("User"), QStringLiteral("Bernd"));
        // Once someone else holds the claim, renewal fails and leaves Seit alone; a second try
        // fails the same way.
        QVERIFY(!ReservierungErneuern());
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("Seit")), platform::dateTimeText(kJetzt));
        QVERIFY(!ReservierungErneuern());
        QCOMPARE(dudLesen(QStringLiteral("UserJetzt_"), QStringLiteral("User")), QStringLiteral("Bernd"));
    }

    // A claim that cannot be written gives read-only mode with a notice instead of a silent
    // start with write access.
    void anspruchNichtSchreibbar()
    {
        QFile::remove(dud());
        QDir().mkpath(dud()); // a folder in place of the file: nothing can be written
        // Returns true, so the program goes on read-only after an OK-only exclamation box and the
        // end handler is never called.
        QVERIFY(DateiReservierung(1));
        QVERIFY(NurLesen());
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0].title, QStringLiteral("Quendras-Dorvel Datei-Reservierung"));
        QCOMPARE(boxen[0].flags, platform::vbOKOnly | platform::vbExclamation);
        QVERIFY(boxen[0].text.contains(QStringLiteral("schreibgeschützt")));
        QCOMPARE(beendet, 0);
    }

    // --- Old settings files, end record -----------------------------------------------------

    void iniDateienUmstellen()
    {
        // With Quendra.ini missing, the old Varnok.ini is copied byte for byte to Quendra.ini, and
        // VnokPrn.ini to Quen_Prn.ini.
        const QByteArray alt = "[Dorvel]\r\nDir=C:\\Alt\r\n[Allgemein]\r\nUser=Anna\r\n";
        QFile::remove(quendra());
        testsupport::writeFile(inst->win + QStringLiteral("/Varnok.ini"), alt);
        testsupport::writeFile(inst->win + QStringLiteral("/VnokPrn.ini"), "[Dorvel_ListeKomplett]\r\nRandX=10\r\n");
        IniDateienUmstellen();
        // The copy matches the old bytes exactly, so it was taken before the notice lines went
        // into Varnok.ini.
        QCOMPARE(testsupport::readFile(quendra()), alt);
        QCOMPARE(testsupport::readFile(inst->win + QStringLiteral("/Quen_Prn.ini")),
                 QByteArray("[Dorvel_ListeKomplett]\r\nRandX=10\r\n"));
        const QString varnok = inst->win + QStringLiteral("/Varnok.ini");
        // Varnok.ini gets notice lines Info-01 to Info-09 under Allgemein, each 99 characters long
        // and padded with dashes. Its other keys, such as User, stay.
        QCOMPARE(platform::iniRead(varnok, QStringLiteral("Allgemein"), QStringLiteral("Info-01")), QString(99, u'-'));
        const QString z3 = platform::iniRead(varnok, QStringLiteral("Allgemein"), QStringLiteral("Info-03"));
        QCOMPARE(z3.size(), 99);
        QVERIFY(z3.startsWith(QStringLiteral("- Alle Einstellungen werden ab Programmversion 2001.04 ---")));
        QCOMPARE(platform::iniRead(varnok, QStringLiteral("Allgemein"), QStringLiteral("Info-07")).left(36),
                 QStringLiteral("- von älteren Versionen verwendet. -"));
        QCOMPARE(platform::iniRead(varnok, QStringLiteral("Allgemein"), QStringLiteral("Info-09")), QString(99, u'-'));
        QCOMPARE(platform::iniRead(varnok, QStringLiteral("Allgemein"), QStringLiteral("User")), QStringLiteral("Anna"));

        // A second run changes nothing.
        const QByteArray varnokNachher = testsupport::readFile(varnok);
        // With Quendra.ini present, a second run changes neither file.
        testsupport::writeFile(quendra(), "[Dorvel]\r\nNeu=1\r\n");
        IniDateienUmstellen();
        QCOMPARE(testsupport::readFile(quendra()), QByteArray("[Dorvel]\r\nNeu=1\r\n"));
        QCOMPARE(testsupport::readFile(varnok), varnokNachher);
    }

    void endeVermerken()
    {
        // The folder as it is: the scheduler and the launcher start the programs from it.
        const QString ordner = inst->root.path() + QStringLiteral("/Programme/dorvel Neu");
        QDir().mkpath(ordner);
        // The folder name, with its space and mixed case, must come back verbatim as Dir.
        qputenv("QUENDRA_APPDIR", ordner.toLocal8Bit());
        StartVermerken();
        EndeVermerken();
        inst->activate();
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Dorvel"), QStringLiteral("Dir")), ordner);
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Dorvel"), QStringLiteral("Ver")), QStringLiteral("4.100000"));
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Dorvel"), QStringLiteral("VerBit")), QStringLiteral("324.100000"));
        // The key order is checked in the raw file: Dir, then Ver, then VerBit.
        const QString text = QString::fromLatin1(testsupport::readFile(quendra()));
        QVERIFY(text.indexOf(QStringLiteral("Dir=")) < text.indexOf(QStringLiteral("Ver=")));
        QVERIFY(text.indexOf(QStringLiteral("Ver=")) < text.indexOf(QStringLiteral("VerBit=")));
    }

    void programmBeendenOhneFenster()
    {
        // ProgrammEndetGerade is true only while ProgrammBeenden is running the end handler.
        QVERIFY(!ProgrammEndetGerade());
        bool waehrend = false;
        setSofortEndeHandler([&](int code) {
            waehrend = ProgrammEndetGerade();
            // Adding 100 proves that the handler receives the exit code passed to ProgrammBeenden.
            beendet = code + 100;
        });
        ProgrammBeenden(3);
        QCOMPARE(beendet, 103);
        QVERIFY(waehrend);
        QVERIFY(!ProgrammEndetGerade());
    }

    // The run time of an unattended run as the milliseconds of a timer, bounded to what one holds.
    void laufzeit_data()
    {
        // QUENDRA_LAUFZEIT gives seconds. An unset, non-numeric or negative value gives 0. The
        // result is capped at 2147483 seconds, 2147483000 ms, the most whole seconds that fit
        // below 2^31-1. The row 4294968 catches a 32-bit wrap: 4294968000 minus 2^32 would leave
        // 704 ms.
        QTest::addColumn<QByteArray>("wert");
        QTest::addColumn<int>("ms");
        QTest::newRow("unset") << QByteArray() << 0;
        QTest::newRow("seconds") << QByteArray("12") << 12000;
        QTest::newRow("no number") << QByteArray("bald") << 0;
        QTest::newRow("negative") << QByteArray("-5") << 0;
        QTest::newRow("longest a timer holds") << QByteArray("2147483") << 2147483000;
        QTest::newRow("beyond a timer") << QByteArray("3000000") << 2147483000;
        QTest::newRow("beyond 32 bits") << QByteArray("4294968") << 2147483000;
        QTest::newRow("beyond any integer") << QByteArray("99999999999999999999") << 2147483000;
    }
    void laufzeit()
    {
        QFETCH(QByteArray, wert);
        QFETCH(int, ms);
        if (wert.isNull())
            qunsetenv("QUENDRA_LAUFZEIT");
        else
            qputenv("QUENDRA_LAUFZEIT", wert);
        const int ist = LaufzeitMillisekunden();
        // Unset before the comparison, because a failing QCOMPARE returns at once and would leave
        // the variable set.
        qunsetenv("QUENDRA_LAUFZEIT");
        QCOMPARE(ist, ms);
    }

    // --- Starting programs -------------------------------------------------------------------

    void programmDateiFinden()
    {
        const QString prg = inst->app + QStringLiteral("/Werkzeuge");
        QDir().mkpath(prg);
        testsupport::writeFile(inst->app + QStringLiteral("/dorvel"), "#!/bin/sh\n");
        testsupport::writeFile(prg + QStringLiteral("/Hilfsmittel"), "#!/bin/sh\n");
        // A Windows-style name is resolved to an existing file with any case and without .exe.
        // Without a folder argument the search uses the program folder.
        QCOMPARE(ProgrammDateiFinden(QStringLiteral("Dorvel.EXE")), inst->app + QStringLiteral("/dorvel"));
        QCOMPARE(ProgrammDateiFinden(QStringLiteral("hilfsmittel.exe"), prg), prg + QStringLiteral("/Hilfsmittel"));
        // A backslash path is taken relative to the given folder.
        QCOMPARE(ProgrammDateiFinden(QStringLiteral("werkzeuge\\HILFSMITTEL.exe"), inst->app),
                 prg + QStringLiteral("/Hilfsmittel"));
        // A missing program and an empty name both give an empty string.
        QCOMPARE(ProgrammDateiFinden(QStringLiteral("fehlt.exe"), prg), QString());
        QCOMPARE(ProgrammDateiFinden(QString()), QString());
    }

    void programmAusfuehren()
    {
        const QString protokoll = inst->root.path() + QStringLiteral("/gestartet.txt");
        // With this set, each start is logged as "START <path> <arguments> IN <folder>" instead of
        // being run.
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        testsupport::writeFile(inst->app + QStringLiteral("/dorvel"), "#!/bin/sh\n");
        // The quoted argument stays one argument, with its quotes removed.
        QVERIFY(ProgrammAusfuehren(QStringLiteral("dorvel.exe /n \"/GeheZu:Zahnarzt Montag\""), inst->daten));
        // A missing program or a missing folder returns false and logs nothing, which is why only
        // two lines are expected.
        QVERIFY(!ProgrammAusfuehren(QStringLiteral("fehlt.exe /n")));
        QVERIFY(!ProgrammAusfuehren(QStringLiteral("dorvel.exe"), inst->root.path() + QStringLiteral("/gibtsnicht")));
        // A command line never reaches a shell: the separator is an argument like any other.
        QVERIFY(ProgrammAusfuehren(QStringLiteral("dorvel ; rm -rf x")));
        QStringList zeilen;
        QVERIFY(platform::readTextLines(protokoll, zeilen));
        QCOMPARE(zeilen.size(), 2);
        QCOMPARE(zeilen[0], QStringLiteral("START %1/dorvel /n /GeheZu:Zahnarzt Montag IN %2").arg(inst->app, inst->daten));
        // Without a folder the IN part stays empty.
        QCOMPARE(zeilen[1], QStringLiteral("START %1/dorvel ; rm -rf x IN ").arg(inst->app));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstProgramm)
#include "tst_programm.moc"
