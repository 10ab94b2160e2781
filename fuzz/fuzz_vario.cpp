// Feeds arbitrary texts (Windows-1252 bytes, at most 4 KiB) to the placeholder expansion,
// with user variables that name their own placeholders. Checks: the expansion ends, a
// text without "{" comes back unchanged, the input is not changed, and the result grows
// only within bounds. Settings (counters) go to a temporary folder; the clock and the
// random source are fixed.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "rules/vario.h"
#include "fuzzhilfe.h"
#include "rules/zufall.h"

#include <QDir>

#include <cstdlib>

namespace {

void einrichten()
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten(QDateTime(QDate(2001, 3, 15), QTime(9, 5, 7)));
    for (const char *n : {"a1.txt", "a2.txt", "b.dat"})
        fuzzhilfe::schreiben(o.programm + u'/' + QLatin1String(n), "x");
    QDir::setCurrent(o.programm);
    fuzzhilfe::schreiben(o.windows + QStringLiteral("/Quendra.ini"),
                         "[Allgemein]\r\nUser=Fuzz\r\n[Variablen]\r\nx={variable:x}{variable:x}\r\n"
                         "y=a{VARIABLE:Y}b ; Kommentar\r\nz={{datum}}{counter1}\r\n"
                         "i={iniread,,variablen,i,{iniread,,variablen,i,-}}\r\n");
    ZufallSaatSetzen(1);
    platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = (einrichten(), true);
    (void)bereit;
    if (size > 4096)
        return 0;
    const QString text = fuzzhilfe::text(data, size);
    const QString vorher = text;
    const QString r = VarioErsetzen(text);
    if (text != vorher)
        std::abort();
    if (!text.contains(u'{') && r != text)
        std::abort();
    if (r.size() > 4 * 1000000)
        std::abort();

    QString t = text;
    VarioTauschen(t, QStringLiteral("{a}"), QStringLiteral("x{A}y"));
    if (t.contains(QStringLiteral("{a}"), Qt::CaseInsensitive))
        std::abort();
    const QString nur = NurZeichen(text, QStringLiteral("0123456789"));
    for (QChar c : nur)
        if (!c.isDigit())
            std::abort();
    return 0;
}
