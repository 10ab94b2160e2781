/*
 * Reads the appointment file into a Termintabelle and writes it back. Loading reads the bytes and
 * splits them into Windows-1252 lines. TermineAuswerten sorts the lines by the header version and
 * converts the older column layout line by line. The loader then warns about the kinds it cannot
 * trust, fills the table and runs its expiry pass. Each warning that goes through nurLesenWarnen
 * sets the session's read-only flag, and TermineSpeichern checks that flag first, so it does not
 * overwrite a doubtful file. Saving runs the expiry pass again, makes a backup, moves expired
 * appointments into the archive, writes the file atomically, and takes the archive back when that
 * write fails.
 */
#include "entry/termindatei.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"
#include "rules/datenordner.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The two error headlines are function-local statics, built on first use and shared by every load
// report (here) and save report (below).
const QString &ladeFehler()
{
    static const QString t = QStringLiteral("Es ist ein Fehler beim Laden der Termine aufgetreten.");
    return t;
}

const QString &speicherFehler()
{
    static const QString t = QStringLiteral("Es ist ein Fehler beim Speichern der Termine aufgetreten.");
    return t;
}

// The classic run-time numbers for a faulty line of the expiry pass: a date that is no
// date is a type mismatch, a counter without its "}" an invalid argument.
int ablaufFehlerNummer(const AblaufErgebnis &r)
{
    // The choice rests on fehlerText alone: any '}' in it gives 5, anything else gives 13.
    return r.fehlerText.contains(u'}') ? 5 : 13;
}

void nurLesenWarnen(const QString &grund)
{
    // The read-only flag is set before the warning is shown, so from now on every TermineSpeichern
    // call of the session returns false without writing.
    NurLesenSetzen(true);
    platform::MsgBox(grund + QStringLiteral("~~Damit sie nicht überschrieben wird, werden die Termine in dieser "
                                            "Sitzung nur angezeigt und nicht gespeichert."),
                     platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Termine laden"));
}

// Days between two dates as a reporting code of the older layout.
QString abstandAusTagen(const QDate &termin, const QDate &grenze)
{
    // qAbs makes the direction irrelevant, so a start before the date and an end after it give the
    // same kind of code. Up to 999 days the count stays in days: 14 days give "14T". Above that it
    // becomes months of 30.5 days, truncated: 1200 days give 39.3 and so "39M".
    const qint64 tage = qAbs(grenze.daysTo(termin));
    if (tage > 999)
        return QString::number(qint64(double(tage) / 30.5)) + u'M';
    return QString::number(tage) + u'T';
}

} // namespace

QString OhneDatumText(const QStringList &zeilen)
{
    const qsizetype n = zeilen.size();
    QString text = n == 1 ? QStringLiteral("Eine Zeile der Termindatei hat kein gültiges Datum:~")
                          : QStringLiteral("%1 Zeilen der Termindatei haben kein gültiges Datum:~").arg(n);
    // At most the first ten lines are quoted, each in »«. With 12 lines, ten are quoted and "~..."
    // stands for the two left out.
    for (qsizetype i = 0; i < qMin<qsizetype>(n, 10); ++i)
        text += QStringLiteral("~»") + zeilen.at(i) + u'«';
    if (n > 10)
        text += QStringLiteral("~...");
    text += n == 1 ? QStringLiteral("~~Sie bleibt unverändert in der Datei, wird aber nicht gemeldet, bis Sie ihr ein "
                                    "Datum geben.")
                   : QStringLiteral("~~Sie bleiben unverändert in der Datei, werden aber nicht gemeldet, bis Sie "
                                    "ihnen ein Datum geben.");
    return text;
}

double TermineVersion(QStringView kopf)
{
    // TermineKopf is 11 characters, so the number starts at index 11. A header of 11 characters or
    // fewer gives 0, which TermineAuswerten counts as the current format.
    return kopf.size() > 11 ? Val(kopf.mid(11)) : 0.0;
}

QString AltversionTitel(double version)
{
    // The stored version is divided by 100 and shown with two decimals.
    return QStringLiteral("Dorvel ") + platform::formatNumber(version / 100.0, 2);
}

