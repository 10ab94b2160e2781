// Writes on a failing device: while no file may grow past N bytes (as on a full disk) the
// engine changes a settings file or appends to an archive, for every N from 0 up to the
// size that lets the write succeed. After each failure point the file must hold either its
// old bytes or the complete new ones, the call must say which, and nothing may be left
// behind beside it.
#include "base/codec.h"
#include "base/ini.h"
#include "testsupport.h"

#include <QDir>
#include <QTest>

#include <functional>

#include <csignal>
#include <sys/resource.h>

using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Runs the work while no file of this process may grow beyond `grenze` bytes: a write past
// it fails with EFBIG, as on a full device (SIGXFSZ is ignored). The limit holds only during
// the work. Returns whether the work reported success.
bool mitSchreibgrenze(qint64 grenze, const std::function<bool()> &arbeit)
{
    static const bool signalAus = (signal(SIGXFSZ, SIG_IGN), true);
    (void)signalAus;
    rlimit vorher{};
    getrlimit(RLIMIT_FSIZE, &vorher);
    rlimit r = vorher;
    r.rlim_cur = rlim_t(grenze);
    setrlimit(RLIMIT_FSIZE, &r);
    const bool ok = arbeit();
    setrlimit(RLIMIT_FSIZE, &vorher);
    return ok;
}

QStringList dateienIn(const QString &ordner)
{
    return QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const QByteArray kEinstellungen = "; gemeinsame Einstellungen\r\n"
                                  "[Dorvel]\r\n"
                                  "OLneu=0\r\n"
                                  "letzte_Ausgabe=16.05.2001 09:00:00\r\n"
                                  "MsgHeader1=Meldungen f\xfcr {User}.~Sch\xf6nen Tag!\r\n"
                                  "\r\n"
                                  "[Allgemein]\r\n"
                                  "L\xe4nderHinweis=Nein\r\n"
                                  "Benutzer=Anna\r\n"
                                  "[Fehler]\r\n"
                                  "Txt1=Es ist ein Fehler beim Speichern der Termine aufgetreten.\r\n";

enum Aenderung { WertAendern, SchluesselNeu, AbschnittNeu, SchluesselLoeschen, AbschnittLoeschen, ProgrammSchluessel };

} // namespace

class TstFehlerschreiben : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};

    // The change as the programs make it; false when the engine reported a failure.
    bool aendern(int art, const QString &pfad)
    {
        switch (art) {
        case WertAendern:
            return platform::iniWrite(pfad, QStringLiteral("Dorvel"), QStringLiteral("OLneu"), QStringLiteral("1"));
        case SchluesselNeu:
            return platform::iniWrite(pfad, QStringLiteral("allgemein"), QStringLiteral("TextEditor"),
                                      QStringLiteral("/usr/bin/editor mit einem l\u00e4ngeren Wert"));
        case AbschnittNeu:
            return platform::iniWrite(pfad, QStringLiteral("Fragen"), QStringLiteral("Tipp"),
                                      QStringLiteral("16.05.2001 09:00:00"));
        case SchluesselLoeschen:
            return platform::iniWrite(pfad, QStringLiteral("Dorvel"), QStringLiteral("MsgHeader1"), QString());
        case AbschnittLoeschen:
            return platform::iniDeleteSection(pfad, QStringLiteral("Allgemein"));
        default:
            // The program-level call on the shared file of the settings folder.
            IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe"),
                         QStringLiteral("17.05.2001 10:30:00"));
            return true;
        }
    }

