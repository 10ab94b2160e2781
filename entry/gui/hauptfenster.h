#pragma once
// The entry program's main window "Dorvelin - Termineingabe": the appointment list on top,
// the edit pane of the current appointment below, the toolbar and the status bar. The
// table itself is the model Termintabelle; this window keeps the fields, the selection and
// the panels in step with it.
#include "entry/termintabelle.h"

#include <QFont>
#include <QMainWindow>
#include <QMap>

#include <functional>

class QAbstractItemModel;
class QAction;
class QComboBox;
class QKeyEvent;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTimer;
class QToolButton;

class Main : public QMainWindow
{
    Q_OBJECT

public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    // --- start and end ----------------------------------------------------------------
    // The start-up: regional check, deployment job, single instance, data folder, read-only
    // sources, reservation, view settings, preset lists, loading the table. False when the
    // program is to end (a second start, a declined old file).
    bool Form_Load();
    // Called at the end of the start-up; does nothing.
    void NachDemLaden() {}
    // Quit without saving the list: view settings, help, reservation, program folder, end.
    void PulBeenden_Click();
    // Save, then quit. After a save that failed the user is asked first; false when the
    // program goes on running.
    bool PulBeendenUndSpeichern_Click();
    // The save command: takes over the edit pane, saves, and shows the table again.
    bool Speichern();

    // --- table and edit pane -------------------------------------------------------------
    Termintabelle &tabelle() { return *m_tabelle; }
    int Aktuell() const;
    bool Ungespeichert() const;

    void ListenPruefen();
    // Makes the selected line current, keeps the undo copies, fills the pane, updates the
    // panels.
    void ListeAnzeige_Click();
    // Rebuilds the display list and selects the current line (or the first).
    void AnzeigeAufbauen();
    void TerminAnzeigen();
    void TerminUebernehmen();
    // modus 1: show the stored form of the fields afterwards; 0: leave them as typed.
    void FeldGeaendert(int modus);
    int TerminHinzufuegen(const QString &datum, const QString &meldenAb, const QString &meldenBis,
                          const QString &meldenAn, const QString &filter, const QString &zyklus,
                          const QString &meldung);
    // Selects a line of the display list as a click does.
    void AuswahlSetzen(int index);
    // The sort by date with reselection.
    void PulOrdneDatum_Click();

    QString UndoAnzeige, UndoZeile;
    QString SuchText;
    bool SucheWiederholen = false;
    QString GeheZuText;
    bool TipsGezeigt = false;

    // --- list commands (listenbefehle.cpp) ------------------------------------------------
    // "&Rückgängig": swaps the current entry with the copies taken when it was selected.
    void mnuUndo_Click();
    // True when the current entry differs from its undo copy (the enabling rule).
    bool UndoMoeglich() const;
    // Opening the "&Bearbeiten" menu: enables the action "mnuUndo" by that rule.
    void PulTermin_Click();
    // "Termin-&Vorschau..." and a double-click on a line: the message as it will be reported.
    void mnuTerminVorschauen_Click();
    // "Termin &löschen": asks (BestätigeLöschen), keeps a copy for the archive
    // (SpeicherAlleGelöschten, written by the next save) and removes the current entry.
    void PulAusschneiden_Click();
    // "Termin &neu erstellen": appends an entry with the presets, or with NeuVorgabe when set.
    void PulEingeben_Click();
    // "Termin &kopieren": appends a copy of the current entry.
    void PulKopieren_Click();
    // "&Meldung" of "&Ordnen nach": sorts the table alphabetically by message.
    void PulOrdneMeldung_Click();
    // "&Text suchen..." and "Suche &wiederholen" (the latter does nothing without a search text).
    void PulSuchen_Click();
    void PulSuchenWdhg_Click();
    // Proposal for the next new appointment: "dd.mm.yyyy" + blank + message; set by the
    // hand-back of the search by date and of the expired appointments, used by New.
    QString NeuVorgabe;

    // --- insertions into the message (einfuegungen.cpp) --------------------------------
    // The zoom editor (button "zoom", Ctrl+F2 in the message).
    void bezZoomMeldung_Click();
    // "&Formel-Assistent", "&Geburtstag mit Altersangabe", "&Notiz...", "&Sonderzeichen...",
    // "Meldung öffnet &Datei...".
    void mnuFormelAssistent_Click();
    void mnuWizardGeb_Click();
    void PulNotizEinfg_Click();
    void PulSonderzeichenEinfg_Click();
    void PulPrgStartEinfg_Click();

    // --- edit-pane events and date picks (feldereignisse.cpp) ---------------------------
    // Clicks on the labels "melden ab" / "melden bis": a date picked in the month sheet
    // becomes the code of SKVon / SKBis.
    void SBVon_Click();
    void SBBis_Click();
    // Double-click on the date field: the month sheet picks the appointment's date.
    void STDatum_DblClick();
    // Leaving the date field: a text that is no date is replaced by today after a warning.
    void STDatum_LostFocus();
    // What a toolbar button does before its command: the Tab key to the focused field, so
    // that the field's leaving rules run first.
    void TabAnFokus();

