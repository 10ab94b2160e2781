// The online output without its window: clock-time keys, the version rule, the roll-forward
// in memory, the day's timed list, the alarm window around midnight, caption and status,
// the settings and the call of the entry program.
#include "base/clock.h"
#include "base/codec.h"
#include "base/ini.h"
#include "companions/online/onlinetermine.h"
#include "entry/ablauf.h"
#include "entry/terminzeile.h"

#include "terminfixture.h"
#include "testsupport.h"

#include <QtTest>

#include <algorithm>

namespace {

// Builds an appointment line in which the ab, bis and cycle columns can be set; each one defaults
// to "-".
QString zeile(const char *datum, const QString &meldung, const char *ab = "-", const char *bis = "-",
              const char *zyklus = "-")
{
    return testsupport::terminzeile(QString::fromUtf8(datum), QString::fromUtf8(ab), QString::fromUtf8(bis),
                                    QString::fromUtf8(zyklus), meldung);
}

QDateTime um(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

} // namespace

class TstOnlinetermine : public QObject
{
    Q_OBJECT

private slots:
    void zeitSchluessel_data();
    void zeitSchluessel();
    void versionsregel_data();
    void versionsregel();
    void dateiLesen();
    void fortschreiben();
    void fortschreibenWieDieTermineingabe();
    void heuteListe();
    void heuteListeMitMeldebereich();
    void demoDatenJedenTag();
    void alarmfenster_data();
    void alarmfenster();
    void alarmEintraegeUmMitternacht();
    void titelUndStatus_data();
    void titelUndStatus();
    void datumText();
    void einstellungenEinzelnGeklemmt();
    void eingabeAufruf();
};

void TstOnlinetermine::zeitSchluessel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("schluessel");
    // The key is the two hour digits followed by the minutes as rounded hundredths of an hour:
    // 09:30 gives 0950, 10:10 gives 1017 and 23:59 gives 2398.
    QTest::newRow("09:30") << "09:30 Zahnarzt" << "0950";
    QTest::newRow("nur Stunde") << "14 Uhr Treffen" << "1400";
    QTest::newRow("10:10") << "10:10" << "1017";
    QTest::newRow("23:59") << "23:59" << "2398";
    // Minutes over 59 are not refused: 10:75 gives 1000 + 125 = 1125.
    QTest::newRow("Minuten über 59") << "10:75" << "1125";
    // A date at the start also reads as a time: 06 and 05 give 0608.
    QTest::newRow("Datum als Uhrzeit") << "06.05.2001" << "0608";
    // "----" is the key for text with no usable time, such as a one-digit hour, hour 24, no digit
    // at all, a digit only after the first five characters, or empty text.
    QTest::newRow("einstellige Stunde") << "9:30" << "----";
    QTest::newRow("24:00") << "24:00" << "----";
    QTest::newRow("ohne Ziffer") << "Urlaub" << "----";
    QTest::newRow("Ziffer erst nach fünf Zeichen") << "Heute 10:00" << "----";
    QTest::newRow("leer") << "" << "----";
    QTest::newRow("Mitternacht") << "00:00 Start" << "0000";
    QTest::newRow("fünf Ziffern") << "12345" << "1257";
}

void TstOnlinetermine::zeitSchluessel()
{
    QFETCH(QString, text);
    QFETCH(QString, schluessel);
    QCOMPARE(ZeitSchluessel(text), schluessel);
}

void TstOnlinetermine::versionsregel_data()
{
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<bool>("gelesen");
    // In these rows the headers 0.5 up to 3.99 are refused. Headers at 4.00 or above, a year-style
    // number, no number, a too-short header and 0.001 are all read.
    QTest::newRow("Jahresversion") << "..Dorvelin 2001.050571" << true;
    QTest::newRow("3.61") << "..Dorvelin 3.61" << false;
    QTest::newRow("3.62 meldet statt still leer") << "..Dorvelin 3.62" << false;
    QTest::newRow("3.99") << "..Dorvelin 3.99" << false;
    QTest::newRow("1.00") << "..Dorvelin 1.00" << false;
    QTest::newRow("0.5") << "..Dorvelin 0.5" << false;
    QTest::newRow("4.00") << "..Dorvelin 4.00" << true;
    QTest::newRow("eigene Version") << "..Dorvelin 4.100000" << true;
    QTest::newRow("ohne Zahl") << "..Dorvelin unbekannt" << true;
    QTest::newRow("kurzer Kopf") << "..Dorv" << true;
    QTest::newRow("0.001") << "..Dorvelin 0.001" << true;
}

