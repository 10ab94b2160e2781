#include "rules/vario.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "rules/datum.h"
#include "rules/einzug.h"
#include "rules/zufall.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Bounds of one replacement chain: its rounds, and how much it may make the text grow (a
// long page itself is no reason to stop).
constexpr int maxTausch = 10000;
constexpr qsizetype maxZuwachs = 1000000;

// The visible marker for a placeholder that would go on replacing itself.
QString schleifenMarke(const QString &suche)
{
    QString innen = suche;
    if (innen.size() >= 2 && innen.startsWith(u'{') && innen.endsWith(u'}'))
        innen = innen.mid(1, innen.size() - 2);
    QString marke = QStringLiteral("???") + innen + QStringLiteral("???");
    if (KleinText(marke).contains(KleinText(suche)))
        marke = QStringLiteral("???");
    return marke;
}

// Every occurrence of suche (lower-case comparison) in text replaced once, from left to right.
QString einmalErsetzen(const QString &text, const QString &suche, const QString &ersatz)
{
    const QString klein = KleinText(text);
    const QString kleinSuche = KleinText(suche);
    QString aus;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype p = klein.indexOf(kleinSuche, pos);
        if (p < 0)
            break;
        aus += QStringView(text).mid(pos, p - pos);
        aus += ersatz;
        pos = p + suche.size();
    }
    aus += QStringView(text).mid(pos);
    return aus;
}

