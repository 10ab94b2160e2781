#include "dialogs/muster.h"

#include <QVarLengthArray>

namespace {

// Reads the bracket list that opens at muster[i] ("["). On success *ende is the index
// behind its "]" and the result tells whether c is chosen by it.
bool klammerPasst(QStringView muster, qsizetype i, QChar c, qsizetype *ende, bool *gueltig)
{
    qsizetype j = i + 1;
    bool nicht = false;
    if (j < muster.size() && muster[j] == u'!') {
        nicht = true;
        ++j;
    }
    bool getroffen = false;
    bool erstes = true;
    while (j < muster.size()) {
        const QChar a = muster[j];
        // A "]" right at the start of the list is one of its characters.
        if (a == u']' && !erstes)
            break;
        erstes = false;
        if (j + 2 < muster.size() && muster[j + 1] == u'-' && muster[j + 2] != u']') {
            const QChar b = muster[j + 2];
            const QChar lo = a < b ? a : b, hi = a < b ? b : a;
            if (c >= lo && c <= hi)
                getroffen = true;
            j += 3;
        } else {
            if (c == a)
                getroffen = true;
            ++j;
        }
    }
    if (j >= muster.size()) {
        *gueltig = false;
        return false;
    }
    *gueltig = true;
    *ende = j + 1;
    return getroffen != nicht;
}

// Does the single pattern element at muster[i] take the character c? *weiter is the
// index of the next element.
bool elementPasst(QStringView muster, qsizetype i, QChar c, qsizetype *weiter)
{
    const QChar m = muster[i];
    if (m == u'?') {
        *weiter = i + 1;
        return true;
    }
    if (m == u'#') {
        *weiter = i + 1;
        return c >= u'0' && c <= u'9';
    }
    if (m == u'[') {
        bool gueltig = false;
        qsizetype ende = 0;
        const bool p = klammerPasst(muster, i, c, &ende, &gueltig);
        if (gueltig) {
            *weiter = ende;
            return p;
        }
    }
    *weiter = i + 1;
    return c == m;
}

} // namespace

bool MusterPasst(QStringView text, QStringView muster)
{
    // Greedy matching with one backtrack point for the last "*": linear in practice and
    // never exponential.
    qsizetype t = 0, m = 0;
    qsizetype sternM = -1, sternT = 0;
    while (t < text.size()) {
        if (m < muster.size() && muster[m] == u'*') {
            while (m < muster.size() && muster[m] == u'*')
                ++m;
            sternM = m;
            sternT = t;
            continue;
        }
        qsizetype weiter = 0;
        if (m < muster.size() && elementPasst(muster, m, text[t], &weiter)) {
            m = weiter;
            ++t;
            continue;
        }
        if (sternM < 0)
            return false;
        m = sternM;
        t = ++sternT;
    }
    while (m < muster.size() && muster[m] == u'*')
        ++m;
    return m == muster.size();
}

QString MusterWoertlich(QStringView text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
            out += u'[';
            out += c;
            out += u']';
        } else {
            out += c;
        }
    }
    return out;
}
