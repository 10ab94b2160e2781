// The settings dialog driven offscreen over a stand-in of the entry window's controls.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/gui/kombifelder.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "dialogs/gui/setup.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

class TstSetup : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    std::unique_ptr<QWidget> haupt;
    QListWidget *liste = nullptr;
    QComboBox *adressen = nullptr, *vorgaben = nullptr;
    QStringList eingaben; // answers of the input boxes in turn
    QList<QString> boxen;

    // Builds the window reference again on each call from the current members, which init
    // recreates for every test.
    SetupFenster fenster() const { return SetupFenster{haupt.get(), liste, adressen, vorgaben}; }
    // Reads a saved key, from the Dorvel section unless another is given.
    QString wert(const char *schluessel, const char *abschnitt = "Dorvel") const
    {
        return inst->setting(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel));
    }
    // Lists the ticked feed files in list order. An empty result means nothing is ticked.
    QStringList dci(Setup &d) const
    {
        QStringList an;
        for (int i = 0; i < d.ListDCI->count(); ++i)
            if (d.ListDCI->item(i)->checkState() == Qt::Checked)
                an << d.ListDCI->item(i)->text();
        return an;
    }

private slots:
    void initTestCase()
    {
        // KombifelderEinrichten is called once for the whole run, before any dialog exists.
        platform::setProgramName(QStringLiteral("dorvelin"));
        // Combo boxes behave as in the programs: typed text is not completed.
        KombifelderEinrichten();
    }

    void init()
    {
        // The user name is written before any dialog opens. benutzername expects "Testerin" to
        // survive an empty answer, and the message header offers it resolved.
        inst = std::make_unique<testsupport::Installation>(true);
        inst->activate();
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("User"), QStringLiteral("Testerin"));
        haupt = std::make_unique<QWidget>();
        liste = new QListWidget(haupt.get());
        adressen = new QComboBox(haupt.get());
        adressen->setEditable(true);
        adressen->addItems({QStringLiteral("Alle"), QStringLiteral("Testerin")});
        adressen->setEditText(QStringLiteral("Alle"));
        vorgaben = new QComboBox(haupt.get());
        // These three presets are copied into the dialog's range boxes, which is why KSetBis ends
        // up with three items.
        vorgaben->addItems({QStringLiteral("-"), QStringLiteral("1T"), QStringLiteral("1W")});
        eingaben.clear();
        boxen.clear();
        // Each input box takes the next queued answer, or an empty string, which counts as cancel,
        // once the queue is empty.
        platform::setInputBoxHandler([this](const QString &, const QString &title, const QString &) {
            boxen << title;
            return eingaben.isEmpty() ? QString() : eingaben.takeFirst();
        });
        platform::setMsgBoxHandler([this](const QString &, int flags, const QString &title) {
            boxen << title;
            return platform::defaultAnswer(flags);
        });
    }

    void cleanup()
    {
        SetupEntladen();
        haupt.reset();
    }

    // No settings at all: the defaults are shown, Esc saves them, DCIout from the ticked
    // shipped feed files in reverse list order.
    void vorgabenUndEsc()
    {
        Setup d(fenster());
        QCOMPARE(d.windowTitle(), QStringLiteral("Dorvel - Einstellungen"));
        // Six tabs, opening on the first.
        QCOMPARE(d.SSTab->count(), 6);
        QCOMPARE(d.SSTab->currentIndex(), 0);
        QVERIFY(d.OSetEinmal->isChecked());
        QVERIFY(!d.OSetSound->isChecked());
        QVERIFY(!d.OtxtSound->isEnabled());
        QCOMPARE(d.OTxtRndDat->text(), QStringLiteral("Dorvel.Daz"));
        QCOMPARE(d.KSetVon->currentText(), QStringLiteral("1T"));
        QCOMPARE(d.KSetBis->count(), 3);
        QCOMPARE(d.oKombiPrintLieblings->currentText(), QStringLiteral("Kalenderblatt"));
        QCOMPARE(d.oSliderMeldSize->value(), 15);
        QCOMPARE(d.TSetUT->text(), QStringLiteral("1"));
        // The header combo holds the template with {User} and also offers it resolved with the
        // stored name.
        QCOMPARE(d.oKombiMsgHead1->currentText(), QStringLiteral("Meldungen für {User}."));
        QVERIFY(d.oKombiMsgHead1->findText(QStringLiteral("Meldungen für Testerin.")) >= 0);
        QCOMPARE(d.oKombiListeAutoPrint->itemText(0), QStringLiteral("-"));
        QCOMPARE(d.oKombiListeAutoPrint->count(), 8);
        QVERIFY(d.KSetStadt->count() > 50);
        // No city is selected until one is picked.
        QCOMPARE(d.KSetStadt->currentIndex(), -1);
        QCOMPARE(dci(d), (QStringList{QStringLiteral("Astro.dci"), QStringLiteral("Feiertag.dci")}));

        d.show();
        // Escape closes the dialog and still saves. With no settings at all, the defaults shown
        // are written.
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(wert("AusgabeNurEinmal"), QStringLiteral("1"));
        QCOMPARE(wert("Tagespäter"), QStringLiteral("-"));
        // The ticked files are written in reverse list order, each followed by "*": Astro.dci,
        // Feiertag.dci gives "Feiertag.dci*Astro.dci*".
        QCOMPARE(wert("DCIout"), QStringLiteral("Feiertag.dci*Astro.dci*"));
        QCOMPARE(wert("InfoAstro"), QStringLiteral("1"));
        QCOMPARE(wert("UT", "Allgemein"), QStringLiteral("1"));
        QCOMPARE(wert("TxtEingabeGr"), QStringLiteral("15"));
        QCOMPARE(wert("Lieblingsausdruck"), QStringLiteral("1"));
        // A key that never existed is not created.
        QVERIFY(!testsupport::readFile(inst->win + QStringLiteral("/Quendra.ini")).contains("Zeitzone"));
    }

    void gespeicherteWerte()
    {
        // The ini is written in Cp1252 because some key names contain umlauts.
        testsupport::writeFile(inst->win + QStringLiteral("/Quendra.ini"),
                               platform::toCp1252(u"[Dorvel]\r\nSound=1\r\nSoundFile=klingel.wav\r\nZufallsTermine=0\r\n"
                                                  u"TxtEingabeGr=80\r\nLieblingsausdruck=0\r\nDCIout=astro_mond-infos.dci*"
                                                  u"Alt.dci\r\nZeitzone=MEZ\r\nTagefrüher=9T\r\n[Allgemein]\r\nUT=5.5\r\n"));
        Setup d(fenster());
        QVERIFY(d.OtxtSound->isEnabled());
        QCOMPARE(d.OtxtSound->text(), QStringLiteral("klingel.wav"));
        QVERIFY(!d.OTxtRndDat->isEnabled());
        // A stored size of 80 is shown as 50, so the slider holds values to a maximum of 50, and
        // 50 is saved.
        QCOMPARE(d.oSliderMeldSize->value(), 50);
        QCOMPARE(d.oKombiPrintLieblings->currentIndex(), 0);
        QCOMPARE(d.KSetVon->currentText(), QStringLiteral("9T"));
        QCOMPARE(d.TSetUT->text(), QStringLiteral("5.5"));
        // A file not in the list, Alt.dci, is dropped. The other keeps the list's own spelling.
        QCOMPARE(dci(d), QStringList{QStringLiteral("Astro_Mond-Infos.dci")});
        d.BefOk->click();
        QCOMPARE(wert("UT", "Allgemein"), QStringLiteral("5.5"));
        QCOMPARE(wert("TxtEingabeGr"), QStringLiteral("50"));
        QCOMPARE(wert("DCIout"), QStringLiteral("Astro_Mond-Infos.dci*"));
        // An existing Zeitzone key is not removed but overwritten with a note that it may be
        // deleted.
        QCOMPARE(wert("Zeitzone"), QStringLiteral("Eintrag kann gelöscht werden!"));
        QCOMPARE(wert("Tagefrüher"), QStringLiteral("9T"));
    }

    void ortUndKeineAstroHinweise()
    {
        Setup d(fenster());
        const int wien = d.KSetStadt->findText(QStringLiteral("Wien"), Qt::MatchStartsWith);
        QVERIFY(wien >= 0);
        // Picking a city fills the name, the coordinates and the time offset from its entry.
        d.KSetStadt_Click(wien);
        QCOMPARE(d.TSetOrt->text(), QStringLiteral("Wien"));
        QCOMPARE(d.TSetBreite->text(), QStringLiteral("48.12"));
        QCOMPARE(d.TSetLaenge->text(), QStringLiteral("16.22"));
        QCOMPARE(d.TSetUT->text(), QStringLiteral("1"));

        for (int i = 0; i < d.ListDCI->count(); ++i)
            d.ListDCI->item(i)->setCheckState(Qt::Checked);
        // After every file is ticked, the no-astro button unticks moon, sun, automatic summer time
        // and every Astro file, but leaves the holiday file ticked.
        d.befNoAstro->click();
        QVERIFY(!d.OSetMond->isChecked());
        QVERIFY(!d.OSetSonne->isChecked());
        QVERIFY(!d.oMESZauto->isChecked());
        QVERIFY(!dci(d).contains(QStringLiteral("Astro.dci")));
        QVERIFY(!dci(d).contains(QStringLiteral("Astro_Mond-Infos.dci")));
        QVERIFY(dci(d).contains(QStringLiteral("Feiertag.dci")));
        // Nothing is written before the dialog closes.
        QVERIFY(wert("Mondphase").isEmpty());
        d.BefOk->click();
        QCOMPARE(wert("OrtsName", "Allgemein"), QStringLiteral("Wien"));
        QCOMPARE(wert("NordBreite"), QStringLiteral("48.12"));
        QCOMPARE(wert("Mondphase"), QStringLiteral("0"));
        QCOMPARE(wert("InfoAstro"), QStringLiteral("0"));
    }

    void adressenInsHauptfenster()
    {
        Setup d(fenster());
        QCOMPARE(d.KSetAdresse->count(), 2);
        // Adding "alle" creates no entry, so a name equal to an existing one apart from case is
        // not added again.
        d.KSetAdresse->setEditText(QStringLiteral("alle"));
        d.BefAdrEdit[1]->click();
        QCOMPARE(d.KSetAdresse->count(), 2);
        QCOMPARE(d.KSetAdresse->currentText(), QStringLiteral("alle"));
        // The name is cut to 7 characters, so "  bertram" becomes "  bertr". It is stored trimmed
        // with a capital, as "Bertr", and the box is cleared.
        d.KSetAdresse->setEditText(QStringLiteral("  bertram"));
        d.BefAdrEdit[1]->click();
        QCOMPARE(d.KSetAdresse->itemText(1), QStringLiteral("Bertr"));
        QCOMPARE(d.KSetAdresse->currentText(), QString());
        d.KSetAdresse->setEditText(QStringLiteral("ALLE"));
        // Removing "ALLE" deletes the entry "Alle" regardless of case.
        d.BefAdrEdit[0]->click();
        QCOMPARE(d.KSetAdresse->count(), 2);
        // The name is cut to 7 characters first, so it no longer equals the entry.
        d.KSetAdresse->setEditText(QStringLiteral("testerin"));
        d.BefAdrEdit[0]->click();
        QCOMPARE(d.KSetAdresse->count(), 2);
        QCOMPARE(d.KSetAdresse->currentText(), QStringLiteral("testerin"));
        d.BefOk->click();
        QCOMPARE(adressen->count(), 2);
        QCOMPARE(adressen->itemText(0), QStringLiteral("Bertr"));
        QCOMPARE(adressen->itemText(1), QStringLiteral("Testerin"));
        // The entry window's own text stays.
        QCOMPARE(adressen->currentText(), QStringLiteral("Alle"));
    }

    void benutzername()
    {
        Setup d(fenster());
        // The first answer is empty and leaves the name unchanged. The second is saved at once,
        // before OK.
        eingaben << QString() << QStringLiteral("Maria Muster");
        d.befUserName->click();
        QCOMPARE(wert("User", "Allgemein"), QStringLiteral("Testerin"));
        d.befUserName->click();
        QCOMPARE(wert("User", "Allgemein"), QStringLiteral("Maria Muster"));
        QCOMPARE(boxen, (QStringList{QStringLiteral("Benutzername"), QStringLiteral("Benutzername")}));
    }

    // A key changed through the expert editor while the dialog is open survives its close;
    // the keys the user changed in the dialog keep the user's values.
    void spezialWirdUebernommen()
    {
        Setup d(fenster());
        QVERIFY(d.oMESZauto->isChecked());
        d.OSetEinmal->setChecked(false);
        // The expert editor's answer names section, key and value. The open dialog reflects the
        // change immediately, while the user's own change to OSetEinmal is kept on OK.
        eingaben << QStringLiteral(";Dorvel;MESZ;0");
        d.befSetupSpeziell->click();
        QVERIFY(!d.oMESZauto->isChecked());
        QVERIFY(!d.OSetEinmal->isChecked());
        d.BefOk->click();
        QCOMPARE(wert("MESZ"), QStringLiteral("0"));
        QCOMPARE(wert("AusgabeNurEinmal"), QStringLiteral("0"));
    }

    void dateiWahl()
    {
        QStringList gefragt;
        // The pickers are shared hooks that tests can replace. The old one is put back at the end.
        auto &w = Setup::waehler();
        const auto alt = w.datei;
        w.datei = [&](QWidget *, const QString &titel, const QString &start, const QString &filter) {
            gefragt << titel + u'|' + start + u'|' + filter;
            return inst->app + QStringLiteral("/Dorvelol.wav");
        };
        Setup d(fenster());
        d.befSuchSnd->click(); // melody box off: nothing happens
        QVERIFY(gefragt.isEmpty());
        d.OSetSound->setChecked(true);
        d.befSuchSnd->click();
        // The first question starts with an empty path. The next starts at the file chosen before.
        QCOMPARE(gefragt, QStringList{QStringLiteral("Wählen Sie eine Tondatei||Ton (*.wav)")});
        QCOMPARE(d.OtxtSound->text(), inst->app + QStringLiteral("/Dorvelol.wav"));
        d.befSuchSnd->click();
        QCOMPARE(gefragt.last(), QStringLiteral("Wählen Sie eine Tondatei|") + inst->app + QStringLiteral("/Dorvelol.wav|Ton (*.wav)"));
        d.OSetRndDat->setChecked(true);
        w.datei = [&](QWidget *, const QString &titel, const QString &, const QString &filter) {
            gefragt << titel + u'|' + filter;
            // An empty return means cancel, and the field keeps its previous name.
            return QString();
        };
        d.befSuchRnd->click();
        QCOMPARE(gefragt.last(), QStringLiteral("Wählen Sie eine Zufalls-Termin-Datei|Zufallstermine (*.daz);;Wortlisten (*.bib);;Alles (*)"));
        QCOMPARE(d.OTxtRndDat->text(), QStringLiteral("Dorvel.Daz"));
        w.datei = alt;
    }

    void schriftUndFarben()
    {
        auto &w = Setup::waehler();
        const auto altFarbe = w.farbe;
        const auto altSchrift = w.schrift;
        // An invalid colour or false from the font picker means cancel. The second half of the
        // test checks that the list stays unchanged then.
        w.farbe = [](QWidget *, const QColor &) { return QColor(Qt::yellow); };
        w.schrift = [](QWidget *, QFont &f, QColor &c) {
            f.setFamily(QStringLiteral("Liberation Mono"));
            f.setPointSize(14);
            f.setUnderline(true);
            c = Qt::red;
            return true;
        };
        Setup d(fenster());
        d.befHintergrund->click();
        QCOMPARE(liste->palette().color(QPalette::Base), QColor(Qt::yellow));
        d.BefSchrift->click();
        QCOMPARE(liste->font().pointSize(), 14);
        QVERIFY(liste->font().underline());
        QCOMPARE(liste->palette().color(QPalette::Text), QColor(Qt::red));
        // Cancel leaves the list as it was.
        w.farbe = [](QWidget *, const QColor &) { return QColor(); };
        w.schrift = [](QWidget *, QFont &, QColor &) { return false; };
        d.befHintergrund->click();
        d.BefSchrift->click();
        QCOMPARE(liste->palette().color(QPalette::Base), QColor(Qt::yellow));
        QCOMPARE(liste->font().pointSize(), 14);
        w.farbe = altFarbe;
        w.schrift = altSchrift;
    }

    // The real font dialog offers sizes from 4 to 25 points and hands back font and colour
    // only when confirmed.
    void schriftDialog()
    {
        // Schedules a click 50 ms ahead, on the button of the dialog titled "Schriftart". It must
        // be armed before the blocking call opens that dialog.
        auto bestaetigen = [](QDialogButtonBox::StandardButton knopf) {
            QTimer::singleShot(50, [knopf] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (w->isVisible() && w->windowTitle() == QLatin1String("Schriftart"))
                        w->findChild<QDialogButtonBox *>()->button(knopf)->click();
            });
        };
        QFont f(QStringLiteral("Liberation Sans"), 40);
        f.setItalic(true);
        QColor c(Qt::blue);
        bestaetigen(QDialogButtonBox::Cancel);
        // Cancel returns false and leaves the font untouched at 40 points.
        QVERIFY(!Setup::waehler().schrift(nullptr, f, c));
        QCOMPARE(f.pointSize(), 40);
        bestaetigen(QDialogButtonBox::Ok);
        QVERIFY(Setup::waehler().schrift(nullptr, f, c));
        // Confirmed, 40 points is clamped to the maximum of 25. Italic and the colour passed in
        // are kept.
        QCOMPARE(f.pointSize(), 25);
        QVERIFY(f.italic());
        QCOMPARE(c, QColor(Qt::blue));
    }

    // A name typed into the font dialog's name box: an existing family, the first one in the
    // list that begins with it, or the font kept; confirmed by Ok or by Enter in the box.
    void schriftName_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("familie");
        QTest::newRow("Anfang, Ok") << "DejaVu Se" << false << "DejaVu Serif";
        QTest::newRow("Anfang, Enter") << "DejaVu Se" << true << "DejaVu Serif";
        QTest::newRow("Anfang klein") << "liberation se" << false << "Liberation Serif";
        QTest::newRow("ganzer Name klein") << "liberation mono" << false << "Liberation Mono";
        QTest::newRow("kein Name, Ok") << "Gibtsnicht" << false << "Liberation Sans";
        QTest::newRow("kein Name, Enter") << "Gibtsnicht" << true << "Liberation Sans";
    }
    void schriftName()
    {
        QFETCH(QString, getippt);
        QFETCH(bool, enter);
        QFETCH(QString, familie);
        // A row needs both the expected family and the starting font installed, or its outcome
        // would depend on the machine.
        const QStringList vorhanden = QFontDatabase::families();
        for (const QString &f : {familie, QStringLiteral("Liberation Sans")})
            if (!vorhanden.contains(f))
                QSKIP(qPrintable(f + QStringLiteral(" is not installed")));
        // A repeating 20 ms timer polls until the font dialog is the active modal window. getan
        // makes it type only once.
        QTimer tipper;
        bool getan = false;
        QObject::connect(&tipper, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (getan || !d || d->windowTitle() != QLatin1String("Schriftart") || !d->isVisible())
                return;
            getan = true;
            // The first combo box in the dialog is taken as the name box, and the name replaces
            // its whole text.
            auto *name = d->findChild<QComboBox *>();
            name->lineEdit()->selectAll();
            QTest::keyClicks(name->lineEdit(), getippt);
            if (enter)
                QTest::keyClick(name->lineEdit(), Qt::Key_Return);
            // Enter may already have closed the dialog. OK is clicked only if it is still visible.
            if (d->isVisible())
                d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        tipper.start(20);
        QFont f(QStringLiteral("Liberation Sans"), 12);
        QColor c(Qt::black);
        QVERIFY(Setup::waehler().schrift(nullptr, f, c));
        QVERIFY(getan);
        QCOMPARE(f.family(), familie);
        // Only the family changes, and the size stays at 12.
        QCOMPARE(f.pointSize(), 12);
    }

    void einzugsDateien()
    {
        QString programm;
        QStringList argumente;
        const auto alt = platform::setProgrammStarter([&](const QString &p, const QStringList &a, const QString &) {
            programm = p;
            argumente = a;
            return true;
        });
        Setup d(fenster());
        const int astro = d.ListDCI->row(d.ListDCI->findItems(QStringLiteral("Astro.dci"), Qt::MatchExactly).first());
        // A single click shows the file's description. A double-click opens the file's full path
        // in the app folder.
        d.ListDCI_Click(astro);
        QVERIFY(d.bezDCIInfo->text().startsWith(QStringLiteral("Astronomische Ereignisse")));
        d.ListDCI_DblClick(astro);
        QCOMPARE(argumente.last(), inst->app + QStringLiteral("/Astro.dci"));
        QVERIFY(!programm.isEmpty());
        platform::setProgrammStarter(alt);
    }

    // Ok only hides: the next opening shows the controls as left, on the tab last shown;
    // the close box saves and unloads, so the next opening reads the settings afresh.
    void zweitesOeffnen()
    {
        QPointer<Setup> erster;
        QTimer::singleShot(0, this, [&] {
            erster = haupt->findChild<Setup *>();
            QVERIFY(erster);
            erster->SSTab->setCurrentIndex(3);
            erster->TSetOrt->setText(QStringLiteral("Irgendwo"));
            erster->BefOk->click();
        });
        SetupZeigen(fenster());
        // OK saves at once, before SetupZeigen returns.
        QCOMPARE(wert("OrtsName", "Allgemein"), QStringLiteral("Irgendwo"));
        // The key is changed behind the dialog's back. The second opening reuses the hidden dialog
        // and still shows the old text, because it does not read the ini again.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("OrtsName"), QStringLiteral("Anderswo"));

        QTimer::singleShot(0, this, [&] {
            Setup *zweiter = haupt->findChild<Setup *>();
            QCOMPARE(zweiter, erster.data());
            QCOMPARE(zweiter->SSTab->currentIndex(), 3);
            QCOMPARE(zweiter->TSetOrt->text(), QStringLiteral("Irgendwo"));
            zweiter->close();
        });
        // The close box saves and schedules deletion. Deferred deletes are processed so the
        // guarded pointer becomes null.
        SetupZeigen(fenster());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!erster);
        // The close wrote the dialog's "Irgendwo" over "Anderswo".
        QCOMPARE(wert("OrtsName", "Allgemein"), QStringLiteral("Irgendwo"));

        QTimer::singleShot(0, this, [&] {
            Setup *dritter = haupt->findChild<Setup *>();
            QVERIFY(dritter);
            // A fresh dialog opens on the first tab and reads the settings again.
            QCOMPARE(dritter->SSTab->currentIndex(), 0);
            QCOMPARE(dritter->TSetOrt->text(), QStringLiteral("Irgendwo"));
            dritter->TSetOrt->setText(QStringLiteral("Beim Ende"));
            // Hiding leaves the dialog loaded, so closing the entry window writes its keys once
            // more.
            dritter->hide();
        });
        SetupZeigen(fenster());
        // Still loaded when the entry window closes: the keys are written once more.
        haupt->close();
        QCOMPARE(wert("OrtsName", "Allgemein"), QStringLiteral("Beim Ende"));
    }
};

QTEST_MAIN(TstSetup)
#include "tst_setup.moc"
