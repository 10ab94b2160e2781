#pragma once
// The scheduler's small window: when the output program last ran, the daily start time and
// the interval, a 5-second tick that starts the output program when a rule is due, and
// menu commands that start the output or the entry program by hand.
#include "companions/memo/memoregel.h"

#include <QMainWindow>
#include <QTimer>

class QAction;
class QLabel;
class QLineEdit;

class Memofenster : public QMainWindow
{
    Q_OBJECT
public:
    explicit Memofenster(QWidget *parent = nullptr);
    ~Memofenster() override;

    void Form_Load();

    QLabel *bezLastTime = nullptr;
    QLineEdit *txtOutAbs = nullptr;
    QLineEdit *txtOutRel = nullptr;
    QAction *mnuStartAsSym = nullptr;
    QTimer Zeit;

    void MemoEinstellungenLesen();
    void MemoEinstellungenSpeichern();
    void Zeit_Timer();
    void mnuDorvel_Click();
    void mnuDorvelin_Click();
    void mnuEnde_Click();
    void mnuAnleitung_Click();
    void mnuWerbung_Click();

    // What the scheduler remembers of its automatic starts.
    const MemoGedaechtnis &gedaechtnis() const { return m_gedaechtnis; }

    QAction *aktion(const QString &name) const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void menuesAnlegen();
    void steuerelementeAnlegen();
    void taktVormerken();
    // Starts a program of the folder in Dir. An automatic start reports a failure only
    // once until a start succeeds again.
    bool programmStarten(const MemoAufruf &aufruf, const QString &name, bool automatisch);

    MemoGedaechtnis m_gedaechtnis;
    bool m_taktVorgemerkt = false;
};
