#include "dialogs/datenordnerverlegen.h"

#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/text.h"
#include "rules/datenordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kTitel = QStringLiteral("Daten-Ordner verlegen");

platform::DateiKopierer &kopierer()
{
    static platform::DateiKopierer k;
    return k;
}

bool kopieren(const QString &von, const QString &nach)
{
    if (kopierer())
        return kopierer()(von, nach);
    return QFile::copy(von, nach);
}

QString crlf(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

// The path with links followed as far as it exists, so that a link, "." or ".." never
// makes a folder look new. Case is kept: two spellings are two folders here.
QString kanonisch(const QString &pfad)
{
    QString vorhanden = QDir::cleanPath(QDir::current().absoluteFilePath(pfad));
    QString rest;
    while (!QFileInfo::exists(vorhanden)) {
        const qsizetype schnitt = vorhanden.lastIndexOf(u'/');
        if (schnitt <= 0)
            return QDir::cleanPath(pfad);
        rest = vorhanden.mid(schnitt) + rest;
        vorhanden = vorhanden.left(schnitt);
    }
    const QString basis = QFileInfo(vorhanden).canonicalFilePath();
    return QDir::cleanPath((basis.isEmpty() ? vorhanden : basis) + rest);
}

// An entry of that name, in any case, in exactly this folder (the resolver would also
// take a folder of another case for a missing one); "" when there is none.
QString eintragImOrdner(const QString &ordner, const QString &name)
{
    if (!QFileInfo(ordner).isDir())
        return QString();
    QString gefunden;
    const QDir dir(ordner);
    for (const QString &n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (n == name)
            return dir.filePath(n);
        if (gefunden.isEmpty() && n.compare(name, Qt::CaseInsensitive) == 0)
            gefunden = dir.filePath(n);
    }
    return gefunden;
}

bool gleicheBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    if (fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray ta = fa.read(1 << 16);
        if (ta != fb.read(ta.size()))
            return false;
    }
    return true;
}

// A key as it stood before the move, to put it back on failure.
struct AlterSchluessel {
    QString datei, abschnitt, schluessel, wert;
    bool vorhanden = false;

    void merken()
    {
        wert = platform::iniRead(datei, abschnitt, schluessel, QString(), &vorhanden);
    }
    void zuruecksetzen() const
    {
        // A null value deletes a key that did not exist before.
        platform::iniWrite(datei, abschnitt, schluessel, vorhanden ? (wert.isNull() ? QStringLiteral("") : wert) : QString());
    }
};

struct Datei {
    QString quelle;     // in the old folder
    QString ziel;       // in the new folder, the source's own name
    QString kopie;      // checked copy waiting in the new folder
    QString vorhanden;  // a file of that name already in the new folder
    QString beiseite;   // where that file waits until the move is complete
    bool platziert = false;
};

QString freierName(const QString &pfad, const QString &endung)
{
    QString name = pfad + endung;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = pfad + endung + QString::number(n);
    return name;
}

void fehlerBox(const QString &ziel)
{
    platform::MsgBox(crlf(QStringLiteral("Der Daten-Ordner konnte nicht nach »") + ziel +
                          QStringLiteral("« verlegt werden!~~Mögliche Ursachen sind:~~"
                                         "* Das gewählte Laufwerk ist nicht verfügbar.~"
                                         "* Sie besitzen keine Schreibrechte.~"
                                         "* Einzelne Dateien im Dorvel-Ordner »") +
                          ProgrammOrdner() +
                          QStringLiteral("« sind schreibgeschützt.~* Der Ornder »") + ziel +
                          QStringLiteral("« kann nicht erzeugt werden. Legen Sie diesen notfalls zuvor manuell an.~")),
                     platform::vbOKOnly | platform::vbCritical, QStringLiteral("Daten-Ordner nicht verlegt"));
}

// Takes back what the move has done in the new folder: copies removed, replaced files back.
void neueDateienZuruecknehmen(QList<Datei> &dateien)
{
    for (Datei &d : dateien) {
        if (!d.kopie.isEmpty())
            QFile::remove(d.kopie);
        if (d.platziert)
            QFile::remove(d.ziel);
        if (!d.beiseite.isEmpty())
            QFile::rename(d.beiseite, d.vorhanden);
    }
}

} // namespace

namespace platform {
DateiKopierer setDateiKopierer(DateiKopierer k)
{
    DateiKopierer alt = kopierer();
    kopierer() = std::move(k);
    return alt;
}
} // namespace platform

QString VerlegenZielOrdner(const QString &eingabe)
{
    QString ordner = platform::slashes(eingabe.trimmed());
    if (ordner == QLatin1String("~") || ordner.startsWith(QStringLiteral("~/")))
        ordner = QDir::homePath() + ordner.mid(1);
    if (ordner.size() > 1 && ordner.endsWith(u'/'))
        ordner.chop(1);
    if (ordner.isEmpty())
        return ordner;
    const QString absolut = platform::absoluteName(ordner);
    return absolut.isEmpty() ? absolut : QDir::cleanPath(absolut);
}

