#pragma once
// The day counter "Tage zählen": counts the days of a range by weekday, treating holidays
// apart when asked, shows the result as text and prints it.
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The main window's command "Tage zä&hlen...": shows the day counter modally; listenSchrift
// is the font of the appointment list (name and size become the print font). Nothing is
// handed back.
void TageZaehlenZeigen(QWidget *hauptfenster, const QFont &listenSchrift);

class TageZaehlen : public QDialog
{
    Q_OBJECT

public:
    explicit TageZaehlen(QWidget *hauptfenster = nullptr, const QFont &listenSchrift = QFont());

    QComboBox *txtDate1 = nullptr;
    QComboBox *txtDate2 = nullptr;
    // Index 0 "So" .. 6 "Sa", 7 "Feiertage": count / do not count.
    QCheckBox *checkDay1[8] = {};
    QCheckBox *checkDay0[8] = {};
    QPlainTextEdit *bezErgebnis = nullptr;
    QPushButton *befOk = nullptr;
    QPushButton *befPrint = nullptr;
    QPushButton *befAbbrechen = nullptr;
    QProgressBar *ProgressBar = nullptr;
    // Name and size of the main window's list font: the print font.
    QFont ListenSchrift;

    void befOk_Click();
    void befPrint_Click();
    void befAbbrechen_Click();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    bool m_schliessen = false;
};
