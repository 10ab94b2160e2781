// The fixed-column appointment line: reading, building, the write rules of the edit
// fields, the display line and the placeholder.
#include "entry/terminzeile.h"

#include <QtTest>

// Each slot checks one part of the fixed-column line, where the date, "melden ab", "melden bis",
// filter, cycle, address and message start at offsets 0, 8, 12, 16, 26, 30 and 37, and the message
// runs to the end.
class TstTerminzeile : public QObject
{
    Q_OBJECT

private slots:
    void lesen_data();
    void lesen();
    void bauenSchneidetUndFuellt();
    void schreibregeln_data();
    void schreibregeln();
    void codePruefung_data();
    void codePruefung();
    void abgelehnterCodeBehaeltDenBisherigen();
    void felderAusZeile();
    void zweitesSpeichernAendertNichts_data();
    void zweitesSpeichernAendertNichts();
    void anzeigezeile_data();
    void anzeigezeile();
    void platzhalter();
};

void TstTerminzeile::lesen_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QStringList>("felder"); // datum, ab, bis, filter, zyklus, an, meldung

    // The "°°" inside the message is read as two plain characters and is not turned into a line
    // break.
    QTest::newRow("vollständig")
        << QStringLiteral("200112241T  3T  Mo,Di     1J  Anna   Feier°°mit Gästen")
        << QStringList{"20011224", "1T", "3T", "Mo,Di", "1J", "Anna", "Feier°°mit Gästen"};
    // The blanks that pad each code column and the blanks after the message are dropped, so "-   "
    // reads as "-" and "Text   " reads as "Text".
    QTest::newRow("Meldung mit Leerzeichen am Ende")
        << QStringLiteral("20011224-   -   -         -   Alle   Text   ")
        << QStringList{"20011224", "-", "-", "-", "-", "Alle", "Text"};
    // A line that holds only the date reads that date and leaves the six other fields empty.
    QTest::newRow("Platzhalter: nur das Datum") << QStringLiteral("20271231")
                                                << QStringList{"20271231", "", "", "", "", "", ""};
    // A line that stops inside a column yields what that column has so far, here "Mo", and empty
    // fields after it.
    QTest::newRow("endet mitten im Filter") << QStringLiteral("200112241T  -   Mo")
                                            << QStringList{"20011224", "1T", "-", "Mo", "", "", ""};
    // A null string gives seven empty fields and does not fail.
    QTest::newRow("leer") << QString() << QStringList{"", "", "", "", "", "", ""};
}

void TstTerminzeile::lesen()
{
    QFETCH(QString, zeile);
    QFETCH(QStringList, felder);
    const Termin t = TerminzeileLesen(zeile);
    QCOMPARE((QStringList{t.terminDatum, t.meldenAb, t.meldenBis, t.filter, t.zyklus, t.meldenAn, t.meldung}),
             felder);
    // The view from TerminzeileZerlegen must trim the message the same way TerminzeileLesen does.
    const TerminzeileTeile v = TerminzeileZerlegen(zeile);
    QCOMPARE(v.meldung.toString(), felder.last());
}

void TstTerminzeile::bauenSchneidetUndFuellt()
{
    Termin t;
    t.terminDatum = QStringLiteral("20011224");
    t.meldenAb = QStringLiteral("12345"); // cut to 4
    t.meldenBis = QStringLiteral("-");
    t.filter = QStringLiteral("Mo,Di,Mi,Do,Fr"); // cut to 10
    t.zyklus = QStringLiteral("1J");
    t.meldenAn = QStringLiteral("Anna-lena"); // cut to 7
    t.meldung = QStringLiteral("Text");
    const QString zeile = TerminzeileBauen(t);
    // Each field is cut to its width or padded with blanks. "12345" loses its last digit, the
    // filter keeps ten characters ("Mo,Di,Mi,D") and "Anna-lena" keeps seven ("Anna-le"), so the
    // message starts at 8+4+4+10+4+7 = 37.
    QCOMPARE(zeile, QStringLiteral("200112241234-   Mo,Di,Mi,D1J  Anna-leText"));
    QCOMPARE(zeile.indexOf(QStringLiteral("Text")), 37);

    // What is built is read back unchanged (fields that fit their width).
    t.meldenAb = QStringLiteral("3T");
    t.filter = QStringLiteral("!Sa;!So");
    t.meldenAn = QStringLiteral("Alle");
    // Only fields that fit their width come back equal; a field that was cut comes back cut.
    const Termin zurueck = TerminzeileLesen(TerminzeileBauen(t));
    QCOMPARE(zurueck.meldenAb, t.meldenAb);
    QCOMPARE(zurueck.filter, t.filter);
    QCOMPARE(zurueck.meldenAn, t.meldenAn);
    QCOMPARE(zurueck.meldung, t.meldung);
}