bool AltzeileWandeln(QStringView alt, QString &zeile, QString *meldungAus)
{
    // spalten takes 1-based columns as in the old layout. A column past the end gives an empty
    // string, and a field that runs past the end is cut short, so short lines still parse.
    auto spalten = [alt](qsizetype von, qsizetype breite) {
        return von - 1 < alt.size() ? alt.mid(von - 1, breite).toString() : QString();
    };
    // The message sits in columns 70 to 129, with its DOS umlauts converted. The copy for
    // meldungAus is taken before the later rewrites and loses its trailing spaces. It is set even
    // when the date below fails, so the rejection warning can quote it.
    QString meldung = DosUmlauteWandeln(spalten(70, 60));
    if (meldungAus) {
        QString m = meldung;
        while (m.endsWith(u' '))
            m.chop(1);
        *meldungAus = m;
    }
    const QString datumText = spalten(1, 10);
    QDate datum;
    // Columns 1-10 must parse as a date; otherwise the line is rejected and zeile is left
    // untouched.
    if (!platform::parseDate(datumText, datum))
        return false;
    QDate ab, bis;
    // When the reporting start (columns 12-21) or end (columns 23-32) does not parse, it falls
    // back to the appointment date, which abstandAusTagen turns into "0T".
    if (!platform::parseDate(spalten(12, 10), ab))
        ab = datum;
    if (!platform::parseDate(spalten(23, 10), bis))
        bis = datum;

    // The filter sits in columns 46-53. A leading '%' keeps only the next character and adds "0%",
    // so "%5" becomes "50%".
    QString filter = spalten(46, 8);
    while (filter.endsWith(u' '))
        filter.chop(1);
    if (filter.startsWith(u'%'))
        filter = filter.mid(1, 1) + QStringLiteral("0%");
    // Only one separator is swapped: the first comma becomes a semicolon, or, when there is no
    // comma, the first semicolon becomes a comma. For example, "A,B" gives "A;B".
    const qsizetype komma = filter.indexOf(u',');
    if (komma >= 0) {
        filter[komma] = u';';
    } else {
        const qsizetype semikolon = filter.indexOf(u';');
        if (semikolon >= 0)
            filter[semikolon] = u',';
    }

    if (meldung.startsWith(u'@') || meldung.startsWith(u'#'))
        meldung.prepend(QStringLiteral("???"));
    // The codes are tried in this order on the upper-case copy, and only the first one found is
    // rewritten. From its position p, five characters are dropped, the next ten are wrapped as
    // "{Diff:...}", and the text from p+15 on follows.
    static const char16_t *const codes[] = {u"..XX", u"..XY", u"..TA", u"..WO", u"..MO", u"..JA"};
    const QString gross = GrossText(meldung);
    for (const char16_t *code : codes) {
        const qsizetype p = gross.indexOf(QString::fromUtf16(code));
        if (p >= 0) {
            meldung = meldung.left(p) + QStringLiteral("{Diff:") + meldung.mid(p + 5, 10) + u'}'
                      + meldung.mid(p + 15);
            break;
        }
    }

    // The fields are merged into a blank line, as TerminHinzufuegen also does for a new
    // appointment. The cycle comes from columns 33-34 and the address from columns 54-58.
    Termineingaben e;
    e.datum = platform::dateText(datum);
    e.von = abstandAusTagen(datum, ab);
    e.bis = abstandAusTagen(datum, bis);
    e.filter = filter;
    e.zyklus = spalten(33, 2);
    e.adresse = spalten(54, 5);
    e.meldung = meldung;
    zeile = TerminzeileUebernehmen(e, QStringView(u" "));
    return true;
}

