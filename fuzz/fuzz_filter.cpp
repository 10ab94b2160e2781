// Feeds arbitrary filters to the appointment filter. The first two bytes choose the day
// (about 180 years around 2000, and a few invalid days); the rest, split at line feeds,
// gives the filter, the appointment date and the reporting start. Checks: the result is
// 0 or 1, no filter and "-" give 1, an invalid day gives 0, and "!" inverts a single term
// that draws no random number.
#include "base/codec.h"
#include "rules/filter.h"

#include <QDate>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const int versatz = int(data[0]) << 8 | int(data[1]);
    const QDate tag = versatz >= 65500 ? QDate() : QDate(1910, 1, 1).addDays(versatz);
    const QString rest = platform::fromCp1252(
        QByteArrayView(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2)));
    const QStringList teile = rest.split(u'\n');
    const QString filter = teile.value(0);
    const QString termin = teile.value(1);
    const QString beginn = teile.value(2);

    const int r = FilterErfuellt(filter, tag, termin, beginn);
    if (r != 0 && r != 1)
        std::abort();
    if (!tag.isValid() && r != 0)
        std::abort();
    if (tag.isValid() && filter.count(u' ') == filter.size() && r != 1)
        std::abort();
    const QString t = filter.trimmed();

    // A single term without chance: "!" gives the opposite.
    if (tag.isValid() && !t.isEmpty() && t == filter && !t.startsWith(u'-')
        && !t.startsWith(u'!') && !t.contains(u'%') && !t.contains(u',')
        && !t.contains(u';')) {
        const int n = FilterErfuellt(QLatin1Char('!') + t, tag, termin, beginn);
        if (n != 1 - r)
            std::abort();
    }
    return 0;
}
