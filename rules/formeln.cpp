#include "rules/formeln.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/datumstexte.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "rules/berechnungen.h"
#include "rules/einzug.h"

#include <QMutex>
#include <QStringList>

#include <cstdlib>
#include <memory>

namespace {

// Bounds that keep abbreviations which lead back to themselves from running forever.
constexpr int maxKuerzelSchritte = 200;
constexpr qsizetype maxLaenge = 50000;

const QString fehlerKontext = QStringLiteral("Es ist ein Fehler beim Auswerten der Formeln aufgetreten.");

// The lines of the abbreviation list with their lower-case twins. The file is read again
// whenever it changed on disk; only an unchanged file is not read twice.
struct Kuerzeldatei {
    platform::FileStamp stempel;
    QString pfad;
    QStringList zeilen, klein;
};

// The abbreviation list, looked at at most once per expansion and only when a name needs it.
struct Kuerzelliste {
    bool gelesen = false;
    std::shared_ptr<const Kuerzeldatei> datei;

    // Looks the name up. False when the error report was cancelled.
    bool suchen(const QString &name, QString &ersatz)
    {
        if (!gelesen) {
            gelesen = true;
            if (!lesen())
                return false;
        }
        if (!datei)
            return true;
        const QString muster = name + u'\t';
        for (qsizetype i = 0; i < datei->klein.size(); ++i) {
            if (datei->klein.at(i).startsWith(muster)) {
                ersatz = datei->zeilen.at(i).mid(muster.size());
                break; // the first matching line wins
            }
        }
        return true;
    }

private:
    bool lesen()
    {
        static std::shared_ptr<const Kuerzeldatei> zuletzt;
        static QMutex sperre;
        const QString pfad = platform::resolveIn(ProgrammOrdner(), QStringLiteral("Kuerzel.lst"));
        const platform::FileStamp stempel = platform::fileStamp(pfad);
        if (!stempel.exists)
            return true;
        {
            QMutexLocker halt(&sperre);
            if (zuletzt && zuletzt->pfad == pfad && zuletzt->stempel == stempel && !stempel.recent()) {
                datei = zuletzt;
                return true;
            }
        }
        auto neu = std::make_shared<Kuerzeldatei>();
        QString fehler;
        if (!platform::readTextLines(pfad, neu->zeilen, &fehler))
            return FehlerMelden(DateiFehlerNummer(pfad, false), fehlerKontext) != 2;
        neu->stempel = stempel;
        neu->pfad = pfad;
        for (const QString &zeile : std::as_const(neu->zeilen))
            neu->klein << KleinText(zeile);
        datei = neu;
        // A file that changed while it was read is not kept.
        if (platform::fileStamp(pfad) == stempel) {
            QMutexLocker halt(&sperre);
            zuletzt = neu;
        }
        return true;
    }
};

bool datumLesen(const QString &text, QDate &datum)
{
    return platform::parseDate(text, datum) && datum.isValid();
}

// "diff:" with the German grammar of the words in front of the formula.
QString diffText(qint64 tage, const QString &text, qsizetype p1)
{
    QString s = TageText(double(tage));
    if (s.endsWith(QLatin1String("en")))
        s.chop(1);
    if (p1 >= 5) {
        const QString davor = KleinText(text.mid(p1 - 5, 5));
        if (davor.contains(QLatin1String("wird")))
            return s;
        if ((davor.contains(QLatin1String("seit")) || davor.contains(QLatin1String("vor"))
             || davor.contains(QLatin1String("in")))
            && s.endsWith(u'e'))
            s += u'n';
    }
    return s;
}

// Working days from x toward the reference day: x counted, the reference day not.
int werktage(const QDate &x, const QDate &bezug, int letzterWochentag)
{
    constexpr int kGrenze = 3999;
    int anzahl = 0;
    const int schritt = x > bezug ? -1 : 1;
    QDate tag = x;
    while (tag != bezug && anzahl < kGrenze && tag.isValid()) {
        // The holidays of the next stretch of days at once (the days from tag toward bezug).
        const int n = int(std::min<qint64>(std::abs(tag.daysTo(bezug)), 400));
        const QDate von = schritt > 0 ? tag : tag.addDays(-(n - 1));
        const std::vector<bool> feiertag = Feiertage(von, n);
        for (int k = 0; k < n && tag != bezug && anzahl < kGrenze && tag.isValid(); ++k) {
            if (tag.dayOfWeek() <= letzterWochentag && !feiertag[size_t(schritt > 0 ? k : n - 1 - k)])
                ++anzahl;
            tag = tag.addDays(schritt);
        }
    }
    return anzahl;
}

QString mitEndung(qint64 zahl, const QString &wort, const QString &endung)
{
    return QString::number(zahl) + u' ' + wort + (zahl == 1 ? QString() : endung);
}

// The date formulas; false when the name is none of them.
bool datumsformel(const QString &name, const QDate &bezug, const QString &ersatzdatum, const QString &text,
                  qsizetype p1, QString &ersatz)
{
    static const char *const namen[] = {"diff:", "diffwt:", "diffat:", "diffta:", "diffja:", "diffja2:"};
    int art = -1;
    for (int i = 0; i < 6; ++i) {
        if (name.startsWith(QLatin1String(namen[i]))) {
            art = i;
            break;
        }
    }
    if (art < 0)
        return false;
    const QString argument = name.mid(qsizetype(std::strlen(namen[art]))).left(15).trimmed();
    QDate x;
    if (!datumLesen(argument, x) && !datumLesen(ersatzdatum, x)) {
        ersatz = QStringLiteral("{Formeldatum: ") + ersatzdatum + QStringLiteral(" ist fehlerhaft}");
        return true;
    }
    const qint64 d = std::abs(bezug.daysTo(x));
    const int y = std::abs(bezug.year() - x.year());
    switch (art) {
    case 0: ersatz = diffText(d, text, p1); break;
    case 1: ersatz = mitEndung(werktage(x, bezug, 6), QStringLiteral("Werktag"), QStringLiteral("en")); break;
    case 2: ersatz = mitEndung(werktage(x, bezug, 5), QStringLiteral("Arbeitstag"), QStringLiteral("en")); break;
    case 3: ersatz = mitEndung(d, QStringLiteral("Tag"), QStringLiteral("e")); break;
    case 4: ersatz = mitEndung(y, QStringLiteral("Jahr"), QStringLiteral("e")); break;
    default: ersatz = QString::number(y); break;
    }
    return true;
}

// The expansion for a valid reference day. A null QString means: cancelled.
QString auswerten(const QString &text, const QDate &bezug, const QString &ersatzdatum)
{
    if (!text.contains(u'{') && !text.contains(u'['))
        return text;

    QString t = text;
    Kuerzelliste liste;
    int kuerzelSchritte = 0;
    // Nothing in front of the formula just replaced holds a brace, so each search may
    // start there instead of at the beginning of the text.
    qsizetype ab = 0;
    for (;;) {
        const qsizetype p1 = t.indexOf(u'{', ab);
        const qsizetype p2 = t.indexOf(u'}', ab);
        if (p1 < 0 || p2 < 0 || p2 < p1)
            break;
        ab = p1;
        const QString name = KleinText(t.mid(p1 + 1, p2 - p1 - 1));
        QString ersatz = QStringLiteral("???") + name + QStringLiteral("???");
        bool schleife = false;
        if (name == QLatin1String("test")) {
            ersatz = QStringLiteral("ok");
        } else if (name == QLatin1String("t")) {
            ersatz = QString::number(bezug.day());
        } else if (name == QLatin1String("m")) {
            ersatz = QString::number(bezug.month());
        } else if (name == QLatin1String("mt")) {
            ersatz = ZahlFormatieren(bezug.month() + bezug.day() / 32.0, QString()).value_or(QString());
        } else if (name == QLatin1String("j")) {
            ersatz = QString::number(bezug.year());
        } else if (datumsformel(name, bezug, ersatzdatum, t, p1, ersatz)) {
            // done
        } else if (name.startsWith(QStringLiteral("zykluszähler:"))) {
            ersatz = platform::plainNumber(Val(QStringView(name).mid(13).left(4)));
        } else if (!name.isEmpty()) {
            QString gefunden = ersatz;
            if (!liste.suchen(name, gefunden))
                return QString();
            // An abbreviation that leads back to itself, or a text that keeps growing
            // through its abbreviations, ends here with a marker; the rest stays as it is.
            if (++kuerzelSchritte > maxKuerzelSchritte || t.size() + gefunden.size() > maxLaenge) {
                gefunden = QStringLiteral("???") + name + QStringLiteral(": Schleife???");
                schleife = true;
            }
            ersatz = gefunden;
        }
        t.replace(p1, p2 - p1 + 1, ersatz);
        if (schleife)
            break;
    }

    if (t.contains(u'[') && Val(IniLesen(QString(), QString(), QStringLiteral("Berechnungen"), QStringLiteral("1"))) != 0) {
        qsizetype ende = t.size();
        while (ende > 0 && t.at(ende - 1) == u' ')
            --ende;
        t.truncate(ende);
        BerechnungenAuswerten(t);
        if (t.isEmpty())
            return QStringLiteral(""); // cancelled or empty: both show nothing
    }
    return t;
}

QString ergebnis(const QString &r)
{
    return r.isNull() ? QStringLiteral("") : r;
}

} // namespace

QString FormelnAuswerten(const QString &text, const QDate &bezugsdatum, const QString &ersatzdatum)
{
    if (!bezugsdatum.isValid())
        return platform::dateText(bezugsdatum) + QStringLiteral(" ist kein gültiges Datum!");
    return ergebnis(auswerten(text, bezugsdatum, ersatzdatum));
}

QString FormelnAuswerten(const QString &text, const QString &bezugsdatum, const QString &ersatzdatum)
{
    QDate bezug;
    if (!datumLesen(bezugsdatum, bezug))
        return bezugsdatum + QStringLiteral(" ist kein gültiges Datum!");
    return ergebnis(auswerten(text, bezug, ersatzdatum));
}

QString FormelnAuswerten(const QString &text, const QDateTime &bezugsdatum, const QString &ersatzdatum)
{
    return FormelnAuswerten(text, bezugsdatum.date(), ersatzdatum);
}
