/*
 * Wildcard search over display lines. zerlegen turns a pattern into a list of Glied parts, or
 * rejects it; MusterPasst then runs a table over the text's prefixes, one part at a time, and
 * einzelnPasst tests a single character against a part that is not "*". ZeileSuchen wraps the
 * lowercased search text in "*" and tests lines cyclically. The history goes to and from one ini
 * key.
 */
#include "dialogs/suche.h"

#include "base/ini.h"
#include "base/listen.h"
#include "base/text.h"

#include <QList>
#include <QPair>

namespace {

// One pattern part: zeichen is used by Zeichen, nicht and bereiche by Liste.
struct Glied {
    enum Art { Zeichen, Eines, Stern, Ziffer, Liste } art = Zeichen;
    QChar zeichen;
    bool nicht = false;
    QList<QPair<QChar, QChar>> bereiche;
    bool leer = false; // "[]" matches no character at all: it is skipped
};

// Splits the pattern into its parts; false for an unclosed "[" or a backwards range.
bool zerlegen(const QString &muster, QList<Glied> &glieder)
{
    glieder.clear();
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar c = muster.at(i);
        Glied g;
        if (c == u'?') {
            g.art = Glied::Eines;
        } else if (c == u'*') {
            g.art = Glied::Stern;
        } else if (c == u'#') {
            g.art = Glied::Ziffer;
        } else if (c == u'[') {
            // The first "]" closes the list, so "]" can never be one of its characters.
            const qsizetype ende = muster.indexOf(u']', i + 1);
            if (ende < 0)
                return false;
            QStringView innen = QStringView(muster).mid(i + 1, ende - i - 1);
            i = ende;
            // "[]" adds no part at all: "a[]b" matches just like "ab".
            if (innen.isEmpty())
                continue;
            g.art = Glied::Liste;
            if (innen.front() == u'!') {
                g.nicht = true;
                // "[!]" leaves no ranges, so nothing is inside and the part matches any one
                // character.
                innen = innen.mid(1);
            }
            for (qsizetype k = 0; k < innen.size(); ++k) {
                const QChar von = innen.at(k);
                // A "-" needs a character after it to form a range: "[a-]" holds the two
                // characters "a" and "-".
                if (k + 2 < innen.size() && innen.at(k + 1) == u'-') {
                    const QChar bis = innen.at(k + 2);
                    if (bis < von)
                        return false;
                    g.bereiche.append({von, bis});
                    k += 2;
                } else {
                    g.bereiche.append({von, von});
                }
            }
        } else {
            g.zeichen = c;
        }
        glieder.append(g);
    }
    return true;
}

bool einzelnPasst(const Glied &g, QChar c)
{
    switch (g.art) {
    case Glied::Zeichen:
        return c == g.zeichen;
    case Glied::Eines:
        return true;
    case Glied::Ziffer:
        return c >= u'0' && c <= u'9';
    case Glied::Liste: {
        bool drin = false;
        for (const auto &b : g.bereiche)
            if (c >= b.first && c <= b.second) {
                drin = true;
                break;
            }
        return drin != g.nicht;
    }
    case Glied::Stern:
        break;
    }
    // Stern is never tested here; MusterPasst handles it apart.
    return false;
}

} // namespace

bool MusterGueltig(const QString &muster)
{
    QList<Glied> glieder;
    return zerlegen(muster, glieder);
}

bool MusterPasst(const QString &text, const QString &muster)
{
    QList<Glied> glieder;
    if (!zerlegen(muster, glieder))
        return false;
    // Table of which text prefixes the pattern prefixes can match; linear in text x pattern,
    // so long display lines with many "*" stay cheap.
    const qsizetype n = text.size();
    // passt[j] is 1 when the parts handled so far can match exactly the first j characters; at the
    // start only the empty prefix can.
    QList<char> passt(n + 1, 0), neu(n + 1, 0);
    passt[0] = 1;
    for (const Glied &g : glieder) {
        std::fill(neu.begin(), neu.end(), 0);
        if (g.art == Glied::Stern) {
            char bisher = 0;
            // A running OR: "*" reaches every prefix at least as long as one already reached. Text
            // "ab", pattern "*b": [1,0,0] becomes [1,1,1], then "b" gives [0,0,1], so the text
            // matches.
            for (qsizetype j = 0; j <= n; ++j) {
                bisher = bisher || passt[j];
                neu[j] = bisher;
            }
        } else {
            // neu[0] stays 0 because a part other than "*" always takes one character.
            for (qsizetype j = 1; j <= n; ++j)
                neu[j] = passt[j - 1] && einzelnPasst(g, text.at(j - 1));
        }
        passt.swap(neu);
    }
    return passt[n];
}

QString MusterMaskieren(const QString &text)
{
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'?' || c == u'*' || c == u'#' || c == u'[') {
            ergebnis += u'[';
            ergebnis += c;
            ergebnis += u']';
        } else {
            ergebnis += c;
        }
    }
    return ergebnis;
}

int ZeileSuchen(const QStringList &zeilen, int ausgewaehlt, const QString &suchtext, int richtung, bool woertlich)
{
    const int anzahl = int(zeilen.size());
    if (anzahl == 0)
        return -1;
    const QString muster =
        QStringLiteral("*") + KleinText(woertlich ? MusterMaskieren(suchtext) : suchtext) + QStringLiteral("*");
    if (!MusterGueltig(muster))
        return -1;
    const int schritt = richtung < 0 ? -1 : 1;
    // A selection out of range is clamped: with 3 lines, going down from -1 tests 0, 1, 2; going
    // up from -1 wraps to 2 first.
    int index = qBound(-1, ausgewaehlt, anzahl);
    for (int n = 0; n < anzahl + 2; ++n) {
        index += schritt;
        if (index > anzahl - 1)
            index = 0;
        if (index < 0)
            index = anzahl - 1;
        if (MusterPasst(KleinText(zeilen.at(index)), muster))
            return index;
    }
    return -1;
}

QStringList VerlaufLesen()
{
    QStringList verlauf;
    // Reads key Suche of section Dorvel, empty when it is absent; VerlaufSchreiben writes the same
    // key back.
    ListeAusText(verlauf, IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("Suche"), QString()));
    return verlauf;
}

void VerlaufSchreiben(const QStringList &verlauf)
{
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("Suche"), ListeAlsText(verlauf));
}
