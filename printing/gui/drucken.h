#pragma once
// "Termin-Liste drucken": the printed list of the appointments of a range of days, with
// a text preview. The lines come from DruckListeErstellen (printing/druckliste.h); the
// print run passes the print-setup dialog with the preset "Dorvel_Terminliste".
#include <QColor>
#include <QDate>
#include <QDialog>
#include <QFont>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QTimer;
class Termintabelle;

// Shows the dialog modally over parent and destroys it afterwards. The table and the list
// font and text colour (those of the main window's appointment list) are read, never
// changed. With "/autoprint" on the command line the dialog prints at once and closes
// when the print is complete.
void TerminListeDrucken(QWidget *parent, const Termintabelle &tabelle, const QFont &listenSchrift,
                        const QColor &listenFarbe);

class Drucken : public QDialog
{
    Q_OBJECT

public:
    Drucken(const QStringList &termine, const QFont &listenSchrift, const QColor &listenFarbe,
            QWidget *parent = nullptr);
    ~Drucken() override;

    QGroupBox *Rahmen1 = nullptr, *Rahmen2 = nullptr;
    QLabel *TDruckenAb = nullptr;   // start date, a click opens the month sheet
    QLabel *BDruckenBis = nullptr;  // end date, a click opens the month sheet
    QComboBox *KDruckenBis = nullptr;
    QLabel *BezDruckenMaxSeiten = nullptr;
    QScrollBar *TDruckenMaxSeiten = nullptr;
    QCheckBox *ODruckenAlleTage = nullptr;
    QScrollBar *TDruckenLeerzeilen = nullptr;
    QLabel *BezDruckenLeerzeilen = nullptr;
    QPushButton *BefOk = nullptr, *BefVorschau = nullptr, *BefAbbruch = nullptr;
    QPlainTextEdit *Text = nullptr; // the preview
    QTimer *Zeit = nullptr;
    QAction *mnuSetupSave = nullptr;

    // The line buffer of the preview and the print.
    QStringList Liste;

    QDate ab() const { return m_ab; }
    QDate bis() const { return m_bis; }
    void setAb(const QDate &datum);

    // Recomputes the end date from the start date and the range code and the state of the
    // note-line controls. A code that leads nowhere keeps the last end date.
    void Bereichsschritt();
    // Fills Liste for the chosen range.
    void DruckListeErstellen();
    void BefVorschau_Click();
    // The print run; refused while one is under way.
    void befOk_Click();
    void mnuSetupSave_Click();
    void TDruckenAb_Click();
    void BDruckenBis_Click();
    void BefAbbruch_Click();

    bool druckLaeuft() const { return m_laeuft; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void laden();
    void vorschauLeeren();
    void leerzeilenGeaendert(int n);

    QStringList m_termine;
    QFont m_schrift;
    QColor m_farbe;
    QDate m_ab, m_bis;
    bool m_autoDruckGestartet = false;
    bool m_laeuft = false;
};
