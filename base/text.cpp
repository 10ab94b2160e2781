/*
 * Gathers text helpers whose case changes work one character at a time and keep a character as it
 * is when its other case fails platform::isCp1252, so a lower-case twin always has the same length
 * as the original. Ersetzen relies on that for its case-insensitive replace, and the
 * word-capitalising functions build on it. IstWahr reads yes/no values from numbers and words.
 * Zerlegen refills the shared Teil / TeilAnzahl list on every call, so callers must read the
 * tokens before the next call.
 */
#include "base/text.h"

#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"

#include <QRegularExpression>

#include <cmath>

QString Teil[100];
int TeilAnzahl = 0;

QChar GrossBuchstabe(QChar c)
{
    // Plain letters directly: whole pages of text pass through here.
    const char16_t a = c.unicode();
    // Below 0x80 only a to z change, by 0x20. Other characters go through Qt's mapping and keep
    // their form when the result fails platform::isCp1252.
    if (a < 0x80)
        return a >= u'a' && a <= u'z' ? QChar(char16_t(a - 0x20)) : c;
    const QChar u = c.toUpper();
    return platform::isCp1252(u) ? u : c;
}

QChar KleinBuchstabe(QChar c)
{
    const char16_t a = c.unicode();
    if (a < 0x80)
        return a >= u'A' && a <= u'Z' ? QChar(char16_t(a + 0x20)) : c;
    const QChar l = c.toLower();
    return platform::isCp1252(l) ? l : c;
}

QString GrossText(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        c = GrossBuchstabe(c);
    return out;
}

QString KleinText(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t a = c.unicode();
        // Gives the same result as KleinBuchstabe, with the ASCII test inlined so that most
        // characters skip the call.
        if (a < 0x80) {
            if (a >= u'A' && a <= u'Z')
                c = QChar(char16_t(a + 0x20));
        } else {
            c = KleinBuchstabe(c);
        }
    }
    return out;
}

QString Ersetzen(const QString &text, const QString &suche, const QString &ersatz)
{
    if (text.isEmpty())
        return text;
    const qsizetype grenze = text.size() - 1;
    QString kopie = text;
    // The lower-case twin has the same length, so positions match the copy.
    QString klein = KleinText(text);
    const QString sucheKlein = KleinText(suche);
    const QString ersatzKlein = KleinText(ersatz);
    qsizetype pos = 0;
    qsizetype anzahl = 0;
    while (true) {
        const qsizetype fund = klein.indexOf(sucheKlein, pos);
        if (fund < 0 || anzahl + 1 > grenze)
            break;
        ++anzahl;
        kopie.replace(fund, suche.size(), ersatz);
        // The lower-case twin gets the lower-case replacement, so both strings keep equal lengths
        // and later finds map onto the copy.
        klein.replace(fund, suche.size(), ersatzKlein);
        // Scanning resumes behind the inserted text, so a replacement that contains the search
        // text is not replaced again: "a" by "aa" in "xa" gives "xaa".
        pos = fund + ersatz.size();
    }
    return kopie;
}

namespace {

bool istWortTrenner(QChar c)
{
    static const QString trenner = QStringLiteral("\" .,;!?°-_()[]{}=~°<>«»\\/*+&:@");
    return c.unicode() < 32 || trenner.contains(c);
}

QString woerterGross(const QString &text, bool restKlein)
{
    if (text.size() <= 1)
        return GrossText(text);
    QString out = text;
    out[0] = GrossBuchstabe(text[0]);
    const qsizetype n = text.size();
    for (qsizetype i = 1; i < n; ++i) {
        QChar c = restKlein ? KleinBuchstabe(text[i]) : text[i];
        // The separator test reads the original text, not the output already changed.
        const QChar vor = text[i - 1];
        // A three-letter extension at the end ("BRIEF.TXT") is not raised.
        const bool endung = vor == u'.' && i + 1 == n - 2;
        if (istWortTrenner(vor) && !endung)
            c = GrossBuchstabe(c);
        out[i] = c;
    }

    QString liste = IniLesen(QString(), QStringLiteral("Kelmaro"), QStringLiteral("ImmerKlein"), QString())
                    + QStringLiteral(",und,oder,von,med,am,an,im,in,der,die,das,dem,den,für,bei,auf,unter,c't,b.,u.,");
    if (!liste.endsWith(u','))
        liste += u',';
    const QStringList woerter = liste.split(u',');
    for (const QString &roh : woerter) {
        // Entries are trimmed and lowered; empty ones, left by doubled or trailing commas, are
        // skipped.
        const QString wort = KleinText(roh.trimmed());
        if (wort.isEmpty())
            continue;
        QString gross = wort;
        gross[0] = GrossBuchstabe(gross[0]);
        // Ersetzen ignores case, so " Und " and " UND " both fall to the lower-case form. A small
        // word at the very start or end has no blank on one side and keeps its capital.
        out = Ersetzen(out, u' ' + gross + u' ', u' ' + wort + u' ');
    }
    return out;
}

} // namespace

