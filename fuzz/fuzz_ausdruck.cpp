// Feeds arbitrary texts (Windows-1252 bytes, at most 4 KiB) to the expression evaluator and
// checks what every caller relies on: a finite value, "%" in front exactly after a refused
// expression, the text untouched otherwise, a known failure number, and the same outcome
// on a second evaluation.
#include "base/codec.h"
#include "rules/ausdruck.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString eingabe = platform::fromCp1252(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    QString text = eingabe;
    const AusdruckErgebnis e = AusdruckBerechnen(text);
    if (!std::isfinite(e.wert))
        std::abort();
    switch (e.art) {
    case AusdruckErgebnis::Art::Ok:
        if (text != eingabe)
            std::abort();
        break;
    case AusdruckErgebnis::Art::Bereichsfehler:
        if (e.wert != 0.0 || text != QLatin1Char('%') + eingabe)
            std::abort();
        break;
    case AusdruckErgebnis::Art::Laufzeitfehler:
        if (e.wert != 0.0 || text != eingabe || e.fehlerText.isEmpty()
            || (e.fehlerNummer != 5 && e.fehlerNummer != 6 && e.fehlerNummer != 11
                && e.fehlerNummer != 28))
            std::abort();
        break;
    }

    // The result text reads back as a number and never shows "inf" or "nan".
    const QString zahl = AusdruckZahlText(e.wert);
    if (zahl.contains(u'i', Qt::CaseInsensitive) || zahl.contains(u'n', Qt::CaseInsensitive))
        std::abort();

    QString nochmal = eingabe;
    const AusdruckErgebnis f = AusdruckBerechnen(nochmal);
    if (f.art != e.art || !(f.wert == e.wert) || nochmal != text)
        std::abort();
    return 0;
}
