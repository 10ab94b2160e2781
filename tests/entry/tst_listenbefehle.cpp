// The window-free parts of the list commands and the edit pane: the code of a picked
// reporting date, the date check, the preview and delete texts, the presets of a new
// appointment, the sort by message and the file link.
#include "base/clock.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/listenbefehle.h"

#include "testsupport.h"

#include <QtTest>

// Each private slot below runs as one test; a slot with the _data suffix fills the rows that its
// partner of the same name reads with QFETCH.
class TstListenbefehle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void abstandAusTagen_data();
    void abstandAusTagen();
    void datumsfeld_data();
    void datumsfeld();
    void vorschau_data();
    void vorschau();
    void loeschFrage();
    void neuVorgaben();
    void nachMeldungOrdnen();
    void dateiVerweis_data();
    void dateiVerweis();
    void kleineTexte();

private:
    // Created in initTestCase and kept for the whole run, so every test reads and writes the same
    // installation's settings.
    std::unique_ptr<testsupport::Installation> m_inst;
};

void TstListenbefehle::initTestCase()
{
    platform::setProgramName(QStringLiteral("dorvelin"));
    m_inst = std::make_unique<testsupport::Installation>(false);
    m_inst->activate();
    // Fixed clock at 16.12.2026 08:00: the date without a year takes 2026, and the preview's
    // "today" part is built from this day.
    platform::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(8, 0)); });
}

void TstListenbefehle::abstandAusTagen_data()
{
    QTest::addColumn<qint64>("tage");
    QTest::addColumn<QString>("code");
    // Sign and magnitude pick the unit: counts up to 999 stay days, and larger ones move to weeks,
    // months and then years.
    QTest::newRow("gleicher Tag") << qint64(0) << QStringLiteral("0T");
    QTest::newRow("eine Woche") << qint64(7) << QStringLiteral("7T");
    // A negative count gives the same code as its absolute value, so -12 yields 12T.
    QTest::newRow("rückwärts zählt ohne Vorzeichen") << qint64(-12) << QStringLiteral("12T");
    QTest::newRow("999 Tage") << qint64(999) << QStringLiteral("999T");
    // 1000 days no longer fit in three digits as days: 1000 / 7 = 142.86, rounded to 143W.
    QTest::newRow("1000 Tage") << qint64(1000) << QStringLiteral("143W");
    QTest::newRow("6992 Tage: 998,857 Wochen") << qint64(6992) << QStringLiteral("999W");
    // 6997 / 7 = 999.57 rounds to 1000: months, from the day count.
    QTest::newRow("6997 Tage") << qint64(6997) << QStringLiteral("230M");
    QTest::newRow("6997 Tage rückwärts") << qint64(-6997) << QStringLiteral("230M");
    // 30440 / 30.4375 = 1000.08 months, one too many digits, so the code falls through to years
    // and gives 83J.
    QTest::newRow("30440 Tage") << qint64(30440) << QStringLiteral("83J");
    // 30422 / 30.4375 = 999.49, 30423 / 30.4375 = 999.52.
    QTest::newRow("30422 Tage") << qint64(30422) << QStringLiteral("999M");
    QTest::newRow("30423 Tage") << qint64(30423) << QStringLiteral("83J");
    QTest::newRow("364878 Tage") << qint64(364878) << QStringLiteral("999J");
    // Counts beyond the year range are capped at 999J rather than growing a fourth digit.
    QTest::newRow("riesig") << qint64(3650000) << QStringLiteral("999J");
}

void TstListenbefehle::abstandAusTagen()
{
    QFETCH(qint64, tage);
    QFETCH(QString, code);
    QCOMPARE(AbstandAusTagen(tage), code);
}

void TstListenbefehle::datumsfeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("gueltig");
    QTest::addColumn<QString>("normal");
    QTest::newRow("Form des Feldes") << QStringLiteral("24.12.2026") << true << QStringLiteral("24.12.2026");
    QTest::newRow("d.m.yyyy") << QStringLiteral("1.5.2001") << true << QStringLiteral("01.05.2001");
    QTest::newRow("Leerzeichen") << QStringLiteral(" 3.1.2027 ") << true << QStringLiteral("03.01.2027");
    // "3.4." lacks a year, so the year of the faked clock, 2026, fills it in.
    QTest::newRow("ohne Jahr") << QStringLiteral("3.4.") << true << QStringLiteral("03.04.2026");
    QTest::newRow("Schaltjahr") << QStringLiteral("29.2.2028") << true << QStringLiteral("29.02.2028");
    // 2027 is no leap year, so 29 February is rejected even though the form of the text is valid.
    QTest::newRow("kein Schalttag") << QStringLiteral("29.2.2027") << false << QString();
    QTest::newRow("Text") << QStringLiteral("xyz") << false << QString();
    QTest::newRow("leer") << QString() << false << QString();
    QTest::newRow("Monat 13") << QStringLiteral("01.13.2026") << false << QString();
}

