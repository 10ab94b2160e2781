#pragma once
// The formula assistant: ready-made formula templates (built-in, then the lines of
// Formeln.txt in the program folder), taken into a small text field with or without a
// date picked in the month sheet.
#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The main window's command "&Formel-Assistent": shows the assistant and hands back the
// composed text of txtFormel, empty when the user left it with Zurück, Escape or the close
// box. datumsfeld is the main window's date field (start and return date of the month
// sheet for "Übernahme mit Datum..."). The caller inserts a non-empty text at the caret of
// the message field and stores it.
QString FormelAssistentZeigen(QWidget *hauptfenster, const QString &datumsfeld);

class FormelAssistent : public QDialog
{
    Q_OBJECT

public:
    explicit FormelAssistent(QWidget *hauptfenster = nullptr, const QString &datumsfeld = QString());

    QListWidget *Liste = nullptr;
    // 0 "Übernahme o&hne Datum", 1 "Übernahme &mit Datum...".
    QPushButton *befTakeIt[2] = {};
    // The composed text: the result.
    QLineEdit *txtFormel = nullptr;
    QPushButton *befOk = nullptr;
    QPushButton *befAbbrechen = nullptr;
    // The main window's date field text.
    QString STDatum;

    // The list's tab stops in dialog units (a quarter of its font's average character width).
    QList<int> Tabstopps() const { return m_tabstopps; }

    void Liste_Click();
    void Liste_DblClick();
    void befTakeIt_Click(int index);
    void befOk_Click();
    void befAbbrechen_Click();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    bool m_schliessen = false;
    QList<int> m_tabstopps;
};
