#pragma once
// The about box "Info", shared by the entry, output and online programs.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class Info : public QDialog
{
    Q_OBJECT

  public:
    explicit Info(QWidget *owner = nullptr);

    QLabel *Emblem = nullptr;
    QPlainTextEdit *SysInfo = nullptr;
    QPushButton *befLizenz = nullptr;
    QPushButton *befAbbrechen = nullptr;

  protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

  private:
    // Left edge of the contents in a box widened for its caption.
    int m_versatz = 0;
};

// Shows the about box modally and unloads it when it closes.
void InfoZeigen(QWidget *owner = nullptr);
