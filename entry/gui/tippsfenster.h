#pragma once
// The tips of the day form "Tips", shared by the entry and the output program.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class Tips : public QDialog
{
    Q_OBJECT

  public:
    explicit Tips(QWidget *owner = nullptr);

    // Shows another tip, or the no-tips state.
    void befNext_Click();

    QLabel *bezTip0 = nullptr;
    QLabel *bezTip = nullptr;
    QLabel *Anzeige = nullptr;
    QPushButton *befNext = nullptr;
    QPushButton *befAbbrechen = nullptr;
    QCheckBox *strgAutoTip = nullptr;

  private:
    void keineTipps();
    QString m_datei;
};

// Shows the tips modally and unloads the form afterwards.
void TipsZeigen(QWidget *owner);
