// The calendar-sheet dialog and its print run on the recording printer: sheets per month
// and copy, colours, neighbouring days, dashes, cell contents and the stored settings.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/meldungen.h"
#include "base/gui/printerset.h"
#include "base/ini.h"
#include "base/paths.h"
#include "entry/terminzeile.h"
#include "printing/gui/druckenblatt.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

// Takes the date as the raw yyyyMMdd string, so tests can place entries on any day without a
// QDate.
QString zeile(const char *datum, const QString &meldung)
{
    Termin t;
    t.terminDatum = QString::fromLatin1(datum);
    t.meldenAb = t.meldenBis = t.filter = t.zyklus = QStringLiteral("-");
    t.meldenAn = QStringLiteral("Alle");
    t.meldung = meldung;
    return TerminzeileBauen(t);
}

// The clock is pinned to this day. The dialog starts at the first of its month, 01.01.2010, and a
// run stores "20.01.2010" as AutoPrintZuletzt.
const QDate kHeute(2010, 1, 20);
// The colour expected for the "Sa" heading, and for the Sunday 14.3., when printing in colour.
const QColor kRot(255, 0, 0);

} // namespace

class TstDruckenBlatt : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> m_inst;
    QStringList m_meldungen;

    // Reads any section of this installation's settings. The tests use Dorvel and
    // DruckerPositionierung.
    QString einstellung(const char *abschnitt, const char *schluessel) const
    {
        return m_inst->setting(QString::fromLatin1(abschnitt), QString::fromLatin1(schluessel));
    }
    void setzen(const char *schluessel, const QString &wert)
    {
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QString::fromLatin1(schluessel), wert);
    }
    void preset(const QString &schluessel, const QString &wert)
    {
        // Writes into section Dorvel_Terminblatt of Quen_Prn.ini in WindowsOrdner(), where copies
        // (Anzahl) and orientation (Ausrichtung) are set.
        IniSchreiben(WindowsOrdner() + QStringLiteral("/Quen_Prn.ini"), QStringLiteral("Dorvel_Terminblatt"), schluessel,
                     wert);
    }
    static QFont schrift() { return QFont(QStringLiteral("Arial"), 10); }

    // The text steps of a job that equal the text.
    static QList<DruckAufzeichnung::Schritt> schritte(const DruckAufzeichnung &rec, int job, const QString &text)
    {
        // Only steps whose text is exactly the given text are kept. For example, "Sa" must not
        // match a longer text that contains it.
        QList<DruckAufzeichnung::Schritt> r;
        for (const auto &s : rec.textSchritte(job)) {
            if (s.text == text)
                r << s;
        }
        return r;
    }

