#include "output/zufallsmeldung.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "rules/zufall.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

const QString kTitel = QStringLiteral("Dorvel, Zufallstermine ausgeben");
constexpr int kVerlaufLaenge = 50;
// Enough draws that a free line is nearly always found by chance; the scan after them
// only matters for a history that blocks more lines than ten entries can.
constexpr int kZiehungen = 1000;

QString lesen(const QString &schluessel, const QString &vorgabe)
{
    return IniLesen(QString(), QStringLiteral("Dorvel"), schluessel, vorgabe);
}

// A bare name is looked for in the current folder first, then where the program ships it.
QString dateiFinden(const QString &name)
{
    const QString pfad = platform::slashes(name);
    if (pfad.contains(u'/'))
        return pfad;
    const QString hier = QDir::current().filePath(pfad);
    if (DateiVorhanden(hier))
        return hier;
    const QString programm = ProgrammOrdner() + u'/' + pfad;
    if (DateiVorhanden(programm))
        return programm;
    return pfad;
}

void melden(const QString &text)
{
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, kTitel);
}

} // namespace

QString ZufallsVerlaufKuerzen(const QString &verlauf)
{
    QString v = verlauf.right(kVerlaufLaenge);
    // A hand-edited history may hold "**" (read as CR LF). A cut between CR and LF leaves a
    // lone LF, which is stored as "**" again and read back as CR LF, one character more.
    if (v.startsWith(u'\n'))
        v.remove(0, 1);
    return v.size() < 5 ? QStringLiteral(".0000") : v;
}

QString ZufallsEintrag(int zeile)
{
    return u'.' + QStringLiteral("%1").arg(zeile, 4, 10, QLatin1Char('0'));
}

int ZufallsZeileWaehlen(int anzahlZeilen, const QString &verlauf)
{
    const int n = anzahlZeilen;
    if (n < 2)
        return n;
    int k = 2;
    for (int i = 0; i < kZiehungen; ++i) {
        k = int(std::floor(Zufallszahl() * ((n - 2) + 0.5))) + 2;
        k = std::clamp(k, 2, n);
        if (!verlauf.contains(ZufallsEintrag(k)))
            return k;
    }
    for (int schritt = 1; schritt < n - 1; ++schritt) {
        const int kandidat = 2 + (k - 2 + schritt) % (n - 1);
        if (!verlauf.contains(ZufallsEintrag(kandidat)))
            return kandidat;
    }
    return k;
}

QString ZufallsText(const QString &ueberschrift, const QString &zeile)
{
    QString s = zeile.trimmed();
    int zaehler = 0;
    for (QChar &c : s) {
        ++zaehler;
        if (c == u' ' && zaehler > 65) {
            c = u'~';
            zaehler = 0;
        }
    }
    s = u'~' + ueberschrift.trimmed() + u'~' + s;
    s.replace(QStringLiteral("°°"), QStringLiteral("\r\n"));
    s.replace(QStringLiteral("~ "), QStringLiteral("\r\n"));
    s.replace(u'~', QStringLiteral("\r\n"));
    return s + QStringLiteral("\r\n");
}

QString ZufallsMeldung()
{
    if (Val(lesen(QStringLiteral("ZufallsTermine"), QStringLiteral("0"))) == 0)
        return QString();
    // The name keeps its case: on this system another case names another file.
    const QString name = lesen(QStringLiteral("ZufallsTermineFile"), QStringLiteral("Dorvel.Daz"));
    const QString pfad = dateiFinden(name);
    if (!DateiVorhanden(pfad)) {
        melden(QStringLiteral("Kann die Zufalls-Termin-Datei »") + name + QStringLiteral("« nicht finden."));
        return QString();
    }
    QStringList zeilen;
    if (!platform::readTextLines(platform::resolve(pfad), zeilen)) {
        melden(QStringLiteral("Kann die Zufalls-Termin-Datei »") + name + QStringLiteral("« nicht finden."));
        return QString();
    }
    QString ueberschrift = QStringLiteral("Der Satz des Tages:");
    if (!zeilen.isEmpty() && zeilen.first().startsWith(QStringLiteral("..")))
        ueberschrift = zeilen.first().mid(2);
    const int n = int(zeilen.size());
    if (n < 12) {
        melden(QStringLiteral("In der Zufalls-Termin-Datei sind leider nicht genügend viele Zeilen vorhanden."));
        return QString();
    }
    QString verlauf = ZufallsVerlaufKuerzen(lesen(QStringLiteral("ZufallsTermineZuletzt"), QStringLiteral(".0000")));
    const int k = ZufallsZeileWaehlen(n, verlauf);
    const QString text = ZufallsText(ueberschrift, zeilen.at(k - 1));
    verlauf = ZufallsVerlaufKuerzen(verlauf + ZufallsEintrag(k));
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("ZufallsTermineZuletzt"), verlauf);
    return text;
}
