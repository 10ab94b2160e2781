#include "rules/datenordner.h"

#include "base/dialog.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/text.h"
#include "rules/einzug.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

struct Pfade {
    QString ordner, termine, alt, notiz, einmalig;
};

Pfade &pfade()
{
    static Pfade p;
    return p;
}

const QString kDudUvuvi = QStringLiteral("DudUvuvi.ini");
const QString kAppDir = QStringLiteral("{appdir}");

// True when the folder holds at least one ordinary file (no folder, no hidden file, no
// device, socket or pipe).
bool hatGewoehnlicheDatei(const QString &ordner)
{
    if (ordner.isEmpty())
        return false;
    QDir dir(ordner);
    if (!dir.exists())
        return false;
    return !dir.entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty();
}

// A free name beside the file for keeping a copy: "<name>.bisher", "<name>.bisher2", ...
QString freierName(const QString &pfad)
{
    QString kandidat = pfad + QStringLiteral(".bisher");
    for (int n = 2; platform::existsCI(kandidat); ++n)
        kandidat = pfad + QStringLiteral(".bisher") + QString::number(n);
    return kandidat;
}

QString nurName(const QString &pfad)
{
    return QFileInfo(pfad).fileName();
}

// Gives an older data file its current name. The current file is never replaced: when
// both exist, the current one is kept under a free name beside it first and the user is told.
void umbenennen(const QString &ordner, const QString &alterName, const QString &ziel)
{
    const QString alt = platform::resolve(ordner + u'/' + alterName);
    if (!QFileInfo(alt).isFile())
        return;
    if (!QFileInfo::exists(ziel)) {
        QFile::rename(alt, ziel); // refuses to replace a file another program created meanwhile
        return;
    }
    const QString beiseite = freierName(ziel);
    if (!QFile::rename(ziel, beiseite))
        return;
    if (!QFile::rename(alt, ziel)) {
        // Put the current file back where it was; nothing is lost either way.
        QFile::rename(beiseite, ziel);
        return;
    }
    platform::MsgBox(QStringLiteral("Im Daten-Ordner »") + ordner + QStringLiteral("« lagen »") + nurName(alt) +
                         QStringLiteral("« und »") + nurName(ziel) + QStringLiteral("« nebeneinander.\r\n\r\n»") +
                         nurName(alt) + QStringLiteral("« heißt jetzt »") + nurName(ziel) +
                         QStringLiteral("«, die bisherige Datei ist als »") + nurName(beiseite) +
                         QStringLiteral("« erhalten geblieben."),
                     platform::vbOKOnly | platform::vbInformation, QStringLiteral("Daten-Ordner"));
}

} // namespace

void DatenOrdnerSetzen()
{
    const QString programmOrdner = ProgrammOrdner();
    const QString dudUvuvi = platform::resolveIn(programmOrdner, kDudUvuvi);

    const QString ordnerWert = IniLesen(dudUvuvi, QStringLiteral("Ordner"), QStringLiteral("DirData"), QString());
    QString ordner = ordnerWert;
    if (ordner.isEmpty())
        ordner = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("DirData"), programmOrdner);
    // Values written on Windows use "\".
    ordner = platform::slashes(ordner);
    ordner = Ersetzen(ordner, kAppDir, programmOrdner);
    if (ordner.endsWith(u'/'))
        ordner.chop(1);
    if (!ordner.isEmpty())
        ordner = platform::resolve(ordner);

    if (!hatGewoehnlicheDatei(ordner)) {
        const QString text = Ersetzen(QStringLiteral("Kann den Daten-Ordner »") + ordner +
                                          QStringLiteral("« nicht finden.~~Zurücksetzen auf den Programm-Ordner »") +
                                          programmOrdner + QStringLiteral("«?"),
                                      QStringLiteral("~"), QStringLiteral("\r\n"));
        const int antwort = platform::MsgBox(text, platform::vbYesNo | platform::vbExclamation,
                                             QStringLiteral("Kein Daten-Ordner gefunden"));
        if (antwort == platform::vbYes) {
            if (!ordnerWert.isEmpty())
                IniSchreiben(dudUvuvi, QStringLiteral("Ordner"), QStringLiteral("DirData"), kAppDir);
            IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("DirData"), kAppDir);
            ordner = programmOrdner;
        }
    }

    Pfade &p = pfade();
    p.ordner = ordner;
    p.termine = platform::resolve(ordner + QStringLiteral("/Dorvel.Dvl"));
    p.alt = platform::resolve(ordner + QStringLiteral("/Dorvel.Old"));
    p.notiz = platform::resolve(ordner + QStringLiteral("/Dorvel.Txt"));
    p.einmalig = platform::resolve(programmOrdner + QStringLiteral("/Abgelaufenes.dci"));

    umbenennen(ordner, QStringLiteral("Dorvel.Dat"), p.termine);
    umbenennen(ordner, QStringLiteral("Notizen.Txt"), p.notiz);

    // The error protocol names the data folder; day counts know the holidays.
    setDatenOrdnerQuelle([] { return DatenOrdner(); });
    FeiertagsTestEinrichten();
}

QString DatenOrdner() { return pfade().ordner; }
QString TermineDatei() { return pfade().termine; }
QString AltDatei() { return pfade().alt; }
QString NotizDatei() { return pfade().notiz; }
QString EinmaligDatei() { return pfade().einmalig; }
