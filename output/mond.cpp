/*
 * Computes the moon phase of a moment and builds the texts around it. MondphaseBerechnen counts
 * wall-clock minutes from BezugsNeumond, divides them by the synodic month and keeps the fraction.
 * MondText puts that phase into words, and MondZusatzzeilen picks values out of a feed text.
 * MondInfoText joins both for a day; MondInfoMeldung and MondInfoTitel prepare the box that shows
 * this text.
 */
#include "output/mond.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "rules/einzug.h"

#include <cmath>

namespace {

// Minutes on the wall clock since 30.12.1899 00:00; seconds do not count.
qint64 wandMinuten(const QDateTime &zeitpunkt)
{
    const QTime zeit = zeitpunkt.time();
    // The date and clock fields are used rather than UTC, so a summer-time offset never enters the
    // difference between two moments.
    return qint64(platform::dateSerial(zeitpunkt.date())) * 1440 + zeit.hour() * 60 + zeit.minute();
}

QString hinter(const QString &text, const QString &marke)
{
    const qsizetype pos = text.indexOf(marke);
    if (pos < 0)
        return QString();
    // Up to five characters after the first occurrence of the marker, fewer when the text ends
    // sooner; empty when the marker is absent.
    return text.mid(pos + marke.size(), 5);
}

} // namespace

QDateTime BezugsNeumond()
{
    return QDateTime(QDate(1996, 4, 17), QTime(23, 49));
}

Mondphase MondphaseBerechnen(const QDateTime &zeitpunkt)
{
    Mondphase m;
    const double tage = double(wandMinuten(zeitpunkt) - wandMinuten(BezugsNeumond())) / 1440;
    const double lunationen = tage / SynodischerMonat;
    // floor keeps the fraction in 0..1 for negative counts too: -0.25 lunations gives 0.75.
    double anteil = lunationen - std::floor(lunationen);
    if (anteil >= 1) // a tiny negative count can round up to a whole cycle
        anteil = 0;
    m.alter = anteil * SynodischerMonat;
    // Example: a fraction of 0.125 gives 12.5, which rounds to the even 12.
    m.prozent = int(platform::roundHalfEven(100 * anteil));

    // t is about 3.39, one day as a percentage of the cycle. New moon is then p 0..3 or 97..100,
    // full moon 47..53 and half moon 22..28 or 72..78.
    const double t = 100 / SynodischerMonat;
    const double p = m.prozent;
    m.neumond = p < t || p > 100 - t;
    m.vollmond = p > 50 - t && p < 50 + t;
    m.halbmond = (p > 25 - t && p < 25 + t) || (p > 75 - t && p < 75 + t);
    m.abnehmend = m.prozent > 50;
    // At p 0 the band spans -1..1; at p 50 it has shrunk to nothing (k2 = -1). Past 50 it grows
    // back from the right edge: p 51 gives 0.96..1, p 75 gives 0..1.
    if (m.prozent <= 50) {
        m.k1 = -1;
        m.k2 = 1 - 0.04 * p;
    } else {
        m.k1 = 3 - 0.04 * p;
        m.k2 = 1;
    }
    return m;
}

QString MondText(const Mondphase &phase)
{
    // The "~" separators become line breaks only in MondInfoMeldung.
    QString text = QStringLiteral("Mondalter: ") + platform::formatNumber(phase.alter, 2) + QStringLiteral(" Tage~");
    if (phase.neumond)
        text += QStringLiteral("Neumond, ");
    if (phase.vollmond)
        text += QStringLiteral("Vollmond, ");
    if (phase.halbmond)
        text += QStringLiteral("Halbmond, ");
    text += phase.abnehmend ? QStringLiteral("ab") : QStringLiteral("zu");
    text += QStringLiteral("nehmend~");
    return text;
}

QString MondZusatzzeilen(const QString &einzugText)
{
    struct Wert {
        const char *marke;
        const char *name;
    };
    const Wert werte[] = {
        {"Auf ", " Mondaufgang"},
        {"Unt ", " Monduntergang"},
        {"Lib ", " Libration"},
    };
    QString zeilen;
    // Lines always come in the order rise, set, libration, whatever their order in the feed; a
    // missing marker leaves its line out.
    for (const Wert &w : werte) {
        const QString marke = QString::fromLatin1(w.marke);
        if (!einzugText.contains(marke))
            continue;
        zeilen += hinter(einzugText, marke) + QString::fromLatin1(w.name) + QStringLiteral("\r\n");
    }
    return zeilen;
}

bool MondphaseAn()
{
    // A text comparison: " 0" or "00" also count as on.
    return IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("Mondphase"), QStringLiteral("1")) != u"0";
}

QString MondInfoText(const QDateTime &zeitpunkt)
{
    const QString einzug = EinzugsText(QStringLiteral("Astro_Mond-Infos.dci"), zeitpunkt.date());
    return MondText(MondphaseBerechnen(zeitpunkt)) + QStringLiteral("\r\n") + MondZusatzzeilen(einzug);
}

QString MondInfoMeldung(const QString &infoText)
{
    QString text = infoText;
    text.replace(u'~', QStringLiteral("\r\n"));
    return text;
}

QString MondInfoTitel(const QDate &ausgabedatum)
{
    return QStringLiteral("Mondinfos zum ") + platform::dateText(ausgabedatum);
}
