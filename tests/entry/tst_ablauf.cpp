// The expiry pass: roll-forward with the counter, removal of one-time appointments, the
// date sort with its reselection, and the archive files.
#include "base/codec.h"
#include "base/ini.h"
#include "base/programm.h"
#include "entry/ablauf.h"
#include "entry/termintabelle.h"
#include "rules/datum.h"

#include "terminfixture.h"
#include "testsupport.h"

#include <QtTest>

namespace {

// A stored line from its parts (fields padded as the write rules do).
QString zeile(const char *datum, const char *bis, const char *zyklus, const QString &meldung,
              const char *ab = "-")
{
    // The helper takes melden bis before the cycle and the optional ab last, while terminzeile
    // wants ab before bis; keep this order when adding calls.
    return testsupport::terminzeile(QString::fromUtf8(datum), QString::fromUtf8(ab), QString::fromUtf8(bis),
                                    QString::fromUtf8(zyklus), meldung);
}

// The fixed today of most tests; a line counts as expired only when its date shifted by melden bis
// lies before it.
const QDate heute(2001, 12, 20);

} // namespace

class TstAblauf : public QObject
{
    Q_OBJECT

private slots:
    void rollen_data();
    void rollen();
    void alteZyklen_data();
    void alteZyklen();
    void zaehler_data();
    void zaehler();
    void einmaligeWerdenGesammelt();
    void fehlerHaeltDenDurchlaufAn_data();
    void fehlerHaeltDenDurchlaufAn();
    void zeileOhneDatumHaeltNichtsAuf();
    void leereUndUmrahmteMeldungenImEinzug();
    void stehenderZyklusEndetDenDurchlauf();
    void sortierung();
    void neuauswahlNimmtDenLetztenZwilling();
    void archiv();
    void archivOhneLetztesZeilenende_data();
    void archivOhneLetztesZeilenende();
    void archivImSchreibschutz();
    void tabelleSammeltUndMarkiert();
};

void TstAblauf::rollen_data()
{
    QTest::addColumn<QDate>("tag");
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<QString>("nachher");

    // 10.12 + 1W = 17.12 is still before 20.12, so a second step gives 24.12; the counter rises
    // once per pass, not once per step.
    QTest::newRow("1W, vor 10 Tagen: zwei Wochen weiter, Zähler +1")
        << heute << zeile("20011210", "-", "1W", QStringLiteral("Treffen {ZyklusZähler:7}. Mal"))
        << zeile("20011224", "-", "1W", QStringLiteral("Treffen {ZyklusZähler:8}. Mal"));
    // 31.01 + 1M clamps to 28.02, which is before 25.03, and the next step goes from the 28th to
    // 28.03, not 31.03.
    QTest::newRow("31.01. + 1M: 28.02., dann vom 28. aus weiter")
        << QDate(2001, 3, 25) << zeile("20010131", "-", "1M", QStringLiteral("Miete"))
        << zeile("20010328", "-", "1M", QStringLiteral("Miete"));
    // 31.08 steps to 30.09, and the day stays 30 after that: 30.10, 30.11, then 30.12 as the first
    // date not before 20.12.
    QTest::newRow("31.08. + 1M über vier Monate")
        << heute << zeile("20010831", "-", "1M", QStringLiteral("x")) << zeile("20011230", "-", "1M", QStringLiteral("x"));
    QTest::newRow("Schaltjahr") << QDate(2000, 2, 20) << zeile("20000131", "-", "1M", QStringLiteral("x"))
                                << zeile("20000229", "-", "1M", QStringLiteral("x"));
    // 18.12 + 3T = 21.12 is not before 20.12, so the line stays as it is.
    QTest::newRow("melden bis 3T, vor 2 Tagen: noch nicht abgelaufen")
        << heute << zeile("20011218", "3T", "1J", QStringLiteral("x")) << zeile("20011218", "3T", "1J", QStringLiteral("x"));
    QTest::newRow("heute ist nicht abgelaufen")
        << heute << zeile("20011220", "-", "1T", QStringLiteral("x")) << zeile("20011220", "-", "1T", QStringLiteral("x"));
    // 01.12.2001 + 1W = 08.12.2001 is before 20.12, so the yearly step runs once more to
    // 01.12.2002; the lower-case codes stay in the line.
    QTest::newRow("Zyklus klein geschrieben, melden bis verlängert")
        << heute << zeile("20001201", "1W", "1j", QStringLiteral("x")) << zeile("20021201", "1W", "1j", QStringLiteral("x"));
    // 31.03 steps three months at a time to 30.06, 30.09 and 30.12, the day clamped at 30 from
    // June on.
    QTest::newRow("Quartal") << heute << zeile("20010331", "-", "1Q", QStringLiteral("x"))
                             << zeile("20011230", "-", "1Q", QStringLiteral("x"));
}

