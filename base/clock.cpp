/*
 * Keeps the program's notion of time and reads and writes dates the German way. The wall clock and
 * the monotonic clock each go through a stored function that tests may set; while it is empty, the
 * system clock answers. Dates convert to and from a day count from 30.12.1899, are named from
 * fixed German tables, are written as dd.mm.yyyy and hh:mm, and are parsed by hand-written digit
 * readers. Stored local times pass through localMoment, which settles times the clock shows twice
 * or skips by comparing the UTC offsets a day apart.
 */
#include "base/clock.h"

#include <chrono>
#include <string>
#include <utility>

#include <QTime>

namespace platform {
namespace {

std::function<QDateTime()> &clockFn()
{
    static std::function<QDateTime()> fn;
    return fn;
}

std::function<qint64()> &monotonicFn()
{
    static std::function<qint64()> fn;
    return fn;
}

// Day 0 of the serial: 31.12.1899 is 1, and earlier dates give negative counts.
const QDate kEpoch(1899, 12, 30);

const char16_t *const kWeekdays[] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"};
const char16_t *const kWeekdaysShort[] = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
const char16_t *const kMonths[] = {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni",
                                   u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
const char16_t *const kMonthsShort[] = {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                                        u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};

// Reads up to maxDigits digits at pos; -1 when there is none.
int readNumber(QStringView t, qsizetype &pos, int maxDigits)
{
    int v = 0, n = 0;
    // Only ASCII digits count, since QChar::isDigit also accepts other scripts' digits. The cap
    // stops early: "123" with 2 reads 12 and leaves pos at the "3". On -1, pos is unchanged.
    while (pos < t.size() && t[pos].isDigit() && t[pos].unicode() < 128 && n < maxDigits) {
        v = v * 10 + (t[pos].unicode() - '0');
        ++pos;
        ++n;
    }
    return n ? v : -1;
}

bool parseTime(QStringView t, QTime &time)
{
    qsizetype pos = 0;
    const int h = readNumber(t, pos, 2);
    if (h < 0 || pos >= t.size() || t[pos] != u':')
        return false;
    ++pos;
    const int m = readNumber(t, pos, 2);
    if (m < 0)
        return false;
    int s = 0;
    if (pos < t.size() && t[pos] == u':') {
        ++pos;
        s = readNumber(t, pos, 2);
        if (s < 0)
            return false;
    }
    // Anything after the last number fails the whole time, as in "12:30x". QTime then rejects
    // values such as 24:00 or 12:60.
    if (pos != t.size())
        return false;
    time = QTime(h, m, s);
    return time.isValid();
}

bool parseDateOnly(QStringView t, QDate &date)
{
    qsizetype pos = 0;
    const int a = readNumber(t, pos, 4);
    if (a < 0 || pos >= t.size())
        return false;
    const QChar sep = t[pos];
    if (sep != u'.' && sep != u'-' && sep != u'/')
        return false;
    // pos started at 0, so it equals the number of digits in the first number.
    const qsizetype aDigits = pos;
    ++pos;
    const int b = readNumber(t, pos, 2);
    if (b < 0)
        return false;
    int y;
    int d, m;
    if (aDigits == 4) { // yyyy-mm-dd
        // The ISO form needs the same separator twice: "2024-05-03" passes, "2024-05.03" does not.
        if (pos >= t.size() || t[pos] != sep)
            return false;
        ++pos;
        const int c = readNumber(t, pos, 2);
        if (c < 0 || pos != t.size())
            return false;
        y = a;
        m = b;
        d = c;
    } else {
        if (aDigits > 2)
            return false;
        d = a;
        m = b;
        // With no year, or only a trailing separator as in "5.3.", the year comes from today(),
        // which follows the replaceable clock.
        if (pos == t.size() || (pos + 1 == t.size() && t[pos] == sep)) {
            y = today().year();
        } else {
            if (t[pos] != sep)
                return false;
            ++pos;
            const qsizetype start = pos;
            y = readNumber(t, pos, 4);
            if (y < 0 || pos != t.size())
                return false;
            // Two-digit years pivot at 30: "5.3.29" gives 2029 and "5.3.30" gives 1930.
            // Three-digit years are refused.
            if (pos - start <= 2)
                y += y < 30 ? 2000 : 1900;
            else if (pos - start == 3)
                return false;
        }
    }
    // Rejects written years below 100 such as "0099"; QDate then refuses days like 31.02.
    if (y < 100 || y > 9999)
        return false;
    date = QDate(y, m, d);
    return date.isValid();
}

} // namespace

QDateTime now()
{
    if (clockFn())
        return clockFn()();
    return QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void setClock(std::function<QDateTime()> clock)
{
    clockFn() = std::move(clock);
}

qint64 monotonicMs()
{
    if (monotonicFn())
        return monotonicFn()();
    // Counted from the steady clock's own start, so only differences between two readings carry
    // meaning.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void setMonotonicClock(std::function<qint64()> clock)
{
    monotonicFn() = std::move(clock);
}

int dateSerial(const QDate &d)
{
    return int(kEpoch.daysTo(d));
}

QDate dateFromSerial(qint64 serial)
{
    return kEpoch.addDays(serial);
}

namespace {

// The names are asked for each due message: handed out without a copy of their own.
QString staticText(const char16_t *text)
{
    // The string points into the static table without copying it, and those tables last as long as
    // the program.
    return QString::fromRawData(reinterpret_cast<const QChar *>(text),
                                qsizetype(std::char_traits<char16_t>::length(text)));
}

} // namespace

QString weekdayName(int dow)
{
    return dow >= 1 && dow <= 7 ? staticText(kWeekdays[dow - 1]) : QString();
}

QString weekdayShort(int dow)
{
    return dow >= 1 && dow <= 7 ? staticText(kWeekdaysShort[dow - 1]) : QString();
}

QString monthName(int m)
{
    return m >= 1 && m <= 12 ? staticText(kMonths[m - 1]) : QString();
}

QString monthShort(int m)
{
    return m >= 1 && m <= 12 ? staticText(kMonthsShort[m - 1]) : QString();
}

QString dateText(const QDate &d)
{
    if (!d.isValid())
        return QString();
    // Written digit by digit: the day output forms this text for every appointment it tests.
    int jahr = 0, monat = 0, tag = 0;
    d.getDate(&jahr, &monat, &tag);
    // Years outside four digits take the formatted path. For the rest, 5.3.2024 becomes
    // "05.03.2024" from ten computed characters.
    if (jahr < 0 || jahr > 9999)
        return QStringLiteral("%1.%2.%3")
            .arg(tag, 2, 10, QLatin1Char('0'))
            .arg(monat, 2, 10, QLatin1Char('0'))
            .arg(jahr, 4, 10, QLatin1Char('0'));
    const char16_t t[10] = {char16_t(u'0' + tag / 10),    char16_t(u'0' + tag % 10),         u'.',
                            char16_t(u'0' + monat / 10),  char16_t(u'0' + monat % 10),       u'.',
                            char16_t(u'0' + jahr / 1000), char16_t(u'0' + jahr / 100 % 10), char16_t(u'0' + jahr / 10 % 10),
                            char16_t(u'0' + jahr % 10)};
    return QString(reinterpret_cast<const QChar *>(t), 10);
}

QString timeText(const QTime &t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString dateTimeText(const QDateTime &dt)
{
    return dateText(dt.date()) + u' ' + timeText(dt.time()) +
           QStringLiteral(":%1").arg(dt.time().second(), 2, 10, QLatin1Char('0'));
}

namespace {

// The date and the time as written, before they name a moment.
bool parseDateAndTime(QStringView text, QDate &date, QTime &time)
{
    QStringView t = text.trimmed();
    QStringView datePart = t, timePart;
    // Splits at the first blank only. Further blanks before the time are trimmed away, and a
    // missing time means midnight.
    const qsizetype blank = t.indexOf(u' ');
    if (blank >= 0) {
        datePart = t.left(blank);
        timePart = t.mid(blank + 1).trimmed();
    }
    QDate d;
    if (!parseDateOnly(datePart, d))
        return false;
    QTime tm(0, 0);
    if (!timePart.isEmpty() && !parseTime(timePart, tm))
        return false;
    // The outputs are written only once both parts have read, so a failure leaves the caller's
    // values as they were.
    date = d;
    time = tm;
    return true;
}

} // namespace

bool parseDateTime(QStringView text, QDateTime &dateTime)
{
    QDate d;
    QTime tm;
    if (!parseDateAndTime(text, d, tm))
        return false;
    // Built in local time directly, without the handling of repeated or skipped hours that
    // localMoment does.
    dateTime = QDateTime(d, tm);
    return true;
}

namespace {

qint64 offsetAt(qint64 utcSecs)
{
    // The offset in seconds of the local zone at that UTC second, for example 7200 in Central
    // European Summer Time.
    return QDateTime::fromSecsSinceEpoch(utcSecs, Qt::LocalTime).offsetFromUtc();
}

} // namespace

QDateTime localMoment(const QDate &date, const QTime &time, const QDateTime &now)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    // The wall time counted as if it were UTC; the offsets a day before and after it are
    // those on either side of a change of offset (changes lie further apart than that).
    const qint64 wall = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    const qint64 offsets[2] = {offsetAt(wall - 86400), offsetAt(wall + 86400)};
    qint64 candidates[2];
    int count = 0;
    for (const qint64 o : offsets) {
        const qint64 c = wall - o;
        // A candidate is kept only if the zone really has offset o at it, and a duplicate is
        // dropped. At 02:30 on the autumn change day in Central European time, the offsets are
        // 7200 and 3600, and both 00:30 and 01:30 UTC check out.
        if (offsetAt(c) == o && (count == 0 || candidates[0] != c))
            candidates[count++] = c;
    }
    if (count == 0) { // skipped by the clock: either offset gives a reading
        candidates[0] = wall - offsets[0];
        candidates[1] = wall - offsets[1];
        count = 2;
    }
    // Index 0 becomes the earlier moment. At 02:30 on the spring change day, neither candidate
    // checks out, so 00:30 and 01:30 UTC both stand.
    if (count == 2 && candidates[0] > candidates[1])
        std::swap(candidates[0], candidates[1]);
    // The later reading when it has come already, else the earlier one.
    const qint64 chosen =
        count == 2 && candidates[1] <= now.toSecsSinceEpoch() ? candidates[1] : candidates[0];
    // The candidates count whole seconds, so the milliseconds of time are added back here.
    return QDateTime::fromMSecsSinceEpoch(chosen * 1000 + time.msec(), Qt::LocalTime);
}

bool parseStoredDateTime(QStringView text, const QDateTime &now, QDateTime &moment)
{
    QDate d;
    QTime tm;
    if (!parseDateAndTime(text, d, tm))
        return false;
    const QDateTime read = localMoment(d, tm, now);
    if (!read.isValid())
        return false;
    moment = read;
    return true;
}

bool parseDate(QStringView text, QDate &date)
{
    // A date alone is read without forming a date and time (that asks the time zone rules).
    const QStringView t = text.trimmed();
    if (!t.contains(u' ')) {
        QDate d;
        if (!parseDateOnly(t, d))
            return false;
        date = d;
        return true;
    }
    QDateTime dt;
    // When there is a blank, the time must read as well, although only its date is kept.
    if (!parseDateTime(text, dt))
        return false;
    date = dt.date();
    return true;
}

QDate toDate(QStringView text)
{
    QDate d;
    return parseDate(text, d) ? d : QDate();
}

} // namespace platform
