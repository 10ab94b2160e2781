/*
 * Saves the output text to a file the user names. AusgabeSpeichern asks for a name, proposing the
 * last one, and turns it into a full path. It asks before replacing an existing file, writes
 * AusgabeDateiInhalt atomically and reports a failure through FehlerMelden. speicherName takes the
 * answer as soon as one is given, even when the replacement is declined or the write fails.
 */
#include "output/speichern.h"

#include "base/codec.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/paths.h"

#include <QFileInfo>

QByteArray AusgabeDateiInhalt(const QString &text)
{
    QString t = text;
    // CR LF is first turned into LF, so that existing pairs are not doubled by the next step:
    // "a\r\nb\nc" ends as "a\r\nb\r\nc\r\n".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\n', QStringLiteral("\r\n"));
    return platform::toCp1252(t + QStringLiteral("\r\n"));
}

bool AusgabeSpeichern(const QString &text, QString &speicherName)
{
    const QString titel = QStringLiteral("Meldungen speichern");
    const QString antwort = platform::InputBox(
        QStringLiteral("Unter welchem Namen sollen die Meldungen gespeichert werden?"), titel, speicherName);
    // An empty answer saves nothing and leaves speicherName unchanged.
    if (antwort.isEmpty())
        return false;
    speicherName = antwort;
    const QString kontext =
        QStringLiteral("Datei »") + antwort + QStringLiteral("« konnte leider nicht angelegt werden.");
    const QString pfad = platform::absoluteName(antwort);
    if (pfad.isEmpty()) {
        // A relative name and no current folder any more: nowhere to write.
        FehlerMelden(DateiFehlerNummer(antwort, true), kontext);
        return false;
    }
    const QFileInfo fi(pfad);
    // Only an existing file brings up the question; an existing folder of that name is left to the
    // write.
    if (fi.exists() && !fi.isDir()) {
        const int frage = platform::MsgBox(QStringLiteral("Die Datei »") + antwort +
                                               QStringLiteral("« gibt es schon.\r\n\r\nSoll sie ersetzt werden?"),
                                           platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2, titel);
        if (frage != platform::vbYes)
            return false;
    }
    if (!platform::writeFileAtomic(pfad, AusgabeDateiInhalt(text))) {
        // Here the error is taken from the full path; without a path it is taken from the typed
        // name.
        FehlerMelden(DateiFehlerNummer(pfad, true), kontext);
        return false;
    }
    return true;
}
