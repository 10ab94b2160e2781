#pragma once
// The settings dialog "Dorvel - Einstellungen": six tabs of settings read when it is loaded
// and written whenever it closes (Ok, Esc and the close box all save). It is created once and
// then only hidden, so a second opening shows the controls as they were left; a close by the
// close box saves and unloads it.
#include "dialogs/einstellungen.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

// What the dialog takes from the entry window.
struct SetupFenster {
    QWidget *hauptfenster = nullptr; // parent, centre and icon
    QWidget *liste = nullptr;        // ListeAnzeige: font, text colour (Text) and back colour (Base) are set here
    QComboBox *adressen = nullptr;   // SKAdresse: copied in at load, replaced by the dialog's list at every save
    QComboBox *vorgaben = nullptr;   // SKVon: the "melden ab" presets offered for both reporting fields
};

// "&Einstellungen...": shows the dialog modally (loading it at the first call, and again after
// it was closed by its close box). Afterwards the caller stores and reapplies its view settings.
void SetupZeigen(const SetupFenster &fenster);
// Saves and unloads a loaded dialog (at program end; the entry window's close does it as well).
void SetupEntladen();

class Setup : public QDialog
{
    Q_OBJECT

public:
    explicit Setup(const SetupFenster &fenster);
    ~Setup() override;

    // The save of every close: keys, address presets into the entry window, melody stopped.
    void Speichern();
    // Ok / Esc: save and hide.
    void BefOk_Click();

    // Choosers that tests replace; by default the real file, colour and font dialogs.
    // A null / invalid result is a cancel.
    struct Waehler {
        std::function<QString(QWidget *eltern, const QString &titel, const QString &start, const QString &filter)> datei;
        std::function<QColor(QWidget *eltern, const QColor &start)> farbe;
        // Font and text colour; false on cancel.
        std::function<bool(QWidget *eltern, QFont &schrift, QColor &farbe)> schrift;
    };
    static Waehler &waehler();

    QTabWidget *SSTab = nullptr;
    QPushButton *befSetupSpeziell = nullptr, *BefOk = nullptr;
    // Terminausgabe
    QCheckBox *OSetEinmal = nullptr, *OSetAusNull = nullptr, *OSetUseMeldenAn4Out = nullptr, *OSetSound = nullptr,
              *OSetRndDat = nullptr;
    QLineEdit *OtxtSound = nullptr, *OTxtRndDat = nullptr;
    QPushButton *befSuchSnd = nullptr, *befSuchRnd = nullptr;
    QComboBox *oKombiMsgHead1 = nullptr, *oKombiPrintLieblings = nullptr, *oKombiListeAutoPrint = nullptr;
    // Termineingabe
    QCheckBox *OSetSpeicherAlleGeloeschten = nullptr, *OSetBestaetigeLoeschen = nullptr, *OSetNeu2MonBlatt = nullptr;
    QSlider *oSliderMeldSize = nullptr;
    // Vorgaben
    QComboBox *KSetVon = nullptr, *KSetBis = nullptr, *KSetAdresse = nullptr;
    QPushButton *BefAdrEdit[2] = {nullptr, nullptr}; // 1 "&hinzufügen", 0 "&entfernen"
    QPushButton *befUserName = nullptr;
    // Sonne, Mond und...
    QCheckBox *OSetMond = nullptr, *OSetSonne = nullptr, *oMESZauto = nullptr;
    QLineEdit *TSetLaenge = nullptr, *TSetBreite = nullptr, *TSetUT = nullptr, *TSetOrt = nullptr;
    // The place names; each item's data is its entry: name, 50 blanks, ";" and the data.
    QComboBox *KSetStadt = nullptr;
    QPushButton *befNoAstro = nullptr;
    // Sonstiges
    QPushButton *BefSchrift = nullptr, *befHintergrund = nullptr, *befDatenOrdnerFestlegen = nullptr;
    // Einzugs-Dateien
    QListWidget *ListDCI = nullptr;
    QLabel *bezDCIInfo = nullptr;

    // Event handlers, public so that the entry window's tests can drive them.
    void BefAdrEdit_Click(int index);
    void befUserName_Click();
    void KSetStadt_Click(int index);
    void befNoAstro_Click();
    void ListDCI_Click(int zeile);
    void ListDCI_DblClick(int zeile);
    void befSuchSnd_Click();
    void befSuchRnd_Click();
    void BefSchrift_Click();
    void befHintergrund_Click();
    void befSetupSpeziell_Click();
    void befDatenOrdnerFestlegen_Click();
    // Help topic of the tab shown.
    int HilfeThema() const;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    void showEvent(QShowEvent *e) override;

private:
    void anlegen();
    void laden();
    SetupWerte werteAusSteuerelementen() const;
    void werteSetzen(const SetupWerte &werte, const QStringList &namen);
    QString dateiWaehlen(QLineEdit *feld, const QString &titel, const QString &filter);

    SetupFenster m_fenster;
    QPointer<QWidget> m_liste;
    QPointer<QComboBox> m_adressen;
    SetupWerte m_basis; // the values as last read or written, to see what the expert editor changed
    bool m_entladen = false;
};
