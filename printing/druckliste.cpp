/*
 * Builds the printable appointment list and the helpers around it. DruckListeErstellen groups the
 * table's messages by day in one pass. It then walks the days from the start date, adding per day
 * the message lines, the note-line pairs or an empty-day line, and a blank separator. Finally it
 * cuts every line and blanks repeated day prefixes. The range functions clamp dates to the sheet
 * limits and turn range codes into end dates and back. The settings and auto-print functions read
 * and write ini keys, and the auto-print mark also sets a process-wide flag.
 */
#include "printing/druckliste.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"
#include "rules/formeln.h"

#include <QMap>

#include <algorithm>

namespace {

// Lines are cut to this width only after the list is built, so the 255-blank empty-day line also
// ends at 99 characters.
constexpr int kZeilenBreite = 99;
// Checked only after a whole day is added, so the list can exceed this by that day's lines.
constexpr int kZeilenGrenze = 201;
// Length compared to find a repeated day prefix; with the 16-character prefix described in the
// header this covers the prefix without its trailing blank, which stays in place.
constexpr int kPraefixVergleich = 15;

} // namespace

QDate DruckDatumMin()
{
    return QDate(1500, 1, 1);
}

QDate DruckDatumMax()
{
    return QDate(2200, 12, 31);
}

QDate DruckDatumBegrenzen(const QDate &datum)
{
    if (!datum.isValid())
        return datum;
    // QDate orders by day, so std::clamp moves 01.01.1400 to 01.01.1500 and 01.01.2300 to
    // 31.12.2200.
    return std::clamp(datum, DruckDatumMin(), DruckDatumMax());
}

bool DruckBereichSchritt(const QString &code, const QDate &ab, QDate &bis)
{
    const QDate start = DruckDatumBegrenzen(ab);
    if (!start.isValid())
        return false;
    // On any false return bis is left untouched, so the caller's last end date stays.
    const QDate ende = DatumVerschieben(QStringView(code), start);
    if (!ende.isValid())
        return false;
    bis = DruckDatumBegrenzen(ende);
    return true;
}

QString DruckBereichCode(const QDate &ab, const QDate &bis)
{
    // Days from ab to bis: 01.01. to 13.01. gives "12T", the reverse gives "-12T".
    return QString::number(ab.daysTo(bis)) + u'T';
}

QString LeerzeilenText(int n)
{
    return QString::number(n) + QStringLiteral(" Leerzeile") + (n != 1 ? QStringLiteral("n") : QString())
           + QStringLiteral(" für Notizen pro Tag");
}

QString MaxSeitenText(int n)
{
    return QStringLiteral("oder max. ") + QString::number(n) + QStringLiteral(" Seite")
           + (n != 1 ? QStringLiteral("n") : QString());
}

QString TagesPraefix(const QDate &tag)
{
    return platform::dateText(tag) + QStringLiteral(" (") + platform::weekdayShort(tag.dayOfWeek())
           + QStringLiteral(") ");
}

bool MeldungUebergehen(QStringView meldung)
{
    if (meldung.isEmpty() || meldung.front() == u'#' || meldung.front() == u'@')
        return true;
    // The length test keeps mid inside the text; "x----------" is skipped, while "----------"
    // alone (10 characters) is not.
    return meldung.size() >= 11 && meldung.mid(1, 10) == u"----------";
}