    // The dialogs the window opens. Set to the real dialogs at construction; tests put their
    // own answers in.
    struct ZoomAuftrag {
        QString titel, datum, text;
        int maxLaenge = 0, selStart = 0, selLaenge = 0;
        QFont schrift;
    };
    struct Dialoge {
        // Month sheet: caption, start date, jump-back date ("" for none); the picked date.
        std::function<QString(QWidget *, const QString &, const QString &, const QString &)> datumswahl;
        // Zoom editor: false when cancelled; the edited text in auftrag.text.
        std::function<bool(QWidget *, ZoomAuftrag &)> zoom;
        // Formula assistant (with the date field's text): the formula, "" when left without.
        std::function<QString(QWidget *, const QString &)> formelAssistent;
        // Notes: the chosen note, "" when none.
        std::function<QString(QWidget *)> notizen;
        // Special characters (with the list font as SchriftAlsText): the collected characters.
        std::function<QString(QWidget *, const QString &)> sonderzeichen;
        // Text search over the display list, starting after the selected line; suchText in
        // and out; automatisch: search at once. The index found, or -1.
        std::function<int(QWidget *, QAbstractItemModel *, int, QString &, bool)> suchen;
        // Open-file dialog: caption and filter; "" for cancel.
        std::function<QString(QWidget *, const QString &, const QString &)> dateiOeffnen;
    };
    Dialoge dialoge;

    // --- menu bar (hauptmenue.cpp) -------------------------------------------------------
    // Builds the menu bar with the commands that the window offers.
    void MenueAnlegen();
    // Saves, then starts the output program with "/n"; false when it could not be started.
    bool PulGoDorvel_Click();
    // Help contents of the program (menu and F1).
    void PulAnleitung_Click();
    // The companion entries of "&Zusätzliche Programme" (index = launcher row).
    QList<QAction *> mnuPrg;

    // --- commands of the menus and the toolbar (hauptbefehle.cpp) ------------------------
    // Exchange file: appends the current line / appends the lines of a chosen file.
    void mnuTaustauschSave_Click();
    void mnuTaustauschLoad_Click();
    // Organizer export: one CSV row for the current appointment.
    void mnuExportS25Explor_Click();
    // "&Einstellungen...": the settings dialog, then the view stored and applied again.
    void PulSetup_Click();
    void mnuTips_Click();
    void PulInfo_Click();
    void mnuFenster640x480_Click();
    // Prints: the current appointment as a text page, every display line as a list.
    void mnuDruckenEinen_Click();
    void mnuDruckenListeKomplett_Click();
    // Dialogs opened from the menu; the day search and the expired appointments may hand
    // back the start of a new appointment.
    void mnuTageZaehlen_Click();
    void mnuFreizeit_Click();
    void PulAbgelaufeneZeigen_Click();
    void mnuImpGeb_Click();
    // A toolbar button: the field that has the focus is left first, then the command runs.
    void befSymbol_Click(int index);
    // First paint: the tips once, then the "/GeheZu:" search.
    void ErsterAnstrich();
    void neuAusRueckgabe(const QString &rueckgabe);

    // --- status, layout and view settings ------------------------------------------------
    void Zeit_Timer();
    void Form_Resize();
    void AnsichtLaden();
    void AnsichtSichern();
    // The text of the status panel "Status", shown at once.
    void StatusSetzen(const QString &text);
    QString Panel(const QString &schluessel) const;

    // --- controls ------------------------------------------------------------------------
    QListView *ListeAnzeige = nullptr;
    QFrame *Rahmen = nullptr;
    QLineEdit *STDatum = nullptr;
    QComboBox *SKVon = nullptr, *SKBis = nullptr, *SKFilter = nullptr, *SKZyklus = nullptr, *SKAdresse = nullptr;
    QLabel *SBVon = nullptr, *SBBis = nullptr, *BezIn = nullptr;
    QLabel *Bezeichnung[3] = {nullptr, nullptr, nullptr};
    QLabel *BezFilter = nullptr, *BezZyklus = nullptr, *BezAdresse = nullptr;
    QPlainTextEdit *STMeldung = nullptr;
    QToolButton *bezZoomMeldung = nullptr;
    QMap<int, QToolButton *> befSymbol;
    QTimer *Zeit = nullptr;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void steuerelementeAnlegen();
    void vorgabelistenLaden();
    void nurLesenEinrichten();
    // Edit-pane events (feldereignisse.cpp).
    void feldereignisseEinrichten();
    void dialogeEinrichten();
    bool feldFokusErhalten(QWidget *feld);
    void feldVerlassen(QWidget *feld);
    bool tasteGedrueckt(QWidget *feld, QKeyEvent *e);
    void meldeDatumWahl(QLabel *bezeichnung);
    bool datumsfeldSicherstellen();
    // The date field's rule for a date text: the date as "dd.mm.yyyy", or, for a text that is
    // no date, today after the warning. *gueltig tells which.
    QString datumNachFeldregel(const QString &text, bool *gueltig = nullptr);
    void meldungEinfuegen(const QString &text);
    // Shows the warning for the code fields whose text was refused, or, with none, takes a
    // warning still shown back to the status text it covered.
    void codeWarnung(const QStringList &abgelehnt);
    QString m_codeWarnung;
    QString m_statusVorWarnung;
    // The table changed under the list: the selection follows without its click handler.
    bool m_auswahlSperre = false;
    // A field was changed by the user (or a command) since the pane was last filled.
    bool m_bearbeitet = false;
    bool m_datumBearbeitet = false;
    // The window is being destroyed: its fields' signals are no user's doing.
    bool m_abbau = false;
    QString gefuellterText(QComboBox *feld) const;
    QWidget *m_flaeche = nullptr;
    QMap<QString, QLabel *> m_panels;
    Termintabelle *m_tabelle = nullptr;
    bool m_fuellen = false;
    bool m_beendet = false;
    bool m_geladen = false;
    bool m_schliessenNachLaden = false;
};
