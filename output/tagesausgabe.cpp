/*
 * Computes the day output from an appointment table. A line counts when its Ab/Bis window around
 * its date covers today, when it is addressed to the user or to "alle" (or to anyone, with
 * UseMeldenAn4Out off) and when it passes its filter; it is then expanded and filed as earlier,
 * today or later. Feed texts follow, and "°°" becomes an indented line break in every section.
 * AusgabeEinstellungen::lesen and EinzugsTexteLesen supply the inputs of TagesausgabeBerechnen,
 * and Tagesausgabe::text joins its sections. TermineDateiLesen and TermineDateiAuswerten load the
 * table and refuse headers below version 4.
 */
#include "output/tagesausgabe.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/datumstexte.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/benutzer.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "entry/terminzeile.h"
#include "output/tagesdatum.h"
#include "rules/datum.h"
#include "rules/einzug.h"
#include "rules/filter.h"
#include "rules/formeln.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Compares a field in lower case with a lower-case key (Windows-1252 bytes).
bool gleichKlein(QByteArrayView feld, QByteArrayView schluessel)
{
    // Lengths are compared first. Only feld is lowered, so the key must already be lower case, as
    // "alle" and the user key are.
    if (feld.size() != schluessel.size())
        return false;
    for (qsizetype i = 0; i < feld.size(); ++i)
        if (Terminliste::klein(static_cast<unsigned char>(feld[i])) != static_cast<unsigned char>(schluessel[i]))
            return false;
    return true;
}

