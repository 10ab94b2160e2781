/*
 * Date logic for the month sheet. It clamps dates to the years MonatsblattErstesJahr to
 * MonatsblattLetztesJahr, places the days of a month in a fixed grid of cells, and builds the
 * heading and status texts. It also turns keys and buttons into a new date. Keys become numeric
 * codes, the modifier sum times 1000 plus the key number, which MonatsblattTaste maps to a day,
 * week, month or year step. Each new date passes through MonatsblattDatum so it stays in range.
 */
#include "dialogs/monatsblatt.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "rules/datum.h"
#include "rules/einzug.h"

#include <QtCore/qnamespace.h>

QDate MonatsblattDatum(const QDate &datum, const QDate &heute)
{
    // An invalid date falls back to heute, and an invalid heute to 1 Jan 2000, before the range
    // check. Years below the range give 1 Jan of the first year, and years above it give 31 Dec of
    // the last.
    if (!datum.isValid())
        return MonatsblattDatum(heute, heute.isValid() ? heute : QDate(2000, 1, 1));
    if (datum.year() < MonatsblattErstesJahr)
        return QDate(MonatsblattErstesJahr, 1, 1);
    if (datum.year() > MonatsblattLetztesJahr)
        return QDate(MonatsblattLetztesJahr, 12, 31);
    return datum;
}

QDate MonatsblattDatum(const QString &datum, const QDate &heute)
{
    return MonatsblattDatum(platform::toDate(datum), heute);
}

int MonatsblattVersatz(const QDate &datum)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday). A month starting on Monday gives -1, putting
    // day 1 in cell 0; one starting on Sunday gives 5, putting day 1 in cell 6.
    return QDate(datum.year(), datum.month(), 1).dayOfWeek() - 2;
}

int MonatsblattZelle(const QDate &datum)
{
    return MonatsblattVersatz(datum) + datum.day();
}

QList<Tageszelle> MonatsblattZellen(const QDate &datum)
{
    QList<Tageszelle> zellen(MonatsblattZellenAnzahl);
    const int versatz = MonatsblattVersatz(datum);
    const int tage = datum.daysInMonth();
    // Cells outside the month keep their default. Indices reach at most 5 + 31 = 36, so the grid
    // needs more cells than that. A day is highlighted when it falls on Saturday or Sunday or has
    // a holiday name.
    for (int d = 1; d <= tage; ++d) {
        const QDate tag(datum.year(), datum.month(), d);
        Tageszelle &z = zellen[versatz + d];
        z.sichtbar = true;
        z.tag = d;
        z.datum = platform::dateText(tag);
        z.tipp = FeiertagsName(tag);
        z.hervorgehoben = tag.dayOfWeek() >= 6 || !z.tipp.isEmpty();
    }
    return zellen;
}

QString MonatsblattUeberschrift(const QDate &datum)
{
    // The year is padded to four digits, so 987 becomes "0987".
    return platform::monthName(datum.month()) + QLatin1Char(' ')
           + QStringLiteral("%1").arg(datum.year(), 4, 10, QLatin1Char('0'));
}

MonatsblattStatus MonatsblattStatusTexte(const QDate &datum, const QDate &heute)
{
    MonatsblattStatus s;
    s.datum = QLatin1Char(' ') + platform::dateText(datum) + QLatin1Char(' ');
    s.kw = QLatin1Char(' ') + QString::number(Kalenderwoche(datum)) + QStringLiteral(". Woche ");
    // n is the number of days from datum to heute. A date 3 days ahead gives " in 3 Tagen ",
    // yesterday gives " vor 1 Tag ", and today gives " vor 0 Tagen ".
    const qint64 n = datum.daysTo(heute);
    const qint64 betrag = n < 0 ? -n : n;
    s.vor = QLatin1Char(' ') + (n < 0 ? QStringLiteral("in ") : QStringLiteral("vor "))
            + platform::formatNumber(double(betrag), 0, true) + QStringLiteral(" Tag")
            + (betrag == 1 ? QString() : QStringLiteral("en")) + QLatin1Char(' ');
    s.feiertag = FeiertagsName(datum);
    return s;
}

