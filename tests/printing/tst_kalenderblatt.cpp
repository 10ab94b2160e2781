// The calendar sheet's grid, dashes, cell texts, day messages and stored settings.
#include "base/codec.h"
#include "base/ini.h"
#include "base/paths.h"
#include "entry/terminzeile.h"
#include "printing/kalenderblatt.h"
#include "rules/einzug.h"
#include "testsupport.h"

#include <QTest>

namespace {

// Same as the list test's helper, but the addressee can be chosen so the filter cases in meldungen
// can be built.
QString zeile(const char *datum, const QString &an, const QString &meldung)
{
    Termin t;
    t.terminDatum = QString::fromLatin1(datum);
    t.meldenAb = QStringLiteral("-");
    t.meldenBis = QStringLiteral("-");
    t.filter = QStringLiteral("-");
    t.zyklus = QStringLiteral("-");
    t.meldenAn = an;
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

QDate tag(const QString &text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

class TstKalenderblatt : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

    // Reads one key of the "Dorvel" section straight from the installation's stored settings,
    // bypassing the code under test.
    QString dorvel(const char *schluessel) { return inst.setting(QStringLiteral("Dorvel"), QString::fromLatin1(schluessel)); }

private slots:
    void initTestCase()
    {
        inst.activate();
        platform::setProgramName(QStringLiteral("dorvelin"));
        // The feed file is written in cp1252. It holds cyclic holidays on 01.01, 01.05 and 25.12
        // and a one-time holiday on 17.01.2001, which the working-day counts in zaehlen depend on.
        testsupport::writeFile(inst.app + QStringLiteral("/Feiertag.dci"),
                               platform::toCp1252(QStringLiteral("[Allgemein]\r\n[Zyklisch]\r\n01.01=Neujahr\r\n"
                                                                 "01.05=Tag der Arbeit\r\n25.12=Weihnachten\r\n"
                                                                 "[Einmalig]\r\n17.01.2001=Besonderer Tag\r\n")));
        // Rot.dci sets only a print colour. einzug uses it for the colour lookup and the file-list
        // override.
        testsupport::writeFile(inst.app + QStringLiteral("/Rot.dci"),
                               platform::toCp1252(QStringLiteral("[Allgemein]\r\nDruckFarbe=rot\r\n")));
        // The holiday setup runs only after both feed files exist on disk.
        FeiertagsTestEinrichten();
    }

    void gitter_data()
    {
        QTest::addColumn<QString>("monat");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<int>("platzDesErsten");
        QTest::addColumn<QString>("letzter");
        // The sheet always has 42 days, six weeks, starting on a Monday. February 2010 starts on a
        // Monday, so the 1st sits at index 0 and the last cell is 01.02 + 41 = 14.03. August 2010
        // starts on a Sunday, so the sheet opens on 26.07.
        QTest::newRow("starts on Monday") << "17.02.2010" << "01.02.2010" << 0 << "14.03.2010";
        QTest::newRow("starts on Sunday") << "01.08.2010" << "26.07.2010" << 6 << "05.09.2010";
    }

    void gitter()
    {
        QFETCH(QString, monat);
        QFETCH(QString, erster);
        QFETCH(int, platzDesErsten);
        QFETCH(QString, letzter);
        const QList<QDate> tage = BlattTage(tag(monat));
        QCOMPARE(tage.size(), 42);
        QCOMPARE(tage.first(), tag(erster));
        QCOMPARE(tage.at(platzDesErsten).day(), 1);
        QCOMPARE(tage.last(), tag(letzter));
        QCOMPARE(tage.first().dayOfWeek(), 1);
    }

    void beschriftung()
    {
        QCOMPARE(BlattTitel(tag("01.03.2010")), QStringLiteral("März 2010"));
        QCOMPARE(TagesLabel(tag("01.05.2001")), QStringLiteral("1.5."));
        // The week text ends in two blanks.
        QCOMPARE(WochenText(tag("01.02.2010")), QStringLiteral("5.Woche  "));
        QCOMPARE(MonateText(1), QStringLiteral("1 Monat"));
        QCOMPARE(MonateText(12), QStringLiteral("12 Monate"));
        // The expected cell sizes are (19 − 1.5) / 7.4 wide and (28 − 2) / 6.99 high.
        const BlattMasse m = BlattMasseBerechnen(19.0, 1.5, 28.0, 2.0);
        QCOMPARE(m.zellBreite, 17.5 / 7.4);
        QCOMPARE(m.zellHoehe, 26.0 / 6.99);
    }

    void striche_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<double>("periode");
        QTest::addColumn<QString>("danach");
        QTest::addColumn<int>("linien");
        // A 1 x 0.5 cm cell.
        QTest::newRow("missing") << QString() << 0.1 << "1000" << 2 * 10 + 2 * 5;
        QTest::newRow("500") << "500" << 0.05 << "500" << 2 * 20 + 2 * 10;
        // Zero, 3 and negative stored values all fall back to the 0.1 period, but the stored text
        // is left as it was.
        QTest::newRow("zero uses the default") << "0" << 0.1 << "0" << 30;
        QTest::newRow("tiny uses the default") << "3" << 0.1 << "3" << 30;
        QTest::newRow("negative uses the default") << "-20" << 0.1 << "-20" << 30;
    }

    void striche()
    {
        QFETCH(QString, gespeichert);
        QFETCH(double, periode);
        QFETCH(QString, danach);
        QFETCH(int, linien);
        const QString abschnitt = QStringLiteral("DruckerPositionierung");
        platform::iniWrite(inst.win + QStringLiteral("/Quendra.ini"), abschnitt, QStringLiteral("DotLineLength"),
                           gespeichert.isEmpty() ? QString() : gespeichert);
        const double p = StrichPeriode();
        QCOMPARE(p, periode);
        QCOMPARE(inst.setting(abschnitt, QStringLiteral("DotLineLength")), danach);
        // The frame spans x 2..3 and y 3..3.5. Each dash is half a period long and must stay
        // inside the frame.
        const QList<QLineF> l = StrichelRahmen(2.0, 3.0, 1.0, 0.5, p);
        QCOMPARE(l.size(), linien);
        for (const QLineF &s : l) {
            QVERIFY(qAbs(s.length() - p / 2) < 1e-9);
            QVERIFY(s.x1() >= 2.0 - 1e-9 && s.x2() <= 3.0 + 1e-9);
            QVERIFY(s.y1() >= 3.0 - 1e-9 && s.y2() <= 3.5 + 1e-9);
        }
    }

    void zaehlen_data()
    {
        QTest::addColumn<QString>("datum");
        QTest::addColumn<int>("art");
        QTest::addColumn<QString>("text");
        // Art 0 gives no text. Art 1 gives day of month and days left: 5 and 31 − 5 = 26. Art 2
        // does the same for the year, so 31.12.2000 is day 366 with 0 left.
        QTest::newRow("none") << "05.01.2001" << 0 << "";
        QTest::newRow("days of the month") << "05.01.2001" << 1 << "5-26";
        QTest::newRow("days of the year") << "01.01.2001" << 2 << "1-364";
        QTest::newRow("last day of a leap year") << "31.12.2000" << 2 << "366-0";
        // January 2001: 23 weekdays, New Year's Day and a one-time holiday on Wednesday 17th.
        QTest::newRow("first working day of the month") << "02.01.2001" << 3 << "1-20";
        QTest::newRow("last working day of the month") << "31.01.2001" << 3 << "21-0";
        // Weekends and holidays get no text.
        QTest::newRow("Saturday") << "06.01.2001" << 3 << "";
        QTest::newRow("Sunday") << "07.01.2001" << 4 << "";
        QTest::newRow("holiday on a Wednesday") << "17.01.2001" << 3 << "";
        QTest::newRow("day after it") << "18.01.2001" << 3 << "12-9";
        // 2001: 261 weekdays, four of them holidays.
        QTest::newRow("working days of the year") << "02.01.2001" << 4 << "1-256";
    }

    void zaehlen()
    {
        QFETCH(QString, datum);
        QFETCH(int, art);
        QFETCH(QString, text);
        QCOMPARE(TageZaehlText(tag(datum), art), text);
        // A run's shared table gives the same, also after other years were looked up.
        static Arbeitstage gemeinsam;
        QCOMPARE(TageZaehlText(tag(datum), art, &gemeinsam), text);
        QCOMPARE(TageZaehlText(tag(datum).addYears(1), art, &gemeinsam),
                 TageZaehlText(tag(datum).addYears(1), art));
    }

    void meldungen_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("text");
        // Each message starts with "* " and each line ends in CRLF. A "°°" continuation line has
        // no prefix. The messages show in case-insensitive alphabetical order rather than table
        // order. The other day, "@", "#" and dash-run messages are absent.
        const QString alle = QStringLiteral("* Abend 2\r\n* bügeln\r\n* Chor\r\nProbe\r\n* verwaltung\r\n");
        QTest::newRow("Alle") << "Alle" << alle;
        QTest::newRow("ALLE") << "ALLE" << alle;
        QTest::newRow("empty") << "" << alle;
        // Only the filter's first 7 characters are compared with the addressee, so "Verwaltung"
        // matches "Verwalt". Appointments for everybody stay in, including the lower-case "alle".
        QTest::newRow("one addressee, first 7 characters")
            << "Verwaltung" << "* Abend 2\r\n* bügeln\r\n* verwaltung\r\n";
        // With three leading blanks the 7 characters are "   Verw", which match no addressee, so
        // only the messages for everybody remain.
        QTest::newRow("leading blanks count among the 7") << "   Verwaltung" << "* Abend 2\r\n* bügeln\r\n";
    }

