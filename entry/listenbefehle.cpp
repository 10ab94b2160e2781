/*
 * Window-free helpers behind the list commands: a short distance code from a day count, the check
 * of the date field's text, the preview, delete-question and caption texts, the fields of a new
 * appointment from settings or a proposal, the sort by message and the file-link message. They
 * work only from their arguments, from settings read through IniLesen and from the formula
 * evaluator.
 */
#include "entry/listenbefehle.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "rules/datum.h"
#include "rules/formeln.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

QString AbstandAusTagen(qint64 tage)
{
    // The sign is dropped: -10 and 10 give the same code.
    const double n = double(tage < 0 ? -tage : tage);
    struct Stufe {
        double teiler;
        QChar einheit;
    };
    // Example: 1500 days gives 1500 T, over 999; 1500 / 7 = 214.3 rounds to 214, so the code is
    // "214W". 10000 days gives 1429 weeks, over 999, and then 329 months, "329M".
    const Stufe stufen[] = {{1, u'T'}, {7, u'W'}, {30.4375, u'M'}, {365.25, u'J'}};
    for (const Stufe &s : stufen) {
        // Every step divides the day count itself, never the quotient before it.
        const double wert = platform::roundHalfEven(n / s.teiler);
        if (wert <= 999)
            return QString::number(qint64(wert)) + s.einheit;
    }
    return QStringLiteral("999J");
}

bool DatumsfeldPruefen(const QString &text, QString *normal)
{
    QDate d;
    // Unparsable or invalid text gives false and leaves *normal untouched.
    if (!platform::parseDate(text, d) || !d.isValid())
        return false;
    // A null pointer makes this a mere check.
    if (normal)
        *normal = platform::dateText(d);
    return true;
}

QString DatumsfeldFehlerText(const QString &text)
{
    return u'»' + text + QStringLiteral("« ist kein gültiges Datum. Setze Datum auf heute!");
}

QString VorschauText(const QString &meldung, const QDate &heute, const QString &termindatum)
{
    const QString t = FormelnAuswerten(meldung, heute, termindatum);
    const QDate termin = platform::toDate(termindatum);
    // An invalid appointment date reuses today's text, so the single-part result below is chosen.
    const QString a = termin.isValid() ? FormelnAuswerten(meldung, termin, termindatum) : t;
    // When both readings are equal, only today's text is returned, without the two-part layout.
    if (a == t)
        return t;
    return QStringLiteral("Meldung bezogen auf den ") + platform::dateText(heute) + QStringLiteral(" (heute)~~") + t
           + QStringLiteral("~~~") + QStringLiteral("und bezogen auf den ") + platform::dateText(termin)
           + QStringLiteral(" (Termindatum)~~") + a;
}

QString VorschauTitel(const QString &termindatum)
{
    return QStringLiteral("Dorvel-Terminvorschau ") + termindatum;
}

QString LoeschFrageText(const QString &meldungHeute)
{
    return QStringLiteral("Sind Sie sicher, dass der Termin\r\n\r\n»") + meldungHeute
           + QStringLiteral("«\r\n\r\ngelöscht werden soll?");
}

Termineingaben NeuVorgaben(const QDate &heute, const QString &neuVorgabe)
{
    auto lesen = [](const char *schluessel, const char *vorgabe) {
        return IniLesen(QString(), QString(), QString::fromUtf8(schluessel), QString::fromUtf8(vorgabe));
    };
    Termineingaben e;
    e.datum = platform::dateText(heute);
    e.von = lesen("Tagefrüher", "1T");
    e.bis = lesen("Tagespäter", "-");
    e.filter = lesen("NewDefFil", "-");
    e.zyklus = lesen("NewDefZyk", "-");
    e.adresse = lesen("NewDefAdr", "Alle");
    e.meldung = lesen("NewDefMsg", "?");
    if (!neuVorgabe.isEmpty()) {
        // The proposal holds the date in characters 0-9, a separator at index 10 and the message
        // from index 11: "dd.mm.yyyy|Text" gives the date "dd.mm.yyyy" and the message "Text".
        e.datum = neuVorgabe.left(10);
        QString meldung = neuVorgabe.mid(11);
        // The archive keeps line breaks as "°°"; the message field shows them as lines.
        meldung.replace(QStringLiteral("°°"), QStringLiteral("\r\n"));
        e.meldung = meldung;
    }
    return e;
}

QStringList NachMeldungOrdnen(const QStringList &zeilen)
{
    // German collation without regard to case.
    QCollator sortierung{QLocale(QLocale::German, QLocale::Germany)};
    sortierung.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(size_t(zeilen.size()));
    for (const QString &z : zeilen) {
        // Short lines (the placeholder, lines from exchange files) count as filled up.
        const QString voll = z.size() < Terminspalte::Meldung ? z.leftJustified(Terminspalte::Meldung, u' ') : z;
        // The key is the message followed by the leading columns, so equal messages are ordered by
        // those columns.
        schluessel.push_back(sortierung.sortKey(voll.mid(Terminspalte::Meldung) + voll.left(Terminspalte::Meldung)));
    }
    std::vector<qsizetype> folge(size_t(zeilen.size()));
    std::iota(folge.begin(), folge.end(), qsizetype(0));
    // Only indices are sorted, by the precomputed keys; stable_sort keeps ties in input order, and
    // the original unpadded strings are returned.
    std::stable_sort(folge.begin(), folge.end(), [&schluessel](qsizetype a, qsizetype b) {
        return schluessel[size_t(a)].compare(schluessel[size_t(b)]) < 0;
    });
    QStringList neu;
    neu.reserve(zeilen.size());
    for (qsizetype i : folge)
        neu.append(zeilen.at(i));
    return neu;
}

QString DateiVerweisMeldung(const QString &pfad, QString *fehler)
{
    for (const QChar c : pfad) {
        // A single character outside CP1252 gives a null result and, if asked for, the reason.
        if (!platform::isCp1252(c)) {
            if (fehler)
                *fehler = QStringLiteral("Der Pfad »") + pfad
                          + QStringLiteral("« enthält Zeichen, die in der Termindatei nicht gespeichert werden "
                                           "können. Bitte wählen Sie eine Datei, deren Name und Ordner nur "
                                           "Zeichen wie Buchstaben, Ziffern und Umlaute enthalten.");
            return QString();
        }
    }
    // "@question@target": an empty question before a path with "@" keeps the path whole.
    return pfad.contains(u'@') ? QStringLiteral("@@") + pfad : u'@' + pfad;
}

QString GeburtstagsFormel(const QString &datum)
{
    return QStringLiteral("wird {DiffJa:") + datum + QStringLiteral("} alt");
}

QString Trennlinie()
{
    // CR LF, 80 dashes and CR LF: 84 characters.
    return QStringLiteral("\r\n") + QString(80, u'-') + QStringLiteral("\r\n");
}

QString ZoomTitel(const QString &datum)
{
    return QStringLiteral("Zoom (Dorvel-Meldung für den ") + datum + u')';
}

bool ZeileHatDatum(QStringView zeile)
{
    // Lines shorter than 8 characters give false without parsing.
    return zeile.size() >= 8 && SortierTextDatum(zeile.first(8)).isValid();
}