void TstOnlinetermine::versionsregel()
{
    QFETCH(QString, kopf);
    QFETCH(bool, gelesen);
    const QString termin = zeile("20010505", QStringLiteral("09:30 Zahnarzt"));
    const OnlineTermineGelesen g = OnlineTermineAuswerten(platform::joinCrLf({kopf, termin}));
    QCOMPARE(g.status == OnlineTermineGelesen::Gelesen, gelesen);
    QCOMPARE(g.status == OnlineTermineGelesen::AlteVersion, !gelesen);
    // A refused file gives no lines; a read file drops the header and keeps the single appointment
    // line unchanged.
    QCOMPARE(g.termine, gelesen ? QStringList{termin} : QStringList{});
}

void TstOnlinetermine::dateiLesen()
{
    QTemporaryDir dir;
    const QString termin = zeile("20010505", QStringLiteral("09:30 Bürgeramt °°Ausweis mitnehmen"));
    // Written in CP1252, with the appointment ending in a bare LF rather than CR LF.
    testsupport::writeFile(dir.path() + "/Dorvel.Dvl", "..Dorvelin 4.100000\r\n" + platform::toCp1252(termin) + "\n");
    // The name is resolved ignoring case; the lines come back unchanged.
    OnlineTermineGelesen g = OnlineTermineLesen(dir.path() + "/dorvel.dvl");
    QCOMPARE(g.status, OnlineTermineGelesen::Gelesen);
    QCOMPARE(g.termine, QStringList{termin});

    // A file with only the header is read and holds no appointments.
    testsupport::writeFile(dir.path() + "/Leer.Dvl", "..Dorvelin 4.100000\r\n");
    g = OnlineTermineLesen(dir.path() + "/Leer.Dvl");
    QCOMPARE(g.status, OnlineTermineGelesen::Gelesen);
    QVERIFY(g.termine.isEmpty());

    g = OnlineTermineLesen(dir.path() + "/Fehlt.Dvl");
    QCOMPARE(g.status, OnlineTermineGelesen::Fehlt);
    // A missing file is reported as Fehlt, and its error number is checked as well.
    QCOMPARE(g.fehlerNummer, 53);

    // Passing the folder itself gives Unlesbar with a non-zero error number.
    g = OnlineTermineLesen(dir.path());
    QCOMPARE(g.status, OnlineTermineGelesen::Unlesbar);
    QVERIFY(g.fehlerNummer != 0);
}

void TstOnlinetermine::fortschreiben()
{
    const QDate heute(2001, 5, 16);
    QStringList t{
        zeile("20010501", QStringLiteral("Sport {ZyklusZähler:3}. Mal, {zykluszähler:3}"), "-", "2T", "1W"),
        zeile("20010510", QStringLiteral("Einmalig, abgelaufen")),
        zeile("20010502", QStringLiteral("Offener Zähler {ZyklusZähler:7"), "-", "-", "1W"),
        QStringLiteral("2001xx01-   -   -         -   Alle   Kaputt"),
        zeile("20010401", QStringLiteral("Monatlich"), "-", "-", "1M"),
        zeile("20010101", QStringLiteral("Steht still"), "-", "-", "0W"),
        zeile("20010516", QStringLiteral("Heute einmalig")),
        zeile("20010515", QStringLiteral("Gestern, bis heute"), "-", "1T"),
    };
    const OnlineFortschreibung r = OnlineTermineFortschreiben(t, heute);

    // Two weeks added, the counter rises once, every spelling of the token follows.
    QCOMPARE(t.value(0), zeile("20010515", QStringLiteral("Sport {ZyklusZähler:4}. Mal, {ZyklusZähler:4}"), "-", "2T", "1W"));
    // The expired one-time line is gone and the line after it still rolled forward, though
    // its counter has no "}".
    QCOMPARE(t.value(1), zeile("20010516", QStringLiteral("Offener Zähler {ZyklusZähler:7"), "-", "-", "1W"));
    QCOMPARE(t.value(2), QStringLiteral("2001xx01-   -   -         -   Alle   Kaputt"));
    QCOMPARE(t.value(3), zeile("20010601", QStringLiteral("Monatlich"), "-", "-", "1M"));
    QCOMPARE(t.value(4), zeile("20010101", QStringLiteral("Steht still"), "-", "-", "0W"));
    QCOMPARE(t.value(5), zeile("20010516", QStringLiteral("Heute einmalig")));
    QCOMPARE(t.value(6), zeile("20010515", QStringLiteral("Gestern, bis heute"), "-", "1T"));
    QCOMPARE(t.size(), 7);
    // One line removed; three lines moved: Sport, Offener Zähler and Monatlich.
    QCOMPARE(r.entfernt, 1);
    QCOMPARE(r.verschoben, 3);
    QCOMPARE(r.fehlerhaft, QStringList{QStringLiteral("2001xx01-   -   -         -   Alle   Kaputt")});

    QStringList leer;
    OnlineTermineFortschreiben(leer, heute);
    QVERIFY(leer.isEmpty());
}

