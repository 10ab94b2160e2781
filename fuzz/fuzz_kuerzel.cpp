// Feeds arbitrary bytes (at most 8 KiB) as the abbreviation list "Kuerzel.lst" of a temporary
// program folder and expands every abbreviation it names, and every one of its lines as a
// message. Checks: each expansion ends and gives the same result twice; an abbreviation whose
// text holds no formula and no calculation expands to exactly the text of the first line that
// names it; a name the list does not hold stays visible as "???name???".
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/text.h"
#include "fuzzhilfe.h"
#include "rules/formeln.h"

namespace {

QString programmOrdner()
{
    static const QString ordner = [] {
        const QString app = fuzzhilfe::einrichten(QDateTime(QDate(2001, 3, 1), QTime(9, 0))).programm;
        // Error reports answer No: go on with the next step.
        platform::setMsgBoxHandler([](const QString &, int, const QString &) { return int(platform::vbNo); });
        return app;
    }();
    return ordner;
}

// Names the formula table knows itself; they never reach the list.
bool eingebaut(const QString &name)
{
    static const char *const genau[] = {"test", "t", "m", "mt", "j"};
    for (const char *g : genau)
        if (name == QLatin1String(g))
            return true;
    return name.startsWith(QLatin1String("diff")) || name.startsWith(QStringLiteral("zykluszähler:"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString ordner = programmOrdner();
    if (size > 8192)
        return 0;
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    fuzzhilfe::schreiben(ordner + QStringLiteral("/Kuerzel.lst"), inhalt);
    const QStringList zeilen = platform::splitLines(platform::fromCp1252(inhalt));
    const QString bezug = QStringLiteral("01.03.2001");
    const QString ersatz = QStringLiteral("11.03.2001");

    for (qsizetype i = 0; i < zeilen.size() && i < 64; ++i) {
        const QString &zeile = zeilen[i];
        // The line itself as a message.
        const QString r = FormelnAuswerten(zeile, bezug, ersatz);
        pruefen(FormelnAuswerten(zeile, bezug, ersatz) == r);

        const qsizetype tab = zeile.indexOf(u'\t');
        if (tab < 0)
            continue;
        const QString kuerzel = zeile.left(tab);
        const QString name = KleinText(kuerzel);
        if (name.isEmpty() || name.contains(u'{') || name.contains(u'}') || eingebaut(name))
            continue;
        const QString meldung = u'{' + kuerzel + u'}';
        const QString ergebnis = FormelnAuswerten(meldung, bezug, ersatz);
        pruefen(FormelnAuswerten(meldung, bezug, ersatz) == ergebnis);

        // The first line that names it gives the text.
        QString text;
        for (const QString &z : zeilen) {
            if (z.size() > name.size() && z.at(name.size()) == u'\t' && KleinText(z.left(name.size())) == name) {
                text = z.mid(name.size() + 1);
                break;
            }
        }
        if (!text.contains(u'{') && !text.contains(u'}') && !text.contains(u'['))
            pruefen(ergebnis == text);
    }

    const QString fremd = FormelnAuswerten(QStringLiteral("{Kein-Kürzel-hier}"), bezug, ersatz);
    bool bekannt = false;
    for (const QString &z : zeilen)
        bekannt = bekannt || KleinText(z).startsWith(QStringLiteral("kein-kürzel-hier\t"));
    if (!bekannt)
        pruefen(fremd == QStringLiteral("???kein-kürzel-hier???"));
    return 0;
}
