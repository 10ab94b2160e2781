/*
 * Starts the entry program from the output program and decides the automatic print. Each start
 * goes through eingabeprogrammAufrufen, which checks that the file exists and is executable and
 * then starts it by its absolute path without a shell, in the program folder; a failure is
 * reported by startFehler with a reason text. AutoDruckPruefen writes today as the last print
 * before the start and gives the old date back when the start fails.
 */
#include "output/eingabestart.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/datumstexte.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/text.h"
#include "output/ausgabestart.h"
#include "rules/programmstart.h"

#include <QFileInfo>

namespace {

const QString kDorvel = QStringLiteral("Dorvel");

// The program file of a start, or "" with the reason when it cannot be run.
QString startbar(const QString &programm, QString &grund)
{
    const QFileInfo fi(programm);
    // Checked in this order, so the message names the first reason: a missing file before one that
    // cannot be run.
    if (!fi.isFile()) {
        grund = QStringLiteral("wurde nicht gefunden");
        return QString();
    }
    if (!fi.isExecutable()) {
        grund = QStringLiteral("ist nicht ausführbar");
        return QString();
    }
    return fi.absoluteFilePath();
}

bool eingabeprogrammAufrufen(const Programmaufruf &aufruf, QString &grund)
{
    const QString datei = startbar(aufruf.programm, grund);
    if (datei.isEmpty())
        return false;
    if (!platform::ProgrammStartenOhneShell(datei, aufruf.argumente, ProgrammOrdner())) {
        grund = QStringLiteral("konnte nicht gestartet werden");
        return false;
    }
    return true;
}

void startFehler(const QString &einleitung, const QString &programm, const QString &grund, const QString &titel)
{
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    platform::MsgBox(einleitung + QStringLiteral("\r\n\r\nDas Programm »") + programm + QStringLiteral("« ") + grund +
                         u'.',
                     platform::vbOKOnly | platform::vbExclamation, titel);
}

} // namespace

// E.g. a Monday on the 7th: dayOfWeek 1 gives 1 % 7 + 1 = 2, the second day counted from Sunday,
// and the key is "07 " plus that name; Sunday's 7 gives 1.
QString AutoDruckTagesSchluessel(const QDate &tag)
{
    // WochentagMonatName counts the week from Sunday (1).
    return QStringLiteral("%1 ").arg(tag.day(), 2, 10, QLatin1Char('0')) +
           WochentagMonatName(tag.dayOfWeek() % 7 + 1, QStringLiteral("wt"));
}

bool AutoDruckRegelPasst(const QString &regel, const QDate &tag)
{
    const QString schluessel = KleinText(AutoDruckTagesSchluessel(tag));
    bool passt = false;
    // The appended comma splits the last item off like the others; empty items match nothing.
    const QStringList eintraege = (regel + u',').split(u',');
    for (QString eintrag : eintraege) {
        eintrag = eintrag.trimmed();
        // A positive number becomes a two-digit day rounded half away from zero, e.g. "7" and
        // "6.5" both give "07", found at the start of the key; other text is looked for anywhere
        // in the lowercased key.
        const double v = Val(eintrag);
        if (v > 0)
            eintrag = QStringLiteral("%1").arg(platform::ganzeZahl<qint64>(platform::roundHalfAway(v)), 2, 10, QLatin1Char('0'));
        if (!eintrag.isEmpty() && schluessel.contains(KleinText(eintrag)))
            passt = true;
    }
    return passt;
}

bool AutoDruckFaellig(const QString &regel, const QString &zuletzt, const QDate &heute)
{
    if (!AutoDruckRegelPasst(regel, heute))
        return false;
    const QString heuteText = platform::dateText(heute);
    QDate d;
    // A last date that does not parse counts as today, so it holds the print back instead of
    // repeating it.
    const QString letzte = platform::parseDate(zuletzt, d) ? zuletzt : heuteText;
    return letzte != heuteText;
}