// The online output must show the same dates the entry program stores at its next save.
void TstOnlinetermine::fortschreibenWieDieTermineingabe()
{
    // Six dates times nine cycles times four bis codes make 216 lines.
    const char *zyklen[] = {"1T", "3T", "1W", "2W", "1M", "1Q", "1J", "2J", "5"};
    const char *bisCodes[] = {"-", "2T", "1W", "1M"};
    // The dates include month ends and 29 February, where cycles have to land on shorter months.
    const char *daten[] = {"19990131", "20000229", "20010430", "20011231", "20050815", "19701103"};
    QStringList t;
    for (const char *d : daten)
        for (const char *z : zyklen)
            for (const char *b : bisCodes)
                t << zeile(d, QStringLiteral("Prüfung %1 %2 {ZyklusZähler:1}").arg(QLatin1String(z), QLatin1String(b)),
                           "-", b, z);
    // Three reference days, one of them a leap day.
    for (const QDate heute : {QDate(2001, 3, 1), QDate(2026, 12, 16), QDate(2004, 2, 29)}) {
        QStringList online = t, eingabe = t;
        OnlineTermineFortschreiben(online, heute);
        const AblaufErgebnis e = AbgelaufeneVerarbeiten(eingabe, heute, nullptr);
        QVERIFY(e.ok);
        // Both lists are sorted first, so only the resulting lines have to match, not their order.
        std::sort(online.begin(), online.end());
        std::sort(eingabe.begin(), eingabe.end());
        QCOMPARE(online, eingabe);
    }
}

void TstOnlinetermine::heuteListe()
{
    const QDate tag(2001, 5, 5);
    const QStringList t{
        zeile("20010505", QStringLiteral("14 Uhr Treffen")),
        zeile("20010505", QStringLiteral("09:30 Zahnarzt")),
        zeile("20010505", QStringLiteral("@09:00 Programm.exe")),
        zeile("20010505", QStringLiteral("10:00 -------")),
        zeile("20010505", QStringLiteral("Urlaub")),
        zeile("20010505", QStringLiteral("9:30 einstellig")),
        zeile("20010505", QStringLiteral("09:30 Bank")),
        zeile("20010506", QStringLiteral("08:00 Morgen"), "1T"),
        QStringLiteral("kaputt  -   -   -         -   Alle   07:00 ohne Datum"),
        zeile("20010505", QStringLiteral("  11:00 mit Leerzeichen  ")),
    };
    // Only its own date: the appointment of tomorrow is not listed. The list is sorted by
    // the whole item, so the two at 09:30 stand next to each other.
    const QStringList liste = TermineHeuteErmitteln(t, tag, tag, true);
    QCOMPARE(liste, (QStringList{
                        QStringLiteral("0950 05.05.2001 (Sa)* 09:30 Bank"),
                        QStringLiteral("0950 05.05.2001 (Sa)* 09:30 Zahnarzt"),
                        QStringLiteral("1100 05.05.2001 (Sa)* 11:00 mit Leerzeichen"),
                        QStringLiteral("1400 05.05.2001 (Sa)* 14 Uhr Treffen"),
                    }));
    // The visible lists start with the date.
    QCOMPARE(AnzeigeAusHeuteEintrag(liste.first()), QStringLiteral("05.05.2001 (Sa)* 09:30 Bank"));
}

