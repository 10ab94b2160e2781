// The print-setup dialog: loading a preset into its controls, confirming and cancelling,
// the automatic confirmation with and without Shift, the coupled check boxes, read-only
// mode, printer choice, and the protocol helper that every print command uses.
#include "base/dialog.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// Each test builds the dialog against a fresh installation whose Quen_Prn.ini holds the presets.
// The message-box handler and the recording printer set up in init let the tests read back what
// the dialog showed and did.
class TstPrinterSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    // Every message box as "title|text", in the order shown; init clears it.
    QStringList boxen;
    // The recording device from DruckerAufzeichnen; its liste gives the printer names and
    // locations that the printer choice offers.
    DruckAufzeichnung *geraet = nullptr;

    // Path of the preset file inside the installation's Windows folder; preset writes it and lesen
    // reads it.
    QString prn() const { return inst->win + QStringLiteral("/Quen_Prn.ini"); }
    void preset(const QByteArray &inhalt) { testsupport::writeFile(prn(), inhalt); }
    QString lesen(const QString &abschnitt, const QString &schluessel) const
    {
        // "<fehlt>" as fallback lets a test tell a key that was never written from one written
        // empty or as 0.
        return platform::iniRead(prn(), abschnitt, schluessel, QStringLiteral("<fehlt>"));
    }

    // Lives as long as the test object, so the sound file keeps one path for all test functions.
    QTemporaryDir klangOrdner;
    QString klang() const { return klangOrdner.path() + QStringLiteral("/klang.txt"); }

