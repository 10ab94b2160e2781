#include "rules/berechnungen.h"

#include "base/numbers.h"
#include "base/text.h"
#include "rules/ausdruck.h"

#include "base/fehler.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Shown in place of a calculation that failed and was not cancelled.
const QString rechenfehlerMarke = QStringLiteral("???Rechenfehler???");

// One section of a number format, taken apart.
struct Abschnitt {
    QString vorn;          // literal text before the first digit place
    QString ganz;          // integer template: '0', '#' and literal characters
    bool komma = false;    // a decimal separator was written
    QString bruch;         // fraction template
    bool gruppieren = false;
    bool prozent = false;
    bool wissenschaftlich = false;
    QChar eZeichen;        // 'e' or 'E' as written
    bool ePlus = false;    // "e+" shows the sign always
    int eStellen = 0;      // '0' places of the exponent
    QString hinten;        // literal text behind the last digit place
    bool hatStellen = false;
};

bool istStelle(QChar c)
{
    return c == u'0' || c == u'#';
}

// The sections of a format: split at ";" outside double quotes and backslash escapes.
// Every section is a slice of the format; only the first three are ever looked at.
struct Abschnitte {
    QStringView teil[3];
    int anzahl = 0;
};

Abschnitte abschnitteTeilen(QStringView format)
{
    Abschnitte a;
    qsizetype anfang = 0;
    bool inQuote = false;
    auto ablegen = [&](qsizetype ende) {
        if (a.anzahl < 3)
            a.teil[a.anzahl] = format.sliced(anfang, ende - anfang);
        ++a.anzahl;
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"')
            inQuote = !inQuote;
        if (!inQuote && c == u'\\' && i + 1 < format.size()) {
            ++i;
            continue;
        }
        if (!inQuote && c == u';') {
            ablegen(i);
            anfang = i + 1;
        }
    }
    ablegen(format.size());
    return a;
}

Abschnitt abschnittLesen(QStringView f)
{
    Abschnitt a;
    // Literal characters are kept with a marker so that the templates can hold them:
    // every template character is either a digit place or a literal.
    enum Ort { Vorn, Ganz, Bruch, Hinten } ort = Vorn;
    QString literal; // pending literal text (before it is known where it belongs)
    auto literalAblegen = [&](QStringView text) {
        switch (ort) {
        case Vorn: a.vorn += text; break;
        case Ganz: literal += text; break;
        case Bruch: literal += text; break;
        case Hinten: a.hinten += text; break;
        }
    };
    auto stelleAblegen = [&](QChar c) {
        if (ort == Vorn)
            ort = Ganz;
        if (ort == Hinten) { // a digit place after the exponent: treat as literal
            a.hinten += c;
            return;
        }
        QString &ziel = ort == Ganz ? a.ganz : a.bruch;
        // Literals between digit places stay where they stand (marked by a leading \x01).
        for (QChar l : std::as_const(literal)) {
            ziel += QChar(1);
            ziel += l;
        }
        literal.clear();
        ziel += c;
        a.hatStellen = true;
    };
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"') {
            const qsizetype ende = f.indexOf(u'"', i + 1);
            literalAblegen(ende < 0 ? f.sliced(i + 1) : f.sliced(i + 1, ende - i - 1));
            i = ende < 0 ? f.size() : ende;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < f.size()) {
                ++i;
                literalAblegen(f.sliced(i, 1));
            }
            continue;
        }
        if (istStelle(c)) {
            stelleAblegen(c);
            continue;
        }
        if (c == u'.' && (ort == Vorn || ort == Ganz)) {
            // The decimal separator closes the integer template with its pending literals.
            for (QChar l : std::as_const(literal)) {
                a.ganz += QChar(1);
                a.ganz += l;
            }
            literal.clear();
            a.komma = true;
            ort = Bruch;
            a.hatStellen = true;
            continue;
        }
        if (c == u',' && ort == Ganz) {
            a.gruppieren = true;
            continue;
        }
        if ((c == u'e' || c == u'E') && (ort == Ganz || ort == Bruch) && i + 2 < f.size()
            && (f[i + 1] == u'+' || f[i + 1] == u'-') && istStelle(f[i + 2])) {
            a.wissenschaftlich = true;
            a.eZeichen = c;
            a.ePlus = f[i + 1] == u'+';
            i += 2;
            while (i < f.size() && istStelle(f[i])) {
                if (f[i] == u'0')
                    ++a.eStellen;
                ++i;
            }
            --i;
            a.hinten += literal;
            literal.clear();
            ort = Hinten;
            continue;
        }
        if (c == u'%')
            a.prozent = true;
        literalAblegen(f.sliced(i, 1));
    }
    // Literals behind the last digit place belong to the end.
    if (!literal.isEmpty())
        a.hinten.prepend(literal);
    if (a.eStellen == 0 && a.wissenschaftlich)
        a.eStellen = 1;
    return a;
}