QStringList DruckListeErstellen(const QStringList &termine, const DruckListeOptionen &optionen)
{
    QStringList zeilen;
    const QDate ab = DruckDatumBegrenzen(optionen.ab);
    const QDate bis = DruckDatumBegrenzen(optionen.bis);
    // An invalid start gives an empty list; an invalid end still gives the start day's block,
    // because the loop tests the end only after each day.
    if (!ab.isValid())
        return zeilen;

    // One pass over the table: the printable messages of each day, in table order.
    QMap<QDate, QStringList> tage;
    for (const QString &zeile : termine) {
        QStringView meldung = TerminMeldungRoh(zeile);
        // Trailing blanks go before the skip test, and the stored messages keep none.
        while (!meldung.isEmpty() && meldung.back() == u' ')
            meldung.chop(1);
        if (MeldungUebergehen(meldung))
            continue;
        // The first 8 characters of the stored line carry its date, and lines whose date does not
        // parse are left out. QMap keeps the days sorted, which the jump to the next day below
        // relies on.
        const QDate datum = SortierTextDatum(QStringView(zeile).left(8));
        if (datum.isValid())
            tage[datum].append(meldung.toString());
    }

    // Without all days no note lines are printed, whatever the slider says.
    const int leerzeilen = optionen.alleTage ? std::clamp(optionen.leerzeilen, 0, 5) : 0;
    const QString leer(kZeilenBreite, u' ');
    const QString strich(kZeilenBreite, u'_');
    QDate d = ab;
    for (;;) {
        const QString praefix = TagesPraefix(d);
        const QString tagText = platform::dateText(d);
        int gezaehlt = 0;
        const auto it = tage.constFind(d);
        if (it != tage.constEnd()) {
            for (const QString &meldung : *it) {
                QString text = FormelnAuswerten(meldung, d, tagText);
                qsizetype pos;
                // "A°°B" gives two lines, prefix+"A" and prefix+"B", but counts as one message.
                while ((pos = text.indexOf(QStringLiteral("°°"))) >= 0) {
                    zeilen << praefix + text.left(pos);
                    text.remove(0, pos + 2);
                }
                zeilen << praefix + text;
                ++gezaehlt;
            }
        }
        if (optionen.alleTage) {
            for (int i = 0; i < leerzeilen; ++i) {
                zeilen << praefix + leer << praefix + strich;
                ++gezaehlt;
            }
            // A day with no message and no note lines still gets one line, so every day of the
            // range appears.
            if (gezaehlt == 0) {
                zeilen << praefix + QString(255, u' ');
                ++gezaehlt;
            }
        }
        // Only days that produced lines get a separator; a start day without appointments in the
        // appointments-only mode produces none.
        if (gezaehlt > 0)
            zeilen << leer;

        if (zeilen.size() > kZeilenGrenze)
            break;
        if (optionen.alleTage) {
            d = d.addDays(1);
        } else {
            // Days without appointments add nothing: go straight to the next one.
            const auto naechster = tage.upperBound(d);
            // upperBound skips the current day and, for a start day without appointments, every
            // day before it: start 05.03. with entries on 01.03. and 09.03. goes to 09.03.
            if (naechster == tage.constEnd())
                break;
            d = naechster.key();
        }
        if (!bis.isValid() || d > bis)
            break;
    }

    for (QString &z : zeilen)
        z.truncate(kZeilenBreite);
    const QString blanks(kPraefixVergleich, u' ');
    // Runs backwards so each line is compared with the not yet blanked line before it; going
    // forward, the third line of a day would meet a blanked prefix and keep its date.
    for (qsizetype i = zeilen.size() - 1; i >= 1; --i) {
        if (QStringView(zeilen[i]).left(kPraefixVergleich) == QStringView(zeilen[i - 1]).left(kPraefixVergleich))
            zeilen[i].replace(0, kPraefixVergleich, blanks);
    }
    return zeilen;
}

QString TerminListenKopf(const QDate &ab, const QDate &bis, int seite)
{
    return QStringLiteral("Termine vom ") + platform::dateText(ab) + QStringLiteral(" bis ") + platform::dateText(bis)
           + QStringLiteral(", Seite ") + QString::number(seite);
}

ListenEinstellungen ListenEinstellungenLesen()
{
    ListenEinstellungen e;
    e.maxSeiten = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QStringLiteral("1")));
    // Kept as int, not bool, so a stored value other than 0 or 1 reaches the dialog, which reports
    // it.
    e.alleTage = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("DruckenAlleTage"), QStringLiteral("1")));
    e.leerzeilen = platform::ganzeZahl(IniLesen(QString(), QString(), QStringLiteral("DruckenLeerzeilen"), QStringLiteral("1")));
    e.bis = IniLesen(QString(), QString(), QStringLiteral("DruckenBis"), QStringLiteral("3W"));
    return e;
}

void ListenEinstellungenSchreiben(const ListenEinstellungen &e)
{
    IniSchreiben(QString(), QString(), QStringLiteral("DruckenMaxSeiten"), QString::number(e.maxSeiten));
    IniSchreiben(QString(), QString(), QStringLiteral("DruckenAlleTage"), e.alleTage ? QStringLiteral("1") : QStringLiteral("0"));
    IniSchreiben(QString(), QString(), QStringLiteral("DruckenLeerzeilen"), QString::number(e.leerzeilen));
    IniSchreiben(QString(), QString(), QStringLiteral("DruckenBis"), e.bis);
}

bool LieblingKalenderblatt()
{
    return Val(IniLesen(QString(), QString(), QStringLiteral("Lieblingsausdruck"), QStringLiteral("1"))) != 0;
}

namespace {
// Set only by AutoDruckVermerken and never reset here, so it stays true for the rest of the
// process.
bool s_autoDruckVermerkt = false;
} // namespace

void AutoDruckVermerken()
{
    s_autoDruckVermerkt = true;
    IniSchreiben(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), platform::dateText(platform::today()));
}

bool AutoDruckVermerkt()
{
    return s_autoDruckVermerkt;
}

void AutoDruckOffenLassen()
{
    const QString heute = platform::dateText(platform::today());
    // Only today's mark is taken back; any other stored date stays.
    if (IniLesen(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QString()) == heute)
        IniSchreiben(QString(), QString(), QStringLiteral("AutoPrintZuletzt"), QStringLiteral("01.01.1970"));
}