void TstOnlinetermine::heuteListeMitMeldebereich()
{
    const QDate heute(2001, 5, 5);
    const QStringList t{
        zeile("20010506", QStringLiteral("08:00 Morgen"), "1T"),
        zeile("20010504", QStringLiteral("07:15 Gestern, noch zwei Tage"), "-", "2T"),
        zeile("20010503", QStringLiteral("07:00 Vorgestern, bis gestern"), "-", "1T"),
        zeile("20010601", QStringLiteral("12:00 Monat voraus"), "2W"),
        zeile("20010505", QStringLiteral("06:00 heute")),
    };
    // Without nurTerminTag, entries whose range reaches today also appear, marked ":". These are
    // yesterday's with a two-day bis and tomorrow's with a one-day ab. The entry ending yesterday
    // and 1 June, whose two-week ab starts 18 May, stay out.
    QCOMPARE(TermineHeuteErmitteln(t, heute, heute, false),
             (QStringList{
                 QStringLiteral("0600 05.05.2001 (Sa)* 06:00 heute"),
                 QStringLiteral("0725 04.05.2001 (Fr): 07:15 Gestern, noch zwei Tage"),
                 QStringLiteral("0800 06.05.2001 (So): 08:00 Morgen"),
             }));
    // With nurTerminTag set, only the entry dated today remains.
    QCOMPARE(TermineHeuteErmitteln(t, heute, heute, true), QStringList{QStringLiteral("0600 05.05.2001 (Sa)* 06:00 heute")});
    // The list for another day marks nothing with "*".
    QCOMPARE(TermineHeuteErmitteln(t, QDate(2001, 5, 6), heute, true),
             QStringList{QStringLiteral("0800 06.05.2001 (So): 08:00 Morgen")});
}

// The shipped demo data gives the online output a timed appointment on every day from its
// first date on, in both list modes: read and rolled forward as the program does at a tick.
void TstOnlinetermine::demoDatenJedenTag()
{
    // The demo file is read from the source tree.
    const OnlineTermineGelesen demo = OnlineTermineLesen(QStringLiteral(QUENDRA_SOURCE_DIR "/data/demo/Dorvel.Dvl"));
    QCOMPARE(demo.status, OnlineTermineGelesen::Gelesen);
    // Every day from 1 December 2026 through 2028, each time starting again from the unrolled demo
    // lines.
    for (QDate tag(2026, 12, 1); tag <= QDate(2028, 12, 31); tag = tag.addDays(1)) {
        QStringList termine = demo.termine;
        const OnlineFortschreibung f = OnlineTermineFortschreiben(termine, tag);
        // Any line that rolling forward cannot read fails the test, and those lines are printed.
        QVERIFY2(f.fehlerhaft.isEmpty(), qPrintable(f.fehlerhaft.join(u'\n')));
        for (const bool nurTerminTag : {true, false})
            QVERIFY2(!TermineHeuteErmitteln(termine, tag, tag, nurTerminTag).isEmpty(),
                     qPrintable(tag.toString(Qt::ISODate) + (nurTerminTag ? QStringLiteral(" nur Termintag") : QStringLiteral(" mit Meldebereich"))));
    }
}

void TstOnlinetermine::alarmfenster_data()
{
    QTest::addColumn<QDateTime>("jetzt");
    QTest::addColumn<int>("frueher");
    QTest::addColumn<int>("spaeter");
    QTest::addColumn<bool>("genommen"); // the appointment at 09:30 (key 0950)
    // With 9 minutes early and 2 late, 09:30 is taken from 09:21, when now + 9 reaches it, to
    // 09:32, when now − 2 still reaches it.
    QTest::newRow("09:20 zu früh") << um(2001, 5, 5, 9, 20) << 9 << 2 << false;
    QTest::newRow("09:21 erster Takt") << um(2001, 5, 5, 9, 21) << 9 << 2 << true;
    QTest::newRow("09:30") << um(2001, 5, 5, 9, 30) << 9 << 2 << true;
    QTest::newRow("09:32 noch") << um(2001, 5, 5, 9, 32) << 9 << 2 << true;
    QTest::newRow("09:33 vorbei") << um(2001, 5, 5, 9, 33) << 9 << 2 << false;
    // Wide settings: 300 minutes early reach 09:30 from 04:30, and 300 minutes late still hold it
    // at 14:30.
    QTest::newRow("lange vorher") << um(2001, 5, 5, 4, 30) << 300 << 1 << true;
    QTest::newRow("lange danach") << um(2001, 5, 5, 14, 30) << 1 << 300 << true;
}

