#include "rules/einzug.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/ini.h"
#include "base/kalender.h"
#include "base/paths.h"
#include "base/text.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace {

const QString kAstro = QStringLiteral("Astro.dci");
const QString kFeiertag = QStringLiteral("Feiertag.dci");
constexpr int kMaxWert = 249; // as IniLesen cuts values

// Keys in lower case; values as IniLesen gives them (cut, "**" as CR LF).
using Abschnitt = QHash<QString, QString>;

struct Einzugsdatei {
    QString pfad;           // resolved path
    platform::FileStamp ordnerStempel; // program folder when a missing file was resolved
    platform::FileStamp stempel;
    // Sections are read whole only once a file is asked often (the calendar sheet asks for
    // every day of a month); the first lookups read their key straight from the file, so a
    // run that needs one day of a large file does not decode thousands of lines.
    int abfragen = 0;
    bool gelesen = false;
    Abschnitt zyklisch, einmalig, allgemein;
    // Days already asked whether they are holidays (working-day counts ask the same days
    // over and over), by their Julian day.
    QHash<qint64, bool> feiertag;
};

constexpr int kDirekteAbfragen = 12;

QString schluesselForm(const QString &key)
{
    QString k = key.trimmed();
    for (QChar &c : k)
        c = c.toLower();
    return k;
}

Abschnitt abschnittLesen(const QString &path, const QString &section)
{
    Abschnitt a;
    for (const auto &[key, value] : platform::iniSectionEntries(path, section)) {
        const QString k = schluesselForm(key);
        if (a.contains(k))
            continue; // the first key wins
        QString v = value.left(kMaxWert);
        v.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
        a.insert(k, v);
    }
    return a;
}

QMutex &cacheMutex()
{
    static QMutex m;
    return m;
}

// The feed file of that name in the program folder, read again whenever it changed on disk.
// The caller holds cacheMutex().
Einzugsdatei &einzugsdatei(const QString &name)
{
    static QHash<QString, Einzugsdatei> cache;
    const QString ordner = ProgrammOrdner();
    const QString schluessel = ordner + u'\n' + name;
    Einzugsdatei &e = cache[schluessel];
    // Resolving a name that does not exist lists the folder; do it again only when the
    // folder changed.
    platform::FileStamp s = platform::fileStamp(e.pfad);
    if (!s.exists) {
        const platform::FileStamp os = platform::folderStamp(ordner);
        if (e.pfad.isEmpty() || !(os == e.ordnerStempel) || os.recent()) {
            e.pfad = platform::resolveIn(ordner, platform::slashes(name));
            e.ordnerStempel = os;
            s = platform::fileStamp(e.pfad);
        }
    }
    if (!(s == e.stempel) || (s.exists && s.recent())) {
        e.stempel = s;
        e.abfragen = 0;
        e.gelesen = false;
        e.zyklisch.clear();
        e.einmalig.clear();
        e.allgemein.clear();
        e.feiertag.clear();
    }
    return e;
}

// One value of the file's section [abschnitt] ("Zyklisch", "Einmalig", "Allgemein"); null
// when the file or the key is missing. The caller holds cacheMutex().
QString wert(Einzugsdatei &e, const QString &abschnitt, const QString &key)
{
    if (!e.stempel.exists)
        return QString();
    if (!e.gelesen && ++e.abfragen > kDirekteAbfragen) {
        const platform::FileStamp s = e.stempel;
        e.zyklisch = abschnittLesen(e.pfad, QStringLiteral("Zyklisch"));
        e.einmalig = abschnittLesen(e.pfad, QStringLiteral("Einmalig"));
        e.allgemein = abschnittLesen(e.pfad, QStringLiteral("Allgemein"));
        e.gelesen = true;
        // The file may have changed while it was read: the next call reads it again.
        if (!(platform::fileStamp(e.pfad) == s)) {
            e.stempel = platform::FileStamp();
            e.feiertag.clear();
        }
    }
    if (e.gelesen) {
        const Abschnitt &a = abschnitt == u"Zyklisch" ? e.zyklisch : abschnitt == u"Einmalig" ? e.einmalig : e.allgemein;
        return a.value(schluesselForm(key));
    }
    bool gefunden = false;
    QString v = platform::iniRead(e.pfad, abschnitt, key.trimmed(), QString(), &gefunden);
    if (!gefunden)
        return QString();
    v = v.left(kMaxWert);
    v.replace(QStringLiteral("**"), QStringLiteral("\r\n"));
    return v;
}


QString einzugsTextVon(const QString &datei, const QDate &d)
{
    const QString name = datei.trimmed().isEmpty() ? kAstro : datei;
    const QString datum = platform::dateText(d);
    QMutexLocker lock(&cacheMutex());
    Einzugsdatei &e = einzugsdatei(name);
    QString text;
    const QString zyklisch = BlankTrim(wert(e, QStringLiteral("Zyklisch"), datum.left(5)));
    if (!zyklisch.isEmpty())
        text += zyklisch + u'~';
    const QString einmalig = BlankTrim(wert(e, QStringLiteral("Einmalig"), datum));
    if (!einmalig.isEmpty())
        text += einmalig + u'~';
    if (text.endsWith(u'~'))
        text.chop(1);
    if (!text.isEmpty())
        text = wert(e, QStringLiteral("Allgemein"), QStringLiteral("Info1")) + text +
               wert(e, QStringLiteral("Allgemein"), QStringLiteral("Info2"));
    else
        text = wert(e, QStringLiteral("Allgemein"), QStringLiteral("Info0"));
    text.replace(u'~', QStringLiteral("\r\n"));
    text.replace(u'_', u' ');
    // Null stands for a date that is no date; a day without a text is "".
    return text.isNull() ? QStringLiteral("") : text;
}

