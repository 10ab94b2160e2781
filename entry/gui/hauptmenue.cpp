// The menu bar of the entry window and the small commands that live only there: starting
// the output program, the expert settings editor, help and web pages, companion programs.
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/gui/menuepunkt.h"
#include "base/gui/startermenue.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/programm.h"
#include "entry/gui/autodruck.h"
#include "entry/gui/hauptfenster.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace
{

// The help file that PulAnleitung_Click opens; the menu entry "&Anleitung..." and the F1 action
// both go through that method, so both show the same contents.
const QString kHilfeDatei = QStringLiteral("Dorvel.hlp");

// The toolbar buttons whose commands this window offers.
const QList<int> kBefehlsKnoepfe{0, 2, 27, 38, 39, 41, 44, 55, 61, 63, 64};

// Titles are written as UTF-8 literals with umlauts, such as "Termin &löschen", and are converted
// with fromUtf8 before Menuepunkt gets them. The key sequence defaults to an empty one, which is
// what every entry without a shortcut passes.
QAction *eintrag(QMenu *menu, const char *name, const char *titel, const QKeySequence &taste = {})
{
    return Menuepunkt(menu, name, QString::fromUtf8(titel), taste);
}

// A menu of the menu bar; its entry in the bar carries the control name too, so that it
// can be hidden.
QMenu *hauptmenue(QMenuBar *leiste, const char *name, const char *titel)
{
    QMenu *m = leiste->addMenu(QString::fromUtf8(titel));
    m->setObjectName(QString::fromUtf8(name));
    // The bar's entry is the menu's menuAction; naming it as well lets code reach the entry
    // itself. MenueAnlegen hides the "&Vertrieb" menu this way, through menuAction()->setVisible.
    m->menuAction()->setObjectName(QString::fromUtf8(name));
    return m;
}

// A nested menu is handled like hauptmenue, with one difference in naming.
QMenu *untermenue(QMenu *menu, const char *name, const char *titel)
{
    QMenu *m = menu->addMenu(QString::fromUtf8(titel));
    m->setObjectName(QString::fromUtf8(name));
    // Unlike a top-level menu, the entry of a submenu gets the suffix "_Eintrag", so the menu and
    // its entry carry different names: for example "mnuDrucke" for the menu and
    // "mnuDrucke_Eintrag" for its entry in "&Datei".
    m->menuAction()->setObjectName(QString::fromUtf8(name) + QStringLiteral("_Eintrag"));
    return m;
}

} // namespace

