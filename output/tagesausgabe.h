#pragma once
// The day output without a window: which appointments are due today, grouped into the
// sections of the output, with the feed-file texts. Computed from the lines of the
// appointment file, the moment of the run and the settings read once per run.
#include "output/terminliste.h"
#include "rules/programmstart.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The ten sections of the output: 0 heading, 1 earlier, 2 today, 3 later, 5 feed texts,
// 7 sun text; 4, 6, 8 and 9 stay empty. Each is empty or lines ending in CR LF.
using Meldungsabschnitte = std::array<QString, 10>;

// The settings of one run, read once ([Dorvel] of Quendra.ini, and the user name).
struct AusgabeEinstellungen {
    QString msgHeader1 = QStringLiteral("Meldungen für {User}.");
    bool useMeldenAn4Out = true;
    QString dciOut = QStringLiteral("Feiertag.dci*astro.dci");
    bool dorvelAusBeiNix = false;
    QString sound = QStringLiteral("0");
    QString soundFile;
    QString benutzername;

    // Reads the keys with their defaults and the user name (Benutzername).
    static AusgabeEinstellungen lesen();
    // The feed files of DCIout, split at "*" (empty names dropped).
    QStringList einzugsDateien() const;
};

// The texts of the feed files for the day, one per file of DCIout, unexpanded.
QStringList EinzugsTexteLesen(const AusgabeEinstellungen &einstellungen, const QDate &tag);

struct Tagesausgabe {
    Meldungsabschnitte abschnitte;
    // Due messages listed plus feed texts added.
    int meldungenAnzahl = 0;
    // The text the window shows: heading, a rule, the earlier, today's and later
    // messages, the feed texts.
    QString text() const;
};

// Hands a due "@" message (expanded) to whoever opens its target, with where its "@" came
// from (StartHerkunft of the stored and the expanded message); the result is the text to
// list in its place, or "" when the line is not listed and not counted.
using StartMeldungHandler = std::function<QString(const QString &meldung, AtHerkunft herkunft)>;

// The due test and the grouping for the moment jetzt. The lines are the appointment
// table after the roll-forward. Lines whose date is no valid "yyyymmdd" are left out.
// Without a handler a due "@" message is neither listed nor counted.
Tagesausgabe TagesausgabeBerechnen(const Terminliste &termine, const QDateTime &jetzt,
                                   const AusgabeEinstellungen &einstellungen,
                                   const QStringList &einzugsTexte, const QString &sonnenText,
                                   const StartMeldungHandler &startMeldung = {});
Tagesausgabe TagesausgabeBerechnen(const QStringList &termine, const QDateTime &jetzt,
                                   const AusgabeEinstellungen &einstellungen,
                                   const QStringList &einzugsTexte, const QString &sonnenText,
                                   const StartMeldungHandler &startMeldung = {});

// The appointment file as the day output reads it.
struct TermineDateiInhalt {
    enum Status {
        Gelesen,     // header and lines read
        Fehlt,       // no such file
        Unlesbar,    // the file exists but cannot be read
        AlteVersion, // header version below 4
    };
    Status status = Fehlt;
    double version = 0;     // the number of the header from column 12 on
    Terminliste termine;    // every line after the header, unchanged
    int fehlerNummer = 0;   // run-time error number of a file that cannot be read
    QString fehlerText;
};
TermineDateiInhalt TermineDateiLesen(const QString &pfad);
// The same on the bytes of a file (header, version test and lines).
TermineDateiInhalt TermineDateiAuswerten(const QByteArray &bytes);

// Title of the old-version question: "Dorvel " and version / 100 as "0,00".
QString AlteVersionTitel(double version);
