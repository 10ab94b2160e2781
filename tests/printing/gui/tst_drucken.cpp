// The appointment-list dialog and its print run on the recording printer: pages, headings,
// footers, copies, the page limit, cancelling, failures and the stored settings.
#include "base/clock.h"
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "base/ini.h"
#include "base/paths.h"
#include "entry/terminzeile.h"
#include "printing/gui/drucken.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Builds one stored appointment line through TerminzeileBauen, dated datum in yyyyMMdd form. Every
// other field is "-" and the recipient is "Alle", so only the date and the text vary between the
// tests' lines.
QString zeile(const QDate &datum, const QString &meldung)
{
    Termin t;
    t.terminDatum = datum.toString(QStringLiteral("yyyyMMdd"));
    t.meldenAb = t.meldenBis = t.filter = t.zyklus = QStringLiteral("-");
    t.meldenAn = QStringLiteral("Alle");
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

// The clock in init is pinned to this day at 08:00. With it, each heading reads "Termine vom
// 05.01.2001 …", each footer holds "Ausdruck vom 05.01.2001", and a successful run stores
// "05.01.2001" as AutoPrintZuletzt.
const QDate kHeute(2001, 1, 5);

} // namespace

class TstDrucken : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> m_inst;
    // Each message box shown during a test, as "title: text". The handler set in init fills it,
    // and init clears it first, so a test sees only its own messages.
    QStringList m_meldungen;

    // Reads a key of section Dorvel from this test's installation, to check what a run or a save
    // has stored.
    QString dorvel(const char *schluessel) const
    {
        return m_inst->setting(QStringLiteral("Dorvel"), QString::fromLatin1(schluessel));
    }
    // Writes a Dorvel key before the dialog is built, so the dialog's constructor loads it.
    void setzen(const char *schluessel, const QString &wert)
    {
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QString::fromLatin1(schluessel), wert);
    }
    // Writes into section Dorvel_Terminliste of Quen_Prn.ini in WindowsOrdner(). The tests put the
    // copy count (Anzahl) and the left margin (RandX) there.
    void preset(const QString &schluessel, const QString &wert)
    {
        IniSchreiben(WindowsOrdner() + QStringLiteral("/Quen_Prn.ini"), QStringLiteral("Dorvel_Terminliste"), schluessel,
                     wert);
    }
    // A list of n appointments on the start day.
    static QStringList termine(int n)
    {
        // The texts are numbered with three digits, "Termin 000", "Termin 001", …. Each therefore
        // contains "Termin ", which seitenUndKopien counts per job.
        QStringList t;
        for (int i = 0; i < n; ++i)
            t << zeile(kHeute, QStringLiteral("Termin %1").arg(i, 3, 10, QLatin1Char('0')));
        return t;
    }
    static QFont schrift()
    {
        return QFont(QStringLiteral("Courier New"), 10);
    }

