// Saving the appointments on a failing device: while no file may grow past N bytes (as on a
// full disk) the entry program's routines load and save the appointment file, for every N
// from 0 up to the size that lets the whole save through. The save rolls one appointment forward and
// expires two, which go to the archive Dorvel.Old and the feed file Abgelaufenes.dci. After
// every failure point:
// - the appointment file holds its old bytes or a complete new file, never a part;
// - the archive holds its old bytes or those followed by the complete new entries;
// - the feed file and the backup are whole;
// - no appointment is lost: each expired one is in the appointment file or in the archive;
// - a save that reports success has written the file, and the archive unless the expired
//   lines stayed in the file.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/programm.h"
#include "entry/termindatei.h"
#include "rules/datenordner.h"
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

QByteArray crlf(const QStringList &zeilen)
{
    return platform::joinCrLf(zeilen);
}

const QString kAbgelaufen1 = QStringLiteral("20010501-   -   -         -   Alle   Steuererklärung abgeben");
const QString kAbgelaufen2 = QStringLiteral("20010502-   1T  -         -   Alle   Zahnarzt°°Termin bestätigen");
const QString kWoechentlich = QStringLiteral("20010502-   2T  -         1W  Alle   Altpapier {ZyklusZähler:3}");

} // namespace

class TstFehlerschreiben : public QObject {
    Q_OBJECT
    testsupport::Installation inst{false};
    QByteArray m_termine, m_archiv, m_einzug, m_sicherung;

    QString termineDatei() const { return inst.daten + QStringLiteral("/Dorvel.Dvl"); }
    QString archivDatei() const { return inst.daten + QStringLiteral("/Dorvel.Old"); }
    QString einzugsDatei() const { return inst.app + QStringLiteral("/Abgelaufenes.dci"); }

