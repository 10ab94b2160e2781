// Font-settings strings, the main window's stored place in twips, and switching controls.
#include "base/gui/fenster.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Each test function runs against its own installation from init, so stored window places and
// read-only mode never leak from one test function into the next.
class TstFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

    // Writes straight into Quendra.ini under section Dorvel, so a stored place can be prepared
    // before FensterPositionLaden reads it.
    void schreiben(const QString &schluessel, const QString &wert)
    {
        platform::iniWrite(inst->win + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"), schluessel, wert);
    }
    // Reads the same section back through the installation, so a test sees what
    // FensterPositionSichern stored.
    QString lesen(const QString &schluessel)
    {
        return inst->setting(QStringLiteral("Dorvel"), schluessel);
    }
    // The screen size in twips; the rows below are built from it, and positionGespeichert turns
    // twips back into pixels by dividing by 15.
    static int schirmBreite() { return QGuiApplication::primaryScreen()->geometry().width() * TwipsJePixel; }
    static int schirmHoehe() { return QGuiApplication::primaryScreen()->geometry().height() * TwipsJePixel; }

private slots:
    // Set once, before init builds any installation, so every test function runs under the same
    // program name.
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvel")); }

    // Runs before each test function: the new installation replaces the old one, activate makes
    // this process use it, and read-only mode is cleared because positionSichern switches it.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        NurLesenSetzen(false);
    }

    void schriftAlsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("groesse");
        QTest::addColumn<bool>("fett");
        QTest::addColumn<bool>("kursiv");
        QTest::addColumn<bool>("unterstrichen");
        QTest::addColumn<QColor>("farbe");
        QTest::addColumn<QString>("text");
        // The text is the name, "; ", the whole size, then bold, italic and underline as 0 or -1,
        // then the colour as red + green·256 + blue·65536, each field ending in ";". Here 8.25
        // gives 8 and red (255,0,0) gives 255.
        QTest::newRow("Courier New") << "Courier New" << 8.25 << false << true << true << QColor(255, 0, 0)
                                     << "Courier New; 8;0;-1;-1;255;";
        QTest::newRow("Arial fett") << "Arial" << 10.0 << true << false << false << QColor(0, 0, 0) << "Arial; 10;-1;0;0;0;";
        // The size rounds a half to the even number.
        QTest::newRow("10,5") << "Arial" << 10.5 << false << false << false << QColor(0, 0, 255) << "Arial; 10;0;0;0;16711680;";
        // 11.5 rounds up to 12, while 10.5 above rounds down to 10; the colour (1,2,3) gives 1 +
        // 512 + 196608 = 197121.
        QTest::newRow("11,5") << "Arial" << 11.5 << false << false << false << QColor(1, 2, 3) << "Arial; 12;0;0;0;197121;";
    }

    void schriftAlsText()
    {
        QFETCH(QString, name);
        QFETCH(double, groesse);
        QFETCH(bool, fett);
        QFETCH(bool, kursiv);
        QFETCH(bool, unterstrichen);
        QFETCH(QColor, farbe);
        QFETCH(QString, text);
        QListWidget liste;
        QFont f(name);
        f.setPointSizeF(groesse);
        f.setBold(fett);
        f.setItalic(kursiv);
        f.setUnderline(unterstrichen);
        liste.setFont(f);
        QPalette p = liste.palette();
        p.setColor(QPalette::Text, farbe);
        liste.setPalette(p);
        QCOMPARE(SchriftAlsText(&liste), text);
    }

    void schriftAusText_data()
    {
        QTest::addColumn<QString>("einstellung");
        QTest::addColumn<QString>("was");
        QTest::addColumn<QString>("ergebnis"); // SchriftAlsText afterwards
        // Every row starts from this font, so a field that is not applied shows its value here in
        // the result.
        const QString vorher = QStringLiteral("Arial; 10;0;0;0;0;");
        const QString neu = QStringLiteral("Courier New; 8.6;-1;1;-1;255;");
        // The size 8.6 becomes 9 and an italic field of "1" comes back as -1, so a nonzero field
        // counts as set.
        QTest::newRow("alles leer") << neu << "" << "Courier New; 9;-1;-1;-1;255;";
        QTest::newRow("Alles") << neu << "Alles" << "Courier New; 9;-1;-1;-1;255;";
        // "Farben" takes only the colour: name, size and style stay Arial 10 plain.
        QTest::newRow("Farben") << neu << "Farben" << "Arial; 10;0;0;0;255;";
        QTest::newRow("print") << neu << "print" << "Courier New; 9;-1;-1;-1;0;";
        // The section name is matched without regard to case; "print" and "SCHRIFT" both take the
        // font but keep the earlier colour 0.
        QTest::newRow("Schrift") << neu << "SCHRIFT" << "Courier New; 9;-1;-1;-1;0;";
        // Empty fields change nothing, so the result is the starting font.
        QTest::newRow("sechs leere Felder") << ";;;;;;" << "" << vorher;
        // A name alone replaces only the name; size, style and colour stay those of the starting
        // font.
        QTest::newRow("nur der Name") << "Courier New" << "Alles" << "Courier New; 10;0;0;0;0;";
        // A comma ends the number of the size.
        QTest::newRow("Komma") << "; 12,75;;;;;" << "" << "Arial; 12;0;0;0;0;";
        // A size of 0 is ignored and the size 10 stays.
        QTest::newRow("Groesse 0") << "; 0;;;;;" << "" << vorher;
    }

    void schriftAusText()
    {
        QFETCH(QString, einstellung);
        QFETCH(QString, was);
        QFETCH(QString, ergebnis);
        QLineEdit feld;
        // An empty section name applies everything, giving each row the same known start.
        SchriftAusText(&feld, QStringLiteral("Arial; 10;0;0;0;0;"), QString());
        SchriftAusText(&feld, einstellung, was);
        QCOMPARE(SchriftAlsText(&feld), ergebnis);
    }

    // A colour left to the desktop travels as a system colour and stays the desktop's colour.
    void systemFarbe()
    {
        // With no colour set, a list and a label give different negative colour values, so the
        // value depends on the kind of widget.
        QListWidget liste;
        QLabel bez;
        const QString text = SchriftAlsText(&liste);
        QVERIFY2(text.endsWith(QStringLiteral(";-2147483640;")), qPrintable(text));
        QVERIFY(SchriftAlsText(&bez).endsWith(QStringLiteral(";-2147483630;")));
        QLineEdit feld;
        // An explicit colour first, so applying the system value afterwards must really give the
        // line edit back the application's text colour.
        SchriftAusText(&feld, QStringLiteral("Arial; 10;0;0;0;255;"), QStringLiteral("Farben"));
        SchriftAusText(&feld, text, QStringLiteral("Farben"));
        QCOMPARE(feld.palette().color(QPalette::Text), QApplication::palette(&feld).color(QPalette::Text));
        QVERIFY(SchriftAlsText(&feld).endsWith(QStringLiteral(";-2147483640;")));
        // The low byte is red: 255 is pure red, and (0,128,255) gives 128·256 + 255·65536 =
        // 16744448.
        QCOMPARE(FarbeAusWert(255), QColor(255, 0, 0));
        QCOMPARE(FarbeAlsWert(QColor(0, 128, 255)), qint64(16744448));
    }

    // With no stored keys the size stays and the window is centred: on a 1920×1080 screen a
    // 400×300 window lands at (760, 390).
    void positionOhneSchluessel()
    {
        QMainWindow w;
        w.resize(400, 300);
        FensterPositionLaden(QStringLiteral("Dorvel"), &w);
        QCOMPARE(w.size(), QSize(400, 300));
        const QRect schirm = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(w.pos(), QPoint((schirm.width() - 400) / 2, (schirm.height() - 300) / 2));
    }

    void positionGespeichert_data()
    {
        QTest::addColumn<QString>("hoehe");
        QTest::addColumn<QString>("weite");
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("oben");
        QTest::addColumn<QRect>("erwartet"); // twips; a null rect: maximised
        // Rows show the clamping: a left edge off the screen centres across only, too small a
        // height takes the screen height, too great a width shrinks to the screen, a negative
        // coordinate centres both ways.
        const int sb = schirmBreite(), sh = schirmHoehe();
        QTest::newRow("gespeichert") << "4500" << "6000" << "1500" << "750" << QRect(1500, 750, 6000, 4500);
        QTest::newRow("links zu weit") << "4500" << "9000" << "20000" << "750"
                                       << QRect((sb - 9000) / 2, 750, 9000, 4500);
        QTest::newRow("zu niedrig") << "1500" << "6000" << "0" << "0" << QRect(0, 0, 6000, sh);
        QTest::newRow("zu breit") << "4500" << QString::number(sb + 15) << "0" << "0" << QRect(0, 0, sb, 4500);
        QTest::newRow("negativ") << "4500" << "6000" << "-1" << "-15" << QRect((sb - 6000) / 2, (sh - 4500) / 2, 6000, 4500);
        // Leading digits are read and the rest is ignored: "4500 Twips" gives 4500 and "300x"
        // gives 300.
        QTest::newRow("Text mit Zahl") << "4500 Twips" << "6000" << "300x" << "0" << QRect(300, 0, 6000, 4500);
        QTest::newRow("Bildschirmgroesse") << "1500" << "1999" << "0" << "0" << QRect();
    }

    void positionGespeichert()
    {
        QFETCH(QString, hoehe);
        QFETCH(QString, weite);
        QFETCH(QString, links);
        QFETCH(QString, oben);
        QFETCH(QRect, erwartet);
        schreiben(QStringLiteral("DorvelForm_Höhe"), hoehe);
        schreiben(QStringLiteral("DorvelForm_Weite"), weite);
        schreiben(QStringLiteral("DorvelForm_Links"), links);
        schreiben(QStringLiteral("DorvelForm_Oben"), oben);
        QMainWindow w;
        w.resize(400, 300);
        FensterPositionLaden(QStringLiteral("Dorvel"), &w);
        if (erwartet.isNull()) {
            QVERIFY(w.windowState() & Qt::WindowMaximized);
            return;
        }
        QVERIFY(!(w.windowState() & Qt::WindowMaximized));
        // Twips map to pixels at 15 per pixel, e.g. left 1500 gives x 100.
        QCOMPARE(w.frameGeometry(), QRect(erwartet.x() / 15, erwartet.y() / 15, erwartet.width() / 15, erwartet.height() / 15));
    }

    void positionSichern()
    {
        QMainWindow w;
        w.setGeometry(50, 40, 420, 310);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taken after the window is exposed, when the frame position is known.
        const QRect r = w.frameGeometry();
        FensterPositionSichern(QStringLiteral("Dorvelin"), &w);
        // Inner size and outer top left: the frame is unknown before a window is shown.
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Höhe")), QString::number(w.height() * 15));
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Weite")), QString::number(w.width() * 15));
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Links")), QString::number(r.x() * 15));
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Oben")), QString::number(r.y() * 15));

        // The next start gets the same window, and saving it again changes nothing
        // (the window must not grow by its frame at every start).
        const QStringList gesichert{lesen(QStringLiteral("DorvelinForm_Höhe")), lesen(QStringLiteral("DorvelinForm_Weite")),
                                    lesen(QStringLiteral("DorvelinForm_Links")), lesen(QStringLiteral("DorvelinForm_Oben"))};
        QMainWindow zweites;
        // Loading into a fresh window and saving it again must reproduce the stored strings
        // exactly.
        FensterPositionLaden(QStringLiteral("Dorvelin"), &zweites);
        zweites.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zweites));
        QCOMPARE(zweites.size(), w.size());
        FensterPositionSichern(QStringLiteral("Dorvelin"), &zweites);
        QCOMPARE((QStringList{lesen(QStringLiteral("DorvelinForm_Höhe")), lesen(QStringLiteral("DorvelinForm_Weite")),
                              lesen(QStringLiteral("DorvelinForm_Links")), lesen(QStringLiteral("DorvelinForm_Oben"))}),
                 gesichert);
        zweites.hide();

        // Maximised: the screen's size, so the next start maximises again.
        w.showMaximized();
        // Maximised stores the screen height in twips, which FensterPositionLaden then turns into
        // a maximised window.
        FensterPositionSichern(QStringLiteral("Dorvelin"), &w);
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Höhe")), QString::number(schirmHoehe()));
        QMainWindow drittes;
        FensterPositionLaden(QStringLiteral("Dorvelin"), &drittes);
        QVERIFY(drittes.windowState() & Qt::WindowMaximized);

        // Read-only mode and a minimised window store nothing.
        schreiben(QStringLiteral("DorvelinForm_Höhe"), QStringLiteral("1234"));
        NurLesenSetzen(true);
        // Shown normal, so read-only mode alone is why nothing is stored.
        w.showNormal();
        FensterPositionSichern(QStringLiteral("Dorvelin"), &w);
        NurLesenSetzen(false);
        // Read-only is off again, so here it is the minimised state alone that must keep the
        // stored value 1234.
        w.showMinimized();
        FensterPositionSichern(QStringLiteral("Dorvelin"), &w);
        QCOMPARE(lesen(QStringLiteral("DorvelinForm_Höhe")), QStringLiteral("1234"));
    }

    void steuerelementeFreigeben()
    {
        QWidget fenster;
        auto *lay = new QVBoxLayout(&fenster);
        auto *knopf = new QPushButton(QStringLiteral("Ok"));
        auto *vorherAus = new QCheckBox(QStringLiteral("aus"));
        vorherAus->setEnabled(false);
        auto *bleibt = new QPushButton(QStringLiteral("Abbrechen"));
        bleibt->setProperty("Tag", QStringLiteral("NoDisable"));
        auto *rahmen = new QGroupBox(QStringLiteral("Rahmen"));
        auto *innen = new QLineEdit;
        (new QVBoxLayout(rahmen))->addWidget(innen);
        auto *kombi = new QComboBox;
        kombi->setEditable(true);
        for (QWidget *w : std::initializer_list<QWidget *>{knopf, vorherAus, bleibt, rahmen, kombi})
            lay->addWidget(w);

        // Disabling reaches the group box's inner field as well, but spares the button whose Tag
        // property is "NoDisable".
        SteuerelementeFreigeben(false, &fenster);
        QVERIFY(!knopf->isEnabled());
        QVERIFY(!rahmen->isEnabled());
        QVERIFY(!innen->isEnabled());
        QVERIFY(!kombi->isEnabled());
        QVERIFY(bleibt->isEnabled());

        SteuerelementeFreigeben(true, &fenster);
        // Enabling switches on every control, including vorherAus, which was disabled before; the
        // earlier state is not restored.
        for (QWidget *w : std::initializer_list<QWidget *>{knopf, vorherAus, bleibt, rahmen, innen, kombi})
            QVERIFY(w->isEnabled());
        // The parts Qt builds a control from are left alone.
        QVERIFY(!kombi->lineEdit()->testAttribute(Qt::WA_Disabled));
        // Neither call may leave an override cursor set.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TstFenster)
#include "tst_fenster.moc"
