// The day output without a window: due test, grouping, heading, feed texts, and reading
// the appointment file.
#include "base/codec.h"
#include "base/ini.h"
#include "entry/terminzeile.h"
#include "output/tagesausgabe.h"
#include "terminfixture.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Every line of the day output ends in CR LF; expected texts below are built with it.
const QString CRLF = QStringLiteral("\r\n");

// The argument order differs from testsupport::terminzeile: the message comes second here, the
// fourth field is always "-", and ab, bis and filter default to "-" with the addressee "Alle", so
// zeile("20010501", "Heute") is a plain appointment for everybody.
QString zeile(const QString &datum, const QString &meldung, const QString &ab = QStringLiteral("-"),
              const QString &bis = QStringLiteral("-"), const QString &filter = QStringLiteral("-"),
              const QString &an = QStringLiteral("Alle"))
{
    return testsupport::terminzeile(datum, ab, bis, QStringLiteral("-"), meldung, filter, an);
}

// Only the user name is set; every other setting keeps the value of a default-constructed
// AusgabeEinstellungen, which feedFiles shows to name both feed files.
AusgabeEinstellungen einstellungen(const QString &user = QStringLiteral("Anna"))
{
    AusgabeEinstellungen e;
    e.benutzername = user;
    return e;
}

// Tuesday, 1 May 2001, week 18.
const QDateTime kMai(QDate(2001, 5, 1), QTime(9, 30));

} // namespace

// Each slot calls TagesausgabeBerechnen or a file reader directly with the fixed moment kMai and
// checks numbered sections of the result: 0 the heading, 1 earlier days still reported, 2 today, 3
// later days announced, 5 the feed texts and 7 the sun text.
class TstTagesausgabe : public QObject
{
    Q_OBJECT
    testsupport::Installation inst{false};

private slots:
    void initTestCase()
    {
        inst.activate();
        // Writes the user to the settings file, where settingsRead expects
        // AusgabeEinstellungen::lesen to find it.
        IniSchreiben(QString(), "Allgemein", "User", "Anna");
    }

