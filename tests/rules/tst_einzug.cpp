// Feed files, holiday names, the system's week number and the summer-time rule.
#include "base/clock.h"
#include "base/codec.h"
#include "base/kalender.h"
#include "rules/einzug.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimeZone>

namespace {

// Encodes feed-file text as Windows-1252 bytes before it is written.
QByteArray cp1252(const QString &text)
{
    return platform::toCp1252(text);
}

} // namespace

// inst is activated before any lookup. Feed files are written into its app folder, where
// EinzugsText and FeiertagsName find them by name.
class TstEinzug : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

    // Writes one feed file, as Windows-1252 bytes, into the app folder of the test installation.
    void feed(const QString &name, const QString &inhalt)
    {
        testsupport::writeFile(inst.app + u'/' + name, cp1252(inhalt));
    }

private slots:
    // All fixture files are written once before the first test. The rows below read Feiertag.dci
    // through FeiertagsName and the other files through EinzugsText.
    void initTestCase()
    {
        inst.activate();
        feed(QStringLiteral("Feiertag.dci"),
             QStringLiteral("[Allgemein]\r\nInfo0=kein Feiertag\r\nInfo1=>>\r\n"
                            "[Zyklisch]\r\n25.12=1. Weihnachtstag~\r\n01.05=  Tag der_Arbeit  \r\n"
                            "24.12=Heilig~abend~~\r\n"
                            "[Einmalig]\r\n25.12.2001=Weihnachten 2001\r\n31.10.2017=Reformationstag\r\n"
                            "01.05.2008=  \r\n"));
        // Entries on the same day in both sections, info texts with underscores and "~".
        feed(QStringLiteral("Astro.dci"),
             QStringLiteral("[Allgemein]\r\nInfo0=_nichts_~los\r\nInfo1=_*_\r\nInfo2=\r\n"
                            "[Zyklisch]\r\n21.06=  Sommeranfang  \r\n01.01=Neu**jahr\r\n"
                            "[Einmalig]\r\n21.06.2001=Sonnenfinsternis~total\r\n"
                            "15.03.2001=   \r\n"));
        // Lower-case name on disk, no [Allgemein], no [Einmalig].
        feed(QStringLiteral("geburtstage.DCI"),
             QStringLiteral("[Zyklisch]\r\n03.02=Anna_Maria\r\n03.02=zweiter Eintrag\r\n"));
        // One value of 300 characters checks how long values are cut.
        feed(QStringLiteral("Lang.dci"),
             QStringLiteral("[Zyklisch]\r\n01.01=") + QString(300, u'x') + QStringLiteral("\r\n"));
    }

    // EinzugsText looks the date up in [Zyklisch] as dd.mm and in [Einmalig] as dd.mm.yyyy,
    // joining hits with CR LF, yearly first. It wraps the hits in Info1 and Info2 of [Allgemein];
    // with no usable entry it returns Info0 alone. Values are trimmed, "_" becomes a blank, and
    // "~" or "**" becomes a line break.
    void einzugsText_data()
    {
        QTest::addColumn<QString>("datei");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("text");
        QTest::newRow("both sections joined, yearly first")
            << "Astro.dci" << "21.06.2001" << " * Sommeranfang\r\nSonnenfinsternis\r\ntotal";
        QTest::newRow("yearly only in another year") << "Astro.dci" << "21.06.2002" << " * Sommeranfang";
        QTest::newRow("empty name is Astro.dci") << "" << "21.06.2002" << " * Sommeranfang";
        // 22.06.2002 has no entry, so "_nichts_~los" becomes " nichts \r\nlos" and is returned
        // without the " * " prefix.
        QTest::newRow("no entry gives Info0") << "Astro.dci" << "22.06.2002" << " nichts \r\nlos";
        // A value of only blanks counts as no entry, so the 15.03.2001 one-time entry also falls
        // back to Info0.
        QTest::newRow("blank entry gives Info0") << "Astro.dci" << "15.03.2001" << " nichts \r\nlos";
        QTest::newRow("double asterisk is a line break") << "astro.dci" << "01.01.2001" << " * Neu\r\njahr";
        QTest::newRow("name ignores case, first key wins, underscores")
            << "Geburtstage.dci" << "03.02.1999" << "Anna Maria";
        // Geburtstage.dci has no [Allgemein], so a missing entry gives an empty text. A missing
        // file also gives "", with ok still set.
        QTest::newRow("missing sections give empty Info0") << "Geburtstage.dci" << "04.02.1999" << "";
        QTest::newRow("missing file") << "Fehlt.dci" << "21.06.2001" << "";
        // Feiertag.dci's Info1 ">>" goes before the value, and "Tag der_Arbeit" is trimmed with
        // its underscore turned into a blank.
        QTest::newRow("other file, no underscore replacement of Info1")
            << "Feiertag.dci" << "01.05.2001" << ">>Tag der Arbeit";
        QTest::newRow("date normalised") << "Astro.dci" << "21.6.2001" << " * Sommeranfang\r\nSonnenfinsternis\r\ntotal";
        // 300 characters come back as 249, the same length limit as for settings values.
        QTest::newRow("values cut like settings") << "Lang.dci" << "01.01.2001" << QString(249, u'x');
    }
    // Each row checks the text form, which normalises the caller's variable to dd.mm.yyyy and sets
    // ok, and the QDate form for the same answer.
    void einzugsText()
    {
        QFETCH(QString, datei);
        QFETCH(QString, datum);
        QFETCH(QString, text);
        bool ok = false;
        QString variable = datum;
        QCOMPARE(EinzugsText(datei, variable, &ok), text);
        QVERIFY(ok);
        QCOMPARE(variable, platform::dateText(platform::toDate(datum)));
        QCOMPARE(EinzugsText(datei, platform::toDate(datum)), text);
    }

    // An impossible date returns a null text, clears ok and leaves the variable untouched.
    void einzugsTextNoDate()
    {
        bool ok = true;
        QString variable = QStringLiteral("31.02.2001");
        QVERIFY(EinzugsText(QStringLiteral("Astro.dci"), variable, &ok).isNull());
        QVERIFY(!ok);
        QCOMPARE(variable, QStringLiteral("31.02.2001"));
    }

    // FeiertagsName reads Feiertag.dci differently from EinzugsText. A non-blank one-time entry
    // replaces the yearly one, and only a single trailing "~" is cut before the remaining ones
    // become line breaks. Underscores stay, and no Info texts are added.
    void feiertagsName_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("name");
        QTest::newRow("yearly, trailing tilde cut") << "25.12.2002" << "1. Weihnachtstag";
        QTest::newRow("one-time replaces yearly") << "25.12.2001" << "Weihnachten 2001";
        // "Heilig~abend~~" loses one tilde and turns the other two into CR LF, giving
        // "Heilig\r\nabend\r\n".
        QTest::newRow("only one trailing tilde cut") << "24.12.2001" << "Heilig\r\nabend\r\n";
        QTest::newRow("trimmed, underscore kept, no Info") << "01.05.2001" << "Tag der_Arbeit";
        QTest::newRow("blank one-time keeps yearly") << "01.05.2008" << "Tag der_Arbeit";
        QTest::newRow("one-time only") << "31.10.2017" << "Reformationstag";
        QTest::newRow("none") << "31.10.2018" << "";
        // Blanks around the date and a two-digit year are both accepted.
        QTest::newRow("blanks around the date") << "  25.12.2002 " << "1. Weihnachtstag";
        QTest::newRow("short date") << "25.12.02" << "1. Weihnachtstag";
    }
    void feiertagsName()
    {
        QFETCH(QString, datum);
        QFETCH(QString, name);
        bool ok = false;
        QCOMPARE(FeiertagsName(datum, &ok), name);
        QVERIFY(ok);
        QCOMPARE(FeiertagsName(platform::toDate(datum)), name);
    }

    // In the text form an unreadable date gives a null string with ok cleared. The QDate form
    // returns an empty text for an invalid date.
    void feiertagsNameNoDate()
    {
        bool ok = true;
        QVERIFY(FeiertagsName(QStringLiteral("kein Datum"), &ok).isNull());
        QVERIFY(!ok);
        QVERIFY(FeiertagsName(QDate()).isEmpty());
    }

    // The steps run without pause, so each lookup has to see the disk state left by the write or
    // removal just before it.
    void changedFileIsReadAgain()
    {
        feed(QStringLiteral("Wechsel.dci"), QStringLiteral("[Zyklisch]\r\n01.01=AAAA\r\n"));
        QCOMPARE(EinzugsText(QStringLiteral("Wechsel.dci"), QDate(2001, 1, 1)), QStringLiteral("AAAA"));
        // Same size, written at once: must not come from a stale copy.
        feed(QStringLiteral("Wechsel.dci"), QStringLiteral("[Zyklisch]\r\n01.01=BBBB\r\n"));
        QCOMPARE(EinzugsText(QStringLiteral("Wechsel.dci"), QDate(2001, 1, 1)), QStringLiteral("BBBB"));
        QFile::remove(inst.app + QStringLiteral("/Wechsel.dci"));
        QCOMPARE(EinzugsText(QStringLiteral("Wechsel.dci"), QDate(2001, 1, 1)), QString(""));
        // A file that appears later is found, also under another case.
        feed(QStringLiteral("wechsel.DCI"), QStringLiteral("[Zyklisch]\r\n01.01=CCCC\r\n"));
        QCOMPARE(EinzugsText(QStringLiteral("Wechsel.dci"), QDate(2001, 1, 1)), QStringLiteral("CCCC"));
    }

    // A file that is asked often is read whole once; the answers must not change when the
    // lookups switch from reading single keys to the index of the whole file.
    void manyLookupsGiveTheSameAnswers()
    {
        // Section and key names match regardless of case, blanks around a key are ignored, and
        // quotes around a value are removed.
        feed(QStringLiteral("Oft.dci"),
             QStringLiteral("[allgemein]\r\nINFO1=<\r\ninfo2=>\r\n"
                            "[Zyklisch]\r\n  01.01 =\"Neujahr\"\r\n01.01=zweiter\r\n02.01=a**b\r\n03.01=  \r\n"
                            "[Einmalig]\r\n01.01.2030=Einmal\r\n[Zyklisch]\r\n04.01=zu spät\r\n"));
        // Only a file that has stood still for a moment is kept in memory.
        QTest::qWait(2100);
        // 01.01 exists twice and the first value wins. 03.01 is blank with no Info0, so it gives
        // "". The 04.01 entry in the second [Zyklisch] after [Einmalig] is not found.
        const QList<QPair<QDate, QString>> faelle{
            {QDate(2030, 1, 1), QStringLiteral("<Neujahr\r\nEinmal>")},
            {QDate(2031, 1, 1), QStringLiteral("<Neujahr>")},
            {QDate(2031, 1, 2), QStringLiteral("<a\r\nb>")},
            {QDate(2031, 1, 3), QString("")},
            {QDate(2031, 1, 4), QString("")},
        };
        // The same five lookups are repeated six times so that the later rounds run after the file
        // has been asked often. Every round must give the listed texts.
        for (int runde = 0; runde < 6; ++runde)
            for (const auto &[tag, text] : faelle)
                QCOMPARE(EinzugsText(QStringLiteral("Oft.dci"), tag), text);
    }

    void dayCounterUsesHolidays()
    {
        // Linking the feed-file routines installs the holiday test of the calendar helpers.
        // December 2001: 21 working days; 24.12. (Monday) and 25.12. (Tuesday) are in the
        // test file, 26.12. is not.
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.12.2001"), QStringLiteral("31.12.2001"), 10), 21);
        // Type 11 drops the two listed holidays from the 21 working days, leaving 19.
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.12.2001"), QStringLiteral("31.12.2001"), 11), 19);
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.12.2001"), QStringLiteral("31.12.2001"), 21), 12);
    }

    // A default Installation brings the shipped holiday file. Each Easter Sunday also fixes Good
    // Friday at -2, Easter Monday at +1 and Whit Monday at +50 days.
    void shippedHolidayFile()
    {
        testsupport::Installation shipped;
        shipped.activate();
        QCOMPARE(FeiertagsName(QStringLiteral("01.01.2030")), QStringLiteral("Neujahr"));
        QCOMPARE(FeiertagsName(QStringLiteral("03.10.2026")), QStringLiteral("Tag der Deutschen Einheit"));
        // Easter Sundays of known years.
        const QList<QDate> ostern{QDate(1991, 3, 31), QDate(2000, 4, 23), QDate(2008, 3, 23), QDate(2011, 4, 24),
                                  QDate(2019, 4, 21), QDate(2024, 3, 31), QDate(2025, 4, 20), QDate(2038, 4, 25),
                                  QDate(2099, 4, 12)};
        for (const QDate &d : ostern) {
            QCOMPARE(FeiertagsName(d), QStringLiteral("Ostersonntag"));
            QCOMPARE(FeiertagsName(d.addDays(-2)), QStringLiteral("Karfreitag"));
            QCOMPARE(FeiertagsName(d.addDays(1)), QStringLiteral("Ostermontag"));
            QVERIFY(FeiertagsName(d.addDays(50)).startsWith(QStringLiteral("Pfingstmontag")));
        }
        // Two holidays on one day, and the one-time nationwide Reformation Day.
        QCOMPARE(FeiertagsName(QStringLiteral("01.05.2008")), QStringLiteral("Tag der Arbeit\r\nChristi Himmelfahrt"));
        QCOMPARE(FeiertagsName(QStringLiteral("31.10.2017")),
                 QStringLiteral("Reformationstag (500. Jahrestag, bundesweit)"));
        QCOMPARE(FeiertagsName(QStringLiteral("31.10.2018")), QStringLiteral("Reformationstag (regional)"));
        // 24 December 2026 is not listed in the shipped file, so the answer is an empty text.
        QCOMPARE(FeiertagsName(QStringLiteral("24.12.2026")), QString(""));
        // April 2026: 22 working days less Good Friday and Easter Monday.
        QCOMPARE(TageZaehlenNachArt(QStringLiteral("01.04.2026"), QStringLiteral("30.04.2026"), 11), 20);
        // Switches back to the test installation so later tests read the fixture files instead of
        // the shipped ones.
        inst.activate();
    }

    // Runs the generator script in check mode, and the test is skipped without python3. The script
    // may take up to 60 seconds, and a non-zero exit fails the test with the script's error
    // output.
    void shippedHolidayFileIsGenerated()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty())
            QSKIP("python3 not installed");
        QProcess p;
        p.start(python, {QStringLiteral(QUENDRA_SOURCE_DIR "/data/tools/feiertage.py"), QStringLiteral("--check")});
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    // Kalenderwoche gives the week number of a text date, or 0 for an unreadable or impossible
    // one. In leap years starting on a Thursday it counts 27 to 31 December as week 1 and the
    // following January days before Monday as week 52, where ISO 8601 says 53.
    void kalenderwoche_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("woche");
        QTest::newRow("01.01.2001") << "01.01.2001" << 1;
        QTest::newRow("31.12.2001") << "31.12.2001" << 1;
        QTest::newRow("31.12.2009") << "31.12.2009" << 53;
        QTest::newRow("01.01.2010") << "01.01.2010" << 53;
        QTest::newRow("03.01.2010") << "03.01.2010" << 53;
        QTest::newRow("04.01.2010") << "04.01.2010" << 1;
        QTest::newRow("01.01.2022") << "01.01.2022" << 52;
        QTest::newRow("31.12.2020") << "31.12.2020" << 53;
        QTest::newRow("leap Thursday year 27.12.2004") << "27.12.2004" << 1;
        QTest::newRow("leap Thursday year 31.12.2004") << "31.12.2004" << 1;
        QTest::newRow("leap Thursday year 26.12.2004") << "26.12.2004" << 52;
        QTest::newRow("after it 01.01.2005") << "01.01.2005" << 52;
        QTest::newRow("after it 02.01.2005") << "02.01.2005" << 52;
        QTest::newRow("after it 03.01.2005") << "03.01.2005" << 1;
        QTest::newRow("2032 too") << "29.12.2032" << 1;
        QTest::newRow("mid year") << "15.03.2001" << 11;
        QTest::newRow("not a date") << "kein Datum" << 0;
        QTest::newRow("impossible day") << "30.02.2001" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void kalenderwoche()
    {
        QFETCH(QString, datum);
        QFETCH(int, woche);
        QCOMPARE(Kalenderwoche(datum), woche);
    }

    void kalenderwocheEqualsIsoOutsideTheException()
    {
        // Every day of 1900 to 2100: ISO 8601 except 27-31 December of leap years that
        // begin on a Thursday and the January days before the next Monday.
        for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
            // The ISO week is the expected value unless one of the two exceptions below applies.
            const int iso = d.weekNumber();
            const QDate jan1(d.year(), 1, 1);
            const QDate voriges(d.year() - 1, 1, 1);
            int erwartet = iso;
            // 2004 is a leap year beginning on a Thursday, so its late-December ISO week 53
            // becomes 1. In 2005 the same test on the previous year turns ISO week 53 of early
            // January into 52.
            if (jan1.dayOfWeek() == 4 && QDate::isLeapYear(d.year()) && iso == 53)
                erwartet = 1;
            else if (voriges.dayOfWeek() == 4 && QDate::isLeapYear(d.year() - 1) && iso == 53)
                erwartet = 52;
            if (Kalenderwoche(d) != erwartet)
                QFAIL(qPrintable(platform::dateText(d) + QStringLiteral(": ") + QString::number(Kalenderwoche(d))));
        }
    }

    // IstSommerzeit judges the whole day. The spring switch Sunday already counts as summer and
    // the autumn one as winter. Until 1995 summer time ends in September and from 1996 in October,
    // and a 1979 summer day is not summer time.
    void sommerzeit_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<bool>("sommer");
        QTest::newRow("spring switch Sunday") << "25.03.2001" << true;
        QTest::newRow("day before") << "24.03.2001" << false;
        QTest::newRow("last summer day") << "27.10.2001" << true;
        QTest::newRow("autumn switch Sunday") << "28.10.2001" << false;
        QTest::newRow("september rule 1995") << "23.09.1995" << true;
        QTest::newRow("switch Sunday 1995") << "24.09.1995" << false;
        QTest::newRow("october 1995") << "15.10.1995" << false;
        QTest::newRow("october 1996") << "26.10.1996" << true;
        QTest::newRow("1979 summer") << "15.07.1979" << false;
        QTest::newRow("1980 summer") << "15.07.1980" << true;
        // 31 March 2024 is itself the last Sunday of March and already counts as summer.
        QTest::newRow("march 31 is Sunday") << "31.03.2024" << true;
        QTest::newRow("winter") << "15.01.2001" << false;
        // Unreadable text gives false rather than an error.
        QTest::newRow("not a date") << "Sommer" << false;
    }
    void sommerzeit()
    {
        QFETCH(QString, datum);
        QFETCH(bool, sommer);
        QCOMPARE(IstSommerzeit(datum), sommer);
    }

    // Compares each day from 1981 to 2037 with the Europe/Berlin zone at noon, well after the
    // switch hour. The test is skipped when that zone is missing.
    void sommerzeitMatchesTheTimeZoneAtNoon()
    {
        const QTimeZone berlin("Europe/Berlin");
        if (!berlin.isValid())
            QSKIP("no time-zone data");
        for (QDate d(1981, 1, 1); d <= QDate(2037, 12, 31); d = d.addDays(1)) {
            const bool tz = berlin.isDaylightTime(QDateTime(d, QTime(12, 0), berlin));
            if (IstSommerzeit(d) != tz)
                QFAIL(qPrintable(platform::dateText(d)));
        }
    }
};

QTEST_GUILESS_MAIN(TstEinzug)
#include "tst_einzug.moc"
