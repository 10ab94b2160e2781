// The archive of expired appointments: reading, filter, cap, sort and deleting a line.
#include "dialogs/altes.h"

#include "base/codec.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Reduces entries to their displayed text for list comparison.
QStringList anzeigen(const QList<AltEintrag> &l)
{
    QStringList out;
    for (const AltEintrag &e : l)
        out << e.anzeige;
    return out;
}

} // namespace

class TstAltes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // One installation is shared by all tests; every test uses the same archive path inside m_dir.
    testsupport::Installation m_inst{false};
    QString pfad() const { return m_dir.filePath(QStringLiteral("Dorvel.Old")); }

private slots:
    void initTestCase() { m_inst.activate(); }

    void lesen_data()
    {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("erwartet");
        // Repeated lines appear once, even when they are far apart before sorting.
        QTest::newRow("adjacent repeat once") << QByteArray("01.02.2001 A\r\n01.02.2001 A\r\n") << ""
                                              << QStringList{"01.02.2001 A"};
        QTest::newRow("distant repeat once after sort")
            << QByteArray("01.02.2001 A\r\n05.01.2000 B\r\n01.02.2001 A\r\n") << ""
            << QStringList{"05.01.2000 B", "01.02.2001 A"};
        // The last line ends in LF alone and is still read.
        QTest::newRow("sorted by year month day then message")
            << QByteArray("03.01.2002 x\r\n02.12.2001 b\r\n02.12.2001 A\r\n31.12.2001 z\n") << ""
            << QStringList{"02.12.2001 A", "02.12.2001 b", "31.12.2001 z", "03.01.2002 x"};
        // The filter is trimmed and matches without regard to case.
        QTest::newRow("filter ignores case")
            << QByteArray("12.03.2001 Zahnarzt 10 Uhr\r\n12.03.2001 Friseur\r\n") << "  zahnARZT "
            << QStringList{"12.03.2001 Zahnarzt 10 Uhr"};
        // "?" matches one character, so "1?.03." matches "12.03.". Lines with the same date stay
        // ordered by their message.
        QTest::newRow("filter wildcard")
            << QByteArray("12.03.2001 Zahnarzt 10 Uhr\r\n12.03.2001 Friseur\r\n") << "1?.03."
            << QStringList{"12.03.2001 Friseur", "12.03.2001 Zahnarzt 10 Uhr"};
        QTest::newRow("blank lines skipped") << QByteArray("   \r\n\r\n01.01.2001 x\r\n") << ""
                                             << QStringList{"01.01.2001 x"};
        QTest::newRow("DOS umlauts shown converted")
            << QByteArray("01.01.2001 T\x81r \x84 \x94 \xe1 \x8e \x99 \x9a\r\n") << "tür"
            << QStringList{QStringLiteral("01.01.2001 Tür ä ö ß Ä Ö Ü")};
        // An empty byte array means no file is written. A missing archive is a success with an
        // empty list.
        QTest::newRow("no archive") << QByteArray() << "" << QStringList{};
    }
    void lesen()
    {
        QFETCH(QByteArray, datei);
        QFETCH(QString, filter);
        QFETCH(QStringList, erwartet);
        // The file is removed first, so the "no archive" row really finds none.
        QFile::remove(pfad());
        if (!datei.isEmpty())
            testsupport::writeFile(pfad(), datei);
        QList<AltEintrag> l;
        QVERIFY(AltesLesen(pfad(), filter, l));
        QCOMPARE(anzeigen(l), erwartet);
    }

    // The stored form survives: a Windows "á" is shown as "ß" but handed on as "á".
    void rohBleibt()
    {
        testsupport::writeFile(pfad(), "01.01.2001 M\xe1laga\r\n");
        QList<AltEintrag> l;
        QVERIFY(AltesLesen(pfad(), QString(), l));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].anzeige, QStringLiteral("01.01.2001 Mßlaga"));
        // roh keeps the stored form of the line, which the deletions further down match against.
        QCOMPARE(l[0].roh, QStringLiteral("01.01.2001 Málaga"));
    }

    void hoechstzahl()
    {
        QByteArray b;
        // Dates are equal and the numbers have fixed width, so sorting keeps file order. With
        // 130000 as the expected last line, the cap works out to 30000.
        for (int i = 0; i < AltesHoechstzahl + 1; ++i)
            b += "01.01.2001 Termin " + QByteArray::number(100000 + i) + "\r\n";
        testsupport::writeFile(pfad(), b);
        QList<AltEintrag> l;
        QVERIFY(AltesLesen(pfad(), QString(), l));
        QCOMPARE(l.size(), AltesHoechstzahl);
        // The first line of the file went, the last one stayed.
        QCOMPARE(l.first().anzeige, QStringLiteral("01.01.2001 Termin 100001"));
        QCOMPARE(l.last().anzeige, QStringLiteral("01.01.2001 Termin 130000"));
    }

    void loeschen()
    {
        // Three copies of the line go, also one the filter would hide and one far apart;
        // the other lines keep their bytes, including a line that only looks the same.
        const QByteArray datei = "24.12.2000 Fest\r\n01.01.2001 T\x81r\r\n24.12.2000 Fest\r\n"
                                 "02.02.2002 Stra\xe1" "e\r\n02.02.2002 Stra\xdf" "e\r\n24.12.2000 Fest\n";
        testsupport::writeFile(pfad(), datei);
        // Starting at -1 shows that the count is really written.
        int n = -1;
        // The third copy ends in LF alone and still counts, giving 3.
        QVERIFY(AltZeileLoeschen(pfad(), QStringLiteral("24.12.2000 Fest"), &n));
        QCOMPARE(n, 3);
        QCOMPARE(testsupport::readFile(pfad()),
                 QByteArray("01.01.2001 T\x81r\r\n02.02.2002 Stra\xe1" "e\r\n02.02.2002 Stra\xdf" "e\r\n"));
        // The match uses the stored form: only the line whose bytes convert to this text goes, and
        // its look-alike stays.
        QVERIFY(AltZeileLoeschen(pfad(), platform::fromCp1252("02.02.2002 Stra\xe1" "e"), &n));
        QCOMPARE(n, 1);
        QCOMPARE(testsupport::readFile(pfad()), QByteArray("01.01.2001 T\x81r\r\n02.02.2002 Stra\xdf" "e\r\n"));
        QVERIFY(AltZeileLoeschen(pfad(), platform::fromCp1252("01.01.2001 T\x81r"), &n));
        QCOMPARE(testsupport::readFile(pfad()), QByteArray("02.02.2002 Stra\xdf" "e\r\n"));
        // Without an archive nothing is written and nothing fails.
        QFile::remove(pfad());
        // A missing archive reports zero deletions and creates no file.
        QVERIFY(AltZeileLoeschen(pfad(), QStringLiteral("x"), &n));
        QCOMPARE(n, 0);
        QVERIFY(!QFile::exists(pfad()));
    }

    // An archive that is there but no file to read is a failure with its reason, not an
    // empty archive; nothing waits for a pipe's other end, nothing is deleted or replaced.
    void unlesbar_data()
    {
        QTest::addColumn<QString>("art");
        for (const char *art : {"pipe", "link to /dev/zero", "device", "folder"})
            QTest::newRow(art) << QString::fromLatin1(art);
    }
    void unlesbar()
    {
        QFETCH(QString, art);
        QTemporaryDir dir;
        const QString datei = dir.filePath(QStringLiteral("Dorvel.Old"));
        // Each row gives the path a different kind of entry: a named pipe, a folder, or a symlink
        // to a device file.
        if (art == QLatin1String("pipe"))
            QVERIFY(testsupport::makePipe(datei));
        else if (art == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(datei));
        else
            QVERIFY(QFile::link(art == QLatin1String("device") ? QStringLiteral("/dev/null") : QStringLiteral("/dev/zero"),
                                datei));
        const QFileInfo vorher(datei);
        // The pipe watch shows whether the reading waited at the pipe, and the memory watch guards
        // against reading /dev/zero without end.
        testsupport::PipeWatch wache(datei);
        testsupport::MemoryWatch speicher;
        // The list starts non-empty, so the test can see that a failure clears it.
        QList<AltEintrag> liste{{QStringLiteral("x"), QStringLiteral("x")}};
        QString fehler;
        QVERIFY(!AltesLesen(datei, QString(), liste, &fehler));
        QVERIFY(liste.isEmpty());
        QCOMPARE(fehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75)."));
        fehler.clear();
        int n = -1;
        QVERIFY(!AltZeileLoeschen(datei, QStringLiteral("x"), &n, &fehler));
        QCOMPARE(n, 0);
        // Deleting fails with the same message as reading and reports zero lines.
        QCOMPARE(fehler, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75)."));
        QVERIFY2(!wache.released(), "waited at the pipe");
        const QFileInfo nachher(datei);
        // The entry keeps its kind, and the folder holds nothing else, so no temporary or
        // replacement file is left behind.
        QCOMPARE(nachher.isSymLink(), vorher.isSymLink());
        QCOMPARE(nachher.isDir(), vorher.isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Dorvel.Old")});
    }

    // A write that fails after any number of bytes leaves the archive as it was.
    void loeschenSchreibfehler()
    {
        QByteArray datei;
        for (int i = 0; i < 8; ++i)
            datei += "0" + QByteArray::number(i + 1) + ".01.2001 Zeile " + QByteArray::number(i) + "\r\n";
        datei += "09.01.2001 weg\r\n";
        testsupport::writeFile(pfad(), datei);
        // Size of the archive once its last line is gone, which is the number of bytes a
        // successful rewrite writes.
        const qsizetype neu = datei.size() - qsizetype(strlen("09.01.2001 weg\r\n"));
        // With SIGXFSZ ignored, going past the file-size limit makes the write fail instead of
        // ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        // For every limit from 0 up to one byte short of the new size, the rewrite stops partway
        // through.
        for (qsizetype k = 0; k < neu; ++k) {
            rlimit r = alt;
            r.rlim_cur = rlim_t(k);
            QVERIFY(setrlimit(RLIMIT_FSIZE, &r) == 0);
            QString fehler;
            const bool ok = AltZeileLoeschen(pfad(), QStringLiteral("09.01.2001 weg"), nullptr, &fehler);
            // The limit is restored before any check, so a failing QVERIFY does not leave it in
            // place for later tests.
            setrlimit(RLIMIT_FSIZE, &alt);
            QVERIFY2(!ok, qPrintable(QString::number(k)));
            QVERIFY(!fehler.isEmpty());
            // After each failed attempt the archive must still hold its old bytes exactly.
            QCOMPARE(testsupport::readFile(pfad()), datei);
        }
        // No leftover temporary files may remain in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Dorvel.Old")});
        // Without a limit the deletion succeeds, and the file becomes the first neu bytes.
        QVERIFY(AltZeileLoeschen(pfad(), QStringLiteral("09.01.2001 weg")));
        QCOMPARE(testsupport::readFile(pfad()), datei.left(neu));
    }

    void statustexte()
    {
        const QDate heute(2002, 1, 10);
        // A date one day before today reads "gestern". Three days back reads "vor 3 Tagen", and a
        // line without a date gives an empty text.
        QCOMPARE(AltesAlter(QStringLiteral("09.01.2002 x"), heute), QStringLiteral("gestern"));
        QCOMPARE(AltesAlter(QStringLiteral("07.01.2002 x"), heute), QStringLiteral("vor 3 Tagen"));
        QCOMPARE(AltesAlter(QStringLiteral("kein Datum"), heute), QString());
        // The position starts at zero, so index 0 of 12 is shown as "1 von 12".
        QCOMPARE(AltesPosition(0, 12), QStringLiteral(" abgelaufener Termin 1 von 12 "));
    }
};

// The archive functions are tested without any widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TstAltes)
#include "tst_altes.moc"
