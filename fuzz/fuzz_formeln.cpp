// Feeds arbitrary message texts (Windows-1252 bytes, at most 4 KiB) to the formula expansion,
// with an abbreviation list that holds self-referring entries, and hands the result on to
// the "@" start with a no-op opener. Lines 2 and 3 of the input, when present, are the
// reference and the substitute date. Checks: the expansion ends, a text without "{" and
// "[" comes back unchanged, the input is not changed, and the same input gives the same
// result twice. Nothing is opened or started; settings go to a temporary folder.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/oeffnen.h"
#include "fuzzhilfe.h"
#include "rules/berechnungen.h"
#include "rules/formeln.h"
#include "rules/programmstart.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace {

void einrichten()
{
    const QString app = fuzzhilfe::einrichten(QDateTime(QDate(2001, 3, 1), QTime(9, 0))).programm;
    fuzzhilfe::schreiben(app + QStringLiteral("/Kuerzel.lst"),
                         platform::joinCrLf({QStringLiteral("geb\tGeburtstag in {Diff:}"),
                                             QStringLiteral("a\tx{a}"),
                                             QStringLiteral("b\t{c}{b}"),
                                             QStringLiteral("c\t[{j}-1960;0] {b}"),
                                             QStringLiteral("zwei\t{zwei}{zwei}"),
                                             QStringLiteral("r\t[1+1;0.00e+00]")}));
    fuzzhilfe::schreiben(app + QStringLiteral("/Feiertag.dci"),
                         "[Zyklisch]\r\n01.05=Tag der Arbeit\r\n[Einmalig]\r\n13.04.2001=Karfreitag\r\n");
    // Every box answers No: go on after an error, open nothing after a question.
    platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = (einrichten(), true);
    (void)bereit;
    if (size > 4096)
        return 0;
    const QStringList teile = fuzzhilfe::text(data, size).split(u'\n');
    const QString text = teile.value(0);
    const QString bezug = teile.size() > 1 ? teile.at(1) : QStringLiteral("01.03.2001");
    const QString ersatz = teile.size() > 2 ? teile.at(2) : QStringLiteral("11.03.2001");

    const QString vorher = text;
    const QString r = FormelnAuswerten(text, bezug, ersatz);
    if (text != vorher)
        std::abort();
    QDate d;
    if (platform::parseDate(bezug, d) && d.isValid() && !text.contains(u'{') && !text.contains(u'[') && r != text)
        std::abort();
    if (FormelnAuswerten(text, bezug, ersatz) != r)
        std::abort();

    QString b = text;
    BerechnungenAuswerten(b);
    if (b.count(u']') > text.count(u']'))
        std::abort();
    // The input as a format, also for values at the ends of the number range.
    if (ZahlFormatieren(std::nan(""), text) || ZahlFormatieren(HUGE_VAL, text))
        std::abort();
    for (const double wert : {-12345.678, 1e307, -DBL_MAX, DBL_TRUE_MIN, 1e-300})
        (void)ZahlFormatieren(wert, text);

    ProgrammstartErgebnis e;
    const QString zeile = ProgrammstartAusMeldung(r, &e, StartHerkunft(text, r));
    if (!r.startsWith(u'@') && zeile != r)
        std::abort();
    return 0;
}