private slots:
    void initTestCase()
    {
        platform::setProgramName(QStringLiteral("dorvelin"));
        // Read once by the sound layer: one file for the whole run.
        qputenv("QUENDRA_KLANG", klang().toLocal8Bit());
    }

    void init()
    {
        // A new installation per test function, so presets and stored flags never carry over from
        // one test into the next.
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        boxen.clear();
        // Records every box and gives its default answer, so no box waits for input.
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            boxen << title + QLatin1Char('|') + text;
            return platform::defaultAnswer(flags);
        });
        geraet = &DruckerAufzeichnen();
        // Two devices, each as name then location; druckerauswahl expects both in ComboDrucker and
        // "Büro 2" in the label for "Laser".
        geraet->liste = {{QStringLiteral("Aufzeichnung"), QStringLiteral("test:")},
                         {QStringLiteral("Laser"), QStringLiteral("Büro 2")}};
        // Section under which the dialog reads and stores its preset; ohnePreset changes it, so it
        // is set again before each test.
        PresetNameSetzen(QStringLiteral("Dorvel_Terminliste"));
        NurLesenSetzen(false);
    }
    void cleanup()
    {
        // Undoes every hook and the read-only mode, and resets the printer, so Orientation and
        // DeviceName start from the same state in each test.
        platform::setMsgBoxHandler({});
        platform::setTastenAbfrage({}, {});
        setDruckDialogHandler({});
        NurLesenSetzen(false);
        Printer().Zuruecksetzen();
    }

    void ohnePreset()
    {
        PrinterSet d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Drucken - Dorvel"));
        // Margins run in tenths of a centimetre: index 0 is "0,0 cm" and index 150 is "15,0 cm",
        // which makes 151 entries.
        QCOMPARE(d.ComboRandX->count(), 151);
        QCOMPARE(d.ComboRandY->itemText(150), QStringLiteral("15,0 cm"));
        QCOMPARE(d.ComboRandX->currentText(), QStringLiteral("0,0 cm"));
        // Nine copy counts, with the first one selected when no preset exists.
        QCOMPARE(d.ComboAnzahl->count(), 9);
        QCOMPARE(d.ComboAnzahl->currentIndex(), 0);
        QVERIFY(!d.ComboDrucker->isEnabled());
        QCOMPARE(d.bezDrucker->text(), QStringLiteral("Drucker-Auswahl deaktiviert."));
        QVERIFY(d.optBereich[0]->isChecked());
        QVERIFY(!d.optBereich[1]->isEnabled());
        QVERIFY(d.optAusrichtung[0]->isChecked());
        QVERIFY(d.CheckSichern->isEnabled());
        QVERIFY(!d.CheckSichern->isChecked());
        QVERIFY(!d.CheckAutomatisch->isChecked());
        QVERIFY(!d.TimerAutoJob->isActive());
        QVERIFY(!d.Abbruch->isVisibleTo(&d));

        // A preset name made of blanks leaves the copy count with no selection (-1) instead of
        // index 0.
        PresetNameSetzen(QStringLiteral("  "));
        PrinterSet leer;
        QCOMPARE(leer.ComboAnzahl->currentIndex(), -1);
    }

    void presetLaden()
    {
        // Out-of-range values fall back. RandX=151 is past the last index 150, and Anzahl=9 is
        // past the last index 8, so both end at index 0. RandY=15 is taken as is.
        preset("[Dorvel_Terminliste]\r\nBereich=1\r\nAusrichtung=1\r\nRandX=151\r\nRandY=15\r\nAnzahl=9\r\n"
               "Automatisch=1\r\n");
        PrinterSet d;
        QVERIFY(d.optBereich[1]->isChecked());
        QVERIFY(d.optAusrichtung[1]->isChecked());
        // Only the picture of the chosen orientation is shown.
        QVERIFY(d.imgAusrichtung[1]->isVisibleTo(&d));
        QVERIFY(!d.imgAusrichtung[0]->isVisibleTo(&d));
        QCOMPARE(d.ComboRandX->currentIndex(), 0);
        QCOMPARE(d.ComboRandY->currentIndex(), 15);
        QCOMPARE(d.ComboAnzahl->currentIndex(), 0);
        // A stored Automatisch=1 arms the automatic confirmation at 750 ms, but the skip box stays
        // unchecked.
        QVERIFY(d.TimerAutoJob->isActive());
        QCOMPARE(d.TimerAutoJob->interval(), 750);
        QVERIFY(!d.CheckAutomatisch->isChecked());
    }

    // Confirming with the save box writes the preset and switches the printer's orientation.
    void bestaetigen()
    {
        PrinterSet d;
        // optAusrichtung[1] maps to printer orientation 2; index 0 maps to 1, as the second dialog
        // below shows.
        d.optAusrichtung[1]->setChecked(true);
        d.ComboRandX->setCurrentIndex(25);
        d.ComboAnzahl->setCurrentIndex(2);
        d.CheckSichern->setChecked(true);
        d.befOk_Click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.Abbruch->isChecked());
        QCOMPARE(Printer().Orientation(), 2);
        QCOMPARE(lesen("Dorvel_Terminliste", "Ausrichtung"), QStringLiteral("1"));
        QCOMPARE(lesen("Dorvel_Terminliste", "RandX"), QStringLiteral("25"));
        QCOMPARE(lesen("Dorvel_Terminliste", "Anzahl"), QStringLiteral("2"));
        // The unchecked skip box is stored as 0. Drucker is left out while printer choice is off,
        // and Bereich is not stored.
        QCOMPARE(lesen("Dorvel_Terminliste", "Automatisch"), QStringLiteral("0"));
        QCOMPARE(lesen("Dorvel_Terminliste", "Drucker"), QStringLiteral("<fehlt>"));
        QCOMPARE(lesen("Dorvel_Terminliste", "Bereich"), QStringLiteral("<fehlt>"));

        // Without the save box nothing is written.
        QFile::remove(prn());
        // On confirm the orientation still goes to the printer, here back to 1 from the default
        // option.
        PrinterSet z;
        z.befOk_Click();
        QVERIFY(!QFile::exists(prn()));
        QCOMPARE(Printer().Orientation(), 1);
    }

    void abbrechen()
    {
        PrinterSet d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Escape cancels: the hidden Abbruch box carries the cancel back to the caller, and the
        // dialog closes.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.Abbruch->isChecked());
        QVERIFY(!d.isVisible());
    }

    // The automatic confirmation: without Shift it confirms without saving; with Shift the
    // dialog stays open with the save box checked, and confirming stores Automatisch = 0.
    void automatisch_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::newRow("no shift") << false;
        QTest::newRow("shift held") << true;
    }
    void automatisch()
    {
        QFETCH(bool, shift);
        // The sound layer adds lines to this file when it plays, so the count taken here tells
        // whether this dialog played a sound.
        const qsizetype klaengeVorher = testsupport::readLines(klang()).size();
        // The second query answers whether Shift is held.
        platform::setTastenAbfrage({}, [shift] { return shift; });
        preset("[Dorvel_Terminliste]\r\nAutomatisch=-1\r\nRandY=7\r\n");
        PrinterSet d;
        d.show();
        // Waits until the timer has fired and stopped.
        QTRY_VERIFY(!d.TimerAutoJob->isActive());
        QCOMPARE(d.isVisible(), shift);
        QCOMPARE(d.CheckSichern->isChecked(), shift);
        // The automatic path writes nothing, whichever way it went.
        QCOMPARE(lesen("Dorvel_Terminliste", "Automatisch"), QStringLiteral("-1"));
        // Only the Shift case plays a sound.
        QCOMPARE(testsupport::readLines(klang()).size() > klaengeVorher, shift);
        if (!shift) {
            QCOMPARE(d.result(), int(QDialog::Accepted));
            return;
        }
        d.befOk_Click();
        // Confirming with the save box now checked stores the unchecked skip box as 0 and keeps
        // the other value, RandY=7.
        QCOMPARE(lesen("Dorvel_Terminliste", "Automatisch"), QStringLiteral("0"));
        QCOMPARE(lesen("Dorvel_Terminliste", "RandY"), QStringLiteral("7"));
    }

    // The skip box checks the save box and tells so; unchecking the save box unchecks it.
    // In read-only mode the save box is disabled, but the skip box still makes it save.
    void ankreuzfelder_data()
    {
        QTest::addColumn<bool>("nurLesen");
        QTest::newRow("normal") << false;
        QTest::newRow("read-only") << true;
    }
    void ankreuzfelder()
    {
        QFETCH(bool, nurLesen);
        // Read-only mode is a global switch; cleanup turns it off again.
        NurLesenSetzen(nurLesen);
        PrinterSet d;
        QCOMPARE(d.CheckSichern->isEnabled(), !nurLesen);
        // Checking the skip box also checks the save box and shows exactly one explanatory box.
        d.CheckAutomatisch->setChecked(true);
        QVERIFY(d.CheckSichern->isChecked());
        QCOMPARE(boxen.size(), 1);
        QCOMPARE(boxen[0], QStringLiteral("Druck-Optionen übergehen|Dieser Dialog wird zukünftig nicht mehr angezeigt.~~"
                                          "Wollen Sie dennoch einmal Änderungen vornehmen,~"
                                          "so halten Sie beim Aufrufen der Druck-Funktion die Shift-Taste gedrückt."));
        // Unchecking the save box unchecks the skip box too; checking the skip box again re-checks
        // the save box.
        d.CheckSichern->setChecked(false);
        QVERIFY(!d.CheckAutomatisch->isChecked());
        d.CheckAutomatisch->setChecked(true);
        d.befOk_Click();
        // This is saved even in read-only mode, where the save box itself is disabled.
        QCOMPARE(lesen("Dorvel_Terminliste", "Automatisch"), QStringLiteral("1"));
    }

    // Printer choice on: the list of devices, the stored printer, the label, the switch
    // of the current printer; a double-click on the label switches the choice off.
    void druckerauswahl()
    {
        // Printer choice is a flag in the section Allgemein; the preset names the printer to
        // select.
        preset("[Allgemein]\r\nDruckerauswahl=1\r\n[Dorvel_Terminliste]\r\nDrucker=Laser\r\n");
        PrinterSet d;
        QVERIFY(d.ComboDrucker->isEnabled());
        QCOMPARE(d.ComboDrucker->count(), 2);
        QCOMPARE(d.ComboDrucker->currentText(), QStringLiteral("Laser"));
        // The label shows the selected device's name and its location from geraet->liste.
        QCOMPARE(d.bezDrucker->text(), QStringLiteral("Typ: Laser\n\nOrt: Büro 2"));
        d.CheckSichern->setChecked(true);
        d.befOk_Click();
        // Confirming switches the current printer; with the save box checked, the name is stored
        // too.
        QCOMPARE(Printer().DeviceName(), QStringLiteral("Laser"));
        QCOMPARE(lesen("Dorvel_Terminliste", "Drucker"), QStringLiteral("Laser"));

        PrinterSet z;
        z.show();
        QVERIFY(QTest::qWaitForWindowExposed(&z));
        // Each double-click toggles the stored flag and reports it in a box; the second one sets
        // it back to 1.
        QTest::mouseDClick(z.bezDrucker, Qt::LeftButton);
        QCOMPARE(lesen("Allgemein", "Druckerauswahl"), QStringLiteral("0"));
        QCOMPARE(boxen.value(0), QStringLiteral("Drucker-Auswahl deaktiviert|Die Druckerauswahl beim nächsten Aufruf deaktiviert."));
        QVERIFY(z.ComboDrucker->isEnabled()); // takes effect at the next opening
        QTest::mouseDClick(z.bezDrucker, Qt::LeftButton);
        QCOMPARE(lesen("Allgemein", "Druckerauswahl"), QStringLiteral("1"));
        QCOMPARE(boxen.value(1), QStringLiteral("Drucker-Auswahl aktiviert|Die Druckerauswahl beim nächsten Aufruf aktiviert."));
    }

    // Locks set before showing: one copy, and both orientations.
    void sperren()
    {
        preset("[Dorvel_Terminliste]\r\nAnzahl=4\r\n");
        PrinterSet d;
        // Locks set before show are applied when the dialog is shown. The disabled copy count
        // returns to one copy despite Anzahl=4, its label and picture are disabled, and disabling
        // one orientation disables the other.
        d.ComboAnzahl->setEnabled(false);
        d.optAusrichtung[0]->setEnabled(false);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.ComboAnzahl->currentIndex(), 0);
        QVERIFY(!d.bezAnzahl->isEnabled());
        QVERIFY(!d.ImageAnzahl->isEnabled());
        QVERIFY(!d.optAusrichtung[1]->isEnabled());
    }

    // The protocol helper: preset name, caption, options, and what it hands back.
    void druckDialog()
    {
        // The caption becomes "Drucken - ", then this title, then, after a comma, the caption
        // passed to DruckDialog.
        platform::setApplicationTitle(QStringLiteral("Dorvel"));
        preset("[Dorvel_Terminsuche]\r\nRandX=15\r\nRandY=20\r\nAnzahl=2\r\nAusrichtung=1\r\n");
        QString titel;
        bool markierung = false, eineKopie = false;
        // The handler takes the place of running the dialog: it receives the built dialog, reads
        // its state and confirms it.
        setDruckDialogHandler([&](PrinterSet &d) {
            titel = d.windowTitle();
            markierung = d.optBereich[1]->isEnabled();
            eineKopie = !d.ComboAnzahl->isEnabled();
            d.befOk_Click();
        });
        // markierungMoeglich enables the option to print only the marked part.
        DruckDialogOptionen o;
        o.markierungMoeglich = true;
        // The preset values map into the result. RandX=15 gives 1.5 cm, RandY=20 gives 2.0 cm,
        // Anzahl index 2 gives 3 copies, and Ausrichtung=1 gives landscape with printer
        // orientation 2.
        const DruckWahl w = DruckDialog(nullptr, QStringLiteral("Dorvel_Terminsuche"), QStringLiteral("Terminsuche"), o);
        // DruckDialog sets the preset name it is given, so the dialog reads Dorvel_Terminsuche.
        QCOMPARE(PresetName(), QStringLiteral("Dorvel_Terminsuche"));
        QCOMPARE(titel, QStringLiteral("Drucken - Dorvel, Terminsuche"));
        QVERIFY(markierung);
        QVERIFY(!eineKopie);
        QVERIFY(!w.abgebrochen);
        QCOMPARE(w.links, 1.5);
        QCOMPARE(w.oben, 2.0);
        QCOMPARE(w.exemplare, 3);
        QVERIFY(!w.hochformat);
        QCOMPARE(Printer().Orientation(), 2);

        // A cancel inside the handler comes back as abgebrochen.
        setDruckDialogHandler([](PrinterSet &d) { d.befAbbrechen_Click(); });
        QVERIFY(DruckDialog(nullptr, QStringLiteral("Dorvel_Terminsuche")).abgebrochen);

        // Unattended runs confirm at once.
        setDruckDialogHandler({});
        // With QUENDRA_DIALOGE=auto and no handler, the dialog is confirmed without being shown,
        // still with the preset's values.
        qputenv("QUENDRA_DIALOGE", "auto");
        const DruckWahl a = DruckDialog(nullptr, QStringLiteral("Dorvel_Terminsuche"));
        QVERIFY(!a.abgebrochen);
        QCOMPARE(a.exemplare, 3);
    }
};

QTEST_MAIN(TstPrinterSet)
#include "tst_printerset.moc"
