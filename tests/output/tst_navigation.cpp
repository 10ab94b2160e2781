// Day navigation: stepping the day of the sun and moon displays and the window text.
#include "output/navigation.h"

#include <QtTest>

namespace {

// Parses "dd.MM.yyyy HH:mm" as local time; text in any other layout gives an invalid QDateTime,
// and such a row would then compare invalid values.
QDateTime zeit(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Eighty underscores: the expected window text puts this rule between the date line and the
// closing notice.
const QString kStrich(80, u'_');

} // namespace

class TstNavigation : public QObject
{
    Q_OBJECT

private slots:
    // Each row is a menu index, the shown date and the expected date. The rows use these indexes:
    // 2 is one day back, 3 one day forward, 5 seven days back, 6 seven days forward, and 1 is a
    // separator.
    void schritt_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QDateTime>("vorher");
        QTest::addColumn<QDateTime>("nachher");
        const QDateTime start = zeit("01.05.2001 08:15");
        QTest::newRow("Tag zurück") << 2 << start << zeit("30.04.2001 08:15");
        QTest::newRow("Tag vor") << 3 << start << zeit("02.05.2001 08:15");
        QTest::newRow("Woche zurück") << 5 << start << zeit("24.04.2001 08:15");
        // 2001 is no leap year, so seven days after 28.02 is 07.03, and the 23:59 stays.
        QTest::newRow("Woche vor über Monatsende") << 6 << zeit("28.02.2001 23:59") << zeit("07.03.2001 23:59");
        QTest::newRow("Trenner bewegt nichts") << 1 << start << start;
        // Calendar days: the wall-clock time stays across the switch to summer time.
        QTest::newRow("über die Umstellung") << 3 << zeit("24.03.2001 12:00") << zeit("25.03.2001 12:00");
        // The same calendar-day rule as the row above, in the other direction: a week back across
        // the autumn switch keeps 07:30.
        QTest::newRow("Woche zurück über die Umstellung") << 5 << zeit("30.10.2001 07:30") << zeit("23.10.2001 07:30");
    }

    void schritt()
    {
        QFETCH(int, index);
        QFETCH(QDateTime, vorher);
        QFETCH(QDateTime, nachher);
        // A fixed "now" far from every row, so a step that fell back to it would show up as a
        // mismatch.
        const QDateTime jetzt = zeit("15.06.2010 10:00");
        QCOMPARE(AusgabedatumBewegen(index, vorher, jetzt), nachher);
    }

    // Seven single day steps must land where one week step lands. The today step then returns the
    // given now, whatever date is shown.
    void heuteUndSiebenTage()
    {
        const QDateTime jetzt = zeit("15.06.2010 10:00");
        QDateTime t = zeit("01.05.2001 08:15");
        for (int i = 0; i < 7; ++i)
            t = AusgabedatumBewegen(SchrittTagZurueck, t, jetzt);
        QCOMPARE(t, AusgabedatumBewegen(SchrittWocheZurueck, zeit("01.05.2001 08:15"), jetzt));
        QCOMPARE(AusgabedatumBewegen(SchrittHeute, t, jetzt), jetzt);
    }

    // The heading is trimmed, {User} is replaced in any letter case, and "~" starts a new line.
    // Every expected text ends with CR LF, the rule, a blank line and the notice.
    void text_data()
    {
        QTest::addColumn<QString>("kopf");
        QTest::addColumn<QDate>("tag");
        QTest::addColumn<QString>("erwartet");
        const QString schluss = QStringLiteral("\r\n") + kStrich +
                                QStringLiteral("\r\n\r\nNur astronomische Anzeigen, keine Meldungen!\r\n");
        QTest::newRow("Vorgabe") << QStringLiteral("  Meldungen für {User}. ") << QDate(2001, 5, 1)
                                 << QStringLiteral("Meldungen für Anna.\r\nDienstag, 1. Mai 2001, 18. Woche") + schluss;
        // An empty heading still leaves its line break, so the text starts with CR LF.
        QTest::newRow("leere Überschrift") << QString() << QDate(2001, 5, 1)
                                           << QStringLiteral("\r\nDienstag, 1. Mai 2001, 18. Woche") + schluss;
        QTest::newRow("mehrzeilig, klein geschrieben") << QStringLiteral("Hallo~{user}!") << QDate(2001, 4, 29)
            << QStringLiteral("Hallo\r\nAnna!\r\nSonntag, 29. April 2001, 17. Woche") + schluss;
        // Monday 30 April shares week 18 with Tuesday 1 May, so a week starts on Monday.
        QTest::newRow("Montag: neue Woche") << QStringLiteral("X") << QDate(2001, 4, 30)
                                            << QStringLiteral("X\r\nMontag, 30. April 2001, 18. Woche") + schluss;
        // ISO 8601 puts 2 January 2005 in week 53 of 2004, but this text counts it as week 52.
        QTest::newRow("Jahreswechsel, eigene Wochenregel") << QStringLiteral("X") << QDate(2005, 1, 2)
            << QStringLiteral("X\r\nSonntag, 2. Januar 2005, 52. Woche") + schluss;
    }

    void text()
    {
        QFETCH(QString, kopf);
        QFETCH(QDate, tag);
        QFETCH(QString, erwartet);
        QCOMPARE(NavigationsText(kopf, tag, QStringLiteral("Anna")), erwartet);
    }

    void status()
    {
        // The date uses dd.MM.yyyy and is followed by two spaces before "läuft...".
        QCOMPARE(NavigationsStatus(QDate(2001, 5, 1)), QStringLiteral("Terminausgabe für den 01.05.2001  läuft..."));
    }
};

QTEST_GUILESS_MAIN(TstNavigation)
#include "tst_navigation.moc"
