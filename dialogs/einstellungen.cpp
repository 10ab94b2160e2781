/*
 * Implements the settings dialog's logic on the ini file and the program folder. A static key
 * table drives reading, writing in table order and comparing two value sets. Reading turns check
 * boxes into "1"/"0" and numbers into whole numbers. Feed files are the "*.dci" files of the
 * program folder; their ticks are joined into the "*"-separated DCIout text and tested against it.
 * Further helpers read Orte.Lst into places and turn list entries back into places, keep the
 * address list sorted without duplicates, pick a font family from a typed name and build the
 * editor command that opens a feed file without a shell.
 */
#include "dialogs/einstellungen.h"

#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Section names used by the table and by the InfoAstro and Zeitzone keys, which are written
// outside the table.
const QString kDorvel = QStringLiteral("Dorvel");
const QString kAllgemein = QStringLiteral("Allgemein");

// Rewrites a stored text as the decimal form of the qint64 that platform::ganzeZahl makes of it,
// so Zahl keys always reach the dialog as plain integer text.
QString ganzeZahl(const QString &text)
{
    return QString::number(platform::ganzeZahl<qint64>(text));
}

// Case-insensitive equality by running KleinText on both sides; used for DCIout names, address
// names and font families.
bool gleichOhneFall(const QString &a, const QString &b)
{
    return KleinText(a) == KleinText(b);
}

} // namespace