QString zweistellig(qint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Halves up, as the number format does for positive values.
qint64 gerundet(double v)
{
    return qint64(platform::roundHalfAway(v, 0));
}

QString roemisch(int quartal)
{
    static const char *const zahlen[] = {"I", "II", "III", "IV"};
    return QString::fromLatin1(zahlen[(quartal - 1) & 3]);
}

// Whether the text at p (a "{") holds kleinSuche (lower case, starting with "{") in any case.
bool kleinBei(const QString &text, qsizetype p, const QString &kleinSuche)
{
    qsizetype i = 1;
    while (i < kleinSuche.size() && KleinBuchstabe(text[p + i]) == kleinSuche[i])
        ++i;
    return i == kleinSuche.size();
}

// Where the lower-case form of the text holds kleinSuche (lower case), from ab on; -1 when
// nowhere. A search text that starts with "{" is only compared where the text has a "{"
// (no other character lowers to it), so a long text is not lowered as a whole; klammern,
// when given, are the places of every "{" of the text, in order.
qsizetype kleinFinden(const QString &text, const QString &kleinSuche, qsizetype ab = 0,
                      const std::vector<qsizetype> *klammern = nullptr)
{
    if (kleinSuche.isEmpty() || kleinSuche.front() != u'{')
        return KleinText(text).indexOf(kleinSuche, ab);
    const qsizetype n = kleinSuche.size();
    if (klammern) {
        for (auto it = std::lower_bound(klammern->begin(), klammern->end(), ab);
             it != klammern->end() && *it + n <= text.size(); ++it)
            if (kleinBei(text, *it, kleinSuche))
                return *it;
        return -1;
    }
    for (qsizetype p = text.indexOf(u'{', ab); p >= 0 && p + n <= text.size(); p = text.indexOf(u'{', p + 1))
        if (kleinBei(text, p, kleinSuche))
            return p;
    return -1;
}

// The places of every "{" of the text, in order.
std::vector<qsizetype> klammernIn(QStringView text, qsizetype verschiebung = 0)
{
    std::vector<qsizetype> r;
    for (qsizetype p = text.indexOf(u'{'); p >= 0; p = text.indexOf(u'{', p + 1))
        r.push_back(p + verschiebung);
    return r;
}

// The places of the "{" after the text at p of laenge characters became wert.
void klammernNachfuehren(std::vector<qsizetype> &klammern, qsizetype p, qsizetype laenge, const QString &wert)
{
    const auto von = std::lower_bound(klammern.begin(), klammern.end(), p);
    const auto bis = std::lower_bound(von, klammern.end(), p + laenge);
    const qsizetype verschiebung = wert.size() - laenge;
    for (auto it = bis; it != klammern.end(); ++it)
        *it += verschiebung;
    const std::vector<qsizetype> neu = klammernIn(wert, p);
    const auto stelle = klammern.erase(von, bis);
    klammern.insert(stelle, neu.begin(), neu.end());
}

// The first placeholder of the text that starts with anfang ("{" and lower case) and ends
// at the next "}"; returns its inner text (behind anfang) and the whole placeholder.
bool ersterPlatzhalter(const QString &text, const std::vector<qsizetype> &klammern, const QString &anfang,
                       QString &ganz, QString &innen)
{
    const qsizetype p = kleinFinden(text, anfang, 0, &klammern);
    if (p < 0)
        return false;
    const qsizetype e = text.indexOf(u'}', p + anfang.size());
    if (e < 0)
        return false;
    ganz = text.mid(p, e - p + 1);
    innen = text.mid(p + anfang.size(), e - p - anfang.size());
    return true;
}

// VarioTauschen; klammern, when given, are the places of every "{" of the text and are
// kept up to date, so that a long text is not searched again for them.
void tauschen(QString &arbeitstext, const QString &suche, const QString &ersatz, std::vector<qsizetype> *klammern)
{
    if (suche.isEmpty())
        return;
    const QString kleinSuche = KleinText(suche);
    QString wert = ersatz;
    // A value that holds its own placeholder would be replaced without end.
    if (KleinText(wert).contains(kleinSuche))
        wert = einmalErsetzen(wert, suche, schleifenMarke(suche));
    // Lower-casing keeps every length, so positions in the lower-case form are positions in
    // the text. A placeholder ("{...") is found where the text has a "{"; for other search
    // texts a lower-case copy is kept in step with the text.
    const bool klammer = kleinSuche.front() == u'{';
    QString klein = klammer ? QString() : KleinText(arbeitstext);
    const QString kleinWert = klammer ? QString() : KleinText(wert);
    int runden = 0;
    qsizetype ab = 0;
    const qsizetype anfangsLaenge = arbeitstext.size();
    for (;;) {
        const qsizetype p =
            klammer ? kleinFinden(arbeitstext, kleinSuche, ab, klammern) : klein.indexOf(kleinSuche, ab);
        if (p < 0)
            break;
        if (++runden > maxTausch || arbeitstext.size() - suche.size() + wert.size() > anfangsLaenge + maxZuwachs) {
            arbeitstext = einmalErsetzen(arbeitstext, suche, schleifenMarke(suche));
            if (klammern)
                *klammern = klammernIn(arbeitstext);
            return;
        }
        arbeitstext.replace(p, suche.size(), wert);
        if (klammern)
            klammernNachfuehren(*klammern, p, suche.size(), wert);
        if (!klammer)
            klein.replace(p, suche.size(), kleinWert);
        // Searching again from the beginning finds nothing in front of this point that
        // does not reach into the value just inserted.
        ab = std::max<qsizetype>(0, p - suche.size() + 1);
    }
}

QString dateiZufall(const QString &muster)
{
    const QString keinName = QStringLiteral("KeinName.Txt");
    const QString pfad = platform::slashes(muster);
    const QString ordner = platform::folderOf(pfad);
    const QString name = ordner.isEmpty() ? pfad : pfad.mid(pfad.lastIndexOf(u'/') + 1);
    if (name.isEmpty() || pfad.contains(QChar(0)))
        return keinName;
    QDir dir(ordner.isEmpty() ? QDir::currentPath() : platform::resolve(ordner));
    if (!dir.exists())
        return keinName;
    // Only "*" and "?" are wildcards; brackets stand for themselves.
    QString filter;
    for (QChar c : name) {
        if (c == u'[')
            filter += QStringLiteral("[[]");
        else if (c == u']')
            filter += QStringLiteral("[]]");
        else
            filter += c;
    }
    // Ordinary files only; the pattern is matched ignoring case like the system's names.
    const QStringList dateien = dir.entryList({filter}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    if (dateien.isEmpty())
        return keinName;
    return dateien.at(ZufallsIndex(int(dateien.size())));
}

} // namespace

void VarioTauschen(QString &arbeitstext, const QString &suche, const QString &ersatz)
{
    tauschen(arbeitstext, suche, ersatz, nullptr);
}

int VarioKalenderwoche(const QString &datum)
{
    QDate d;
    if (!platform::parseDate(datum, d) || !d.isValid()) {
        platform::MsgBox(datum + QStringLiteral(" ist kein gültiges Datum."), platform::vbExclamation,
                         QStringLiteral("Ungültiges Datum"));
        return 0;
    }
    return Kalenderwoche(d);
}

QString NurZeichen(const QString &text, const QString &erlaubt)
{
    QString r;
    for (QChar c : text)
        if (erlaubt.contains(c))
            r += c;
    return r;
}

QString GetVol(const QString &pfad)
{
    const QStorageInfo info(pfad.isEmpty() ? QDir::currentPath() : pfad);
    return info.isValid() ? info.name() : QString();
}

QString VarioErsetzen(const QString &text)
{
    QString t = text;
    VarioErsetzenIn(t);
    return t;
}

void VarioErsetzenIn(QString &t)
{
    // The text may be a whole exported page: a placeholder is looked for only where the
    // text has a "{", instead of scanning the whole text for each entry of the table; the
    // places are kept up to date through the replacements.
    std::vector<qsizetype> klammern = klammernIn(t);
    if (klammern.empty())
        return;

    const QDateTime jetzt = platform::now();
    const QDate d = jetzt.date();
    const QTime z = jetzt.time();
    const int jahr = d.year();
    const QString yyyy = QStringLiteral("%1").arg(jahr, 4, 10, QLatin1Char('0'));
    const QString yy = zweistellig(jahr % 100);
    const QString mm = zweistellig(d.month());
    const QString dd = zweistellig(d.day());
    const QString hh = zweistellig(z.hour());
    const QString nn = zweistellig(z.minute());
    const QString ss = zweistellig(z.second());
    const int quartal = (d.month() - 1) / 3 + 1;
    const QString monat = platform::monthName(d.month());
    const QString wochentag = platform::weekdayName(d.dayOfWeek());

    auto kw = [&] { return VarioKalenderwoche(platform::dateText(d)); };
    auto kwj = [&] {
        const int w = kw();
        return d.month() == 12 && w < 10 ? 52 : w;
    };

    using Wert = std::function<QString()>;
    auto fest = [](const QString &s) { return Wert([s] { return s; }); };
    std::vector<std::pair<QString, Wert>> tabelle = {
        {QStringLiteral("{{"), fest(QStringLiteral("{"))},
        {QStringLiteral("}}"), fest(QStringLiteral("}"))},
        {QStringLiteral("{K07}"), [&] { return zweistellig(gerundet((d.dayOfYear() - 1) / 7.0)); }},
        {QStringLiteral("{K10}"), [&] { return zweistellig(gerundet((d.dayOfYear() - 1) / 10.0)); }},
        {QStringLiteral("{datum}"), fest(QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(yyyy))},
        {QStringLiteral("{datum0}"), fest(dd + u'.' + mm + u'.' + yyyy)},
        {QStringLiteral("{kw}"), [&] { return zweistellig(kw()); }},
        {QStringLiteral("{versionakt0}"), [] { return DatumsStempel(0); }},
        {QStringLiteral("{kwj}"), [&] { return zweistellig(kwj()); }},
    };
    for (int n = 2; n <= 5; ++n)
        tabelle.push_back({QStringLiteral("{kwj%1}").arg(n),
                           [&, n] { return zweistellig(qint64(std::floor(kwj() / double(n) + 0.5)) * n); }});
    for (int n = 2; n <= 5; ++n)
        tabelle.push_back({QStringLiteral("{kw%1}").arg(n), [&, n] { return zweistellig(gerundet(kw() / double(n))); }});
    const std::vector<std::pair<QString, Wert>> weitere = {
        {QStringLiteral("{q}"), fest(QString::number(quartal))},
        {QStringLiteral("{qr}"), fest(roemisch(quartal))},
        {QStringLiteral("{jjqr}"), fest(yy + u'-' + roemisch(quartal))},
        {QStringLiteral("{hh}"), fest(hh)},
        {QStringLiteral("{hh-mm}"), fest(hh + u'-' + nn)},
        {QStringLiteral("{hh-mm-ss}"), fest(hh + u'-' + nn + u'-' + ss)},
        {QStringLiteral("{hh:mm}"), fest(hh + u':' + nn)},
        {QStringLiteral("{hh:mm:ss}"), fest(hh + u':' + nn + u':' + ss)},
        {QStringLiteral("{jahr1}"), fest(yyyy.right(1))},
        {QStringLiteral("{jahr2}"), fest(yy)},
        {QStringLiteral("{jahr4}"), fest(yyyy)},
        {QStringLiteral("{jahrzent}"), fest(yyyy.mid(2, 1))},
        {QStringLiteral("{jahrzent0}"), fest(yyyy.mid(2, 1) + u'0')},
        {QStringLiteral("{jahrhundert}"), fest(yyyy.left(2))},
        {QStringLiteral("{jahrhundert+1}"), fest(QString::number(yyyy.left(2).toInt() + 1))},
        {QStringLiteral("{jahrtausend}"), fest(yyyy.left(1))},
        {QStringLiteral("{jahrtausend+1}"), fest(QString::number(yyyy.left(1).toInt() + 1))},
        {QStringLiteral("{j}"), fest(yyyy.right(1))},
        {QStringLiteral("{jj}"), fest(yy)},
        {QStringLiteral("{jj-1}"), fest(zweistellig((jahr + 99) % 100))},
        {QStringLiteral("{jj+1}"), fest(zweistellig((jahr + 1) % 100))},
        {QStringLiteral("{jjjj}"), fest(yyyy)},
        {QStringLiteral("{jjjj-1}"), fest(QString::number(jahr - 1))},
        {QStringLiteral("{jjjj+1}"), fest(QString::number(jahr + 1))},
        {QStringLiteral("{jj-mm-tt}"), fest(yy + u'-' + mm + u'-' + dd)},
        {QStringLiteral("{jjjj-mm-tt}"), fest(yyyy + u'-' + mm + u'-' + dd)},
        {QStringLiteral("{jjmmtt}"), fest(yy + mm + dd)},
        {QStringLiteral("{jjjjmmtt}"), fest(yyyy + mm + dd)},
        {QStringLiteral("{jetzt}"), fest(wochentag + QStringLiteral(", ") + QString::number(d.day()) + QStringLiteral(". ")
                                         + monat + u' ' + yyyy + QStringLiteral(" um ") + hh + u':' + nn
                                         + QStringLiteral(" Uhr"))},
        // There are no drive letters on this system.
        {QStringLiteral("{laufwerk}"), fest(QString())},
        {QStringLiteral("{minute}"), fest(QString::number(z.minute()))},
        {QStringLiteral("{minute0}"), fest(nn)},
        {QStringLiteral("{mm}"), fest(mm)},
        {QStringLiteral("{monat}"), fest(monat)},
        {QStringLiteral("{m}"), fest(QString::number(d.month()))},
        {QStringLiteral("{monat0}"), fest(mm)},
        {QStringLiteral("{monatsname}"), fest(monat)},
        {QStringLiteral("{monatsname3}"), fest(platform::monthShort(d.month()))},
        {QStringLiteral("{mmmm}"), fest(monat)},
        {QStringLiteral("{mmm}"), fest(platform::monthShort(d.month()))},
        {QStringLiteral("{label}"), [] {
             QString label = GetVol(QDir::currentPath());
             while (label.endsWith(u' '))
                 label.chop(1);
             return GrossKlein(label);
         }},
        {QStringLiteral("{pfad}"), [] { return QDir::currentPath(); }},
        {QStringLiteral("{ordner_app}"), [] { return ProgrammOrdner(); }},
        {QStringLiteral("{ordner_win}"), [] { return WindowsOrdner(); }},
        {QStringLiteral("{ordner_sys}"), [] { return SystemOrdner(); }},
        {QStringLiteral("{ordner_cur}"), [] { return QDir::currentPath(); }},
        {QStringLiteral("{s}"), fest(QString::number(z.second()))},
        {QStringLiteral("{sekunde}"), fest(QString::number(z.second()))},
        {QStringLiteral("{ss}"), fest(ss)},
        {QStringLiteral("{sekunde0}"), fest(ss)},
        {QStringLiteral("{stunde}"), fest(QString::number(z.hour()))},
        {QStringLiteral("{h}"), fest(QString::number(z.hour()))},
        {QStringLiteral("{stunde0}"), fest(hh)},
        {QStringLiteral("{tag}"), fest(QString::number(d.day()))},
        {QStringLiteral("{t}"), fest(QString::number(d.day()))},
        {QStringLiteral("{tag0}"), fest(dd)},
        {QStringLiteral("{tt}"), fest(dd)},
        {QStringLiteral("{tt-mm-jj}"), fest(dd + u'-' + mm + u'-' + yy)},
        {QStringLiteral("{tt-mm-jjjj}"), fest(dd + u'-' + mm + u'-' + yyyy)},
        {QStringLiteral("{tt.mm.jj}"), fest(dd + u'.' + mm + u'.' + yy)},
        {QStringLiteral("{tt.mm.jjjj}"), fest(dd + u'.' + mm + u'.' + yyyy)},
        {QStringLiteral("{uhrzeit}"), fest(QString::number(z.hour()) + u':' + QString::number(z.minute()))},
        {QStringLiteral("{uhrzeit0}"), fest(hh + u':' + nn)},
        {QStringLiteral("{wochentag}"), fest(wochentag)},
        {QStringLiteral("{wwww}"), fest(wochentag)},
        {QStringLiteral("{wochentag2}"), fest(wochentag.left(2))},
        {QStringLiteral("{ww}"), fest(wochentag.left(2))},
    };
    tabelle.insert(tabelle.end(), weitere.begin(), weitere.end());
    for (int n = 1; n <= 8; ++n)
        tabelle.push_back({QStringLiteral("{zufall%1}").arg(n), [n] {
                               const double wert = platform::roundHalfAway(Zufallszahl() * std::pow(10.0, n), 0);
                               return QStringLiteral("%1").arg(qint64(wert), n, 10, QLatin1Char('0'));
                           }});
    // A counter counts once per call, however often it occurs.
    for (int n = 0; n <= 9; ++n)
        tabelle.push_back({QStringLiteral("{counter%1}").arg(n), [n] {
                               const double wert = IniZaehlen(QString(), QStringLiteral("Variablen"),
                                                              QStringLiteral("VarioCount%1").arg(n), 1);
                               return platform::plainNumber(wert);
                           }});
    tabelle.push_back({QStringLiteral("{username}"), [] { return Benutzername(); }});

    auto kommtVor = [&](const QString &platzhalter) {
        if (!platzhalter.startsWith(u'{')) {
            // Without letters ("}}") case plays no part: only the places of the first
            // character are compared, which is much faster on a whole page.
            if (std::any_of(platzhalter.begin(), platzhalter.end(), [](QChar c) { return c.isLetter(); }))
                return t.contains(platzhalter, Qt::CaseInsensitive);
            const QStringView text(t);
            for (qsizetype p = t.indexOf(platzhalter.front()); p >= 0; p = t.indexOf(platzhalter.front(), p + 1))
                if (text.sliced(p).startsWith(platzhalter))
                    return true;
            return false;
        }
        const QStringView text(t);
        for (const qsizetype p : klammern)
            if (text.mid(p, platzhalter.size()).compare(platzhalter, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Only search texts that start with "{" keep the places up to date.
    auto tauschenMitKlammern = [&](const QString &suche, const QString &wert) {
        const bool klammer = suche.startsWith(u'{');
        tauschen(t, suche, wert, klammer ? &klammern : nullptr);
        if (!klammer)
            klammern = klammernIn(t);
    };
    for (const auto &[platzhalter, wert] : tabelle) {
        // Values are only computed for placeholders that occur (counters, random numbers).
        if (!kommtVor(platzhalter))
            continue;
        tauschenMitKlammern(platzhalter, wert());
    }

    QString ganz, innen;
    // Only the first placeholder of each of these kinds is evaluated; identical copies
    // get the same value.
    if (ersterPlatzhalter(t, klammern, QStringLiteral("{iniread,"), ganz, innen)) {
        const QStringList teile = innen.split(u',');
        if (teile.size() >= 4)
            tauschenMitKlammern(ganz, IniLesen(teile.at(0), teile.at(1), teile.at(2), teile.mid(3).join(u',')));
    }
    if (ersterPlatzhalter(t, klammern, QStringLiteral("{variable:"), ganz, innen)) {
        QString wert = IniLesen(QString(), QStringLiteral("Variablen"), innen, innen);
        const qsizetype semi = wert.indexOf(u';');
        if (semi >= 0)
            wert.truncate(semi);
        tauschenMitKlammern(ganz, wert.trimmed());
    }
    if (ersterPlatzhalter(t, klammern, QStringLiteral("{$"), ganz, innen))
        tauschenMitKlammern(ganz, dateiZufall(innen));
}
