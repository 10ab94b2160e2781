// The notes file, its seed from the abbreviation list, the save rule, phone lines and the
// incremental search.
#include "dialogs/notizen.h"

#include "testsupport.h"

#include <csignal>
#include <sys/resource.h>

#include <QtTest>

namespace {

// Builds a tab-separated address line of 15 fields, filling only fields 1, 2, 7 and 12; all the
// others stay empty.
QString adresse(const QString &nachname, const QString &vorname, const QString &tel1, const QString &tel2)
{
    // QStringList(15) holds 15 empty strings, so the joined line always has 14 tabs, even where
    // the given values are empty.
    QStringList f(15);
    f[1] = nachname;
    f[2] = vorname;
    f[7] = tel1;
    f[12] = tel2;
    return f.join(u'\t');
}

} // namespace

class TstNotizen : public QObject
{
    Q_OBJECT

private slots:
    void laden()
    {
        QTemporaryDir dir;
        // Both paths lie in the temporary directory, which is removed with the test, and the notes
        // file does not exist yet at this point.
        const QString notizen = dir.filePath("Dorvel.Txt"), kuerzel = dir.filePath("Kuerzel.lst");
        // The bytes \xfc and \xdf are single-byte characters that the expected result shows as ü
        // and ß. A line without a tab is dropped, and for "x\ty\tz" everything after the first tab
        // is kept, giving "y\tz".
        testsupport::writeFile(kuerzel, "mfg\tMit freundlichen Gr\xfc\xdf" "en\r\nohne Tab\r\nx\ty\tz\r\n");
        // No notes file: the seed from the abbreviation list.
        QCOMPARE(NotizenLaden(notizen, kuerzel), (QStringList{QStringLiteral("Mit freundlichen Grüßen"), "y\tz"}));
        // Sorted ignoring case, the empty note first.
        testsupport::writeFile(notizen, "B-note\r\na-note\r\n\r\n");
        // Once a notes file exists, the abbreviation list is not used; the empty line is kept as
        // an empty note and sorts first.
        const QStringList l = NotizenLaden(notizen, kuerzel);
        QCOMPARE(l, (QStringList{"", "a-note", "B-note"}));
        // Each note is written followed by CRLF, so the empty note becomes a bare CRLF at the
        // start of the file.
        QVERIFY(NotizenSpeichern(notizen, l));
        QCOMPARE(testsupport::readFile(notizen), QByteArray("\r\na-note\r\nB-note\r\n"));
        // Neither file: no notes.
        bool lesefehler = true;
        // lesefehler starts out true to prove that the call sets it to false when the files are
        // only missing.
        QVERIFY(NotizenLaden(dir.filePath("fehlt"), dir.filePath("fehlt2"), &lesefehler).isEmpty());
        QVERIFY(!lesefehler);
        // A notes file that cannot be read is told apart from a missing one.
        const QString ordner = dir.filePath("Ordner.Txt");
        // A directory under the notes name exists but cannot be read as a file; loading then falls
        // back to the abbreviation seed and reports the read error.
        QDir().mkpath(ordner);
        QCOMPARE(NotizenLaden(ordner, kuerzel, &lesefehler),
                 (QStringList{QStringLiteral("Mit freundlichen Grüßen"), "y\tz"}));
        QVERIFY(lesefehler);
    }

    void einfuegePosition()
    {
        const QStringList l{"a", "b", "b", "c"};
        // A note is inserted after entries that are equal ignoring case: "B" goes after both "b"
        // at index 3, "" goes to 0 and "z" goes to the end, 4.
        QCOMPARE(NotizEinfuegePosition(l, "B"), 3);
        QCOMPARE(NotizEinfuegePosition(l, ""), 0);
        QCOMPARE(NotizEinfuegePosition(l, "z"), 4);
    }

