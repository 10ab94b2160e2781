#pragma once
// The month sheet: the entry program's one date picker. It shows one month as 42 day
// cells; buttons, clicks and keys move the date, and whatever way the sheet is closed
// (Ok, Enter, Escape, the close box, a double click on a day) the date shown is the answer.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QStatusBar;

// Picks a date in the month sheet: caption is the prompt, datum the start date (a text that
// is no date opens on today) and receives the answer as "dd.mm.yyyy" (always a valid date
// from 01.01.1500 to 31.12.2200). ruecksprung, when not empty, is a date the sheet offers
// to jump back to with one click. There is no cancel, so the result is always true.
bool Datumswahl(QWidget *parent, const QString &caption, QString &datum, const QString &ruecksprung = QString());

class Monatsblatt : public QDialog
{
    Q_OBJECT

public:
    explicit Monatsblatt(QWidget *besitzer = nullptr);

    // The caption of befSwitch(1) that stands for "no return date".
    static QString keinRuecksprung() { return QStringLiteral("88.88.8888"); }

    // Hidden label: the chosen date, input and output of the sheet.
    QLabel *Datum = nullptr;
    QLabel *bezMonInfo = nullptr;
    QLabel *Label1[7] = {};
    QLabel *tg[42] = {};
    // 0 today, 1 return date, 2/3 month back/forward, 4/5 year back/forward.
    QPushButton *befSwitch[6] = {};
    QPushButton *BefOk = nullptr;
    QStatusBar *StatusBar = nullptr;
    // Status panels by key: "Datum", "KW", "vor", "Feiertag".
    QLabel *Panel(const QString &schluessel) const;

    // Redraws the sheet from Datum; the month grid only when the month changed.
    void AnzeigeAuffrischen();
    void befSwitch_Click(int index);
    void tg_Click(int index);
    void tg_DblClick(int index);
    // Accept: resets the two markers, writes Datum as "dd.mm.yyyy" and hides the sheet.
    void befOk_Click();

public slots:
    // Escape presses Ok: the sheet has no cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    void showEvent(QShowEvent *ereignis) override;

private:
    bool tasteBehandeln(int code);
    void datumSetzen(const QDate &datum);

    QString m_monatGebaut; // "mm.yyyy" of the grid built last
    QLabel *m_panels[4] = {};
    bool m_schliessen = false;
};
