// Feeds arbitrary bytes (at most 32 KiB) to the sentence of the day: the first line is the
// stored history of picks ([Dorvel] ZufallsTermineZuletzt), the rest the random-message file
// "Dorvel.Daz" of the program folder. Checks:
// - a file of fewer than 12 lines gives nothing and leaves the history alone;
// - otherwise the history written back ends with the entry of a line from 2 to the last, the
//   text is that line under the file's heading, and the line was not in the history as long
//   as some line was not;
// - a second call finds the same file and again gives a text.
#include "base/codec.h"
#include "base/ini.h"
#include "fuzzhilfe.h"
#include "output/zufallsmeldung.h"
#include "rules/zufall.h"

#include <QDir>

namespace {

const QString kDorvel = QStringLiteral("Dorvel");
const QString kZuletzt = QStringLiteral("ZufallsTermineZuletzt");

// The line number of the last history entry ("....0012" gives 12), 0 when there is none.
int letzteNummer(const QString &verlauf)
{
    const qsizetype punkt = verlauf.lastIndexOf(u'.');
    if (punkt < 0 || verlauf.size() - punkt < 5)
        return 0;
    bool ok = false;
    const int n = verlauf.mid(punkt + 1).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzhilfe::Ordner &o = [] () -> const fuzzhilfe::Ordner & {
        const fuzzhilfe::Ordner &ordner = fuzzhilfe::einrichten();
        QDir::setCurrent(ordner.programm);
        return ordner;
    }();
    if (size > 32768)
        return 0;
    const QStringList teile = fuzzhilfe::teile(data, size, 2);
    fuzzhilfe::schreiben(o.programm + QStringLiteral("/Dorvel.Daz"), platform::toCp1252(teile.value(1)));
    fuzzhilfe::schreiben(o.windows + QStringLiteral("/Quendra.ini"), "[Dorvel]\r\nZufallsTermine=1\r\n");
    IniSchreiben(QString(), kDorvel, kZuletzt, teile.value(0));
    ZufallSaatSetzen(1);

    QStringList zeilen;
    pruefen(platform::readTextLines(o.programm + QStringLiteral("/Dorvel.Daz"), zeilen));
    const int n = int(zeilen.size());
    const QString ueberschrift = !zeilen.isEmpty() && zeilen.first().startsWith(QLatin1String(".."))
                                     ? zeilen.first().mid(2)
                                     : QStringLiteral("Der Satz des Tages:");

    for (int runde = 0; runde < 2; ++runde) {
        const QString alt = IniLesen(QString(), kDorvel, kZuletzt, QStringLiteral(".0000"));
        const QString text = ZufallsMeldung();
        const QString neu = IniLesen(QString(), kDorvel, kZuletzt, QStringLiteral(".0000"));
        if (n < 12) {
            pruefen(text.isEmpty() && neu == alt);
            return 0;
        }
        const int k = letzteNummer(neu);
        pruefen(k >= 2 && k <= n);
        pruefen(neu.endsWith(ZufallsEintrag(k)) && neu.size() <= 50);
        pruefen(text == ZufallsText(ueberschrift, zeilen.at(k - 1)));
        const QString verlauf = ZufallsVerlaufKuerzen(alt);
        bool frei = false;
        for (int j = 2; j <= n && !frei; ++j)
            frei = !verlauf.contains(ZufallsEintrag(j));
        if (frei)
            pruefen(!verlauf.contains(ZufallsEintrag(k)));
    }
    return 0;
}
