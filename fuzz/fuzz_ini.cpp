// Feeds arbitrary bytes (at most 8 KiB) as a settings file to the INI engine and changes it
// the ways the programs do: overwrite an existing key, add a key to an existing section, add
// a section, delete a key, delete a section. Checks after each change: the key reads back as
// written, every other section keeps its entries, the changed section keeps its other
// entries in their order, and the first line of the input, written through IniSchreiben,
// reads back through IniLesen unchanged.
#include "base/codec.h"
#include "base/ini.h"
#include "fuzzhilfe.h"

#include <QFile>

#include <cstdlib>

namespace {

using Eintraege = QList<QPair<QString, QString>>;

// Names compared as the engine does: same length, characters equal ignoring case.
bool gleicherName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && a[i].toLower() != b[i].toLower())
            return false;
    return true;
}

// Every section's entries (first matching section per name), sections in file order.
QList<QPair<QString, Eintraege>> alleAbschnitte(const QString &pfad)
{
    QList<QPair<QString, Eintraege>> out;
    const QStringList namen = platform::iniSections(pfad);
    for (qsizetype i = 0; i < namen.size() && i < 40; ++i)
        out.append({namen[i], platform::iniSectionEntries(pfad, namen[i])});
    return out;
}

// The sections other than `ausser` must be as before.
void andereGleich(const QList<QPair<QString, Eintraege>> &vorher, const QString &pfad, const QString &ausser)
{
    for (const auto &[name, eintraege] : vorher) {
        if (gleicherName(name, ausser))
            continue;
        pruefen(platform::iniSectionEntries(pfad, name) == eintraege);
    }
}

qsizetype ersterSchluessel(const Eintraege &e, const QString &schluessel)
{
    for (qsizetype i = 0; i < e.size(); ++i)
        if (gleicherName(e[i].first, schluessel))
            return i;
    return -1;
}

void neuSchreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile::remove(pfad);
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dir = fuzzhilfe::einrichten().windows;
    if (size > 8192)
        return 0;
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    const QString pfad = dir + QStringLiteral("/Fuzz.ini");
    const QString wert = QStringLiteral("Fuzzwert");

    // 1. Overwrite a key of the first section that has one (the last-named, to meet duplicates).
    neuSchreiben(pfad, inhalt);
    auto vorher = alleAbschnitte(pfad);
    for (const auto &abschnitt : alleAbschnitte(pfad)) {
        const QString name = abschnitt.first;
        const Eintraege eintraege = abschnitt.second;
        if (eintraege.isEmpty())
            continue;
        const QString schluessel = eintraege.last().first;
        if (schluessel.isEmpty())
            continue;
        pruefen(platform::iniWrite(pfad, name, schluessel, wert));
        Eintraege erwartet = eintraege;
        erwartet[ersterSchluessel(erwartet, schluessel)].second = wert;
        pruefen(platform::iniSectionEntries(pfad, name) == erwartet);
        pruefen(platform::iniRead(pfad, name, schluessel) == wert);
        andereGleich(vorher, pfad, name);

        // 4. Delete it again: the first matching entry goes, the others stay.
        vorher = alleAbschnitte(pfad);
        pruefen(platform::iniWrite(pfad, name, schluessel, QString()));
        erwartet.removeAt(ersterSchluessel(erwartet, schluessel));
        pruefen(platform::iniSectionEntries(pfad, name) == erwartet);
        andereGleich(vorher, pfad, name);
        break;
    }

    // 2. A new key in an existing section lands behind the section's entries.
    neuSchreiben(pfad, inhalt);
    vorher = alleAbschnitte(pfad);
    if (!vorher.isEmpty()) {
        const QString name = vorher.first().first;
        const QString neu = QStringLiteral("FuzzNeuerSchluessel");
        bool gefunden = true;
        platform::iniRead(pfad, name, neu, QString(), &gefunden);
        if (!gefunden) {
            pruefen(platform::iniWrite(pfad, name, neu, wert));
            Eintraege erwartet = vorher.first().second;
            erwartet.append({neu, wert});
            pruefen(platform::iniSectionEntries(pfad, name) == erwartet);
            andereGleich(vorher, pfad, name);
        }
    }

    // 3. A new section at the end; 5. deleting the first section leaves the others alone.
    neuSchreiben(pfad, inhalt);
    vorher = alleAbschnitte(pfad);
    const QString neuerAbschnitt = QStringLiteral("FuzzAbschnitt");
    bool vorhanden = false;
    for (const auto &a : vorher)
        vorhanden = vorhanden || gleicherName(a.first, neuerAbschnitt);
    if (!vorhanden && vorher.size() < 40) {
        pruefen(platform::iniWrite(pfad, neuerAbschnitt, QStringLiteral("Schluessel"), wert));
        pruefen((platform::iniSectionEntries(pfad, neuerAbschnitt) == Eintraege{{QStringLiteral("Schluessel"), wert}}));
        andereGleich(vorher, pfad, neuerAbschnitt);
        pruefen(platform::iniSections(pfad).last() == neuerAbschnitt);
    }
    if (!vorher.isEmpty()) {
        vorher = alleAbschnitte(pfad);
        const QString erster = vorher.first().first;
        pruefen(platform::iniDeleteSection(pfad, erster));
        andereGleich(vorher, pfad, erster);
    }

    // The first input line as a value through the program-level pair: it reads back as it
    // was written unless the reading rules change it (outer blanks, quotes, length).
    neuSchreiben(pfad, inhalt);
    const QString zeile = platform::splitLines(platform::fromCp1252(inhalt)).value(0);
    const QString geschrieben = IniSchreiben(pfad, QStringLiteral("Test"), QStringLiteral("Wert"), zeile);
    QString erwartet = geschrieben;
    erwartet.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
    const bool einfach = !zeile.isEmpty() && !zeile.front().isSpace() && !zeile.back().isSpace()
                         && !zeile.startsWith(u'"') && !zeile.contains(u'\r') && zeile.size() <= 249;
    if (einfach) {
        bool gefunden = false;
        platform::iniRead(pfad, QStringLiteral("Test"), QStringLiteral("Wert"), QString(), &gefunden);
        // Only when the key is found in the first [Test] section can it read back.
        if (gefunden)
            pruefen(IniLesen(pfad, QStringLiteral("Test"), QStringLiteral("Wert")) == erwartet);
    }
    QFile::remove(pfad);
    return 0;
}
