#pragma once
// The print-setup dialog that every print command passes before it prints, and the one
// helper that runs the whole print protocol.
//
// Usual use (a print command):
//
//     const DruckWahl w = DruckDialog(this, QStringLiteral("Dorvel_Terminliste"), windowTitle());
//     if (w.abgebrochen)
//         return;
//     Drucker &d = Printer();              // device and orientation already switched
//     d.SkalaZentimeter();
//     d.setScaleTop(-w.oben);              // margins: each command applies them its own way
//     for (int kopie = 0; kopie < w.exemplare; ++kopie) { ...print...; d.EndDoc(); }
//
// PrinterSet loads the preset named by PresetName() (base/druckvorgabe.h) from
// Quen_Prn.ini when it is constructed; on "&Drucken" it saves the preset when
// "Einstellungen sichern" is ticked, switches Printer() to the chosen device (when
// printer choice is on) and to the chosen orientation, and hides itself; "Abbr&echen",
// Escape and the close box check Abbruch and hide it. A preset stored with
// Automatisch = 1 makes it confirm itself after 750 ms unless Shift is held then
// (platform::ShiftKey(), base/oeffnen.h). Under QUENDRA_DIALOGE=auto DruckDialog
// confirms at once without showing the window.
#include "base/druckvorgabe.h"
#include "base/gui/drucker.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

class PrinterSet : public QDialog
{
    Q_OBJECT
public:
    // Loads the dialog with the preset named by PresetName().
    explicit PrinterSet(QWidget *parent = nullptr);
    ~PrinterSet() override;

    // Controls, named as the print commands know them.
    QRadioButton *optBereich[2] = {};     // "&Alles", "&Markierung" (disabled unless enabled by the caller)
    QRadioButton *optAusrichtung[2] = {}; // "&Hochformat", "&Querformat"
    QLabel *imgAusrichtung[2] = {};
    QComboBox *ComboRandX = nullptr;      // index = left margin in tenths of a cm
    QComboBox *ComboRandY = nullptr;      // index = top margin in tenths of a cm
    QComboBox *ComboDrucker = nullptr;    // enabled only while printer choice is on
    QLabel *bezDrucker = nullptr;         // double-click: printer choice on/off for the next opening
    QComboBox *ComboAnzahl = nullptr;     // index = copies - 1; disable it to force one copy
    QLabel *bezAnzahl = nullptr;
    QLabel *ImageAnzahl = nullptr;
    QCheckBox *CheckSichern = nullptr;    // "Einstellungen sichern"
    QCheckBox *CheckAutomatisch = nullptr; // "Diesen Dialog künftig übergehen"
    QPushButton *befOk = nullptr;         // "&Drucken"
    QPushButton *befAbbrechen = nullptr;  // "Abbr&echen"
    QCheckBox *Abbruch = nullptr;         // hidden result: checked when the user cancelled
    QTimer *TimerAutoJob = nullptr;       // one-shot automatic confirmation, 750 ms

    void PresetLoad();
    void PresetSave();

    // The results after the dialog returned.
    Druckvorgabe Auswahl() const;

public slots:
    void befOk_Click();
    void befAbbrechen_Click();
    void TimerAutoJob_Timer();

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void sperrenVervollstaendigen();
    void druckerKlick();
    void ausrichtungKlick(int index);
    void druckerauswahlUmschalten();
    QStringList m_geraete;
    QList<DruckerInfo> m_liste;
};

// What a print command needs from the dialog.
struct DruckWahl {
    bool abgebrochen = true;
    double links = 0;      // cm
    double oben = 0;       // cm
    int exemplare = 1;
    bool hochformat = true;
    bool markierung = false; // "&Markierung" chosen
};

// Adjustments a command makes before the dialog is shown.
struct DruckDialogOptionen {
    bool markierungMoeglich = false; // enable "&Markierung"
    bool eineKopie = false;          // lock the copies to one
    bool ausrichtungGesperrt = false; // lock the orientation
    bool selbstBestaetigen = false;  // confirm after 750 ms unless Shift is held (automatic print)
};

// The caption all commands use: "Drucken - " + program title (+ ", " + window caption).
QString DruckTitel(const QString &fensterTitel = QString());

// The print protocol: sets PresetName, loads a fresh PrinterSet, sets its caption
// (DruckTitel(fensterTitel)), applies the options, shows it modally, lets pending events
// run once and hands back the choice (abgebrochen when the user cancelled). The dialog is
// gone when it returns.
DruckWahl DruckDialog(QWidget *parent, const QString &presetName, const QString &fensterTitel = QString(),
                      const DruckDialogOptionen &optionen = {});

// Tests: runs instead of the modal show (the handler presses the dialog's buttons); an
// empty function restores the normal show.
void setDruckDialogHandler(std::function<void(PrinterSet &)> handler);