void TstTerminzeile::schreibregeln_data()
{
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("zeile");

    // Empty inputs get defaults: "-" for the start and the filter, "Alle" for the address and "?"
    // for the message. In every row the fixed "2w" and "1m" come out in upper case.
    QTest::newRow("Vorgaben aus leeren Feldern")
        << QString() << QString() << QString() << QString()
        << QStringLiteral("20011224-   2W  -         1M  Alle   ?");
    // "0t" never moves, so it becomes "-". Filter text from the apostrophe on is dropped together
    // with the blanks. The address is trimmed, keeps only its first letter in upper case and is
    // cut to seven characters.
    QTest::newRow("0t wird -, Adresse gekürzt, Kommentar im Filter")
        << QStringLiteral("0t") << QStringLiteral(" Mo ' nur montags") << QStringLiteral("  ANNA-LENA ")
        << QStringLiteral("Text")
        << QStringLiteral("20011224-   2W  Mo        1M  Anna-leText");
    // Each CR LF becomes "°°", and the empty lines at the end vanish instead of leaving a trailing
    // "°°°°".
    QTest::newRow("Zeilenumbrüche als °°, leere Zeilen am Ende weg")
        << QStringLiteral(" 3t ") << QStringLiteral("!Sa;!So") << QStringLiteral("bernd")
        << QStringLiteral("erste Zeile\r\nzweite Zeile\r\n\r\n")
        << QStringLiteral("200112243T  2W  !Sa;!So   1M  Bernd  erste Zeile°°zweite Zeile");
    // A bare LF counts as a break too, the trailing blanks go, and "ä" becomes "Ä".
    QTest::newRow("Umbruch aus dem Eingabefeld (nur LF), Leerzeichen am Ende")
        << QStringLiteral("1w") << QString() << QStringLiteral("ä") << QStringLiteral("a\nb   ")
        << QStringLiteral("200112241W  2W  -         1M  Ä      a°°b");
    // A message of only blanks is empty once trimmed, so it gets the default "?".
    QTest::newRow("nur Leerzeichen wird ?")
        << QString() << QString() << QString() << QStringLiteral("     ")
        << QStringLiteral("20011224-   2W  -         1M  Alle   ?");
    // Breaks and blanks at the end go whichever comes last; breaks inside stay.
    QTest::newRow("°° am Ende, dann Leerzeichen")
        << QString() << QString() << QString() << QStringLiteral("x°°°°  ")
        << QStringLiteral("20011224-   2W  -         1M  Alle   x");
    QTest::newRow("Umbruch, dann Leerzeichen")
        << QString() << QString() << QString() << QStringLiteral("x\r\n ")
        << QStringLiteral("20011224-   2W  -         1M  Alle   x");
    QTest::newRow("Leerzeichen zwischen Umbrüchen am Ende, innere bleiben")
        << QString() << QString() << QString() << QStringLiteral("a °° b\r\n \r\n  °°  ")
        << QStringLiteral("20011224-   2W  -         1M  Alle   a °° b");
}

void TstTerminzeile::schreibregeln()
{
    QFETCH(QString, von);
    QFETCH(QString, filter);
    QFETCH(QString, adresse);
    QFETCH(QString, meldung);
    QFETCH(QString, zeile);
    Termineingaben e;
    e.datum = QStringLiteral("24.12.2001");
    e.von = von;
    e.bis = QStringLiteral("2w");
    e.filter = filter;
    e.zyklus = QStringLiteral("1m");
    e.adresse = adresse;
    e.meldung = meldung;
    // Building from the inputs and taking them over with no previous line must give the same line.
    QCOMPARE(TerminzeileAusEingaben(e), zeile);
    QCOMPARE(TerminzeileUebernehmen(e, QStringView()), zeile);
}

void TstTerminzeile::codePruefung_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("gueltig");
    // Accepted codes are "-", or a count of at least 1 followed by one of the upper-case units T,
    // W, M, Q or J.
    const char *gut[] = {"-", "1T", "999J", "12W", "3M", "1Q"};
    // Refused codes have no count, a zero count, a sign, no unit, an unknown unit, a fraction, a
    // lower-case unit, a leading blank or a leading zero.
    const char *schlecht[] = {"", "T", "0W", "0T", "-1M", "1000", "2X", "1.5T", "1t", " 1T", "--", "07T"};
    for (const char *c : gut)
        QTest::newRow(c) << QString::fromUtf8(c) << true;
    for (const char *c : schlecht)
        QTest::newRow(*c ? c : "leer") << QString::fromUtf8(c) << false;
}

void TstTerminzeile::codePruefung()
{
    QFETCH(QString, code);
    QFETCH(bool, gueltig);
    QCOMPARE(AbstandGueltig(code), gueltig);
}

void TstTerminzeile::abgelehnterCodeBehaeltDenBisherigen()
{
    const QString bisher = QStringLiteral("200112243T  -   -         1W  Alle   Text");
    Termineingaben e = TermineingabenAusZeile(bisher);
    e.zyklus = QStringLiteral("0w"); // never moves: refused
    e.von = QStringLiteral("2x");
    e.bis = QStringLiteral("1"); // a bare count while typing
    QStringList abgelehnt;
    // Each refused field keeps its code from bisher, and its label is added to abgelehnt in column
    // order.
    const QString neu = TerminzeileUebernehmen(e, bisher, &abgelehnt);
    QCOMPARE(neu, bisher);
    QCOMPARE(abgelehnt, (QStringList{"melden ab", "melden bis", "Zyklus"}));

    // A new line has no valid code to keep: "-".
    QCOMPARE(TerminzeileUebernehmen(e, QStringView(u" ")), QStringLiteral("20011224-   -   -         -   Alle   Text"));
}

