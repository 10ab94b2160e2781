// Feeds arbitrary bytes (at most 8 KiB) as the tips file "Tips.Bot" to the draw of a tip of
// the day, twice, with a random sequence fixed by the input. Checks:
// - either the no-tips state (and the file is left as it was) or a tip whose number lies
//   between 1 and the count, whose text is the stored tip made ready to show, and which
//   stands in front of the list of recent tips written back (at most ten, five characters
//   each);
// - a tip made ready to show holds no "~" and no "{URL}" and ends in ".", "!" or "?".
#include "base/ini.h"
#include "base/numbers.h"
#include "base/codec.h"
#include "entry/tipps.h"
#include "fuzzhilfe.h"

#include <QHash>

namespace {

const QString kTips = QStringLiteral("Tips");

QString nummerText(int k)
{
    return QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
}

void aufbereitetPruefen(const QString &text)
{
    pruefen(!text.contains(u'~') && !text.contains(QLatin1String("{url}"), Qt::CaseInsensitive));
    pruefen(text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten();
    if (size > 8192)
        return 0;
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    const QString datei = o.programm + QStringLiteral("/Tips.Bot");
    fuzzhilfe::schreiben(datei, inhalt);

    // A small generator seeded by the input: the same input draws the same numbers.
    quint64 zustand = qHash(inhalt) | 1;
    const auto zufall = [&zustand] {
        zustand ^= zustand << 13;
        zustand ^= zustand >> 7;
        zustand ^= zustand << 17;
        return double(zustand >> 11) / double(quint64(1) << 53);
    };

    for (int runde = 0; runde < 2; ++runde) {
        QByteArray vorher;
        pruefen(platform::readFile(datei, vorher));
        const int n = platform::ganzeZahl(IniLesen(datei, kTips, QStringLiteral("Anzahl"), QStringLiteral("0")));
        const Tipp t = TippZiehen(datei, zufall);
        if (!t.gefunden) {
            pruefen(n <= 0);
            QByteArray nachher;
            pruefen(platform::readFile(datei, nachher) && nachher == vorher);
            return 0;
        }
        pruefen(n > 0 && t.nummer >= 1 && t.nummer <= n);
        pruefen(t.text == TippAufbereiten(IniLesen(datei, kTips, QStringLiteral("Tip") + nummerText(t.nummer))));
        aufbereitetPruefen(t.text);
        const qsizetype merken = n > 10 ? 10 : n - 1;
        const QString neu = IniLesen(datei, kTips, QStringLiteral("Zuletzt"), QStringLiteral("fehlt"));
        pruefen(neu.size() <= 5 * merken);
        if (merken > 0)
            pruefen(neu.startsWith((u'.' + nummerText(t.nummer)).left(5)));
    }

    // Every stored tip made ready to show.
    for (const auto &[schluessel, wert] : platform::iniSectionEntries(datei, kTips))
        if (schluessel.startsWith(QLatin1String("Tip"), Qt::CaseInsensitive))
            aufbereitetPruefen(TippAufbereiten(wert));
    return 0;
}
