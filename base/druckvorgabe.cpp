/*
 * Loads and saves print presets, each a section named by the preset in Quen_Prn.ini of the Windows
 * folder. PresetLaden fills a Druckvorgabe from that section, forcing the flags to 0 or 1 and the
 * list indexes into range, and PresetSpeichern writes the values back with the date and user of
 * the save. The printer is kept by name and matched against the device list given by the caller,
 * only when printer selection is on. That switch is the key Druckerauswahl in the section
 * Allgemein; the current preset name is a process-wide value.
 */
#include "base/druckvorgabe.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"

#include <cmath>

namespace {

QString &presetName()
{
    static QString name;
    return name;
}

const QString kAllgemein = QStringLiteral("Allgemein");
const QString kAuswahl = QStringLiteral("Druckerauswahl");

double zahl(const QString &abschnitt, const QString &schluessel)
{
    // A missing key or a text without a number gives 0.
    return Val(IniLesen(PresetDatei(), abschnitt, schluessel, QStringLiteral("0")));
}

// A list index from the preset: out of range (also a hand-edited negative) gives 0.
int listenIndex(const QString &abschnitt, const QString &schluessel, int hoechst)
{
    const int v = platform::ganzeZahl(zahl(abschnitt, schluessel));
    // With kRandHoechst as the limit, a value above it or below 0 falls back to 0.
    return v < 0 || v > hoechst ? 0 : v;
}

} // namespace

QString PresetName()
{
    return presetName();
}

void PresetNameSetzen(const QString &name)
{
    presetName() = name;
}

QString PresetDatei()
{
    return WindowsOrdner() + QStringLiteral("/Quen_Prn.ini");
}

bool DruckerauswahlAn()
{
    return zahl(kAllgemein, kAuswahl) != 0;
}

bool DruckerauswahlUmschalten()
{
    const bool an = !DruckerauswahlAn();
    IniSchreiben(PresetDatei(), kAllgemein, kAuswahl, an ? QStringLiteral("1") : QStringLiteral("0"));
    return an;
}

int DruckerIndex(const QStringList &geraete, const QString &aktuell)
{
    // No devices gives -1; a current printer not in the list gives the first device.
    if (geraete.isEmpty())
        return -1;
    const qsizetype i = geraete.indexOf(aktuell);
    return i < 0 ? 0 : int(i);
}

Druckvorgabe PresetLaden(const QString &preset, bool auswahl, const QStringList &geraete, const QString &aktuell)
{
    Druckvorgabe v;
    // With an empty preset name only anzahl and drucker are set; the other fields keep the initial
    // values of Druckvorgabe.
    v.anzahl = -1;
    v.drucker = auswahl ? DruckerIndex(geraete, aktuell) : -1;
    const QString name = preset.trimmed();
    if (name.isEmpty())
        return v;
    // Any nonzero number counts as 1.
    v.bereich = zahl(name, QStringLiteral("Bereich")) != 0 ? 1 : 0;
    v.ausrichtung = zahl(name, QStringLiteral("Ausrichtung")) != 0 ? 1 : 0;
    v.randX = listenIndex(name, QStringLiteral("RandX"), kRandHoechst);
    v.randY = listenIndex(name, QStringLiteral("RandY"), kRandHoechst);
    v.anzahl = listenIndex(name, QStringLiteral("Anzahl"), kAnzahlHoechst);
    if (auswahl) {
        // The current printer is the default name; a saved name no longer in the list leaves the
        // index that DruckerIndex chose.
        const QString gespeichert = IniLesen(PresetDatei(), name, QStringLiteral("Drucker"), aktuell);
        const qsizetype i = geraete.indexOf(gespeichert);
        if (i >= 0)
            v.drucker = int(i);
    }
    // Only 1 or -1 count as automatic: 2 gives false.
    v.automatisch = std::fabs(zahl(name, QStringLiteral("Automatisch"))) == 1.0;
    return v;
}

void PresetSpeichern(const QString &preset, const Druckvorgabe &v, bool auswahl, const QString &druckerName,
                     bool automatisch)
{
    const QString name = preset.trimmed();
    if (name.isEmpty())
        return;
    const QString datei = PresetDatei();
    // The printer name is written only while printer selection is on.
    if (auswahl)
        IniSchreiben(datei, name, QStringLiteral("Drucker"), druckerName);
    IniSchreiben(datei, name, QStringLiteral("Ausrichtung"), v.ausrichtung ? QStringLiteral("1") : QStringLiteral("0"));
    IniSchreiben(datei, name, QStringLiteral("RandX"), QString::number(v.randX));
    IniSchreiben(datei, name, QStringLiteral("RandY"), QString::number(v.randY));
    IniSchreiben(datei, name, QStringLiteral("Anzahl"), QString::number(v.anzahl));
    IniSchreiben(datei, name, QStringLiteral("Automatisch"), automatisch ? QStringLiteral("1") : QStringLiteral("0"));
    IniSchreiben(datei, name, QStringLiteral("LastSave"), platform::dateText(platform::today()));
    IniSchreiben(datei, name, QStringLiteral("LastUser"), Benutzername());
}

QString RandText(int index)
{
    // The index counts tenths of a centimetre: 15 gives "1,5 cm".
    return platform::formatNumber(index / 10.0, 1) + QStringLiteral(" cm");
}