    void herstellen()
    {
        for (const QString &ordner : {inst.daten, inst.app, inst.win})
            for (const QString &f : QDir(ordner).entryList(QDir::Files | QDir::Hidden))
                if (f != QLatin1String("DudUvuvi.ini"))
                    QFile::remove(ordner + u'/' + f);
        writeFile(termineDatei(), m_termine);
        writeFile(archivDatei(), m_archiv);
        writeFile(einzugsDatei(), m_einzug);
        writeFile(Sicherungskopie(termineDatei()), m_sicherung);
        writeFile(inst.win + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nOLneu=0\r\n");
    }

    static bool speichern()
    {
        Termintabelle tabelle;
        TermineLaden(tabelle);
        return TermineSpeichern(tabelle);
    }

private slots:
    void initTestCase()
    {
        inst.activate();
        platform::setClock([] { return QDateTime(QDate(2001, 5, 16), QTime(9, 0)); });
        // Error reports go on with the next step, as a user answering "Nein" would.
        platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
        DatenOrdnerSetzen();
        QCOMPARE(TermineDatei(), termineDatei());
        VersionErmitteln();

        m_termine = crlf({QStringLiteral("..Dorvelin ") + VersionsText(), kAbgelaufen1, kAbgelaufen2, kWoechentlich,
                          QStringLiteral("20010520-   -   -         -   Alle   Elternabend"),
                          QStringLiteral("20011224-   -   -         1J  Alle   Heiligabend°°Geschenke einpacken")});
        // An archive that has grown over the years is larger than the appointment file.
        QStringList alt;
        for (int i = 1; i <= 40; ++i)
            alt << QStringLiteral("%1.03.2001 Früher abgelaufener Termin Nummer %2").arg(i % 28 + 1, 2, 10, QChar(u'0')).arg(i);
        m_archiv = crlf(alt);
        m_einzug = "[Allgemein]\r\nInfo1=Abgelaufen:~\r\n[Einmalig]\r\n01.05.2001=Schon archiviert\r\n";
        m_sicherung = "vorige Sicherung\r\n";
    }

    void speichernBleibtGanz()
    {
        // The complete result of a save without a limit.
        herstellen();
        QVERIFY(speichern());
        const QByteArray termineNeu = readFile(termineDatei());
        const QByteArray archivNeu = readFile(archivDatei());
        const QByteArray eintraege = crlf({QStringLiteral("01.05.2001 Steuererklärung abgeben"),
                                           QStringLiteral("02.05.2001 Zahnarzt°°Termin bestätigen")});
        QCOMPARE(archivNeu, m_archiv + eintraege);
        QVERIFY(!termineNeu.contains(platform::toCp1252(kAbgelaufen1)));
        QVERIFY(termineNeu.contains(platform::toCp1252(QStringLiteral("Altpapier {ZyklusZähler:4}"))));
        QMap<QString, QString> einzugNeu;
        for (const auto &[k, v] : platform::iniSectionEntries(einzugsDatei(), QStringLiteral("Einmalig")))
            einzugNeu.insert(k, v);
        QCOMPARE(einzugNeu.value(QStringLiteral("01.05.2001")), QStringLiteral("Schon archiviert~Steuererklärung abgeben"));

        const qint64 bis = qMax(termineNeu.size(), archivNeu.size()) + 1;
        bool durch = false;
        int fehlgeschlagen = 0;
        for (qint64 grenze = 0; grenze <= bis; ++grenze) {
            herstellen();
            const bool ergebnis = mitSchreibgrenze(grenze, speichern);
            const QString wo = QStringLiteral(" bei %1 Bytes").arg(grenze);

            const QByteArray termine = readFile(termineDatei());
            const QByteArray archiv = readFile(archivDatei());
            // The appointment file: old, new, or new with the expired lines kept because the
            // archive could not take them - always whole.
            const QStringList zeilen = platform::splitLines(platform::fromCp1252(termine));
            QVERIFY2(termine == m_termine || termine == termineNeu
                         || (termine.endsWith("\r\n") && zeilen.value(0).startsWith(QStringLiteral("..Dorvelin "))
                             && zeilen.contains(kAbgelaufen1) && zeilen.contains(kAbgelaufen2)),
                     qPrintable(QStringLiteral("Termindatei nicht ganz") + wo));
            QVERIFY2(archiv == m_archiv || archiv == archivNeu, qPrintable(QStringLiteral("Archiv nicht ganz") + wo));
            // Nothing lost.
            for (const QString &z : {kAbgelaufen1, kAbgelaufen2})
                QVERIFY2(zeilen.contains(z) || archiv == archivNeu,
                         qPrintable(QStringLiteral("abgelaufener Termin verloren") + wo));
            // The feed file: every value an old one or a new one, and the old ones kept.
            const auto einzug = platform::iniSectionEntries(einzugsDatei(), QStringLiteral("Einmalig"));
            QVERIFY2(!einzug.isEmpty(), qPrintable(QStringLiteral("Einzugsdatei leer") + wo));
            for (const auto &[k, v] : einzug)
                QVERIFY2(v == einzugNeu.value(k) || (k == QStringLiteral("01.05.2001") && v == QStringLiteral("Schon archiviert")),
                         qPrintable(QStringLiteral("Einzugsdatei nicht ganz") + wo));
            const QByteArray sicherung = readFile(Sicherungskopie(termineDatei()));
            QVERIFY2(sicherung == m_sicherung || sicherung == m_termine,
                     qPrintable(QStringLiteral("Sicherung nicht ganz") + wo));

            if (ergebnis) {
                // Written: either everything, or the file with the expired lines kept because
                // the archive could not take them.
                QVERIFY2(termine != m_termine && (archiv == archivNeu) == (termine == termineNeu),
                         qPrintable(QStringLiteral("Erfolg gemeldet") + wo));
                durch = true;
            } else {
                QVERIFY2(!durch, qPrintable(QStringLiteral("misslungen nach Erfolg") + wo));
                ++fehlgeschlagen;
            }
        }
        QVERIFY(durch);
        QVERIFY(fehlgeschlagen > 0);
    }
};

QTEST_GUILESS_MAIN(TstFehlerschreiben)
#include "tst_fehlerschreiben.moc"
