/*
 * Loads, sorts, saves and searches the note lists of the notes window, and turns an address list
 * into phone lines. Every list is ordered by the one comparator vorNotiz, so NotizEinfuegePosition
 * only gives the right place in a list that NotizenLaden, TelefonListeLesen or NotizenSortieren
 * has sorted. NotizenSichernNoetig decides whether NotizenSpeichern runs at all.
 */
#include "dialogs/notizen.h"

#include "base/codec.h"
#include "base/paths.h"
#include "base/text.h"
#include "dialogs/kelmaro.h"
#include "rules/divo.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

// German alphabetical order ignoring case, umlauts beside their letters, as a user of
// the lists expects ("Müller" before "Muster").
bool vorNotiz(const QString &a, const QString &b)
{
    // Built once on first use and shared by every later comparison; with case ignored, "anna" and
    // "Anna" compare equal, so only the stable sort decides their order.
    static const QCollator sortierung = [] {
        QCollator c{QLocale(QLocale::German, QLocale::Germany)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return sortierung.compare(a, b) < 0;
}

} // namespace

QStringList NotizenLaden(const QString &notizDatei, const QString &kuerzelDatei, bool *lesefehler)
{
    QStringList notizen;
    const QString datei = platform::resolve(notizDatei);
    // A missing notes file is no error and leads to the seed; only an existing file that fails to
    // read counts, and its partly read lines are dropped below.
    const bool fehler = QFileInfo::exists(datei) && !platform::readTextLines(datei, notizen);
    if (fehler)
        notizen.clear();
    if (lesefehler)
        *lesefehler = fehler;
    // An empty notes file falls back to the abbreviation list too; a line without a tab adds
    // nothing.
    if (notizen.isEmpty()) {
        QStringList kuerzel;
        const QString k = platform::resolve(kuerzelDatei);
        if (QFileInfo(k).isFile() && platform::readTextLines(k, kuerzel)) {
            for (const QString &z : kuerzel) {
                const qsizetype tab = z.indexOf(u'\t');
                if (tab >= 0)
                    notizen.append(z.mid(tab + 1));
            }
        }
    }
    NotizenSortieren(notizen);
    return notizen;
}

void NotizenSortieren(QStringList &notizen)
{
    std::stable_sort(notizen.begin(), notizen.end(), vorNotiz);
}

int NotizEinfuegePosition(const QStringList &notizen, const QString &notiz)
{
    // upper_bound puts the note behind all entries equal to it: in ["a", "B"] a new "A" gets
    // position 1.
    return int(std::upper_bound(notizen.begin(), notizen.end(), notiz, vorNotiz) - notizen.begin());
}

bool NotizenSichernNoetig(bool nurLesen, bool telefonModus, const QStringList &notizen)
{
    return !nurLesen && !telefonModus && !notizen.isEmpty();
}

bool NotizenSpeichern(const QString &notizDatei, const QStringList &notizen, QString *fehler)
{
    return platform::writeFileAtomic(platform::resolve(notizDatei), platform::joinCrLf(notizen), fehler);
}

QString TelefonZeile(const QString &adresszeile)
{
    const QStringList f = AdressFelder(adresszeile);
    const QString tel1 = AdressFeld(f, 8), tel2 = AdressFeld(f, 13);
    if (tel1.isEmpty() && tel2.isEmpty())
        return QString();
    QString z = AdressFeld(f, 2);
    const QString vorname = AdressFeld(f, 3);
    if (!vorname.isEmpty())
        z += QStringLiteral(", ") + vorname;
    z += QStringLiteral(" - ");
    if (!tel1.isEmpty() && !tel2.isEmpty())
        z += tel1 + QStringLiteral(" oder ") + tel2;
    else
        z += tel1.isEmpty() ? tel2 : tel1;
    return z;
}

bool TelefonListeLesen(const QString &datei, QStringList &zeilen)
{
    // Cleared first, so a failed read leaves the list empty.
    zeilen.clear();
    QStringList adressen;
    if (!AdresslisteLesen(datei, adressen))
        return false;
    for (const QString &a : adressen) {
        const QString z = TelefonZeile(a);
        if (!z.isEmpty())
            zeilen.append(z);
    }
    NotizenSortieren(zeilen);
    return true;
}

int NaechsterTreffer(const QStringList &eintraege, int ausgewaehlt, const QString &suchtext)
{
    const int n = int(eintraege.size());
    if (n == 0)
        return -1;
    const QString s = KleinText(suchtext);
    int p = ausgewaehlt;
    // Only n - 1 tries, so the selected entry is never tested: with n 4 and ausgewaehlt 2 the
    // order is 3, 0, 1. With ausgewaehlt -1 the tries cover 0 to n - 2, and a miss then returns n
    // - 1.
    for (int versuch = 0; versuch < n - 1; ++versuch) {
        p = (p + 1) % n;
        if (QInstr2(1, KleinText(eintraege[p]), s) > 0)
            return p;
    }
    return ausgewaehlt >= 0 && ausgewaehlt < n ? ausgewaehlt : n - 1;
}
