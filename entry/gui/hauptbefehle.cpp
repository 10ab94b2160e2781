// Commands of the entry window's menus and toolbar that are not list commands: exchange
// files, the organizer export, tips, about box, window size, and the first paint.
#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/fehler.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "dialogs/geburtstage.h"
#include "dialogs/gui/altesfenster.h"
#include "dialogs/gui/freizeitfenster.h"
#include "dialogs/gui/impgebfenster.h"
#include "dialogs/gui/setup.h"
#include "dialogs/gui/suchen.h"
#include "dialogs/gui/tagezaehlen.h"
#include "entry/austausch.h"
#include "entry/gui/autodruck.h"
#include "entry/gui/dateiwahl.h"
#include "entry/gui/hauptfenster.h"
#include "entry/gui/infofenster.h"
#include "entry/gui/tippsfenster.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace
{

const QString kAustauschFilter = QStringLiteral("Terminsaustausch|*.dv$|Alles|*.*|");
const QString kAustauschVorgabe = QStringLiteral("Dorvel.dv$");
const QString kAustauschFehler = QStringLiteral("Es ist ein Fehler aufgetreten.");

QString austauschDatei()
{
    return IniLesen(QString(), QString(), QStringLiteral("ExchangeFile"), kAustauschVorgabe);
}

} // namespace

void Main::mnuTaustauschSave_Click()
{
    const QString p = austauschDatei();
    const QString f = DateiWahl(this, true, QStringLiteral("Termin speichern unter"), kAustauschFilter, PfadTeil(p, -1),
                                PfadTeil(p, 3));
    if (f.isEmpty())
        return;
    TerminUebernehmen();
    const int aktuell = Aktuell();
    if (aktuell < 0 || aktuell >= tabelle().anzahl())
        return;
    // The path keeps its case: another case names another file here.
    if (!platform::appendLines(f, platform::toCp1252(tabelle().zeile(aktuell) + QStringLiteral("\r\n")))) {
        FehlerMelden(DateiFehlerNummer(f, true), kAustauschFehler);
        return;
    }
    IniSchreiben(QString(), QString(), QStringLiteral("ExchangeFile"), f);
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
}

