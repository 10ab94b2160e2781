#pragma once
// "Kalenderblatt drucken": monthly calendar sheets, one page per month and copy, with
// week numbers, day labels, day counts, feed-file entries and the day's appointments.
// The print run passes the print-setup dialog with the preset "Dorvel_Terminblatt".
#include "printing/kalenderblatt.h"

#include <QDate>
#include <QDialog>
#include <QFont>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;
class Termintabelle;

// Shows the dialog modally over parent and destroys it afterwards. adressen are the
// entries of the main window's addressee list ("Alle" and the names), listenSchrift the
// font of its appointment list (name and size make the sheet's base font). With
// "/autoprint" the dialog prints at once, lets the print-setup dialog confirm itself and
// closes when the print is complete.
void KalenderblattDrucken(QWidget *parent, const Termintabelle &tabelle, const QStringList &adressen,
                          const QFont &listenSchrift);

class DruckenBlatt : public QDialog
{
    Q_OBJECT

public:
    DruckenBlatt(const QStringList &termine, const QStringList &adressen, const QFont &listenSchrift,
                 QWidget *parent = nullptr);
    ~DruckenBlatt() override;

    QLabel *TDruckenAb = nullptr;   // first day of the first month; a double click opens the month sheet
    QToolButton *BefSwitch[2] = {}; // month back, month forward
    QLabel *BezAnzMon = nullptr;
    QScrollBar *LaufAnzMon = nullptr;
    QCheckBox *strgPrnGrenzMon = nullptr;
    QCheckBox *strgPrnSW = nullptr;
    QComboBox *kombiFontSize[2] = {};
    QComboBox *kombiAdresse = nullptr;
    QCheckBox *strgNoData = nullptr;
    QComboBox *kombiMonBltNochRestTg = nullptr;
    QPushButton *BefOk = nullptr, *BefAbbruch = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QAction *mnuEinstellungenSichern = nullptr;

    QDate ab() const { return m_ab; }
    void setAb(const QDate &datum);

    void befSwitch_Click(int index);
    void TDruckenAb_DblClick();
    void mnuEinstellungenSichern_Click();
    // The print run; refused while one is under way.
    void befOk_Click();
    void BefAbbruch_Click();
    // The day's appointments for the sheet's addressee filter (see TagesIndex).
    QString TagesMeldungen(const QDate &tag) const;

    bool druckLaeuft() const { return m_laeuft; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void laden();
    // One sheet of the month of ab(); false when the user left the run after an error.
    bool blattDrucken(bool hochformat, double links, double oben);
    void zelleDrucken(const QDate &tag, int spalte, double x0, double y0, double breite, double hoehe,
                      const QColor &textFarbe, bool verborgen);
    QColor farbe(const QColor &c) const;

    QStringList m_termine;
    QFont m_schrift;
    QStringList m_adressen;
    QDate m_ab;
    bool m_autoDruckGestartet = false;
    bool m_laeuft = false;

    // Working values of one run.
    std::unique_ptr<TagesIndex> m_index;
    std::unique_ptr<Arbeitstage> m_arbeitstage;
    int m_datumGroesse = 9, m_textGroesse = 7;
    bool m_farbig = true;
    bool m_schwarzWeiss = false;
    qint64 m_zellen = 0, m_zellenGesamt = 1;
    double m_strichPeriode = 0.1;
    QStringList m_einzug;
};