int stellenZahl(QStringView vorlage)
{
    int n = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage[i] == QChar(1)) {
            ++i;
            continue;
        }
        if (istStelle(vorlage[i]))
            ++n;
    }
    return n;
}

// Fills the integer template from the right with the digits; extra digits go in front
// of the leftmost digit place.
void ganzTeil(QStringView vorlage, std::string_view ziffern, bool gruppieren, QString &ziel)
{
    // Leading zeros are shown up to the leftmost '0' place.
    int nullStellen = 0;
    {
        int stelle = 0;
        const int gesamt = stellenZahl(vorlage);
        for (qsizetype i = 0; i < vorlage.size(); ++i) {
            if (vorlage[i] == QChar(1)) {
                ++i;
                continue;
            }
            if (vorlage[i] == u'0') {
                nullStellen = gesamt - stelle;
                break;
            }
            if (vorlage[i] == u'#')
                ++stelle;
        }
    }
    if (ziffern == "0")
        ziffern = {};
    const qsizetype fuehrendeNullen = std::max<qsizetype>(0, nullStellen - qsizetype(ziffern.size()));
    // The digit at position k of the padded digits.
    auto ziffer = [&](qsizetype k) {
        return k < fuehrendeNullen ? u'0' : char16_t(ziffern[size_t(k - fuehrendeNullen)]);
    };

    QVarLengthArray<char16_t, 64> aus; // built from the right, reversed at the end
    qsizetype rest = fuehrendeNullen + qsizetype(ziffern.size());
    int gezeigt = 0;
    auto zifferAusgeben = [&]() {
        if (gruppieren && gezeigt > 0 && gezeigt % 3 == 0)
            aus.append(u'.');
        aus.append(ziffer(--rest));
        ++gezeigt;
    };
    // The template items from the left: a literal (a marker with its character) or a
    // single digit place. Found from the left, walked from the right.
    QVarLengthArray<qsizetype, 32> anfaenge;
    qsizetype ersteStelle = -1;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        anfaenge.append(i);
        if (vorlage[i] == QChar(1) && i + 1 < vorlage.size()) {
            ++i;
            continue;
        }
        if (ersteStelle < 0 && istStelle(vorlage[i]))
            ersteStelle = anfaenge.size() - 1;
    }
    for (qsizetype k = anfaenge.size() - 1; k >= 0; --k) {
        const qsizetype i = anfaenge[k];
        if (vorlage[i] == QChar(1) && i + 1 < vorlage.size()) { // literal
            aus.append(vorlage[i + 1].unicode());
            continue;
        }
        if (rest > 0)
            zifferAusgeben();
        if (k == ersteStelle)
            while (rest > 0)
                zifferAusgeben();
    }
    while (rest > 0) // no digit place at all
        zifferAusgeben();
    for (qsizetype k = aus.size() - 1; k >= 0; --k)
        ziel += QChar(aus[k]);
}

