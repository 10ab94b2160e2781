#pragma once
// Realistic appointment files for the benchmarks and the page-generator measurement: the mix
// a long-time user collects (one-time dates, yearly birthdays and anniversaries with age and
// day-count formulas, monthly and weekly cycles, weekday and week-number filters, chances,
// several addressees, calculations, line breaks, clock times), saved by the entry program a
// few days before the day of the run, so that the run has lines to roll forward.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// The day every benchmark runs on: Thursday 14 May 2026, 08:00.
QDateTime Stichtag();

// n appointment lines as the entry program saved them on gespeichertAm: every line valid,
// rolled forward to that day and sorted by date. The same seed gives the same lines.
QStringList TermineErzeugen(int n, const QDate &gespeichertAm, quint32 saat = 20260514);
// The same lines as a program holds them after reading the file: each line's text lies in
// memory in file order (the generator's own lines are scattered by its sort).
QStringList TermineGeladen(int n, const QDate &gespeichertAm, quint32 saat = 20260514);
// The appointment file Dorvel.Dvl of those lines: header, CR LF, Windows-1252.
QByteArray TermineDateiErzeugen(const QStringList &zeilen);

// The filters and calculations of the generated lines, for the filter and evaluator
// benchmarks: n of each, drawn as the generator draws them.
QStringList FilterErzeugen(int n, quint32 saat = 20260514);
QStringList AusdrueckeErzeugen(int n, quint32 saat = 20260514);

// A temporary installation: program folder with the shipped feed files and abbreviation
// list, settings folder (user "Anna") and data folder; the environment of this process
// points at it and the clock stands at Stichtag().
class Umgebung
{
public:
    Umgebung();
    QString app, win, daten;
    QString termineDatei() const { return daten + QStringLiteral("/Dorvel.Dvl"); }

private:
    QTemporaryDir m_wurzel;
};

// The one installation of a benchmark program, made when first asked for.
Umgebung &umgebung();
// Writes n generated lines, saved on gespeichertAm, as that installation's appointment file.
void TermineAblegen(int n, const QDate &gespeichertAm);

} // namespace bench