QDate MonatsblattMonate(const QDate &datum, int monate)
{
    const QDate d = DatumVerschieben(Terminabstand{monate, u'm'}, datum);
    // If the shift yields an invalid date, the date stays as it was.
    return d.isValid() ? d : datum;
}

int MonatsblattTastenCode(int qtTaste, int qtModifikatoren)
{
    int taste = -1;
    switch (qtTaste) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        taste = 13;
        break;
    case Qt::Key_PageUp:
        taste = 33;
        break;
    case Qt::Key_PageDown:
        taste = 34;
        break;
    case Qt::Key_Home:
        taste = 36;
        break;
    case Qt::Key_Left:
        taste = 37;
        break;
    case Qt::Key_Up:
        taste = 38;
        break;
    case Qt::Key_Right:
        taste = 39;
        break;
    case Qt::Key_Down:
        taste = 40;
        break;
    default:
        // Letters run on from 65, so M gives 65 + 12 = 77. Any other key returns -1 before the
        // modifiers are looked at.
        if (qtTaste >= Qt::Key_A && qtTaste <= Qt::Key_Z)
            taste = 65 + (qtTaste - Qt::Key_A);
        break;
    }
    if (taste < 0)
        return -1;
    int umschalt = 0;
    if (qtModifikatoren & Qt::ShiftModifier)
        umschalt += 1;
    if (qtModifikatoren & Qt::ControlModifier)
        umschalt += 2;
    if (qtModifikatoren & Qt::AltModifier)
        umschalt += 4;
    if (qtModifikatoren & Qt::MetaModifier)
        umschalt += 8; // no code of the table carries it
    // Shift+Left gives 1 × 1000 + 37 = 1037, and Ctrl+PageUp gives 2033.
    return umschalt * 1000 + taste;
}

BlattTaste MonatsblattTaste(int code, QDate &datum, const QDate &heute)
{
    int tage = 0;
    int monate = 0;
    // With 77 (M), the date moves a month forward; Shift+M (1077) moves it a month back. Code 36
    // jumps to today, and 13 reports Ok without touching datum. An unknown code returns Keine and
    // also leaves datum unchanged.
    switch (code) {
    case 13:
        return BlattTaste::Ok;
    case 36:
        datum = MonatsblattDatum(heute, heute);
        return BlattTaste::Datum;
    case 33:
    case 1077:
        monate = -1;
        break;
    case 34:
    case 77:
        monate = 1;
        break;
    case 2033:
    case 1074:
    case 1089:
        monate = -12;
        break;
    case 2034:
    case 74:
    case 89:
        monate = 12;
        break;
    case 1037:
    case 2037:
    case 4037:
    case 1084:
    case 1068:
        tage = -1;
        break;
    case 1039:
    case 2039:
    case 4039:
    case 84:
    case 68:
        tage = 1;
        break;
    case 1038:
    case 2038:
    case 4038:
    case 1087:
        tage = -7;
        break;
    case 1040:
    case 2040:
    case 4040:
    case 87:
        tage = 7;
        break;
    default:
        return BlattTaste::Keine;
    }
    // The step starts from the clamped date. Months go through MonatsblattMonate and days through
    // addDays, and the result is clamped again.
    const QDate von = MonatsblattDatum(datum, heute);
    datum = MonatsblattDatum(monate ? MonatsblattMonate(von, monate) : von.addDays(tage), heute);
    return BlattTaste::Datum;
}

QDate MonatsblattKnopf(int index, const QDate &datum, const QDate &heute, const QString &ruecksprung)
{
    const QDate von = MonatsblattDatum(datum, heute);
    // The buttons are: 0 today, 1 the ruecksprung text (an unreadable one falls back to today), 2
    // and 3 a month back or forward, 4 and 5 a year back or forward. Any other index gives the
    // clamped current date.
    switch (index) {
    case 0:
        return MonatsblattDatum(heute, heute);
    case 1:
        return MonatsblattDatum(ruecksprung, heute);
    case 2:
        return MonatsblattDatum(MonatsblattMonate(von, -1), heute);
    case 3:
        return MonatsblattDatum(MonatsblattMonate(von, 1), heute);
    case 4:
        return MonatsblattDatum(MonatsblattMonate(von, -12), heute);
    case 5:
        return MonatsblattDatum(MonatsblattMonate(von, 12), heute);
    default:
        return von;
    }
}