QString GrossKlein(const QString &text)
{
    return woerterGross(text, true);
}

QString Anfangsbuchstaben(const QString &text)
{
    return woerterGross(text, false);
}

QString DosUmlauteWandeln(const QString &text)
{
    // The DOS codes as the Windows code page reads them, in the order ä, ö, ü, ß, Ä, Ö, Ü.
    static const struct {
        char16_t code;
        char16_t umlaut;
    } tabelle[] = {
        {0x201E, u'ä'}, // 132
        {0x201D, u'ö'}, // 148
        {0x0081, u'ü'}, // 129
        {0x00E1, u'ß'}, // 225
        {0x017D, u'Ä'}, // 142
        {0x2122, u'Ö'}, // 153
        {0x0161, u'Ü'}, // 154
    };
    QString out = text;
    for (const auto &p : tabelle)
        out.replace(QChar(p.code), QChar(p.umlaut));
    return out;
}

QString DosUmlauteWandeln(QString &text)
{
    // std::as_const selects the const overload; without it, this call would pick itself again.
    text = DosUmlauteWandeln(std::as_const(text));
    return text;
}

namespace {

// A text that reads wholly as a number (blanks around it allowed).
bool textIstZahl(const QString &text, double &zahl)
{
    // Accepts a sign followed by blanks, a comma or dot as decimal mark, a lone fraction such as
    // ",5", and an exponent marked e or d.
    static const QRegularExpression dezimal(
        QStringLiteral("^\\s*[+-]?\\s*(\\d+([.,]\\d*)?|[.,]\\d+)([eEdD][+-]?\\d+)?\\s*$"));
    // Matches &H with hex digits or &O with octal digits; such text goes to Val unchanged.
    static const QRegularExpression basis(QStringLiteral("^\\s*&([hH][0-9a-fA-F]+|[oO][0-7]+)\\s*$"));
    if (basis.match(text).hasMatch()) {
        zahl = Val(text);
        return true;
    }
    if (!dezimal.match(text).hasMatch())
        return false;
    // Blanks are removed and the comma is made a dot before Val, so " - 1,5 " becomes "-1.5".
    QString t = text.trimmed();
    t.remove(u' ');
    t.replace(u',', u'.');
    zahl = Val(t);
    return true;
}

} // namespace

bool IstWahr(const QVariant &wert)
{
    bool ergebnis = false;
    if (!wert.isValid() || wert.isNull())
        return false;
    double zahl = 0;
    bool numerisch = false;
    switch (wert.typeId()) {
    case QMetaType::Bool:
        zahl = wert.toBool() ? -1 : 0;
        numerisch = true;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        zahl = wert.toDouble();
        numerisch = true;
        break;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        numerisch = textIstZahl(wert.toString(), zahl);
        break;
    default:
        break;
    }
    if (numerisch && std::isfinite(zahl)) {
        // Bool true was taken as -1. Only a rounded value of exactly 1 or -1 is true, so 0.9
        // counts and 2 does not; infinities and NaN never reach this test.
        const double ganz = platform::roundHalfEven(zahl);
        ergebnis = ganz == 1 || ganz == -1;
    }
    // The words override the numeric result for any value that converts to text: the string "true"
    // is true, and a Bool true converts to "true" as well.
    if (!wert.canConvert<QString>())
        return ergebnis;
    const QString t = KleinText(wert.toString());
    if (t == QStringLiteral("falsch") || t == QStringLiteral("false"))
        ergebnis = false;
    else if (t == QStringLiteral("richtig") || t == QStringLiteral("true"))
        ergebnis = true;
    return ergebnis;
}