void TstAblauf::rollen()
{
    QFETCH(QDate, tag);
    QFETCH(QString, vorher);
    QFETCH(QString, nachher);
    QStringList zeilen{vorher};
    QList<AbgelaufenerTermin> weg;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, tag, &weg);
    QVERIFY(r.ok);
    QCOMPARE(zeilen, QStringList{nachher});
    // geaendert must be true exactly when the pass rewrote the line; recurring lines are rolled,
    // never handed back as expired.
    QCOMPARE(r.geaendert, vorher != nachher);
    QVERIFY(weg.isEmpty());
}

// Lines dated far back: whatever way the pass takes, each lands where stepping one cycle
// at a time from its date lands.
void TstAblauf::alteZyklen_data()
{
    QTest::addColumn<QString>("datum");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("zyklus");

    QTest::newRow("1T seit dem Jahr 100") << "01000101" << "-" << "1T";
    QTest::newRow("3T seit dem Jahr 100, melden bis 2T") << "01000301" << "2T" << "3T";
    QTest::newRow("1W seit dem Jahr 1000, melden bis 1W") << "10000228" << "1W" << "1W";
    QTest::newRow("5W, melden bis -3T") << "15831015" << "-3T" << "5W";
    QTest::newRow("2T, melden bis 1M") << "19000131" << "1M" << "2T";
    QTest::newRow("7T, gestern") << "20011219" << "-" << "7T";
    QTest::newRow("1T, vorgestern, melden bis 1T") << "20011218" << "1T" << "1T";
    QTest::newRow("1M seit dem Jahr 1900") << "19000131" << "-" << "1M";
}

void TstAblauf::alteZyklen()
{
    QFETCH(QString, datum);
    QFETCH(QString, bis);
    QFETCH(QString, zyklus);
    QDate d = QDate::fromString(datum, QStringLiteral("yyyyMMdd"));
    QVERIFY(d.isValid());
    // Reference stepping: the do-while takes at least one step, which holds for every row here
    // since each is already expired. It stops at the first date whose shifted date is not before
    // heute. For "1T, vorgestern, melden bis 1T", 18.12 steps to 19.12, and 19.12 + 1T = 20.12
    // stops it.
    do
        d = DatumVerschieben(zyklus, d);
    while (DatumVerschieben(bis, d) < heute);
    QStringList zeilen{zeile(qPrintable(datum), qPrintable(bis), qPrintable(zyklus), QStringLiteral("x"))};
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, heute, nullptr);
    QVERIFY(r.ok);
    QCOMPARE(zeilen, QStringList{zeile(qPrintable(d.toString(QStringLiteral("yyyyMMdd"))), qPrintable(bis),
                                       qPrintable(zyklus), QStringLiteral("x"))});
}

void TstAblauf::zaehler_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("erwartet");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ohne Zähler") << QStringLiteral("x") << QStringLiteral("x") << true;
    // Only four digits are read, so 1234 becomes 1235 and the fifth digit is lost.
    QTest::newRow("fünfstellig: vier Ziffern gelesen")
        << QStringLiteral("{ZyklusZähler:12345}") << QStringLiteral("{ZyklusZähler:1235}") << true;
    // The token is matched regardless of case, and every copy of the first token's text is
    // replaced by the canonical spelling with the new count.
    QTest::newRow("jede Schreibweise, überall ersetzt")
        << QStringLiteral("{zykluszähler:3} und {ZYKLUSZÄHLER:3}")
        << QStringLiteral("{ZyklusZähler:4} und {ZyklusZähler:4}") << true;
    // A token with a different number is another text and stays as it is.
    QTest::newRow("nur der erste Zähler zählt")
        << QStringLiteral("{ZyklusZähler:3} {ZyklusZähler:9}")
        << QStringLiteral("{ZyklusZähler:4} {ZyklusZähler:9}") << true;
    // An empty number counts as 0.
    QTest::newRow("leere Zahl") << QStringLiteral("{ZyklusZähler:}") << QStringLiteral("{ZyklusZähler:1}") << true;
    // Without the closing brace the call fails and the line is left untouched.
    QTest::newRow("ohne schließende Klammer") << QStringLiteral("{ZyklusZähler:3") << QStringLiteral("{ZyklusZähler:3")
                                              << false;
}

