// The window "Notizen" on fixture folders: notes kept, added, removed and saved by the
// rule, the phone-list mode with its search, and the hand-back.
#include "dialogs/gui/notizenfenster.h"

#include "base/dialog.h"
#include "base/programm.h"
#include "rules/datenordner.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The fixtures folder comes from the compile-time QUENDRA_TEST_DIR. Each test copies from it, so
// the originals stay unchanged.
const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures");

// Collects the item texts in row order, so whole lists can be compared at once.
QStringList zeilen(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

class TstNotizenFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    // The notes file lives in the installation's data folder. Every test reads it back to see what
    // the window saved.
    QString notizen() const { return m_inst->daten + QStringLiteral("/Dorvel.Txt"); }

private slots:
    // Each test works on fresh copies of the data and of the phone-list folder. The ini's
    // [Kelmaro] Dir points at the copied folder, which supplies the groups in telefonliste.
    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        testsupport::copyTree(fixture + QStringLiteral("/daten"), m_inst->daten);
        testsupport::copyTree(fixture + QStringLiteral("/kelmaro"), m_inst->root.path() + QStringLiteral("/kelmaro"));
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               (QStringLiteral("[Kelmaro]\r\nDir=") + m_inst->root.path() + QStringLiteral("/kelmaro\r\n"))
                                   .toUtf8());
        // The data folder is set only after activate, and read-only mode is switched off so that a
        // read-only setting from nurLesen cannot carry over.
        m_inst->activate();
        DatenOrdnerSetzen();
        NurLesenSetzen(false);
    }

    void notizen_()
    {
        Notizen dlg;
        dlg.show();
        // The fixture notes open with the first row selected. The add button stays disabled while
        // the input box is empty.
        QCOMPARE(zeilen(dlg.Liste), (QStringList{"Friseur", "Zahnarzt"}));
        QCOMPARE(dlg.Liste->currentRow(), 0);
        QVERIFY(!dlg.BefAufnehmen->isEnabled());
        // Enter in an empty box adds nothing.
        QTest::keyClick(dlg.Text, Qt::Key_Return);
        QCOMPARE(dlg.Liste->count(), 2);
        QVERIFY(dlg.isVisible());
        // A new note goes to the top and is selected. The position label then reads "1/3" and the
        // input box is cleared.
        QTest::keyClicks(dlg.Text, QStringLiteral("arzt anrufen"));
        QTest::keyClick(dlg.Text, Qt::Key_Return);
        QCOMPARE(zeilen(dlg.Liste), (QStringList{"arzt anrufen", "Friseur", "Zahnarzt"}));
        QCOMPARE(dlg.Liste->currentRow(), 0);
        QCOMPARE(dlg.BezPosi->text(), QStringLiteral("1/3"));
        QVERIFY(dlg.Text->text().isEmpty());
        // Remove the last: the new last is selected.
        dlg.Liste->setCurrentRow(2);
        // Deleting the last row selects the row that is now last, rather than leaving nothing
        // selected.
        QTest::mouseClick(dlg.BefLoeschen, Qt::LeftButton);
        QCOMPARE(dlg.Liste->currentRow(), 1);
        // Inserting hands back the selected text and closes the window. It also saves the list
        // with CRLF line ends, which is why the file below holds the two notes left.
        QTest::mouseClick(dlg.BefEinfuegen, Qt::LeftButton);
        QCOMPARE(dlg.BezUebergabe, QStringLiteral("Friseur"));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(testsupport::readFile(notizen()), QByteArray("arzt anrufen\r\nFriseur\r\n"));
    }

    // Deleting every note and then closing leaves the file as it was, so an empty list is not
    // written over it.
    void allesEntferntBleibt()
    {
        const QByteArray vorher = testsupport::readFile(notizen());
        Notizen dlg;
        dlg.show();
        QTest::mouseClick(dlg.BefLoeschen, Qt::LeftButton);
        QTest::mouseClick(dlg.BefLoeschen, Qt::LeftButton);
        QCOMPARE(dlg.Liste->count(), 0);
        // With no rows left, the delete button is disabled.
        QVERIFY(!dlg.BefLoeschen->isEnabled());
        dlg.close();
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.BezUebergabe.isEmpty());
        QCOMPARE(testsupport::readFile(notizen()), vorher);
    }

    void saatAusKuerzeln()
    {
        // Without a notes file, the list is seeded from the text after the tab in Kuerzel.lst.
        QFile::remove(notizen());
        testsupport::writeFile(m_inst->app + QStringLiteral("/Kuerzel.lst"), "mfg\tMit freundlichen Gr\xfc\xdf" "en\r\n");
        Notizen dlg;
        QCOMPARE(zeilen(dlg.Liste), QStringList{QStringLiteral("Mit freundlichen Grüßen")});
        QTest::mouseClick(dlg.BefAbbruch, Qt::LeftButton);
        QVERIFY(dlg.BezUebergabe.isEmpty());
        // Even Cancel writes the seed to the notes file, with the same bytes the shortcut file
        // held.
        QCOMPARE(testsupport::readFile(notizen()), QByteArray("Mit freundlichen Gr\xfc\xdf" "en\r\n"));
    }

    // A notes file that exists but cannot be read is reported, and leaving the window does
    // not put the seed list in its place.
    // A pipe in its place is read and left without waiting for another program.
    void unlesbareNotizen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::newRow("Ordner") << "Ordner";
        QTest::newRow("Pipe") << "Pipe";
        QTest::newRow("ohne Leserecht") << "ohne Leserecht";
    }

    void unlesbareNotizen()
    {
        QFETCH(QString, art);
        const bool ordner = art == QLatin1String("Ordner");
        const bool rohr = art == QLatin1String("Pipe");
        const QByteArray vorher = "Meine Notiz\r\n";
        // A folder, a named pipe or a write-only file sits where the notes file should be.
        if (ordner) {
            QFile::remove(notizen());
            QDir().mkpath(notizen());
        } else if (rohr) {
            QFile::remove(notizen());
            QVERIFY(testsupport::makePipe(notizen()));
        } else {
            testsupport::writeFile(notizen(), vorher);
            QFile::setPermissions(notizen(), QFileDevice::WriteOwner);
            // If the file can still be opened, for example under an account that ignores
            // permissions, the row cannot test anything and is skipped.
            QFile probe(notizen());
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("Ohne Leserecht lässt sich die Datei hier trotzdem lesen.");
        }
        testsupport::writeFile(m_inst->app + QStringLiteral("/Kuerzel.lst"),
                               "mfg\tMit freundlichen Gr\xfc\xdf" "en\r\n");
        QStringList boxen;
        // Records each message text and answers with the default, so no box waits for a click.
        platform::setMsgBoxHandler([&boxen](const QString &text, int flags, const QString &) {
            boxen << text;
            return platform::defaultAnswer(flags);
        });
        {
            // The watch is checked after the window has been destroyed, so the closing save is
            // covered too. If it was released, something waited at the pipe.
            testsupport::PipeWatch wache(notizen());
            {
                Notizen dlg;
                // The read error is reported once, while the window is being built, and the seed
                // list is shown instead.
                QCOMPARE(boxen.size(), 1);
                QVERIFY2(boxen[0].contains(QStringLiteral("Es ist ein Fehler beim Lesen der Notizen aufgetreten.")),
                         qPrintable(boxen[0]));
                QCOMPARE(zeilen(dlg.Liste), QStringList{QStringLiteral("Mit freundlichen Grüßen")});
                // Adding, cancelling and inserting all run on the unreadable file. None of them
                // may report again or write the seed in its place.
                dlg.Text->setText(QStringLiteral("neu"));
                dlg.BefAufnehmen_Click();
                dlg.BefAbbruch_Click();
                dlg.BefEinfuegen_Click();
            }
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        platform::setMsgBoxHandler({});
        // Still only one box, so the later actions stayed silent.
        QCOMPARE(boxen.size(), 1);
        if (ordner) {
            QVERIFY(QFileInfo(notizen()).isDir());
        } else if (rohr) {
            // For the pipe, the message also carries the access error with code 75.
            QVERIFY2(boxen[0].contains(QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75).")),
                     qPrintable(boxen[0]));
            struct stat st{};
            // The path is still a FIFO, not a regular file written over it.
            QCOMPARE(::stat(QFile::encodeName(notizen()).constData(), &st), 0);
            QVERIFY(S_ISFIFO(st.st_mode));
        } else {
            // Read permission is restored so the content can be compared, and it must be
            // unchanged.
            QFile::setPermissions(notizen(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(testsupport::readFile(notizen()), vorher);
        }
    }

    void nurLesen()
    {
        const QByteArray vorher = testsupport::readFile(notizen());
        // In read-only mode, adding a note and cancelling must leave the file untouched. The mode
        // is switched off again before the check.
        NurLesenSetzen(true);
        Notizen dlg;
        dlg.Text->setText(QStringLiteral("neu"));
        dlg.BefAufnehmen_Click();
        dlg.BefAbbruch_Click();
        NurLesenSetzen(false);
        QCOMPARE(testsupport::readFile(notizen()), vorher);
    }

    void telefonliste()
    {
        const QByteArray vorher = testsupport::readFile(notizen());
        Notizen dlg;
        dlg.show();
        QVERIFY(dlg.ListeAdr->isVisible());
        // The phone-list groups come from the copied folder named in the ini.
        QCOMPARE(zeilen(dlg.ListeAdr), (QStringList{"Arbeit", "Freunde"}));
        dlg.Text->setText(QStringLiteral("geht verloren"));
        // This note is added before switching, and the file check at the end shows it is dropped,
        // not saved.
        dlg.BefAufnehmen_Click();
        dlg.ListeAdr->setCurrentRow(1);
        // Enter on a group switches to phone-list mode with that group's entries. A duplicate line
        // is kept as it stands.
        QTest::keyClick(dlg.ListeAdr, Qt::Key_Return);
        QVERIFY(dlg.telefonModus());
        QCOMPARE(zeilen(dlg.Liste), (QStringList{"Beispiel, Bernd - 0160 777", QStringLiteral("Müller, Clara - 089 42"),
                                                  "Muster, Anna - 030 123 oder 0171 555",
                                                  "Muster, Anna - 030 123 oder 0171 555", "Ohne - 040 1"}));
        // In this mode the position label shows the search caption, the search box appears and the
        // input box is disabled.
        QCOMPARE(dlg.BezPosi->text(), QStringLiteral("Suchtext"));
        QVERIFY(dlg.TxtSuche->isVisible());
        QVERIFY(!dlg.Text->isEnabled());
        // Each key release moves on to the next hit.
        QTest::keyClicks(dlg.TxtSuche, QStringLiteral("mu"));
        QCOMPARE(dlg.Liste->currentRow(), 2);
        // A key release moves to the next hit even when the text is unchanged. From the second
        // Muster row it wraps back to the first, row 2.
        QTest::keyClick(dlg.TxtSuche, Qt::Key_Shift);
        QCOMPARE(dlg.Liste->currentRow(), 3);
        QTest::keyClick(dlg.TxtSuche, Qt::Key_Shift);
        QCOMPARE(dlg.Liste->currentRow(), 2);
        // Enter does nothing there.
        QTest::keyClick(dlg.TxtSuche, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        dlg.Liste->setCurrentRow(0);
        QTest::mouseClick(dlg.BefEinfuegen, Qt::LeftButton);
        QCOMPARE(dlg.BezUebergabe, QStringLiteral("Beispiel, Bernd - 0160 777"));
        // The notes are neither saved nor changed in phone-list mode.
        QCOMPARE(testsupport::readFile(notizen()), vorher);
    }
};

QTEST_MAIN(TstNotizenFenster)
#include "tst_notizenfenster.moc"
