/*
 * Builds the formula assistant's list from a fixed table of templates, followed by the lines of
 * Formeln.txt. From a chosen line it derives the formula part, which take buttons apply to it, and
 * the text to insert. The stored start line is clamped into the list, and the tab stops shift
 * right as a block when the widest formula needs more room.
 */
#include "dialogs/formelassistent.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"

#include <cmath>

QStringList FormelVorlagen()
{
    // Null rows become empty strings. They show as separators, and FormelOhneDatumMoeglich rejects
    // them because their formula part is empty.
    static const char16_t *const zeilen[13][2] = {
        {u"{Diff:}", u"Differenz in automatisch skalierter Form"},
        {u"{DiffWt:}", u"Differenz in Werktagen (Mo bis Sa ohne Feiertage)"},
        {u"{DiffAt:}", u"Differenz in Arbeitstagen (Mo bis Fr ohne Feiertage)"},
        {u"{DiffTa:}", u"Differenz in Tagen"},
        {u"{DiffJa:}", u"Differenz in Jahren"},
        {u"{DiffJa2:}", u"Differenz in Jahren ohne Ausgabe von »Jahre«"},
        {nullptr, nullptr},
        {u"{ZyklusZähler:1}", u"Zählt die Zyklen des Termins"},
        {nullptr, nullptr},
        {u"[1+1]", u"Berechnung ohne Formatierung"},
        {u"[1+1;0]", u"Berechnung mit Formatierung"},
        {u"[1+1;0.00]", u"Berechnung mit Formatierung"},
        {nullptr, nullptr},
    };
    QStringList liste;
    for (const auto &z : zeilen)
        liste << (z[0] ? QString::fromUtf16(z[0]) + QLatin1Char('\t') + QString::fromUtf16(z[1]) : QString());
    return liste;
}

QStringList FormelDateiZeilen()
{
    const QString datei = platform::resolveIn(ProgrammOrdner(), QStringLiteral("Formeln.txt"));
    QStringList zeilen;
    // A missing or unreadable file gives no lines, so the list then holds only the templates.
    if (!DateiVorhanden(datei) || !platform::readTextLines(datei, zeilen))
        return {};
    return zeilen;
}

QStringList FormelListe()
{
    return FormelVorlagen() + FormelDateiZeilen();
}

QString FormelTeil(const QString &zeile)
{
    const qsizetype tab = zeile.indexOf(QLatin1Char('\t'));
    return tab < 0 ? zeile : zeile.left(tab);
}

bool FormelOhneDatumMoeglich(const QString &zeile)
{
    return !FormelTeil(zeile).isEmpty();
}

bool FormelMitDatumMoeglich(const QString &zeile)
{
    return FormelTeil(zeile).contains(QStringLiteral(":}"));
}

QString FormelUebernahme(const QString &zeile, const QString &datum)
{
    QString text = FormelTeil(zeile) + QLatin1Char(' ');
    // The blank is appended before the replacement. "{DiffJa:}" with "24.12.1960" becomes
    // "{DiffJa:24.12.1960} ".
    if (!datum.isEmpty())
        text = Ersetzen(text, QStringLiteral(":}"), QLatin1Char(':') + datum + QLatin1Char('}'));
    return text;
}

int FormelStartZeile(const QString &gespeichert, int anzahl)
{
    const int wert = platform::ganzeZahl(gespeichert);
    return wert < 0 || wert >= anzahl ? 0 : wert;
}

QList<int> FormelTabstopps(int breitesteFormel)
{
    QList<int> stopps{60, 220, 320, 480, 580, 680, 780, 880, 980, 1080};
    // The 8 dialog units are the two characters. A widest formula of 80 gives 80+8−60 = 28, so
    // every stop moves by 28 and the first lands at 88; a width of 52 or less leaves the stops
    // unchanged.
    const int weiter = qMax(0, breitesteFormel + 8 - stopps.first());
    for (int &s : stopps)
        s += weiter;
    return stopps;
}