void Main::mnuTaustauschLoad_Click()
{
    const QString p = austauschDatei();
    const QString f = DateiWahl(this, false, QStringLiteral("Wähle gespeicherte Termine"), kAustauschFilter,
                                PfadTeil(p, -1), PfadTeil(p, 3));
    if (f.isEmpty())
        return;
    if (!DateiVorhanden(f)) {
        KlangAusgeben(QStringLiteral("#SystemHand"));
        platform::MsgBox(QStringLiteral("Kann die Datei »") + f + QStringLiteral("« nicht finden!"),
                         platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Fehler beim Terminaustausch"));
        return;
    }
    QStringList zeilen;
    if (!platform::readTextLines(platform::resolve(f), zeilen)) {
        FehlerMelden(DateiFehlerNummer(f, false), kAustauschFehler);
        return;
    }
    TerminUebernehmen();
    // Only real appointment lines come in: a broken line would stay in the file for good.
    int uebernommen = 0, ungueltig = 0, zuViele = 0;
    for (const QString &zeile : std::as_const(zeilen)) {
        if (!AustauschZeileGueltig(zeile)) {
            ++ungueltig;
            continue;
        }
        if (tabelle().anzahl() > TerminGrenze) {
            ++zuViele;
            continue;
        }
        tabelle().anhaengen(AustauschZeileUebernehmen(zeile));
        ++uebernommen;
    }
    if (uebernommen > 0) {
        tabelle().setAktuell(tabelle().anzahl() - 1);
        AuswahlSetzen(tabelle().anzahl() - 1);
    }
    IniSchreiben(QString(), QString(), QStringLiteral("ExchangeFile"), f);
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    // Lines left out are told; a load that took them all ends with its sound.
    const QString bericht = AustauschBericht(uebernommen, ungueltig, zuViele, TerminGrenze);
    if (!bericht.isEmpty())
        platform::MsgBox(bericht, platform::vbInformation | platform::vbOKOnly, QStringLiteral("Terminaustausch"));
}

void Main::mnuExportS25Explor_Click()
{
    const QString titel = QStringLiteral("S25-Explorer-V1.0-Liste exportieren");
    const QString kontext =
        QStringLiteral("Es ist ein Fehler beim ") + titel + QStringLiteral(" aufgetreten. ") + titel;
    const QString hilfe = QStringLiteral("Dorvel.Hlp");
    StatusSetzen(titel + QStringLiteral("..."));
    QString p = IniLesen(QString(), QString(), QStringLiteral("S25ExplorFile"),
                         ProgrammOrdner() + QStringLiteral("/Dorvel_Exp.csv"));
    p = InputBoxMitHilfe(QStringLiteral("Geben Sie bitte eine Exportdatei an."), titel, p, hilfe, 4005);
    if (p.isEmpty())
        return;
    p = IniSchreiben(QString(), QString(), QStringLiteral("S25ExplorFile"), p);
    // A pattern names no file: the export reports it instead of creating one.
    if (p.contains(u'*') || p.contains(u'?')) {
        FehlerMelden(52, kontext);
        return;
    }
    p = platform::resolve(platform::slashes(p));
    // A new or empty file gets the header; rows are always appended.
    const QFileInfo info(p);
    if (!info.exists() || info.size() == 0) {
        if (!platform::appendLines(p, platform::toCp1252(OrganizerKopf() + QStringLiteral("\r\n")))) {
            FehlerMelden(DateiFehlerNummer(p, true), kontext);
            return;
        }
    }
    QString x = STMeldung->toPlainText().trimmed();
    x = InputBoxMitHilfe(QStringLiteral("Geben Sie bitte die Meldung für den Termin ein. Maximal 16 Zeichen."), titel,
                         x, hilfe, 4005);
    if (x.isEmpty())
        return;
    const QString zeile = OrganizerZeile(STDatum->text(), x, SKZyklus->currentText());
    if (!platform::appendLines(p, platform::toCp1252(zeile + QStringLiteral("\r\n")))) {
        FehlerMelden(DateiFehlerNummer(p, true), kontext);
        return;
    }
    platform::setMousePointer(platform::vbDefault);
    StatusSetzen(QStringLiteral("Bereit"));
}

void Main::PulSetup_Click()
{
    SetupFenster fenster;
    fenster.hauptfenster = this;
    fenster.liste = ListeAnzeige;
    fenster.adressen = SKAdresse;
    fenster.vorgaben = SKVon;
    SetupZeigen(fenster);
    // The dialog may have changed the list font and colours: all fields follow, and they are kept.
    AnsichtSichern();
    AnsichtLaden();
    Form_Resize();
}

void Main::mnuTips_Click()
{
    TipsZeigen(this);
}

void Main::PulInfo_Click()
{
    InfoZeigen(this);
}

void Main::mnuFenster640x480_Click()
{
    setWindowState(Qt::WindowNoState);
    // 640 x 480 pixels with the frame, centred on the screen.
    const QSize rand = frameGeometry().size() - size();
    resize(640 - rand.width(), 480 - rand.height());
    if (const QScreen *s = screen()) {
        const QRect schirm = s->geometry();
        move(schirm.x() + (schirm.width() - 640) / 2, schirm.y() + (schirm.height() - 480) / 2);
    }
}

void Main::befSymbol_Click(int index)
{
    // The field being edited is left as a Tab would leave it, so its rules run first.
    TabAnFokus();
    QApplication::processEvents();
    switch (index) {
    case 0:
        if (NurLesen())
            PulBeenden_Click();
        else
            PulBeendenUndSpeichern_Click();
        break;
    case 2:
        Speichern();
        break;
    case 27:
        mnuFreizeit_Click();
        break;
    case 38:
        PulEingeben_Click();
        break;
    case 39:
        PulAusschneiden_Click();
        break;
    case 41:
        PulKopieren_Click();
        break;
    case 44:
        PulNotizEinfg_Click();
        break;
    case 55:
        LieblingsausdruckZeigen(*this);
        break;
    case 61:
        PulOrdneDatum_Click();
        break;
    case 63:
        PulOrdneMeldung_Click();
        break;
    case 64:
        PulSuchen_Click();
        break;
    default:
        break;
    }
}

void Main::ErsterAnstrich()
{
    if (!GeheZuText.isEmpty() || SchalterGesetzt(QStringLiteral("/autoprint")))
        TipsGezeigt = true;
    if (!TipsGezeigt) {
        TipsGezeigt = true;
        if (Val(IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0)
            TipsZeigen(this);
    }
    if (!GeheZuText.isEmpty()) {
        // The text comes from another program: its wildcard characters count as written.
        SuchText = GeheZuText;
        GeheZuText.clear();
        SuchDialog(this).Vorgeben(SuchText, true);
        PulSuchenWdhg_Click();
    }
}

void Main::mnuTageZaehlen_Click()
{
    TageZaehlenZeigen(this, ListeAnzeige->font());
}

void Main::mnuFreizeit_Click()
{
    neuAusRueckgabe(FreizeitZeigen(this, tabelle().zeilen(), ListeAnzeige));
}

void Main::PulAbgelaufeneZeigen_Click()
{
    neuAusRueckgabe(AltesZeigen(this, ListeAnzeige->font()));
}

void Main::neuAusRueckgabe(const QString &rueckgabe)
{
    // "dd.mm.yyyy" + blank + message: a new appointment starts from it. The date is what
    // the dialog's own field or the archive held, checked there by nobody: it gets the
    // date field's rule before anything is stored.
    if (rueckgabe.isEmpty())
        return;
    NeuVorgabe = datumNachFeldregel(rueckgabe.left(10).trimmed()) + rueckgabe.mid(10);
    PulEingeben_Click();
}

void Main::mnuImpGeb_Click()
{
    QStringList zeilen;
    for (int i = 0; i < tabelle().anzahl(); ++i)
        zeilen << tabelle().anzeige(i);
    GeburtstageAusKelmaro(this, zeilen, [this](const GeburtstagsTermin &t) {
        return TerminHinzufuegen(t.datum, QString(), QString(), QString(), QString(), t.zyklus, t.meldung);
    });
}
