// Finding the data folder, the fall-back question and the renames of older data files.
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "rules/datenordner.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// One recorded message box: its text, its title and its flags.
struct Frage {
    QString text, titel;
    int flags = 0;
};

} // namespace

class TstDatenordner : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::Installation> inst;
    // Every message box shown during a test, in order, filled by the handler installed in init.
    QList<Frage> fragen;
    // The answer given to Yes/No questions; any other kind of box gets OK.
    int antwort = platform::vbYes;

    QString dudUvuvi() const { return inst->app + QStringLiteral("/DudUvuvi.ini"); }
    QString quendraIni() const { return inst->win + QStringLiteral("/Quendra.ini"); }
    // Both helpers go through Windows-1252, so text is compared exactly as it was written, umlauts
    // included.
    void schreiben(const QString &pfad, const QString &inhalt) { testsupport::writeFile(pfad, platform::toCp1252(inhalt)); }
    QString lesen(const QString &pfad) const { return platform::fromCp1252(testsupport::readFile(pfad)); }

private slots:
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
        // Program folder and data folder each hold an ordinary file.
        schreiben(inst->daten + QStringLiteral("/Dorvel.Dvl"), QStringLiteral("..Dorvelin 4.100010\r\n"));
        fragen.clear();
        antwort = platform::vbYes;
        platform::setMsgBoxHandler([this](const QString &text, int flags, const QString &title) {
            fragen.append({text, title, flags});
            // The low three bits of the flags select the button set. Only a Yes/No question
            // receives antwort.
            return (flags & 7) == platform::vbYesNo ? antwort : int(platform::vbOK);
        });
    }
    void cleanup()
    {
        platform::setMsgBoxHandler({});
        inst.reset();
    }

    void folderFromDudUvuviWithAppdir_data()
    {
        QTest::addColumn<QString>("wert");
        QTest::addColumn<QString>("ordnerName");
        QTest::newRow("windows separators and trailing one") << "{APPDIR}\\daten\\" << "daten";
        QTest::newRow("other case of the folder") << "{appdir}/DATEN" << "daten";
        QTest::newRow("mixed case placeholder") << "{AppDir}\\Daten" << "daten";
    }
    void folderFromDudUvuviWithAppdir()
    {
        QFETCH(QString, wert);
        QFETCH(QString, ordnerName);
        // The named folder must exist, with a data file in it, for the value to be accepted
        // without a question.
        QDir(inst->app).mkpath(QStringLiteral("daten"));
        schreiben(inst->app + QStringLiteral("/daten/Dorvel.Dvl"), QStringLiteral("x"));
        schreiben(dudUvuvi(), QStringLiteral("[Ordner]\r\nDirData=") + wert + QStringLiteral("\r\n"));
        // [Ordner] wins over Quendra.ini.
        schreiben(quendraIni(), QStringLiteral("[Dorvel]\r\nDirData=/gibt/es/nicht\r\n"));
        DatenOrdnerSetzen();
        QVERIFY(fragen.isEmpty());
        const QString ordner = inst->app + u'/' + ordnerName;
        // The placeholder is matched in any case and the separators are normalised. The result
        // uses the folder as created, "daten", with no trailing separator.
        QCOMPARE(DatenOrdner(), ordner);
        QCOMPARE(TermineDatei(), ordner + QStringLiteral("/Dorvel.Dvl"));
        QCOMPARE(AltDatei(), ordner + QStringLiteral("/Dorvel.Old"));
        QCOMPARE(NotizDatei(), ordner + QStringLiteral("/Dorvel.Txt"));
        // EinmaligDatei stays in the program folder even when the data folder lies elsewhere.
        QCOMPARE(EinmaligDatei(), inst->app + QStringLiteral("/Abgelaufenes.dci"));
    }

    void absoluteFolderAndQuendraIni()
    {
        // Empty [Ordner] key: Quendra.ini [Dorvel] names the folder.
        schreiben(dudUvuvi(), QStringLiteral("[Ordner]\r\nDirData=\r\n"));
        // The trailing "/" in the value does not appear in DatenOrdner.
        schreiben(quendraIni(), QStringLiteral("[Dorvel]\r\nDirData=") + inst->daten + QStringLiteral("/\r\n"));
        DatenOrdnerSetzen();
        QVERIFY(fragen.isEmpty());
        QCOMPARE(DatenOrdner(), inst->daten);
        QCOMPARE(TermineDatei(), inst->daten + QStringLiteral("/Dorvel.Dvl"));
    }

    void defaultIsTheProgramFolder()
    {
        // With DudUvuvi.ini removed and nothing else naming a folder, the program folder is used
        // and no question is asked.
        QFile::remove(dudUvuvi());
        schreiben(inst->app + QStringLiteral("/Feiertag.dci"), QStringLiteral("[Zyklisch]\r\n"));
        DatenOrdnerSetzen();
        QVERIFY(fragen.isEmpty());
        QCOMPARE(DatenOrdner(), inst->app);
        QCOMPARE(TermineDatei(), inst->app + QStringLiteral("/Dorvel.Dvl"));
        // Falling back here writes no DirData entry to Quendra.ini.
        QVERIFY(!QFile::exists(quendraIni()) || !lesen(quendraIni()).contains(QStringLiteral("DirData")));
    }

    void existingFileKeepsItsSpelling()
    {
        // Files found under another case keep that spelling. A file that does not exist, like
        // Dorvel.Old, gets the default spelling.
        QFile::rename(inst->daten + QStringLiteral("/Dorvel.Dvl"), inst->daten + QStringLiteral("/DORVEL.DVL"));
        schreiben(inst->daten + QStringLiteral("/dorvel.txt"), QStringLiteral("Notiz"));
        DatenOrdnerSetzen();
        QCOMPARE(TermineDatei(), inst->daten + QStringLiteral("/DORVEL.DVL"));
        QCOMPARE(NotizDatei(), inst->daten + QStringLiteral("/dorvel.txt"));
        QCOMPARE(AltDatei(), inst->daten + QStringLiteral("/Dorvel.Old"));
    }

    void missingFolderAnswers_data()
    {
        // Each row sets which ini file names the missing folder, the answer to the question, and
        // whether the folder exists but holds only a subfolder and a hidden file.
        QTest::addColumn<bool>("ueberDudUvuvi");
        QTest::addColumn<int>("antwort");
        QTest::addColumn<bool>("nurUnterordner");
        QTest::newRow("Quendra.ini, yes") << false << int(platform::vbYes) << false;
        QTest::newRow("Quendra.ini, no") << false << int(platform::vbNo) << false;
        QTest::newRow("DudUvuvi.ini, yes") << true << int(platform::vbYes) << false;
        QTest::newRow("DudUvuvi.ini, no") << true << int(platform::vbNo) << false;
        QTest::newRow("only subfolders and hidden files, yes") << true << int(platform::vbYes) << true;
    }
    void missingFolderAnswers()
    {
        QFETCH(bool, ueberDudUvuvi);
        QFETCH(int, antwort);
        QFETCH(bool, nurUnterordner);
        this->antwort = antwort;
        const QString fehlt = inst->root.path() + QStringLiteral("/anderswo");
        // A folder whose only contents are a subfolder and a hidden file is treated like a missing
        // one: the question still comes.
        if (nurUnterordner) {
            QDir().mkpath(fehlt + QStringLiteral("/unter"));
            schreiben(fehlt + QStringLiteral("/unter/Dorvel.Dvl"), QStringLiteral("x"));
            schreiben(fehlt + QStringLiteral("/.versteckt"), QStringLiteral("x"));
        }
        // When DudUvuvi.ini is under test, Quendra.ini names a valid folder, which shows that
        // [Ordner] takes precedence even then.
        const QString quendraVorher = QStringLiteral("[Dorvel]\r\nDirData=") + (ueberDudUvuvi ? inst->daten : fehlt) +
                                      QStringLiteral("\r\n");
        const QString dudVorher = QStringLiteral("[Ordner]\r\nDirData=") + (ueberDudUvuvi ? fehlt : QString()) +
                                  QStringLiteral("\r\n");
        schreiben(quendraIni(), quendraVorher);
        schreiben(dudUvuvi(), dudVorher);
        schreiben(inst->app + QStringLiteral("/Feiertag.dci"), QStringLiteral("[Zyklisch]\r\n"));

        DatenOrdnerSetzen();

        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen[0].titel, QStringLiteral("Kein Daten-Ordner gefunden"));
        QCOMPARE(fragen[0].flags, platform::vbYesNo | platform::vbExclamation);
        QCOMPARE(fragen[0].text, QStringLiteral("Kann den Daten-Ordner »") + fehlt +
                                     QStringLiteral("« nicht finden.\r\n\r\nZurücksetzen auf den Programm-Ordner »") +
                                     inst->app + QStringLiteral("«?"));
        if (antwort == platform::vbYes) {
            QCOMPARE(DatenOrdner(), inst->app);
            QCOMPARE(TermineDatei(), inst->app + QStringLiteral("/Dorvel.Dvl"));
            // On Yes, Quendra.ini always gets {appdir}. DudUvuvi.ini is rewritten only when it was
            // the file naming the folder.
            QCOMPARE(IniLesen(quendraIni(), QStringLiteral("Dorvel"), QStringLiteral("DirData")), QStringLiteral("{appdir}"));
            if (ueberDudUvuvi)
                QCOMPARE(IniLesen(dudUvuvi(), QStringLiteral("Ordner"), QStringLiteral("DirData")),
                         QStringLiteral("{appdir}"));
            else
                QCOMPARE(lesen(dudUvuvi()), dudVorher); // an empty [Ordner] key stays empty
        } else {
            // On No, the missing folder is kept as the data folder and neither ini file is
            // changed.
            QCOMPARE(DatenOrdner(), fehlt);
            QCOMPARE(TermineDatei(), fehlt + QStringLiteral("/Dorvel.Dvl"));
            QCOMPARE(lesen(quendraIni()), quendraVorher);
            QCOMPARE(lesen(dudUvuvi()), dudVorher);
        }
    }

    void autoDialogsTakeTheDefaultYes()
    {
        // Unattended runs answer with the default button, which is Yes.
        platform::setMsgBoxHandler({});
        // Without a handler, the missing folder still leads to the program folder.
        schreiben(dudUvuvi(), QStringLiteral("[Ordner]\r\nDirData=/gibt/es/nicht\r\n"));
        schreiben(inst->app + QStringLiteral("/Feiertag.dci"), QStringLiteral("[Zyklisch]\r\n"));
        DatenOrdnerSetzen();
        QCOMPARE(DatenOrdner(), inst->app);
    }

    void olderNamesAreRenamed()
    {
        // Older names are found in any case and renamed to the current spelling, without a
        // question.
        QFile::remove(inst->daten + QStringLiteral("/Dorvel.Dvl"));
        schreiben(inst->daten + QStringLiteral("/dorvel.dat"), QStringLiteral("Termine"));
        schreiben(inst->daten + QStringLiteral("/Notizen.Txt"), QStringLiteral("Notizen"));
        DatenOrdnerSetzen();
        QVERIFY(fragen.isEmpty());
        QCOMPARE(lesen(inst->daten + QStringLiteral("/Dorvel.Dvl")), QStringLiteral("Termine"));
        QCOMPARE(lesen(inst->daten + QStringLiteral("/Dorvel.Txt")), QStringLiteral("Notizen"));
        QCOMPARE(QDir(inst->daten).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("Dorvel.Dvl"), QStringLiteral("Dorvel.Txt")}));
        // A second start has nothing left to rename.
        DatenOrdnerSetzen();
        // The second call finds no older name, so the folder still holds just the two files.
        QCOMPARE(QDir(inst->daten).entryList(QDir::Files).size(), 2);
    }

    void renameNeverLosesTheCurrentFile()
    {
        // The current file and a first ".bisher" copy are both present, so the current file must
        // go to a fresh name.
        schreiben(inst->daten + QStringLiteral("/Dorvel.Dvl"), QStringLiteral("aktuell"));
        schreiben(inst->daten + QStringLiteral("/Dorvel.Dvl.bisher"), QStringLiteral("schon da"));
        schreiben(inst->daten + QStringLiteral("/Dorvel.Dat"), QStringLiteral("alt"));
        DatenOrdnerSetzen();
        // The older file carries the current name, the current one is kept beside it.
        QCOMPARE(lesen(inst->daten + QStringLiteral("/Dorvel.Dvl")), QStringLiteral("alt"));
        // The existing ".bisher" file is left untouched, and the current file moves to the next
        // free name, ".bisher2".
        QCOMPARE(lesen(inst->daten + QStringLiteral("/Dorvel.Dvl.bisher")), QStringLiteral("schon da"));
        QCOMPARE(lesen(inst->daten + QStringLiteral("/Dorvel.Dvl.bisher2")), QStringLiteral("aktuell"));
        QVERIFY(!QFile::exists(inst->daten + QStringLiteral("/Dorvel.Dat")));
        // A single information box reports where the current file was kept.
        QCOMPARE(fragen.size(), 1);
        QCOMPARE(fragen[0].flags, platform::vbOKOnly | platform::vbInformation);
        QVERIFY(fragen[0].text.contains(QStringLiteral("»Dorvel.Dvl.bisher2«")));
    }
};

QTEST_GUILESS_MAIN(TstDatenordner)
#include "tst_datenordner.moc"