    // The header is trimmed, {User} is replaced regardless of case and '~' starts a new line; the
    // date line is always appended, and an empty or blank header leaves only that line.
    void heading_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("kopf");
        const QString datum = QStringLiteral("Dienstag, 1. Mai 2001, 18. Woche\r\n");
        QTest::newRow("default") << "Meldungen für {User}." << "Meldungen für Anna.\r\n" + datum;
        QTest::newRow("empty") << "" << datum;
        QTest::newRow("blanks only") << "   " << datum;
        QTest::newRow("placeholder in any case") << "  Hallo {USER}!  " << "Hallo Anna!\r\n" + datum;
        QTest::newRow("several lines") << "Guten Tag~{user}" << "Guten Tag\r\nAnna\r\n" + datum;
    }
    void heading()
    {
        QFETCH(QString, header);
        QFETCH(QString, kopf);
        AusgabeEinstellungen e = einstellungen();
        e.msgHeader1 = header;
        // No appointments and no feed texts, so only the heading section matters here.
        const Tagesausgabe a = TagesausgabeBerechnen(QStringList(), kMai, e, {}, QString());
        QCOMPARE(a.abschnitte[0], kopf);
    }

    // One appointment on 1 May 2001: the section it lands in and its line, or -1.
    void dueAndGroup_data()
    {
        // abschnitt names the section the line must land in (1 earlier day, 2 today, 3 later day),
        // or -1 when it must not appear; today's lines start with '*', others with a blank.
        QTest::addColumn<QString>("z");
        QTest::addColumn<int>("abschnitt");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << zeile("20010501", "Heute") << 2 << "*01.05.2001 (Di): Heute\r\n";
        // The bis field is a range after the date: 30.04 plus 2 days reaches 02.05 and covers
        // today, while without a range yesterday's line is over.
        QTest::newRow("yesterday, reported on") << zeile("20010430", "Gestern", "-", "2T") << 1
                                                 << " 30.04.2001 (Mo): Gestern\r\n";
        QTest::newRow("yesterday, over") << zeile("20010430", "Gestern") << -1 << "";
        // The unit letter is accepted in either case: 28.04 plus 3 days is exactly 01.05, so the
        // range still includes today.
        QTest::newRow("range ends today") << zeile("20010428", "Sa", "-", "3t") << 1 << " 28.04.2001 (Sa): Sa\r\n";
        // The ab field announces ahead of the date: 10.05 minus 2 weeks is 26.04, not after today,
        // so it shows; 16.05 minus 2 weeks is 02.05, after today, so it does not.
        QTest::newRow("announced two weeks ahead") << zeile("20010510", "Zehnter", "2W") << 3
                                                    << " 10.05.2001 (Do): Zehnter\r\n";
        QTest::newRow("announced from its own day only") << zeile("20010510", "Zehnter", "-") << -1 << "";
        QTest::newRow("announced too late") << zeile("20010516", "Später", "2W") << -1 << "";
        // 31.05 minus one month lands no later than today, so the line is announced.
        QTest::newRow("month back") << zeile("20010531", "Ende", "1M") << 3 << " 31.05.2001 (Do): Ende\r\n";
        QTest::newRow("sunday short name") << zeile("20010506", "So", "1W") << 3 << " 06.05.2001 (So): So\r\n";
        QTest::newRow("filter weekday matches") << zeile("20010501", "Di", "-", "-", "Di") << 2
                                                 << "*01.05.2001 (Di): Di\r\n";
        // A weekday filter that does not name Tuesday hides the line on 01.05.
        QTest::newRow("filter weekday does not") << zeile("20010501", "Mo", "-", "-", "Mo") << -1 << "";
        QTest::newRow("filter on the day in range") << zeile("20010430", "Filter", "-", "3T", "1") << 1
                                                     << " 30.04.2001 (Mo): Filter\r\n";
        // A leading '!' negates the filter, so "!Mai" hides a May date.
        QTest::newRow("filter not") << zeile("20010501", "Nicht Mai", "-", "-", "!Mai") << -1 << "";
        // "°°" splits the message; each continuation line is indented 18 blanks, the width of
        // "*01.05.2001 (Di): ".
        QTest::newRow("continuation lines") << zeile("20010501", "Eins°°Zwei°°Drei") << 2
                                            << "*01.05.2001 (Di): Eins\r\n" + QString(18, ' ') + "Zwei\r\n" +
                                                   QString(18, ' ') + "Drei\r\n";
        QTest::newRow("trailing blanks dropped") << zeile("20010501", "Text   ") << 2 << "*01.05.2001 (Di): Text\r\n";
        // The formula uses the appointment's date: from 01.05 to 10.05 gives "9 Tage".
        QTest::newRow("formula with the appointment date") << zeile("20010510", "{Diff:}", "2W") << 3
                                                            << " 10.05.2001 (Do): 9 Tage\r\n";
        // A date field that does not parse, like a line cut right after its date, drops the line
        // without counting it.
        QTest::newRow("date that is no date") << QStringLiteral("2001xx01-   -   -         -   Alle   Kaputt") << -1
                                              << "";
        // A line cut after its date has no addressee.
        QTest::newRow("short line") << QStringLiteral("20010501") << -1 << "";
    }
    void dueAndGroup()
    {
        QFETCH(QString, z);
        QFETCH(int, abschnitt);
        QFETCH(QString, text);
        const Tagesausgabe a = TagesausgabeBerechnen({z}, kMai, einstellungen(), {}, QString());
        // Only sections 1 and 3 are compared on every row, because section 2 holds the "no
        // messages" notice when nothing is due and is checked in the branches below.
        for (int i : {1, 3})
            QCOMPARE(a.abschnitte[i], i == abschnitt ? text : QString());
        if (abschnitt < 0) {
            QCOMPARE(a.meldungenAnzahl, 0);
            QCOMPARE(a.abschnitte[2], "Für heute liegen keine Meldungen vor.\r\n");
        } else {
            QCOMPARE(a.meldungenAnzahl, 1);
            if (abschnitt == 2)
                QCOMPARE(a.abschnitte[2], text);
        }
    }

    void addressees_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("an");
        // nurEigene sets useMeldenAn4Out: on, lines for other users are dropped; off, they are
        // kept with the addressee appended in braces.
        QTest::addColumn<bool>("nurEigene");
        QTest::addColumn<QString>("text");
        QTest::newRow("everybody") << "Anna" << "Alle" << true << "Termin";
        QTest::newRow("everybody, any case") << "Anna" << "ALLE" << true << "Termin";
        QTest::newRow("own name") << "Anna" << "Anna" << true << "Termin";
        QTest::newRow("own name, case ignored") << "ANNA" << "anna" << true << "Termin";
        // Only the first 7 characters of the user name are compared with the addressee: "Annabella
        // Maier" matches "Annabel".
        QTest::newRow("long name, first 7") << "Annabella Maier" << "Annabel" << true << "Termin";
        QTest::newRow("other user left out") << "Anna" << "Hans" << true << "";
        QTest::newRow("other user marked") << "Anna" << "hans" << false << "Termin {Hans}";
        // The appended addressee gets capitals at word starts and lower case elsewhere, even after
        // a hyphen: "KARL-HE" becomes {Karl-He}.
        QTest::newRow("other user, capital initials") << "Anna" << "KARL-HE" << false << "Termin {Karl-He}";
    }
    void addressees()
    {
        QFETCH(QString, user);
        QFETCH(QString, an);
        QFETCH(bool, nurEigene);
        QFETCH(QString, text);
        AusgabeEinstellungen e = einstellungen(user);
        e.useMeldenAn4Out = nurEigene;
        const Tagesausgabe a =
            TagesausgabeBerechnen({zeile("20010501", "Termin", "-", "-", "-", an)}, kMai, e, {}, QString());
        if (text.isEmpty()) {
            QCOMPARE(a.meldungenAnzahl, 0);
        } else {
            QCOMPARE(a.meldungenAnzahl, 1);
            QCOMPARE(a.abschnitte[2], "*01.05.2001 (Di): " + text + CRLF);
        }
    }

    void orderAndBrokenNeighbours()
    {
        // A broken line is left out and never lends its neighbours a date.
        const QStringList t{
            zeile("20010425", "Vorher", "-", "1W"),
            QStringLiteral("xxxxxxxx-   -   -         -   Alle   Kaputt"),
            zeile("20010501", "Eins"),
            zeile("20010501", "Zwei"),
            QString(),
            zeile("20010503", "Nachher", "1W"),
        };
        // Vorher: 25.04 plus 1 week reaches 02.05; Nachher: 03.05 minus 1 week is 26.04; the empty
        // and the broken lines are skipped, leaving 4 messages in file order.
        const Tagesausgabe a = TagesausgabeBerechnen(t, kMai, einstellungen(), {}, QString());
        QCOMPARE(a.meldungenAnzahl, 4);
        QCOMPARE(a.abschnitte[1], " 25.04.2001 (Mi): Vorher\r\n");
        QCOMPARE(a.abschnitte[2], "*01.05.2001 (Di): Eins\r\n*01.05.2001 (Di): Zwei\r\n");
        QCOMPARE(a.abschnitte[3], " 03.05.2001 (Do): Nachher\r\n");
        // text() joins the heading, a rule of 80 underscores, an empty line and sections 1 to 3 in
        // that order.
        QCOMPARE(a.text(), a.abschnitte[0] + QString(80, '_') + "\r\n\r\n" + a.abschnitte[1] + a.abschnitte[2] +
                               a.abschnitte[3]);
        QVERIFY(!a.text().contains("Kaputt"));
    }

    void startMessages()
    {
        const QStringList t{
            zeile("20010501", "@/pfad/datei.txt"),
            zeile("20010501", "@Öffnen?@/pfad/zwei.txt", "-", "-", "-", "Hans"),
            zeile("20010501", "Normal"),
            zeile("20010502", "@morgen", "1T"),
            zeile("20010501", "[1;@]berechnet"),
        };
        QStringList gefragt;
        QList<AtHerkunft> herkunft;
        // The first target opens; the others are not opened and give a notice line.
        const auto handler = [&](const QString &m, AtHerkunft h) {
            gefragt << m;
            herkunft << h;
            // The handler's return decides the line: an empty string (the first call, the opened
            // target) leaves the message out of both list and count, while a non-empty notice
            // replaces the message text.
            return gefragt.size() == 1 ? QString() : QStringLiteral("Nicht geöffnet: »x«");
        };
        AusgabeEinstellungen e = einstellungen();
        // Switched off so the line for Hans stays and shows where the {Hans} mark attaches.
        e.useMeldenAn4Out = false;
        const Tagesausgabe a = TagesausgabeBerechnen(t, kMai, e, {}, QString(), handler);
        // The target goes out without the addressee mark; the notice carries it.
        QCOMPARE(gefragt, QStringList({"@/pfad/datei.txt", "@Öffnen?@/pfad/zwei.txt", "@morgen", "@berechnet"}));
        // Only an "@" of the stored message counts as the user's own.
        QCOMPARE(herkunft, QList<AtHerkunft>({AtHerkunft::Gespeichert, AtHerkunft::Gespeichert,
                                              AtHerkunft::Gespeichert, AtHerkunft::Berechnet}));
        QCOMPARE(a.abschnitte[2], "*01.05.2001 (Di): Nicht geöffnet: »x« {Hans}\r\n*01.05.2001 (Di): Normal\r\n"
                                  "*01.05.2001 (Di): Nicht geöffnet: »x«\r\n");
        QCOMPARE(a.abschnitte[3], " 02.05.2001 (Mi): Nicht geöffnet: »x«\r\n");
        // Four of the five lines are listed; only the target the handler opened is not counted.
        QCOMPARE(a.meldungenAnzahl, 4);

        // Without a handler such messages are neither listed nor counted.
        const Tagesausgabe ohne = TagesausgabeBerechnen({t[0]}, kMai, einstellungen(), {}, QString());
        QCOMPARE(ohne.meldungenAnzahl, 0);
        QCOMPARE(ohne.abschnitte[2], "Für heute liegen keine Meldungen vor.\r\n");
    }

    // The "@" counts as the user's own only when the expansion left its question and its
    // target as they are stored; any change by an abbreviation, a formula or a calculation
    // makes it one that the expansion produced.
    void atOrigin_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("erweitert");
        QTest::addColumn<bool>("eigenes");
        // A shell command string used as an expanded value, so the rows can show that text
        // arriving through an abbreviation is reported as Berechnet.
        const QString befehl = QStringLiteral("sh.exe -c \"touch /tmp/x\"");
        QTest::newRow("target") << "@/pfad/datei.txt" << "@/pfad/datei.txt" << true;
        QTest::newRow("empty question") << "@@/pfad/datei.txt" << "@@/pfad/datei.txt" << true;
        QTest::newRow("own question") << "@Öffnen?°°@/pfad/zwei.txt" << "@Öffnen?°°@/pfad/zwei.txt" << true;
        QTest::newRow("bracket that calculates nothing") << "@/pfad/a[b.txt" << "@/pfad/a[b.txt" << true;
        QTest::newRow("question and target from an abbreviation") << "@{qq}" << "@Tipps lesen?@" + befehl << false;
        QTest::newRow("target from an abbreviation") << "@Tipps lesen?@{tgt}" << "@Tipps lesen?@" + befehl << false;
        QTest::newRow("target after an empty question") << "@@{tgt}" << "@@" + befehl << false;
        QTest::newRow("question from an abbreviation") << "@{frage}@/pfad/zwei.txt" << "@Tipps lesen?@/pfad/zwei.txt"
                                                       << false;
        QTest::newRow("formula in the question") << "@Am {t}.{m}.?@/pfad/zwei.txt" << "@Am 1.5.?@/pfad/zwei.txt"
                                                 << false;
        QTest::newRow("calculation in the target") << "@/pfad/[1+1;0].txt" << "@/pfad/2.txt" << false;
        // This row ends in the same text as the "target" row yet counts as Berechnet: the origin
        // is not decided by the final text alone.
        QTest::newRow("abbreviation that adds nothing") << "@/pfad/{leer}datei.txt" << "@/pfad/datei.txt" << false;
        QTest::newRow("second @ from an abbreviation") << "@Plan{at}/pfad/datei.txt" << "@Plan@/pfad/datei.txt"
                                                       << false;
        QTest::newRow("@ from an abbreviation") << "{at}/pfad/datei.txt" << "@/pfad/datei.txt" << false;
        QTest::newRow("@ from a calculation") << "[1;@]berechnet" << "@berechnet" << false;
    }

    void atOrigin()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, erweitert);
        QFETCH(bool, eigenes);
        // Abbreviations, one per line, name and value separated by a tab; "leer" has an empty
        // value and "at" expands to a lone "@".
        testsupport::writeFile(inst.app + "/Kuerzel.lst",
                               platform::joinCrLf({"qq\tTipps lesen?@sh.exe -c \"touch /tmp/x\"",
                                                   "tgt\tsh.exe -c \"touch /tmp/x\"", "frage\tTipps lesen?",
                                                   "leer\t", "at\t@"}));
        QStringList gefragt;
        QList<AtHerkunft> herkunft;
        const auto handler = [&](const QString &m, AtHerkunft h) {
            gefragt << m;
            herkunft << h;
            return QString();
        };
        TagesausgabeBerechnen({zeile("20010501", gespeichert)}, kMai, einstellungen(), {}, QString(), handler);
        // Removed before the comparisons, so a failing row cannot leave abbreviations behind for
        // later rows or slots.
        QFile::remove(inst.app + "/Kuerzel.lst");
        QCOMPARE(gefragt, QStringList{erweitert});
        QCOMPARE(herkunft, QList<AtHerkunft>{eigenes ? AtHerkunft::Gespeichert : AtHerkunft::Berechnet});
    }

    void feedTexts()
    {
        // Each feed text follows an empty line, is expanded and counts.
        const Tagesausgabe a = TagesausgabeBerechnen(QStringList(), kMai, einstellungen(),
                                                     {"Maifeiertag", "", "Noch [2*3;0] Tage°°!"},
                                                     QStringLiteral("Sonne°°auf"));
        // Only the two non-empty feed texts count, and the empty one adds no line; with a count
        // above zero, section 2 stays empty instead of holding the "no messages" notice.
        QCOMPARE(a.meldungenAnzahl, 2);
        QCOMPARE(a.abschnitte[2], QString());
        // "[2*3;0]" is calculated to 6 and "°°" starts a continuation line indented 18 blanks, as
        // for appointments.
        QCOMPARE(a.abschnitte[5], "\r\nMaifeiertag\r\n\r\nNoch 6 Tage\r\n" + QString(18, ' ') +
                                      "!\r\n");
        // The sun text is kept for the page, not shown in the text.
        QCOMPARE(a.abschnitte[7], "Sonne\r\n" + QString(18, ' ') + "auf");
        QVERIFY(!a.text().contains("Sonne"));
        QVERIFY(a.text().endsWith(a.abschnitte[5]));
        // Sections 4, 6, 8 and 9 stay empty in this run.
        for (int i : {4, 6, 8, 9})
            QVERIFY(a.abschnitte[i].isEmpty());
    }

    void feedFiles()
    {
        // Feed files lie in the app folder; a [Zyklisch] entry keyed 01.05 applies on 1 May.
        testsupport::writeFile(inst.app + "/Feiertag.dci", "[Zyklisch]\r\n01.05=Maifeiertag\r\n");
        // Underscores in an Info entry come out as blanks: "Nichts_Besonderes" gives "Nichts
        // Besonderes".
        testsupport::writeFile(inst.app + "/astro.dci", "[Allgemein]\r\nInfo0=Nichts_Besonderes\r\n");
        AusgabeEinstellungen e = einstellungen();
        // The default-constructed settings read both files, Feiertag.dci first.
        QCOMPARE(EinzugsTexteLesen(e, kMai.date()), QStringList({"Maifeiertag", "Nichts Besonderes"}));
        // '*' separates file names and empty items are dropped; a missing file keeps its place
        // with an empty text, so the texts stay in list order.
        e.dciOut = "**Fehlt.dci**Feiertag.dci*";
        QCOMPARE(e.einzugsDateien(), QStringList({"Fehlt.dci", "Feiertag.dci"}));
        QCOMPARE(EinzugsTexteLesen(e, kMai.date()), QStringList({"", "Maifeiertag"}));
        e.dciOut = "";
        QVERIFY(EinzugsTexteLesen(e, kMai.date()).isEmpty());
    }

    void settingsRead()
    {
        const QString ini = WindowsOrdnerPfad();
        // Deleting the Dorvel section exposes the defaults lesen falls back on; the user name
        // still comes from Allgemein, written in initTestCase.
        platform::iniDeleteSection(ini, "Dorvel");
        AusgabeEinstellungen e = AusgabeEinstellungen::lesen();
        QCOMPARE(e.msgHeader1, "Meldungen für {User}.");
        QCOMPARE(e.useMeldenAn4Out, true);
        QCOMPARE(e.dciOut, "Feiertag.dci*astro.dci");
        QCOMPARE(e.dorvelAusBeiNix, false);
        QCOMPARE(e.sound, "0");
        QCOMPARE(e.benutzername, "Anna");
        // Values written empty are kept empty, unlike missing keys: MsgHeader1 and DCIout become
        // empty strings rather than their defaults.
        IniSchreiben(QString(), "Dorvel", "MsgHeader1", "");
        IniSchreiben(QString(), "Dorvel", "UseMeldenAn4Out", "0");
        IniSchreiben(QString(), "Dorvel", "DorvelAusBeiNix", "1");
        IniSchreiben(QString(), "Dorvel", "DCIout", "");
        e = AusgabeEinstellungen::lesen();
        QCOMPARE(e.msgHeader1, QString());
        QCOMPARE(e.useMeldenAn4Out, false);
        QCOMPARE(e.dorvelAusBeiNix, true);
        QCOMPARE(e.dciOut, QString());
    }

    void fileHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("version");
        QTest::addColumn<int>("zeilen");
        // Compared as int, the same way as d.status below.
        const int ok = TermineDateiInhalt::Gelesen, alt = TermineDateiInhalt::AlteVersion;
        // The header is "..Dorvelin" with a version number; the lines after it are counted
        // including empty ones ("A", "A", "", "B" makes 4), while the final CR LF adds none.
        QTest::newRow("current") << QByteArray("..Dorvelin 4.100000\r\nA\r\nA\r\n\r\nB\r\n") << ok << 4.1 << 4;
        QTest::newRow("year version") << QByteArray("..Dorvelin 2001.050571\r\nA\r\n") << ok << 2001.050571 << 1;
        // Bare LF separators are accepted as well, and a last line without any break still counts.
        QTest::newRow("line feeds only") << QByteArray("..Dorvelin 4.10\nA\nB") << ok << 4.1 << 2;
        QTest::newRow("header only") << QByteArray("..Dorvelin 4.10") << ok << 4.1 << 0;
        // Version 3.48 is old: the status is AlteVersion and no lines are handed on.
        QTest::newRow("old version") << QByteArray("..Dorvelin 3.48\r\nA\r\n") << alt << 3.48 << 0;
        // A header without a number, or no bytes at all, reads as version 0.0 and counts as old.
        QTest::newRow("no number is old") << QByteArray("..Dorvelin \r\nA\r\n") << alt << 0.0 << 0;
        QTest::newRow("empty file is old") << QByteArray() << alt << 0.0 << 0;
    }
    void fileHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(double, version);
        QFETCH(int, zeilen);
        const TermineDateiInhalt d = TermineDateiAuswerten(bytes);
        QCOMPARE(int(d.status), status);
        QCOMPARE(d.version, version);
        QCOMPARE(d.termine.size(), zeilen);
    }

    void fileRead()
    {
        const QString pfad = inst.daten + "/Dorvel.Dvl";
        QFile::remove(pfad);
        // Both a missing file and an empty path report Fehlt.
        QCOMPARE(int(TermineDateiLesen(pfad).status), int(TermineDateiInhalt::Fehlt));
        QCOMPARE(int(TermineDateiLesen(QString()).status), int(TermineDateiInhalt::Fehlt));

        // Found without regard to case; lines kept as they are, in Windows-1252.
        testsupport::writeFile(inst.daten + "/dorvel.dvl", "..Dorvelin 4.10\r\n20010501-   -   -         -   Alle   Gr\xfc\xdf" "e\r\n");
        // The bytes 0xFC and 0xDF come out as "ü" and "ß", and the header line is not among the
        // appointments.
        TermineDateiInhalt d = TermineDateiLesen(pfad);
        QCOMPARE(int(d.status), int(TermineDateiInhalt::Gelesen));
        QCOMPARE(d.termine.zeilen(), QStringList{"20010501-   -   -         -   Alle   Grüße"});
        QFile::remove(inst.daten + "/dorvel.dvl");

        // A file that exists but cannot be read is told apart from a missing one.
        QDir().mkpath(pfad);
        // A folder at pfad stands for a path that exists but cannot be read as a file; it is
        // removed again after the checks.
        d = TermineDateiLesen(pfad);
        QCOMPARE(int(d.status), int(TermineDateiInhalt::Unlesbar));
        QVERIFY(d.fehlerNummer != 0);
        QVERIFY(!d.fehlerText.isEmpty());
        QDir().rmdir(pfad);
    }

    void oldVersionTitle()
    {
        // The title uses a decimal comma and two decimals; version 0 gives "Dorvel 0,00".
        QCOMPARE(AlteVersionTitel(3.48), "Dorvel 0,03");
        QCOMPARE(AlteVersionTitel(0), "Dorvel 0,00");
    }

private:
    // Quendra.ini in the installation's win folder; settingsRead deletes its Dorvel section to
    // reach the defaults.
    QString WindowsOrdnerPfad() const { return inst.win + "/Quendra.ini"; }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TstTagesausgabe)
#include "tst_tagesausgabe.moc"
