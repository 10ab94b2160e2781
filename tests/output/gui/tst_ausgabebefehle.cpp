// The output window's commands around the day output: the random message and the
// automatic print on the first tick, saving, the double-click on the output, starting the
// entry program and the dialing dialog.
#include "base/clock.h"
#include "base/codec.h"
#include "base/gui/drucker.h"
#include "base/gui/printerset.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "output/gui/ausgabefenster.h"
#include "output/gui/telewahlfenster.h"
#include "ptymodem.h"
#include "rules/zufall.h"
#include "terminfixture.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Tuesday, 1 May 2001, week 18.
const QDateTime kJetzt(QDate(2001, 5, 1), QTime(9, 30));

QString zeile(const QString &datum, const QString &meldung)
{
    return testsupport::terminzeile(datum, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), meldung);
}

} // namespace

class TstAusgabebefehle : public QObject
{
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;
    int sofortEnden = 0;
    std::function<void()> beiEnde;
    QDateTime uhr = kJetzt;
    QStringList boxen;
    std::function<void(const QString &)> beiBox;
    QStringList starts;
    QStringList links;
    QString eingabe;
    std::function<void()> beiStart;

    void schreiben(const QString &schluessel, const QString &wert, const QString &abschnitt = "Dorvel")
    {
        IniSchreiben(QString(), abschnitt, schluessel, wert);
    }
    QString lesen(const QString &schluessel, const QString &abschnitt = "Dorvel")
    {
        return IniLesen(QString(), abschnitt, schluessel, "<fehlt>");
    }
    void programm(const QString &pfad)
    {
        testsupport::writeFile(pfad, "#!/bin/sh\n");
        QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Puts the cursor into the first occurrence of the word and double-clicks there.
    void doppelklick(Ausgabefenster &f, const QString &wort)
    {
        const qsizetype pos = f.Text->toPlainText().indexOf(wort);
        QVERIFY(pos >= 0);
        QTextCursor c = f.Text->textCursor();
        c.setPosition(int(pos + 1));
        const QPoint punkt = f.Text->cursorRect(c).center();
        QTest::mouseDClick(f.Text->viewport(), Qt::LeftButton, Qt::NoModifier, punkt);
    }

private slots:
    void initTestCase()
    {
        platform::setProgramName("dorvel");
        platform::setClock([this] { return uhr; });
        setSofortEndeHandler([this](int) {
            ++sofortEnden;
            if (beiEnde)
                beiEnde();
        });
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &titel) {
            boxen << titel + ": " + text;
            if (beiBox)
                beiBox(text);
            return platform::defaultAnswer(flags);
        });
        platform::setInputBoxHandler([this](const QString &, const QString &, const QString &) { return eingabe; });
        platform::setProgrammStarter([this](const QString &p, const QStringList &a, const QString &) {
            starts << (QStringList{p} + a).join('|');
            if (beiStart)
                beiStart();
            return true;
        });
        platform::setUrlOeffner([this](const QUrl &url) {
            links << url.toString();
            return true;
        });
        ZufallsquelleSetzen([] { return 0.0; });
    }
    void cleanupTestCase()
    {
        ZufallsquelleSetzen({});
        setDruckDialogHandler({});
    }
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        QDir::setCurrent(inst->root.path());
        testsupport::writeFile(inst->app + "/DudUvuvi.ini",
                               ("[Ordner]\r\nDirData=" + inst->daten + "\r\n[Allgemein]\r\nNoInstanceWatch=1\r\n").toLocal8Bit());
        schreiben("User", "Anna", "Allgemein");
        schreiben("LänderHinweis", "0", "Allgemein");
        schreiben("DorvelAutoEnde", "600");
        schreiben("DCIout", "");
        schreiben("Sonnenzeit", "0");
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl",
                               ("..Dorvelin 4.100000\r\n" + zeile("20010501", "Zahnarzt www.example.org Tel. 040/123 45") +
                                "\r\n")
                                   .toLatin1());
        sofortEnden = 0;
        beiEnde = nullptr;
        uhr = kJetzt;
        boxen.clear();
        beiBox = nullptr;
        starts.clear();
        links.clear();
        beiStart = nullptr;
        NurLesenSetzen(false);
    }

    void commandsThere()
    {
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        for (const char *name : {"PulSpeichern", "mnuPrgDorvelin", "mnuTeleWählen", "PulEnde"})
            QVERIFY2(f.aktion(name)->isEnabled(), name);
        for (int i : {0, 2, 54, 65})
            QVERIFY(f.befSymbol(i)->isEnabled());
        // Read-only mode: no saving and no entry program by menu or button; dialing stays.
        testsupport::writeFile(inst->root.path() + "/READONLY.TXT", "Nur lesen");
        AusgabeSchalter nochmal;
        nochmal.n = true;
        Ausgabefenster g(nochmal);
        QVERIFY(g.Form_Load());
        QVERIFY(!g.aktion("PulSpeichern")->isEnabled());
        QVERIFY(!g.aktion("mnuPrgDorvelin")->isEnabled());
        QVERIFY(!g.befSymbol(2)->isEnabled());
        QVERIFY(!g.befSymbol(54)->isEnabled());
        QVERIFY(g.aktion("mnuTeleWählen")->isEnabled());
        QVERIFY(g.befSymbol(65)->isEnabled());
        QFile::remove(inst->root.path() + "/READONLY.TXT");
    }

    void firstTickWithRandomMessageAndAutoPrint()
    {
        QStringList saetze{"..Zum Nachdenken"};
        for (int i = 2; i <= 12; ++i)
            saetze << QStringLiteral("Satz %1").arg(i);
        testsupport::writeFile(inst->app + "/Dorvel.Daz", platform::joinCrLf(saetze));
        schreiben("ZufallsTermine", "1");
        schreiben("TerminAutoPrint2", "di");
        programm(inst->app + "/dorvelin");
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        QString statusBeimStart;
        QString textBeimStart;
        beiStart = [&] {
            statusBeimStart = f.StatusText();
            textBeimStart = f.TextInhalt();
        };
        f.Zeit_Timer();
        // The sentence of the day comes between the output and the end mark.
        const QString erwartet = "Meldungen für Anna.\r\nDienstag, 1. Mai 2001, 18. Woche\r\n" + QString(80, '_') +
                                 "\r\n\r\n*01.05.2001 (Di): Zahnarzt www.example.org Tel. 040/123 45\r\n"
                                 "\r\nZum Nachdenken\r\nSatz 2\r\n\r\n*** Ende ***\r\n";
        QCOMPARE(f.TextInhalt(), erwartet);
        QCOMPARE(lesen("ZufallsTermineZuletzt"), ".0000.0002");
        // The entry program prints once the output is complete.
        QCOMPARE(starts, QStringList{inst->app + "/dorvelin|/autoprint"});
        QCOMPARE(statusBeimStart, "Auto-Print läuft...");
        QCOMPARE(textBeimStart, erwartet);
        QCOMPARE(lesen("AutoPrintZuletzt"), "01.05.2001");
        QCOMPARE(sofortEnden, 0);

        // Saving writes the text as shown, as Windows-1252 with CR LF, and keeps the name.
        QCOMPARE(f.SpeicherName, "Dorvel-20010501.txt");
        eingabe = f.SpeicherName;
        f.aktion("PulSpeichern")->trigger();
        QCOMPARE(testsupport::readFile(inst->root.path() + "/Dorvel-20010501.txt"),
                 platform::toCp1252(erwartet + "\r\n"));
        // Edits in the box are saved too; the toolbar button does the same.
        f.Text->appendPlainText("Notiz");
        eingabe = inst->root.path() + "/zwei.txt";
        QTest::mouseClick(f.befSymbol(2), Qt::LeftButton);
        QCOMPARE(f.SpeicherName, eingabe);
        QVERIFY(testsupport::readFile(eingabe).endsWith("*** Ende ***\r\n\r\nNotiz\r\n"));
    }

    void doubleClickOpensLinks()
    {
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // The web address is taken whole and opened; the output stays.
        doppelklick(f, "example");
        QTRY_COMPARE(links.size(), 1);
        QCOMPARE(links[0], "http://www.example.org");
        QCOMPARE(f.Auswahl(), "www.example.org");
        QVERIFY(starts.isEmpty());
        QCOMPARE(sofortEnden, 0);
        // A word that is no link starts the entry program with it, and the output ends.
        programm(inst->app + "/dorvelin");
        doppelklick(f, "Zahnarzt");
        QTRY_COMPARE(starts.size(), 1);
        QCOMPARE(starts[0], inst->app + "/dorvelin|/GeheZu:Zahnarzt       ");
        QCOMPARE(sofortEnden, 1);
        QCOMPARE(lesen("Dir"), inst->app);
    }

    void entryProgramCommand()
    {
        NurLesenSetzen(false);
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        // A missing entry program is reported and the output stays.
        f.aktion("mnuPrgDorvelin")->trigger();
        QCOMPARE(sofortEnden, 0);
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].startsWith("Termineingabe starten: Die Termineingabe konnte nicht gestartet werden."));
        QVERIFY(starts.isEmpty());
        programm(inst->app + "/dorvelin");
        QTextCursor c = f.Text->textCursor();
        const int pos = int(f.Text->toPlainText().indexOf("Zahnarzt"));
        c.setPosition(pos);
        c.setPosition(pos + 23, QTextCursor::KeepAnchor);
        f.Text->setTextCursor(c);
        QTest::mouseClick(f.befSymbol(54), Qt::LeftButton);
        QCOMPARE(starts, QStringList{inst->app + "/dorvelin|/GeheZu:Zahnarzt www.ex"});
        QCOMPARE(sofortEnden, 1);
    }

    void printing()
    {
        QStringList termine;
        for (int i = 1; i <= 60; ++i)
            termine << zeile("20010501", QStringLiteral("Termin%1 heute").arg(i, 2, 10, QLatin1Char('0')));
        testsupport::writeFile(inst->daten + "/Dorvel.Dvl",
                               ("..Dorvelin 4.100000\r\n" + termine.join("\r\n") + "\r\n").toLatin1());
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        DruckAufzeichnung &aufzeichnung = DruckerAufzeichnen();
        bool markierungFrei = false;
        std::function<void(PrinterSet &)> waehlen;
        setDruckDialogHandler([&](PrinterSet &p) {
            markierungFrei = p.optBereich[1]->isEnabled();
            waehlen(p);
        });

        // Two copies with margins: two jobs, each with the whole output on as many pages as
        // it takes, each page with the footer.
        waehlen = [](PrinterSet &p) {
            p.ComboAnzahl->setCurrentIndex(1);
            p.ComboRandX->setCurrentIndex(15);
            p.ComboRandY->setCurrentIndex(10);
            p.optBereich[0]->setChecked(true);
            p.befOk_Click();
        };
        f.aktion("PulDrucken")->trigger();
        QVERIFY(!markierungFrei);
        QCOMPARE(aufzeichnung.auftraege, 2);
        QCOMPARE(aufzeichnung.beendet, 2);
        QCOMPARE(aufzeichnung.auftragsNamen.first(), "Dorvel_Ausgabe");
        for (int auftrag = 1; auftrag <= 2; ++auftrag) {
            const QList<DruckAufzeichnung::Schritt> schritte = aufzeichnung.textSchritte(auftrag);
            const QString gedruckt = aufzeichnung.texte(auftrag).join(QString());
            for (int i = 1; i <= 60; ++i)
                QVERIFY2(gedruckt.contains(QStringLiteral("Termin%1").arg(i, 2, 10, QLatin1Char('0'))), qPrintable(gedruckt));
            QVERIFY(gedruckt.contains("Ende"));
            int seiten = 0, fusszeilen = 0;
            for (const DruckAufzeichnung::Schritt &s : schritte) {
                seiten = std::max(seiten, s.seite);
                if (s.text.startsWith("Quendras-Dorvel"))
                    ++fusszeilen;
                else
                    QCOMPARE(s.schrift, f.Text->font().family());
            }
            QVERIFY(seiten >= 2);
            QCOMPARE(fusszeilen, seiten);
            // Every page starts at the margins.
            QCOMPARE(schritte.first().x, 1.5);
            QCOMPARE(schritte.first().y, 1.0);
        }

        // Cancelling prints nothing.
        aufzeichnung.leeren();
        waehlen = [](PrinterSet &p) { p.befAbbrechen_Click(); };
        f.aktion("PulDrucken")->trigger();
        QCOMPARE(aufzeichnung.auftraege, 0);

        // A selection of more than three characters can be printed alone.
        QTextCursor c = f.Text->textCursor();
        const int pos = int(f.Text->toPlainText().indexOf("Termin07"));
        c.setPosition(pos);
        c.setPosition(pos + 14, QTextCursor::KeepAnchor);
        f.Text->setTextCursor(c);
        waehlen = [](PrinterSet &p) {
            p.optBereich[1]->setChecked(true);
            p.befOk_Click();
        };
        f.aktion("PulDrucken")->trigger();
        QVERIFY(markierungFrei);
        QCOMPARE(aufzeichnung.auftraege, 1);
        QStringList texte = aufzeichnung.texte(1);
        QVERIFY(texte.last().startsWith("Quendras-Dorvel"));
        texte.removeLast();
        QCOMPARE(texte.join(QString()), "Termin07 heute");

        // Three characters are too few: even with the option stored as chosen, the whole
        // text is printed.
        aufzeichnung.leeren();
        c.setPosition(pos);
        c.setPosition(pos + 3, QTextCursor::KeepAnchor);
        f.Text->setTextCursor(c);
        f.aktion("PulDrucken")->trigger();
        QVERIFY(!markierungFrei);
        QVERIFY(aufzeichnung.texte(1).join(QString()).contains("Termin60"));
    }

    void dialingFromTheOutput()
    {
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        // Notes what the modal dialog shows and closes it.
        QString nummer, anschluss;
        const auto dialogSchliessen = [&] {
            QTimer::singleShot(0, this, [&] {
                auto *d = qobject_cast<Telewahl *>(QApplication::activeModalWidget());
                nummer = d ? d->txtNummer->text() : QStringLiteral("<kein Dialog>");
                if (d) {
                    anschluss = d->kombiModem->currentText();
                    d->kombiModem->setEditText("COM4");
                    d->befAbbrechen_Click();
                }
            });
        };
        // The digits of the selection are proposed.
        QTextCursor c = f.Text->textCursor();
        const int pos = int(f.Text->toPlainText().indexOf("Tel."));
        c.setPosition(pos);
        c.setPosition(pos + 15, QTextCursor::KeepAnchor);
        f.Text->setTextCursor(c);
        dialogSchliessen();
        f.aktion("mnuTeleWählen")->trigger();
        QCOMPARE(nummer, "04012345");
        QCOMPARE(anschluss, "COM2");
        QVERIFY(boxen.isEmpty());
        QCOMPARE(lesen("COM2Dial", "Allgemein"), "COM4");
        // Without digits a hint comes first; the dialog opens all the same.
        schreiben("COM2Dial", "", "Allgemein");
        c.clearSelection();
        f.Text->setTextCursor(c);
        dialogSchliessen();
        QTest::mouseClick(f.befSymbol(65), Qt::LeftButton);
        QCOMPARE(nummer, "");
        QCOMPARE(boxen.size(), 1);
        QVERIFY(boxen[0].startsWith("Telefonnummer wählen: Wenn Sie eine Telefonnummer innerhalb der Terminausgabe "
                                    "markieren"));
    }

    void dialingDialog()
    {
        schreiben("COM2Dial", "C", "Allgemein");
        schreiben("DialString", "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt", "Allgemein");
        {
            Telewahl d;
            QCOMPARE(d.windowTitle(), "Telefonnummer wählen");
            QCOMPARE(d.kombiModem->currentText(), "COM2");
            QCOMPARE(d.kombiString->currentText(), "AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt");
            QCOMPARE(d.kombiModem->itemText(0), QString());
            QCOMPARE(d.kombiModem->itemText(9), "Windows-Wählhilfe");
            QCOMPARE(d.kombiString->count(), 7);
            QVERIFY(d.befWaehlen->isDefault());
            // A check message keeps the dialog open with both buttons usable.
            d.show();
            d.kombiString->setEditText("; nur Kommentar");
            d.txtNummer->setText("123");
            QTest::mouseClick(d.befWaehlen, Qt::LeftButton);
            QCOMPARE(boxen, QStringList{"Telewahl: Bitte legen Sie einen Wählstring fest"});
            QVERIFY(d.isVisible());
            QVERIFY(d.befWaehlen->isEnabled() && d.befAbbrechen->isEnabled());
            // The phone dialer gets the number; the dialog stores its fields and closes.
            d.kombiModem->setEditText("Windows-Wählhilfe");
            d.kombiString->setEditText("AT DT ; Tonwahl");
            d.txtNummer->setText("040 123");
            QTest::mouseClick(d.befWaehlen, Qt::LeftButton);
            QCOMPARE(links, QStringList{"tel:040123"});
            QVERIFY(!d.isVisible());
            QCOMPARE(lesen("COM2Dial", "Allgemein"), "Windows-Wählhilfe");
            QCOMPARE(lesen("DialString", "Allgemein"), "AT DT ; Tonwahl");
        }
        // The close box stores the fields like "&Abbrechen".
        Telewahl d;
        d.show();
        d.kombiModem->setEditText("/dev/ttyUSB1");
        d.close();
        QVERIFY(!d.isVisible());
        QCOMPARE(lesen("COM2Dial", "Allgemein"), "/dev/ttyUSB1");
    }

    // The automatic end that comes while a dialing waits for the modem or while the box
    // asks to pick up the handset hangs up first; one that comes while the dialing hangs up
    // waits for it. When the process ends the modem has had its "ATH0" and the port is
    // closed, its lock file gone.
    void autoEndDuringDialing_data()
    {
        QTest::addColumn<QByteArray>("antwort");
        QTest::addColumn<QString>("endeBei");
        QTest::newRow("waiting for the modem") << QByteArray() << "Wahl";
        QTest::newRow("box to pick up the handset") << QByteArray("\r\nOK\r\n") << "Hinweis";
        QTest::newRow("hanging up") << QByteArray("\r\nOK\r\n") << "Auflegen";
    }
    void autoEndDuringDialing()
    {
        QFETCH(QByteArray, antwort);
        QFETCH(QString, endeBei);
        Ausgabefenster f({});
        QVERIFY(f.Form_Load());
        f.Zeit_Timer();
        // Only the ticks below end the program.
        f.Zeit.stop();
        const auto endeFaellig = [&f, this] {
            uhr = f.EndeZeitpunkt.addSecs(1);
            f.Zeit_Timer();
        };
        const QByteArray wahl = "AT X3 DT0,0401234;\r";
        testsupport::PtyModem modem(antwort, [&](const QByteArray &zeile) {
            if ((endeBei == "Wahl" && zeile + '\r' == wahl) || (endeBei == "Auflegen" && zeile == "ATH0"))
                QMetaObject::invokeMethod(&f, endeFaellig, Qt::QueuedConnection);
        });
        QVERIFY(!modem.geraet().isEmpty());
        beiBox = [&](const QString &text) {
            if (endeBei == "Hinweis" && text.startsWith("Bitte jetzt den Telefonhörer abnehmen"))
                endeFaellig();
        };
        bool aufgelegt = false, gesperrt = true;
        QString sperre;
        beiEnde = [&] {
            // The process ends here: whatever has not happened yet never will.
            if (sofortEnden == 1) {
                aufgelegt = modem.wartenAufEnde(wahl + "ATH0\r", 10000);
                sperre = modem.sperrDateiBeiWahl();
                gesperrt = sperre.isEmpty() || QFile::exists(sperre);
            }
        };

        Telewahl d(&f);
        // The read after the hang-up is long enough for the end to come within it.
        d.zeiten = {20000, 3000, 50};
        d.show();
        d.kombiModem->setEditText(modem.geraet());
        d.kombiString->setEditText("AT X3 DT0, ; Tonwahl mit einer 0 fürs Amt");
        d.txtNummer->setText("040/12 34");
        QTest::mouseClick(d.befWaehlen, Qt::LeftButton);
        QTRY_COMPARE(sofortEnden, 1);
        QVERIFY(aufgelegt);
        QVERIFY(!sperre.isEmpty());
        QVERIFY(!gesperrt);
        // Hung up once; the dialing says nothing more after the end.
        QCOMPARE(modem.empfangen(), wahl + "ATH0\r");
        const QString hinweis = "Telewahl: Bitte jetzt den Telefonhörer abnehmen und ENTER drücken.";
        QCOMPARE(boxen, antwort.isEmpty() ? QStringList() : QStringList{hinweis});
    }
};

QTEST_MAIN(TstAusgabebefehle)
#include "tst_ausgabebefehle.moc"
