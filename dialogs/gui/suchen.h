#pragma once
// The text search "Terminsuche" over the entry window's display lines. It is loaded once per
// run and then only hidden, so its text, direction and history stay as the user left them.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

class Suchen : public QDialog
{
    Q_OBJECT

public:
    explicit Suchen(QWidget *hauptfenster);

    // Shows the dialog modally over the display lines with the selected line (-1: none) and
    // returns the index of the line found, or -1 when nothing was found or the user cancelled.
    // A repeated search (Vorgeben) that finds its line returns without showing the dialog.
    int Zeigen(const QStringList &zeilen, int ausgewaehlt);
    // Repeated search ("Suche &wiederholen", "/GeheZu:"): the text goes into KomSuche and the
    // next Zeigen searches at once. A literal text (built from data, such as the "/GeheZu:"
    // text) matches as written, its wildcard characters included.
    void Vorgeben(const QString &text, bool woertlich = false);
    // The text of KomSuche, which the caller remembers for the next repeated search.
    QString Suchtext() const;

    QGroupBox *Rahmen2 = nullptr, *Rahmen1 = nullptr;
    QComboBox *KomSuche = nullptr;
    QPushButton *BefSucheDatum = nullptr, *BefSuche = nullptr, *BefAbbruch = nullptr;
    QRadioButton *OptRichtung[2] = {nullptr, nullptr}; // 0 "abwärts", 1 "aufwärts"
    QLabel *Rueckgabe = nullptr; // hidden hand-back: "auto", "-1" or the index found
    QTimer *Zeit = nullptr;

    void BefSuche_Click();
    void BefSucheDatum_Click();
    void BefAbbruch_Click();

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void gezeigt();
    void platzieren();
    // Searches for the text of KomSuche and sets Rueckgabe; true when a line was found.
    bool suchen();
    void erfolglosMelden();
    int ergebnis() const;

    QWidget *m_hauptfenster = nullptr;
    QStringList m_zeilen;
    int m_ausgewaehlt = -1;
    QString m_woertlich;
    QString m_suchtext;
    bool m_erfolglosMelden = false; // a repeated search failed before the dialog was shown
};

// The one search dialog of the run, created at its first use over the entry window.
Suchen &SuchDialog(QWidget *hauptfenster);
