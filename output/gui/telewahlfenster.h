#pragma once
// The dialog "Telefonnummer wählen": number, port and modem command string. It dials
// through the modem or hands the number to the phone dialer, stores port and command
// string in [Allgemein] when it closes, and hands nothing back.
#include "output/telewahl.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class Telewahl : public QDialog
{
    Q_OBJECT
public:
    explicit Telewahl(QWidget *parent = nullptr);

    QLineEdit *txtNummer = nullptr;
    QComboBox *kombiModem = nullptr;
    QComboBox *kombiString = nullptr;
    QPushButton *befWaehlen = nullptr;
    QPushButton *befAbbrechen = nullptr;
    // The waits of the modem session (tests shorten them).
    ModemZeiten zeiten;

    void befWaehlen_Click();
    // Stores port and command string and closes the dialog.
    void befAbbrechen_Click();

    // Escape stores and closes like "&Abbrechen".
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_waehlt = false;
};

// The command of the output window: proposes the digits of the selection (with a hint when
// there are none) and shows the dialog modally.
void TelefonnummerWaehlenZeigen(QWidget *parent, const QString &auswahl);