// The holiday name of the day from the holiday file. The caller holds cacheMutex().
QString feiertagsNameIn(Einzugsdatei &e, const QDate &d)
{
    const QString datum = platform::dateText(d);
    QString name;
    const QString zyklisch = BlankTrim(wert(e, QStringLiteral("Zyklisch"), datum.left(5)));
    if (!zyklisch.isEmpty())
        name = zyklisch;
    const QString einmalig = BlankTrim(wert(e, QStringLiteral("Einmalig"), datum));
    if (!einmalig.isEmpty())
        name = einmalig;
    if (name.endsWith(u'~'))
        name.chop(1);
    name.replace(u'~', QStringLiteral("\r\n"));
    return name.isNull() ? QStringLiteral("") : name;
}

QString feiertagsNameVon(const QDate &d)
{
    QMutexLocker lock(&cacheMutex());
    return feiertagsNameIn(einzugsdatei(kFeiertag), d);
}

bool gueltig(const QDate &d)
{
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// Weekday counted Sunday = 1 to Saturday = 7.
int wochentagAbSonntag(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

QDate letzterSonntag(int jahr, int monat)
{
    QDate d(jahr, monat, QDate(jahr, monat, 1).daysInMonth());
    while (d.dayOfWeek() != 7)
        d = d.addDays(-1);
    return d;
}

} // namespace

QString EinzugsText(const QString &datei, QString &datum, bool *ok)
{
    const QDate d = platform::toDate(datum);
    if (ok)
        *ok = gueltig(d);
    if (!gueltig(d))
        return QString();
    datum = platform::dateText(d);
    return einzugsTextVon(datei, d);
}

QString EinzugsText(const QString &datei, const QString &datum, bool *ok)
{
    QString d = datum;
    return EinzugsText(datei, d, ok);
}

QString EinzugsText(const QString &datei, const QDate &datum)
{
    return gueltig(datum) ? einzugsTextVon(datei, datum) : QString();
}

QString FeiertagsName(const QString &datum, bool *ok)
{
    const QDate d = platform::toDate(datum);
    if (ok)
        *ok = gueltig(d);
    return gueltig(d) ? feiertagsNameVon(d) : QString();
}

QString FeiertagsName(const QDate &datum)
{
    return gueltig(datum) ? feiertagsNameVon(datum) : QString();
}

std::vector<bool> Feiertage(const QDate &von, int anzahl)
{
    std::vector<bool> feiertage(size_t(std::max(anzahl, 0)), false);
    if (anzahl <= 0)
        return feiertage;
    QMutexLocker lock(&cacheMutex());
    Einzugsdatei &e = einzugsdatei(kFeiertag);
    for (int i = 0; i < anzahl; ++i) {
        const QDate d = von.addDays(i);
        if (!gueltig(d))
            continue;
        const qint64 tag = d.toJulianDay();
        auto it = e.feiertag.constFind(tag);
        if (it == e.feiertag.cend())
            it = e.feiertag.insert(tag, !feiertagsNameIn(e, d).isEmpty());
        feiertage[size_t(i)] = *it;
    }
    return feiertage;
}

int Kalenderwoche(const QDate &datum)
{
    if (!gueltig(datum))
        return 0;
    const QDate j(datum.year(), 1, 1);
    const QDate n(datum.year() + 1, 1, 1);
    const int o = (wochentagAbSonntag(j) + 1) % 7;
    const qint64 d = j.daysTo(datum);
    const qint64 x = d + o - 3;
    const qint64 k = 1 + (x >= 0 ? x / 7 : -((-x + 6) / 7));
    if (k == 0)
        return j.dayOfWeek() == 5 ? 53 : 52;
    if (k == 53)
        return n.isValid() && n.dayOfWeek() == 5 ? 53 : 1;
    return int(k);
}

int Kalenderwoche(const QString &datum)
{
    return Kalenderwoche(platform::toDate(datum));
}

bool IstSommerzeit(const QDate &datum)
{
    if (!gueltig(datum) || datum.year() < 1980)
        return false;
    const int jahr = datum.year();
    const QDate beginn = letzterSonntag(jahr, 3);
    const QDate ende = letzterSonntag(jahr, jahr < 1996 ? 9 : 10);
    return beginn <= datum && datum < ende;
}

bool IstSommerzeit(const QString &datum)
{
    return IstSommerzeit(platform::toDate(datum));
}

void FeiertagsTestEinrichten()
{
    FeiertagsTestSetzen([](const QDate &d) { return !FeiertagsName(d).isEmpty(); });
}

namespace {
// Programs that link the feed-file routines get the holiday test without further ado.
const bool feiertagsTestEingerichtet = (FeiertagsTestEinrichten(), true);
} // namespace
