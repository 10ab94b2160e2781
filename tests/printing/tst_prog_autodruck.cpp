// The entry program's automatic print: "dorvelin /autoprint" on a fixture installation
// under a faked date prints the favourite printout into PDF files and ends; the PDFs are
// read back with pdftotext and pdfinfo.
#include "base/codec.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace {

const QString kHeute = QStringLiteral("2026-12-16 08:00:00"); // a Wednesday

QByteArray cp(const QString &text)
{
    return platform::toCp1252(text);
}

QString programmAusgabe(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TstProgAutodruck : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::Installation> m_inst;
    QString m_pdf;

    void einrichten(const QString &quendraIni, const QString &presets)
    {
        m_inst = std::make_unique<testsupport::Installation>(true);
        m_pdf = m_inst->root.path() + QStringLiteral("/pdf");
        QDir().mkpath(m_pdf);
        const QString termine = QStringLiteral(
            "..Dorvelin 4.090000\r\n"
            "20261216-   -   -         -   Alle   Zahnarzt um 9 Uhr\r\n"
            "20261216-   -   -         -   Alle   #nur intern\r\n"
            "20261217-   -   -         -   VerwaltSitzung°°Raum 3\r\n"
            "20261218-   -   -         -   Alle   @/bin/true\r\n"
            "20261224-   -   -         -   Alle   Bescherung [20+4;0]\r\n"
            "20270105-   -   -         -   Alle   Januartermin\r\n");
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl"), cp(termine));
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quendra.ini"),
                               cp(QStringLiteral("[Allgemein]\r\nUser=Tester\r\nLänderHinweis=0\r\n[Dorvel]\r\n") + quendraIni));
        testsupport::writeFile(m_inst->win + QStringLiteral("/Quen_Prn.ini"), cp(presets));
    }

    testsupport::RunResult autodruck(const QString &pdfOrdner)
    {
        QProcessEnvironment env = m_inst->environment();
        env.insert(QStringLiteral("QUENDRA_DRUCK_PDF"), pdfOrdner);
        return testsupport::runProgram(QStringLiteral("dorvelin"), {QStringLiteral("/autoprint")}, env, 120000, kHeute);
    }

    QStringList pdfs() const
    {
        return QDir(m_pdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QString text(const QString &pdf) const
    {
        return programmAusgabe(QStringLiteral("pdftotext"),
                               {QStringLiteral("-layout"), m_pdf + u'/' + pdf, QStringLiteral("-")});
    }

    QString info(const QString &pdf) const
    {
        return programmAusgabe(QStringLiteral("pdfinfo"), {m_pdf + u'/' + pdf});
    }

    static bool quer(const QString &info)
    {
        // "Page size:      841.89 x 595.28 pts (A4)" for landscape.
        for (const QString &z : info.split(u'\n')) {
            if (z.startsWith(QStringLiteral("Page size:"))) {
                const QStringList t = z.mid(10).simplified().split(u' ');
                return t.size() >= 3 && t.at(0).toDouble() > t.at(2).toDouble();
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("faketime and poppler-utils are needed");
    }

    void cleanup() { m_inst.reset(); }

    // The list print: two copies of at most one page each, portrait, each page its own PDF.
    void terminliste()
    {
        einrichten(QStringLiteral("Lieblingsausdruck=0\r\nDruckenBis=2W\r\nDruckenAlleTage=0\r\nDruckenMaxSeiten=1\r\n"),
                   QStringLiteral("[Dorvel_Terminliste]\r\nAutomatisch=1\r\nAnzahl=1\r\nAusrichtung=0\r\nRandX=15\r\n"));
        const testsupport::RunResult r = autodruck(m_pdf);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList dateien = pdfs();
        QCOMPARE(dateien.size(), 2);
        for (const QString &pdf : dateien) {
            QVERIFY(pdf.endsWith(QStringLiteral("Dorvel_Terminliste.pdf")));
            QVERIFY(!quer(info(pdf)));
            QVERIFY(info(pdf).contains(QRegularExpression(QStringLiteral("Pages: +1\n"))));
            const QString t = text(pdf);
            QVERIFY2(t.contains(QStringLiteral("Termine vom 16.12.2026 bis 30.12.2026, Seite 1")), qPrintable(t));
            QVERIFY(t.contains(QStringLiteral("16.12.2026 (Mi) Zahnarzt um 9 Uhr")));
            QVERIFY(t.contains(QStringLiteral("17.12.2026 (Do) Sitzung")));
            QVERIFY(t.contains(QStringLiteral("Raum 3")));
            QVERIFY(t.contains(QStringLiteral("24.12.2026 (Do) Bescherung 24")));
            QVERIFY(!t.contains(QStringLiteral("intern")));
            QVERIFY(!t.contains(QStringLiteral("/bin/true")));
            QVERIFY(!t.contains(QStringLiteral("Januartermin")));
            QVERIFY(t.contains(QStringLiteral("Ausdruck vom 16.12.2026")));
        }
        QCOMPARE(m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("AutoPrintZuletzt")), QStringLiteral("16.12.2026"));
        // The table was not saved: the run quits without saving.
        QVERIFY(testsupport::readFile(m_inst->daten + QStringLiteral("/Dorvel.Dvl")).contains("#nur intern"));
    }

    // A pipe in the place of the appointment file: the automatic print ends with the error box
    // instead of waiting for another program to write into it; the pipe stays as it is.
    void termindateiAlsPipe()
    {
        einrichten(QStringLiteral("Lieblingsausdruck=0\r\nDruckenBis=2W\r\n"),
                   QStringLiteral("[Dorvel_Terminliste]\r\nAutomatisch=1\r\n"));
        const QString datei = m_inst->daten + QStringLiteral("/Dorvel.Dvl");
        QVERIFY(QFile::remove(datei));
        QVERIFY(testsupport::makePipe(datei));
        // The archive beside it: a folder without any file is no data folder.
        testsupport::writeFile(m_inst->daten + QStringLiteral("/Dorvel.Old"), "01.01.2026 Neujahr\r\n");
        QProcessEnvironment env = m_inst->environment();
        env.insert(QStringLiteral("QUENDRA_DRUCK_PDF"), m_pdf);
        const testsupport::RunResult r =
            testsupport::runProgram(QStringLiteral("dorvelin"), {QStringLiteral("/autoprint")}, env, 60000, kHeute);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.err.contains("[Meldung] Fehler im Programm"), r.err.constData());
        QVERIFY2(r.err.contains("Fehler beim Zugriff auf Pfad/Datei (75)"), r.err.constData());
        QVERIFY(QFileInfo(datei).exists() && !QFileInfo(datei).isFile() && !QFileInfo(datei).isDir());
    }

    // A list longer than a page with a limit of two pages gives two PDFs, numbered 1 and 2.
    void terminlisteSeitenGrenze()
    {
        einrichten(QStringLiteral("Lieblingsausdruck=0\r\nDruckenBis=3M\r\nDruckenAlleTage=1\r\nDruckenLeerzeilen=2\r\n"
                                  "DruckenMaxSeiten=2\r\n"),
                   QStringLiteral("[Dorvel_Terminliste]\r\nAutomatisch=1\r\n"));
        const testsupport::RunResult r = autodruck(m_pdf);
        QVERIFY2(r.finished, r.err.constData());
        const QStringList dateien = pdfs();
        QCOMPARE(dateien.size(), 2);
        QVERIFY(text(dateien.at(0)).contains(QStringLiteral("bis 16.03.2027, Seite 1")));
        QVERIFY(text(dateien.at(1)).contains(QStringLiteral("bis 16.03.2027, Seite 2")));
    }

    // The calendar sheet: landscape, the month's title, weekday and week labels, the
    // holiday names of the feed file in their cells, the appointments of the days.
    void kalenderblatt()
    {
        einrichten(QStringLiteral("KalenderBltNochRestTg=1\r\n"),
                   QStringLiteral("[Dorvel_Terminblatt]\r\nAusrichtung=1\r\n"));
        const testsupport::RunResult r = autodruck(m_pdf);
        QVERIFY2(r.finished, r.err.constData());
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QStringList dateien = pdfs();
        QCOMPARE(dateien.size(), 1);
        QVERIFY(dateien.at(0).endsWith(QStringLiteral("Dorvel_Terminblatt.pdf")));
        QVERIFY(quer(info(dateien.at(0))));
        const QString t = text(dateien.at(0));
        QVERIFY2(t.contains(QStringLiteral("Dezember 2026")), qPrintable(t));
        for (const char *s : {"Mo", "So", "49.Woche", "53.Woche", "1. Weihnachtstag", "2. Weihnachtstag", "Neujahr",
                              "Zahnarzt um 9 Uhr", "Bescherung 24", "Sitzung", "24.12.", "16-15"})
            QVERIFY2(t.contains(QString::fromUtf8(s)), s);
        // Neighbouring days are filled in, messages that are never printed are not.
        QVERIFY(t.contains(QStringLiteral("Januartermin")));
        QVERIFY(!t.contains(QStringLiteral("intern")));
        QVERIFY(!t.contains(QStringLiteral("/bin/true")));
        QCOMPARE(m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("AutoPrintZuletzt")), QStringLiteral("16.12.2026"));
        QCOMPARE(m_inst->setting(QStringLiteral("DruckerPositionierung"), QStringLiteral("DotLineLength")),
                 QStringLiteral("1000"));
    }

    // An addressee filter: only that addressee's and everybody's appointments, and the
    // heading behind the footer.
    void kalenderblattFuerEinen()
    {
        einrichten(QStringLiteral("KalenderBlattFuer=Meier\r\nKalenderBltGrenzMon=0\r\n"), QString());
        const testsupport::RunResult r = autodruck(m_pdf);
        QVERIFY2(r.finished, r.err.constData());
        const QStringList dateien = pdfs();
        QCOMPARE(dateien.size(), 1);
        QVERIFY(!quer(info(dateien.at(0))));
        const QString t = text(dateien.at(0));
        QVERIFY(t.contains(QStringLiteral("Zahnarzt")));
        QVERIFY(!t.contains(QStringLiteral("Sitzung")));
        QVERIFY2(t.contains(QStringLiteral("· Meldungen für Meier.")), qPrintable(t));
        // Neighbouring months are left empty.
        QVERIFY(!t.contains(QStringLiteral("Januartermin")));
        QVERIFY(!t.contains(QStringLiteral("Neujahr")));
    }

    // A run whose printer fails is reported once and does not count as the day's print.
    void fehlschlagVermerktNichts()
    {
        // Two copies, so two sheets fail.
        einrichten(QString(), QStringLiteral("[Dorvel_Terminblatt]\r\nAnzahl=1\r\n"));
        const QString keinOrdner = m_inst->root.path() + QStringLiteral("/datei");
        testsupport::writeFile(keinOrdner, "kein Ordner");
        const testsupport::RunResult r = autodruck(keinOrdner);
        QVERIFY2(r.finished, r.err.constData());
        // One error box (its title names the program), whatever else the report shows.
        int berichte = 0;
        for (const QByteArray &z : r.err.split('\n')) {
            if (z.startsWith('[') && z.contains("] Fehler im Programm"))
                ++berichte;
        }
        QVERIFY2(berichte == 1, r.err.constData());
        QVERIFY(r.err.contains("Es ist ein Fehler beim Drucken aufgetreten."));
        QCOMPARE(m_inst->setting(QStringLiteral("Dorvel"), QStringLiteral("AutoPrintZuletzt")), QString());
    }
};

QTEST_GUILESS_MAIN(TstProgAutodruck)
#include "tst_prog_autodruck.moc"
