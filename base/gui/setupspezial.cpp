/*
 * Asks for one key line with a Help button, splits it with SetupSpezialFelder, writes the fourth
 * field as the value of the key that the first three name, and reports the old and the new value
 * with an offer to print that report. Prompt and report mark line breaks with "~", which crlf
 * turns into CR LF.
 */
#include "base/gui/setupspezial.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/einsatz.h"
#include "base/gui/drucker.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

namespace {

const QString kTitel = QStringLiteral("Setup spezial");

// Every tilde becomes CR LF, so a tilde inside the user's own input in the report becomes a break
// too.
QString crlf(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

void berichtDrucken(const QString &bericht)
{
    // Heading, blank line, date and two blank lines come first; then the report follows line by
    // line.
    QStringList zeilen;
    zeilen << QStringLiteral("Einstellung Spezial ") + QStringLiteral("Quendras-Dorvel") + QStringLiteral(" Version ")
            + VersionsAnzeige();
    zeilen << QString();
    zeilen << QStringLiteral("Datum ") + platform::now().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    zeilen << QString() << QString();
    zeilen << platform::splitLines(bericht);

    Drucker &d = Printer();
    d.DruckbefehlBeginnt();
    d.AuftragBenennen(QStringLiteral("SetupSpezial"));
    d.setFontSize(13);
    for (const QString &z : zeilen)
        d.Print(z);
    d.EndDoc();
    // The remaining lines were tried; a failing printer is still told once.
    d.FehlerMelden(QStringLiteral("Der Ausdruck der Einstellung ist fehlgeschlagen."));
}

} // namespace

bool SetupSpezial()
{
    const QString frage = crlf(QStringLiteral("Einige Einstellungen sind sehr exotisch oder nur für den Einsatz nach "
                                              "Absprache gedacht.~~Geben Sie jetzt den Schlüssel ein."));
    const QString eingabe = InputBoxMitHilfe(frage, kTitel, QString(), ProgrammOrdner() + QStringLiteral("/Dorvel.hlp"), 1009);
    // An empty answer ends here before anything is read or written.
    if (eingabe.isEmpty())
        return false;
    const QStringList felder = SetupSpezialFelder(eingabe);
    // value() gives an empty string for a missing index, so an input with fewer than three fields
    // also ends here with the message.
    if (felder.value(2).trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("Überprüfen Sie bitte noch einmal Ihre Eingabe »") + eingabe + QStringLiteral("«."),
                         platform::vbOKOnly | platform::vbCritical, kTitel);
        return false;
    }
    // The old value is read before the write so that the report can show both.
    const QString alt = IniLesen(felder[0], felder[1], felder[2], QString());
    // IniSchreiben returns the value as stored (blanks trimmed, line breaks as "**"), so the
    // report shows what the file now holds.
    const QString neu = IniSchreiben(felder[0], felder[1], felder[2], felder[3]);
    const QString bericht = crlf(QStringLiteral("Entsprechend Ihrer Eingabe~~»") + eingabe
                                 + QStringLiteral("«~~wurde der Wert von »") + alt + QStringLiteral("« in »") + neu
                                 + QStringLiteral("« geändert.~~"));
    // The second button (No) is the default; true is returned whether or not the report is
    // printed.
    const int antwort = platform::MsgBox(bericht + QStringLiteral("Wünschen Sie einen Ausdruck?"),
                                         platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2, kTitel);
    if (antwort == platform::vbYes)
        berichtDrucken(bericht);
    return true;
}
