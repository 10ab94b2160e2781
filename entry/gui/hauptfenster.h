#pragma once
// The entry program's main window "Dorvelin - Termineingabe": the appointment list on top,
// the edit pane of the current appointment below, the toolbar and the status bar. The
// table itself is the model Termintabelle; this window keeps the fields, the selection and
// the panels in step with it.
#include "entry/termintabelle.h"

#include <QMainWindow>
#include <QMap>

class QAction;
class QComboBox;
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

    // --- menu bar (hauptmenue.cpp) -------------------------------------------------------
    // Builds the menu bar with the commands that the window offers.
    void MenueAnlegen();
    // Saves, then starts the output program with "/n"; false when it could not be started.
    bool PulGoDorvel_Click();
    // The expert settings editor (in place of the settings dialog's button).
    void befSetupSpeziell_Click();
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
    void mnuTips_Click();
    void PulInfo_Click();
    void mnuFenster640x480_Click();
    // A toolbar button: the field that has the focus is left first, then the command runs.
    void befSymbol_Click(int index);
    // First paint: the tips once, then the "/GeheZu:" search.
    void ErsterAnstrich();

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
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void steuerelementeAnlegen();
    void vorgabelistenLaden();
    void nurLesenEinrichten();
    QWidget *m_flaeche = nullptr;
    QMap<QString, QLabel *> m_panels;
    Termintabelle *m_tabelle = nullptr;
    bool m_fuellen = false;
    bool m_beendet = false;
    bool m_geladen = false;
    bool m_schliessenNachLaden = false;
};
