#pragma once
// The dialog "Terminsuche": what is due on a day, stepped by days and weeks, with
// preview, print and the hand-back of the day as the date of a new appointment.
#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class Freizeit : public QDialog
{
    Q_OBJECT

public:
    // terminzeilen: the stored lines of the appointment table; listeAnzeige: the main
    // window's list, whose font and text colour the result list takes.
    explicit Freizeit(QWidget *parent, const QStringList &terminzeilen, const QWidget *listeAnzeige = nullptr);

    // The hand-back: "" unless "Termin über&nehmen" was chosen; then the day field's text
    // (unchecked, filled up to 10 characters with blanks) followed by " ?".
    QString BezUebergabe;

    // Index as on the buttons: 0 "< Tag", 1 "T&ag >", 2 "heute", 3 "< Woche", 4 "Woche >",
    // 5 "Kalender".
    void befDatum_Click(int index);
    void befSuchen_Click();
    void txtDatum_Change();
    void Liste_DblClick();
    void mnuTerminNeu_Click();
    void mnuPrnListe_Click();
    void mnuZurueck_Click();

    QLineEdit *txtDatum = nullptr;
    QLabel *bezInfoDate = nullptr;
    QPushButton *befDatum[6] = {};
    QPushButton *befSuchen = nullptr;
    QListWidget *Liste = nullptr;
    QLabel *PanelStatus = nullptr;
    QAction *mnuTerminNeu = nullptr, *mnuPrnListe = nullptr, *mnuZurueck = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void statusSetzen(const QString &text);
    QStringList m_zeilen;
    QString m_schrift;
};

// Opens the dialog modally and returns the hand-back ("dd.mm.yyyy ?" to start a new
// appointment on that day, "" for none).
QString FreizeitZeigen(QWidget *parent, const QStringList &terminzeilen, const QWidget *listeAnzeige);