void TstAblauf::zaehler()
{
    QFETCH(QString, meldung);
    QFETCH(QString, erwartet);
    QFETCH(bool, ok);
    QString z = zeile("20011224", "-", "1J", meldung);
    QCOMPARE(ZyklusZaehlerErhoehen(z), ok);
    QCOMPARE(z, zeile("20011224", "-", "1J", erwartet));

    // A token before column 38 is no counter.
    QString vorn = QStringLiteral("{ZyklusZähler:1}");
    // With no token from column 38 on, the call still succeeds.
    QVERIFY(ZyklusZaehlerErhoehen(vorn));
    QCOMPARE(vorn, QStringLiteral("{ZyklusZähler:1}"));
}

void TstAblauf::einmaligeWerdenGesammelt()
{
    // 16.12 + 3T = 19.12 is expired, but 16.12 + 4T = 20.12 is not; an unknown cycle unit such as
    // X makes the line one-time.
    QStringList zeilen{
        zeile("20011216", "-", "-", QStringLiteral("vor 4 Tagen, einmalig")),
        zeile("20011216", "3T", "-", QStringLiteral("bis gestern")),
        zeile("20011216", "4T", "-", QStringLiteral("bis heute")),
        zeile("20011201", "-", "2X", QStringLiteral("unbekannte Einheit: einmalig")),
        QStringLiteral("20001231"), // placeholder of an emptied table
    };
    QList<AbgelaufenerTermin> weg;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, heute, &weg);
    QVERIFY(r.ok);
    QCOMPARE(zeilen, QStringList{zeile("20011216", "4T", "-", QStringLiteral("bis heute"))});
    QCOMPARE(weg.size(), 4);
    // Collected in line order, with the date given as dd.MM.yyyy.
    QCOMPARE(weg[0].datum, QStringLiteral("16.12.2001"));
    QCOMPARE(weg[0].meldung, QStringLiteral("vor 4 Tagen, einmalig"));
    QCOMPARE(weg[3].datum, QStringLiteral("31.12.2000"));
    QCOMPARE(weg[3].meldung, QString());
    // The bare date line expires with an empty message, and its raw text is kept in zeile.
    QCOMPARE(weg[3].zeile, QStringLiteral("20001231"));
}

void TstAblauf::fehlerHaeltDenDurchlaufAn_data()
{
    QTest::addColumn<QString>("faul");
    QTest::newRow("Zähler ohne }") << zeile("20011101", "-", "1W", QStringLiteral("{ZyklusZähler:2 kaputt"));
}

void TstAblauf::fehlerHaeltDenDurchlaufAn()
{
    QFETCH(QString, faul);
    const QString spaet = zeile("20021231", "-", "-", QStringLiteral("spät"));
    const QString vorbei = zeile("20011101", "-", "1W", QStringLiteral("wöchentlich"));
    const QString einmal = zeile("20011101", "-", "-", QStringLiteral("einmal"));
    QStringList zeilen{spaet, einmal, faul, vorbei};
    QList<AbgelaufenerTermin> weg;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, heute, &weg);
    QVERIFY(!r.ok);
    // fehlerIndex is the faulty line's place in the list as passed in; after einmal was removed,
    // that line stands at 1.
    QCOMPARE(r.fehlerIndex, qsizetype(2));
    // Before the faulty line: processed; from it on: unchanged; no sort.
    QCOMPARE(zeilen, (QStringList{spaet, faul, vorbei}));
    // Only einmal, which came before the fault, was collected; vorbei, though expired, is not
    // rolled.
    QCOMPARE(weg.size(), 1);
}