// Fills the fraction template from the left; '#' places drop trailing zeros.
void bruchTeil(QStringView vorlage, std::string_view ziffern, QString &ziel)
{
    // The digits that '#' may drop: trailing zeros behind the last '0' place.
    int letzteNull = -1;
    int stelle = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage[i] == QChar(1)) {
            ++i;
            continue;
        }
        if (vorlage[i] == u'0')
            letzteNull = stelle;
        if (istStelle(vorlage[i]))
            ++stelle;
    }
    int zeigen = int(ziffern.size());
    while (zeigen > letzteNull + 1 && zeigen > 0 && ziffern[size_t(zeigen - 1)] == '0')
        --zeigen;
    stelle = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage[i] == QChar(1)) {
            if (i + 1 < vorlage.size())
                ziel += vorlage[++i];
            continue;
        }
        if (stelle < zeigen)
            ziel += QLatin1Char(ziffern[size_t(stelle)]);
        ++stelle;
    }
}

bool nurNullen(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

// The scientific form of v (finite, >= 0): the mantissa's digits, ganzStellen before the
// decimal comma and bruchStellen behind it, and the exponent. Worked on the 15 significant
// digits that every calculated value carries, rounded with halves away from zero; beyond
// them zeros. No power of ten is computed, so neither a subnormal value nor a template of
// many digit places leaves the number range: the first digit of the mantissa is never 0
// unless v is.
int wissenschaftlichZiffern(double v, int ganzStellen, int bruchStellen, std::string &ganz, std::string &bruch)
{
    if (v == 0.0) {
        ganz.assign(1, '0');
        bruch.assign(size_t(bruchStellen), '0');
        return 0;
    }
    const size_t stellen = size_t(ganzStellen) + size_t(bruchStellen);
    std::string ziffern;
    int exponent = 0;
    {
        char puffer[64];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::scientific, 14);
        const std::string_view s(puffer, size_t(r.ptr - puffer)); // "d.dddddddddddddde-324"
        const size_t e = s.find('e');
        ziffern.assign(1, s[0]);
        ziffern.append(s.substr(2, e - 2));
        const char *anfang = s.data() + e + 1;
        if (*anfang == '+')
            ++anfang;
        std::from_chars(anfang, s.data() + s.size(), exponent);
        if (ziffern.size() > stellen) {
            const bool aufrunden = ziffern[stellen] >= '5';
            ziffern.resize(stellen);
            size_t i = stellen;
            while (aufrunden && i > 0 && ziffern[i - 1] == '9')
                ziffern[--i] = '0';
            if (aufrunden && i == 0) { // 9.99 became 10.0: one place further left
                ziffern.insert(ziffern.begin(), '1');
                ziffern.pop_back();
                ++exponent;
            } else if (aufrunden) {
                ++ziffern[i - 1];
            }
        }
        ziffern.resize(stellen, '0');
        exponent -= ganzStellen - 1;
    }
    ganz.assign(ziffern, 0, size_t(ganzStellen));
    bruch.assign(ziffern, size_t(ganzStellen));
    return exponent;
}

// The text of one section; none when the value leaves the number range when it is scaled
// for "%".
std::optional<QString> abschnittFormatieren(const Abschnitt &a, double wert, bool vorzeichen)
{
    if (!a.hatStellen)
        return a.vorn + a.hinten;
    double v = std::fabs(wert);
    if (a.prozent) {
        v *= 100.0;
        if (!std::isfinite(v))
            return std::nullopt;
    }
    const int bruchStellen = stellenZahl(a.bruch);
    QString ergebnisExponent;
    std::string ganzZiffern;
    std::string bruchZiffern;
    if (a.wissenschaftlich) {
        const int exponent = wissenschaftlichZiffern(v, std::max(1, stellenZahl(a.ganz)), bruchStellen, ganzZiffern,
                                                     bruchZiffern);
        QString e = QString::number(std::abs(exponent));
        while (e.size() < a.eStellen)
            e.prepend(u'0');
        ergebnisExponent = QString(a.eZeichen) + (exponent < 0 ? QStringLiteral("-") : (a.ePlus ? QStringLiteral("+") : QString())) + e;
    } else {
        // 15 significant digits, then zeros, at every magnitude and any count of places.
        const std::string alle = platform::fixedDigits(v, bruchStellen);
        const size_t punkt = std::min(alle.find('.'), alle.size());
        ganzZiffern.assign(alle, 0, punkt);
        if (punkt < alle.size())
            bruchZiffern.assign(alle, punkt + 1);
    }

    QString aus;
    aus.reserve(a.vorn.size() + a.ganz.size() + qsizetype(ganzZiffern.size()) * 2 + a.bruch.size()
                + ergebnisExponent.size() + a.hinten.size() + 2);
    if (vorzeichen && wert < 0 && !(nurNullen(ganzZiffern) && nurNullen(bruchZiffern)))
        aus += u'-';
    aus += a.vorn;
    ganzTeil(a.ganz, ganzZiffern, a.gruppieren, aus);
    if (a.komma)
        aus += u',';
    bruchTeil(a.bruch, bruchZiffern, aus);
    aus += ergebnisExponent;
    aus += a.hinten;
    return aus;
}

