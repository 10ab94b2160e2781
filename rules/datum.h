#pragma once
// Date texts, sort keys and the Terminabstand codes ("3T", "1W", "6M", "1Q", "2J") that move
// a date. The text routines are thin wrappers over the QDate ones, which the day output
// uses on its hot path.
#include <QDate>
#include <QString>
#include <QStringView>

// "dd.mm.yyyy" -> "yyyymmdd", by position, without any check. The caller's variable is
// cut to its first 10 characters.
QString DatumAlsSortierText(QString &datum);
QString DatumAlsSortierText(const QString &datum);
// "yyyymmdd" -> "dd.mm.yyyy", by position, without any check. The caller's variable is
// cut to its first 8 characters.
QString SortierTextAlsDatum(QString &sortierText);
QString SortierTextAlsDatum(const QString &sortierText);

// Typed forms of the sort key: "yyyymmdd" of a date, and the date of a key (an invalid
// QDate when the first 8 characters are no valid "yyyymmdd").
QString SortierText(const QDate &datum);
QDate SortierTextDatum(QStringView sortierText);

// A parsed Terminabstand code: the leading number and the unit (the last non-blank
// character in lower case). Only the units t, w, m, q and j move a date.
struct Terminabstand {
    int anzahl = 0;       // whole units (a fractional count is rounded, halves to even)
    QChar einheit;        // 't', 'w', 'm', 'q', 'j' or anything else (no shift)

    static Terminabstand lesen(QStringView code);
    // The code applied backwards as MeldenAb is: "-" + the right-trimmed code
    // ("3T" steps three days back; a stored "-" gives "--", which does not move).
    static Terminabstand rueckwaerts(QStringView code);
    bool verschiebt() const;
};

// Moves the date by the code. Months, quarters and years keep the day of the month and end
// on the last day of a shorter month. Invalid QDate when the result leaves the years
// 100 to 9999 (or the date was invalid).
QDate DatumVerschieben(const Terminabstand &abstand, const QDate &datum);
QDate DatumVerschieben(QStringView code, const QDate &datum);

// Days that one cycle moves a date, when whole cycles can be skipped at once: a cycle of
// days or weeks, with a reporting end a fixed number of days after the date. 0 otherwise
// (months, quarters and years shorten at month ends, so they are stepped one by one).
qint64 FesterZyklusTage(const Terminabstand &zyklus, const Terminabstand &meldenBis);

// The text form: the date text is read as a date and written back as "dd.mm.yyyy" into the
// caller's variable, then moved by the code; the result is "dd.mm.yyyy". A date text that
// is no date (or a result out of range) gives a null QString and *ok = false; the caller's
// variable is left as it was. The code is not changed.
QString DatumVerschieben(const QString &code, QString &datum, bool *ok = nullptr);
QString DatumVerschieben(const QString &code, const QString &datum, bool *ok = nullptr);

// Hours with a fraction (6.75 = 6:45) as a clock text; modes 0, 1, 2, 3, 4, 20
// (5 to 19 give "", other values work as 1).
QString StundenFormat(double stunden, int modus);

// Stamp of today's date: 1 year part, 2 month "mm", 3 "0000", 10 "yyyy.mm.dd", else
// "yyyy.mm". The year part has two digits before 2000.
QString DatumsStempel(int modus);

// Warns (sound and message box) when the current date and time the system reports is no
// valid date; returns whether it was valid.
bool SystemDatumGueltig();