    void meldungen()
    {
        QFETCH(QString, filter);
        QFETCH(QString, text);
        const QStringList termine{
            zeile("20010105", QStringLiteral("Verwalt"), QStringLiteral("verwaltung")),
            zeile("20010105", QStringLiteral("Alle"), QStringLiteral("bügeln")),
            zeile("20010105", QStringLiteral("Chor"), QStringLiteral("Chor°°Probe")),
            zeile("20010106", QStringLiteral("Alle"), QStringLiteral("anderer Tag")),
            zeile("20010105", QStringLiteral("Alle"), QStringLiteral("@/tmp/datei.txt")),
            zeile("20010105", QStringLiteral("Alle"), QStringLiteral("#versteckt")),
            zeile("20010105", QStringLiteral("Alle"), QStringLiteral(" ---------- Trenner")),
            zeile("20010105", QStringLiteral("alle"), QStringLiteral("Abend [1+1;0]")),
        };
        // The index and the free function must agree, and a day without appointments gives an
        // empty text.
        QCOMPARE(TagesIndex(termine).TagesMeldungen(tag("05.01.2001"), filter), text);
        QCOMPARE(TagesMeldungen(termine, tag("05.01.2001"), filter), text);
        QCOMPARE(TagesIndex(termine).TagesMeldungen(tag("04.01.2001"), filter), QString());
    }

