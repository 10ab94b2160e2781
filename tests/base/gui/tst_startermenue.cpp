// The launcher's menu entries: captions, starting, and hiding the running program's entry.
#include "base/dialog.h"
#include "base/gui/startermenue.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/starter.h"
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QtTest>

class TstStarterMenue : public QObject
{
    Q_OBJECT

private slots:
    void menue()
    {
        testsupport::Installation inst(false);
        inst.activate();
        const QString protokoll = inst.root.path() + QStringLiteral("/gestartet.txt");
        qputenv("QUENDRA_OEFFNEN", protokoll.toLocal8Bit());
        const QString ordner = inst.root.path() + QStringLiteral("/Termine");
        testsupport::writeFile(ordner + QStringLiteral("/dorvelin"), "#!/bin/sh\n");
        platform::iniWrite(inst.win + QStringLiteral("/Quendra.ini"), QStringLiteral("Dorvel"), QStringLiteral("Dir"), ordner);

        QMenu menue;
        platform::setProgramName(QStringLiteral("dorvmemo"));
        const QList<QAction *> mnuPrg = ProgrammMenueAnlegen(&menue);
        QCOMPARE(mnuPrg.size(), 4);
        QCOMPARE(mnuPrg[2]->text(), QStringLiteral("&Dorvel..."));

        // A program whose name is not in the path keeps the entry, and the entry starts it.
        emit menue.aboutToShow();
        for (QAction *a : mnuPrg)
            QVERIFY(a->isVisible());
        mnuPrg[2]->trigger();
        QCOMPARE(testsupport::readFile(protokoll), (QStringLiteral("START %1/dorvelin IN %1\r\n").arg(ordner)).toUtf8());

        // In the output program ("dorvel" is part of "dorvelin") the entry is hidden, and it
        // stays hidden after the program was removed.
        platform::setProgramName(QStringLiteral("dorvel"));
        emit menue.aboutToShow();
        QVERIFY(!mnuPrg[2]->isVisible());
        QVERIFY(mnuPrg[0]->isVisible());
        QFile::remove(ordner + QStringLiteral("/dorvelin"));
        ProgrammMenueAnpassen(mnuPrg);
        QVERIFY(!mnuPrg[2]->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());
        qunsetenv("QUENDRA_OEFFNEN");
    }
};

QTEST_MAIN(TstStarterMenue)
#include "tst_startermenue.moc"
