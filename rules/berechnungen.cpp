#include "rules/berechnungen.h"

#include "base/numbers.h"
#include "base/text.h"
#include "rules/ausdruck.h"

#include "base/fehler.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// Shown in place of a calculation that failed and was not cancelled.
const QString rechenfehlerMarke = QStringLiteral("???Rechenfehler???");

// Decimal places beyond this many are padded with zeros instead of computed.
constexpr int maxStellen = 340;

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

// Splits a format at ";" outside double quotes and backslash escapes.
QList<QString> abschnitteTeilen(const QString &format)
{
    QList<QString> teile;
    QString aktuell;
    bool inQuote = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'"')
            inQuote = !inQuote;
        if (!inQuote && c == u'\\' && i + 1 < format.size()) {
            aktuell += c;
            aktuell += format.at(++i);
            continue;
        }
        if (!inQuote && c == u';') {
            teile.append(aktuell);
            aktuell.clear();
            continue;
        }
        aktuell += c;
    }
    teile.append(aktuell);
    return teile;
}

Abschnitt abschnittLesen(const QString &f)
{
    Abschnitt a;
    // Literal characters are kept with a marker so that the templates can hold them:
    // every template character is either a digit place or a literal.
    enum Ort { Vorn, Ganz, Bruch, Hinten } ort = Vorn;
    QString literal; // pending literal text (before it is known where it belongs)
    auto literalAblegen = [&](const QString &text) {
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
        for (QChar l : literal) {
            ziel += QChar(1);
            ziel += l;
        }
        literal.clear();
        ziel += c;
        a.hatStellen = true;
    };
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f.at(i);
        if (c == u'"') {
            const qsizetype ende = f.indexOf(u'"', i + 1);
            const QString text = ende < 0 ? f.mid(i + 1) : f.mid(i + 1, ende - i - 1);
            literalAblegen(text);
            i = ende < 0 ? f.size() : ende;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < f.size())
                literalAblegen(QString(f.at(++i)));
            continue;
        }
        if (istStelle(c)) {
            stelleAblegen(c);
            continue;
        }
        if (c == u'.' && (ort == Vorn || ort == Ganz)) {
            // The decimal separator closes the integer template with its pending literals.
            for (QChar l : literal) {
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
            && (f.at(i + 1) == u'+' || f.at(i + 1) == u'-') && istStelle(f.at(i + 2))) {
            a.wissenschaftlich = true;
            a.eZeichen = c;
            a.ePlus = f.at(i + 1) == u'+';
            i += 2;
            while (i < f.size() && istStelle(f.at(i))) {
                if (f.at(i) == u'0')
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
        literalAblegen(QString(c));
    }
    // Literals behind the last digit place belong to the end.
    a.hinten = literal + a.hinten;
    if (a.eStellen == 0 && a.wissenschaftlich)
        a.eStellen = 1;
    return a;
}

int stellenZahl(const QString &vorlage)
{
    int n = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage.at(i) == QChar(1)) {
            ++i;
            continue;
        }
        if (istStelle(vorlage.at(i)))
            ++n;
    }
    return n;
}

// Rounds halves away from zero; very many places leave the value as it is.
double runden(double v, int stellen)
{
    if (stellen > 15)
        return v;
    const double r = platform::roundHalfAway(v, stellen);
    return std::isfinite(r) ? r : v;
}

// The digits of a non-negative value with the given decimals; beyond 15 significant
// digits a large value shows zeros, as its written form has no more digits.
QString festText(double v, int stellen)
{
    if (v < 1e15)
        return QString::number(v, 'f', stellen);
    const QString e = QString::number(v, 'e', 14); // "d.dddddddddddddde+XXX"
    const qsizetype ePos = e.indexOf(u'e');
    QString ziffern = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    while (ziffern.size() < exponent + 1)
        ziffern += u'0';
    if (stellen > 0)
        ziffern += u'.' + QString(stellen, u'0');
    return ziffern;
}

// Fills the integer template from the right with the digits; extra digits go in front
// of the leftmost digit place.
QString ganzTeil(const QString &vorlage, const QString &ziffern, bool gruppieren)
{
    // Leading zeros are shown up to the leftmost '0' place.
    int nullStellen = 0;
    {
        int stelle = 0;
        const int gesamt = stellenZahl(vorlage);
        for (qsizetype i = 0; i < vorlage.size(); ++i) {
            if (vorlage.at(i) == QChar(1)) {
                ++i;
                continue;
            }
            if (vorlage.at(i) == u'0') {
                nullStellen = gesamt - stelle;
                break;
            }
            if (vorlage.at(i) == u'#')
                ++stelle;
        }
    }
    QString z = ziffern;
    if (z == QLatin1String("0"))
        z.clear();
    while (z.size() < nullStellen)
        z.prepend(u'0');

    QString aus; // built from the right, reversed at the end
    qsizetype rest = z.size();
    int gezeigt = 0;
    auto zifferAusgeben = [&]() {
        if (gruppieren && gezeigt > 0 && gezeigt % 3 == 0)
            aus += u'.';
        aus += z.at(--rest);
        ++gezeigt;
    };
    // Walk the template from the right.
    QList<QString> teile; // template items from the left: either a digit place or a literal
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage.at(i) == QChar(1) && i + 1 < vorlage.size()) {
            teile.append(QString(QChar(1)) + vorlage.at(++i));
            continue;
        }
        teile.append(QString(vorlage.at(i)));
    }
    qsizetype ersteStelle = -1;
    for (qsizetype k = 0; k < teile.size(); ++k)
        if (teile.at(k).size() == 1 && istStelle(teile.at(k).at(0))) {
            ersteStelle = k;
            break;
        }
    for (qsizetype k = teile.size() - 1; k >= 0; --k) {
        const QString &t = teile.at(k);
        if (t.size() == 2) { // literal
            aus += t.at(1);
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
    std::reverse(aus.begin(), aus.end());
    return aus;
}

// Fills the fraction template from the left; '#' places drop trailing zeros.
QString bruchTeil(const QString &vorlage, const QString &ziffern)
{
    // The digits that '#' may drop: trailing zeros behind the last '0' place.
    int letzteNull = -1;
    int stelle = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage.at(i) == QChar(1)) {
            ++i;
            continue;
        }
        if (vorlage.at(i) == u'0')
            letzteNull = stelle;
        if (istStelle(vorlage.at(i)))
            ++stelle;
    }
    int zeigen = int(ziffern.size());
    while (zeigen > letzteNull + 1 && zeigen > 0 && ziffern.at(zeigen - 1) == u'0')
        --zeigen;
    QString aus;
    stelle = 0;
    for (qsizetype i = 0; i < vorlage.size(); ++i) {
        if (vorlage.at(i) == QChar(1)) {
            if (i + 1 < vorlage.size())
                aus += vorlage.at(++i);
            continue;
        }
        if (stelle < zeigen)
            aus += ziffern.at(stelle);
        ++stelle;
    }
    return aus;
}

