#pragma once
// The special-character picker: seven character sets, a list in eight columns, and a text
// box that collects the characters chosen with Kopieren, a double click, Space or Enter.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The main window's command "&Sonderzeichen...": shows the picker with the list font and
// colours of listenVorbild (the appointment list; may be null) and hands back the
// collected characters, or an empty text when the user cancelled or collected nothing.
// The caller inserts a non-empty text at the caret of the message field and stores it.
QString SonderzeichenWaehlen(QWidget *hauptfenster, const QWidget *listenVorbild);
// The same with the list font and colours as a font-settings string (SchriftAlsText).
QString SonderzeichenWaehlen(QWidget *hauptfenster, const QString &listenSchrift);

class Sonderzeichen : public QDialog
{
    Q_OBJECT

public:
    explicit Sonderzeichen(QWidget *hauptfenster = nullptr);

    QComboBox *ComboSatz = nullptr;
    QListWidget *Liste = nullptr;
    QPushButton *befKopieren = nullptr;
    // The collected characters: the result.
    QLineEdit *Text = nullptr;
    QPushButton *BefLoeschen = nullptr;
    QPushButton *BefOk = nullptr;
    QPushButton *BefAbbruch = nullptr;

    void ComboSatz_Click();
    void befKopieren_Click();
    void BefLoeschen_Click();
    void BefOk_Click();
    void BefAbbruch_Click();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void spaltenAnpassen();
    bool m_schliessen = false;
};