void TstOnlinetermine::alarmfenster()
{
    QFETCH(QDateTime, jetzt);
    QFETCH(int, frueher);
    QFETCH(int, spaeter);
    QFETCH(bool, genommen);
    QStringList heute{QStringLiteral("0950 05.05.2001 (Sa)* 09:30 Zahnarzt")};
    // Taken entries leave the day list and come back in display form, without their key.
    const QStringList alarm = AlarmEintraegeEntnehmen(heute, AlarmfensterBerechnen(jetzt, frueher, spaeter));
    QCOMPARE(alarm.size(), genommen ? 1 : 0);
    QCOMPARE(heute.size(), genommen ? 0 : 1);
    if (genommen)
        QCOMPARE(alarm.first(), QStringLiteral("05.05.2001 (Sa)* 09:30 Zahnarzt"));
}

// The window stays on its day: late-evening appointments still alarm, and just after
// midnight the new day's early ones do.
void TstOnlinetermine::alarmEintraegeUmMitternacht()
{
    QStringList abend{
        QStringLiteral("2388 05.05.2001 (Sa)* 23:53 Sternschnuppen"),
        QStringLiteral("2398 05.05.2001 (Sa)* 23:59 Silvester"),
        QStringLiteral("2398 05.05.2001 (Sa)* 23:59 Anstoßen"),
        QStringLiteral("2383 05.05.2001 (Sa)* 23:50 vorbei"),
    };
    // At 23:55 the lower bound 23:53 gives 2388; the upper bound 00:04 falls on the next day, so
    // it is held at 2399.
    Alarmfenster f = AlarmfensterBerechnen(um(2001, 5, 5, 23, 55), 9, 2);
    QCOMPARE(f.unten, QStringLiteral("2388"));
    QCOMPARE(f.oben, QStringLiteral("2399"));
    QCOMPARE(AlarmEintraegeEntnehmen(abend, f),
             (QStringList{QStringLiteral("05.05.2001 (Sa)* 23:53 Sternschnuppen"),
                          QStringLiteral("05.05.2001 (Sa)* 23:59 Silvester"),
                          QStringLiteral("05.05.2001 (Sa)* 23:59 Anstoßen")}));
    // 23:50 gives 2383, which is below the lower bound, so it stays in the day list.
    QCOMPARE(abend, QStringList{QStringLiteral("2383 05.05.2001 (Sa)* 23:50 vorbei")});

    QStringList morgens{QStringLiteral("0000 06.05.2001 (So)* 00:00 Neuer Tag"),
                        QStringLiteral("0017 06.05.2001 (So)* 00:10 Gleich")};
    // At 00:01 the lower bound 23:59 belongs to the day before and is held at 0000, while the
    // upper bound 00:10 gives 0017.
    f = AlarmfensterBerechnen(um(2001, 5, 6, 0, 1), 9, 2);
    QCOMPARE(f.unten, QStringLiteral("0000"));
    QCOMPARE(f.oben, QStringLiteral("0017"));
    QCOMPARE(AlarmEintraegeEntnehmen(morgens, f).size(), 2);
}

void TstOnlinetermine::titelUndStatus_data()
{
    QTest::addColumn<int>("ausstehend");
    QTest::addColumn<int>("aktuell");
    QTest::addColumn<QString>("titel");  // "=" for unchanged
    QTest::addColumn<QString>("status"); // "=" for unchanged
    // Each row passes the two counts and the clock text 10:15; when there are alarms, the title
    // counts them instead of the pending ones.
    QTest::newRow("keine") << 0 << 0 << "Dorvel Online 10:15, keine ausstehenden Termine" << "Keine ausstehenden Termine";
    QTest::newRow("einer") << 1 << 0 << "Dorvel Online 10:15, 1 ausstehender Termin" << "Noch 1 ausstehender Termin";
    QTest::newRow("drei") << 3 << 0 << "Dorvel Online 10:15, 3 ausstehende Termine" << "Noch 3 ausstehende Termine";
    QTest::newRow("sieben") << 7 << 0 << "Dorvel Online 10:15, 7 ausstehende Termine" << "Noch 7 ausstehende Termine";
    // Eight pending with no alarm returns neither text.
    QTest::newRow("acht") << 8 << 0 << "=" << "=";
    QTest::newRow("ein Alarm") << 3 << 1 << "Dorvel Online 10:15, 1 aktueller Termine" << "Noch 3 ausstehende Termine";
    QTest::newRow("zwei Alarme, acht offen") << 8 << 2 << "Dorvel Online 10:15, 2 aktuelle Termine" << "=";
    QTest::newRow("acht Alarme") << 0 << 8 << "Dorvel Online 10:15, keine ausstehenden Termine"
                                 << "Keine ausstehenden Termine";
}

