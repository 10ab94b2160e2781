// Feeds arbitrary appointment lines (at most 16 KiB) to the list print's line builder. The
// first three bytes choose the range (start day as days around 16.05.2001, length in steps of
// three days, 0x80 for no end), the fourth the options (bit 0: all days, the rest the number
// of note lines, also out of range); the rest are the stored lines, one per text line.
// Checks:
// - every line has at most 99 characters and starts with the day prefix "dd.mm.yyyy (Mo) "
//   (its date blanked when the line before has it) or is blank;
// - the days follow one another within the range as the print limits it, the first being the
//   start day when all days are printed.
#include "base/clock.h"
#include "base/codec.h"
#include "fuzzhilfe.h"
#include "printing/druckliste.h"

namespace {

bool nurBlanks(QStringView s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzhilfe::einrichten();
    if (size < 4 || size > 16384)
        return 0;
    const QDate basis(2001, 5, 16);
    DruckListeOptionen o;
    o.ab = basis.addDays(qint16(quint16(data[0]) << 8 | data[1]));
    o.bis = data[2] == 0x80 ? QDate() : o.ab.addDays(3 * qint8(data[2]));
    o.alleTage = data[3] & 1;
    o.leerzeilen = int(data[3] >> 1) - 8;
    const QStringList termine = platform::splitLines(fuzzhilfe::text(data + 4, size - 4));

    const QStringList zeilen = DruckListeErstellen(termine, o);
    const QDate ab = DruckDatumBegrenzen(o.ab);
    const QDate bis = DruckDatumBegrenzen(o.bis);
    QDate zuletzt;
    for (const QString &z : zeilen) {
        pruefen(z.size() <= 99);
        if (nurBlanks(z))
            continue;
        if (nurBlanks(QStringView(z).left(15)))
            continue;
        const QDate tag = platform::toDate(z.left(10));
        pruefen(tag.isValid() && z.left(16) == TagesPraefix(tag));
        pruefen(!zuletzt.isValid() || tag > zuletzt);
        if (!zuletzt.isValid() && o.alleTage)
            pruefen(tag == ab);
        pruefen(tag >= ab && (tag == ab || (bis.isValid() && tag <= bis)));
        zuletzt = tag;
    }
    if (o.alleTage)
        pruefen(!zeilen.isEmpty());
    return 0;
}
