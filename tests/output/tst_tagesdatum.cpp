// Day arithmetic on day numbers: the same results as DatumVerschieben on QDate.
#include "output/tagesdatum.h"

#include <QTest>

class TstTagesdatum : public QObject
{
    Q_OBJECT

private slots:
    // Month, quarter and year steps are worked out on day numbers: month ends, leap days and
    // the edges of the years 100-9999, against the QDate form.
    void matchesDatumVerschieben_data()
    {
        QTest::addColumn<QChar>("einheit");
        for (const QChar e : {u'm', u'q', u'j', u't', u'w'})
            QTest::newRow(QByteArray(1, char(e.unicode())).constData()) << e;
    }
    void matchesDatumVerschieben()
    {
        QFETCH(QChar, einheit);
        const QList<QDate> tage{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2023, 2, 28), QDate(2024, 3, 31),
                                QDate(2026, 5, 31), QDate(2026, 12, 31), QDate(2027, 1, 1), QDate(1900, 2, 28),
                                QDate(2000, 2, 29), QDate(1582, 10, 4), QDate(1582, 10, 15), QDate(100, 1, 1),
                                QDate(100, 3, 31), QDate(9999, 12, 31), QDate(9999, 1, 31), QDate(99, 12, 31)};
        const QList<int> anzahlen{0, 1, -1, 2, 11, -11, 12, -12, 13, 25, -25, 48, 1200, -1200, 9899, -9899, 9900, 10000,
                                  -10000, 10001, 39999, 40000, 40001, -40001, 119999, 120000, 120001, -120001};
        for (const QDate &d : tage) {
            for (int n : anzahlen) {
                const Terminabstand a{n, einheit};
                const QDate erwartet = DatumVerschieben(a, d);
                const qint64 tag = Tagesdatum::verschieben(a, d.toJulianDay());
                const QString was = d.toString(Qt::ISODate) + " " + QString::number(n) + einheit;
                QVERIFY2(erwartet.isValid() == (tag != Tagesdatum::kKein), qPrintable(was));
                if (erwartet.isValid())
                    QVERIFY2(QDate::fromJulianDay(tag) == erwartet, qPrintable(was + " " + QDate::fromJulianDay(tag).toString(Qt::ISODate)));
            }
        }
        // Every day of four years, a month and a year on.
        for (QDate d(2023, 1, 1); d < QDate(2027, 1, 1); d = d.addDays(1)) {
            for (int n : {1, -1, 13}) {
                const Terminabstand a{n, einheit};
                QCOMPARE(QDate::fromJulianDay(Tagesdatum::verschieben(a, d.toJulianDay())), DatumVerschieben(a, d));
            }
        }
    }

    // Codes read through the cache give what Terminabstand reads, also when codes of the
    // same bytes in another direction or length follow each other.
    void codes()
    {
        Tagesdatum::Abstaende abstaende;
        const QList<QByteArray> codes{"", "-", "1M", "1m", "3T", "12W", "1J", "2Q", "1M ", "0T", "abcdefgh", "abcdefghi", "1"};
        for (int runde = 0; runde < 2; ++runde) {
            for (const QByteArray &c : codes) {
                const Terminabstand v = abstaende.vorwaerts(c), r = abstaende.rueckwaerts(c);
                const Terminabstand ev = Terminabstand::lesen(QString::fromLatin1(c));
                const Terminabstand er = Terminabstand::rueckwaerts(QString::fromLatin1(c));
                QCOMPARE(v.anzahl, ev.anzahl);
                QCOMPARE(v.einheit, ev.einheit);
                QCOMPARE(r.anzahl, er.anzahl);
                QCOMPARE(r.einheit, er.einheit);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstTagesdatum)
#include "tst_tagesdatum.moc"