void TstOnlinetermine::titelUndStatus()
{
    QFETCH(int, ausstehend);
    QFETCH(int, aktuell);
    QFETCH(QString, titel);
    QFETCH(QString, status);
    const OnlineAnzeige a = OnlineTitelUndStatus(ausstehend, aktuell, QStringLiteral("10:15"));
    // value_or maps an empty optional to the "=" marker used in the table.
    QCOMPARE(a.titel.value_or(QStringLiteral("=")), titel);
    QCOMPARE(a.status.value_or(QStringLiteral("=")), status);
}

void TstOnlinetermine::datumText()
{
    // The text has a blank at each end, German weekday and month names and the week number; 5 May
    // 2001 is in week 18.
    QCOMPARE(OnlineDatumText(QDate(2001, 5, 5)), QStringLiteral(" Samstag, 5. Mai 2001, 18. Woche "));
}

void TstOnlinetermine::einstellungenEinzelnGeklemmt()
{
    testsupport::Installation inst(false);
    inst.activate();
    OnlineEinstellungen e = OnlineEinstellungen::lesen();
    // The defaults when no key is stored: 9 minutes early, 2 late, only the appointment's own day,
    // and no position.
    QCOMPARE(e.frueher, 9);
    QCOMPARE(e.spaeter, 2);
    QVERIFY(e.nurTerminTag);
    QVERIFY(!e.links && !e.oben);

    // One value out of range spoils none of the others.
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL0"), QStringLiteral("999"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL1"), QStringLiteral("7"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLnoBereich"), QStringLiteral("0"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLleft"), QStringLiteral("1500"));
    e = OnlineEinstellungen::lesen();
    // 999 is clamped to 300, while the other values are taken as written.
    QCOMPARE(e.frueher, 300);
    QCOMPARE(e.spaeter, 7);
    QVERIFY(!e.nurTerminTag);
    QCOMPARE(e.links.value_or(-1), 1500);
    QVERIFY(!e.oben);

    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL0"), QStringLiteral("-4"));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL1"), QStringLiteral("12.5"));
    e = OnlineEinstellungen::lesen();
    // −4 is raised to 1, and 12.5 is cut to 12.
    QCOMPARE(e.frueher, 1);
    QCOMPARE(e.spaeter, 12);

    // Without the position (a minimised window) OLleft and OLTop stay as they were.
    e.links = 4500;
    e.oben = 3000;
    e.schreiben(false);
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLleft")), QStringLiteral("1500"));
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLTop"), QStringLiteral("fehlt")),
             QStringLiteral("fehlt"));
    // The other values are still written, with OL1 as the whole number 12.
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OL1")), QStringLiteral("12"));
    // With true, the position is written as well.
    e.schreiben(true);
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLTop")), QStringLiteral("3000"));

    // AenderungGemeldet reads OLneu, and AenderungSetzen(false) writes 0 back to it.
    QVERIFY(!AenderungGemeldet());
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("1"));
    QVERIFY(AenderungGemeldet());
    AenderungSetzen(false);
    QCOMPARE(IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("OLneu")), QStringLiteral("0"));
}

void TstOnlinetermine::eingabeAufruf()
{
    QTemporaryDir dir;
    // Only a file named dorvelin is needed, since the call just builds the path and runs nothing.
    testsupport::writeFile(dir.path() + "/dorvelin", "#!/bin/sh\n");
    // The date and weekday in front of the text are cut off, and trailing blanks are dropped.
    OnlineEingabeAufruf a = OnlineEingabeAufrufFuer(dir.path(), QStringLiteral("05.05.2001 (Sa)* 09:30 Zahnarzt  "));
    QCOMPARE(a.programm, dir.path() + "/dorvelin");
    // The whole text is one argument, blanks included; no shell sees it.
    QCOMPARE(a.argumente, QStringList{QStringLiteral("/GeheZu:09:30 Zahnarzt")});
    // Empty text gives no argument, so the program starts plain.
    a = OnlineEingabeAufrufFuer(dir.path(), QString());
    QVERIFY(a.argumente.isEmpty());
    a = OnlineEingabeAufrufFuer(dir.path(), QStringLiteral("05.05.2001 (Sa)* 09:30 \"; rm -rf ~ $(x)"));
    QCOMPARE(a.argumente, QStringList{QStringLiteral("/GeheZu:09:30 \"; rm -rf ~ $(x)")});
}

// Runs without a GUI application, unlike the window tests, which use QTEST_MAIN.
QTEST_GUILESS_MAIN(TstOnlinetermine)
#include "tst_onlinetermine.moc"
