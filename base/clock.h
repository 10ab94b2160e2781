#pragma once
// Clock, German date names and the date serial. Tests replace the clock; whole-program
// tests fake it from outside (faketime).
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace platform {

QDateTime now();
QDate today();
// Replaces the clock (empty function: the system clock again).
void setClock(std::function<QDateTime()> clock);
// Milliseconds on the monotonic clock, which no change of the wall clock moves; tests may
// replace it as well (empty function: the system's again).
qint64 monotonicMs();
void setMonotonicClock(std::function<qint64()> clock);

// Day count since 30.12.1899 (20.12.2001 = 37245).
int dateSerial(const QDate &d);
QDate dateFromSerial(qint64 serial);

// Own name tables, never the locale: weekday 1 = Monday ... 7 = Sunday (QDate::dayOfWeek).
QString weekdayName(int dayOfWeek);      // "Montag"
QString weekdayShort(int dayOfWeek);     // "Mo"
QString monthName(int month);            // "Januar"
QString monthShort(int month);           // "Jan"

// "dd.mm.yyyy"
QString dateText(const QDate &d);
// "hh:mm"
QString timeText(const QTime &t);
// "dd.mm.yyyy hh:mm:ss"
QString dateTimeText(const QDateTime &dt);

// Reads a date as a German user types it: "d.m.yyyy", "d.m.yy" (00-29 -> 20xx), "d.m." /
// "d.m" (current year), also with "-" or "/", or "yyyy-mm-dd"; blanks around it and a
// following time "hh:mm[:ss]" are accepted. False for anything else or an impossible day.
bool parseDate(QStringView text, QDate &date);
bool parseDateTime(QStringView text, QDateTime &dateTime);

// The moment at which the local clock showed (or shows) date and time, read against now.
// A time that the clock shows twice (the hour repeated when summer time ends) is read as
// the latest of its moments that is not after now, so that a time stored a moment ago is
// never taken for one an hour older; the earliest when both lie ahead. A time that the
// clock skips (the hour lost when summer time begins) is read the same way, with the
// offset before or after the jump. Invalid for an invalid date or time.
QDateTime localMoment(const QDate &date, const QTime &time, const QDateTime &now);
// A stored local date and time (as parseDateTime reads it) as such a moment. Every place
// that compares a stored local time with now reads it through this.
bool parseStoredDateTime(QStringView text, const QDateTime &now, QDateTime &moment);
// Like parseDate; an invalid QDate when the text is no date.
QDate toDate(QStringView text);

} // namespace platform
