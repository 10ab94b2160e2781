#pragma once
// The window "Notizen": short reusable texts kept in the notes file, or a phone list from
// an address list of the address book, one of which goes into the message being edited.
#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

class Notizen : public QDialog
{
    Q_OBJECT

public:
    // listeAnzeige: the main window's list, whose text colour the notes take.
    explicit Notizen(QWidget *parent = nullptr, const QWidget *listeAnzeige = nullptr);

    // The hand-back: the chosen note or phone line after "&Einfügen", else "".
    QString BezUebergabe;

    void BefAufnehmen_Click();
    void BefLoeschen_Click();
    void BefEinfuegen_Click();
    void BefAbbruch_Click();
    void Liste_Click();
    // Loads the phone list of the address list selected in ListeAdr.
    void ListeAdr_DblClick();
    void TxtSuche_KeyUp();
    void Zeit_Timer();

    bool telefonModus() const { return m_telefon; }
    // The entries of the list in their order.
    QStringList eintraege() const;

    QLineEdit *Text = nullptr;
    QListWidget *Liste = nullptr;
    QPushButton *BefAufnehmen = nullptr, *BefLoeschen = nullptr, *BefEinfuegen = nullptr, *BefAbbruch = nullptr;
    QLabel *BezPosi = nullptr;
    QLabel *bezListeAdr = nullptr;
    QListWidget *ListeAdr = nullptr;
    QLineEdit *TxtSuche = nullptr;
    QTimer *Zeit = nullptr;

protected:
    void closeEvent(QCloseEvent *e) override;
    void reject() override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void notizenLaden();
    void adresslistenAuflisten();
    void notizenSichern();
    void auswaehlen(int index);
    bool m_telefon = false;
    // The notes file could not be read: it is not written over in this opening.
    bool m_lesefehler = false;
    QString m_ordner;
};

// Opens the window modally; the text to insert at the caret of the message ("" for none).
// The notes file is saved by the window's own rule on the way out.
QString NotizenZeigen(QWidget *parent, const QWidget *listeAnzeige);
