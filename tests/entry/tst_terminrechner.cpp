// The date and code reader of whole-table passes gives what the single readers give.
#include "entry/terminrechner.h"

#include <QtTest>

class TstTerminrechner : public QObject
{
    Q_OBJECT

private slots:
    // One reader over every pair of a table: texts that differ only in blanks, case, length
    // or characters beyond Latin-1 must not answer for each other, and a later look-up of a
    // text gives what the first one gave.
    void wieDieEinzelnenLeser()
    {
        const char *const daten[] = {"20260514", "20260131", "20240229", "20230229", "00991231", "99991231",
                                     "2026051",  "2026O514", "01000101", "20261301", "00000101"};
        const char *const codes[] = {"-",   "1T",   "1t",   "3W",  "1M",    "1Q",  "2J",    "999J", "-3T", " 1T",
                                     "1 T", "1.5T", "0T",   "",    "12345", "ÄT",  "1€",    "x",    "--",  "1E",
                                     "T",   "1",    "01T",  "1T ", "2W",    "ÿ",   "1M\x01"};
        Terminrechner r;
        for (int runde = 0; runde < 2; ++runde) {
            for (const char *dt : daten) {
                const QString zeile = QString::fromLatin1(dt) + QStringLiteral("1T  -   ");
                const QDate d = SortierTextDatum(zeile);
                QCOMPARE(r.datum(zeile), d);
                QCOMPARE(r.datum(QString::fromLatin1(dt)), SortierTextDatum(QString::fromLatin1(dt)));
                for (const char *c : codes) {
                    const QString code = QString::fromUtf8(c);
                    const Terminabstand a = r.abstand(code), erwartet = Terminabstand::lesen(code);
                    QCOMPARE(a.anzahl, erwartet.anzahl);
                    QCOMPARE(a.einheit, erwartet.einheit);
                    QCOMPARE(r.verschieben(code, d), DatumVerschieben(Terminabstand::lesen(code), d));
                    QCOMPARE(r.zurueck(code, d), DatumVerschieben(Terminabstand::rueckwaerts(code), d));
                }
            }
        }
    }

    void sortierText()
    {
        for (const QDate &d : {QDate(2026, 5, 14), QDate(100, 1, 1), QDate(9999, 12, 31), QDate(1, 2, 3), QDate(10000, 1, 1),
                               QDate(-5, 1, 1), QDate()})
            QCOMPARE(SortierTextSchnell(d), SortierText(d));
    }
};

QTEST_GUILESS_MAIN(TstTerminrechner)
#include "tst_terminrechner.moc"