void TstListenbefehle::datumsfeld()
{
    QFETCH(QString, text);
    QFETCH(bool, gueltig);
    QFETCH(QString, normal);
    // The out-value is preset so the test can see that a rejected text leaves it untouched.
    QString ergebnis = QStringLiteral("unverändert");
    QCOMPARE(DatumsfeldPruefen(text, &ergebnis), gueltig);
    if (gueltig)
        QCOMPARE(ergebnis, normal);
    else
        QCOMPARE(ergebnis, QStringLiteral("unverändert"));
    // The error text does not depend on the row; it is checked again on each row.
    QCOMPARE(DatumsfeldFehlerText(QStringLiteral("xyz")),
             QStringLiteral("»xyz« ist kein gültiges Datum. Setze Datum auf heute!"));
}

void TstListenbefehle::vorschau_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("text");
    QTest::newRow("ohne Formel") << QStringLiteral("Zahnarzt") << QStringLiteral("24.12.2026")
                                 << QStringLiteral("Zahnarzt");
    // From 01.06.2000, both 16.12.2026 and 20.12.2026 are 26 full years, so only one part is
    // shown.
    QTest::newRow("gleiche Jahre") << QStringLiteral("Anna wird {DiffJa:01.06.2000}") << QStringLiteral("20.12.2026")
                                   << QStringLiteral("Anna wird 26 Jahre");
    // Today gives 16 days to 01.01.2027 and the appointment date gives 8; the two results differ,
    // so the text carries both parts, each with its reference date.
    QTest::newRow("zwei Teile") << QStringLiteral("Urlaub {Diff:01.01.2027}") << QStringLiteral("24.12.2026")
                                << QStringLiteral("Meldung bezogen auf den 16.12.2026 (heute)~~Urlaub 16 Tage~~~"
                                                  "und bezogen auf den 24.12.2026 (Termindatum)~~Urlaub 8 Tage");
}

void TstListenbefehle::vorschau()
{
    QFETCH(QString, meldung);
    QFETCH(QString, datum);
    QFETCH(QString, text);
    QCOMPARE(VorschauText(meldung, QDate(2026, 12, 16), datum), text);
    // The title depends only on the date field, so every row checks it too.
    QCOMPARE(VorschauTitel(datum), QStringLiteral("Dorvel-Terminvorschau ") + datum);
}

void TstListenbefehle::loeschFrage()
{
    QCOMPARE(LoeschFrageText(QStringLiteral("Chor")),
             QStringLiteral("Sind Sie sicher, dass der Termin\r\n\r\n»Chor«\r\n\r\ngelöscht werden soll?"));
}

void TstListenbefehle::neuVorgaben()
{
    const QDate heute(2026, 12, 16);
    Termineingaben e = NeuVorgaben(heute);
    QCOMPARE(e.datum, QStringLiteral("16.12.2026"));
    QCOMPARE(e.von, QStringLiteral("1T"));
    QCOMPARE(e.bis, QStringLiteral("-"));
    QCOMPARE(e.filter, QStringLiteral("-"));
    QCOMPARE(e.zyklus, QStringLiteral("-"));
    QCOMPARE(e.adresse, QStringLiteral("Alle"));
    QCOMPARE(e.meldung, QStringLiteral("?"));
    // Layout: yyyymmdd, then from in 4 columns, to in 4, filter in 10, cycle in 4, addressee in 7,
    // and the message in the rest.
    QCOMPARE(TerminzeileAusEingaben(e), QStringLiteral("202612161T  -   -         -   Alle   ?"));

    const QStringList schluessel{QStringLiteral("Tagefrüher"), QStringLiteral("Tagespäter"), QStringLiteral("NewDefFil"),
                                 QStringLiteral("NewDefZyk"), QStringLiteral("NewDefAdr"), QStringLiteral("NewDefMsg")};
    const QStringList werte{QStringLiteral("2w"), QStringLiteral("3T"), QStringLiteral("Mo"),
                            QStringLiteral("1J"), QStringLiteral("anna"), QStringLiteral("Neu")};
    // Writes the six presets that NeuVorgaben reads; the result at the next call shows "2w"
    // upper-cased to 2W and "anna" capitalised to Anna.
    for (int i = 0; i < schluessel.size(); ++i)
        IniSchreiben(QString(), QString(), schluessel[i], werte[i]);
    e = NeuVorgaben(heute);
    QCOMPARE(TerminzeileAusEingaben(e), QStringLiteral("202612162W  3T  Mo        1J  Anna   Neu"));

    // A hand-back sets date and message; the other presets stay.
    e = NeuVorgaben(heute, QStringLiteral("24.12.2001 ?"));
    QCOMPARE(e.datum, QStringLiteral("24.12.2001"));
    QCOMPARE(e.meldung, QStringLiteral("?"));
    QCOMPARE(e.von, QStringLiteral("2w"));
    e = NeuVorgaben(heute, QStringLiteral("01.02.2003 Erste°°Zweite"));
    // A hand-back's message keeps its °° separator, and its date goes into the line as 20030201.
    QCOMPARE(TerminzeileAusEingaben(e), QStringLiteral("200302012W  3T  Mo        1J  Anna   Erste°°Zweite"));
    // Clears the six keys by writing empty values into section Dorvel of the settings file for the
    // empty name.
    for (const QString &s : schluessel)
        platform::iniWrite(IniDateiPfad(QString()), QStringLiteral("Dorvel"), s, QString());
}