TermineGelesen TermineAuswerten(const QStringList &dateiZeilen)
{
    TermineGelesen g;
    // An empty list gives art Aktuell, version 0 and no lines.
    if (dateiZeilen.isEmpty())
        return g;
    const QString &kopf = dateiZeilen.first();
    qsizetype start = 1;
    // Only the first ten characters of TermineKopf ("..Dorvelin" without its space) are compared,
    // ignoring case. Without a header, the first line is read as an appointment too, so reading
    // starts at index 0.
    if (!kopf.startsWith(QStringView(TermineKopf).first(10), Qt::CaseInsensitive)) {
        g.art = Dateiart::OhneKopf;
        start = 0;
    } else {
        g.version = TermineVersion(kopf);
        const double v = g.version;
        // The ranges leave a gap: a version such as 3.485 is Unbekannt. Anything below 1,
        // including the 0 of a missing number, counts as current.
        if (v >= 1 && v <= 3.48)
            g.art = Dateiart::DosVersion;
        else if (v >= 3.49 && v <= 3.99)
            g.art = Dateiart::AltesLayout;
        else if (v >= 4 || v < 1)
            g.art = Dateiart::Aktuell;
        else
            g.art = Dateiart::Unbekannt;
    }

    // For these two kinds zeilen stays empty, so TermineLaden fills the table with nothing and
    // ListenPruefen puts in the placeholder.
    if (g.art == Dateiart::DosVersion || g.art == Dateiart::Unbekannt)
        return g;
    g.zeilen.reserve(dateiZeilen.size() - start);
    if (g.art == Dateiart::AltesLayout) {
        // Empty lines are skipped. A line whose date fails is left out, and a warning with its
        // first ten characters and converted message takes its place.
        for (qsizetype i = start; i < dateiZeilen.size(); ++i) {
            const QString &alt = dateiZeilen.at(i);
            if (alt.isEmpty())
                continue;
            QString zeile, meldung;
            if (AltzeileWandeln(alt, zeile, &meldung))
                g.zeilen.append(zeile);
            else
                g.abgelehnt.append(QStringLiteral("Der Termin »") + alt.left(10) + u' ' + meldung
                                   + QStringLiteral("« enthält ein ungültiges Datum und wird nicht übernommen!"));
        }
        return g;
    }
    // Current format: a line equal to the one taken before it is a duplicate; empty
    // lines hold no appointment.
    const QString *vorige = nullptr;
    for (qsizetype i = start; i < dateiZeilen.size(); ++i) {
        const QString &z = dateiZeilen.at(i);
        if (z.isEmpty())
            continue;
        // Only neighbours are compared, and skipped empty lines don't break the chain: "A", "",
        // "A", "B", "A" keeps A, B, A and counts one duplicate. vorige points into dateiZeilen,
        // which does not change during the loop.
        if (vorige && *vorige == z) {
            ++g.doppelte;
            continue;
        }
        g.zeilen.append(z);
        vorige = &z;
    }
    return g;
}

QByteArray TermineDateiInhalt(const QStringList &zeilen, const QString &versionsText)
{
    QStringList alle;
    alle.reserve(zeilen.size() + 1);
    // The header is TermineKopf, with its trailing space, followed directly by the version text;
    // the lines follow unchanged.
    alle.append(QString::fromUtf16(TermineKopf) + versionsText);
    alle.append(zeilen);
    return platform::joinCrLf(alle);
}

QString DosDateiAufbewahrungsname(const QString &pfad)
{
    // completeBaseName drops only the last suffix, so "Dorvel.Dvl" keeps "Dorvel" and ".Dvl". A
    // file without a suffix gets no dot.
    const QFileInfo fi(pfad);
    const QString ordner = fi.absolutePath();
    const QString basis = fi.completeBaseName();
    const QString endung = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    // Counts up until a name is free: the first try has no number, the second is "-DOS2", and so
    // on, with no upper bound.
    for (int n = 1;; ++n) {
        const QString name = basis + QStringLiteral("-DOS") + (n > 1 ? QString::number(n) : QString()) + endung;
        const QString voll = ordner + u'/' + name;
        if (!platform::existsCI(voll))
            return voll;
    }
}

