#pragma once
// The monthly calendar sheet without windows: the days of the 6 x 7 grid, the cell
// geometry, the dashed frame, the texts of a cell (day label, day counts, the day's
// appointments) and the dialog's stored settings.
#include <QDate>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QString>
#include <QStringList>

// The first day of the grid: the Monday on or before the first of the month.
QDate BlattErsterTag(const QDate &tagImMonat);
// The 42 days of the grid, row by row, Monday to Sunday.
QList<QDate> BlattTage(const QDate &tagImMonat);

// The sheet's title: "Februar 2010".
QString BlattTitel(const QDate &tagImMonat);
// The week label in front of a grid row: "6.Woche  ".
QString WochenText(const QDate &tag);
// The day label of a cell: "1.5." for 1 May.
QString TagesLabel(const QDate &tag);

// The room of one sheet in centimetres: the grid is laid out right of the week column and
// below the line where the weekday row starts.
struct BlattMasse {
    double zellBreite = 0;
    double zellHoehe = 0;
};
BlattMasse BlattMasseBerechnen(double rechterRand, double wochenBreite, double untererRand, double yKopf);

// The dash period of a neighbouring day's frame from [DruckerPositionierung] DotLineLength
// (1/10000 cm, default 1000); the value read is written back. Values below 100 use 1000.
double StrichPeriode();
// The dashed frame of a cell: dashes and gaps of p / 2 along all four edges.
QList<QLineF> StrichelRahmen(double x0, double y0, double breite, double hoehe, double periode);

// Kinds of day count of a cell.
enum TageZaehlArt : int {
    ZaehlenKeine = 0,
    ZaehlenTageMonat = 1,
    ZaehlenTageJahr = 2,
    ZaehlenArbeitstageMonat = 3,
    ZaehlenArbeitstageJahr = 4,
};
// The entries of the count list, by index.
QStringList TageZaehlEintraege();

// Working days (Monday to Friday without a holiday name) of the years asked for, looked
// up once per year and day, so a sheet does not read the holiday file for every count.
class Arbeitstage
{
public:
    bool istArbeitstag(const QDate &tag);
    // The working days from von to bis, both included (both in one year).
    int zaehlen(const QDate &von, const QDate &bis);

private:
    // Per year: working days before each day of the year (index = day of the year - 1).
    const QList<int> &summen(int jahr);
    QHash<int, QList<int>> m_summen;
};

// The count text of a day: "5-26", "1-364"; working-day counts only on working days,
// "" otherwise and for ZaehlenKeine. A print run passes one Arbeitstage for all its cells.
QString TageZaehlText(const QDate &tag, int art, Arbeitstage *arbeitstage = nullptr);

// The addressee filter of the sheet: the first 7 characters of the text, lower case,
// trimmed; "" for everybody ("alle" or empty).
QString AdressFilter(const QString &text);

// The appointments of the table by day, built once per print run.
class TagesIndex
{
public:
    explicit TagesIndex(const QStringList &termine);
    // The day's messages: each expanded for the day, "* " in front and CR LF behind,
    // sorted without regard to case, stored line breaks "°°" as CR LF; "" when none.
    // Separator lines, "#" and "@" messages and empty ones are left out; with a filter
    // only the appointments for "Alle" and for that addressee count.
    QString TagesMeldungen(const QDate &tag, const QString &adressText) const;

private:
    struct Eintrag {
        QString adresse; // lower case
        QString meldung;
    };
    QHash<QDate, QList<Eintrag>> m_tage;
};
// The same without an index (one table scan).
QString TagesMeldungen(const QStringList &termine, const QDate &tag, const QString &adressText);

// The text that continues the footer line on a sheet filtered by addressee:
// " · Meldungen für Verwaltung." from [Dorvel] MsgHeader1; "" without a filter, with
// "Keine Termine drucken" or an empty heading.
QString BlattUeberschrift(const QString &adressText, bool keineTermine);

// The print colour of a feed file's entries ([Allgemein] DruckFarbe, default green) as a
// classic colour number.
qint64 EinzugsFarbe(const QString &datei);
// The feed files of the cells ([Dorvel] DCIout, default "Feiertag.dci*astro.dci").
QStringList BlattEinzugsDateien();

// The dialog's stored settings, as read (the dialog checks what its controls can take).
struct BlattEinstellungen {
    QString fuer = QStringLiteral("Alle"); // KalenderBlattFuer
    int zaehlArt = 0;                      // KalenderBltNochRestTg modulo 5, sign kept
    int schwarzWeiss = 0;                  // KalenderBlattSW: 0 unchecked, 1 checked, 2 grey
    bool grenzMonate = true;               // KalenderBltGrenzMon
    int datumGroesse = 9;                  // DruckenMonFntSz1
    int textGroesse = 7;                   // DruckenMonFntSz2
};
BlattEinstellungen BlattEinstellungenLesen();
// Writes the six keys in the stored order; the addressee without surrounding blanks.
void BlattEinstellungenSchreiben(const BlattEinstellungen &e);

// "1 Monat", "3 Monate".
QString MonateText(int n);
