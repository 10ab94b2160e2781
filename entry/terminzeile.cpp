#include "entry/terminzeile.h"

#include "base/clock.h"

#include <QDate>

namespace {

QStringView rechtsGetrimmt(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.first(n);
}

// Field text followed by blanks, cut to the width.
void feldAnhaengen(QString &zeile, QStringView feld, qsizetype breite)
{
    if (feld.size() >= breite) {
        zeile.append(feld.first(breite));
    } else {
        zeile.append(feld);
        zeile.append(QString(breite - feld.size(), QLatin1Char(' ')));
    }
}

// Two decimal digits at pos, or -1.
int ziffern(QStringView s, qsizetype pos, qsizetype anzahl)
{
    int wert = 0;
    for (qsizetype i = pos; i < pos + anzahl; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        wert = wert * 10 + (c - u'0');
    }
    return wert;
}

QString &platzhalterWert()
{
    static QString wert;
    return wert;
}

} // namespace

QStringView TerminFeld(QStringView zeile, qsizetype start, qsizetype breite)
{
    if (zeile.size() <= start)
        return {};
    return rechtsGetrimmt(zeile.mid(start, breite));
}

QStringView TerminMeldungRoh(QStringView zeile)
{
    if (zeile.size() <= Terminspalte::Meldung)
        return {};
    return zeile.mid(Terminspalte::Meldung);
}

TerminzeileTeile TerminzeileZerlegen(QStringView zeile)
{
    using namespace Terminspalte;
    TerminzeileTeile t;
    t.terminDatum = TerminFeld(zeile, Datum, DatumBreite);
    t.meldenAb = TerminFeld(zeile, Ab, AbBreite);
    t.meldenBis = TerminFeld(zeile, Bis, BisBreite);
    t.filter = TerminFeld(zeile, Filter, FilterBreite);
    t.zyklus = TerminFeld(zeile, Zyklus, ZyklusBreite);
    t.meldenAn = TerminFeld(zeile, An, AnBreite);
    t.meldung = rechtsGetrimmt(TerminMeldungRoh(zeile));
    return t;
}

Termin TerminzeileLesen(QStringView zeile)
{
    const TerminzeileTeile v = TerminzeileZerlegen(zeile);
    Termin t;
    t.terminDatum = v.terminDatum.toString();
    t.meldenAb = v.meldenAb.toString();
    t.meldenBis = v.meldenBis.toString();
    t.filter = v.filter.toString();
    t.zyklus = v.zyklus.toString();
    t.meldenAn = v.meldenAn.toString();
    t.meldung = v.meldung.toString();
    return t;
}

QString TerminzeileBauen(const Termin &t)
{
    using namespace Terminspalte;
    QString zeile;
    zeile.reserve(Meldung + t.meldung.size());
    feldAnhaengen(zeile, t.terminDatum, DatumBreite);
    feldAnhaengen(zeile, t.meldenAb, AbBreite);
    feldAnhaengen(zeile, t.meldenBis, BisBreite);
    feldAnhaengen(zeile, t.filter, FilterBreite);
    feldAnhaengen(zeile, t.zyklus, ZyklusBreite);
    feldAnhaengen(zeile, t.meldenAn, AnBreite);
    zeile.append(t.meldung);
    return zeile;
}

QString AbstandSchreiben(QStringView feld)
{
    const QString code = feld.trimmed().toString().toUpper();
    if (code.isEmpty() || code == QLatin1String("0T"))
        return QStringLiteral("-");
    return code;
}

QString FilterSchreiben(QStringView feld)
{
    const qsizetype kommentar = feld.indexOf(QLatin1Char('\''));
    if (kommentar >= 0)
        feld = feld.first(kommentar);
    const QString filter = feld.trimmed().toString();
    return filter.isEmpty() ? QStringLiteral("-") : filter;
}

QString MeldenAnSchreiben(QStringView feld)
{
    QString an = feld.trimmed().toString().toLower();
    if (an.isEmpty())
        return QStringLiteral("Alle");
    an[0] = an[0].toUpper();
    return an;
}

QString MeldungSchreiben(QStringView feld)
{
    QString m = feld.toString();
    m.replace(QLatin1String("\r\n"), QStringLiteral("°°"));
    m.replace(QLatin1Char('\n'), QStringLiteral("°°"));
    const QString umbruch = QStringLiteral("°°");
    while (m.endsWith(umbruch))
        m.chop(2);
    qsizetype n = m.size();
    while (n > 0 && m[n - 1] == QLatin1Char(' '))
        --n;
    m.truncate(n);
    return m.isEmpty() ? QStringLiteral("?") : m;
}

QString TerminzeileAusEingaben(const QString &datumText, QStringView meldenAb,
                               QStringView meldenBis, QStringView filter,
                               QStringView zyklus, QStringView meldenAn,
                               QStringView meldung)
{
    // "dd.mm.yyyy" taken apart by position: yyyy, mm, dd.
    const QStringView d = QStringView(datumText).first(qMin<qsizetype>(10, datumText.size()));
    Termin t;
    t.terminDatum = d.mid(6, 4).toString();
    t.terminDatum.append(d.mid(3, 2));
    t.terminDatum.append(d.mid(0, 2));
    t.meldenAb = AbstandSchreiben(meldenAb);
    t.meldenBis = AbstandSchreiben(meldenBis);
    t.filter = FilterSchreiben(filter);
    t.zyklus = AbstandSchreiben(zyklus);
    t.meldenAn = MeldenAnSchreiben(meldenAn);
    t.meldung = MeldungSchreiben(meldung);
    return TerminzeileBauen(t);
}

QString Anzeigezeile(QStringView zeile)
{
    const QStringView key = zeile.first(qMin<qsizetype>(8, zeile.size()));
    const QStringView meldung = TerminMeldungRoh(zeile);
    QString a;
    a.reserve(16 + meldung.size());
    // Date text by position: dd "." mm "." yyyy.
    a.append(key.mid(6, 2));
    a.append(QLatin1Char('.'));
    a.append(key.mid(4, 2));
    a.append(QLatin1Char('.'));
    a.append(key.mid(0, 4));
    a.append(QLatin1Char(' '));
    if (key.size() == 8) {
        const int j = ziffern(key, 0, 4), m = ziffern(key, 4, 2), t = ziffern(key, 6, 2);
        const QDate datum(j, m, t);
        if (j > 0 && m > 0 && t > 0 && datum.isValid())
            a.append(platform::weekdayShort(datum.dayOfWeek()));
    }
    a.append(QLatin1String(": "));
    a.append(meldung);
    return a;
}

QString PlatzhalterterminFuer(int startJahr)
{
    return QStringLiteral("%1").arg(startJahr + 1, 4, 10, QLatin1Char('0')) + QLatin1String("1231");
}

QString Platzhaltertermin()
{
    if (platzhalterWert().isEmpty())
        return PlatzhalterterminFuer(platform::today().year());
    return platzhalterWert();
}

void PlatzhalterterminSetzen(const QString &zeile)
{
    platzhalterWert() = zeile;
}