void TstAblauf::zeileOhneDatumHaeltNichtsAuf()
{
    // A damaged or hand-edited line stays as it is; the others roll, expire and sort.
    const QString spaet = zeile("20021231", "-", "-", QStringLiteral("spät"));
    const QString vorbei = zeile("20011101", "-", "1W", QStringLiteral("wöchentlich"));
    const QString einmal = zeile("20011101", "-", "-", QStringLiteral("einmal"));
    const QString monat13 = zeile("20011340", "-", "1W", QStringLiteral("Monat 13"));
    // A blank date field: this line lands in ohneDatum and sorts first, since spaces come before
    // digits.
    const QString leer = QStringLiteral("        -   -   -         -   Alle   ohne Datum");
    const QString kurz = QStringLiteral("2001");
    QStringList zeilen{spaet, monat13, einmal, leer, vorbei, kurz};
    QList<AbgelaufenerTermin> weg;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, heute, &weg);
    QVERIFY(r.ok);
    // Reported in input order, with the lines themselves unchanged.
    QCOMPARE(r.ohneDatum, (QStringList{monat13, leer, kurz}));
    QCOMPARE(weg.size(), 1);
    QCOMPARE(weg[0].meldung, QStringLiteral("einmal"));
    // 01.11 steps by weeks to 13.12 and then to 20.12, which equals heute and so is not expired.
    const QString gerollt = zeile("20011220", "-", "1W", QStringLiteral("wöchentlich"));
    // Sorted by the text of columns 1-8, the damaged lines among the others.
    QCOMPARE(zeilen, (QStringList{leer, kurz, gerollt, monat13, spaet}));
    // A second pass changes nothing.
    QStringList nochmal = zeilen;
    const AblaufErgebnis r2 = AbgelaufeneVerarbeiten(nochmal, heute, &weg);
    // The first pass left nothing to roll and the list already sorted, so geaendert stays false.
    QVERIFY(!r2.geaendert);
    QCOMPARE(nochmal, zeilen);
}

void TstAblauf::leereUndUmrahmteMeldungenImEinzug()
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("Dorvel.Old"));
    const QString dci = dir.filePath(QStringLiteral("Abgelaufenes.dci"));
    // Read-only mode is global state; archivImSchreibschutz shows that with it on nothing is
    // written, so each archive test clears it first.
    NurLesenSetzen(false);
    QVERIFY(AbgelaufeneArchivieren({{QStringLiteral("16.12.2001"), QString(), QString()},
                                    {QStringLiteral("17.12.2001"), QStringLiteral("  Blanks  "), QString()}},
                                   alt, dci));
    // The placeholder line expires with an empty message: its key is written all the same.
    QCOMPARE(testsupport::readFile(dci), QByteArray("[Einmalig]\r\n16.12.2001=\r\n17.12.2001=Blanks\r\n"));
    // The .Old line keeps the message as given after one space, blanks included, and an empty
    // message still leaves that space; the feed file above holds the trimmed text.
    QCOMPARE(testsupport::readFile(alt), QByteArray("16.12.2001 \r\n17.12.2001   Blanks  \r\n"));
}

void TstAblauf::stehenderZyklusEndetDenDurchlauf()
{
    // A cycle of 0W, one without a count and one going backwards cannot move the date past heute.
    // These lines are kept and not collected, and only their presence is checked, since the pass
    // may reorder them.
    const QStringList vorher{zeile("20011101", "-", "0W", QStringLiteral("steht")),
                             zeile("20011101", "-", "W", QStringLiteral("auch")),
                             zeile("20011101", "-", "-1M", QStringLiteral("rückwärts"))};
    QStringList zeilen = vorher;
    QList<AbgelaufenerTermin> weg;
    const AblaufErgebnis r = AbgelaufeneVerarbeiten(zeilen, heute, &weg);
    QVERIFY(r.ok);
    QVERIFY(weg.isEmpty());
    QCOMPARE(zeilen.size(), 3);
    for (const QString &z : vorher)
        QVERIFY(zeilen.contains(z));
}