    void ueberschrift()
    {
        // The heading appears only for a named addressee when the second argument is false. "alle"
        // in any case and with blanks, or an empty name, gives none.
        QCOMPARE(BlattUeberschrift(QStringLiteral("Verwaltung"), false), QStringLiteral(" · Meldungen für Verwaltung."));
        QCOMPARE(BlattUeberschrift(QStringLiteral(" alle "), false), QString());
        QCOMPARE(BlattUeberschrift(QString(), false), QString());
        QCOMPARE(BlattUeberschrift(QStringLiteral("Verwaltung"), true), QString());
        // A stored MsgHeader1 replaces the default form; "Für~{user}:" with "Anna" is expected as
        // "FürAnna:". An empty stored header gives no heading at all.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("MsgHeader1"), QStringLiteral("Für~{user}:"));
        QCOMPARE(BlattUeberschrift(QStringLiteral("Anna"), false), QStringLiteral(" · FürAnna:"));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("MsgHeader1"), QStringLiteral(""));
        QCOMPARE(BlattUeberschrift(QStringLiteral("Anna"), false), QString());
    }

    void einzug()
    {
        // A feed file without a print colour gives 65280, Rot.dci gives 255. The lookup of
        // "rot.DCI" shows the file name is matched regardless of case.
        QCOMPARE(EinzugsFarbe(QStringLiteral("Feiertag.dci")), 65280);
        QCOMPARE(EinzugsFarbe(QStringLiteral("rot.DCI")), 255);
        // Without DCIout two feed files are used; "Rot.dci*" narrows the list to Rot.dci alone.
        QCOMPARE(BlattEinzugsDateien(), (QStringList{QStringLiteral("Feiertag.dci"), QStringLiteral("astro.dci")}));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("DCIout"), QStringLiteral("Rot.dci*"));
        QCOMPARE(BlattEinzugsDateien(), QStringList{QStringLiteral("Rot.dci")});
    }

    void einstellungen()
    {
        // These are the defaults before anything is stored.
        BlattEinstellungen e = BlattEinstellungenLesen();
        QCOMPARE(e.fuer, QStringLiteral("Alle"));
        QCOMPARE(e.zaehlArt, 0);
        QCOMPARE(e.schwarzWeiss, 0);
        QCOMPARE(e.grenzMonate, true);
        QCOMPARE(e.datumGroesse, 9);
        QCOMPARE(e.textGroesse, 7);
        // A stored "7" is read as zaehlArt 2 and "-6" as -1. A grenzMonate of "-1" still reads
        // true, "0" reads false.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("KalenderBltNochRestTg"), QStringLiteral("7"));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("KalenderBltGrenzMon"), QStringLiteral("-1"));
        QCOMPARE(BlattEinstellungenLesen().zaehlArt, 2);
        QCOMPARE(BlattEinstellungenLesen().grenzMonate, true);
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("KalenderBltNochRestTg"), QStringLiteral("-6"));
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("KalenderBltGrenzMon"), QStringLiteral("0"));
        QCOMPARE(BlattEinstellungenLesen().zaehlArt, -1);
        QCOMPARE(BlattEinstellungenLesen().grenzMonate, false);

        // e still holds the first read's values, so grenzMonate is stored as "1" and textGroesse
        // as "7". The addressee is stored trimmed.
        e.fuer = QStringLiteral("  Verwaltung ");
        e.schwarzWeiss = 1;
        e.zaehlArt = 3;
        e.datumGroesse = 12;
        BlattEinstellungenSchreiben(e);
        QCOMPARE(dorvel("KalenderBlattFuer"), QStringLiteral("Verwaltung"));
        QCOMPARE(dorvel("KalenderBlattSW"), QStringLiteral("1"));
        QCOMPARE(dorvel("KalenderBltNochRestTg"), QStringLiteral("3"));
        QCOMPARE(dorvel("KalenderBltGrenzMon"), QStringLiteral("1"));
        QCOMPARE(dorvel("DruckenMonFntSz1"), QStringLiteral("12"));
        QCOMPARE(dorvel("DruckenMonFntSz2"), QStringLiteral("7"));
    }
};

QTEST_GUILESS_MAIN(TstKalenderblatt)
#include "tst_kalenderblatt.moc"
