/*
 * Drives one run of the output program through Ausgabelauf: Starten performs the start-up checks
 * and fixes the run's dates and names, then Ausgeben calls TermineAusgeben for the day output and
 * finishes with the sentence of the day, the end mark, the automatic print and the "/p" print.
 * Every visible step goes to the optional AusgabeAnzeige, and each call on it is guarded, so a run
 * can go without a window until the export decides it must go on, when FensterBeschaffen may
 * supply one. Paths that end the process call ProgrammSofortBeenden and then return at once, so
 * code after them runs only where a test handler lets that call return.
 */
#include "output/ausgabelauf.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/einzelinstanz.h"
#include "base/benutzer.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "output/eingabestart.h"
#include "output/export.h"
#include "output/fortschreiben.h"
#include "output/zufallsmeldung.h"
#include "rules/datenordner.h"
#include "rules/datum.h"
#include "rules/programmstart.h"
#include "rules/zufall.h"

#include <QCoreApplication>
#include <QTime>

namespace {

// Context line handed to FehlerMelden with every error number this file reports: the unreadable
// appointment file and a failed export.
const QString kKontext = QStringLiteral("Es ist ein Fehler bei der Terminausgabe aufgetreten.");

// Ends the process at once; false when a test handler let it return.
bool sofortEnde()
{
    ProgrammSofortBeenden(0);
    // The callers ignore the result and return at once, so nothing after the end runs in a test
    // either.
    return false;
}

} // namespace

Ausgabelauf::Ausgabelauf(const AusgabeSchalter &schalter) : Schalter(schalter) {}

void Ausgabelauf::fortschritt(const QString &stufe)
{
    // The stages "1a" to "6" are shown only when a window is attached; a run without one passes
    // through them silently.
    if (m_anzeige)
        m_anzeige->Fortschritt(stufe);
}

