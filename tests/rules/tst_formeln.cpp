// Formulas in braces, abbreviations and the hand-over to the calculations.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "rules/formeln.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <thread>

#include <memory>

namespace {

// Reference Thursday 01.03.2001, substitute 11.03.2001 (no holidays in the days involved).
const QString bezug = QStringLiteral("01.03.2001");
// Substitute date, ten days after the reference date. An empty or unreadable formula argument
// falls back on it, which is why "{Diff:}" and "{Diff:31.02.2001}" both give "10 Tage".
const QString ersatz = QStringLiteral("11.03.2001");

// Writes the abbreviation list into the test installation's folder with CR LF line ends. Each line
// is a name, a tab and its expansion; lines without a name before the tab are also written, so the
// tests can check that they are ignored.
void kuerzelSchreiben(const QString &app, const QStringList &zeilen)
{
    testsupport::writeFile(app + QStringLiteral("/Kuerzel.lst"), platform::joinCrLf(zeilen));
}

// What is wrong with the unit words of an expanded text, empty when nothing: a unit word
// twice in a row ("36,9 Jahre Jahre"), a count other than 1 with a singular unit, and the
// case of a count: the dative forms ("Tagen", "Jahren") only after a preposition that asks
// for them ("in 8 Werktagen", "seit 3 Jahren"), and only they there ("seit 3 Jahre").
QString einheitenFehler(const QString &text)
{
    // Every unit word, singular or with one of the plural endings, e.g. "Tag", "Tage", "Tagen",
    // "Wochen", "Jahren".
    static const QString einheiten = QStringLiteral("(?:Tag|Werktag|Arbeitstag|Woche|Monat|Jahr)(?:e|en|n)?");
    // Two unit words separated only by blanks. The letter lookarounds keep it from matching inside
    // longer words, so "Jahre Jahre" is caught and "Jahrestage" is not.
    static const QRegularExpression doppelt(QStringLiteral("(?<!\\p{L})") + einheiten + QStringLiteral("\\s+")
                                            + einheiten + QStringLiteral("(?!\\p{L})"));
    // Group 1 is the optional word before the count, group 2 the count (whole or with a decimal
    // comma), group 3 the unit. The lookbehind stops a match from starting in the middle of a
    // number. Example: "seit 10 Tagen" gives "seit", "10", "Tagen".
    static const QRegularExpression anzahl(QStringLiteral("(?:(\\p{L}+)\\s+)?(?<![\\d,])(\\d+(?:,\\d+)?)\\s+(")
                                           + einheiten + QStringLiteral(")(?!\\p{L})"));
    // Prepositions that take the dative; only after these may a count carry a dative-only form.
    static const QStringList dativ = {QStringLiteral("in"), QStringLiteral("seit"), QStringLiteral("vor"),
                                      QStringLiteral("nach"), QStringLiteral("mit"), QStringLiteral("binnen"),
                                      QStringLiteral("von")};
    // Duplicates are reported before any count is checked, and only the first one is reported.
    const QRegularExpressionMatch d = doppelt.match(text);
    if (d.hasMatch())
        return QStringLiteral("doppelte Einheit »") + d.captured() + u'«';
    // Counts are checked in text order, and the first wrong one ends the search.
    for (auto it = anzahl.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString einheit = m.captured(3);
        // Only the literal count "1" may take a singular. "1,0" or "0" must still have a plural
        // ending.
        if (m.captured(2) == QLatin1String("1"))
            continue;
        // The plural is recognised only by its last letter, "e" or "n".
        const bool mehrzahl = einheit.endsWith(u'e') || einheit.endsWith(u'n');
        const bool nachDativ = dativ.contains(m.captured(1).toLower());
        // Forms allowed after a dative preposition. "Wochen" is included because the dative plural
        // is spelled the same as the plain plural.
        const bool dativForm = einheit.endsWith(QLatin1String("en")) || einheit == QLatin1String("Wochen");
        // Forms that are only dative. "Wochen" is left out here for the same reason, so it is
        // accepted without a preposition as well.
        const bool nurDativ = einheit.endsWith(QLatin1String("en")) && einheit != QLatin1String("Wochen");
        // Examples: "seit 3 Jahre" fails because of the dative preposition without a dative form,
        // "wird 10 Tagen" because of a dative-only form without a preposition, and "3 Tag" because
        // it lacks a plural.
        if (!mehrzahl || (nachDativ && !dativForm) || (!nachDativ && nurDativ))
            return QStringLiteral("falsche Form »") + m.captured() + u'«';
    }
    // An empty string means no fault was found.
    return QString();
}

} // namespace

