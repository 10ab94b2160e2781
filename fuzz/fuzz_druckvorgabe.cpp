// Feeds arbitrary bytes (at most 8 KiB) as the print presets "Quen_Prn.ini" of the Windows
// folder and loads the preset of every section (and a blank name) as the print-setup dialog
// does, with printer choice off and on; then saves the presets of the first sections and
// loads them again (each save rewrites the file: all of them would make the runs too slow).
// Checks:
// - every choice lies in the range of its list (margins 0 to 150, copies 0 to 8, printer an
//   index of the device list, or -1 with printer choice off and for no preset);
// - a saved preset loads as it was saved;
// - switching printer choice turns it the other way.
#include "base/druckvorgabe.h"
#include "base/ini.h"
#include "fuzzhilfe.h"

namespace {

void bereichPruefen(const Druckvorgabe &v, bool auswahl, bool leer, qsizetype geraete)
{
    pruefen(v.bereich == 0 || v.bereich == 1);
    pruefen(v.ausrichtung == 0 || v.ausrichtung == 1);
    pruefen(v.randX >= 0 && v.randX <= kRandHoechst && v.randY >= 0 && v.randY <= kRandHoechst);
    pruefen(leer ? v.anzahl == -1 : v.anzahl >= 0 && v.anzahl <= kAnzahlHoechst);
    pruefen(auswahl ? v.drucker >= 0 && v.drucker < geraete : v.drucker == -1);
}

bool gleich(const Druckvorgabe &a, const Druckvorgabe &b)
{
    return a.bereich == b.bereich && a.ausrichtung == b.ausrichtung && a.randX == b.randX && a.randY == b.randY
           && a.anzahl == b.anzahl && a.drucker == b.drucker && a.automatisch == b.automatisch;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size > 8192)
        return 0;
    fuzzhilfe::schreiben(PresetDatei(), fuzzhilfe::bytes(data, size));
    const QStringList geraete{QStringLiteral("Laser"), QStringLiteral("PDF-Datei"), QStringLiteral("Tinte")};
    const QString aktuell = QStringLiteral("PDF-Datei");

    QStringList namen{QString(), QStringLiteral("  "), QStringLiteral("Dorvel_Terminliste")};
    namen << platform::iniSections(PresetDatei());
    for (const bool auswahl : {false, true}) {
        for (qsizetype i = 0; i < namen.size(); ++i) {
            const QString &name = namen[i];
            const bool leer = name.trimmed().isEmpty();
            const Druckvorgabe v = PresetLaden(name, auswahl, geraete, aktuell);
            bereichPruefen(v, auswahl, leer, geraete.size());
            if (leer || i >= 15)
                continue;
            const QString drucker = auswahl ? geraete.at(v.drucker) : QString();
            PresetSpeichern(name, v, auswahl, drucker, v.automatisch);
            const Druckvorgabe w = PresetLaden(name, auswahl, geraete, aktuell);
            pruefen(gleich(w, v));
        }
    }

    const bool an = DruckerauswahlAn();
    pruefen(DruckerauswahlUmschalten() == !an && DruckerauswahlAn() == !an);
    return 0;
}
