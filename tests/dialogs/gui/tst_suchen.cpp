// The search dialog driven offscreen: typed searches, the automatic hand-back of a repeated
// search, the history, a failed search and cancel.
#include "base/dialog.h"
#include "base/gui/meldungen.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/clock.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/gui/suchen.h"
#include "testsupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// Counts the showings of the object it watches.
class Gezeigt : public QObject
{
public:
    int anzahl = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++anzahl;
        return false;
    }
};

class TstSuchen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;
    std::unique_ptr<QWidget> haupt;
    QStringList meldungen;
    const QStringList zeilen{QStringLiteral("01.02.2026 Arzt um 10 Uhr"), QStringLiteral("13.05.2026 Zahnarzt"),
                             QStringLiteral("24.12.2026 Tag [1] der Feier"), QStringLiteral("31.12.2026 ÄRZTEKAMMER")};

    // Runs the action once the dialog is shown (after its own decision on showing).
    void danach(std::function<void(Suchen &)> aktion)
    {
        QTimer::singleShot(50, this, [this, aktion] {
            Suchen &d = SuchDialog(haupt.get());
            if (d.isVisible())
                aktion(d);
        });
    }

private slots:
    void initTestCase()
    {
        // The window services of the programs, among them the combo boxes' behaviour.
        FensterDiensteEinrichten();
        platform::setProgramName(QStringLiteral("dorvelin"));
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Suche"), QStringLiteral("alt;älter;"));
        haupt = std::make_unique<QWidget>();
        haupt->resize(800, 600);
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &) {
            meldungen << text;
            return platform::defaultAnswer(flags);
        });
    }

    void cleanupTestCase() { haupt.reset(); }

    void init() { meldungen.clear(); }

    void geladen()
    {
        Suchen &d = SuchDialog(haupt.get());
        QCOMPARE(&SuchDialog(haupt.get()), &d);
        QCOMPARE(d.windowTitle(), QStringLiteral("Terminsuche"));
        QCOMPARE(d.KomSuche->count(), 2);
        QCOMPARE(d.KomSuche->itemText(1), QStringLiteral("älter"));
        QCOMPARE(d.KomSuche->currentText(), QString());
        QVERIFY(d.OptRichtung[0]->isChecked());
        QVERIFY(!d.BefSuche->isEnabled());
        QVERIFY(!d.Rueckgabe->isVisible());
    }

    void getippt()
    {
        danach([](Suchen &d) {
            d.KomSuche->setEditText(QStringLiteral("ARZT"));
            QVERIFY(d.BefSuche->isEnabled());
            d.BefSuche->click();
        });
        QCOMPARE(SuchDialog(haupt.get()).Zeigen(zeilen, 0), 1);
        QVERIFY(meldungen.isEmpty());
        QCOMPARE(inst->setting(QStringLiteral("Dorvel"), QStringLiteral("Suche")), QStringLiteral("ARZT;alt;älter;"));

        // Upwards from the first line wraps to the end of the list.
        danach([](Suchen &d) {
            d.KomSuche->setEditText(QStringLiteral("ärzte"));
            d.OptRichtung[1]->setChecked(true);
            d.BefSuche->click();
        });
        QCOMPARE(SuchDialog(haupt.get()).Zeigen(zeilen, 0), 3);
        SuchDialog(haupt.get()).OptRichtung[0]->setChecked(true);
    }

    // A failed search tells so and stays open; cancel then hands back -1.
    void erfolglosUndAbbrechen()
    {
        danach([this](Suchen &d) {
            d.KomSuche->setEditText(QStringLiteral("Urlaub"));
            d.BefSuche->click();
            QVERIFY(d.isVisible());
            QCOMPARE(meldungen, QStringList{QStringLiteral("Suche nach »Urlaub« war erfolglos.")});
            QCOMPARE(d.Rueckgabe->text(), QStringLiteral("-1"));
            d.BefAbbruch->click();
        });
        QCOMPARE(SuchDialog(haupt.get()).Zeigen(zeilen, 1), -1);
        QCOMPARE(SuchDialog(haupt.get()).Suchtext(), QStringLiteral("Urlaub"));
    }

    // The repeated search searches at once and closes when it finds a line; the history keeps
    // one entry per text, newest first.
    void wiederholen()
    {
        Suchen &d = SuchDialog(haupt.get());
        // A repeat that finds its line never shows the dialog, so it cannot take the keyboard.
        Gezeigt gezeigt;
        d.installEventFilter(&gezeigt);
        d.Vorgeben(QStringLiteral("arzt"));
        QCOMPARE(d.Zeigen(zeilen, 1), 0);
        d.removeEventFilter(&gezeigt);
        QCOMPARE(gezeigt.anzahl, 0);
        QCOMPARE(d.KomSuche->itemText(0), QStringLiteral("arzt"));
        QCOMPARE(d.KomSuche->findText(QStringLiteral("ARZT"), Qt::MatchFixedString), 0);
        QCOMPARE(inst->setting(QStringLiteral("Dorvel"), QStringLiteral("Suche")).count(QStringLiteral("arzt;"), Qt::CaseInsensitive), 1);

        // A plain showing afterwards does not hand back the old index.
        danach([](Suchen &s) {
            QCOMPARE(s.Rueckgabe->text(), QStringLiteral("-1"));
            s.BefAbbruch->click();
        });
        QCOMPARE(d.Zeigen(zeilen, 1), -1);
    }

    // The text of "/GeheZu:" comes from data and matches as written; typed, the same text is a pattern.
    void gehezuWoertlich()
    {
        Suchen &d = SuchDialog(haupt.get());
        d.Vorgeben(QStringLiteral("Tag [1] der"), true);
        QCOMPARE(d.Zeigen(zeilen, -1), 2);

        danach([](Suchen &s) {
            s.KomSuche->setEditText(QStringLiteral("1?.05"));
            s.BefSuche->click();
        });
        QCOMPARE(d.Zeigen(zeilen, -1), 1);
    }

    // A repeat that finds nothing shows the dialog, and the message over it.
    void automatischErfolglos()
    {
        Suchen &d = SuchDialog(haupt.get());
        d.Vorgeben(QStringLiteral("[unvollständig"));
        bool sichtbar = false;
        danach([&sichtbar](Suchen &s) {
            sichtbar = true;
            s.BefAbbruch->click();
        });
        QCOMPARE(d.Zeigen(zeilen, -1), -1);
        QVERIFY(sichtbar);
        QCOMPARE(meldungen, QStringList{QStringLiteral("Suche nach »[unvollständig« war erfolglos.")});
        QCOMPARE(inst->setting(QStringLiteral("Dorvel"), QStringLiteral("Suche")).section(u';', 0, 0),
                 QStringLiteral("[unvollständig"));
    }

    // The typed text is searched as typed: the box does not complete it from its history.
    void ohneErgaenzung_data()
    {
        QTest::addColumn<QString>("verlauf");
        QTest::addColumn<QString>("getippt");
        QTest::newRow("Anfang eines Eintrags") << QStringLiteral("teambesprechung") << QStringLiteral("t");
        QTest::newRow("andere Schreibweise") << QStringLiteral("arzt") << QStringLiteral("Arzt");
    }

    void ohneErgaenzung()
    {
        QFETCH(QString, verlauf);
        QFETCH(QString, getippt);
        Suchen &d = SuchDialog(haupt.get());
        d.KomSuche->insertItem(0, verlauf);
        danach([getippt](Suchen &s) {
            s.KomSuche->setEditText(QString());
            QTest::keyClicks(s.KomSuche->lineEdit(), getippt);
            QTest::keyClick(s.KomSuche->lineEdit(), Qt::Key_Return);
            if (s.isVisible())
                s.BefAbbruch->click();
        });
        d.Zeigen(zeilen, 0);
        QCOMPARE(d.Suchtext(), getippt);
        QCOMPARE(d.KomSuche->itemText(0), getippt);
    }

    // The dialog stands centred on the entry window also at its first showing, when its size
    // comes from the layout only then.
    void mittigBeimErstenMal()
    {
        QWidget eingabe;
        eingabe.setGeometry(150, 100, 900, 700);
        eingabe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&eingabe));
        Suchen d(&eingabe);
        QRect lage;
        QTimer::singleShot(50, &d, [&d, &lage] {
            lage = d.frameGeometry();
            d.BefAbbruch->click();
        });
        d.Zeigen(zeilen, -1);
        QVERIFY(lage.isValid());
        QVERIFY2((lage.center() - eingabe.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(lage.x())
                                .arg(lage.y())
                                .arg(lage.width())
                                .arg(lage.height())));
    }

    // "Suche nach &Datum" puts the date of the month sheet into the search text, without searching.
    void datumSuchen()
    {
        Suchen &d = SuchDialog(haupt.get());
        QString titel;
        danach([&titel](Suchen &s) {
            QTimer::singleShot(50, &s, [&s, &titel] {
                if (Monatsblatt *m = s.findChild<Monatsblatt *>()) {
                    titel = m->windowTitle();
                    m->BefOk->click();
                }
            });
            s.BefSucheDatum->click();
            QCOMPARE(s.KomSuche->currentText(), platform::dateText(platform::today()));
            QVERIFY(s.isVisible());
            s.BefAbbruch->click();
        });
        QCOMPARE(d.Zeigen(zeilen, -1), -1);
        QCOMPARE(titel, QStringLiteral("Nach welchem Datum soll gesucht werden?"));
    }

    void zehnSuchen()
    {
        Suchen &d = SuchDialog(haupt.get());
        for (int i = 0; i < 10; ++i) {
            d.Vorgeben(QStringLiteral("2026 T%1").arg(i));
            danach([](Suchen &s) { s.BefAbbruch->click(); });
            d.Zeigen(zeilen, -1);
        }
        QCOMPARE(d.KomSuche->count(), 9);
        QCOMPARE(d.KomSuche->itemText(0), QStringLiteral("2026 T9"));
        QCOMPARE(d.KomSuche->itemText(8), QStringLiteral("2026 T1"));
    }
};

QTEST_MAIN(TstSuchen)
#include "tst_suchen.moc"
