#pragma once
// The scheduler's rules without a window: when the output program is started (at a clock
// time, or after a number of hours since its last run), the label of the last run, how
// the output and entry programs are found through [Dorvel] Dir, and its settings.
#include <QDateTime>
#include <QString>
#include <QStringList>

// The scheduler names this section of Quendra.ini for everything it reads and writes.
inline constexpr char16_t MemoAbschnitt[] = u"Dorvel";

struct MemoEinstellungen {
    bool startAlsSymbol = true;           // MemoStartAsSym
    QString naechsteAbs = QStringLiteral("01:00:00"); // MemoNextAbs, daily start time
    QString naechsteRel = QStringLiteral("12");       // MemoNextRel, interval in hours

    static MemoEinstellungen lesen();
    // The texts are written trimmed.
    void schreiben() const;
};

// [Dorvel] letzte_Ausgabe ("???" when missing) and [Dorvel] Dir.
QString MemoLetzteAusgabe();
QString MemoProgrammOrdner();

// What the scheduler remembers of its own automatic starts, so that a start that the
// output program does not answer with a new letzte_Ausgabe is not repeated at every tick.
struct MemoGedaechtnis {
    QDateTime letzterStart;     // the last automatic start (invalid: none yet)
    qint64 startMonoton = -1;   // that start on the monotonic clock, in ms (-1: none yet)
    QString ausgabeBeimStart;   // letzte_Ausgabe as it was at that start
    bool fehlerGemeldet = false; // a failing automatic start was reported already
    // letzte_Ausgabe as last read and the moment it was read as. The same text keeps that
    // moment: read again in the hour the clock repeats in autumn, it would name the later
    // of its two moments as soon as that has come, and the last run would jump an hour.
    bool stempelGelesen = false;
    QString stempel;
    QDateTime stempelZeitpunkt; // invalid: the text is no date
};

struct MemoLage {
    QString bezLastTime;    // "vor " + duration + "." or "?"
    qint64 spanne = 0;      // seconds since the last run; 0 when unknown or in the future
    bool uhrzeitFaellig = false; // the clock shows the set time to the minute
    bool abstandFaellig = false; // more than the set hours since the last run
    bool starten = false;   // the output program is to be started now
};

// The start rule of one tick. The output program is due when the clock shows the first
// five characters of abs ("hh:mm"), or when more than rel hours (number value, "." as the
// decimal point) have passed since letzteAusgabe; never when rel is 0 or below, never
// when letzteAusgabe is no date or lies in the future, and never within 60 seconds of
// it. letzteAusgabe is local time without an offset: read for the first time (or changed
// since the last read), a time that the clock shows twice counts as the latest such
// moment that has come; the same text as at the last read keeps the moment it was read
// as then, which gedaechtnis notes. The clock time is answered by a run stamped in the
// same minute (so the minute repeated when summer time ends starts no second output). A
// due rule starts the program once: while letzteAusgabe has not changed since the last
// automatic start, the clock time does not start it again in the same minute and the
// interval counts from that start. Whatever letzteAusgabe says, no automatic start
// follows the last one within 60 seconds of monotonMs (the monotonic clock in ms, which
// no change of the wall clock moves).
MemoLage MemoRegelPruefen(const QDateTime &jetzt, qint64 monotonMs, const QString &letzteAusgabe,
                          const QString &abs, const QString &rel, MemoGedaechtnis &gedaechtnis);
// Notes an automatic start.
void MemoStartVermerken(MemoGedaechtnis &gedaechtnis, const QDateTime &jetzt, qint64 monotonMs,
                        const QString &letzteAusgabe);

// The caption: "Dorvel Memo, " + the time as "h:nn".
QString MemoTitel(const QDateTime &jetzt);

// A program of the folder in Dir: the name resolved ignoring case (also with ".exe").
struct MemoAufruf {
    QString ordner;     // Dir with "/" separators, no trailing "/"; "" when Dir is empty
    QString programm;   // the full path found, or "" when the folder holds no such program
    QStringList argumente;
};
MemoAufruf MemoAufrufFuer(const QString &dir, const QString &name, const QStringList &argumente);
// The output program with "/n" and the entry program without an argument.
MemoAufruf MemoAusgabeAufruf(const QString &dir);
MemoAufruf MemoEingabeAufruf(const QString &dir);
