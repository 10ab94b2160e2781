// The dialog "Terminsuche" on a small table: the search at opening, the day steps, the
// warning for a field that is no date, preview and the hand-back.
#include "dialogs/gui/freizeitfenster.h"
#include "dialogs/gui/monatsblatt.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "base/klang.h"
#include "entry/terminzeile.h"
#include "testsupport.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Builds one table line through TerminzeileBauen from a date given as yyyymmdd, a report-from
// value and a report-until value. Filter, cycle and recipient are fixed. With "3T" the dentist on
// 27.12.2001 is listed from 24.12.2001, as the expected list text shows.
QString zeile(const QString &datum, const QString &ab, const QString &bis, const QString &meldung)
{
    Termin t;
    t.terminDatum = datum;
    t.meldenAb = ab;
    t.meldenBis = bis;
    t.filter = QStringLiteral("-");
    t.zyklus = QStringLiteral("-");
    t.meldenAn = QStringLiteral("Alle");
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

// The texts of all list items, in order.
QStringList zeilen(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}


} // namespace

class TstFreizeitFenster : public QObject
{
    Q_OBJECT

    testsupport::Installation m_inst{false};
    // Message boxes as "title: text", and the names of the system sounds requested instead of
    // playing them.
    QStringList m_boxen, m_klaenge;
    // The third line shares the dentist's date, but its message is a file link, which the search
    // never lists.
    const QStringList m_tabelle{
        zeile("20020103", "-", "-", "Neujahrsempfang"),
        zeile("20011227", "3T", "-", "Zahnarzt {Diff:27.12.2001}"),
        zeile("20011227", "-", "-", "@bild.jpg"),
    };

private slots:
    // One installation and a clock fixed to Thursday 03.01.2002 serve all tests in this class. The
    // box handler always answers OK, so no box blocks.
    void initTestCase()
    {
        m_inst.activate();
        platform::setClock([] { return QDateTime(QDate(2002, 1, 3), QTime(9, 0)); });
        platform::setMsgBoxHandler([this](const QString &text, int, const QString &titel) {
            m_boxen << titel + QStringLiteral(": ") + text;
            return int(platform::vbOK);
        });
        platform::KlangSpieler s;
        // Records the name of each system sound instead of playing it.
        s.systemKlang = [this](const QString &name, int) { m_klaenge << name; };
        platform::setKlangSpieler(s);
    }
    void init()
    {
        m_boxen.clear();
        m_klaenge.clear();
    }