void TstAblauf::sortierung()
{
    const QString a = zeile("20011224", "-", "-", QStringLiteral("Zwilling"));
    const QString a2 = zeile("20011224", "1T", "-", QStringLiteral("Zwilling")); // same key, other codes
    const QString gross = zeile("20011224", "-", "-", QStringLiteral("Zebra"));
    const QString klein = zeile("20011224", "-", "-", QStringLiteral("apfel"));
    const QString frueher = zeile("20011223", "-", "-", QStringLiteral("zzz"));
    const QString euro = zeile("20011225", "-", "-", QStringLiteral("€ Kosten"));   // 0x80
    const QString umlaut = zeile("20011225", "-", "-", QStringLiteral("ä Kosten")); // 0xE4
    const QString kurz = QStringLiteral("20011225");
    QStringList zeilen{umlaut, a, klein, euro, gross, a2, frueher, kurz};
    QVERIFY(NachDatumOrdnen(zeilen));
    // Date comes first. Within 24.12 the text is compared case-sensitively, so Zebra and Zwilling
    // come before apfel, and the twins a and a2 keep their input order. The bare 20011225 precedes
    // the longer lines of its date.
    QCOMPARE(zeilen, (QStringList{frueher, gross, a, a2, klein, kurz, euro, umlaut}));
    // A second sort finds nothing to move and reports false.
    QVERIFY(!NachDatumOrdnen(zeilen));
    // € sorts before ä by the codes noted above, though its Unicode value is higher.
    QVERIFY(DatumSortierVergleich(euro, umlaut) < 0);
}

void TstAblauf::neuauswahlNimmtDenLetztenZwilling()
{
    const QString z1 = zeile("20011230", "-", "-", QStringLiteral("gleich"));
    const QString z2 = zeile("20011222", "-", "-", QStringLiteral("gleich"));
    const QString anderer = zeile("20011225", "-", "-", QStringLiteral("anders"));
    QStringList zeilen{z1, anderer, z2};
    // The key is taken from z2 before the sort, yet it finds z1 at index 2: the date is not part
    // of the key, and of the two matches the later one wins.
    const QString r = NeuauswahlSchluessel(z2).toString();
    NachDatumOrdnen(zeilen);
    QCOMPARE(NeuauswahlIndex(zeilen, r), 2); // z1 comes last after the sort
    // A key that matches no line falls back to the first row.
    QCOMPARE(NeuauswahlIndex(zeilen, u"nirgends"), 0);
}

void TstAblauf::archiv()
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("Dorvel.Old"));
    const QString dci = dir.filePath(QStringLiteral("Abgelaufenes.dci"));
    const QString lang = QString(300, u'x');
    // A 300-character value already in the feed file checks that appending keeps long values
    // whole.
    testsupport::writeFile(dci, "[Einmalig]\r\n16.12.2001=" + lang.toLatin1() + "\r\n");
    NurLesenSetzen(false);
    const QList<AbgelaufenerTermin> eintraege{
        {QStringLiteral("16.12.2001"), QStringLiteral("Zahnarzt°°um 9"), QString()},
        {QStringLiteral("17.12.2001"), QStringLiteral("Geschäft € zu"), QString()},
        {QStringLiteral("16.12.2001"), QStringLiteral("zweiter"), QString()},
    };
    QVERIFY(AbgelaufeneArchivieren(eintraege, alt, dci));
    // One archive line per entry in the given order, with dates repeated; the bytes are compared
    // raw, while the feed file below is read back as text.
    QCOMPARE(testsupport::readFile(alt),
             QByteArray("16.12.2001 Zahnarzt\xB0\xB0um 9\r\n17.12.2001 Gesch\xE4" "ft \x80 zu\r\n16.12.2001 zweiter\r\n"));
    // The earlier value is kept whole, the messages of a date joined by "~" in order.
    QCOMPARE(platform::iniRead(dci, QStringLiteral("Einmalig"), QStringLiteral("16.12.2001")),
             lang + QStringLiteral("~Zahnarzt°°um 9~zweiter"));
    QCOMPARE(platform::iniRead(dci, QStringLiteral("Einmalig"), QStringLiteral("17.12.2001")),
             QStringLiteral("Geschäft € zu"));

    // Appended, never rewritten.
    QVERIFY(AbgelaufeneArchivieren({{QStringLiteral("01.01.2002"), QStringLiteral("neu"), QString()}}, alt, dci));
    QVERIFY(testsupport::readFile(alt).endsWith("16.12.2001 zweiter\r\n01.01.2002 neu\r\n"));

    // An archive that cannot be written: failure, and nothing reaches the feed file.
    const QString ordner = dir.filePath(QStringLiteral("ordner"));
    QDir().mkpath(ordner);
    QString grund;
    QVERIFY(!AbgelaufeneArchivieren({{QStringLiteral("02.01.2002"), QStringLiteral("nie"), QString()}}, ordner, dci,
                                    &grund));
    QVERIFY(!grund.isEmpty());
    QCOMPARE(platform::iniRead(dci, QStringLiteral("Einmalig"), QStringLiteral("02.01.2002")), QString());
}