bool Ausgabelauf::Starten()
{
    // A second instance stops here, before the country settings, the configuration or any other
    // step below.
    if (!EinzelInstanzSichern())
        return false;
    LaenderEinstellungPruefen(1);
    if (!KonfigurationAnpassen())
        return false;
    if (m_anzeige)
        m_anzeige->StatusSetzen(QStringLiteral("Bitte einen Moment Geduld"));
    SystemDatumGueltig();
    // The start moment, not the moment of the output, is what the sun and moon displays use later.
    Ausgabedatum = platform::now();
    DatenOrdnerSetzen();
    SchreibschutzPruefen(Befehlszeile());
    StartVermerken();
    if (m_anzeige)
        m_anzeige->BefehleFreigeben();

    const QDateTime jetzt = platform::now();
    // Any answer other than Weiter (the user's "not today" or a run already today) ends the
    // process before letzte_Ausgabe is written, so a refused start leaves the recorded date alone.
    if (AusgabeHeutePruefen(Schalter.n, jetzt.date()) != Tagesregel::Weiter) {
        ProgrammSofortBeenden(0);
        return false;
    }
    // Recorded before the output itself, so a later start on the same day is refused by the rule
    // (unless "/n" or AusgabeNurEinmal is 0) even when this run ends early.
    LetzteAusgabeVermerken(jetzt);
    // DorvelAutoEnde defaults to "86400" seconds, so without the key a start at 09:00 gets its
    // automatic end at 09:00 the next day.
    EndeZeitpunkt = EndeZeitpunktBerechnen(
        jetzt, IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("DorvelAutoEnde"), QStringLiteral("86400")));
    // The seed is the whole seconds since midnight, e.g. 09:00:30 gives 32430; two starts within
    // the same second get the same seed.
    ZufallSaatSetzen(quint64(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    SpeicherName = SpeicherNameFuer(jetzt.date());
    if (m_anzeige)
        m_anzeige->Vorbereiten();
    // The pointer returns to default only once the whole start is through.
    platform::setMousePointer(platform::vbDefault);
    return true;
}

QString Ausgabelauf::SonnenzeitenBerechnen(const QDateTime &tag)
{
    // The sun settings are read on each call, so a change shows at the next call; with the display
    // off the window gets nothing and the output an empty sun text.
    const SonnenEinstellungen einstellungen = SonnenEinstellungen::lesen();
    if (!einstellungen.an)
        return QString();
    const Sonnenzeiten zeiten = SonnenzeitenRechnen(einstellungen, tag.date());
    const QString text = SonnenText(zeiten);
    if (m_anzeige)
        m_anzeige->SonneZeigen(zeiten, text, tag.date());
    return text;
}

bool Ausgabelauf::EndeFaellig(const QDateTime &jetzt) const
{
    // Before Starten has set EndeZeitpunkt it is invalid, and secsTo then gives 0, so the end is
    // never due.
    return EndeErreicht(jetzt, EndeZeitpunkt);
}

void Ausgabelauf::Ausgeben()
{
    // AusgabeErledigt keeps the output to once per run; m_laeuft turns away a call that arrives
    // while this one waits, e.g. a timer tick during a message box inside TermineAusgeben.
    if (AusgabeErledigt || m_laeuft)
        return;
    m_laeuft = true;
    if (m_anzeige) {
        m_anzeige->MondZeichnen();
        m_anzeige->StatusSetzen(QStringLiteral("Terminausgabe läuft..."));
    }
    TermineAusgeben();
    // A run without a window that is still here was ended by the day output.
    if (!m_anzeige) {
        m_laeuft = false;
        return;
    }
    // From here a window is attached, so the sentence of the day and the end mark are appended to
    // its text.
    ZufallsMeldung();
    m_anzeige->TextSetzen(m_anzeige->TextInhalt() + QStringLiteral("\r\n*** Ende ***\r\n"));
    // Marked done before the automatic print, so a tick during its pending events or its wait
    // finds the output finished and returns.
    AusgabeErledigt = true;
    m_laeuft = false;
    AutoDruckPruefen();
    // The "/p" print comes only after the automatic print check and its wait.
    if (Schalter.p)
        m_anzeige->Drucken();
}

void Ausgabelauf::TermineAusgeben()
{
    platform::setMousePointer(platform::vbHourglass);
    if (m_anzeige)
        m_anzeige->MondZeichnen();
    // The sun text is computed before the appointment file is read, so an attached window shows
    // the sun of Ausgabedatum even when the output then ends.
    const QString sonne = SonnenzeitenBerechnen(Ausgabedatum);

    // Reset first: every early return below leaves default sections and a count of 0.
    Abschnitte = Meldungsabschnitte();
    MeldungenAnzahl = 0;
    fortschritt(QStringLiteral("1a"));
    const AusgabeEinstellungen einstellungen = AusgabeEinstellungen::lesen();
    fortschritt(QStringLiteral("1b"));
    fortschritt(QStringLiteral("1c"));

    fortschritt(QStringLiteral("2"));
    const QString datei = TermineDatei();
    TermineDateiInhalt inhalt = TermineDateiLesen(datei);
    // Only Gelesen goes on; each other status ends the output after its own message.
    switch (inhalt.status) {
    case TermineDateiInhalt::Fehlt:
        KlangAusgeben(QStringLiteral("#SystemHand"));
        platform::MsgBox(QStringLiteral("Die Termindatei »") + datei +
                             QStringLiteral("« kann nicht gefunden werden.\r\n\r\nIst das Arbeitsverzeichnis richtig "
                                            "eingestellt?\r\n\r\nBeende jetzt die Terminausgabe."),
                         platform::vbOKOnly | platform::vbCritical, QStringLiteral("Dorvel, keine Termine gefunden"));
        sofortEnde();
        return;
    case TermineDateiInhalt::Unlesbar:
        // Reported once; then the output ends as it does without a file.
        FehlerMelden(inhalt.fehlerNummer, kKontext);
        sofortEnde();
        return;
    case TermineDateiInhalt::AlteVersion: {
        platform::setMousePointer(platform::vbDefault);
        KlangAusgeben(QStringLiteral("#SystemHand"));
        const int antwort = platform::MsgBox(
            QStringLiteral("Oh, die Termine stammen aus einer alten DOS-Version. Bitte zuerst das Programm "
                           "»DORVELIN« ausführen ... oder soll das Programm gleich gestartet werden?"),
            platform::vbYesNo | platform::vbExclamation, AlteVersionTitel(inhalt.version));
        // Yes starts the entry program from the program folder without a shell; either answer ends
        // the output.
        if (antwort == platform::vbYes) {
            const Programmaufruf aufruf = EingabeprogrammAufruf(ProgrammOrdner());
            platform::ProgrammStartenOhneShell(aufruf.programm, aufruf.argumente, ProgrammOrdner());
        }
        sofortEnde();
        return;
    }
    case TermineDateiInhalt::Gelesen:
        break;
    }

    fortschritt(QStringLiteral("3"));
    const QDateTime jetzt = platform::now();
    TermineFortschreiben(inhalt.termine, jetzt.date());
    // Stage 4 shows here only when there are appointments; the callback below shows it again each
    // time the day output calls it.
    if (!inhalt.termine.isEmpty())
        fortschritt(QStringLiteral("4"));
    const QStringList einzug = EinzugsTexteLesen(einstellungen, jetzt.date());
    // The callback passes each message and its origin to ProgrammstartAusMeldung with no parent
    // window and returns its answer to TagesausgabeBerechnen.
    const Tagesausgabe ausgabe =
        TagesausgabeBerechnen(inhalt.termine, jetzt, einstellungen, einzug, sonne,
                              [this](const QString &meldung, AtHerkunft herkunft) {
                                  fortschritt(QStringLiteral("4"));
                                  return ProgrammstartAusMeldung(meldung, nullptr, herkunft);
                              });
    Abschnitte = ausgabe.abschnitte;
    MeldungenAnzahl = ausgabe.meldungenAnzahl;
    fortschritt(QStringLiteral("5"));
    fortschritt(QStringLiteral("6"));

    // With no messages and the setting to end on nothing, the output ends before the export, so no
    // page is written for an empty day.
    if (MeldungenAnzahl == 0 && einstellungen.dorvelAusBeiNix) {
        sofortEnde();
        return;
    }

    // The export reads the sections, not the window text; a page generator that ends
    // after the export so never lays out a text that nobody sees.
    const ExportErgebnis export_ = TerminAusgabe_Export(Abschnitte);
    // Only an export that succeeded and set weiter to false ends here; a failed export always goes
    // on so its error can be reported.
    if (export_.fehlerNummer == 0 && !export_.weiter) {
        sofortEnde();
        return;
    }
    // The run goes on: a run without a window gets it now.
    if (!m_anzeige && FensterBeschaffen) {
        // The sun text is computed again for the new window, since the first call had no window to
        // show it in.
        m_anzeige = FensterBeschaffen(*this);
        if (m_anzeige)
            SonnenzeitenBerechnen(Ausgabedatum);
    }
    if (!m_anzeige) {
        // No window part to show the output in: the error is told and the run ends.
        if (export_.fehlerNummer != 0)
            FehlerMelden(export_.fehlerNummer, kKontext);
        sofortEnde();
        return;
    }
    m_anzeige->AusgabeZeigen(ausgabe.text());
    // An answer of 2 from the error box stops before the sound and before the window comes
    // forward; the output text is already shown.
    if (export_.fehlerNummer != 0 && FehlerMelden(export_.fehlerNummer, kKontext) == 2) {
        platform::setMousePointer(platform::vbDefault);
        return;
    }

    // The sound plays only when the setting is exactly "1".
    if (einstellungen.sound == u"1")
        KlangAusgeben(einstellungen.soundFile);
    m_anzeige->NachVorne();
    platform::setMousePointer(platform::vbDefault);
}

// Appends the sentence of the day to the output text.
void Ausgabelauf::ZufallsMeldung()
{
    const QString text = ::ZufallsMeldung();
    // An empty sentence leaves the output text as it is.
    if (!text.isEmpty())
        m_anzeige->TextSetzen(m_anzeige->TextInhalt() + text);
}

// Starts the entry program for the favourite printout on the days the user chose.
void Ausgabelauf::AutoDruckPruefen()
{
    // The caller's pointer is saved and put back after the check and the wait, whatever they set
    // in between.
    const int zeiger = platform::mousePointer();
    const bool gestartet = ::AutoDruckPruefen(platform::today(), [this] {
        m_anzeige->StatusSetzen(QStringLiteral("Auto-Print läuft..."));
        QCoreApplication::processEvents();
    });
    // Only a started entry program is followed by Warten(4); without a start there is no delay.
    if (gestartet)
        Warten(4);
    platform::setMousePointer(zeiger);
}