bool AutoDruckPruefen(const QDate &heute, const std::function<void()> &vorDemStart)
{
    const int zeiger = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);
    const auto zurueck = [zeiger] { platform::setMousePointer(zeiger); };
    // The default last date 01.01.1970 lets a matching rule fire the first time.
    const QString regel = IniLesen(QString(), kDorvel, QStringLiteral("TerminAutoPrint2"), QStringLiteral("-"));
    const QString zuletzt =
        IniLesen(QString(), kDorvel, QStringLiteral("AutoPrintZuletzt"), QStringLiteral("01.01.1970"));
    if (!AutoDruckFaellig(regel, zuletzt, heute)) {
        zurueck();
        return false;
    }
    if (vorDemStart)
        vorDemStart();
    // Written before the start, so a check during it already finds today; the failure branch puts
    // the old value back.
    IniSchreiben(QString(), kDorvel, QStringLiteral("AutoPrintZuletzt"), platform::dateText(heute));
    Programmaufruf aufruf = EingabeprogrammAufruf(ProgrammOrdner());
    aufruf.argumente << QStringLiteral("/autoprint");
    QString grund;
    const bool gestartet = eingabeprogrammAufrufen(aufruf, grund);
    if (!gestartet) {
        // Today stays open for the print that did not happen.
        IniSchreiben(QString(), kDorvel, QStringLiteral("AutoPrintZuletzt"), zuletzt);
        // The pointer is restored before the message, so the box is not shown under the hourglass.
        zurueck();
        startFehler(QStringLiteral("Der automatische Ausdruck konnte nicht gestartet werden."), aufruf.programm,
                    grund, QStringLiteral("Dorvel, Auto-Print"));
    }
    zurueck();
    return gestartet;
}

bool EingabeprogrammStarten(const QString &geheZuText)
{
    const Programmaufruf aufruf = EingabeprogrammAufruf(ProgrammOrdner(), geheZuText);
    QString grund;
    if (eingabeprogrammAufrufen(aufruf, grund))
        return true;
    platform::setMousePointer(platform::vbDefault);
    startFehler(QStringLiteral("Die Termineingabe konnte nicht gestartet werden."), aufruf.programm, grund,
                QStringLiteral("Termineingabe starten"));
    return false;
}

Doppelklick VerweisDoppelklick(const QString &auswahl)
{
    // Only a text VerweisArt takes as a file is tested as a program; any other kind, and a file
    // that cannot be run, goes to VerweisOeffnen.
    const QString t = auswahl.trimmed();
    if (t.isEmpty())
        return Doppelklick::KeinVerweis;
    if (VerweisArt(t) == VerweisDatei) {
        const QFileInfo fi(platform::resolve(platform::slashes(t)));
        if (fi.isFile() && fi.isExecutable()) {
            KlangAusgeben(QStringLiteral("#SystemQuestion"));
            // No is the default button, so a box answered by its default refuses the start.
            const int antwort = platform::MsgBox(QStringLiteral("Soll das Programm »") + t +
                                                     QStringLiteral("« gestartet werden?"),
                                                 platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                                                 QStringLiteral("Dorvel Programmstart"));
            if (antwort != platform::vbYes)
                return Doppelklick::Abgelehnt;
            // A failed start is reported, yet the result stays Geoeffnet, so the caller does not
            // start the entry program in its place.
            if (!platform::ProgrammStartenOhneShell(fi.absoluteFilePath(), {}, fi.absolutePath()))
                startFehler(QStringLiteral("Der Verweis konnte nicht geöffnet werden."), t,
                            QStringLiteral("konnte nicht gestartet werden"), QStringLiteral("Dorvel Programmstart"));
            return Doppelklick::Geoeffnet;
        }
    }
    return VerweisOeffnen(t) ? Doppelklick::Geoeffnet : Doppelklick::KeinVerweis;
}
