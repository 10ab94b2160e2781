// The commands on the current entry and on the table: undo, preview, delete, new, copy,
// the sort by message and the text search.
#include "base/clock.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/programm.h"
#include "base/text.h"
#include "entry/gui/hauptfenster.h"
#include "entry/listenbefehle.h"
#include "rules/datum.h"
#include "rules/formeln.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>

namespace {

// The QPlainTextEdit text uses "\n" line breaks; the formula and preview helpers here get them as
// CR LF.
QString meldungsfeldText(const QPlainTextEdit *feld)
{
    QString text = feld->toPlainText();
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

// Adding is refused only once the table holds more than TerminGrenze entries; at exactly
// TerminGrenze one more is still allowed. The warning is shown before returning true.
bool grenzeErreicht(const Termintabelle &tabelle)
{
    if (tabelle.anzahl() <= TerminGrenze)
        return false;
    platform::MsgBox(QStringLiteral("Die maximale Anzahl der möglichen Termine ist leider erreicht. Versuchen Sie "
                                    "nicht mehr benötigte Termine zu löschen."),
                     platform::vbExclamation | platform::vbOKOnly, QString());
    return true;
}

} // namespace

// The current line equal to UndoZeile means there is nothing to restore.
bool Main::UndoMoeglich() const
{
    return m_tabelle->zeile(m_tabelle->aktuell()) != UndoZeile;
}

// Enables the undo action only while UndoMoeglich holds; without an action named mnuUndo nothing
// happens.
void Main::PulTermin_Click()
{
    if (QAction *a = findChild<QAction *>(QStringLiteral("mnuUndo")))
        a->setEnabled(UndoMoeglich());
}

// Swaps the current line with the saved one. Example: if the table holds "A" and UndoZeile is "B",
// the table shows "B" and UndoZeile becomes "A". A current index outside the table does nothing.
void Main::mnuUndo_Click()
{
    const int aktuell = m_tabelle->aktuell();
    if (aktuell < 0 || aktuell >= m_tabelle->anzahl())
        return;
    const QString zeile = m_tabelle->zeile(aktuell);
    const QString anzeige = m_tabelle->anzeige(aktuell);
    // The write is skipped when the lines are already equal.
    if (zeile != UndoZeile)
        m_tabelle->zeileSetzen(aktuell, UndoZeile);
    TerminAnzeigen();
    // A second undo brings the changes back.
    UndoZeile = zeile;
    UndoAnzeige = anzeige;
}

void Main::mnuTerminVorschauen_Click()
{
    // The second expansion needs a date in the date field.
    if (!platform::toDate(STDatum->text()).isValid())
        datumsfeldSicherstellen();
    // The hourglass covers both formula evaluations inside VorschauText.
    platform::setMousePointer(platform::vbHourglass);
    QString text = VorschauText(meldungsfeldText(STMeldung), platform::today(), STDatum->text());
    platform::setMousePointer(platform::vbDefault);
    // VorschauText marks line breaks with "~"; the message box needs real CR LF.
    text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
    platform::MsgBox(text, platform::vbInformation | platform::vbOKOnly, VorschauTitel(STDatum->text()));
}

void Main::PulAusschneiden_Click()
{
    const int aktuell = m_tabelle->aktuell();
    if (aktuell < 0 || aktuell >= m_tabelle->anzahl())
        return;
    // The question is asked only when BestätigeLöschen is nonzero (default 1), and it shows the
    // message as it reads today. Any answer other than Yes keeps the entry.
    if (Val(IniLesen(QString(), QString(), QStringLiteral("BestätigeLöschen"), QStringLiteral("1"))) != 0) {
        KlangAusgeben(QStringLiteral("#SystemQuestion"));
        const QString heute = FormelnAuswerten(meldungsfeldText(STMeldung), platform::today(), STDatum->text());
        if (platform::MsgBox(LoeschFrageText(heute), platform::vbYesNo | platform::vbQuestion,
                             QStringLiteral("Termin löschen?"))
            != platform::vbYes)
            return;
    }
    const QString zeile = m_tabelle->zeile(aktuell);
    // Any value other than "0" turns archiving of deleted entries on.
    if (IniLesen(QString(), QString(), QStringLiteral("SpeicherAlleGelöschten"), QStringLiteral("0"))
        != QLatin1String("0")) {
        // The copy reaches the archive with the save that removes the line from the file.
        const QString datum = SortierTextAlsDatum(zeile.left(8));
        if (ZeileHatDatum(zeile)) {
            AbgelaufenerTermin t{datum, TerminMeldungRoh(zeile).toString(), zeile};
            t.geloescht = true;
            m_tabelle->vorgemerkt().append(t);
        }
    }
    // m_auswahlSperre stays raised for the whole removal and is lowered before AuswahlSetzen runs.
    m_auswahlSperre = true;
    m_tabelle->entfernen(aktuell);
    // The entry that followed becomes current; after the last one, the new last one.
    m_tabelle->setAktuell(aktuell);
    m_tabelle->ListenPruefen();
    m_auswahlSperre = false;
    TerminAnzeigen();
    AuswahlSetzen(m_tabelle->aktuell());
}

void Main::PulEingeben_Click()
{
    if (grenzeErreicht(*m_tabelle))
        return;
    // The presets are read before the placeholder line changes the table.
    const Termineingaben e = NeuVorgaben(platform::today(), NeuVorgabe);
    m_auswahlSperre = true;
    // A one-blank placeholder is appended, made current and then filled by TerminUebernehmen with
    // the presets.
    m_tabelle->anhaengen(QStringLiteral(" "));
    m_tabelle->setAktuell(m_tabelle->anzahl() - 1);
    m_tabelle->TerminUebernehmen(e);
    m_auswahlSperre = false;
    AuswahlSetzen(m_tabelle->aktuell());
    STMeldung->selectAll();
    STDatum->setFocus(Qt::OtherFocusReason);
    // Without a proposal, the date field keeps focus and, when Neu2MonBlatt is "1" (the default),
    // STDatum_DblClick runs. With a proposal, the message gets focus and the proposal is cleared,
    // so the next new entry uses only the presets.
    if (NeuVorgabe.isEmpty()) {
        if (IniLesen(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("1")) == QLatin1String("1"))
            STDatum_DblClick();
        return;
    }
    STMeldung->setFocus(Qt::OtherFocusReason);
    STMeldung->selectAll();
    NeuVorgabe.clear();
}

void Main::PulKopieren_Click()
{
    if (grenzeErreicht(*m_tabelle))
        return;
    // The current line is copied verbatim and appended at the end of the table, and the copy
    // becomes current.
    const QString zeile = m_tabelle->zeile(m_tabelle->aktuell());
    m_auswahlSperre = true;
    m_tabelle->anhaengen(zeile);
    m_tabelle->setAktuell(m_tabelle->anzahl() - 1);
    m_auswahlSperre = false;
    TerminAnzeigen();
    AuswahlSetzen(m_tabelle->aktuell());
    STDatum->setFocus(Qt::OtherFocusReason);
    // The copy gets its own date.
    if (IniLesen(QString(), QString(), QStringLiteral("Neu2MonBlatt"), QStringLiteral("1")) == QLatin1String("1"))
        STDatum_DblClick();
}

void Main::PulOrdneMeldung_Click()
{
    platform::setMousePointer(platform::vbHourglass);
    m_auswahlSperre = true;
    // After sorting, the selection is set to the table's current index.
    m_tabelle->NachMeldungSortieren();
    m_auswahlSperre = false;
    AuswahlSetzen(m_tabelle->aktuell());
    StatusSetzen(QStringLiteral("Bereit"));
    platform::setMousePointer(platform::vbDefault);
}

void Main::PulSuchen_Click()
{
    if (!dialoge.suchen)
        return;
    // Sofort is true only for a repeat with a remembered text. The flag is cleared at once, so a
    // later plain call passes false.
    const bool sofort = SucheWiederholen && !SuchText.isEmpty();
    if (sofort)
        SucheWiederholen = false;
    // The search may change the text; whatever it returns becomes the text for the next repeat.
    QString text = SuchText;
    const int treffer = dialoge.suchen(this, m_tabelle, m_tabelle->aktuell(), text, sofort);
    SuchText = text;
    // A result outside the table, such as a negative one, leaves the current entry and the
    // selection unchanged.
    if (treffer >= 0 && treffer < m_tabelle->anzahl()) {
        m_tabelle->setAktuell(treffer);
        AuswahlSetzen(treffer);
        TerminAnzeigen();
    }
}

void Main::PulSuchenWdhg_Click()
{
    // Without an earlier search there is nothing to repeat.
    if (SuchText.isEmpty())
        return;
    // PulSuchen_Click reads and clears this flag.
    SucheWiederholen = true;
    PulSuchen_Click();
}
