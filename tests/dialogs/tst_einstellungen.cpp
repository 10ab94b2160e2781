// The settings dialog's logic: the key table round trip, feed files, places, address presets
// and the editor start.
#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "dialogs/einstellungen.h"
#include "testsupport.h"

#include <QDir>
#include <QtTest>

#include <memory>

class TstEinstellungen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> inst;

    // Path of the Quendra.ini the tests read and write directly; its [Dorvel] and [Allgemein]
    // sections hold the values SetupWerteLesen and SetupWerteSchreiben exchange, as the line and
    // byte comparisons below check.
    QString quendra() const { return inst->win + QStringLiteral("/Quendra.ini"); }

private slots:
    // Runs once before the first init, so every Installation is built after the program name is
    // set.
    void initTestCase() { platform::setProgramName(QStringLiteral("dorvelin")); }

    // Qt Test calls init before each test function and before each data row, so resetting the
    // pointer drops the previous installation and each row starts without settings.
    void init()
    {
        inst = std::make_unique<testsupport::Installation>(false);
        inst->activate();
    }

    // With no settings at all every key gets its default, and writing them back gives each
    // key of the table in table order, but neither Zeitzone nor User.
    void vorgabenOhneEinstellungen()
    {
        // No Quendra.ini has been written yet in this fresh installation, so each value below is
        // the table default.
        const SetupWerte w = SetupWerteLesen();
        QCOMPARE(w.value(QStringLiteral("AusgabeNurEinmal")), QStringLiteral("1"));
        QCOMPARE(w.value(QStringLiteral("Tagefrüher")), QStringLiteral("1T"));
        QCOMPARE(w.value(QStringLiteral("ZufallsTermineFile")), QStringLiteral("Dorvel.Daz"));
        QCOMPARE(w.value(QStringLiteral("MsgHeader1")), QStringLiteral("Meldungen für {User}."));
        QCOMPARE(w.value(QStringLiteral("TxtEingabeGr")), QStringLiteral("15"));
        // The default holds two feed file names joined by '*'; the dciOut rows show how such a
        // list is matched and rebuilt.
        QCOMPARE(w.value(QStringLiteral("DCIout")), QStringLiteral("Feiertag.dci*astro.dci"));
        // Writing the defaults back lets the file text be compared against the key table itself.
        SetupWerteSchreiben(w);

        const QStringList zeilen = testsupport::readLines(quendra());
        // The expected file is the [Dorvel] keys followed by the [Allgemein] keys, each group in
        // table order; each key is routed by its abschnitt field to one of the two lists.
        QStringList erwartet{QStringLiteral("[Dorvel]")};
        QStringList allgemein{QStringLiteral("[Allgemein]")};
        for (const SetupSchluessel &s : SetupSchluesselTabelle()) {
            const QString zeile = s.name + u'=' + s.vorgabe;
            (s.abschnitt == QLatin1String("Allgemein") ? allgemein : erwartet) << zeile;
            // Besides the table keys, the writer is expected to emit an extra InfoAstro=1 line in
            // the [Dorvel] list right after Mondphase's line.
            if (s.name == QLatin1String("Mondphase"))
                erwartet << QStringLiteral("InfoAstro=1");
        }
        // Blank lines, such as one between the sections, are dropped before the compare, so only
        // keys and their order count.
        QStringList ohneLeer = zeilen;
        ohneLeer.removeAll(QString());
        QCOMPARE(ohneLeer, erwartet + allgemein);
        QVERIFY(!testsupport::readFile(quendra()).contains("Zeitzone"));
        // The leading newline limits the match to a key named exactly User at a line start; the
        // default MsgHeader1 text contains {User} but no "User=".
        QVERIFY(!testsupport::readFile(quendra()).contains("\nUser="));
        // Lines must end in CR LF, not in a bare LF.
        QVERIFY(testsupport::readFile(quendra()).contains("\r\n"));
    }

    // Stored switch text against the value the dialog shows: nonzero whole numbers such as 2 or -1
    // show as 1, while 0.4, text and an empty value show as 0.
    void schalter_data()
    {
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("1") << "1" << "1";
        QTest::newRow("0") << "0" << "0";
        QTest::newRow("2") << "2" << "1";
        QTest::newRow("-1") << "-1" << "1";
        QTest::newRow("0.4") << "0.4" << "0";
        QTest::newRow("Text") << "ja" << "0";
        QTest::newRow("leer") << "" << "0";
    }
    void schalter()
    {
        QFETCH(QString, gespeichert);
        QFETCH(QString, gezeigt);
        // Both switch keys get the same stored text, so one row checks both.
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Sound"), gespeichert);
        IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("BestätigeLöschen"), gespeichert);
        const SetupWerte w = SetupWerteLesen();
        QCOMPARE(w.value(QStringLiteral("Sound")), gezeigt);
        QCOMPARE(w.value(QStringLiteral("BestätigeLöschen")), gezeigt);
        SetupWerteSchreiben(w);
        // What is written back is the shown value, not the raw text: a stored 2 is saved as 1 and
        // "ja" as 0.
        QCOMPARE(inst->setting(QStringLiteral("Dorvel"), QStringLiteral("Sound")), gezeigt);
    }

    void zahlenUndTexte()
    {
        // The file is written in CP1252 because the key OstLänge holds an umlaut; the reader must
        // decode that code page to find it.
        testsupport::writeFile(quendra(), platform::toCp1252(u"[Dorvel]\r\nTxtEingabeGr=22.5\r\nLieblingsausdruck=0\r\n"
                                                             u"OstLänge=16.22\r\n[Allgemein]\r\nUT=5.5\r\nOrtsName=Wien\r\n"));
        SetupWerte w = SetupWerteLesen();
        // This number field keeps only a whole number: the stored 22.5 comes back as 22.
        QCOMPARE(w.value(QStringLiteral("TxtEingabeGr")), QStringLiteral("22"));
        // An explicit 0 is kept rather than replaced by the key's default.
        QCOMPARE(w.value(QStringLiteral("Lieblingsausdruck")), QStringLiteral("0"));
        // A zone with a fraction is kept as it is.
        QCOMPARE(w.value(QStringLiteral("UT")), QStringLiteral("5.5"));
        SetupWerteSchreiben(w);
        // The round trip leaves values of both sections and the umlaut key unchanged, including
        // the fraction of UT.
        QCOMPARE(inst->setting(QStringLiteral("Allgemein"), QStringLiteral("UT")), QStringLiteral("5.5"));
        QCOMPARE(inst->setting(QStringLiteral("Allgemein"), QStringLiteral("OrtsName")), QStringLiteral("Wien"));
        QCOMPARE(inst->setting(QStringLiteral("Dorvel"), QStringLiteral("OstLänge")), QStringLiteral("16.22"));
    }

    // Three cases for the Zeitzone key: with no file the key is still absent after the round trip,
    // an empty value stays present and empty, and any text is replaced by the note "Eintrag kann
    // gelöscht werden!".
    void zeitzone_data()
    {
        QTest::addColumn<QByteArray>("vorher");
        QTest::addColumn<QString>("nachher");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("fehlt") << QByteArray() << QString() << false;
        QTest::newRow("leer") << QByteArray("[Dorvel]\r\nZeitzone=\r\n") << QString() << true;
        QTest::newRow("Text") << QByteArray("[Dorvel]\r\nZeitzone=+1\r\n") << "Eintrag kann gelöscht werden!" << true;
    }
    void zeitzone()
    {
        QFETCH(QByteArray, vorher);
        QFETCH(QString, nachher);
        QFETCH(bool, vorhanden);
        // The "fehlt" row writes no file at all, so reading starts from the defaults.
        if (!vorher.isEmpty())
            testsupport::writeFile(quendra(), vorher);
        SetupWerteSchreiben(SetupWerteLesen());
        bool gefunden = false;
        // The found flag tells an absent key from one with an empty value; both give an empty
        // string here.
        QCOMPARE(platform::iniRead(quendra(), QStringLiteral("Dorvel"), QStringLiteral("Zeitzone"), QString(), &gefunden),
                 nachher);
        QCOMPARE(gefunden, vorhanden);
    }

    // Rows give the feed files on disk, the stored DCIout text and the text DCIoutBauen should
    // make. Matching ignores case, names not on disk drop out, and the result uses the disk
    // spelling, each name followed by '*', in reverse order of the found list: with Astro.dci,
    // Astro_Mond-Infos.dci, Feiertag.dci found and the first and last checked, the output is
    // "Feiertag.dci*Astro.dci*".
    void dciOut_data()
    {
        QTest::addColumn<QStringList>("dateien");
        QTest::addColumn<QString>("gespeichert");
        QTest::addColumn<QString>("geschrieben");
        const QStringList drei{QStringLiteral("Astro.dci"), QStringLiteral("Astro_Mond-Infos.dci"), QStringLiteral("Feiertag.dci")};
        QTest::newRow("Vorgabe") << drei << "Feiertag.dci*astro.dci" << "Feiertag.dci*Astro.dci*";
        QTest::newRow("alle") << drei << "astro_mond-infos.dci*FEIERTAG.DCI*Astro.dci*" << "Feiertag.dci*Astro_Mond-Infos.dci*Astro.dci*";
        QTest::newRow("keiner") << drei << "" << "";
        QTest::newRow("Datei fehlt") << drei << "Alt.dci*Feiertag.dci" << "Feiertag.dci*";
        QTest::newRow("keine Dateien") << QStringList() << "Feiertag.dci*astro.dci" << "";
    }
    void dciOut()
    {
        QFETCH(QStringList, dateien);
        QFETCH(QString, gespeichert);
        QFETCH(QString, geschrieben);
        // Each feed file gets a minimal [Allgemein] section; only its name matters here.
        for (const QString &d : dateien)
            testsupport::writeFile(inst->app + u'/' + d, "[Allgemein]\r\n");
        // A file without the .dci extension must not be listed.
        testsupport::writeFile(inst->app + QStringLiteral("/Notiz.txt"), "kein Einzug\r\n");
        const QStringList gefunden = EinzugsDateien();
        // EinzugsDateien returns exactly the feed files, in the order of drei.
        QCOMPARE(gefunden, dateien);
        QList<bool> angehakt;
        for (const QString &d : gefunden)
            angehakt << InDCIout(d, gespeichert);
        QCOMPARE(DCIoutBauen(gefunden, angehakt), geschrieben);
    }

    void beschreibung()
    {
        // An upper-case .DCI extension still counts and the name is returned as spelled on disk;
        // the text is CP1252 because the description holds an umlaut.
        testsupport::writeFile(inst->app + QStringLiteral("/Ferien.DCI"),
                               platform::toCp1252(u"[Allgemein]\r\nBeschreibung=Schulferien Bayern (Länder)\r\n"));
        testsupport::writeFile(inst->app + QStringLiteral("/Leer.dci"), "[Zyklisch]\r\n01.01=Neujahr\r\n");
        QCOMPARE(EinzugsDateien(), (QStringList{QStringLiteral("Ferien.DCI"), QStringLiteral("Leer.dci")}));
        QCOMPARE(EinzugsBeschreibung(QStringLiteral("Ferien.DCI")), QStringLiteral("Schulferien Bayern (Länder)"));
        // A feed file without [Allgemein] Beschreibung gives an empty description.
        QCOMPARE(EinzugsBeschreibung(QStringLiteral("Leer.dci")), QString());
    }

    // The editor gets the file as one argument, whatever blanks the path holds; a Windows
    // editor name falls back to an editor of this system.
    void editor()
    {
        QString programm;
        QStringList argumente;
        // The starter is swapped for a lambda that records program and arguments instead of
        // launching anything; its true is what EinzugsDateiBearbeiten reports, and alt keeps the
        // previous starter for the restore at the end.
        const auto alt = platform::setProgrammStarter([&](const QString &p, const QStringList &a, const QString &) {
            programm = p;
            argumente = a;
            return true;
        });
        testsupport::writeFile(inst->app + QStringLiteral("/Mein Feiertag.dci"), "[Allgemein]\r\n");
        // An executable script in the app folder stands for the configured editor, so the bare
        // name meinedit can be resolved to a full path.
        testsupport::writeFile(inst->app + QStringLiteral("/meinedit"), "#!/bin/sh\n");
        QFile(inst->app + QStringLiteral("/meinedit")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);

        // The setting holds the editor name followed by its own options.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("PrgTxtEdit"), QStringLiteral("meinedit --neu"));
        QVERIFY(EinzugsDateiBearbeiten(QStringLiteral("Mein Feiertag.dci")));
        // The bare editor name is resolved to the script's full path in the app folder.
        QCOMPARE(programm, inst->app + QStringLiteral("/meinedit"));
        // The options come first, then the feed file's full path as one argument despite the blank
        // in "Mein Feiertag.dci".
        QCOMPARE(argumente, (QStringList{QStringLiteral("--neu"), inst->app + QStringLiteral("/Mein Feiertag.dci")}));

        // An editor name ending in .exe is replaced by an editor of this system; which one depends
        // on the machine, so only that it is set and is not Notepad is checked.
        IniSchreiben(QString(), QStringLiteral("Allgemein"), QStringLiteral("PrgTxtEdit"), QStringLiteral("Notepad.exe"));
        QVERIFY(EinzugsDateiBearbeiten(QStringLiteral("Mein Feiertag.dci")));
        QVERIFY(!programm.contains(QStringLiteral("Notepad"), Qt::CaseInsensitive));
        QVERIFY(!programm.isEmpty());
        // The replacement editor gets no options, only the file.
        QCOMPARE(argumente, QStringList{inst->app + QStringLiteral("/Mein Feiertag.dci")});
        platform::setProgrammStarter(alt);
    }

    void orte()
    {
        const QString pfad = inst->app + QStringLiteral("/Orte.Lst");
        // Six lines: Köln is plain; Wien's leading empty fields are skipped and the blanks round
        // 16.22 trimmed; Kurz has only three fields and the empty line none, so both are dropped;
        // Delhi has a fifth field and an LF ending; the last has a long name and a zone of +1.
        // That leaves four places.
        testsupport::writeFile(pfad, platform::toCp1252(u"Köln;50.56;6.57;1\r\n"
                                                        u";;Wien;;48.12; 16.22 ;1\r\n"
                                                        u"Kurz;1;2\r\n"
                                                        u"\r\n"
                                                        u"Delhi;28.36;77.12;5.50;Indien\n"
                                                        u"Ort mit sehr langem Namen;1;2;+1\n"));
        const QList<Ort> o = OrteLesen(pfad);
        QCOMPARE(o.size(), 4);
        QCOMPARE(o[0].name, QStringLiteral("Köln"));
        QCOMPARE(o[1].name, QStringLiteral("Wien"));
        QCOMPARE(o[1].laenge, QStringLiteral("16.22"));
        // The list reader keeps the zone as written, so 5.50 keeps its trailing zero.
        QCOMPARE(o[2].zone, QStringLiteral("5.50"));

        const QString eintrag = OrtEintrag(o[2]);
        // The list entry pads the name with blanks, "Delhi" plus 50 here, before the fields joined
        // by ';'.
        QCOMPARE(eintrag, QStringLiteral("Delhi") + QString(50, u' ') + QStringLiteral(";28.36;77.12;5.50"));
        const Ort zurueck = OrtAusEintrag(eintrag);
        QCOMPARE(zurueck.name, QStringLiteral("Delhi"));
        QCOMPARE(zurueck.breite, QStringLiteral("28.36"));
        QCOMPARE(zurueck.laenge, QStringLiteral("77.12"));
        // Read back from the entry, the zone is turned into a plain number: 5.50 becomes 5.5.
        QCOMPARE(zurueck.zone, QStringLiteral("5.5"));
        const Ort lang = OrtAusEintrag(OrtEintrag(o[3]));
        // A long name comes back cut to its first 20 characters, here ending in a blank; the zone
        // +1 comes back as 1.
        QCOMPARE(lang.name, QStringLiteral("Ort mit sehr langem "));
        QCOMPARE(lang.zone, QStringLiteral("1"));

        // A missing file gives an empty list rather than an error.
        QVERIFY(OrteLesen(inst->app + QStringLiteral("/fehlt.lst")).isEmpty());
    }

    // A field of blanks (or a stray CR) is as empty as no field: the fields behind it move up,
    // so the list entry of the place reads back as the place itself.
    void orteMitLeerenFeldern()
    {
        const QString pfad = inst->app + QStringLiteral("/Orte.Lst");
        // Graz has a field of one blank, Linz a lone CR and a tab field, and "Nur; ;drei;Felder"
        // keeps only three real fields, so only Graz and Linz count as places.
        testsupport::writeFile(pfad, platform::toCp1252(u"Graz; ;47.04;15.26;1\r\n"
                                                        u"Linz;48.18;\r;14.17;\t;1\r\n"
                                                        u"Nur; ;drei;Felder\r\n"));
        const QList<Ort> o = OrteLesen(pfad);
        QCOMPARE(o.size(), 2);
        for (const Ort &ort : o) {
            QVERIFY(!ort.breite.isEmpty() && !ort.laenge.isEmpty() && !ort.zone.isEmpty());
            const Ort zurueck = OrtAusEintrag(OrtEintrag(ort));
            QCOMPARE(zurueck.name, ort.name);
            QCOMPARE(zurueck.breite, ort.breite);
            QCOMPARE(zurueck.laenge, ort.laenge);
            QCOMPARE(zurueck.zone, QStringLiteral("1"));
        }
        QCOMPARE(o[0].breite, QStringLiteral("47.04"));
        QCOMPARE(o[1].laenge, QStringLiteral("14.17"));
    }

    // The shipped list: every line a place with four fields, zones of central Europe.
    void mitgelieferteOrte()
    {
        // The list shipped with the sources, read from the source tree.
        const QList<Ort> o = OrteLesen(QStringLiteral(QUENDRA_SOURCE_DIR "/data/Orte.Lst"));
        QVERIFY(o.size() > 50);
        QStringList namen;
        for (const Ort &ort : o) {
            namen << ort.name;
            QCOMPARE(ort.zone, QStringLiteral("1"));
            // Val turns the field text into a number; every place must lie between 45 and 56
            // degrees of latitude and 5 and 18 of longitude.
            QVERIFY(Val(ort.breite) > 45 && Val(ort.breite) < 56);
            QVERIFY(Val(ort.laenge) > 5 && Val(ort.laenge) < 18);
        }
        // QVERIFY2 names the missing place in the failure message.
        for (const char *n : {"München", "Wien", "Zürich", "Berlin"})
            QVERIFY2(namen.contains(QString::fromUtf8(n)), n);
    }

    // The preset name: the text is cut to seven characters before blanks are trimmed, so leading
    // blanks use up room ("   abcdefg" gives "   abcd", then "Abcd"), and the first letter is
    // upper case, the rest lower case, umlauts included. Only blanks give an empty name.
    void adressName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("klein") << "alle" << "Alle";
        QTest::newRow("gross") << "ALLE" << "Alle";
        QTest::newRow("lang") << "mustermann" << "Musterm";
        QTest::newRow("Blanks zaehlen mit") << "   abcdefg" << "Abcd";
        QTest::newRow("Blank hinten") << "hans   " << "Hans";
        QTest::newRow("Umlaut") << "ÖZTÜRK" << "Öztürk";
        QTest::newRow("leer") << "   " << "";
    }
    void adressName()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(AdressName(text), name);
    }

    void adressen()
    {
        // The list starts sorted.
        QStringList liste{QStringLiteral("Alle"), QStringLiteral("Hans")};
        // A name already present in any case is refused.
        QVERIFY(!AdresseHinzufuegen(liste, QStringLiteral("alle")));
        // A new name is added in preset form, "berta" as "Berta", at its sorted place.
        QVERIFY(AdresseHinzufuegen(liste, QStringLiteral("berta")));
        QCOMPARE(liste, (QStringList{QStringLiteral("Alle"), QStringLiteral("Berta"), QStringLiteral("Hans")}));
        // Blanks alone make no name and are refused.
        QVERIFY(!AdresseHinzufuegen(liste, QStringLiteral("  ")));
        // Removal ignores case; removing a name not in the list returns false.
        QVERIFY(AdresseEntfernen(liste, QStringLiteral("ALLE")));
        QCOMPARE(liste, (QStringList{QStringLiteral("Berta"), QStringLiteral("Hans")}));
        QVERIFY(!AdresseEntfernen(liste, QStringLiteral("Otto")));
        // Of two equal entries the last one goes.
        liste = QStringList{QStringLiteral("hans"), QStringLiteral("Hans"), QStringLiteral("X")};
        // "HANS" matches both entries; the later "Hans" goes and the earlier "hans" stays.
        QVERIFY(AdresseEntfernen(liste, QStringLiteral("HANS")));
        QCOMPARE(liste, (QStringList{QStringLiteral("hans"), QStringLiteral("X")}));
    }

    // A typed font name: a family of the list or the font kept, never a name no font has.
    void schriftFamilie_data()
    {
        // An exact name in any case gives that family; a leading part gives the first family of
        // the list starting with it ("dejavu" gives DejaVu Math, "DejaVu Se" gives DejaVu Serif
        // before DejaVu Serif Condensed); blanks round the text are ignored. A word inside a name,
        // an unknown name or blank text gives the font passed as third argument.
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("familie");
        QTest::newRow("ganzer Name") << "DejaVu Sans" << "DejaVu Sans";
        QTest::newRow("Name in anderer Schreibung") << "dejavu sans mono" << "DejaVu Sans Mono";
        QTest::newRow("Anfang: erster Treffer der Liste") << "DejaVu Se" << "DejaVu Serif";
        QTest::newRow("kurzer Anfang") << "dejavu" << "DejaVu Math";
        QTest::newRow("Blanks ringsum") << "  Liberation " << "Liberation Mono";
        QTest::newRow("kein solcher Name") << "Gibtsnicht" << "Arial";
        QTest::newRow("Anfang eines Wortes mitten im Namen") << "Sans" << "Arial";
        QTest::newRow("leer") << "" << "Arial";
        QTest::newRow("nur Blanks") << "   " << "Arial";
    }
    void schriftFamilie()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, familie);
        // The list is sorted; the first-match rows depend on this order.
        const QStringList liste{QStringLiteral("DejaVu Math"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("DejaVu Sans Mono"), QStringLiteral("DejaVu Serif"),
                                QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("Liberation Mono"),
                                QStringLiteral("Liberation Sans")};
        QCOMPARE(SchriftFamilie(getippt, liste, QStringLiteral("Arial")), familie);
    }
};

QTEST_GUILESS_MAIN(TstEinstellungen)
#include "tst_einstellungen.moc"