LadeAusgang TermineLaden(Termintabelle &tabelle, const QString &pfadVorgabe)
{
    // An empty path means TermineDatei. The hourglass set here is reset by verlassen on each
    // return that goes through it.
    const QString pfad = platform::resolve(pfadVorgabe.isEmpty() ? TermineDatei() : pfadVorgabe);
    platform::setMousePointer(platform::vbHourglass);
    tabelle.statusMelden(QStringLiteral("Termine laden..."));
    auto verlassen = [&tabelle]() {
        platform::setMousePointer(platform::vbDefault);
        return LadeAusgang::Geladen;
    };

    QByteArray bytes;
    TermineGelesen g;
    // Only a file that exists but could not be read switches to read-only. When the report answers
    // 2, the load stops here and leaves the table as it was, without the expiry pass. Any other
    // answer goes on with an empty g, which empties the table.
    if (!platform::readFile(pfad, bytes)) {
        const bool vorhanden = QFileInfo::exists(pfad);
        const int antwort = FehlerMelden(DateiFehlerNummer(pfad, false), ladeFehler());
        if (vorhanden)
            nurLesenWarnen(QStringLiteral("Die Termindatei »%1« konnte nicht vollständig gelesen werden.").arg(pfad));
        if (antwort == 2)
            return verlassen();
    } else if (bytes.isEmpty()) {
        // The header cannot be read; the version counts as 0 and nothing is read.
        if (FehlerMelden(62, ladeFehler()) == 2)
            return verlassen();
    } else {
        g = TermineAuswerten(platform::linesFromCp1252(bytes));
        switch (g.art) {
        case Dateiart::DosVersion: {
            platform::setMousePointer(platform::vbDefault);
            KlangAusgeben(QStringLiteral("#SystemExclamation"));
            // The keep name is worked out before asking, so the question can show it. Declining
            // ends the program through Beenden. Accepting leaves g.zeilen empty, so the table
            // starts empty and the next save replaces the old file.
            const QString aufbewahrt = DosDateiAufbewahrungsname(pfad);
            const int antwort = platform::MsgBox(
                QStringLiteral("Oh, die Termine stammen aus einer ziemlich alten DOS-Version. Wenden Sie sich bitte "
                               "an den Programmautor, wenn die alten Termine konvertiert werden sollen. Soll eine neue "
                               "(leere) Terminliste erstellt werden?")
                    + QStringLiteral("~~Die bisherige Datei bleibt dann als »%1« erhalten.")
                          .arg(QFileInfo(aufbewahrt).fileName()),
                platform::vbYesNo | platform::vbExclamation, AltversionTitel(g.version));
            if (antwort != platform::vbYes)
                return LadeAusgang::Beenden;
            // When the copy fails, read-only mode stops the next save from overwriting the DOS
            // file, which then has no kept copy.
            if (!QFile::copy(pfad, aufbewahrt)) {
                FehlerMelden(DateiFehlerNummer(aufbewahrt, true), ladeFehler());
                nurLesenWarnen(QStringLiteral("Die alte Termindatei »%1« konnte nicht als »%2« aufbewahrt werden.")
                                   .arg(pfad, aufbewahrt));
            }
            platform::setMousePointer(platform::vbHourglass);
            break;
        }
        case Dateiart::AltesLayout:
            // Each rejected line gets its own sound and message box, one after the other; the
            // converted lines are loaded as usual.
            for (const QString &warnung : g.abgelehnt) {
                KlangAusgeben(QStringLiteral("#SystemExclamation"));
                platform::MsgBox(warnung, platform::vbOKOnly | platform::vbExclamation, AltversionTitel(g.version));
            }
            break;
        case Dateiart::Unbekannt:
            // The version shown is read again from the raw first line and trimmed, rather than
            // taken from the parsed number.
            nurLesenWarnen(QStringLiteral("Die Termindatei »%1« hat die unbekannte Version %2.")
                               .arg(pfad, QStringView(platform::splitLines(platform::fromCp1252(bytes)).value(0))
                                              .mid(11).trimmed().toString()));
            break;
        case Dateiart::OhneKopf:
            nurLesenWarnen(QStringLiteral("Die Datei »%1« beginnt nicht mit der Kennung »..Dorvelin« und ist "
                                          "vielleicht keine Termindatei.")
                               .arg(pfad));
            break;
        case Dateiart::Aktuell:
            break;
        }
    }

    // The selection is -1 before the reset. ListenPruefen then clamps it to 0 and adds the
    // placeholder when the file gave no lines.
    tabelle.setAktuell(-1);
    tabelle.alleSetzen(std::move(g.zeilen));
    tabelle.ListenPruefen();
    // The pass on today's date collects expired appointments into the table's vorgemerkt list,
    // which TermineSpeichern later archives. A failed pass is reported with the number from
    // ablaufFehlerNummer, and answer 2 stops the load here.
    const AblaufErgebnis r = tabelle.AbgelaufeneVerarbeiten(platform::today());
    if (!r.ok && FehlerMelden(ablaufFehlerNummer(r), ladeFehler()) == 2)
        return verlassen();
    if (!r.ohneDatum.isEmpty()) {
        // Told once per start; the lines stay in the file as they are.
        platform::setMousePointer(platform::vbDefault);
        KlangAusgeben(QStringLiteral("#SystemExclamation"));
        platform::MsgBox(OhneDatumText(r.ohneDatum), platform::vbOKOnly | platform::vbExclamation,
                         QStringLiteral("Termine laden"));
        platform::setMousePointer(platform::vbHourglass);
    }
    // The selection goes back to the first line, replacing the one the pass chose.
    tabelle.setAktuell(0);
    // The table just loaded counts as saved, also when the load converted it, dropped
    // repeated lines or rolled lines forward: the next save writes what changed.
    tabelle.setUngespeichert(false);
    tabelle.statusMelden(QStringLiteral("Bereit"));
    return verlassen();
}