bool DatenOrdnerVerlegen()
{
    const QString altOrdner = DatenOrdner();
    if (platform::MsgBox(crlf(QStringLiteral("Derzeit werden die Dorvel-Daten im Ordner »") + altOrdner +
                              QStringLiteral("« abgelegt.~~Wenn Sie einen neuen Ordner festlegen, dann wählen Sie "
                                             "bitte einen, der nur für die Dorvel-Daten reserviert ist.~~Möchten Sie "
                                             "jetzt einen neuen Ordner festlegen?")),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, kTitel)
        != platform::vbYes)
        return false;

    const QString eingabe =
        platform::InputBox(QStringLiteral("Geben Sie bitte einen neuen Ordner für die Dorvel-Daten ein."), kTitel, altOrdner);
    if (eingabe.trimmed().isEmpty())
        return false;
    const QString ziel = VerlegenZielOrdner(eingabe);
    if (ziel.isEmpty()) {
        // A relative name without a current folder names no folder.
        fehlerBox(eingabe.trimmed());
        return false;
    }
    const QString zielKanonisch = kanonisch(ziel);
    if (zielKanonisch == kanonisch(altOrdner)) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie einen neuen Ordner an."), platform::vbOKOnly | platform::vbExclamation,
                         QStringLiteral("Daten-Ordner verlegen."));
        return false;
    }

    // Only the appointment file is required; a new installation has no archive or notes yet.
    QList<Datei> dateien;
    for (const QString &name : {QStringLiteral("Dorvel.dvl"), QStringLiteral("Dorvel.old"), QStringLiteral("Dorvel.txt")}) {
        const QString quelle = platform::resolveIn(altOrdner, name);
        // Only a file that is not there is passed over; one that cannot be read (a pipe, a
        // device or a folder in its place) stops the move, which would leave it behind.
        if (!DateiVorhanden(quelle)) {
            if (dateien.isEmpty() || QFileInfo::exists(quelle)) {
                fehlerBox(ziel);
                return false;
            }
            continue;
        }
        Datei d;
        d.quelle = quelle;
        d.ziel = ziel + u'/' + QFileInfo(quelle).fileName();
        d.vorhanden = eintragImOrdner(ziel, name);
        dateien.append(d);
    }

    QStringList ersetzt;
    for (const Datei &d : dateien)
        if (!d.vorhanden.isEmpty())
            ersetzt << QFileInfo(d.vorhanden).fileName();
    if (!ersetzt.isEmpty()
        && platform::MsgBox(crlf(QStringLiteral("Im Ordner »") + ziel + QStringLiteral("« liegen bereits Dorvel-Daten:~~") +
                                 ersetzt.join(QStringLiteral("~")) +
                                 QStringLiteral("~~Sollen diese Dateien durch die Daten aus »") + altOrdner +
                                 QStringLiteral("« ersetzt werden?")),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, kTitel)
               != platform::vbYes)
        return false;

    // One level only; a folder that cannot be made shows up when copying. A folder made
    // here goes again when the move fails.
    const bool angelegt = QDir().mkdir(ziel);
    auto scheitern = [&] {
        neueDateienZuruecknehmen(dateien);
        if (angelegt)
            QDir().rmdir(ziel);
        fehlerBox(ziel);
        return false;
    };

    // 1. Copy and check every file beside its final place.
    for (Datei &d : dateien) {
        d.kopie = freierName(d.ziel, QStringLiteral(".verlegen"));
        if (!kopieren(d.quelle, d.kopie) || !gleicheBytes(d.quelle, d.kopie))
            return scheitern();
    }
    // 2. Put the copies in place; files they replace wait aside until the move is complete.
    for (Datei &d : dateien) {
        if (!d.vorhanden.isEmpty()) {
            const QString beiseite = freierName(d.vorhanden, QStringLiteral(".ersetzt"));
            if (!QFile::rename(d.vorhanden, beiseite))
                return scheitern();
            d.beiseite = beiseite;
        }
        if (!QFile::rename(d.kopie, d.ziel))
            return scheitern();
        d.kopie.clear();
        d.platziert = true;
    }

    // 3. Both keys written and read back, then the data folder is looked for again.
    const QString wert = zielKanonisch == kanonisch(ProgrammOrdner()) ? QStringLiteral("{appdir}") : ziel;
    const QString dudUvuvi = platform::resolveIn(ProgrammOrdner(), QStringLiteral("DudUvuvi.ini"));
    AlterSchluessel quendra{IniDateiPfad(QString()), QStringLiteral("Dorvel"), QStringLiteral("DirData"), {}};
    AlterSchluessel ordner{dudUvuvi, QStringLiteral("Ordner"), QStringLiteral("DirData"), {}};
    quendra.merken();
    ordner.merken();
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("DirData"), wert);
    IniSchreiben(dudUvuvi, QStringLiteral("Ordner"), QStringLiteral("DirData"), wert);
    bool gelungen = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("DirData"), QString()) == wert
                    && IniLesen(dudUvuvi, QStringLiteral("Ordner"), QStringLiteral("DirData"), QString()) == wert;
    if (gelungen) {
        DatenOrdnerSetzen();
        gelungen = kanonisch(DatenOrdner()) == zielKanonisch;
    }
    if (!gelungen) {
        quendra.zuruecksetzen();
        ordner.zuruecksetzen();
        DatenOrdnerSetzen();
        return scheitern();
    }

    // 4. Only now the old files go, and the files that were replaced.
    for (const Datei &d : dateien) {
        QFile::remove(d.quelle);
        if (!d.beiseite.isEmpty())
            QFile::remove(d.beiseite);
    }
    platform::MsgBox(QStringLiteral("Daten wurden in den Ordner »") + ziel + QStringLiteral("« verlegt."),
                     platform::vbOKOnly | platform::vbInformation, QStringLiteral("Daten-Ordner verlegt."));
    return true;
}