    void sichernRegel_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::addColumn<bool>("telefon");
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<bool>("erwartet");
        // Saving is needed only when the notes are not read-only, the phone list is not shown and
        // at least one note is left. A single empty note still counts.
        QTest::newRow("notes mode") << false << false << QStringList{"a"} << true;
        QTest::newRow("one empty note") << false << false << QStringList{""} << true;
        QTest::newRow("read-only") << true << false << QStringList{"a"} << false;
        QTest::newRow("phone list") << false << true << QStringList{"a"} << false;
        QTest::newRow("all removed") << false << false << QStringList{} << false;
    }
    void sichernRegel()
    {
        QFETCH(bool, nurLesen);
        QFETCH(bool, telefon);
        QFETCH(QStringList, liste);
        QFETCH(bool, erwartet);
        QCOMPARE(NotizenSichernNoetig(nurLesen, telefon, liste), erwartet);
    }

    // A save that fails on the way keeps the old notes.
    void speichernFehler()
    {
        QTemporaryDir dir;
        const QString notizen = dir.filePath("Dorvel.Txt");
        testsupport::writeFile(notizen, "alt\r\n");
        // With SIGXFSZ ignored, going over the file-size limit makes the write fail with an error
        // instead of ending the test process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit r = alt;
        // Five bytes fits "alt\r\n" but not the two new notes, so the save runs into the limit
        // partway through.
        r.rlim_cur = 5;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &r) == 0);
        QString fehler;
        const bool ok = NotizenSpeichern(notizen, {"eine neue Notiz", "noch eine"}, &fehler);
        // The old limit is restored before any check, so a failing QVERIFY cannot leave the
        // process with the small limit.
        setrlimit(RLIMIT_FSIZE, &alt);
        QVERIFY(!ok);
        QVERIFY(!fehler.isEmpty());
        // The file still holds its old bytes, so the failed save did not overwrite the notes in
        // place.
        QCOMPARE(testsupport::readFile(notizen), QByteArray("alt\r\n"));
    }

    void telefonZeile_data()
    {
        QTest::addColumn<QString>("adresszeile");
        QTest::addColumn<QString>("erwartet");
        // The expected form is "surname, first name - number", with two numbers joined by "oder".
        // Numbers are trimmed, and a blank first name leaves out the comma part.
        QTest::newRow("both numbers") << adresse("Muster", "Anna", "0301", "0171") << "Muster, Anna - 0301 oder 0171";
        QTest::newRow("only the second") << adresse("Muster", "Anna", "", " 0171 ") << "Muster, Anna - 0171";
        QTest::newRow("only the first") << adresse("Muster", "Anna", "0301", "") << "Muster, Anna - 0301";
        QTest::newRow("no number") << adresse("Muster", "Anna", "", "") << "";
        QTest::newRow("no first name") << adresse("Muster", " ", "0301", "") << "Muster - 0301";
        // A line with fewer fields than the phone columns gives an empty text.
        QTest::newRow("short line") << "1\tMuster\tAnna" << "";
    }
    void telefonZeile()
    {
        QFETCH(QString, adresszeile);
        QFETCH(QString, erwartet);
        QCOMPARE(TelefonZeile(adresszeile), erwartet);
    }

    void suche_data()
    {
        QTest::addColumn<QStringList>("liste");
        QTest::addColumn<int>("ausgewaehlt");
        QTest::addColumn<QString>("suche");
        QTest::addColumn<int>("erwartet");
        const QStringList drei{"Anna 1", "anna 2", "ANNA 3"};
        // The search starts after the selection, ignores case and wraps past the end: from 2,
        // "Anna" finds 0.
        QTest::newRow("next after the selection") << drei << 1 << "anna" << 2;
        QTest::newRow("wraps to the first") << drei << 2 << "Anna" << 0;
        // The selected entry itself is not tested: "x" fails, and with no hit the selection 1
        // stays.
        QTest::newRow("selected entry not tried") << QStringList{"x", "anna"} << 1 << "anna" << 1;
        QTest::newRow("no hit keeps the selection") << drei << 1 << "otto" << 1;
        // Without a selection, a miss gives the last index, 2 here; an empty list gives -1.
        QTest::newRow("no hit without selection takes the last") << drei << -1 << "otto" << 2;
        QTest::newRow("from the start without selection") << drei << -1 << "2" << 1;
        // An empty search text leaves the selection where it is, even though every entry contains
        // it.
        QTest::newRow("empty search text") << drei << 0 << "" << 0;
        QTest::newRow("empty list") << QStringList{} << -1 << "a" << -1;
    }
    void suche()
    {
        QFETCH(QStringList, liste);
        QFETCH(int, ausgewaehlt);
        QFETCH(QString, suche);
        QFETCH(int, erwartet);
        QCOMPARE(NaechsterTreffer(liste, ausgewaehlt, suche), erwartet);
    }
};

// Creates a QCoreApplication, with no GUI, for the test run.
QTEST_GUILESS_MAIN(TstNotizen)
#include "tst_notizen.moc"
