#pragma once
// One run of the output program without its window: start checks, the once-a-day rule,
// the day output with its sun text and feed texts, the export, the sentence of the day,
// the automatic print and the moment of the automatic end. The window shows the run
// through AusgabeAnzeige; a page generator runs it without one and ends after the export,
// and gets its window only when the run has to go on.
#include "output/ausgabestart.h"
#include "output/sonne.h"
#include "output/tagesausgabe.h"

#include <QDateTime>
#include <QString>

#include <functional>

// What the run shows on its way (the output window).
class AusgabeAnzeige
{
public:
    virtual ~AusgabeAnzeige() = default;
    virtual void StatusSetzen(const QString &text) = 0;
    // "Bitte einen Moment Geduld ... <stufe> ..." in place of the output text.
    virtual void Fortschritt(const QString &stufe) = 0;
    // Read-only mode is known: commands and menus are switched on or off.
    virtual void BefehleFreigeben() = 0;
    // The start is through: the window's settings are loaded, its clock and timers run.
    virtual void Vorbereiten() = 0;
    // The moon picture of the output day (when a paint asked for it).
    virtual void MondZeichnen() = 0;
    // The sun text and the day/night dial of a day.
    virtual void SonneZeigen(const Sonnenzeiten &zeiten, const QString &text, const QDate &tag) = 0;
    // The window appears.
    virtual void Zeigen() = 0;
    // The window appears with the output text (CR LF line ends), at its start.
    virtual void AusgabeZeigen(const QString &text) = 0;
    // The output text as shown (CR LF line ends), and setting it.
    virtual QString TextInhalt() const = 0;
    virtual void TextSetzen(const QString &text) = 0;
    // The window comes to the front a moment later.
    virtual void NachVorne() = 0;
    // The print of the whole output ("/p").
    virtual void Drucken() = 0;
};

class Ausgabelauf
{
public:
    explicit Ausgabelauf(const AusgabeSchalter &schalter);

    // The window of this run; nullptr for none.
    void AnzeigeSetzen(AusgabeAnzeige *anzeige) { m_anzeige = anzeige; }
    AusgabeAnzeige *Anzeige() const { return m_anzeige; }
    // Gives a run without a window its window when the run has to go on after the export
    // (a failed export, say); it returns the window, attached to the run, or nullptr.
    std::function<AusgabeAnzeige *(Ausgabelauf &lauf)> FensterBeschaffen;

    // The start-up sequence: single instance, country settings, configuration, data folder,
    // read-only mode, the once-a-day rule. False when the process was to end (tests
    // replace the immediate end).
    bool Starten();
    // The day output of this run with everything after it: shown, exported, the sentence
    // of the day, "*** Ende ***", the automatic print and "/p". Runs once; a call while it
    // runs (a tick during one of its boxes) does nothing.
    void Ausgeben();
    // Only the day output up to and including the export and the window coming up.
    void TermineAusgeben();
    // True while Ausgeben runs.
    bool AusgabeLaeuft() const { return m_laeuft; }

    // The sun text for a day ("" when the sun display is off); the window shows it.
    QString SonnenzeitenBerechnen(const QDateTime &tag);

    // Whether the automatic end is due at the moment.
    bool EndeFaellig(const QDateTime &jetzt) const;

    AusgabeSchalter Schalter;
    // The day shown by the sun and moon displays (now at start).
    QDateTime Ausgabedatum;
    // The file name the save command proposes.
    QString SpeicherName;
    QDateTime EndeZeitpunkt;
    bool AusgabeErledigt = false;
    // Result of the day output of this run.
    Meldungsabschnitte Abschnitte;
    int MeldungenAnzahl = 0;

private:
    void fortschritt(const QString &stufe);
    void ZufallsMeldung();
    void AutoDruckPruefen();

    AusgabeAnzeige *m_anzeige = nullptr;
    bool m_laeuft = false;
};