private slots:
    void init()
    {
        // A fresh installation for each test, activated before anything reads or writes settings.
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->activate();
        platform::setProgramName(QStringLiteral("dorvelin"));
        platform::setClock([] { return QDateTime(kHeute, QTime(8, 0)); });
        m_meldungen.clear();
        // Records the box and answers with platform::defaultAnswer(flags), so no message waits for
        // input during a run.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            m_meldungen << titel + QStringLiteral(": ") + text;
            return platform::defaultAnswer(flags);
        });
        // An empty handler, so a print-setup handler left from an earlier test cannot answer this
        // test's dialog.
        setDruckDialogHandler({});
        // Starts a fresh recording. Each test calls it again to get the DruckAufzeichnung that its
        // run fills.
        DruckerAufzeichnen();
        // Tests start with "all days" off. bereichUndTexte turns it on itself.
        setzen("DruckenAlleTage", QStringLiteral("0"));
    }

    void cleanup()
    {
        // Handlers and the clock are reset before the installation is dropped, so nothing outlives
        // the test that set it.
        setDruckDialogHandler({});
        platform::setMsgBoxHandler({});
        platform::setClock({});
        m_inst.reset();
    }

    // 49 lines fit on a page of the recording printer (28 cm, 0.5 cm lines, heading and
    // two empty lines first, the page ends 1.7 cm above the bottom).
    void seitenUndKopien_data()
    {
        // Worked numbers, with 49 lines per page. For 10 appointments there are 11 lines, which
        // fit on one page. For 80 there are 81 lines, so two pages, or one page under a limit of
        // 1. For 48 plus the separator there are exactly 49 lines, so the second page must not
        // appear.
        QTest::addColumn<int>("anzahl");    // appointments: lines = anzahl + separator
        QTest::addColumn<int>("maxSeiten");
        QTest::addColumn<int>("kopien");
        QTest::addColumn<QStringList>("koepfe"); // heading of each job, in order
        const QString k1 = QStringLiteral("Termine vom 05.01.2001 bis 26.01.2001, Seite 1");
        const QString k2 = QStringLiteral("Termine vom 05.01.2001 bis 26.01.2001, Seite 2");
        QTest::newRow("one page") << 10 << 1 << 1 << QStringList{k1};
        QTest::newRow("limit of one page drops the rest") << 80 << 1 << 1 << QStringList{k1};
        QTest::newRow("two copies of one and a half pages") << 80 << 2 << 2 << QStringList{k1, k2, k1, k2};
        QTest::newRow("exactly one full page, no empty second") << 48 << 3 << 1 << QStringList{k1};
    }

    void seitenUndKopien()
    {
        QFETCH(int, anzahl);
        QFETCH(int, maxSeiten);
        QFETCH(int, kopien);
        QFETCH(QStringList, koepfe);
        setzen("DruckenMaxSeiten", QString::number(maxSeiten));
        // Anzahl holds the copies minus one: two copies are stored as "1".
        preset(QStringLiteral("Anzahl"), QString::number(kopien - 1));
        // A RandX of 15 is checked as x 1.5 on each appointment's text step.
        preset(QStringLiteral("RandX"), QStringLiteral("15"));
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        Drucken d(termine(anzahl), schrift(), Qt::black);
        d.befOk_Click();
        // Each printed page is one finished job of the recording. Two copies of two pages
        // therefore give 4 jobs, headed page 1, 2, 1, 2.
        QCOMPARE(rec.beendet, koepfe.size());
        int zeilen = 0;
        for (int job = 1; job <= koepfe.size(); ++job) {
            const QStringList t = rec.texte(job);
            // The first text of a job is its heading. The last text is the footer with the print
            // date.
            QCOMPARE(t.first(), koepfe.at(job - 1));
            QVERIFY(t.last().contains(QStringLiteral("Ausdruck vom 05.01.2001")));
            for (const auto &s : rec.textSchritte(job)) {
                if (s.text.contains(QStringLiteral("Termin ")))
                    QCOMPARE(s.x, 1.5);
            }
            zeilen += int(t.filter(QStringLiteral("Termin ")).size());
        }
        // Each copy prints the same lines; the limit cuts them.
        const int jeKopie = std::min(anzahl, maxSeiten * 49);
        QCOMPARE(zeilen, kopien * jeKopie);
        QCOMPARE(dorvel("AutoPrintZuletzt"), QStringLiteral("05.01.2001"));
        QVERIFY(d.isHidden());
    }

    void abbrechenDrucktNichts()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        // The print-setup dialog is cancelled. No job may be opened, no date stored, and the
        // dialog stays open with its button back to "&Drucken".
        setDruckDialogHandler([](PrinterSet &p) { p.befAbbrechen_Click(); });
        Drucken d(termine(3), schrift(), Qt::black);
        d.show();
        d.befOk_Click();
        QCOMPARE(rec.auftraege, 0);
        QCOMPARE(dorvel("AutoPrintZuletzt"), QString());
        QVERIFY(d.isVisible());
        QCOMPARE(d.BefOk->text(), QStringLiteral("&Drucken"));
    }

    // A failing printer is reported once; the day's print is not recorded.
    void fehlerVermerktNichts()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        // Ending a job on the recording printer now fails with this code.
        rec.fehlerBeimBeenden = 482;
        // Anzahl "1" means two copies. beendet 1 shows that one job failed and the other still
        // finished.
        preset(QStringLiteral("Anzahl"), QStringLiteral("1"));
        Drucken d(termine(3), schrift(), Qt::black);
        d.befOk_Click();
        QCOMPARE(m_meldungen.size(), 1);
        QVERIFY(m_meldungen.first().contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
        QCOMPARE(dorvel("AutoPrintZuletzt"), QString());
        // The user went on: the second copy was still printed.
        QCOMPARE(rec.beendet, 1);
    }

    // While a run waits in its print-setup dialog a second start is refused.
    void zweiterStartAbgewiesen()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        Drucken *dialog = nullptr;
        int aufrufe = 0;
        setDruckDialogHandler([&](PrinterSet &p) {
            ++aufrufe;
            // While the setup dialog is open, the OK button is disabled. The nested befOk_Click
            // must return without opening a second setup dialog, so aufrufe stays 1 and only one
            // job ends.
            QVERIFY(!dialog->BefOk->isEnabled());
            dialog->befOk_Click();
            p.befOk_Click();
        });
        Drucken d(termine(3), schrift(), Qt::black);
        dialog = &d;
        d.befOk_Click();
        QCOMPARE(aufrufe, 1);
        QCOMPARE(rec.beendet, 1);
    }

    void bereichUndTexte()
    {
        // The range code "1M" from 31.01.2004 gives 29.02.2004. The month step lands on the last
        // day of February in a leap year.
        setzen("DruckenBis", QStringLiteral("1M"));
        setzen("DruckenAlleTage", QStringLiteral("1"));
        setzen("DruckenLeerzeilen", QStringLiteral("0"));
        setzen("DruckenMaxSeiten", QStringLiteral("2"));
        platform::setClock([] { return QDateTime(QDate(2004, 1, 31), QTime(8, 0)); });
        Drucken d({}, schrift(), Qt::black);
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("31.01.2004"));
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("29.02.2004"));
        QCOMPARE(d.BezDruckenLeerzeilen->text(), QStringLiteral("0 Leerzeilen für Notizen pro Tag"));
        QCOMPARE(d.BezDruckenMaxSeiten->text(), QStringLiteral("oder max. 2 Seiten"));
        // The empty-lines field is enabled only while "all days" is ticked. Unticking it below
        // disables the field.
        QVERIFY(d.TDruckenLeerzeilen->isEnabled());

        // A typed code counts at the next step; one that leads nowhere keeps the end date.
        d.KDruckenBis->setEditText(QStringLiteral("5"));
        // "5" moves the end date to 31.01.2004, the start day. "99999J" then leaves that date, and
        // neither code shows a message.
        d.Bereichsschritt();
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("31.01.2004"));
        d.KDruckenBis->setEditText(QStringLiteral("99999J"));
        d.Bereichsschritt();
        QCOMPARE(d.BDruckenBis->text(), QStringLiteral("31.01.2004"));
        QVERIFY(m_meldungen.isEmpty());

        d.ODruckenAlleTage->click();
        QVERIFY(!d.TDruckenLeerzeilen->isEnabled());

        // No step follows the typed "12T", yet saving stores it as typed, together with the ticked
        // box and the loaded limit of 2.
        d.KDruckenBis->setEditText(QStringLiteral("12T"));
        d.ODruckenAlleTage->setChecked(true);
        d.mnuSetupSave_Click();
        QCOMPARE(dorvel("DruckenBis"), QStringLiteral("12T"));
        QCOMPARE(dorvel("DruckenAlleTage"), QStringLiteral("1"));
        QCOMPARE(dorvel("DruckenMaxSeiten"), QStringLiteral("2"));
    }

    // A stored value the control cannot take is reported and the control keeps its value.
    void ladeFehler()
    {
        setzen("DruckenMaxSeiten", QStringLiteral("9"));
        Drucken d({}, schrift(), Qt::black);
        QCOMPARE(m_meldungen.size(), 1);
        QVERIFY(m_meldungen.first().contains(QStringLiteral("Es ist ein Fehler aufgetreten.")));
        // The load was reported, and MaxSeiten keeps its default of 1 rather than the stored 9.
        QCOMPARE(d.TDruckenMaxSeiten->value(), 1);
        // The load went on after the report.
        QCOMPARE(d.ODruckenAlleTage->isChecked(), false);
    }

    void vorschau()
    {
        // The list font is 14 pt, but the preview shows 9 pt. The text "°°" in the entry breaks
        // the line, and the continuation is indented by 16 spaces, the width of "05.01.2001 (Fr)
        // ". A line of 99 spaces ends the preview.
        QFont gross = schrift();
        gross.setPointSize(14);
        Drucken d({zeile(kHeute, QStringLiteral("Zahnarzt°°danach Kaffee"))}, gross, Qt::blue);
        d.show();
        // The first preview widens the dialog. The second click leaves the width as it is.
        const int breite = d.width();
        d.BefVorschau_Click();
        QVERIFY(d.Text->isVisible());
        QCOMPARE(d.Text->font().pointSize(), 9);
        QCOMPARE(d.Text->toPlainText().remove(u'\r'),
                 QStringLiteral("05.01.2001 (Fr) Zahnarzt\n                danach Kaffee\n") + QString(99, u' ') + u'\n');
        const int breiter = d.width();
        QVERIFY(breiter > breite);
        d.BefVorschau_Click();
        QCOMPARE(d.width(), breiter);
    }
};

QTEST_MAIN(TstDrucken)
#include "tst_drucken.moc"