// The general form: up to 15 significant digits, German decimal comma.
QString allgemein(double wert)
{
    if (wert == 0.0)
        return QStringLiteral("0");
    QString s = QString::number(wert, 'g', 15);
    s.replace(u'e', u'E');
    s.replace(u'.', u',');
    // "1E+20" and "1E-05" as the classic general form writes them.
    const qsizetype e = s.indexOf(u'E');
    if (e >= 0) {
        QString exp = s.mid(e + 2);
        while (exp.size() > 2 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        while (exp.size() < 2)
            exp.prepend(u'0');
        s = s.left(e + 2) + exp;
    }
    return s;
}

} // namespace

std::optional<QString> ZahlFormatieren(double wert, const QString &format)
{
    if (!std::isfinite(wert))
        return std::nullopt;
    if (format.isEmpty())
        return allgemein(wert);
    const Abschnitte teile = abschnitteTeilen(format);
    // Sections: positive (and zero) ; negative ; zero. An empty section uses the first.
    if (teile.anzahl >= 3 && wert == 0.0 && !teile.teil[2].isEmpty())
        return abschnittFormatieren(abschnittLesen(teile.teil[2]), wert, false);
    if (teile.anzahl >= 2 && wert < 0 && !teile.teil[1].isEmpty())
        return abschnittFormatieren(abschnittLesen(teile.teil[1]), wert, false);
    if (teile.teil[0].isEmpty())
        return allgemein(wert);
    return abschnittFormatieren(abschnittLesen(teile.teil[0]), wert, true);
}

QString BerechnungenAuswerten(QString &text)
{
    // Nothing in front of the calculation just replaced holds a "[", so each search may
    // start there instead of at the beginning of the text.
    qsizetype ab = 0;
    for (;;) {
        const qsizetype s = text.indexOf(u'[', ab);
        if (s < 0)
            break;
        const qsizetype e = text.indexOf(u']', s);
        if (e < 0 || e == s + 1)
            break;
        ab = s;
        const QString inhalt = KleinText(text.mid(s + 1, e - s - 1));
        const qsizetype semi = inhalt.indexOf(u';');
        QString ausdruck = semi < 0 ? inhalt : inhalt.left(semi);
        const QString format = semi < 0 ? QStringLiteral("0.00") : inhalt.mid(semi + 1);
        const AusdruckErgebnis r = AusdruckBerechnen(ausdruck);
        int fehler = r.laufzeitfehler() ? r.fehlerNummer : 0;
        std::optional<QString> ersatz;
        if (!fehler) {
            ersatz = ZahlFormatieren(r.bereichsfehler() ? 0.0 : r.wert, format);
            // A value that the format cannot show (scaled for "%" out of the number range)
            // fails as an overflow in the expression does.
            if (!ersatz)
                fehler = 6;
        }
        if (fehler) {
            const int antwort = FehlerMelden(fehler, QStringLiteral("Es ist ein Fehler bei der Berechnung von ~~")
                                                         + text + QStringLiteral("~~ aufgetreten."));
            if (antwort == 2) {
                text.clear();
                return text;
            }
            // Never the previous calculation's number: a visible marker instead.
            ersatz = rechenfehlerMarke;
        }
        // The replacement holds no "]" (the format came from inside the brackets), so
        // every round removes one "]" and the scan ends.
        text.replace(s, e - s + 1, *ersatz);
    }
    return text;
}
