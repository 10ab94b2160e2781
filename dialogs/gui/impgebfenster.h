#pragma once
// The dialog "Import von Geburtstagen aus Kelmaro": the address lists of the address
// book, the birthday rows of the chosen one with a tick each, and the hand-back of the
// ticked rows; and the whole import command of the main window built on it.
#include "dialogs/geburtstage.h"

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class ImpGeb : public QDialog
{
    Q_OBJECT

public:
    // anzeigeZeilen: the display lines of the main window's list ("&Neue wählen").
    explicit ImpGeb(QWidget *parent = nullptr, const QStringList &anzeigeZeilen = {});

    void ListeAdr_Click();
    // 0 "Alle abwäh&len", 1 "Alle &wählen", 2 "&Neue wählen".
    void befMark_Click(int index);
    void befOk_Click();
    void befAbbrechen_Click();

    // The ticked rows, first to last ("dd.mm.yyyy Name" or "dd.mm.???? Name").
    QStringList AusgewaehlteZeilen() const;

    QListWidget *ListeAdr = nullptr;
    QListWidget *Liste = nullptr;
    QPushButton *befMark[3] = {};
    QPushButton *befAbbrechen = nullptr;
    QPushButton *befOk = nullptr;

protected:
    void reject() override;

private:
    void knoepfeFreigeben(bool an);
    QString m_ordner;
    QStringList m_anzeige;
};

// Opens the dialog modally; the ticked rows after "&Importieren", none after "&Abbrechen".
QStringList ImpGebZeigen(QWidget *parent, const QStringList &anzeigeZeilen);

// The command "&Geburtstage von Kelmaro...": the dialog, then each ticked row added as a
// yearly appointment through hinzufuegen (the main window's TerminHinzufuegen with the
// date, cycle and message of the GeburtstagsTermin and empty other fields), then the
// summary box when any was added. Returns how many were added.
int GeburtstageAusKelmaro(QWidget *parent, const QStringList &anzeigeZeilen, const GeburtstagHinzufuegen &hinzufuegen);
