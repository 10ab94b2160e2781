#pragma once
// The zoom editor: the appointment message in a large, resizable window with a bigger
// font, font-size buttons, Ctrl+D / Ctrl+U for today's date and the time, and a status
// bar with line, position and the share of the allowed length.
#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTimer;

// The main window's zoom command: opens the editor over the message field (text,
// selection, font and the field's 1024-character limit), with the caption
// "Zoom (Dorvel-Meldung für den " + datum + ")". On Ok or the close box the edited text
// replaces the field's text and true comes back (the caller then stores the edit pane);
// on Abbrechen or Escape the field stays as it was and false comes back.
bool ZoomTextBearbeiten(QWidget *hauptfenster, QPlainTextEdit *meldung, const QString &datum, int maxLaenge = 1024);
// The same for a caller that hands the text over itself: text with CR LF line breaks (in
// and out), the selection counted in that text, the message field's font and the caption.
// True on Ok or the close box (text then holds the edited text), false when cancelled
// (text unchanged).
bool ZoomTextZeigen(QWidget *hauptfenster, const QString &titel, QString &text, int maxLaenge, int selStart,
                    int selLaenge, const QFont &schrift);

class ZoomText : public QDialog
{
    Q_OBJECT

public:
    // Loading: 0.9 of the main window's size, centred on it and kept on the screen, the
    // stored font size [Dorvel] ZoomFntSize, the main window's icon.
    explicit ZoomText(QWidget *hauptfenster = nullptr);

    QPlainTextEdit *Text = nullptr;
    QPushButton *befOk = nullptr;
    QPushButton *befAbbrechen = nullptr;
    // 0 smaller, 1 larger, 2 "12".
    QPushButton *befFontSize[3] = {};
    // Checked when the user cancelled.
    QCheckBox *Abbruch = nullptr;
    QTimer *ZeitInfo = nullptr;
    QStatusBar *StatusBar = nullptr;
    // Panels "Status", "Position", "Prozent".
    QLabel *Panel(const QString &schluessel) const;

    // Maximum length of the text, a line break counting two characters (0: no limit).
    void setMaxLaenge(int laenge);
    int maxLaenge() const { return m_maxLaenge; }
    // The text with CR LF line breaks, and the caret's index in that form.
    QString textCrLf() const;
    int caretCrLf() const;
    double schriftGroesse() const;

    void befOk_Click();
    void befAbbrechen_Click();
    void befFontSize_Click(int index);
    void ZeitInfo_Timer();

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void schriftSetzen(double groesse);
    void laengeBegrenzen();

    QLabel *m_panels[3] = {};
    int m_maxLaenge = 1024;
    bool m_begrenzen = false;
    bool m_schliessen = false;
};