void TstListenbefehle::nachMeldungOrdnen()
{
    const QString a = QStringLiteral("20261224-   -   -         -   Alle   zahnarzt");
    const QString b = QStringLiteral("20261201-   -   -         -   Alle   Zahnarzt");
    const QString c = QStringLiteral("20261201-   -   -         -   Alle   Äpfel kaufen");
    const QString d = QStringLiteral("20261130-   -   -         -   Alle   Bäcker");
    const QString e = QStringLiteral("20261130-   -   -         1W  Alle   Bäcker");
    const QString platzhalter = QStringLiteral("20271231");
    const QString kurz = QStringLiteral("2001");
    const QStringList vorher{a, b, platzhalter, c, e, d, kurz};
    const QStringList nachher = NachMeldungOrdnen(vorher);
    // Short lines sort as filled up (their message is empty) and come back unchanged;
    // "Ä" sorts with "A"; equal messages by date, then by the code columns; case is ignored
    // before the date decides.
    QCOMPARE(nachher, (QStringList{kurz, platzhalter, c, d, e, b, a}));
    // An empty list sorts to an empty list.
    QCOMPARE(NachMeldungOrdnen({}), QStringList());
}

void TstListenbefehle::dateiVerweis_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("einfach") << QStringLiteral("/home/anna/Brief.txt") << QStringLiteral("@/home/anna/Brief.txt");
    QTest::newRow("Leerzeichen bleiben")
        << QStringLiteral("/home/anna/Meine Briefe/Oma.txt") << QStringLiteral("@/home/anna/Meine Briefe/Oma.txt");
    QTest::newRow("Umlaute") << QStringLiteral("/home/anna/Grüße.txt") << QStringLiteral("@/home/anna/Grüße.txt");
    // A path that contains "@" gets the marker doubled at its front, "@@", instead of one "@".
    QTest::newRow("@ im Pfad") << QStringLiteral("/home/anna/a@b.txt") << QStringLiteral("@@/home/anna/a@b.txt");
    // Characters that the codepage cannot hold give a null message instead of a link.
    QTest::newRow("nicht in der Codepage") << QStringLiteral("/home/anna/日本.txt") << QString();
}

void TstListenbefehle::dateiVerweis()
{
    QFETCH(QString, pfad);
    QFETCH(QString, meldung);
    QString fehler;
    QCOMPARE(DateiVerweisMeldung(pfad, &fehler), meldung);
    // The error text is empty exactly when a message comes back; a null message means failure.
    QCOMPARE(fehler.isEmpty(), !meldung.isNull());
    if (!meldung.isNull())
        return;
    // On failure the error text names the rejected path.
    QVERIFY(fehler.contains(pfad));
}

void TstListenbefehle::kleineTexte()
{
    QCOMPARE(GeburtstagsFormel(QStringLiteral("24.12.2000")), QStringLiteral("wird {DiffJa:24.12.2000} alt"));
    // The separator is 80 dashes with a CRLF on each side.
    QCOMPARE(Trennlinie(), QStringLiteral("\r\n") + QString(80, u'-') + QStringLiteral("\r\n"));
    QCOMPARE(ZoomTitel(QStringLiteral("24.12.2026")), QStringLiteral("Zoom (Dorvel-Meldung für den 24.12.2026)"));
}

QTEST_GUILESS_MAIN(TstListenbefehle)
#include "tst_listenbefehle.moc"