QString abschnittFormatieren(const Abschnitt &a, double wert, bool vorzeichen)
{
    if (!a.hatStellen)
        return a.vorn + a.hinten;
    double v = std::fabs(wert);
    if (a.prozent)
        v *= 100.0;
    const int bruchStellen = stellenZahl(a.bruch);
    QString ergebnisExponent;
    if (a.wissenschaftlich) {
        const int ganzStellen = std::max(1, stellenZahl(a.ganz));
        int exponent = 0;
        if (v != 0.0) {
            exponent = int(std::floor(std::log10(v))) - (ganzStellen - 1);
            double mantisse = v / std::pow(10.0, exponent);
            mantisse = runden(mantisse, std::min(bruchStellen, maxStellen));
            if (mantisse >= std::pow(10.0, ganzStellen)) {
                ++exponent;
                mantisse = runden(v / std::pow(10.0, exponent), std::min(bruchStellen, maxStellen));
            }
            v = mantisse;
        }
        QString e = QString::number(std::abs(exponent));
        while (e.size() < a.eStellen)
            e.prepend(u'0');
        ergebnisExponent = QString(a.eZeichen) + (exponent < 0 ? QStringLiteral("-") : (a.ePlus ? QStringLiteral("+") : QString())) + e;
    } else {
        v = runden(v, bruchStellen);
    }
    const int rechnen = std::min(bruchStellen, maxStellen);
    QString text = festText(v, rechnen);
    QString ganzZiffern = text.section(u'.', 0, 0);
    QString bruchZiffern = rechnen > 0 ? text.section(u'.', 1, 1) : QString();
    while (bruchZiffern.size() < bruchStellen)
        bruchZiffern += u'0';

    QString aus = a.vorn;
    const bool null = ganzZiffern.count(u'0') == ganzZiffern.size() && bruchZiffern.count(u'0') == bruchZiffern.size();
    if (vorzeichen && wert < 0 && !null)
        aus.prepend(u'-');
    aus += ganzTeil(a.ganz, ganzZiffern, a.gruppieren);
    if (a.komma)
        aus += u',';
    aus += bruchTeil(a.bruch, bruchZiffern);
    aus += ergebnisExponent;
    aus += a.hinten;
    return aus;
}

// The general form: up to 15 significant digits, German decimal comma.
QString allgemein(double wert)
{
    if (!std::isfinite(wert))
        return QString::number(wert);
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

QString ZahlFormatieren(double wert, const QString &format)
{
    if (format.isEmpty() || !std::isfinite(wert))
        return allgemein(wert);
    const QList<QString> teile = abschnitteTeilen(format);
    // Sections: positive (and zero) ; negative ; zero. An empty section uses the first.
    if (teile.size() >= 3 && wert == 0.0 && !teile.at(2).isEmpty())
        return abschnittFormatieren(abschnittLesen(teile.at(2)), wert, false);
    if (teile.size() >= 2 && wert < 0 && !teile.at(1).isEmpty())
        return abschnittFormatieren(abschnittLesen(teile.at(1)), wert, false);
    if (teile.at(0).isEmpty())
        return allgemein(wert);
    return abschnittFormatieren(abschnittLesen(teile.at(0)), wert, true);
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
        QString ersatz;
        if (r.laufzeitfehler()) {
            const int antwort = FehlerMelden(r.fehlerNummer, QStringLiteral("Es ist ein Fehler bei der Berechnung von ~~")
                                                                 + text + QStringLiteral("~~ aufgetreten."));
            if (antwort == 2) {
                text.clear();
                return text;
            }
            // Never the previous calculation's number: a visible marker instead.
            ersatz = rechenfehlerMarke;
        } else {
            ersatz = ZahlFormatieren(r.bereichsfehler() ? 0.0 : r.wert, format);
        }
        // The replacement holds no "]" (the format came from inside the brackets), so
        // every round removes one "]" and the scan ends.
        text.replace(s, e - s + 1, ersatz);
    }
    return text;
}
