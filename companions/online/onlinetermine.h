#pragma once
// The online output's own copy of the appointments: reading the appointment file with its
// own version rule, rolling the table forward in memory, the clock-time key of a message,
// the day's list of timed appointments and the alarm window. Nothing here needs a window;
// the online window decides when each of these runs.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// All settings of the online output live in this section of Quendra.ini.
inline constexpr char16_t OnlineAbschnitt[] = u"Dorvel";

// --- Clock-time key ------------------------------------------------------------------------

// The clock time at the start of a text as decimal hours times 100, four digits ("09:30
// Zahnarzt" gives "0950", "14 Uhr" gives "1400"), or "----" when the first five characters
// hold no digit or the key would reach 2400. Keys compare correctly as texts.
QString ZeitSchluessel(QStringView text);

// --- Reading the appointment file ------------------------------------------------------------

// The header's version as the online output reads it: the number value of the four
// characters from column 12, times 100 ("..Dorvelin 4.100000" gives 410).
double OnlineKopfVersion(QStringView kopf);
// Versions 1 to 399 come from writers whose lines this program cannot read.
bool OnlineVersionVeraltet(double version);

struct OnlineTermineGelesen {
    enum Status {
        Gelesen,     // header and lines read
        Fehlt,       // no such file
        Unlesbar,    // the file exists but cannot be read
        AlteVersion, // a header version from 1 to 399
    };
    Status status = Fehlt;
    double version = 0;
    QStringList termine;  // every line after the header, unchanged
    int fehlerNummer = 0; // run-time error number of a file that cannot be read
};
// Reads the file (name resolved ignoring case).
OnlineTermineGelesen OnlineTermineLesen(const QString &pfad);
// The same on the bytes of a file.
OnlineTermineGelesen OnlineTermineAuswerten(const QByteArray &bytes);

// --- Roll-forward in memory --------------------------------------------------------------------

struct OnlineFortschreibung {
    int verschoben = 0;        // recurring lines moved forward
    int entfernt = 0;          // expired one-time lines dropped
    QStringList fehlerhaft;    // lines that could not be rolled forward (left unchanged)
};
// Brings the table up to today: a line whose reporting end (date + MeldenBis) lies before
// today moves on by its cycle until the end reaches today, its counter token
// "{ZyklusZähler:n}" rises once, and its date columns are rewritten in place; an expired
// line without a cycle is removed. A line without a valid date, or whose cycle does not
// move the date forward, stays as it is; a counter token without "}" is plain text. The
// other lines are rolled forward in every case. The table is not re-sorted.
OnlineFortschreibung OnlineTermineFortschreiben(QStringList &termine, const QDate &heute);

// --- The day's timed list ------------------------------------------------------------------------

// One item of the day's list: key, blank, "dd.mm.yyyy", " (", two-letter weekday, ")",
// "*" (the appointment is today) or ":" (listed from its reporting range), blank, the
// trimmed message as stored. The visible lists show it from column 6 on.
QString HeuteEintrag(const QString &schluessel, const QDate &datum, const QDate &heute, const QString &meldung);

// The timed appointments to list on the day tag: every line whose range contains the day
// (only its own date when nurTerminTag), whose message begins with a clock time, does not
// begin with "@" and holds no "-------". Sorted as a sorted list box keeps them (key first,
// letters without regard to case, equal items in table order). Lines without a valid date
// are passed over.
QStringList TermineHeuteErmitteln(const QStringList &termine, const QDate &tag, const QDate &heute,
                                  bool nurTerminTag);

// The text the visible lists show of an item of the day's list (from column 6 on).
QString AnzeigeAusHeuteEintrag(const QString &eintrag);

// --- Alarm window ------------------------------------------------------------------------------

// Lower and upper clock-time key of a tick: now minus the minutes after, now plus the
// minutes before. Both stay on the day of now: a window that would reach into the next
// day ends at "2399", one that would begin on the day before begins at "0000".
struct Alarmfenster {
    QString unten;
    QString oben;
    bool enthaelt(QStringView schluessel) const;
};
Alarmfenster AlarmfensterBerechnen(const QDateTime &jetzt, int minutenFrueher, int minutenSpaeter);

// Takes every item whose key lies in the window out of the day's list and returns the
// texts for the alarm list, in list order.
QStringList AlarmEintraegeEntnehmen(QStringList &heute, const Alarmfenster &fenster);

// --- Caption and status ---------------------------------------------------------------------------

// Caption and status text after a tick, from the pending count and the alarm count; an
// empty optional leaves the current text as it is (more than seven of a kind).
struct OnlineAnzeige {
    std::optional<QString> titel;
    std::optional<QString> status;
};
OnlineAnzeige OnlineTitelUndStatus(qsizetype ausstehend, qsizetype aktuell, const QString &uhrzeit);

// The date panel: " Samstag, 5. Mai 2001, 18. Woche ".
QString OnlineDatumText(const QDate &tag);

// --- Settings -------------------------------------------------------------------------------------

struct OnlineEinstellungen {
    std::optional<int> links; // twips; empty when not stored
    std::optional<int> oben;
    int frueher = 9;          // OL0, minutes before the appointment (1 to 300)
    int spaeter = 2;          // OL1, minutes after it (1 to 300)
    bool nurTerminTag = true; // OLnoBereich

    // Each key on its own; minute counts clamped to 1 to 300.
    static OnlineEinstellungen lesen();
    // OLleft / OLTop only with position, then OL0, OL1, OLnoBereich.
    void schreiben(bool position) const;
};
// The range of both minute scroll bars.
inline constexpr int OnlineMinutenMin = 1;
inline constexpr int OnlineMinutenMax = 300;

// The change notice OLneu: set by the entry program after each save.
bool AenderungGemeldet();
void AenderungSetzen(bool gemeldet);

// --- Starting the entry program -------------------------------------------------------------------

// The entry program of the program folder, by full path, with "/GeheZu:" and the text
// (characters 17 to 271 of the visible entry, trimmed) as one argument when there is one.
struct OnlineEingabeAufruf {
    QString programm;
    QStringList argumente;
};
OnlineEingabeAufruf OnlineEingabeAufrufFuer(const QString &programmOrdner, const QString &anzeigeEintrag);