bool EmailPruefen(const QString &adresse)
{
    // Every rule is checked without an early return, and any broken rule clears the flag. "a@b"
    // fails because no dot follows the "@".
    bool gut = true;
    if (adresse.size() < 3)
        gut = false;
    const qsizetype at = adresse.indexOf(u'@');
    if (at < 0)
        gut = false;
    if (at < 0 || adresse.indexOf(u'.', at + 1) < 0)
        gut = false;
    if (at >= 0 && adresse.indexOf(u'@', at + 1) >= 0)
        gut = false;
    if (adresse.endsWith(u'.'))
        gut = false;
    const QString klein = KleinText(adresse);
    if (klein.contains(QStringLiteral("http://")) || klein.contains(QStringLiteral("ftp://")))
        gut = false;
    static const QString verboten = QStringLiteral(" /:,;*äöüÄÖÜß");
    for (const QChar c : adresse)
        if (verboten.contains(c))
            gut = false;
    return gut;
}

QString HinweisJahreErgaenzen(const QString &hinweis)
{
    const QString marke = QString::fromUtf16(HinweisMarke);
    const QString jahr = QString::fromUtf16(HinweisErstesJahr);
    if (!hinweis.contains(marke) || hinweis.contains(jahr))
        return hinweis;
    return marke + jahr + u'-' + hinweis.mid(12);
}

QString ZerlegenTrenner()
{
    return QStringLiteral(" /,;|\t\n\r");
}

int Zerlegen(const QString &text, QString &trenner)
{
    if (trenner.isEmpty())
        trenner = ZerlegenTrenner();
    // Slots 1 to 99 are cleared first, so values from a previous call never survive above the new
    // count.
    for (int i = 1; i <= 99; ++i)
        Teil[i].clear();
    // A separator appended at the end closes the last token inside the loop, and an empty text
    // yields 0 tokens.
    const QString t = text + trenner[0];
    TeilAnzahl = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!trenner.contains(t[i]))
            continue;
        // Adjacent separators leave i == start and add nothing: "a,,b" gives Teil[1] = "a",
        // Teil[2] = "b" and a count of 2.
        if (i != start) {
            if (TeilAnzahl < 99)
                ++TeilAnzahl;
            Teil[TeilAnzahl] = t.mid(start, i - start);
        }
        start = i + 1;
    }
    return TeilAnzahl;
}

int Zerlegen(const QString &text, const QString &trenner)
{
    // The copy lets the default separators be filled in without touching the caller's constant.
    QString kopie = trenner;
    return Zerlegen(text, kopie);
}

qint64 FarbeAusName(const QString &name)
{
    static const struct {
        const char16_t *name;
        int r, g, b;
    } farben[] = {
        {u"schwarz", 0, 0, 0},        {u"grau", 128, 128, 128},     {u"blau", 0, 0, 255},
        {u"hellblau", 0, 0, 255},     {u"grün", 0, 255, 0},         {u"hellgrün", 0, 255, 0},
        {u"cyan", 0, 128, 128},       {u"hellcyan", 0, 255, 255},   {u"rot", 255, 0, 0},
        {u"hellrot", 255, 128, 128},  {u"magenta", 128, 0, 128},    {u"hellmagenta", 255, 0, 255},
        // Older feed files spell the light magenta this way.
        {u"mellmagenta", 255, 0, 255},
        {u"orange", 255, 128, 0},     {u"gelb", 255, 255, 0},       {u"weiß", 192, 192, 192},
        {u"hellweiß", 255, 255, 255},
    };
    const double zahl = Val(name);
    qint64 wert = 0;
    // Values beyond about ±9.2e18, infinities and NaN leave the number at 0 rather than
    // overflowing qint64.
    if (std::isfinite(zahl) && std::fabs(zahl) < 9.2e18)
        wert = qint64(platform::roundHalfEven(zahl));
    const QString klein = KleinText(name);
    for (const auto &f : farben)
        if (klein == QStringView(f.name))
            return f.r + 256 * f.g + 65536 * f.b;
    return wert;
}

QString BlankTrim(const QString &text)
{
    // Only U+0020 is stripped and tabs stay; an all-blank text meets in the middle and gives an
    // empty string.
    qsizetype a = 0, b = text.size();
    while (a < b && text[a] == u' ')
        ++a;
    while (b > a && text[b - 1] == u' ')
        --b;
    return text.mid(a, b - a);
}