// Each test runs on its own installation, created in init and destroyed in cleanup. Lists and
// settings written by one test therefore never reach the next.
class TstFormeln : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;

private slots:
    void initTestCase()
    {
        // Set once for the whole run, before any test creates its installation.
        platform::setProgramName(QStringLiteral("dorvel"));
    }

    void init()
    {
        // A new installation for each test, so Kuerzel.lst, Feiertag.dci and the Berechnungen
        // setting start out unset.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // A fixed clock on the reference day, so no result depends on the computer's date.
        platform::setClock([] { return QDateTime(QDate(2001, 3, 1), QTime(9, 0)); });
    }

    void cleanup()
    {
        // The hooks are reset before the installation is dropped, so the next test starts with the
        // defaults.
        platform::setClock({});
        platform::setMsgBoxHandler({});
        inst.reset();
    }

    void formeln_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("test") << "{test}" << "ok";
        QTest::newRow("Tag Monat Jahr") << "{t}.{M}.{J}" << "1.3.2001";
        // Fractional results are written with a decimal comma.
        QTest::newRow("mt mit Komma") << "{mt}" << "3,03125";
        // The word before a formula picks the form of the unit. After "noch" or "wird" it is the
        // plain plural, after "seit", "vor" or "Termin in" the dative. A leading "in" with nothing
        // before it does not get the dative. The 30 days up to 31.03. become weeks: 30 / 7 = 4.29,
        // shown as "4,3 Wochen".
        QTest::newRow("noch") << "noch {Diff:11.03.2001}" << "noch 10 Tage";
        QTest::newRow("seit") << "seit {Diff:19.02.2001}" << "seit 10 Tagen";
        QTest::newRow("Termin in") << "Termin in {Diff:31.03.2001}" << "Termin in 4,3 Wochen";
        QTest::newRow("in am Anfang") << "in {Diff:31.03.2001}" << "in 4,3 Woche";
        QTest::newRow("vor") << "etwa vor {DIFF:19.02.2001}" << "etwa vor 10 Tagen";
        QTest::newRow("wird") << "Er wird {Diff:19.02.2001}" << "Er wird 10 Tage";
        // One day is singular, zero days plural.
        QTest::newRow("ein Tag") << "{Diff:02.03.2001}" << "1 Tag";
        QTest::newRow("null Tage") << "{Diff:01.03.2001}" << "0 Tage";
        // An empty or impossible argument falls back on the substitute date, 10 days away.
        QTest::newRow("Ersatzdatum leer") << "{Diff:}" << "10 Tage";
        QTest::newRow("Ersatzdatum ungültig") << "{Diff:31.02.2001}" << "10 Tage";
        // Blanks around the argument are ignored.
        QTest::newRow("Argument mit Blanks") << "{Diff:  02.03.2001  }" << "1 Tag";
        // Longer spans switch to months or years with one decimal: 01.12.2001 is 9 months away,
        // 01.03.2003 two years.
        QTest::newRow("Monate und Jahre") << "{Diff:01.12.2001}|{Diff:01.03.2003}" << "9,0 Monate|2,0 Jahre";
        QTest::newRow("Werktag") << "{DiffWt:02.03.2001}" << "1 Werktag";
        QTest::newRow("null Werktage") << "{DiffWt:01.03.2001}" << "0 Werktagen";
        // Counted from Thursday 01.03. up to and including Sunday 11.03.: 8 Werktage (Monday to
        // Saturday) and 6 Arbeitstage (Monday to Friday), both given in the dative form.
        QTest::newRow("Werktage Ersatz") << "{DiffWt:}" << "8 Werktagen";
        QTest::newRow("Arbeitstage Ersatz") << "{DiffAt:}" << "6 Arbeitstagen";
        // Backwards, the count runs from the target up to the day before the reference. From
        // Monday 19.02. to 28.02. that is 10 days less one Sunday, giving 9.
        QTest::newRow("Werktage vorwärts") << "{DiffWt:19.02.2001}" << "9 Werktagen";
        // Up to Monday 05.03.: Werktage are 02.03., 03.03. and 05.03.; Arbeitstage are 02.03. and
        // 05.03.
        QTest::newRow("Werktage Beispiel") << "{DiffWt:05.03.2001}|{DiffAt:05.03.2001}" << "3 Werktagen|2 Arbeitstagen";
        QTest::newRow("Tage") << "{DiffTa:05.03.2001}|{DiffTa:02.03.2001}" << "4 Tage|1 Tag";
        // Years are calendar years, 2001 - 1960 = 41, even though the birthday in June is still to
        // come. DiffJa2 gives the number without a unit.
        QTest::newRow("Jahre") << "{DiffJa:15.06.1960}|{DiffJa2:15.06.1960}" << "41 Jahre|41";
        QTest::newRow("ein Jahr") << "{DiffJa:01.03.2000}" << "1 Jahr";
        // 31.12.2000 is only one day back but lies in the previous calendar year, so it counts as
        // "1 Jahr".
        QTest::newRow("Kalenderjahre") << "{DiffJa:31.12.2000}" << "1 Jahr";
        QTest::newRow("wird alt") << "wird {DiffJa:15.06.1960} alt" << "wird 41 Jahre alt";
        QTest::newRow("Zykluszähler") << "{ZyklusZähler:12}. Mal" << "12. Mal";
        // The counter keeps at most four characters: 123456 becomes 1234.
        QTest::newRow("Zykluszähler vier Zeichen") << "{ZyklusZähler:123456}" << "1234";
        QTest::newRow("diff ohne Doppelpunkt") << "{diff}" << "???diff???";
        QTest::newRow("unbekannt") << "{Xyz}" << "???xyz???";
        QTest::newRow("leer") << "{}" << "??????";
        // Braces pair only left to right. A "}" before any "{" and a "{" that is never closed stay
        // as written.
        QTest::newRow("} vor {") << "a } b {t}" << "a } b {t}";
        QTest::newRow("{ ohne }") << "{t} and {m" << "1 and {m";
        QTest::newRow("ohne Klammern") << "Zahnarzt um 10 Uhr" << "Zahnarzt um 10 Uhr";
        QTest::newRow("Umlaute bleiben") << "Grüße {t}°°Ende" << "Grüße 1°°Ende";
        // Formulas are expanded before the calculation: {j} becomes 2001, then [2001-1960;0] gives
        // 41.
        QTest::newRow("Formel vor Rechnung") << "[{j}-1960;0]" << "41";
    }

    void formeln()
    {
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        // The input text must come back unchanged after the call.
        const QString vorher = text;
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), erwartet);
        QCOMPARE(text, vorher);
        // The typed forms of the reference date give the same.
        QCOMPARE(FormelnAuswerten(text, QDate(2001, 3, 1), ersatz), erwartet);
        // The time of day on the reference date does not change the result.
        QCOMPARE(FormelnAuswerten(text, QDateTime(QDate(2001, 3, 1), QTime(23, 59)), ersatz), erwartet);
    }

    // Every message of the demo data, every abbreviation of the shipped list and every
    // template of the shipped formula list, expanded as the output program does it on
    // several days: no formula it does not know, and unit words that fit the formula's.
    void mitgelieferteTexte()
    {
        // A second installation of its own, activated for this test only.
        testsupport::Installation mitDaten(true);
        mitDaten.activate();
        struct Text {
            QString herkunft, text, datum;
        };
        QList<Text> texte;
        // The source folder comes from the build, so the data files are read from the checkout.
        const QString quelle = QStringLiteral(QUENDRA_SOURCE_DIR "/data/");
        const QByteArray demo = testsupport::readFile(quelle + QStringLiteral("demo/Dorvel.Dvl"));
        // The demo file stays in the stored form of the appointment file.
        QVERIFY(!demo.isEmpty());
        // Every line feed belongs to a CR LF pair, and the file ends with one.
        QCOMPARE(demo.count('\n'), demo.count("\r\n"));
        QVERIFY(demo.endsWith("\r\n"));
        // A round trip through Windows-1252 gives back the same bytes.
        QCOMPARE(platform::toCp1252(platform::fromCp1252(demo)), demo);
        const QStringList zeilen = platform::splitLines(platform::fromCp1252(demo));
        // The first line is the file's header; only the lines after it are appointments.
        QVERIFY(zeilen.value(0).startsWith(QLatin1String("..Dorvelin ")));
        for (const QString &zeile : zeilen.mid(1)) {
            // The first eight characters hold the date as yyyyMMdd and are turned into dd.MM.yyyy.
            // The message starts at column 37.
            const QString datum = zeile.mid(6, 2) + u'.' + zeile.mid(4, 2) + u'.' + zeile.left(4);
            texte.append({QStringLiteral("demo/Dorvel.Dvl"), zeile.mid(37), datum});
        }
        QVERIFY(texte.size() >= 5);
        // Only lines with a name before the tab that do not start with ";" are abbreviations. Each
        // one is expanded as "{name}".
        for (const QString &zeile : platform::splitLines(platform::fromCp1252(testsupport::readFile(quelle + QStringLiteral("Kuerzel.lst"))))) {
            const qsizetype tab = zeile.indexOf(u'\t');
            if (tab > 0 && !zeile.startsWith(u';'))
                texte.append({QStringLiteral("Kuerzel.lst"), u'{' + zeile.left(tab) + u'}', QStringLiteral("24.12.2026")});
        }
        for (const QString &zeile : platform::splitLines(platform::fromCp1252(testsupport::readFile(quelle + QStringLiteral("Formeln.txt"))))) {
            // A formula template is whatever stands before the first tab; empty lines are skipped.
            const QString formel = zeile.section(u'\t', 0, 0);
            if (!formel.isEmpty())
                texte.append({QStringLiteral("Formeln.txt"), formel, QStringLiteral("24.12.2026")});
        }
        // Four fixed days, and each text's own date is added to them, so every text is also
        // expanded on its own day.
        const QList<QDate> tage = {QDate(2026, 12, 16), QDate(2027, 1, 14), QDate(2027, 1, 15), QDate(2027, 6, 30)};
        for (const Text &t : std::as_const(texte)) {
            QList<QDate> bezugstage = tage;
            bezugstage.append(QDate::fromString(t.datum, QStringLiteral("dd.MM.yyyy")));
            for (const QDate &tag : std::as_const(bezugstage)) {
                // The text's own date is passed as the substitute date.
                const QString aus = FormelnAuswerten(t.text, tag, t.datum);
                const QString wo = t.herkunft + QStringLiteral(": ") + t.text + QStringLiteral(" am ")
                                   + tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" -> ") + aus;
                QVERIFY2(!aus.contains(QLatin1String("???")), qPrintable(wo));
                const QString fehler = einheitenFehler(aus);
                QVERIFY2(fehler.isEmpty(), qPrintable(wo + QStringLiteral(": ") + fehler));
            }
        }
    }

    void bezugsdatumUngueltig()
    {
        // An unreadable reference date replaces the whole result with a message, even when the
        // text holds no formula.
        QCOMPARE(FormelnAuswerten(QStringLiteral("ohne Formel"), QStringLiteral("31.02.2001"), ersatz),
                 QStringLiteral("31.02.2001 ist kein gültiges Datum!"));
        QCOMPARE(FormelnAuswerten(QStringLiteral("{t}"), QStringLiteral("morgen"), ersatz),
                 QStringLiteral("morgen ist kein gültiges Datum!"));
    }

    void ersatzdatumAuchUngueltig()
    {
        // When the substitute date is needed and cannot be read, only that formula becomes a
        // marker, in lower case like the others, and the text around it stays.
        QCOMPARE(FormelnAuswerten(QStringLiteral("x {Diff:} y"), bezug, QStringLiteral("Quatsch")),
                 QStringLiteral("x ???formeldatum: quatsch ist fehlerhaft??? y"));
        // An argument that is a date does not need the substitute.
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DiffTa:03.03.2001}"), bezug, QStringLiteral("Quatsch")),
                 QStringLiteral("2 Tage"));
    }

    void feiertageZaehlenNicht()
    {
        // Holidays are read from the installation's Feiertag.dci: yearly dates under [Zyklisch]
        // and single dates under [Einmalig].
        testsupport::writeFile(inst->app + QStringLiteral("/Feiertag.dci"),
                               "[Zyklisch]\r\n01.05=Tag der Arbeit\r\n[Einmalig]\r\n13.04.2001=Karfreitag\r\n"
                               "16.04.2001=Ostermontag\r\n");
        // 09.04. to 30.04.2001 toward 01.05. (Mon-Fri: 16 days, two of them holidays).
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DiffAt:09.04.2001}"), QStringLiteral("01.05.2001"), ersatz),
                 QStringLiteral("14 Arbeitstagen"));
        // Backwards from 02.05. to 30.04.: the holiday between is skipped.
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DiffWt:02.05.2001}"), QStringLiteral("30.04.2001"), ersatz),
                 QStringLiteral("1 Werktag"));
    }

    void werktageBegrenzt()
    {
        QElapsedTimer uhr;
        uhr.start();
        // Counts far from the reference stop at 3999 in both directions, and together they must
        // finish within 20 seconds.
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DiffWt:01.01.1900}"), bezug, ersatz),
                 QStringLiteral("3999 Werktagen"));
        QCOMPARE(FormelnAuswerten(QStringLiteral("{DiffAt:01.01.2100}"), bezug, ersatz),
                 QStringLiteral("3999 Arbeitstagen"));
        QVERIFY(uhr.elapsed() < 20000);
    }

    void kuerzel_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        const QStringList liste{QStringLiteral("; Kommentar ohne Tabulator"),
                                QStringLiteral("geb\tGeburtstag in {Diff:}"),
                                QStringLiteral("GRUSS\tViele Grüße  "),
                                QStringLiteral("gruss\tzweite Zeile gewinnt nicht"),
                                QStringLiteral("\tleeres Kürzel"),
                                QStringLiteral("ab\t{geb} und {gruss}")};
        // Names are matched regardless of case, and the expansion may itself hold formulas.
        QTest::newRow("mit Formel") << liste << "{Geb}" << "Geburtstag in 10 Tagen";
        // When a name occurs twice in any case, the first line counts. Trailing blanks of an
        // expansion are kept.
        QTest::newRow("erste Zeile, wie geschrieben") << liste << "[{gruss}]" << "[Viele Grüße  ]";
        // An expansion may call other abbreviations, which are expanded in turn.
        QTest::newRow("verschachtelt") << liste << "{AB}" << "Geburtstag in 10 Tagen und Viele Grüße  ";
        QTest::newRow("fehlt") << liste << "{gebu}" << "???gebu???";
        // The whole name must match; a prefix is not enough.
        QTest::newRow("Präfix reicht nicht") << liste << "{ge}" << "???ge???";
        QTest::newRow("ohne Liste") << QStringList() << "{geb}" << "???geb???";
    }

    void kuerzel()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        if (!liste.isEmpty())
            kuerzelSchreiben(inst->app, liste);
        // Calculations are switched off so that the square brackets in "[{gruss}]" stay as literal
        // text.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Berechnungen"), QStringLiteral("0"));
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), erwartet);
    }

    // An unchanged list is not read for every expansion, but a change shows at once.
    void kuerzelAenderungGilt()
    {
        kuerzelSchreiben(inst->app, {QStringLiteral("gruss\tHallo")});
        std::this_thread::sleep_for(std::chrono::milliseconds(2100)); // older than the coarse time stamps
        for (int i = 0; i < 3; ++i)
            QCOMPARE(FormelnAuswerten(QStringLiteral("{gruss}"), bezug, ersatz), QStringLiteral("Hallo"));
        // Same length as before, so the change must be noticed through the new content or time
        // stamp, not through the size.
        kuerzelSchreiben(inst->app, {QStringLiteral("gruss\tHellO")});
        QCOMPARE(FormelnAuswerten(QStringLiteral("{gruss}"), bezug, ersatz), QStringLiteral("HellO"));
        // Without the file the name is unknown again at once.
        QFile::remove(inst->app + QStringLiteral("/Kuerzel.lst"));
        QCOMPARE(FormelnAuswerten(QStringLiteral("{gruss}"), bezug, ersatz), QStringLiteral("???gruss???"));
    }

    void kuerzelNamenIgnorierenGrossKlein()
    {
        // The list file itself is found whatever the case of its name.
        testsupport::writeFile(inst->app + QStringLiteral("/KUERZEL.LST"), "Mfg\tMit freundlichen Gr\xFC\xDF" "en\r\n");
        // The file is read as Windows-1252, so the bytes written above come out as "Grüßen".
        QCOMPARE(FormelnAuswerten(QStringLiteral("{mfg}"), bezug, ersatz), QStringLiteral("Mit freundlichen Grüßen"));
    }

    void kuerzelSchleifeEndet_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<QString>("marke");
        QTest::addColumn<bool>("restBleibt");
        // A cycle ends in exactly one marker naming the abbreviation where it was found, with the
        // text around it kept.
        QTest::newRow("direkt") << QStringList{QStringLiteral("a\tx{a}")} << "???a: Schleife???" << false;
        QTest::newRow("über zwei") << QStringList{QStringLiteral("a\t{b}"), QStringLiteral("b\t{a}")} << ": Schleife???" << false;
        // The copies behind the marker stay as they are.
        QTest::newRow("verdoppelnd") << QStringList{QStringLiteral("a\t{a}{a}")} << "???a: Schleife???{a}" << true;
        // Each round of expansion would add 20000 characters, so without a stop the text would
        // grow without end. The result must stay under 100000 characters.
        QTest::newRow("wachsend") << QStringList{QStringLiteral("a\t") + QString(20000, u'x') + QStringLiteral("{a}")}
                                  << "???a: Schleife???" << false;
    }

    void kuerzelSchleifeEndet()
    {
        QFETCH(QStringList, liste);
        QFETCH(QString, marke);
        QFETCH(bool, restBleibt);
        kuerzelSchreiben(inst->app, liste);
        QElapsedTimer uhr;
        uhr.start();
        // Each row must end within 5 seconds.
        const QString r = FormelnAuswerten(QStringLiteral("Anfang {a} Ende"), bezug, ersatz);
        QVERIFY(uhr.elapsed() < 5000);
        QVERIFY2(r.contains(marke), qPrintable(r.left(200)));
        // Exactly one marker, whatever the length of the cycle.
        QCOMPARE(r.count(QStringLiteral("Schleife")), 1);
        QVERIFY(r.startsWith(QStringLiteral("Anfang ")));
        QVERIFY(r.endsWith(QStringLiteral(" Ende")));
        // Braces are left over only where copies stand behind the marker.
        QCOMPARE(r.contains(u'{'), restBleibt);
        QVERIFY(r.size() < 100000);
    }

    void berechnungenNachEinstellung()
    {
        const QString text = QStringLiteral("Alter: [{j}-1960;0]   ");
        // With calculations on, the trailing blanks are gone as well. With them off, the text
        // after expansion stays as it is, blanks included.
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), QStringLiteral("Alter: 41"));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Berechnungen"), QStringLiteral("0"));
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), QStringLiteral("Alter: [2001-1960;0]   "));
        // A value that is not a number counts like 0; "-1" counts as on.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Berechnungen"), QStringLiteral("abc"));
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), QStringLiteral("Alter: [2001-1960;0]   "));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Berechnungen"), QStringLiteral("-1"));
        QCOMPARE(FormelnAuswerten(text, bezug, ersatz), QStringLiteral("Alter: 41"));
    }

    void abgebrocheneRechnungLeert()
    {
        // Every message box is answered with Cancel. A cancelled calculation empties the whole
        // result, including the already expanded {t}.
        platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbCancel); });
        QCOMPARE(FormelnAuswerten(QStringLiteral("{t}: [arcsin1]"), bezug, ersatz), QString());
    }
};

QTEST_GUILESS_MAIN(TstFormeln)
#include "tst_formeln.moc"
