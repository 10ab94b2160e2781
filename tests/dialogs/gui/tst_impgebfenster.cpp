// The birthday selection on fixture address lists: the lists, the rows, marking, the
// hand-back of the ticked rows and the import command with its summary box.
#include "dialogs/gui/impgebfenster.h"

#include "base/clock.h"
#include "base/dialog.h"
#include "testsupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Fixture folder under the test directory fixed at build time.
const QString fixture = QStringLiteral(QUENDRA_TEST_DIR "/fixtures");

QStringList zeilen(const QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

class TstImpGebFenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    QStringList m_boxen;

    // Replaces the whole settings file with the given text.
    void kelmaro(const QString &inhalt)
    {
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"), inhalt.toUtf8());
    }

private slots:
    void initTestCase()
    {
        // The clock's year 2026 is the one given to a birthday whose year is unknown.
        platform::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); });
        platform::setMsgBoxHandler([this](const QString &text, int, const QString &titel) {
            m_boxen << titel + QStringLiteral(": ") + text;
            return int(platform::vbOK);
        });
    }
    void init()
    {
        m_inst = std::make_unique<testsupport::Installation>(false);
        // The address lists are copied into the fresh installation before it is activated.
        testsupport::copyTree(fixture + QStringLiteral("/kelmaro"), m_inst->root.path() + QStringLiteral("/kelmaro"));
        m_inst->activate();
        // Only Dir is set: the list folder falls back to it.
        kelmaro(QStringLiteral("[Kelmaro]\r\nDir=") + m_inst->root.path() + QStringLiteral("/kelmaro\r\n"));
        m_boxen.clear();
    }

    void listenUndZeilen()
    {
        // The existing appointment line tells "&Neue wählen" which birthdays are already entered.
        ImpGeb dlg(nullptr, {QStringLiteral("24.12.2026 Do: Geburtstag: Anna Muster wird {DiffJa:24.12.1960} alt")});
        QCOMPARE(zeilen(dlg.ListeAdr), (QStringList{"Arbeit", "Freunde"}));
        // The first list is read at once.
        QCOMPARE(zeilen(dlg.Liste), QStringList{"01.01.1950 Carl Chef"});
        dlg.ListeAdr->setCurrentRow(1);
        dlg.ListeAdr_Click();
        QCOMPARE(zeilen(dlg.Liste), (QStringList{"24.12.1960 Anna Muster", "03.05.???? Bernd Beispiel",
                                                  QStringLiteral("07.07.1975 Dora [Büro] Schäfer")}));
        QVERIFY(dlg.befOk->isEnabled());
        QVERIFY(dlg.AusgewaehlteZeilen().isEmpty());
        // [1] ticks every row and [0] clears them all.
        QTest::mouseClick(dlg.befMark[1], Qt::LeftButton);
        QCOMPARE(dlg.AusgewaehlteZeilen().size(), 3);
        QTest::mouseClick(dlg.befMark[0], Qt::LeftButton);
        QVERIFY(dlg.AusgewaehlteZeilen().isEmpty());
        // "&Neue wählen": Anna is in the appointment list already.
        QTest::mouseClick(dlg.befMark[2], Qt::LeftButton);
        QCOMPARE(dlg.AusgewaehlteZeilen(),
                 (QStringList{"03.05.???? Bernd Beispiel", QStringLiteral("07.07.1975 Dora [Büro] Schäfer")}));
        QCOMPARE(dlg.Liste->currentRow(), -1);
    }

    void ohneListen()
    {
        // DirData points to a folder that holds no lists, so both lists stay empty and Ok is
        // disabled.
        kelmaro(QStringLiteral("[Kelmaro]\r\nDir=") + m_inst->root.path() + QStringLiteral("/kelmaro\r\nDirData=")
                + m_inst->root.path() + QStringLiteral("/leer\r\n"));
        ImpGeb dlg;
        QCOMPARE(dlg.ListeAdr->count(), 0);
        QCOMPARE(dlg.Liste->count(), 0);
        QVERIFY(!dlg.befOk->isEnabled());
    }

    // The whole command: tick, import, count and box; cancelling imports nothing.
    void importieren()
    {
        QList<GeburtstagsTermin> termine;
        // Collects each appointment the import hands over and reports 1 for it.
        const auto hinzufuegen = [&](const GeburtstagsTermin &t) {
            termine << t;
            return 1;
        };
        // Queued before the blocking call so it runs inside the dialog's modal loop.
        QTimer::singleShot(0, [] {
            auto *dlg = qobject_cast<ImpGeb *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->ListeAdr->setCurrentRow(1);
            dlg->ListeAdr_Click();
            dlg->Liste->item(0)->setCheckState(Qt::Checked);
            dlg->Liste->item(1)->setCheckState(Qt::Checked);
            QTest::mouseClick(dlg->befOk, Qt::LeftButton);
        });
        QCOMPARE(GeburtstageAusKelmaro(nullptr, {}, hinzufuegen), 2);
        QCOMPARE(termine.size(), 2);
        QCOMPARE(termine[0].datum, QStringLiteral("24.12.1960"));
        QCOMPARE(termine[0].meldung, QStringLiteral("Geburtstag: Anna Muster wird {DiffJa:24.12.1960} alt"));
        // The unknown year of Bernd's birthday becomes the clock's year, with the yearly cycle
        // "1J".
        QCOMPARE(termine[1].datum, QStringLiteral("03.05.2026"));
        QCOMPARE(termine[1].zyklus, QStringLiteral("1J"));
        QCOMPARE(m_boxen.size(), 1);
        QVERIFY(m_boxen[0].startsWith(QStringLiteral("Termine importieren: Es wurden 2 Geburtstage am Ende")));

        termine.clear();
        m_boxen.clear();
        QTimer::singleShot(0, [] {
            auto *dlg = qobject_cast<ImpGeb *>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QTest::mouseClick(dlg->befMark[1], Qt::LeftButton);
            QTest::mouseClick(dlg->befAbbrechen, Qt::LeftButton);
        });
        // Cancelling imports nothing and shows no summary box.
        QCOMPARE(GeburtstageAusKelmaro(nullptr, {}, hinzufuegen), 0);
        QVERIFY(termine.isEmpty());
        QVERIFY(m_boxen.isEmpty());
    }
};

QTEST_MAIN(TstImpGebFenster)
#include "tst_impgebfenster.moc"