// The table is built once as a function-local static and handed out by reference, so its order,
// which is also the write order, stays fixed for the run. Two entries belong to [Allgemein]; all
// others belong to [Dorvel].
const QList<SetupSchluessel> &SetupSchluesselTabelle()
{
    using S = SetupSchluessel;
    static const QList<SetupSchluessel> tabelle{
        {kDorvel, QStringLiteral("AusgabeNurEinmal"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("Tagefrüher"), QStringLiteral("1T"), S::Text},
        {kDorvel, QStringLiteral("Tagespäter"), QStringLiteral("-"), S::Text},
        {kDorvel, QStringLiteral("Sound"), QStringLiteral("0"), S::Schalter},
        {kDorvel, QStringLiteral("SoundFile"), QString(), S::Text},
        {kDorvel, QStringLiteral("ZufallsTermine"), QStringLiteral("0"), S::Schalter},
        {kDorvel, QStringLiteral("ZufallsTermineFile"), QStringLiteral("Dorvel.Daz"), S::Text},
        {kDorvel, QStringLiteral("TerminAutoPrint2"), QStringLiteral("-"), S::Text},
        {kDorvel, QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"), S::Zahl},
        {kDorvel, QStringLiteral("DorvelAusBeiNix"), QStringLiteral("0"), S::Schalter},
        {kDorvel, QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("0"), S::Schalter},
        {kDorvel, QStringLiteral("BestätigeLöschen"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("OstLänge"), QStringLiteral("10.25"), S::Text},
        {kDorvel, QStringLiteral("NordBreite"), QStringLiteral("53.48"), S::Text},
        {kAllgemein, QStringLiteral("UT"), QStringLiteral("1"), S::Text},
        {kAllgemein, QStringLiteral("OrtsName"), QString(), S::Text},
        {kDorvel, QStringLiteral("Mondphase"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("Sonnenzeit"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("MESZ"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("Neu2MonBlatt"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("TxtEingabeGr"), QStringLiteral("15"), S::Zahl},
        {kDorvel, QStringLiteral("MsgHeader1"), QStringLiteral("Meldungen für {User}."), S::Text},
        {kDorvel, QStringLiteral("UseMeldenAn4Out"), QStringLiteral("1"), S::Schalter},
        {kDorvel, QStringLiteral("DCIout"), QStringLiteral("Feiertag.dci*astro.dci"), S::Text},
    };
    return tabelle;
}

// Val reads the text and roundHalfEven rounds it, so the box is ticked only when the rounded value
// is non-zero. A value that Val reads as 0.5 rounds to 0 and leaves the box empty.
QString SchalterText(const QString &gespeichert)
{
    return platform::roundHalfEven(Val(gespeichert)) != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

SetupWerte SetupWerteLesen()
{
    SetupWerte werte;
    // Each key is read with its table default as the fallback and then shaped by its kind. Text
    // keys, UT among them, pass through unchanged.
    for (const SetupSchluessel &s : SetupSchluesselTabelle()) {
        const QString text = IniLesen(QString(), s.abschnitt, s.name, s.vorgabe);
        switch (s.art) {
        case SetupSchluessel::Schalter:
            werte.insert(s.name, SchalterText(text));
            break;
        case SetupSchluessel::Zahl:
            werte.insert(s.name, ganzeZahl(text));
            break;
        case SetupSchluessel::Text:
            werte.insert(s.name, text);
            break;
        }
    }
    return werte;
}

void SetupWerteSchreiben(const SetupWerte &werte)
{
    for (const SetupSchluessel &s : SetupSchluesselTabelle()) {
        // A key missing from werte is written with its default, so even a partial map writes every
        // key of the table.
        const QString wert = werte.value(s.name, s.vorgabe);
        IniSchreiben(QString(), s.abschnitt, s.name, wert);
        // Kept for older readers; nothing in the system reads it any more.
        if (s.name == QLatin1String("Mondphase"))
            IniSchreiben(QString(), kDorvel, QStringLiteral("InfoAstro"), wert);
    }
    // The time-zone key of older versions is marked as obsolete, never created.
    if (!IniLesen(QString(), kDorvel, QStringLiteral("Zeitzone"), QString()).isEmpty())
        IniSchreiben(QString(), kDorvel, QStringLiteral("Zeitzone"), QStringLiteral("Eintrag kann gelöscht werden!"));
}

// Only the table's keys are compared, and QMap::value gives "" for a missing name. A key that
// holds "" on one side and is absent on the other is therefore not reported.
QStringList SetupWerteUnterschiede(const SetupWerte &vorher, const SetupWerte &nachher)
{
    QStringList namen;
    for (const SetupSchluessel &s : SetupSchluesselTabelle())
        if (vorher.value(s.name) != nachher.value(s.name))
            namen << s.name;
    return namen;
}

// Only regular files whose name ends in ".dci" in any case are taken. The case-insensitive sort
// fixes the list order that DCIoutBauen's ticks index into.
QStringList EinzugsDateien()
{
    QStringList namen;
    const QDir ordner(ProgrammOrdner());
    for (const QString &n : ordner.entryList(QDir::Files))
        if (n.endsWith(QStringLiteral(".dci"), Qt::CaseInsensitive))
            namen << n;
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return namen;
}

bool InDCIout(const QString &datei, const QString &dciOut)
{
    // The loop reads Teil[1] through Teil[n] after Zerlegen returns n parts. With
    // "Feiertag.dci*astro.dci", the name "ASTRO.DCI" matches the second part.
    const int n = Zerlegen(dciOut, QStringLiteral("*"));
    for (int i = 1; i <= n; ++i)
        if (gleichOhneFall(Teil[i], datei))
            return true;
    return false;
}

// The list is walked backwards, so with {a.dci, b.dci} both ticked the result is "b.dci*a.dci*".
// Entries that lie beyond the end of angehakt count as unticked, and a trailing "*" always
// remains.
QString DCIoutBauen(const QStringList &dateien, const QList<bool> &angehakt)
{
    QString ergebnis;
    for (qsizetype i = dateien.size() - 1; i >= 0; --i)
        if (i < angehakt.size() && angehakt.at(i))
            ergebnis += dateien.at(i) + u'*';
    return ergebnis;
}

QString EinzugsBeschreibung(const QString &datei)
{
    // The feed file itself is read as an ini file, resolved inside the program folder.
    return IniLesen(platform::resolveIn(ProgrammOrdner(), datei), kAllgemein, QStringLiteral("Beschreibung"), QString());
}

// The setting is split like a command line. When its first word resolves through
// ProgrammDateiFinden, that path replaces it and the remaining words stay as leading arguments.
// Otherwise the first editor from the list that is found on PATH is taken, with xdg-open as the
// last resort, so the result is never empty.
QStringList TextEditorBefehl()
{
    const QString einstellung = IniLesen(QString(), kAllgemein, QStringLiteral("PrgTxtEdit"), QString());
    QStringList teile = QProcess::splitCommand(einstellung);
    if (!teile.isEmpty()) {
        const QString programm = ProgrammDateiFinden(teile.first());
        if (!programm.isEmpty()) {
            teile.first() = programm;
            return teile;
        }
    }
    // The Windows default names no program here: take a graphical editor of the system.
    static const char *const editoren[] = {"gnome-text-editor", "gedit",    "kate",       "kwrite", "mousepad",
                                           "pluma",             "xed",      "featherpad", "leafpad", "geany"};
    for (const char *e : editoren) {
        const QString pfad = QStandardPaths::findExecutable(QString::fromLatin1(e));
        if (!pfad.isEmpty())
            return {pfad};
    }
    return {QStringLiteral("xdg-open")};
}

bool EinzugsDateiBearbeiten(const QString &datei)
{
    // takeFirst needs a non-empty list, which TextEditorBefehl always returns. The file goes last
    // as an absolute path, after any arguments from the setting.
    QStringList befehl = TextEditorBefehl();
    const QString programm = befehl.takeFirst();
    befehl << QFileInfo(platform::resolveIn(ProgrammOrdner(), datei)).absoluteFilePath();
    return platform::ProgrammStartenOhneShell(programm, befehl);
}

QList<Ort> OrteLesen(const QString &pfad)
{
    QList<Ort> orte;
    QStringList zeilen;
    // A path that is no regular file, or that cannot be read, yields an empty list rather than an
    // error.
    if (!QFileInfo(pfad).isFile() || !platform::readTextLines(pfad, zeilen))
        return orte;
    for (const QString &zeile : zeilen) {
        // A field of blanks counts as empty like no field at all: kept, it would vanish from
        // the list entry and shift the fields behind it when the place is picked.
        QStringList felder;
        const int n = Zerlegen(zeile, QStringLiteral(";"));
        // Collection stops after four non-empty trimmed fields. "Hamburg; ;53.5;10.0;1;x" gives
        // Hamburg, 53.5, 10.0 and 1: the blank field is skipped and "x" is ignored.
        for (int i = 1; i <= n && felder.size() < 4; ++i)
            if (const QString f = Teil[i].trimmed(); !f.isEmpty())
                felder.append(f);
        // Lines with fewer than four non-empty fields are dropped without notice.
        if (felder.size() < 4)
            continue;
        orte.append(Ort{felder[0], felder[1], felder[2], felder[3]});
    }
    return orte;
}

QString OrtEintrag(const Ort &ort)
{
    // The 50 blanks pad the name away from the coordinates; OrtAusEintrag trims them off again
    // before cutting to 20 characters.
    return ort.name + QString(50, u' ') + u';' + ort.breite + u';' + ort.laenge + u';' + ort.zone;
}

Ort OrtAusEintrag(const QString &eintrag)
{
    Ort ort;
    // Fields missing from the entry stay empty. Trimming comes before the 20-character cut, so the
    // padding never counts toward the limit.
    const int n = Zerlegen(eintrag, QStringLiteral(";"));
    if (n >= 1)
        ort.name = Teil[1].trimmed().left(20);
    if (n >= 2)
        ort.breite = Teil[2].trimmed().left(20);
    if (n >= 3)
        ort.laenge = Teil[3].trimmed().left(20);
    if (n >= 4)
        ort.zone = platform::plainNumber(Val(Teil[4])).left(20);
    return ort;
}

QString AdressName(const QString &text)
{
    // left(7) is taken before trimming, so leading blanks use up part of the seven characters. "
    // Schmidt" becomes "  Schmi", then "schmi", then "Schmi".
    QString name = KleinText(text.left(7)).trimmed();
    if (!name.isEmpty())
        name[0] = GrossBuchstabe(name.at(0));
    return name;
}

bool AdresseHinzufuegen(QStringList &liste, const QString &text)
{
    const QString name = AdressName(text);
    if (name.isEmpty())
        return false;
    for (const QString &e : liste)
        if (gleichOhneFall(e, name))
            return false;
    // A linear search for the first entry that sorts after the name ignoring case. The list stays
    // sorted only if it was sorted before the call.
    qsizetype stelle = 0;
    while (stelle < liste.size() && QString::compare(liste.at(stelle), name, Qt::CaseInsensitive) <= 0)
        ++stelle;
    liste.insert(stelle, name);
    return true;
}

bool AdresseEntfernen(QStringList &liste, const QString &text)
{
    const QString name = AdressName(text);
    // The search runs from the end, so only the last matching entry is removed, and at most one
    // per call.
    for (qsizetype i = liste.size() - 1; i >= 0; --i)
        if (gleichOhneFall(liste.at(i), name)) {
            liste.removeAt(i);
            return true;
        }
    return false;
}

QString SchriftFamilie(const QString &getippt, const QStringList &familien, const QString &bisher)
{
    // Blank input keeps the current family. An exact match ignoring case beats a prefix match, so
    // "arial" picks "Arial" even when "Arial Black" comes earlier in the list.
    const QString name = getippt.trimmed();
    if (name.isEmpty())
        return bisher;
    for (const QString &f : familien)
        if (gleichOhneFall(f, name))
            return f;
    for (const QString &f : familien)
        if (f.startsWith(name, Qt::CaseInsensitive))
            return f;
    return bisher;
}
