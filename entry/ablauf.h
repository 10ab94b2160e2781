#pragma once
// The expiry pass over the appointment table: recurring appointments move forward by
// whole cycles (with their repetition counter), expired one-time appointments leave the
// table and are collected for the archive, and the table is sorted by date.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// One appointment removed by the expiry pass (or by deleting), waiting for the archive.
struct AbgelaufenerTermin {
    QString datum;   // "dd.mm.yyyy"
    QString meldung; // the message exactly as stored (line breaks as "°°")
    QString zeile;   // the whole stored line, to put it back when archiving fails
    bool geloescht = false; // deleted by the user (not expired): never put back
};

struct AblaufErgebnis {
    bool ok = true;            // false: the pass stopped at a faulty line
    qsizetype fehlerIndex = -1; // index (in the table as it was) of the faulty line
    QString fehlerText;         // what was wrong with it
    bool geaendert = false;     // the table changed (moved, removed or reordered lines)
    QStringList ohneDatum;      // lines without a valid date, left as they are
};

// A line repeats when its cycle, right-trimmed, ends in one of "jqmwt" (any case).
bool IstWiederholend(QStringView zyklus);

// Raises the counter token "{ZyklusZähler:n}" of the line by one, wherever the token
// occurs (case ignored). The token is the first "{zykluszähler:" (case ignored) from
// column 38 on; its number is read from the at most four characters after the colon.
// Returns false (line unchanged) when the token has no closing "}"; true otherwise,
// also for a line without a token.
bool ZyklusZaehlerErhoehen(QString &zeile);

// The expiry pass. Lines whose reporting end (date + MeldenBis) lies before today are
// expired: a recurring line moves forward by as many whole cycles as it takes (the
// counter rises by one), a one-time line is removed and appended to *abgelaufen (may be
// null). A recurring line whose cycle does not move its date forward is left unchanged.
// A line without a valid date in columns 1-8 (damaged or edited by hand) stays as it is,
// is listed in ohneDatum and sorted by its text like every other line. The first other
// faulty line (a date or code out of range, a counter without "}") stops the pass: the
// lines before it stay processed, it and the rest stay unchanged, and the table is not
// sorted. Otherwise the table is sorted by date. An emptied table stays empty (the caller
// adds the placeholder line).
AblaufErgebnis AbgelaufeneVerarbeiten(QStringList &zeilen, const QDate &heute,
                                      QList<AbgelaufenerTermin> *abgelaufen);

// Sort key comparison of the date sort: columns 1-8 followed by the first 1024
// characters of the message (columns 38-1061), by their Windows-1252 character codes.
// Negative, 0 or positive like a comparison.
int DatumSortierVergleich(QStringView a, QStringView b);
// Stable sort of the table by that key. Returns true when the order changed.
bool NachDatumOrdnen(QStringList &zeilen);
// Reselection key of the date sort: columns 9 to 293 (the codes and the first 248
// characters of the message, not the date).
QStringView NeuauswahlSchluessel(QStringView zeile);
// The index of the last line whose reselection key equals the given one, else 0.
int NeuauswahlIndex(const QStringList &zeilen, QStringView schluessel);

// Appends the entries to the archive Dorvel.Old ("dd.mm.yyyy" blank message, CR LF,
// Windows-1252, beginning on a line of their own) in one write, then adds each message to [Einmalig] of the feed file
// Abgelaufenes.dci under its date ("~" between messages, oldest first; the whole earlier
// value is kept). In read-only mode nothing is written and true is returned.
// altDatei / einmaligDatei: the full paths. Returns false when the archive append failed
// (nothing of the entries is then in the archive); a failing feed-file write only sets
// *feedFehler. *fehler receives the reason.
bool AbgelaufeneArchivieren(const QList<AbgelaufenerTermin> &eintraege, const QString &altDatei,
                            const QString &einmaligDatei, QString *fehler = nullptr,
                            bool *feedFehler = nullptr);
// The two halves of AbgelaufeneArchivieren: the append to the archive (false when it failed;
// the archive then is as it was), and the entries of the feed file (false when a write failed).
bool AbgelaufeneAnhaengen(const QList<AbgelaufenerTermin> &eintraege, const QString &altDatei,
                          QString *fehler = nullptr);
bool AbgelaufeneEinzugEintragen(const QList<AbgelaufenerTermin> &eintraege, const QString &einmaligDatei,
                                QString *fehler = nullptr);
// One entry at once into the archive files of the data folder (AltDatei, EinmaligDatei);
// errors are ignored as the callers expect. Used by the delete command.
void AbgelaufenenSichern(const QString &datum, const QString &meldung);