private slots:
    void initTestCase() { FensterDiensteEinrichten(); }

    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        m_inst->activate();
        platform::setProgramName(QStringLiteral("dorvelin"));
        platform::setClock([] { return QDateTime(kHeute, QTime(8, 0)); });
        // Two feed files in CP1252 with CRLF lines. Feiertag.dci gives 01.01 and 17.02 and has no
        // colour. Astro.dci gives 20.03 and sets DruckFarbe to blau. The entries without a colour
        // are expected in green.
        testsupport::writeFile(m_inst->app + QStringLiteral("/Feiertag.dci"),
                               platform::toCp1252(QStringLiteral("[Zyklisch]\r\n01.01=Neujahr\r\n17.02=Festtag\r\n")));
        testsupport::writeFile(m_inst->app + QStringLiteral("/Astro.dci"),
                               platform::toCp1252(QStringLiteral("[Allgemein]\r\nDruckFarbe=blau\r\n[Zyklisch]\r\n"
                                                                 "20.03=Frühlingsanfang\r\n")));
        m_meldungen.clear();
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            m_meldungen << titel + QStringLiteral(": ") + text;
            return platform::defaultAnswer(flags);
        });
        setDruckDialogHandler({});
        DruckerAufzeichnen();
    }

    void cleanup()
    {
        setDruckDialogHandler({});
        platform::setMsgBoxHandler({});
        platform::setClock({});
        m_inst.reset();
    }

    void monateUndKopien()
    {
        // Anzahl "1" gives two copies. Ausrichtung "1" is checked afterwards through
        // Printer().Orientation().
        preset(QStringLiteral("Anzahl"), QStringLiteral("1"));
        preset(QStringLiteral("Ausrichtung"), QStringLiteral("1"));
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt d({}, {QStringLiteral("Alle")}, schrift());
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.01.2010"));
        // Three months times two copies give 6 jobs. Both copies of a month come before the next
        // month: Januar, Januar, Februar, Februar, März, März.
        d.LaufAnzMon->setValue(3);
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("3 Monate"));
        d.befOk_Click();
        QCOMPARE(rec.beendet, 6);
        const QStringList titel{QStringLiteral("Januar 2010"), QStringLiteral("Januar 2010"), QStringLiteral("Februar 2010"),
                                QStringLiteral("Februar 2010"), QStringLiteral("März 2010"), QStringLiteral("März 2010")};
        for (int job = 1; job <= 6; ++job)
            QCOMPARE(rec.texte(job).first(), titel.at(job - 1));
        // After the run, the start moves past the printed months to 01.04.2010, and the count
        // falls back to 1, labelled "1 Monat".
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.04.2010"));
        QCOMPARE(d.LaufAnzMon->value(), 1);
        QCOMPARE(d.BezAnzMon->text(), QStringLiteral("1 Monat"));
        QCOMPARE(Printer().Orientation(), 1);
        QCOMPARE(einstellung("Dorvel", "AutoPrintZuletzt"), QStringLiteral("20.01.2010"));
        // The run also stores DotLineLength 1000, the period that strichelLaengen sets to other
        // values.
        QCOMPARE(einstellung("DruckerPositionierung", "DotLineLength"), QStringLiteral("1000"));
        QVERIFY(d.isHidden());
    }

    // February 2010 starts on a Monday: rows 4 and 5 hold 1 to 14 March.
    void gitterUndNachbartage_data()
    {
        QTest::addColumn<bool>("grenzMonate");
        QTest::addColumn<bool>("schwarzWeiss");
        QTest::newRow("colour, neighbours filled") << true << false;
        QTest::newRow("black and white, neighbours hidden") << false << true;
    }

    void gitterUndNachbartage()
    {
        QFETCH(bool, grenzMonate);
        QFETCH(bool, schwarzWeiss);
        setzen("KalenderBltNochRestTg", QStringLiteral("1"));
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt d({zeile("20100217", QStringLiteral("Zahnarzt")), zeile("20100310", QStringLiteral("Märztermin"))},
                       {QStringLiteral("Alle")}, schrift());
        // befSwitch_Click(1) moves the start one month on, to 01.02.2010.
        d.befSwitch_Click(1);
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.02.2010"));
        d.strgPrnGrenzMon->setChecked(grenzMonate);
        d.strgPrnSW->setChecked(schwarzWeiss);
        d.befOk_Click();
        QCOMPARE(rec.beendet, 1);
        const QStringList t = rec.texte(1);
        QCOMPARE(t.first(), QStringLiteral("Februar 2010"));
        QVERIFY(t.contains(QStringLiteral("1.2.")));
        QVERIFY(t.contains(QStringLiteral("17-11")));
        // 1.2.2010 falls in week 5 and 14.3.2010 in week 10, so six rows of labels are printed.
        QVERIFY(t.contains(QStringLiteral("5.Woche  ")));
        QVERIFY(t.contains(QStringLiteral("10.Woche  ")));
        // The week labels stand in front of the grid even for hidden rows.
        QCOMPARE(t.contains(QStringLiteral("14.3.")), grenzMonate);
        QCOMPARE(t.contains(QStringLiteral("14-17")), grenzMonate);
        QCOMPARE(t.filter(QStringLiteral("Märztermin")).isEmpty(), !grenzMonate);
        QVERIFY(!t.filter(QStringLiteral("Festtag")).isEmpty());
        QVERIFY(!t.filter(QStringLiteral("Zahnarzt")).isEmpty());

        // Exactly one "Sa" weekday heading is printed, in red in colour and in black otherwise.
        const auto sa = schritte(rec, 1, QStringLiteral("Sa"));
        QCOMPARE(sa.size(), 1);
        QCOMPARE(sa.first().farbe, schwarzWeiss ? QColor(Qt::black) : kRot);
        const auto festtag = rec.textSchritte(1);
        for (const auto &s : festtag) {
            if (s.text.contains(QStringLiteral("Festtag"))) {
                // Feed entries in their file's colour (green by default), italic in black and white.
                QCOMPARE(s.farbe, schwarzWeiss ? QColor(Qt::black) : QColor(0, 255, 0));
                QCOMPARE(s.kursiv, schwarzWeiss);
            }
            // 14.3.2010 is a Sunday, so in colour its date takes the Sunday colour even as a
            // neighbouring day.
            if (grenzMonate && s.text == QStringLiteral("14.3."))
                QCOMPARE(s.farbe, schwarzWeiss ? QColor(Qt::black) : QColor(255, 0, 0)); // Sunday
            // In colour, the neighbouring weekday 10.3. prints its date in grey 96,96,96.
            if (grenzMonate && s.text == QStringLiteral("10.3."))
                QCOMPARE(s.farbe, QColor(96, 96, 96));
        }

        // 28 solid frames; 14 dashed ones of 1/2 mm dashes.
        int rechtecke = 0, striche = 0;
        for (const auto &s : rec.schritte) {
            if (s.art == DruckAufzeichnung::Schritt::Rechteck)
                ++rechtecke;
            if (s.art == DruckAufzeichnung::Schritt::Linie) {
                ++striche;
                // With the default period of 1000, each dash is 0.05 cm long by its end points.
                QVERIFY(qAbs(QLineF(s.x, s.y, s.x2, s.y2).length() - 0.05) < 1e-6);
            }
        }
        // February 2010 has 28 days, so 28 solid frames. The remaining 14 cells of six rows have
        // dashed frames, each edge made of several dashes, which gives more than 56 lines.
        QCOMPARE(rechtecke, 28);
        QVERIFY(striche > 14 * 4);
    }

    // The stored value is what the dialog writes: "1" ticked and black and white, "2" the
    // grey box, which is not ticked and prints in colour.
    void schwarzWeissGespeichert_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<int>("zustand");
        QTest::addColumn<bool>("schwarzWeiss");
        // The value "2" loads as the grey middle state of the box and prints in colour, like "0".
        QTest::newRow("0") << QStringLiteral("0") << int(Qt::Unchecked) << false;
        QTest::newRow("1") << QStringLiteral("1") << int(Qt::Checked) << true;
        QTest::newRow("2") << QStringLiteral("2") << int(Qt::PartiallyChecked) << false;
    }

    void schwarzWeissGespeichert()
    {
        QFETCH(QString, wert);
        QFETCH(int, zustand);
        QFETCH(bool, schwarzWeiss);
        setzen("KalenderBlattSW", wert);
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt d({}, {QStringLiteral("Alle")}, schrift());
        QVERIFY(m_meldungen.isEmpty());
        QCOMPARE(int(d.strgPrnSW->checkState()), zustand);
        d.befOk_Click();
        QCOMPARE(rec.beendet, 1);
        const auto sa = schritte(rec, 1, QStringLiteral("Sa"));
        QCOMPARE(sa.size(), 1);
        QCOMPARE(sa.first().farbe, schwarzWeiss ? QColor(Qt::black) : kRot);
        // Stored again as it was read.
        setzen("KalenderBlattSW", QStringLiteral("9"));
        d.mnuEinstellungenSichern_Click();
        QCOMPARE(einstellung("Dorvel", "KalenderBlattSW"), wert);
    }

    // The dashes of a neighbouring day's frame and the gaps between them are half the
    // period each, as printed: the pen adds nothing at the ends of a dash.
    void strichelLaengen_data()
    {
        // The half period in cm: 1000 gives 0.05 and 500 gives 0.025.
        QTest::addColumn<QString>("periode");
        QTest::addColumn<double>("halb");
        QTest::newRow("500") << QStringLiteral("500") << 0.025;
        QTest::newRow("1000") << QStringLiteral("1000") << 0.05;
    }

    void strichelLaengen()
    {
        QFETCH(QString, periode);
        QFETCH(double, halb);
        // The same key that monateUndKopien saw a run store. Here it is set before the dialog is
        // built.
        IniSchreiben(QString(), QStringLiteral("DruckerPositionierung"), QStringLiteral("DotLineLength"), periode);
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt d({}, {QStringLiteral("Alle")}, schrift());
        d.befOk_Click();
        QCOMPARE(rec.beendet, 1);
        // The top edge of the first dashed frame (28.12.2009): its lines come one after the
        // other, before the cell's texts.
        qsizetype i0 = 0;
        // The first line step starts the first dashed frame, and its y is the top edge.
        while (i0 < rec.schritte.size() && rec.schritte[i0].art != DruckAufzeichnung::Schritt::Linie)
            ++i0;
        QList<DruckAufzeichnung::Schritt> kante;
        // Consecutive line steps are collected until the first step of another kind. Only the
        // horizontal ones at the first step's y are kept, which leaves the side edges out.
        for (qsizetype i = i0; i < rec.schritte.size() && rec.schritte[i].art == DruckAufzeichnung::Schritt::Linie;
             ++i) {
            const auto &s = rec.schritte[i];
            if (s.y == s.y2 && s.y == rec.schritte[i0].y)
                kante << s;
        }
        QVERIFY(kante.size() > 10);
        for (qsizetype i = 0; i < kante.size(); ++i) {
            const auto &s = kante[i];
            // What the pen puts on paper beyond each end point, in cm.
            const double ueberstand =
                s.stift.capStyle() == Qt::FlatCap ? 0.0 : s.stift.widthF() / 72.0 * 2.54 / 2;
            // The length on paper is the drawn length plus both overhangs, and it must equal halb.
            // The gap to the next dash subtracts them again.
            const double strich = s.x2 - s.x + 2 * ueberstand;
            QVERIFY2(qAbs(strich - halb) < 1e-6, qPrintable(QStringLiteral("Strich %1: %2 cm").arg(i).arg(strich)));
            if (i + 1 < kante.size()) {
                const double luecke = kante[i + 1].x - s.x2 - 2 * ueberstand;
                QVERIFY2(qAbs(luecke - halb) < 1e-6,
                         qPrintable(QStringLiteral("Lücke %1: %2 cm").arg(i).arg(luecke)));
            }
        }
    }

    void ueberlaufUndFilter()
    {
        // 40 entries on 20.01 overflow the cell. Eintrag00 is printed, Eintrag39 is not, and a
        // single "..." marks the cut.
        QStringList termine;
        for (int i = 0; i < 40; ++i)
            termine << zeile("20100120", QStringLiteral("Eintrag%1").arg(i, 2, 10, QLatin1Char('0')));
        Termin t;
        t.terminDatum = QStringLiteral("20100121");
        t.meldenAb = t.meldenBis = t.filter = t.zyklus = QStringLiteral("-");
        // This entry is for Bernd on 21.01. With the sheet stored for Anna, it must not be
        // printed.
        t.meldenAn = QStringLiteral("Bernd");
        t.meldung = QStringLiteral("NurBernd");
        termine << TerminzeileBauen(t);
        setzen("KalenderBlattFuer", QStringLiteral("Anna"));
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt d(termine, {QStringLiteral("Alle"), QStringLiteral("Bernd"), QStringLiteral("Anna")}, schrift());
        // The combo holds the three names in the given order, and the stored "Anna" is selected.
        QCOMPARE(d.kombiAdresse->count(), 3);
        QCOMPARE(d.kombiAdresse->itemText(0), QStringLiteral("Alle"));
        QCOMPARE(d.kombiAdresse->currentText(), QStringLiteral("Anna"));
        d.befOk_Click();
        const QStringList texte = rec.texte(1);
        QCOMPARE(texte.count(QStringLiteral("...")), 1);
        QVERIFY(texte.filter(QStringLiteral("NurBernd")).isEmpty());
        // The footer names the address chosen for the sheet.
        QVERIFY(texte.contains(QStringLiteral(" · Meldungen für Anna.")));
        QVERIFY(!texte.filter(QStringLiteral("Eintrag00")).isEmpty());
        QVERIFY(texte.filter(QStringLiteral("Eintrag39")).isEmpty());
    }

    void keineTermine()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        // No names are given, and strgNoData is ticked. Entries, feed entries such as Neujahr and
        // the "Meldungen für" footer vanish, while day numbers such as "20.1." stay.
        DruckenBlatt d({zeile("20100120", QStringLiteral("Zahnarzt"))}, {}, schrift());
        d.kombiAdresse->setEditText(QStringLiteral("Anna"));
        d.strgNoData->setChecked(true);
        d.befOk_Click();
        const QStringList t = rec.texte(1);
        QVERIFY(t.filter(QStringLiteral("Zahnarzt")).isEmpty());
        QVERIFY(t.filter(QStringLiteral("Neujahr")).isEmpty());
        QVERIFY(t.filter(QStringLiteral("Meldungen für")).isEmpty());
        QVERIFY(t.contains(QStringLiteral("20.1.")));
    }

    void abbrechenLaesstAllesStehen()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        // Cancelling the print-setup dialog leaves the start date, the month count and
        // AutoPrintZuletzt as they were.
        setDruckDialogHandler([](PrinterSet &p) { p.befAbbrechen_Click(); });
        DruckenBlatt d({}, {}, schrift());
        d.LaufAnzMon->setValue(2);
        d.befOk_Click();
        QCOMPARE(rec.auftraege, 0);
        QCOMPARE(d.TDruckenAb->text(), QStringLiteral("01.01.2010"));
        QCOMPARE(d.LaufAnzMon->value(), 2);
        QCOMPARE(einstellung("Dorvel", "AutoPrintZuletzt"), QString());
    }

    void fehlerVermerktNichts()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        // Ending a job fails with this code. The sheet reports it in its own wording and stores no
        // print date.
        rec.fehlerBeimBeenden = 482;
        DruckenBlatt d({}, {}, schrift());
        d.befOk_Click();
        QCOMPARE(m_meldungen.size(), 1);
        QVERIFY(m_meldungen.first().contains(QStringLiteral("Es ist ein Fehler beim Drucken aufgetreten.")));
        QCOMPARE(einstellung("Dorvel", "AutoPrintZuletzt"), QString());
    }

    void zweiterStartAbgewiesen()
    {
        DruckAufzeichnung &rec = DruckerAufzeichnen();
        DruckenBlatt *dialog = nullptr;
        int aufrufe = 0;
        // The nested befOk_Click while the setup dialog is open must not start a second run. The
        // handler runs once, and one job ends.
        setDruckDialogHandler([&](PrinterSet &p) {
            ++aufrufe;
            dialog->befOk_Click();
            p.befOk_Click();
        });
        DruckenBlatt d({}, {}, schrift());
        dialog = &d;
        d.befOk_Click();
        QCOMPARE(aufrufe, 1);
        QCOMPARE(rec.beendet, 1);
    }

    // "Meldungen für..." keeps what the user types: a name of its list is not filled in, and
    // the typed text is what is stored.
    void adresseWieGetippt()
    {
        // "Tester" is in the list, yet typing "Te" must leave "Te" and not complete it to the
        // name.
        DruckenBlatt d({}, {QStringLiteral("Alle"), QStringLiteral("Tester")}, schrift());
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.kombiAdresse->setFocus();
        d.kombiAdresse->setEditText(QString());
        QTest::keyClicks(d.kombiAdresse, QStringLiteral("Te"));
        QCOMPARE(d.kombiAdresse->currentText(), QStringLiteral("Te"));
        d.mnuEinstellungenSichern_Click();
        QCOMPARE(einstellung("Dorvel", "KalenderBlattFuer"), QStringLiteral("Te"));
    }

    void einstellungenLadenUndSichern()
    {
        // No keys are stored, so every control shows its default, and no message is shown.
        DruckenBlatt standard({}, {}, schrift());
        QCOMPARE(standard.kombiAdresse->currentText(), QStringLiteral("Alle"));
        QCOMPARE(standard.kombiMonBltNochRestTg->currentText(), QStringLiteral("[---]"));
        QVERIFY(!standard.strgPrnSW->isChecked());
        QVERIFY(standard.strgPrnGrenzMon->isChecked());
        QCOMPARE(standard.kombiFontSize[0]->currentText(), QStringLiteral("9"));
        QCOMPARE(standard.kombiFontSize[1]->currentText(), QStringLiteral("7"));
        QVERIFY(m_meldungen.isEmpty());

        // Two stored values the controls cannot take give a single message. The combos show "Tage
        // pro Jahr" and "5", and the second font size stays 7.
        setzen("KalenderBltNochRestTg", QStringLiteral("7"));
        setzen("DruckenMonFntSz1", QStringLiteral("15"));
        DruckenBlatt d({}, {}, schrift());
        QCOMPARE(m_meldungen.size(), 1);
        QCOMPARE(d.kombiMonBltNochRestTg->currentText(), QStringLiteral("Tage pro Jahr"));
        QCOMPARE(d.kombiFontSize[0]->currentText(), QStringLiteral("5"));
        QCOMPARE(d.kombiFontSize[1]->currentText(), QStringLiteral("7"));

        // On saving, the name is stored trimmed, and each combo's stored value is written back as
        // the combo now holds it, "2" and "5".
        d.kombiAdresse->setEditText(QStringLiteral("  Verwaltung "));
        d.strgPrnSW->setChecked(true);
        d.mnuEinstellungenSichern_Click();
        QCOMPARE(einstellung("Dorvel", "KalenderBlattFuer"), QStringLiteral("Verwaltung"));
        QCOMPARE(einstellung("Dorvel", "KalenderBlattSW"), QStringLiteral("1"));
        QCOMPARE(einstellung("Dorvel", "KalenderBltNochRestTg"), QStringLiteral("2"));
        QCOMPARE(einstellung("Dorvel", "DruckenMonFntSz1"), QStringLiteral("5"));
    }
};

QTEST_MAIN(TstDruckenBlatt)
#include "tst_druckenblatt.moc"
