// Feeds arbitrary bytes (at most 8 KiB) as the feed files "Feiertag.dci" and "Astro.dci" of
// a temporary program folder and looks days up in them. The first input line is a date text
// as a caller would pass it. Checks: a date text is accepted exactly when it reads as a date,
// the feed text holds no "~" and no "_" (line breaks and blanks), a holiday name holds no
// "~", the same day gives the same texts again, and the week number lies in 0..53.
#include "base/clock.h"
#include "base/codec.h"
#include "fuzzhilfe.h"
#include "rules/einzug.h"

namespace {

using fuzzhilfe::schreiben;

void tagPruefen(const QDate &tag)
{
    const QString astro = EinzugsText(QString(), tag);
    const QString feiertag = EinzugsText(QStringLiteral("feiertag.DCI"), tag);
    pruefen(!astro.contains(u'~') && !astro.contains(u'_'));
    pruefen(!feiertag.contains(u'~') && !feiertag.contains(u'_'));
    pruefen(EinzugsText(QStringLiteral("Astro.dci"), tag) == astro);
    const QString name = FeiertagsName(tag);
    pruefen(!name.contains(u'~'));
    pruefen(FeiertagsName(tag) == name);
    const int kw = Kalenderwoche(tag);
    pruefen(kw >= 0 && kw <= 53);
    (void)IstSommerzeit(tag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ordner = fuzzhilfe::einrichten().programm;
    if (size > 8192)
        return 0;
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    // The same bytes serve both files; the second file starts after the first line so the
    // two differ.
    const qsizetype umbruch = inhalt.indexOf('\n');
    schreiben(ordner + QStringLiteral("/Feiertag.dci"), inhalt);
    schreiben(ordner + QStringLiteral("/Astro.dci"), umbruch < 0 ? QByteArray() : inhalt.mid(umbruch + 1));

    const QString datumText = platform::fromCp1252(inhalt.left(umbruch < 0 ? qsizetype(size) : umbruch));
    QString datum = datumText.left(40);
    bool ok = false;
    const QString text = EinzugsText(QStringLiteral("Feiertag.dci"), datum, &ok);
    const QDate gelesen = platform::toDate(datumText.left(40));
    pruefen(ok == (gelesen.isValid() && gelesen.year() >= 100 && gelesen.year() <= 9999));
    pruefen(ok != text.isNull());
    bool okName = false;
    (void)FeiertagsName(datumText.left(40), &okName);
    pruefen(okName == ok);
    if (ok) {
        // The caller's text is normalised to the day it names.
        pruefen(datum == platform::dateText(gelesen));
        tagPruefen(gelesen);
    }

    // Days whose keys the files are likely to hold, and the edges of the calendar.
    for (const QDate &tag : {QDate(2001, 12, 24), QDate(2001, 1, 1), QDate(2004, 2, 29), QDate(100, 1, 1),
                             QDate(9999, 12, 31), QDate(1999, 12, 31)})
        tagPruefen(tag);
    pruefen(EinzugsText(QStringLiteral("Feiertag.dci"), QDate()).isNull());
    pruefen(Kalenderwoche(QDate()) == 0);
    return 0;
}