namespace {

bool dateiSchreiben(const Termintabelle &tabelle, const QString &pfad)
{
    // An empty stored version text is replaced by VersionErmitteln before writing.
    const QString version = VersionsText().isEmpty() ? VersionErmitteln() : VersionsText();
    return platform::writeFileAtomic(pfad, TermineDateiInhalt(tabelle.zeilen(), version));
}

bool speichernMisslungen(Termintabelle &tabelle, const QString &pfad)
{
    // The common end of a failed write: report, speicherFehler flag, status text, normal pointer,
    // and false as the result.
    FehlerMelden(DateiFehlerNummer(pfad, true), speicherFehler());
    tabelle.setSpeicherFehler(true);
    tabelle.statusMelden(QStringLiteral("Termine nicht gespeichert!"));
    platform::setMousePointer(platform::vbDefault);
    return false;
}

} // namespace

bool TermineSpeichern(Termintabelle &tabelle, const QString &pfadVorgabe)
{
    // In read-only mode nothing is touched: no expiry pass, no backup, no archive.
    if (NurLesen())
        return false;
    const QString pfad = platform::resolve(pfadVorgabe.isEmpty() ? TermineDatei() : pfadVorgabe);
    platform::setMousePointer(platform::vbHourglass);
    // The same pass as at load runs again, so appointments that expired while the program was open
    // leave the table before it is written. Answer 2 to its error aborts the save with the error
    // flag set.
    tabelle.ListenPruefen();
    const AblaufErgebnis r = tabelle.AbgelaufeneVerarbeiten(platform::today());
    if (!r.ok && FehlerMelden(ablaufFehlerNummer(r), speicherFehler()) == 2) {
        tabelle.setSpeicherFehler(true);
        tabelle.statusMelden(QStringLiteral("Termine nicht gespeichert!"));
        platform::setMousePointer(platform::vbDefault);
        return false;
    }
    tabelle.statusMelden(QStringLiteral("Termine speichern..."));

    // The backup of the file as it was; the new file replaces the old one only when it is
    // complete, so the old file and its backup survive a failed write.
    if (!SicherungAnlegen(pfad, 1)
        && FehlerMelden(DateiFehlerNummer(Sicherungskopie(pfad), true), speicherFehler()) == 2) {
        tabelle.setSpeicherFehler(true);
        tabelle.statusMelden(QStringLiteral("Termine nicht gespeichert!"));
        platform::setMousePointer(platform::vbDefault);
        return false;
    }
    // Pending events run here, so the window can repaint between the backup and the archive and
    // file writes.
    QCoreApplication::processEvents();

    // The expired appointments go into the archive before the file without them replaces
    // the old one, and the archive takes them back when the file cannot be written: each of
    // them is always in the file or in the archive, whichever write fails.
    QList<AbgelaufenerTermin> &vorgemerkt = tabelle.vorgemerkt();
    const QString altDatei = AltDatei();
    // The archive's existence and size are taken before appending. A failed file write can then
    // cut it back to exactly that size, or remove it if it did not exist before.
    const QFileInfo archivVorher(altDatei);
    const bool archivDa = archivVorher.exists();
    const qint64 archivGroesse = archivVorher.size();
    bool archiviert = false;
    QString archivFehler;
    if (!vorgemerkt.isEmpty()) {
        archiviert = AbgelaufeneAnhaengen(vorgemerkt, altDatei, &archivFehler);
        if (!archiviert) {
            // A failure without a reason still gets a text, because a non-empty archivFehler is
            // what triggers the notice after a successful write.
            if (archivFehler.isEmpty())
                archivFehler = QStringLiteral("Die Datei kann nicht geschrieben werden.");
            QStringList zeilen = tabelle.zeilen();
            QList<AbgelaufenerTermin> geloescht;
            for (const AbgelaufenerTermin &t : vorgemerkt) {
                // Lines the user deleted stay deleted; their copy waits for the next save.
                if (t.geloescht)
                    geloescht.append(t);
                else
                    zeilen.append(t.zeile);
            }
            // vorgemerkt refers to the table's own list, so only the deleted lines stay pending.
            // archiviert stays false, so they are not cleared below.
            vorgemerkt = geloescht;
            const QString vorher = tabelle.zeile(tabelle.aktuell());
            // The returned lines are sorted back in by date, and the selection is found again by
            // the key of the line that was current. The table is marked unsaved because its
            // content grew.
            NachDatumOrdnen(zeilen);
            tabelle.alleSetzen(std::move(zeilen));
            tabelle.setAktuell(NeuauswahlIndex(tabelle.zeilen(), NeuauswahlSchluessel(vorher)));
            tabelle.setUngespeichert(true);
        }
    }

    if (!dateiSchreiben(tabelle, pfad)) {
        // The old file still holds the expired appointments: the archive gives them back
        // and they wait for the next save.
        if (archiviert) {
            // resize truncates the archive back to its old size, dropping just the appended
            // appointments; a file that was not there before is removed.
            if (archivDa) {
                QFile archiv(altDatei);
                archiv.resize(archivGroesse);
            } else {
                QFile::remove(altDatei);
            }
        }
        return speichernMisslungen(tabelle, pfad);
    }

    if (!archivFehler.isEmpty()) {
        // Told only now: a save that failed as a whole is reported once, as such.
        platform::MsgBox(QStringLiteral("Die abgelaufenen Termine konnten nicht im Archiv »%1« gesichert werden.~%2~~"
                                        "Sie bleiben in der Termindatei und werden beim nächsten Speichern "
                                        "wieder archiviert.")
                             .arg(altDatei, archivFehler),
                         platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Abgelaufene Termine"));
    }
    // The feed file gets the appointments only after the file is written. vorgemerkt is emptied
    // whether that succeeds or not, since the archive already holds them.
    if (archiviert) {
        QString grund;
        const bool einzugOk = AbgelaufeneEinzugEintragen(vorgemerkt, EinmaligDatei(), &grund);
        vorgemerkt.clear();
        if (!einzugOk)
            platform::MsgBox(QStringLiteral("Die abgelaufenen Termine sind im Archiv »%1« gesichert, aber nicht "
                                            "in der Einzugsdatei.~%2")
                                 .arg(altDatei, grund),
                             platform::vbOKOnly | platform::vbExclamation, QStringLiteral("Abgelaufene Termine"));
    }

    // The change notice OLneu is set to 1 in the settings; then both flags are cleared, ending any
    // earlier failed state.
    IniSchreiben(QString(), QString(), QStringLiteral("OLneu"), QStringLiteral("1"));
    tabelle.setUngespeichert(false);
    tabelle.setSpeicherFehler(false);
    tabelle.statusMelden(QStringLiteral("Bereit"));
    platform::setMousePointer(platform::vbDefault);
    return true;
}
