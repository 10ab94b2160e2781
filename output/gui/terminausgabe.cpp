// The day output of the window: reads the appointment file, rolls it forward, computes
// the due messages and feed texts, shows them, exports them and brings the window up.
#include "output/gui/ausgabefenster.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "output/export.h"
#include "output/fortschreiben.h"
#include "rules/datenordner.h"
#include "rules/programmstart.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

const QString kKontext = QStringLiteral("Es ist ein Fehler bei der Terminausgabe aufgetreten.");

// Ends the process at once; false when a test handler let it return.
bool sofortEnde()
{
    ProgrammSofortBeenden(0);
    return false;
}

} // namespace

void Ausgabefenster::fortschritt(const QString &stufe)
{
    Text->setPlainText(QStringLiteral("Bitte einen Moment Geduld ... ") + stufe + QStringLiteral(" ..."));
}

void Ausgabefenster::TermineAusgeben()
{
    platform::setMousePointer(platform::vbHourglass);
    MondphaseZeichnen(Ausgabedatum);
    SonnenzeitenBerechnen(Ausgabedatum);

    m_abschnitte = Meldungsabschnitte();
    m_meldungenAnzahl = 0;
    fortschritt(QStringLiteral("1a"));
    const AusgabeEinstellungen einstellungen = AusgabeEinstellungen::lesen();
    fortschritt(QStringLiteral("1b"));
    fortschritt(QStringLiteral("1c"));

    fortschritt(QStringLiteral("2"));
    const QString datei = TermineDatei();
    TermineDateiInhalt inhalt = TermineDateiLesen(datei);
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
    if (!inhalt.termine.isEmpty())
        fortschritt(QStringLiteral("4"));
    const QStringList einzug = EinzugsTexteLesen(einstellungen, jetzt.date());
    const Tagesausgabe ausgabe =
        TagesausgabeBerechnen(inhalt.termine, jetzt, einstellungen, einzug, BezSonne->text(),
                              [this](const QString &meldung) {
                                  fortschritt(QStringLiteral("4"));
                                  return ProgrammstartAusMeldung(meldung);
                              });
    m_abschnitte = ausgabe.abschnitte;
    m_meldungenAnzahl = ausgabe.meldungenAnzahl;
    fortschritt(QStringLiteral("5"));
    fortschritt(QStringLiteral("6"));

    if (m_meldungenAnzahl == 0 && einstellungen.dorvelAusBeiNix) {
        sofortEnde();
        return;
    }

    // The export reads the sections, not the window text; a page generator that ends
    // after the export so never lays out a text that nobody sees.
    const ExportErgebnis export_ = TerminAusgabe_Export(m_abschnitte);
    if (export_.fehlerNummer == 0 && !export_.weiter) {
        sofortEnde();
        return;
    }
    if (!isVisible())
        show();
    TextSetzen(ausgabe.text());
    Text->moveCursor(QTextCursor::Start);
    if (export_.fehlerNummer != 0 && FehlerMelden(export_.fehlerNummer, kKontext) == 2) {
        platform::setMousePointer(platform::vbDefault);
        return;
    }

    if (einstellungen.sound == u"1")
        KlangAusgeben(einstellungen.soundFile);
    ZeitBringOnTop.start();
    platform::setMousePointer(platform::vbDefault);
}