private slots:
    void initTestCase() { inst.activate(); }

    void einstellungsdateiBleibtGanz_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<QByteArray>("alt");
        QTest::newRow("Wert ändern") << int(WertAendern) << kEinstellungen;
        QTest::newRow("Schlüssel anfügen") << int(SchluesselNeu) << kEinstellungen;
        QTest::newRow("Abschnitt anfügen") << int(AbschnittNeu) << kEinstellungen;
        QTest::newRow("Abschnitt in neuer Datei") << int(AbschnittNeu) << QByteArray();
        QTest::newRow("Schlüssel löschen") << int(SchluesselLoeschen) << kEinstellungen;
        QTest::newRow("Abschnitt löschen") << int(AbschnittLoeschen) << kEinstellungen;
        QTest::newRow("IniSchreiben") << int(ProgrammSchluessel) << kEinstellungen;
    }

    void einstellungsdateiBleibtGanz()
    {
        QFETCH(int, art);
        QFETCH(QByteArray, alt);
        const QString ordner = inst.win;
        const QString pfad = ordner + QStringLiteral("/Quendra.ini");
        const bool neueDatei = alt.isEmpty();
        auto herstellen = [&] {
            for (const QString &f : dateienIn(ordner))
                QFile::remove(ordner + u'/' + f);
            if (!neueDatei)
                writeFile(pfad, alt);
        };

        // The complete result, written without a limit.
        herstellen();
        QVERIFY(aendern(art, pfad));
        const QByteArray neu = readFile(pfad);
        QVERIFY(neu != alt);
        const QStringList vorherDa = QStringList{QStringLiteral("Quendra.ini")};

        // Up to the first limit that lets the whole change through (the lock file beside
        // the settings file may need more room than a small new file).
        int fehlgeschlagen = 0;
        bool durch = false;
        for (qint64 grenze = 0; !durch || grenze <= neu.size(); ++grenze) {
            QVERIFY(grenze < neu.size() + 4096);
            herstellen();
            const bool ergebnis = mitSchreibgrenze(grenze, [&] { return aendern(art, pfad); });
            const bool vorhanden = QFileInfo::exists(pfad);
            const QByteArray jetzt = readFile(pfad);
            const bool istAlt = neueDatei ? !vorhanden : jetzt == alt;
            const bool istNeu = vorhanden && jetzt == neu;
            QVERIFY2(istAlt || istNeu, qPrintable(QStringLiteral("halbe Datei bei %1 Bytes").arg(grenze)));
            if (art != ProgrammSchluessel)
                QVERIFY2(ergebnis == istNeu,
                         qPrintable(QStringLiteral("falsches Ergebnis bei %1 Bytes").arg(grenze)));
            // Neither the lock nor a temporary file stays behind.
            QCOMPARE(dateienIn(ordner), istNeu || !neueDatei ? vorherDa : QStringList());
            if (istNeu)
                durch = true;
            else
                ++fehlgeschlagen;
            // Once through, a larger limit never fails again.
            QVERIFY(!durch || istNeu);
        }
        QVERIFY(fehlgeschlagen > 0);
    }

    // Archives are appended: a failed append takes back what it wrote.
    void anhaengenBleibtGanz()
    {
        const QString ordner = inst.daten;
        const QString pfad = ordner + QStringLiteral("/Dorvel.Old");
        const QByteArray alt = "01.05.2001 Altpapier\r\n02.05.2001 Zahnarzt\xb0\xb0nachfragen\r\n";
        const QByteArray dazu = "10.05.2001 Geburtstag von Lena\r\n11.05.2001 M\xfclltonne\r\n";
        for (qint64 grenze = 0; grenze <= alt.size() + dazu.size(); ++grenze) {
            writeFile(pfad, alt);
            const bool ergebnis = mitSchreibgrenze(grenze, [&] { return platform::appendFile(pfad, dazu); });
            const QByteArray jetzt = readFile(pfad);
            QVERIFY2(jetzt == alt || jetzt == alt + dazu,
                     qPrintable(QStringLiteral("halb angefügt bei %1 Bytes").arg(grenze)));
            QCOMPARE(ergebnis, jetzt != alt);
        }
    }

    // The whole-file write of data files and presets.
    void ganzeDateiBleibtGanz()
    {
        const QString ordner = inst.daten + QStringLiteral("/ganz");
        QDir().mkpath(ordner);
        const QString pfad = ordner + QStringLiteral("/Dorvel.Txt");
        const QByteArray alt = "erste Notiz\r\nzweite Notiz\r\n";
        QByteArray neu;
        for (int i = 0; i < 20; ++i)
            neu += "Notiz Nummer " + QByteArray::number(i) + " mit \xe4\xf6\xfc\r\n";
        for (qint64 grenze = 0; grenze <= neu.size(); ++grenze) {
            writeFile(pfad, alt);
            const bool ergebnis = mitSchreibgrenze(grenze, [&] { return platform::writeFileAtomic(pfad, neu); });
            const QByteArray jetzt = readFile(pfad);
            QVERIFY2(jetzt == alt || jetzt == neu, qPrintable(QStringLiteral("halbe Datei bei %1 Bytes").arg(grenze)));
            QCOMPARE(ergebnis, jetzt == neu);
            QCOMPARE(dateienIn(ordner), QStringList{QStringLiteral("Dorvel.Txt")});
        }
    }
};

QTEST_GUILESS_MAIN(TstFehlerschreiben)
#include "tst_fehlerschreiben.moc"
