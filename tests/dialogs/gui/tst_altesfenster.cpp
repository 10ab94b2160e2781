// The window "Abgelaufene Termine" on a fixture archive: listing, filter, delete,
// hand-back, copy and read-only mode.
#include "dialogs/gui/altesfenster.h"

#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/meldungen.h"
#include "base/gui/printerset.h"
#include "base/programm.h"
#include "rules/datenordner.h"
#include "testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures");

QStringList zeilen(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}


} // namespace

class TstAltesFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    QStringList m_boxen;

    QString archiv() const { return m_inst->daten + QStringLiteral("/Dorvel.Old"); }

    // A window whose list has been read.
    std::unique_ptr<Altes> oeffnen()
    {
        auto dlg = std::make_unique<Altes>(nullptr, QFont(QStringLiteral("Liberation Sans"), 10));
        dlg->show();
        if (!QTest::qWaitFor([&] { return !dlg->TimerInit->isActive(); }, 10000))
            qWarning("the archive window's start timer is still running");
        return dlg;
    }

private slots:
    void initTestCase() { FensterDiensteEinrichten(); }

    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        testsupport::copyTree(fixture + QStringLiteral("/daten"), m_inst->daten);
        m_inst->activate();
        DatenOrdnerSetzen();
        NurLesenSetzen(false);
        m_boxen.clear();
        platform::setMsgBoxHandler([this](const QString &text, int, const QString &titel) {
            m_boxen << titel + QStringLiteral(": ") + text;
            return int(platform::vbOK);
        });
    }

    void liste()
    {
        auto dlg = oeffnen();
        QCOMPARE(zeilen(dlg->Liste), (QStringList{
                                         QStringLiteral("24.12.2000 Weihnachten°°bei Oma"),
                                         QStringLiteral("12.03.2001 Friseur"),
                                         QStringLiteral("12.03.2001 Zahnarzt 10 Uhr"),
                                         QStringLiteral("05.05.2001 TüV für das Auto"),
                                         QStringLiteral("01.07.2001 Flug nach Mßlaga"),
                                     }));
        // The newest line is selected and the status bar follows it.
        QCOMPARE(dlg->Liste->currentRow(), 4);
        QCOMPARE(dlg->PanelPosition->text(), QStringLiteral(" abgelaufener Termin 5 von 5 "));
        QVERIFY(dlg->PanelStatus->text().startsWith(QStringLiteral("vor ")));
        // The notes are offered as filters behind an empty entry.
        QCOMPARE(dlg->txtFilter->count(), 3);
        QCOMPARE(dlg->txtFilter->itemText(1), QStringLiteral("Zahnarzt"));
        // Choosing one reads the list again with it; Enter in the box too.
        dlg->txtFilter->setCurrentIndex(1);
        emit dlg->txtFilter->activated(1);
        QCOMPARE(zeilen(dlg->Liste), QStringList{QStringLiteral("12.03.2001 Zahnarzt 10 Uhr")});
        // The keys go where the user types: the combo box holds the focus of its edit field.
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->txtFilter->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->txtFilter));
        dlg->txtFilter->setEditText(QString());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1?.03."));
        QCOMPARE(dlg->txtFilter->currentText(), QStringLiteral("1?.03."));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dlg->Liste->count(), 2);
        dlg->txtFilter->setFocus();
        dlg->txtFilter->setEditText(QStringLiteral("nichts davon"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(dlg->Liste->count(), 0);
        QVERIFY(dlg->isVisible());
        QCOMPARE(dlg->PanelStatus->text(), QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        QVERIFY(!dlg->befLoeschen->isEnabled());
        QVERIFY(!dlg->befListeDrucken->isEnabled());
    }

    // The filter is what the user typed, not the note it begins: the notes in the list are
    // not filled in, so a filter can be the start of a note.
    void filterWieGetippt()
    {
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Txt"), "Zahnarzt Termin lang\r\nFriseur\r\n");
        auto dlg = oeffnen();
        QCOMPARE(dlg->txtFilter->itemText(1), QStringLiteral("Zahnarzt Termin lang"));
        dlg->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dlg.get()));
        dlg->txtFilter->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->txtFilter));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Zahn"));
        QCOMPARE(dlg->txtFilter->currentText(), QStringLiteral("Zahn"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(zeilen(dlg->Liste), QStringList{QStringLiteral("12.03.2001 Zahnarzt 10 Uhr")});
        QCOMPARE(dlg->txtFilter->currentText(), QStringLiteral("Zahn"));
    }

    // A pipe in the place of the notes file: the window opens without waiting for another
    // program, reports the notes as unreadable, lists the archive and leaves the pipe alone.
    void notizenAlsPipe()
    {
        const QString notizen = m_inst->daten + QStringLiteral("/Dorvel.Txt");
        QVERIFY(QFile::remove(notizen));
        QVERIFY(testsupport::makePipe(notizen));
        {
            testsupport::PipeWatch wache(notizen);
            {
                auto dlg = oeffnen();
                QCOMPARE(dlg->Liste->count(), 5);
                QCOMPARE(dlg->txtFilter->count(), 1);
                QTest::mouseClick(dlg->BefZurueck, Qt::LeftButton);
                QVERIFY(!dlg->isVisible());
            }
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY2(m_boxen[0].contains(QStringLiteral("Es ist ein Fehler beim Lesen der Notizen aufgetreten.")),
                 qPrintable(m_boxen[0]));
        QVERIFY2(m_boxen[0].contains(QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75).")),
                 qPrintable(m_boxen[0]));
        struct stat st{};
        QCOMPARE(::stat(QFile::encodeName(notizen).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    // An archive that cannot be read (a pipe, a device or a folder in its place) is reported
    // as such, error 75, once per reading, not listed as an empty archive; nothing waits.
    void archivUnlesbar_data()
    {
        QTest::addColumn<QString>("art");
        for (const char *art : {"pipe", "link to /dev/zero", "device", "folder"})
            QTest::newRow(art) << QString::fromLatin1(art);
    }
    void archivUnlesbar()
    {
        QFETCH(QString, art);
        QVERIFY(QFile::remove(archiv()));
        if (art == QLatin1String("pipe"))
            QVERIFY(testsupport::makePipe(archiv()));
        else if (art == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(archiv()));
        else
            QVERIFY(QFile::link(art == QLatin1String("device") ? QStringLiteral("/dev/null") : QStringLiteral("/dev/zero"),
                                archiv()));
        {
            testsupport::PipeWatch wache(archiv());
            testsupport::MemoryWatch speicher;
            auto dlg = oeffnen();
            QCOMPARE(dlg->Liste->count(), 0);
            QVERIFY(!dlg->befLoeschen->isEnabled());
            QVERIFY(!dlg->befListeDrucken->isEnabled());
            QCOMPARE(m_boxen.size(), 1);
            QVERIFY2(m_boxen[0].contains(QStringLiteral("Es ist ein Fehler beim Lesen der alten Termine aufgetreten.")),
                     qPrintable(m_boxen[0]));
            QVERIFY2(m_boxen[0].contains(QStringLiteral("Fehler beim Zugriff auf Pfad/Datei (75).")),
                     qPrintable(m_boxen[0]));
            // Read again: reported again.
            QTest::mouseClick(dlg->befListeLesen, Qt::LeftButton);
            QCOMPARE(m_boxen.size(), 2);
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        QVERIFY(QFileInfo::exists(archiv()) || QFileInfo(archiv()).isSymLink());
        QCOMPARE(QFileInfo(archiv()).isDir(), art == QLatin1String("folder"));
    }

    void loeschen()
    {
        const QByteArray vorher = testsupport::readFile(archiv());
        auto dlg = oeffnen();
        dlg->Liste->setCurrentRow(0);
        QTest::mouseClick(dlg->befLoeschen, Qt::LeftButton);
        // All three copies went; every other line kept its bytes.
        QByteArray erwartet = vorher;
        erwartet.replace("24.12.2000 Weihnachten\xb0\xb0" "bei Oma\r\n", "");
        QCOMPARE(testsupport::readFile(archiv()), erwartet);
        QCOMPARE(dlg->Liste->count(), 4);
        QCOMPARE(dlg->Liste->currentRow(), 0);
        // Deleting the last line selects the new last one; the "á" line goes by its own bytes.
        dlg->Liste->setCurrentRow(3);
        QTest::mouseClick(dlg->befLoeschen, Qt::LeftButton);
        QVERIFY(!testsupport::readFile(archiv()).contains("Flug"));
        QVERIFY(testsupport::readFile(archiv()).contains("T\x81V f\x81r"));
        QCOMPARE(dlg->Liste->currentRow(), 2);
        QCOMPARE(dlg->PanelPosition->text(), QStringLiteral(" abgelaufener Termin 3 von 3 "));
        QVERIFY(m_boxen.isEmpty());
    }

    // A write that fails on the way (the file-size limit stands for a full disk): the user
    // is told, the archive and the list stay as they were.
    void loeschenFehlschlag()
    {
        const QByteArray vorher = testsupport::readFile(archiv());
        auto dlg = oeffnen();
        dlg->Liste->setCurrentRow(1);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit alt{};
        getrlimit(RLIMIT_FSIZE, &alt);
        rlimit r = alt;
        r.rlim_cur = 10;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &r) == 0);
        QTest::mouseClick(dlg->befLoeschen, Qt::LeftButton);
        setrlimit(RLIMIT_FSIZE, &alt);
        QCOMPARE(testsupport::readFile(archiv()), vorher);
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY(m_boxen[0].contains(QStringLiteral("unverändert")));
        QCOMPARE(dlg->Liste->count(), 5);
        QCOMPARE(dlg->Liste->currentRow(), 1);
    }

    void wiederEinfuegen()
    {
        auto dlg = oeffnen();
        QVERIFY(dlg->isVisible());
        dlg->Liste->setCurrentRow(3);
        QTest::mouseClick(dlg->befEinfuegen, Qt::LeftButton);
        // The line goes back as shown, with the old DOS umlauts converted.
        QCOMPARE(dlg->BezUebergabe, QStringLiteral("05.05.2001 TüV für das Auto"));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->Liste->count(), 0);
    }

    void kopierenUndZurueck()
    {
        auto dlg = oeffnen();
        dlg->Liste->setCurrentRow(3);
        QTest::mouseClick(dlg->befKopieren, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("05.05.2001 TüV für das Auto"));
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Dorvel: Meldung wurde in die Zwischenablage kopiert.")});
        // The close box goes back without a hand-back.
        dlg->close();
        QVERIFY(!dlg->isVisible());
        QVERIFY(dlg->BezUebergabe.isEmpty());
    }

    void vorschau()
    {
        auto dlg = oeffnen();
        dlg->Liste->setCurrentRow(0);
        dlg->Liste_DblClick();
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Dorvel-Terminvorschau 24.12.2000:  Weihnachten\r\nbei Oma")});
    }

    // The list goes to the printer as shown, with its heading; a cancelled print-setup
    // dialog prints nothing.
    void drucken()
    {
        const QString pdf = m_inst->root.path() + QStringLiteral("/pdf");
        QDir().mkpath(pdf);
        qputenv("QUENDRA_DRUCK_PDF", pdf.toLocal8Bit());
        Printer().Zuruecksetzen();
        auto dlg = oeffnen();
        setDruckDialogHandler([](PrinterSet &p) { p.befAbbrechen_Click(); });
        QTest::mouseClick(dlg->befListeDrucken, Qt::LeftButton);
        QVERIFY(QDir(pdf).entryList(QDir::Files).isEmpty());
        setDruckDialogHandler([](PrinterSet &p) { p.befOk_Click(); });
        QTest::mouseClick(dlg->befListeDrucken, Qt::LeftButton);
        setDruckDialogHandler({});
        QCOMPARE(dlg->PanelStatus->text(), QStringLiteral("Bereit"));
        const QStringList dateien = QDir(pdf).entryList(QDir::Files);
        QCOMPARE(dateien, QStringList{QStringLiteral("0001-Dorvel_Abgelaufenes.pdf")});
        const QString text = testsupport::pdfText(pdf + u'/' + dateien[0]);
        QVERIFY2(text.contains(QStringLiteral("Dorvel, abgelaufene Termine, Seite 1")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("24.12.2000 Weihnachten°°bei Oma")));
        QVERIFY(text.contains(QStringLiteral("05.05.2001 TüV für das Auto")));
        // Oldest first.
        QVERIFY(text.indexOf(QStringLiteral("12.03.2001 Friseur")) < text.indexOf(QStringLiteral("01.07.2001 Flug")));
        qunsetenv("QUENDRA_DRUCK_PDF");
        Printer().Zuruecksetzen();
    }

    void nurLesen()
    {
        NurLesenSetzen(true);
        auto dlg = oeffnen();
        QVERIFY(!dlg->befLoeschen->isEnabled());
        QVERIFY(!dlg->befEinfuegen->isEnabled());
        QVERIFY(!dlg->befKopieren->isEnabled());
        QVERIFY(dlg->befListeDrucken->isEnabled());
        NurLesenSetzen(false);
    }

    void ohneArchiv()
    {
        QFile::remove(archiv());
        auto dlg = oeffnen();
        QCOMPARE(dlg->Liste->count(), 0);
        QCOMPARE(dlg->PanelStatus->text(), QStringLiteral("Keine abgelaufenen Termine gefunden!"));
        QVERIFY(!dlg->befEinfuegen->isEnabled());
    }
};

QTEST_MAIN(TstAltesFenster)
#include "tst_altesfenster.moc"