// The toolbar loop at the end wires only the buttons already in befSymbol, so the controls must
// exist before this runs. Menus are appended to the bar and none are removed first, so each call
// adds a full set.
void Main::MenueAnlegen()
{
    QMenuBar *leiste = menuBar();
    leiste->setObjectName(QStringLiteral("Menueleiste"));
    // Each connection uses this as its context object, so it ends when the window is destroyed.
    // The generic f accepts every lambda below, whatever it captures.
    auto befehl = [this](QAction *a, auto &&f) { connect(a, &QAction::triggered, this, f); };

    // --- Datei
    QMenu *datei = hauptmenue(leiste, "PulDatei", "&Datei");
    befehl(eintrag(datei, "PulSpeichern", "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)), [this] { Speichern(); });
    QMenu *drucke = untermenue(datei, "mnuDrucke", "&Drucken");
    befehl(eintrag(drucke, "mnuDruckenBlatt", "Termin-Kalender&blatt...", QKeySequence(Qt::CTRL | Qt::Key_P)),
           [this] { DruckenBlattZeigen(*this); });
    befehl(eintrag(drucke, "PulDruckenListe", "Termin-&Liste...", QKeySequence(Qt::CTRL | Qt::Key_B)),
           [this] { DruckenListeZeigen(*this); });
    drucke->addSeparator();
    befehl(eintrag(drucke, "mnuDruckenListeKomplett", "Termine &komplett als Liste"),
           [this] { mnuDruckenListeKomplett_Click(); });
    befehl(eintrag(drucke, "mnuDruckenEinen", "Termin (&einzelnen)", QKeySequence(Qt::Key_F2)),
           [this] { mnuDruckenEinen_Click(); });
    datei->addSeparator();
    befehl(eintrag(datei, "PulBeenden", "&Beenden"), [this] { PulBeenden_Click(); });
    befehl(eintrag(datei, "PulBeendenUndSpeichern", "Speichern und Be&enden", QKeySequence(Qt::Key_F12)),
           [this] { PulBeendenUndSpeichern_Click(); });

    // --- Bearbeiten
    QMenu *bearbeiten = hauptmenue(leiste, "PulTermin", "&Bearbeiten");
    // PulTermin_Click runs each time just before "&Bearbeiten" opens, so "mnuUndo" is enabled or
    // disabled by UndoMoeglich as the entry stands at that moment.
    connect(bearbeiten, &QMenu::aboutToShow, this, [this] { PulTermin_Click(); });
    befehl(eintrag(bearbeiten, "mnuUndo", "&Rückgängig", QKeySequence(Qt::CTRL | Qt::Key_Z)),
           [this] { mnuUndo_Click(); });
    bearbeiten->addSeparator();
    befehl(eintrag(bearbeiten, "PulEingeben", "Termin &neu erstellen", QKeySequence(Qt::CTRL | Qt::Key_N)),
           [this] { PulEingeben_Click(); });
    befehl(eintrag(bearbeiten, "PulKopieren", "Termin &kopieren", QKeySequence(Qt::CTRL | Qt::Key_K)),
           [this] { PulKopieren_Click(); });
    befehl(eintrag(bearbeiten, "PulAusschneiden", "Termin &löschen", QKeySequence(Qt::CTRL | Qt::Key_Y)),
           [this] { PulAusschneiden_Click(); });
    befehl(eintrag(bearbeiten, "mnuTerminVorschauen", "Termin-&Vorschau...", QKeySequence(Qt::CTRL | Qt::Key_I)),
           [this] { mnuTerminVorschauen_Click(); });
    bearbeiten->addSeparator();
    QMenu *einfuegen = untermenue(bearbeiten, "PulEinfügen", "&Einfügen");
    befehl(eintrag(einfuegen, "mnuFormelAssistent", "&Formel-Assistent", QKeySequence(Qt::CTRL | Qt::Key_L)),
           [this] { mnuFormelAssistent_Click(); });
    QMenu *vorgaben = untermenue(einfuegen, "mnuWizard", "&Vorgaben");
    befehl(eintrag(vorgaben, "mnuWizardGeb", "&Geburtstag mit Altersangabe"), [this] { mnuWizardGeb_Click(); });
    einfuegen->addSeparator();
    befehl(eintrag(einfuegen, "PulNotizEinfg", "&Notiz...", QKeySequence(Qt::CTRL | Qt::Key_F3)),
           [this] { PulNotizEinfg_Click(); });
    befehl(eintrag(einfuegen, "PulSonderzeichenEinfg", "&Sonderzeichen..."), [this] { PulSonderzeichenEinfg_Click(); });
    befehl(eintrag(einfuegen, "PulPrgStartEinfg", "Meldung öffnet &Datei..."), [this] { PulPrgStartEinfg_Click(); });
    QMenu *import_ = untermenue(bearbeiten, "mnuImport", "&Importieren");
    befehl(eintrag(import_, "mnuImpGeb", "&Geburtstage von Kelmaro..."), [this] { mnuImpGeb_Click(); });
    QMenu *export_ = untermenue(bearbeiten, "mnuExport", "&Exportieren");
    befehl(eintrag(export_, "mnuExportS25Explor", "Termin für S25/35 Explorer 1.0 (Organizer)..."),
           [this] { mnuExportS25Explor_Click(); });
    QMenu *tausch = untermenue(bearbeiten, "mnuTaustausch", "Terminaus&tausch");
    befehl(eintrag(tausch, "mnuTaustauschSave", "Termin speichern..."), [this] { mnuTaustauschSave_Click(); });
    befehl(eintrag(tausch, "mnuTaustauschLoad", "Termin(e) laden..."), [this] { mnuTaustauschLoad_Click(); });

    // --- Suchen
    QMenu *suchen = hauptmenue(leiste, "PulSuchenUndBearbeiten", "&Suchen");
    befehl(eintrag(suchen, "PulSuchen", "&Text suchen...", QKeySequence(Qt::CTRL | Qt::Key_F)),
           [this] { PulSuchen_Click(); });
    befehl(eintrag(suchen, "PulSuchenWdhg", "Suche &wiederholen", QKeySequence(Qt::Key_F3)),
           [this] { PulSuchenWdhg_Click(); });
    suchen->addSeparator();
    befehl(eintrag(suchen, "mnuFreizeit", "Termin&suche...", QKeySequence(Qt::Key_F4)), [this] { mnuFreizeit_Click(); });

    // --- Weiteres
    QMenu *weiteres = hauptmenue(leiste, "mnuWeiteres", "&Weiteres");
    befehl(eintrag(weiteres, "PulSetup", "&Einstellungen..."), [this] { PulSetup_Click(); });
    QMenu *ordne = untermenue(weiteres, "PulOrdne", "&Ordnen nach");
    befehl(eintrag(ordne, "PulOrdneDatum", "&Datum", QKeySequence(Qt::CTRL | Qt::Key_F4)), [this] {
        // Typed changes of the pane go into the table before it is reordered.
        TerminUebernehmen();
        PulOrdneDatum_Click();
    });
    befehl(eintrag(ordne, "PulOrdneMeldung", "&Meldung"), [this] { PulOrdneMeldung_Click(); });
    weiteres->addSeparator();
    befehl(eintrag(weiteres, "PulAbgelaufeneZeigen", "Abge&laufene Termine...", QKeySequence(Qt::CTRL | Qt::Key_J)),
           [this] { PulAbgelaufeneZeigen_Click(); });
    befehl(eintrag(weiteres, "mnuTageZaehlen", "Tage zä&hlen..."), [this] { mnuTageZaehlen_Click(); });
    weiteres->addSeparator();
    befehl(eintrag(weiteres, "PulGoDorvel", "&Terminausgabe starten...."), [this] { PulGoDorvel_Click(); });
    QMenu *programme = untermenue(weiteres, "mnuProgramme", "&Zusätzliche Programme");
    // ProgrammMenueAnlegen fills the submenu and returns its actions, which are kept in mnuPrg.
    // Each action is then named by its position, "mnuPrg(0)", "mnuPrg(1)" and so on, so the name
    // matches the launcher row.
    mnuPrg = ProgrammMenueAnlegen(programme);
    for (int i = 0; i < mnuPrg.size(); ++i)
        mnuPrg[i]->setObjectName(QStringLiteral("mnuPrg(%1)").arg(i));
    // mnuPrg is handed to ProgrammMenueAnpassen each time "&Weiteres" is about to open, not only
    // once at construction.
    connect(weiteres, &QMenu::aboutToShow, this, [this] { ProgrammMenueAnpassen(mnuPrg); });

    // --- Vertrieb (only for the maker's own installations)
    QMenu *vertrieb = hauptmenue(leiste, "mnuVertrieb", "&Vertrieb");
    QMenu *services = untermenue(vertrieb, "mnuServices", "&Services");
    befehl(eintrag(services, "mnuFenster640x480", "&Fenster 640x480"), [this] { mnuFenster640x480_Click(); });
    // The menu is shown only when the key "NurIch" in the section "Allgemein" reads exactly "Ja".
    // A missing key yields the default "Nein" and hides it. The comparison is case-sensitive, so
    // "ja" hides it too.
    vertrieb->menuAction()->setVisible(IniLesen(QString(), QStringLiteral("Allgemein"), QStringLiteral("NurIch"),
                                                QStringLiteral("Nein")) == QLatin1String("Ja"));

    // --- Hilfe
    QMenu *hilfe = hauptmenue(leiste, "PulHilfe", "&Hilfe");
    befehl(eintrag(hilfe, "PulAnleitung", "&Anleitung..."), [this] { PulAnleitung_Click(); });
    befehl(eintrag(hilfe, "mnuTips", "&Tipps..."), [this] { mnuTips_Click(); });
    befehl(eintrag(hilfe, "PulInfo", "&Info..."), [this] { PulInfo_Click(); });
    befehl(eintrag(hilfe, "mnuAGB", "Allgemeine &Geschäftsbedingungen..."), [] { WerbungZeigen(); });
    hilfe->addSeparator();
    befehl(eintrag(hilfe, "PulWerbung", "&Werbung..."), [] { WerbungInhalt(); });
    QMenu *web = untermenue(hilfe, "mnuHlpWeb", "Inter&net");
    befehl(eintrag(web, "mnuURLHomePage", "&Homepage"), [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteHome)); });
    befehl(eintrag(web, "mnuURLUpdate", "&Update (Infos und Download)"),
           [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteUpdate)); });

    // F1 anywhere in the window: the help contents of the program.
    auto *f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("HilfeTaste"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    // With WindowShortcut, F1 fires wherever the focus is inside this window, including the edit
    // fields and the list, not only while a menu is open.
    f1->setShortcutContext(Qt::WindowShortcut);
    // The action is added to the window itself; a shortcut only takes effect for an action
    // attached to a widget, and this action has no menu entry.
    addAction(f1);
    connect(f1, &QAction::triggered, this, [this] { PulAnleitung_Click(); });

    // Toolbar: every button runs its command after the field being edited was left.
    for (auto it = befSymbol.cbegin(); it != befSymbol.cend(); ++it) {
        const int index = it.key();
        QToolButton *knopf = it.value();
        // Every earlier handler of clicked is removed, so a button runs only befSymbol_Click. A
        // repeated call of MenueAnlegen therefore does not run a command twice per click.
        disconnect(knopf, &QToolButton::clicked, nullptr, nullptr);
        // Buttons whose index is not listed stay in the map and still get the connection, but they
        // are disabled and so cannot fire it. For example, index 2 is active while index 1 is
        // greyed out.
        knopf->setEnabled(kBefehlsKnoepfe.contains(index));
        connect(knopf, &QToolButton::clicked, this, [this, index] { befSymbol_Click(index); });
    }
}

// The result is true only when the program was found and started. The bool from Speichern is not
// looked at, so a failed save does not stop the start.
bool Main::PulGoDorvel_Click()
{
    // Saving does nothing in read-only mode; the output program starts all the same.
    Speichern();
    platform::setMousePointer(platform::vbHourglass);
    // Only the output program of this installation; "/n" lifts the once-a-day rule.
    const QString programm = ProgrammDateiFinden(ProgrammOrdner() + QStringLiteral("/dorvel"));
    const bool gestartet =
        !programm.isEmpty() && platform::ProgrammStartenOhneShell(programm, {QStringLiteral("/n")}, ProgrammOrdner());
    // The wait cursor is reset before the message box opens, so the warning never appears under
    // the hourglass.
    platform::setMousePointer(platform::vbDefault);
    if (!gestartet)
        platform::MsgBox(QStringLiteral("Die Terminausgabe (dorvel) konnte nicht gestartet werden."),
                         platform::vbExclamation | platform::vbOKOnly, QString());
    return gestartet;
}

void Main::PulAnleitung_Click()
{
    HilfeInhaltZeigen(kHilfeDatei);
}
