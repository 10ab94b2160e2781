#pragma once
// The window "Abgelaufene Termine": the archive of expired appointments with a text
// filter, preview, copy, delete, print, and the hand-back of a line as a new appointment.
#include "dialogs/altes.h"

#include <QDialog>
#include <QFont>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class Altes : public QDialog
{
    Q_OBJECT

public:
    // listenSchrift: the font of the main window's list, used for the printout.
    explicit Altes(QWidget *parent = nullptr, const QFont &listenSchrift = QFont());

    // The hand-back: empty unless "&Wieder einfügen" was chosen; then the archive line as
    // shown (old DOS umlauts converted), "dd.mm.yyyy message" with "°°" for line breaks.
    QString BezUebergabe;

    void ListeLesen();
    void Liste_Click();
    void Liste_DblClick();
    void befEinfuegen_Click();
    void befLoeschen_Click();
    void befKopieren_Click();
    void befListeDrucken_Click();
    void BefZurueck_Click();

    // The lines as listed (stored and displayed form).
    const QList<AltEintrag> &eintraege() const { return m_eintraege; }

    QListWidget *Liste = nullptr;
    QComboBox *txtFilter = nullptr;
    QPushButton *befEinfuegen = nullptr, *befLoeschen = nullptr, *befKopieren = nullptr;
    QPushButton *befListeLesen = nullptr, *befListeDrucken = nullptr, *BefZurueck = nullptr;
    QLabel *PanelStatus = nullptr, *PanelPosition = nullptr;
    QTimer *TimerInit = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void statusSetzen(const QString &text);
    int ausgewaehlt() const;
    QList<AltEintrag> m_eintraege;
    QFont m_schrift;
};

// Opens the window modally over the main window and returns the hand-back: the line to
// start a new appointment from (date = first 10 characters, message = from the 12th
// on), or "" when the user went back without one.
QString AltesZeigen(QWidget *parent, const QFont &listenSchrift);