void TstAblauf::archivOhneLetztesZeilenende_data()
{
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    const QByteArray neu = "10.05.2001 neu\r\n";
    // A last line without its end gets CRLF before the new line. A lone CR is completed to CRLF, a
    // lone LF counts as an end, and an empty file gets no separator.
    QTest::newRow("ohne Zeilenende") << QByteArray("03.03.2001 ohne Zeilenende")
                                     << QByteArray("03.03.2001 ohne Zeilenende\r\n") + neu;
    QTest::newRow("nur CR") << QByteArray("03.03.2001 alt\r") << QByteArray("03.03.2001 alt\r\n") + neu;
    QTest::newRow("nur LF") << QByteArray("03.03.2001 alt\n") << QByteArray("03.03.2001 alt\n") + neu;
    QTest::newRow("CR LF") << QByteArray("03.03.2001 alt\r\n") << QByteArray("03.03.2001 alt\r\n") + neu;
    QTest::newRow("leer") << QByteArray() << neu;
}

void TstAblauf::archivOhneLetztesZeilenende()
{
    // An archive edited by hand or written by another program may lack its last line end.
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("Dorvel.Old"));
    testsupport::writeFile(alt, vorher);
    NurLesenSetzen(false);
    QVERIFY(AbgelaufeneArchivieren({{QStringLiteral("10.05.2001"), QStringLiteral("neu"), QString()}}, alt,
                                   dir.filePath(QStringLiteral("Abgelaufenes.dci"))));
    QCOMPARE(testsupport::readFile(alt), nachher);
}

void TstAblauf::archivImSchreibschutz()
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("Dorvel.Old"));
    const QString dci = dir.filePath(QStringLiteral("Abgelaufenes.dci"));
    NurLesenSetzen(true);
    // In read-only mode the call still reports success but creates neither file.
    QVERIFY(AbgelaufeneArchivieren({{QStringLiteral("16.12.2001"), QStringLiteral("x"), QString()}}, alt, dci));
    // Cleared at once so the global mode cannot affect later tests.
    NurLesenSetzen(false);
    QVERIFY(!QFile::exists(alt));
    QVERIFY(!QFile::exists(dci));
}

void TstAblauf::tabelleSammeltUndMarkiert()
{
    Termintabelle t;
    const QString bleibt = zeile("20011224", "-", "-", QStringLiteral("bleibt"));
    const QString weg = zeile("20011201", "-", "-", QStringLiteral("weg"));
    t.alleSetzen({bleibt, weg});
    t.setAktuell(0);
    QSignalSpy markiert(&t, &Termintabelle::ungespeichertGeaendert);
    // The table's pass removes the expired line, keeps it in vorgemerkt, marks itself unsaved and
    // emits ungespeichertGeaendert once.
    QVERIFY(t.AbgelaufeneVerarbeiten(heute).ok);
    QCOMPARE(t.zeilen(), QStringList{bleibt});
    QCOMPARE(t.vorgemerkt().size(), 1);
    QVERIFY(t.ungespeichert());
    QCOMPARE(markiert.size(), 1);

    // The last one goes too: the placeholder stands in, and is not a change by itself.
    PlatzhalterterminSetzen(QStringLiteral("20021231"));
    t.alleSetzen({weg});
    t.setUngespeichert(false);
    t.AbgelaufeneVerarbeiten(heute);
    // The line set by PlatzhalterterminSetzen replaces the emptied list, and the current row falls
    // to 0. vorgemerkt now holds 2 because the entry from the earlier pass is still held.
    QCOMPARE(t.zeilen(), QStringList{QStringLiteral("20021231")});
    QCOMPARE(t.aktuell(), 0);
    QCOMPARE(t.vorgemerkt().size(), 2);
}

QTEST_GUILESS_MAIN(TstAblauf)
#include "tst_ablauf.moc"