// One Windows-1252 byte as a character.
char16_t zeichen(char b)
{
    // Built on the first call by decoding all 256 byte values at once; every later call is a
    // single lookup.
    static const QString tabelle = [] {
        QByteArray alle(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            alle[i] = char(i);
        return platform::fromCp1252(alle);
    }();
    // The unsigned cast keeps bytes of 128 and above from giving a negative index.
    return tabelle.at(static_cast<unsigned char>(b)).unicode();
}

// The "dd.mm.yyyy" text of a day number, as platform::dateText writes it, into a buffer:
// the due test forms it for every line in range and keeps it only for the reported ones.
// False for a year outside 1-9999 (then dateText is used).
bool datumZiffern(qint64 jd, char16_t text[10])
{
    qint64 jahr = 0;
    int monat = 0, tag = 0;
    // Day 5, month 3, year 2024 give "05.03.2024". Year 987 gives "0987", because every year digit
    // is written, so the text always has ten characters.
    Tagesdatum::zerlegen(jd, jahr, monat, tag);
    // Only four-digit years fit the ten characters. Other years and negative day numbers go
    // through dateText.
    if (jd < 0 || jahr < 1 || jahr > 9999)
        return false;
    const int j = int(jahr);
    const char16_t t[10] = {char16_t(u'0' + tag / 10),   char16_t(u'0' + tag % 10),        u'.',
                            char16_t(u'0' + monat / 10), char16_t(u'0' + monat % 10),      u'.',
                            char16_t(u'0' + j / 1000),   char16_t(u'0' + j / 100 % 10),    char16_t(u'0' + j / 10 % 10),
                            char16_t(u'0' + j % 10)};
    std::copy(t, t + 10, text);
    return true;
}

// The date text of a day number, in the buffer when it fits there, else in rest.
QStringView datumsText(qint64 jd, char16_t puffer[10], QString &rest)
{
    // No allocation when the digits fit; rest is filled only in the fallback. The view points into
    // puffer or rest, so both must outlive it.
    if (datumZiffern(jd, puffer))
        return QStringView(puffer, 10);
    rest = platform::dateText(QDate::fromJulianDay(jd));
    return rest;
}

// Lowers each byte with Terminliste::klein; the result has the same length as the input.
QByteArray kleinBytes(QByteArrayView b)
{
    QByteArray k(b.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        k[i] = char(Terminliste::klein(static_cast<unsigned char>(b[i])));
    return k;
}

QString kopfzeile(const AusgabeEinstellungen &e, const QDate &heute)
{
    // A blank MsgHeader1 leaves only the date line. Otherwise a "~" is appended, so the header
    // ends its own line once every "~" becomes CR LF.
    QString h = e.msgHeader1.trimmed();
    if (!h.isEmpty()) {
        h += u'~';
        h = Ersetzen(h, QStringLiteral("~"), kCrLf);
        // {User} is replaced after the "~" breaks, so a "~" in the user name stays an ordinary
        // character.
        h = Ersetzen(h, QStringLiteral("{User}"), e.benutzername);
    }
    h += DatumFormatieren(QStringLiteral("dddd, d. mmmm yyyy"), platform::dateText(heute));
    // The date line is the date in words, the Kalenderwoche number with ". Woche", and CR LF.
    h += QStringLiteral(", ") + QString::number(Kalenderwoche(heute)) + QStringLiteral(". Woche") + kCrLf;
    return h;
}

} // namespace

AusgabeEinstellungen AusgabeEinstellungen::lesen()
{
    AusgabeEinstellungen e;
    const QString abschnitt = QStringLiteral("Dorvel");
    e.msgHeader1 = IniLesen(QString(), abschnitt, QStringLiteral("MsgHeader1"), e.msgHeader1);
    // The value goes through Val, and any nonzero value counts as true. The string defaults match
    // the field defaults.
    e.useMeldenAn4Out = Val(IniLesen(QString(), abschnitt, QStringLiteral("UseMeldenAn4Out"), QStringLiteral("1"))) != 0;
    e.dciOut = IniLesen(QString(), abschnitt, QStringLiteral("DCIout"), e.dciOut);
    e.dorvelAusBeiNix = Val(IniLesen(QString(), abschnitt, QStringLiteral("DorvelAusBeiNix"), QStringLiteral("0"))) != 0;
    e.sound = IniLesen(QString(), abschnitt, QStringLiteral("Sound"), e.sound);
    e.soundFile = IniLesen(QString(), abschnitt, QStringLiteral("SoundFile"), QString());
    e.benutzername = Benutzername();
    return e;
}

QStringList AusgabeEinstellungen::einzugsDateien() const
{
    // Zerlegen fills Teil[1] to Teil[n]; they are copied here, before any other Zerlegen call can
    // overwrite them.
    const int n = Zerlegen(dciOut, QStringLiteral("*"));
    QStringList namen;
    for (int i = 1; i <= n; ++i)
        namen << Teil[i];
    return namen;
}

QStringList EinzugsTexteLesen(const AusgabeEinstellungen &einstellungen, const QDate &tag)
{
    QStringList texte;
    // One text per file in DCIout order, empty ones included; TagesausgabeBerechnen skips the
    // empty ones.
    for (const QString &name : einstellungen.einzugsDateien())
        texte << EinzugsText(name, tag);
    return texte;
}

QString Tagesausgabe::text() const
{
    QString t;
    // The 90 covers the 80-character rule and the two CR LF, with room to spare.
    t.reserve(abschnitte[0].size() + abschnitte[1].size() + abschnitte[2].size() + abschnitte[3].size() +
              abschnitte[5].size() + 90);
    // Section 7 (the sun text) and the empty sections are not part of this text.
    t += abschnitte[0];
    t += QString(80, u'_');
    t += kCrLf;
    t += kCrLf;
    t += abschnitte[1];
    t += abschnitte[2];
    t += abschnitte[3];
    t += abschnitte[5];
    return t;
}

Tagesausgabe TagesausgabeBerechnen(const Terminliste &termine, const QDateTime &jetzt,
                                   const AusgabeEinstellungen &einstellungen, const QStringList &einzugsTexte,
                                   const QString &sonnenText, const StartMeldungHandler &startMeldung)
{
    using namespace Terminspalte;
    // The expansion of the messages reads the same settings and feed files thousands of
    // times: the disk is looked at once per file and pass.
    const platform::StampMoment moment;
    Tagesausgabe a;
    auto &s = a.abschnitte;
    const QDate heute = jetzt.date();
    const qint64 h = heute.toJulianDay();
    const QString heuteText = platform::dateText(heute);
    s[7] = sonnenText;
    s[0] = kopfzeile(einstellungen, heute);

    // The own user key: the first 7 characters of the user name, lower case, trimmed.
    const QByteArray benutzer = platform::toCp1252(KleinText(einstellungen.benutzername.left(7)).trimmed());

    // One code cache serves the whole loop, since most lines share a handful of Ab and Bis codes.
    Tagesdatum::Abstaende abstaende;
    for (qsizetype i = 0; i < termine.size(); ++i) {
        // The range first, on day numbers; everything else only for lines in range.
        const QDate datum = termine.datum(i);
        if (!datum.isValid())
            continue;
        const qint64 tag = datum.toJulianDay();
        // Ab is applied backwards from the line's date. For a date three days ahead, an Ab of
        // three days gives today as the first due day, so the line shows; an Ab of two days gives
        // tomorrow, and the line is skipped.
        const qint64 erster = Tagesdatum::verschieben(abstaende.rueckwaerts(termine.feld(i, Ab, AbBreite)), tag);
        // kKein (an unusable date, or a move outside the years 100 to 9999) drops the line, and so
        // does a first day after today.
        if (erster == Tagesdatum::kKein || erster > h)
            continue;
        // Bis counts forward from the date. A past date with a long enough Bis is still listed
        // until that later day.
        const qint64 letzter = Tagesdatum::verschieben(abstaende.vorwaerts(termine.feld(i, Bis, BisBreite)), tag);
        if (letzter == Tagesdatum::kKein || letzter < h)
            continue;

        const QByteArrayView an = termine.feld(i, An, AnBreite);
        // A line is the user's own when its An field equals the user key or "alle", ignoring case.
        const bool eigener = gleichKlein(an, benutzer) || gleichKlein(an, "alle");
        // With UseMeldenAn4Out off, lines for others are listed too, marked with their name
        // further down.
        if (!eigener && einstellungen.useMeldenAn4Out)
            continue;

        char16_t datumPuffer[10];
        QString datumRest;
        // The date text is formed only for lines in range; the buffer avoids creating a QString
        // for each line.
        const QStringView datumSicht = datumsText(tag, datumPuffer, datumRest);
        const QByteArrayView filter = termine.feld(i, Filter, FilterBreite);
        // An empty filter field, or "-", means no filter.
        if (!filter.isEmpty() && filter != "-") {
            char16_t puffer[FilterBreite];
            // Decodes the bytes one by one into a stack buffer; zeichen gives exactly one UTF-16
            // unit per byte.
            for (qsizetype k = 0; k < filter.size(); ++k)
                puffer[k] = zeichen(filter[k]);
            const QStringView f(puffer, filter.size());
            char16_t ersterPuffer[10];
            QString ersterRest;
            // The filter sees today, the line's date text and the first due day's text. A result
            // of 0 drops the line.
            if (FilterErfuellt(f, heute, datumSicht, datumsText(erster, ersterPuffer, ersterRest)) == 0)
                continue;
        }

        const QString datumText = datumSicht.toString();
        const QString gespeichert = platform::fromCp1252(termine.feld(i, Meldung, -1));
        // Formulas are expanded with today and the line's own date text.
        QString text = FormelnAuswerten(gespeichert, heute, datumText);
        // Lines for others get " {Name}", built from the lowered An field passed through
        // GrossKlein.
        const QString namenszusatz =
            eigener ? QString() : QStringLiteral(" {") + GrossKlein(platform::fromCp1252(kleinBytes(an))) + u'}';
        // Without a handler the text becomes empty, so the line is neither listed nor counted. The
        // name suffix is appended afterwards, to the returned notice.
        if (text.startsWith(u'@')) {
            // The target is opened; only a notice that it was not comes into the list.
            text = startMeldung ? startMeldung(text, StartHerkunft(gespeichert, text)) : QString();
            if (text.isEmpty())
                continue;
        }
        text += namenszusatz;

        QString eintrag;
        eintrag.reserve(20 + text.size());
        // "*" marks lines dated today and a space marks the others, so the columns stay aligned.
        eintrag += tag == h ? u'*' : u' ';
        eintrag += datumText;
        eintrag += QStringLiteral(" (");
        eintrag += platform::weekdayShort(datum.dayOfWeek());
        eintrag += QStringLiteral("): ");
        eintrag += text;
        eintrag += kCrLf;
        // Earlier dates go to section 1, today to 2 and later dates to 3, each in table order.
        s[tag < h ? 1 : tag == h ? 2 : 3] += eintrag;
        ++a.meldungenAnzahl;
    }

    for (const QString &roh : einzugsTexte) {
        if (roh.isEmpty())
            continue;
        // Feed texts are expanded with the full moment jetzt, not only the date, together with
        // today's date text.
        const QString t = FormelnAuswerten(roh, jetzt, heuteText);
        // Each feed text is framed by CR LF, which leaves a blank line between two texts.
        s[5] += kCrLf + t + kCrLf;
        ++a.meldungenAnzahl;
    }

    // The notice does not change meldungenAnzahl, which stays 0.
    if (a.meldungenAnzahl == 0)
        s[2] = QStringLiteral("Für heute liegen keine Meldungen vor.") + kCrLf;

    // Continuation lines start under the first character of the message text.
    const QString umbruch = kCrLf + QString(18, u' ');
    // Every section is checked, heading and feed texts included; contains() spares replace() on
    // most of them.
    for (QString &abschnitt : s)
        if (abschnitt.contains(u"°°"))
            abschnitt.replace(QStringLiteral("°°"), umbruch);
    return a;
}

Tagesausgabe TagesausgabeBerechnen(const QStringList &termine, const QDateTime &jetzt,
                                   const AusgabeEinstellungen &einstellungen, const QStringList &einzugsTexte,
                                   const QString &sonnenText, const StartMeldungHandler &startMeldung)
{
    // Builds a Terminliste from the text lines and runs the same computation.
    return TagesausgabeBerechnen(Terminliste::ausZeilen(termine), jetzt, einstellungen, einzugsTexte, sonnenText,
                                 startMeldung);
}

namespace {

TermineDateiInhalt auswerten(Terminliste liste, const QByteArray &kopf)
{
    TermineDateiInhalt d;
    // The version is the Val of the header text from index 11 on. Below 4 the lines are dropped,
    // and only the version is kept for AlteVersionTitel.
    d.version = Val(platform::fromCp1252(kopf).mid(11, 99));
    if (d.version < 4) {
        d.status = TermineDateiInhalt::AlteVersion;
        return d;
    }
    d.termine = std::move(liste);
    d.status = TermineDateiInhalt::Gelesen;
    return d;
}

} // namespace

TermineDateiInhalt TermineDateiAuswerten(const QByteArray &bytes)
{
    QByteArray kopf;
    Terminliste liste = Terminliste::ausBytes(bytes, &kopf);
    return auswerten(std::move(liste), kopf);
}

TermineDateiInhalt TermineDateiLesen(const QString &pfad)
{
    TermineDateiInhalt d;
    const QString datei = platform::resolve(pfad);
    const QFileInfo info(datei);
    // An empty path counts as missing, whatever resolve makes of it.
    if (pfad.isEmpty() || !info.exists()) {
        d.status = TermineDateiInhalt::Fehlt;
        return d;
    }
    QByteArray kopf;
    Terminliste liste;
    // A folder counts as unreadable and gets number 75. A failed read takes the number
    // DateiFehlerNummer gives, except that 0 or 53 become 75.
    if (info.isDir() || !Terminliste::ausDatei(datei, liste, &kopf)) {
        d.status = TermineDateiInhalt::Unlesbar;
        d.fehlerNummer = info.isDir() ? 75 : DateiFehlerNummer(datei, false);
        if (d.fehlerNummer == 0 || d.fehlerNummer == 53)
            d.fehlerNummer = 75;
        d.fehlerText = FehlerText(d.fehlerNummer);
        return d;
    }
    return auswerten(std::move(liste), kopf);
}

QString AlteVersionTitel(double version)
{
    // A version of 350 gives 3.5, written with two decimals by platform::formatNumber.
    return QStringLiteral("Dorvel ") + platform::formatNumber(version / 100.0, 2);
}