void TstTerminzeile::felderAusZeile()
{
    // The date is shown as day.month.year, "°°" turns back into CR LF for the edit field, and the
    // trailing blanks are dropped.
    const Termineingaben e = TermineingabenAusZeile(u"200112241T  -   Mo        1J  Anna   zwei°°Zeilen  ");
    QCOMPARE(e.datum, QStringLiteral("24.12.2001"));
    QCOMPARE(e.von, QStringLiteral("1T"));
    QCOMPARE(e.filter, QStringLiteral("Mo"));
    QCOMPARE(e.zyklus, QStringLiteral("1J"));
    QCOMPARE(e.adresse, QStringLiteral("Anna"));
    QCOMPARE(e.meldung, QStringLiteral("zwei\r\nZeilen"));
    // Showing and taking over again gives the same line.
    QCOMPARE(TerminzeileAusEingaben(e), QStringLiteral("200112241T  -   Mo        1J  Anna   zwei°°Zeilen"));
}

void TstTerminzeile::zweitesSpeichernAendertNichts_data()
{
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("gespeichert");
    // In these rows the trimming at the end alternates between line breaks and blanks until
    // neither is left.
    QTest::newRow("Umbruch, dann Leerzeichen") << QStringLiteral("x\r\n ") << QStringLiteral("x");
    QTest::newRow("°° aus dem Feld, dann Leerzeichen") << QStringLiteral("x°° ") << QStringLiteral("x");
    QTest::newRow("Leerzeichen zwischen Umbrüchen") << QStringLiteral("a °° °°") << QStringLiteral("a");
    QTest::newRow("innere Umbrüche bleiben")
        << QStringLiteral("a\r\n\r\n b \r\n ") << QStringLiteral("a°°°° b");
    // From "x°°° " the blank and one "°°" pair go; the lone "°" left over is text, not a break.
    QTest::newRow("ungerade Gradzeichen") << QStringLiteral("x°°° ") << QStringLiteral("x°");
}

// Editing a stored line and saving it without a change stores the same line: a line break
// must not get lost on the second save.
void TstTerminzeile::zweitesSpeichernAendertNichts()
{
    QFETCH(QString, meldung);
    QFETCH(QString, gespeichert);
    Termineingaben e;
    e.datum = QStringLiteral("24.12.2001");
    e.meldung = meldung;
    const QString zeile = TerminzeileUebernehmen(e, QStringView());
    // TerminMeldungRoh gives the message as it is stored, with "°°" not converted.
    QCOMPARE(TerminMeldungRoh(zeile).toString(), gespeichert);
    // Turning the stored line back into fields and taking them over with that same line as the
    // previous one must leave it unchanged.
    QCOMPARE(TerminzeileUebernehmen(TermineingabenAusZeile(zeile), zeile), zeile);
}

void TstTerminzeile::anzeigezeile_data()
{
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<QString>("anzeige");
    // The display is the date as day.month.year, the weekday, ": " and the raw message, trailing
    // blank included.
    QTest::newRow("Montag, °° bleibt") << QStringLiteral("20011224-   -   -         -   Alle   eins°°zwei ")
                                       << QStringLiteral("24.12.2001 Mo: eins°°zwei ");
    QTest::newRow("Sonntag") << QStringLiteral("20011223-   -   -         -   Alle   x")
                             << QStringLiteral("23.12.2001 So: x");
    // The placeholder line has no message, so nothing follows ": ".
    QTest::newRow("Platzhalter") << QStringLiteral("20271231") << QStringLiteral("31.12.2027 Fr: ");
    // The date characters are moved into place without being checked. An unreadable date gets no
    // weekday, so "2001x224" shows as "24.x2.2001 : ".
    QTest::newRow("kein Datum") << QStringLiteral("2001x224-   -   -         -   Alle   x")
                                << QStringLiteral("24.x2.2001 : x");
}

void TstTerminzeile::anzeigezeile()
{
    QFETCH(QString, zeile);
    QFETCH(QString, anzeige);
    QCOMPARE(Anzeigezeile(zeile), anzeige);
}

void TstTerminzeile::platzhalter()
{
    // For the year 2026 the placeholder is 31 December of the next year, "20271231".
    QCOMPARE(PlatzhalterterminFuer(2026), QStringLiteral("20271231"));
    // The text set here is what Platzhaltertermin returns afterwards.
    PlatzhalterterminSetzen(QStringLiteral("20021231"));
    QCOMPARE(Platzhaltertermin(), QStringLiteral("20021231"));
}

QTEST_GUILESS_MAIN(TstTerminzeile)
#include "tst_terminzeile.moc"