    void schritte()
    {
        QListView haupt;
        QFont f(QStringLiteral("Liberation Mono"), 14);
        f.setBold(true);
        haupt.setFont(f);
        // The main view is passed only for its font.
        Freizeit dlg(nullptr, m_tabelle, &haupt);
        // Opening searches today.
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("03.01.2002"));
        QCOMPARE(dlg.bezInfoDate->text(), QStringLiteral("Donnerstag, heute"));
        // A line with no report range is shown with its own date as both ends of the range.
        QCOMPARE(zeilen(dlg.Liste), QStringList{QStringLiteral("03.01.2002 (03.01.2002-03.01.2002) Neujahrsempfang")});
        QCOMPARE(dlg.PanelStatus->text(), QStringLiteral("1 Termine für den 03.01.2002 gefunden."));
        // Only the family carries over; size and weight are not taken from the main view.
        QCOMPARE(dlg.Liste->font().family(), QStringLiteral("Liberation Mono"));
        QCOMPARE(dlg.Liste->font().pointSizeF(), 9.0);
        QVERIFY(!dlg.Liste->font().bold());
        // A week back: the range of the dentist holds the day, the file link never shows.
        QTest::mouseClick(dlg.befDatum[3], Qt::LeftButton);
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("27.12.2001"));
        QCOMPARE(dlg.bezInfoDate->text(), QStringLiteral("Donnerstag, vor 7 Tagen"));
        QCOMPARE(zeilen(dlg.Liste),
                 QStringList{QStringLiteral("27.12.2001 (24.12.2001-27.12.2001) Zahnarzt {Diff:27.12.2001}")});
        // Each click on [0] moves one day back, so four clicks go from 27.12 to 23.12.
        QTest::mouseClick(dlg.befDatum[0], Qt::LeftButton);
        QTest::mouseClick(dlg.befDatum[0], Qt::LeftButton);
        QTest::mouseClick(dlg.befDatum[0], Qt::LeftButton);
        QTest::mouseClick(dlg.befDatum[0], Qt::LeftButton);
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("23.12.2001"));
        QCOMPARE(zeilen(dlg.Liste), QStringList{QStringLiteral("*** keine Termine gefunden ***")});
        QCOMPARE(dlg.PanelStatus->text(), QStringLiteral("Keine Termine für den 23.12.2001 gefunden."));
        QTest::mouseClick(dlg.befDatum[1], Qt::LeftButton);
        // Together [1] and [4] move eight days, from 23.12 to 31.12, which is 3 days before the
        // clock's date.
        QTest::mouseClick(dlg.befDatum[4], Qt::LeftButton);
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("31.12.2001"));
        QCOMPARE(dlg.bezInfoDate->text(), QStringLiteral("Montag, vor 3 Tagen"));
        QTest::mouseClick(dlg.befDatum[2], Qt::LeftButton);
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("03.01.2002"));
        // Valid steps raise neither a box nor a sound.
        QVERIFY(m_boxen.isEmpty());
        QVERIFY(m_klaenge.isEmpty());
    }

    void keinDatum()
    {
        Freizeit dlg(nullptr, m_tabelle);
        dlg.show();
        // Setting an invalid date clears the day label and the list without any search.
        dlg.txtDatum->setText(QStringLiteral("31.02.2001"));
        QCOMPARE(dlg.bezInfoDate->text(), QString());
        QCOMPARE(dlg.Liste->count(), 0);
        // Enter in the field presses "&Suchen".
        QTest::keyClick(dlg.txtDatum, Qt::Key_Return);
        QCOMPARE(m_boxen, QStringList{QStringLiteral("Terminsuche: »31.02.2001« ist kein gültiges Datum.")});
        QCOMPARE(dlg.Liste->count(), 0);
        // The day buttons only sound.
        QTest::mouseClick(dlg.befDatum[1], Qt::LeftButton);
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("31.02.2001"));
        QCOMPARE(m_klaenge, (QStringList{QStringLiteral("dialog-warning"), QStringLiteral("dialog-warning")}));
    }

    void vorschauUndUebernahme()
    {
        Freizeit dlg(nullptr, m_tabelle);
        dlg.show();
        dlg.txtDatum->setText(QStringLiteral("27.12.2001"));
        // The search slot is called directly, and the list is then filled for 27.12.2001.
        dlg.befSuchen_Click();
        dlg.Liste->setCurrentRow(0);
        dlg.Liste_DblClick();
        QCOMPARE(m_boxen.size(), 1);
        // The preview title carries the searched date. The check below shows the braces of
        // {Diff:…} are gone from the previewed text.
        QVERIFY2(m_boxen[0].startsWith(QStringLiteral("Dorvel-Terminvorschau 27.12.2001: Zahnarzt ")), qPrintable(m_boxen[0]));
        QVERIFY(!m_boxen[0].contains(u'{'));
        dlg.txtDatum->setText(QStringLiteral("24.12.2001"));
        // Hands back the date and a "?" and hides the dialog. "24.12.2001" is 10 characters, so
        // one blank puts the "?" at position 12.
        dlg.mnuTerminNeu->trigger();
        QCOMPARE(dlg.BezUebergabe, QStringLiteral("24.12.2001 ?"));
        QVERIFY(!dlg.isVisible());
        // A shorter text keeps the columns: the message starts at the 12th character.
        dlg.show();
        dlg.txtDatum->setText(QStringLiteral("1.5.2001"));
        dlg.mnuTerminNeu->trigger();
        // "1.5.2001" is 8 characters, so three blanks are added to keep the "?" at position 12.
        QCOMPARE(dlg.BezUebergabe, QStringLiteral("1.5.2001   ?"));
    }

    // "Kalender" and a double click on the field pick the day in the month sheet.
    void kalender()
    {
        Freizeit dlg(nullptr, m_tabelle);
        dlg.show();
        QString titel, start;
        // Queues a step for the month sheet that the next click opens modally. It records the
        // sheet's title and starting date, then enters the given date and presses Ok.
        const auto waehlen = [&](const QString &datum) {
            QTimer::singleShot(0, [&, datum] {
                auto *blatt = qobject_cast<Monatsblatt *>(QApplication::activeModalWidget());
                QVERIFY(blatt);
                titel = blatt->windowTitle();
                start = blatt->Datum->text();
                blatt->Datum->setText(datum);
                QTest::mouseClick(blatt->BefOk, Qt::LeftButton);
            });
        };
        waehlen(QStringLiteral("27.12.2001"));
        // [5] opens the month sheet on the date in the field, and the chosen date is then searched
        // at once.
        QTest::mouseClick(dlg.befDatum[5], Qt::LeftButton);
        QCOMPARE(titel, QStringLiteral("Datum Terminsuche"));
        QCOMPARE(start, QStringLiteral("03.01.2002"));
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("27.12.2001"));
        QCOMPARE(dlg.Liste->count(), 1);
        QVERIFY(dlg.Liste->item(0)->text().contains(QStringLiteral("Zahnarzt")));
        waehlen(QStringLiteral("02.01.2002"));
        // The double click starts the sheet from the date now in the field, 27.12.2001.
        QTest::mouseDClick(dlg.txtDatum, Qt::LeftButton);
        QCOMPARE(start, QStringLiteral("27.12.2001"));
        QCOMPARE(dlg.txtDatum->text(), QStringLiteral("02.01.2002"));
        QCOMPARE(dlg.PanelStatus->text(), QStringLiteral("Keine Termine für den 02.01.2002 gefunden."));
    }

    void drucken()
    {
        const QString pdf = m_inst.root.path() + QStringLiteral("/pdf");
        QDir().mkpath(pdf);
        // The test expects printing to write PDF files into this folder once the variable is set.
        qputenv("QUENDRA_DRUCK_PDF", pdf.toLocal8Bit());
        // Resetting the printer state before and after keeps this test's settings out of the
        // others.
        Printer().Zuruecksetzen();
        Freizeit dlg(nullptr, m_tabelle);
        dlg.show();
        // 26.12.2001 lies in the dentist's range 24.12 to 27.12, so that line is what gets
        // printed.
        dlg.txtDatum->setText(QStringLiteral("26.12.2001"));
        dlg.befSuchen_Click();
        // Presses Ok in the print settings dialog instead of showing it; the handler is removed
        // right after printing.
        setDruckDialogHandler([](PrinterSet &p) { p.befOk_Click(); });
        QVERIFY(dlg.mnuPrnListe->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_P));
        dlg.mnuPrnListe->trigger();
        setDruckDialogHandler({});
        QCOMPARE(dlg.PanelStatus->text(), QStringLiteral("Bereit"));
        const QStringList dateien = QDir(pdf).entryList(QDir::Files);
        QCOMPARE(dateien, QStringList{QStringLiteral("0001-Dorvel_Terminsuche.pdf")});
        const QString text = testsupport::pdfText(pdf + u'/' + dateien[0]);
        QVERIFY2(text.contains(QStringLiteral("Dorvel, Terminsuche für 26.12.2001, Seite 1")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("27.12.2001 (24.12.2001-27.12.2001) Zahnarzt {Diff:27.12.2001}")));
        qunsetenv("QUENDRA_DRUCK_PDF");
        Printer().Zuruecksetzen();
    }

    void zurueck()
    {
        Freizeit dlg(nullptr, m_tabelle);
        dlg.show();
        QVERIFY(dlg.mnuZurueck->shortcut() == QKeySequence(Qt::Key_F12));
        QVERIFY(dlg.mnuTerminNeu->shortcut() == QKeySequence(Qt::Key_F5));
        // F12 closes without handing anything back, and closing the window does the same.
        dlg.mnuZurueck->trigger();
        QVERIFY(!dlg.isVisible());
        QVERIFY(dlg.BezUebergabe.isEmpty());
        dlg.show();
        dlg.close();
        QVERIFY(dlg.BezUebergabe.isEmpty());
    }
};

QTEST_MAIN(TstFreizeitFenster)
#include "tst_freizeitfenster.moc"
