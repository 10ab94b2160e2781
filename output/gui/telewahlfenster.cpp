/*
 * Builds the modal dialing dialog and runs one dialing at a time. The constructor lays out the
 * number field, the port and command combos with their labels and the two buttons, then puts the
 * stored values into the combos. While TelefonnummerWaehlen runs, befWaehlen_Click disables both
 * buttons and sets m_waehlt, so Escape and the close box do nothing until it returns. Escape, the
 * close box, "&Abbrechen" and a finished dialing all close through befAbbrechen_Click, which
 * stores port and command string before rejecting.
 */
#include "output/gui/telewahlfenster.h"

#include "base/dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Telewahl::Telewahl(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Telewahl"));
    setWindowTitle(QStringLiteral("Telefonnummer wählen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    const auto beschriftung = [this, layout](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        layout->addWidget(l);
        return l;
    };
    beschriftung("Label1", QStringLiteral("Diese Nummer wählen"));
    txtNummer = new QLineEdit(this);
    txtNummer->setObjectName(QStringLiteral("txtNummer"));
    txtNummer->setToolTip(QStringLiteral("Diese Telefonnummer wählen"));
    layout->addWidget(txtNummer);
    beschriftung("Label2", QStringLiteral("über das Modem / Schnittstelle an"));
    kombiModem = new QComboBox(this);
    kombiModem->setObjectName(QStringLiteral("kombiModem"));
    kombiModem->setEditable(true);
    // A port typed and confirmed with Enter joins the list in sorted order; command strings typed
    // in never join their list (NoInsert below).
    kombiModem->setInsertPolicy(QComboBox::InsertAlphabetically);
    kombiModem->addItems(TelewahlAnschlussListe());
    layout->addWidget(kombiModem);
    beschriftung("Label3", QStringLiteral("Befehls-String"));
    kombiString = new QComboBox(this);
    kombiString->setObjectName(QStringLiteral("kombiString"));
    kombiString->setEditable(true);
    kombiString->setInsertPolicy(QComboBox::NoInsert);
    kombiString->addItems(TelewahlBefehlsListe());
    layout->addWidget(kombiString);
    QLabel *hinweis = beschriftung("Label4", QStringLiteral("Bitte den Hörer erst bei entsprechendem Hinweis abnehmen!"));
    hinweis->setAlignment(Qt::AlignCenter);

    auto *knoepfe = new QHBoxLayout;
    befWaehlen = new QPushButton(QStringLiteral("&Wählen"), this);
    befWaehlen->setObjectName(QStringLiteral("befWählen"));
    // With "&Wählen" as default, Enter in the number field dials; "&Abbrechen" never takes the
    // default role when it gets the focus.
    befWaehlen->setDefault(true);
    befWaehlen->setAutoDefault(true);
    befAbbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setAutoDefault(false);
    knoepfe->addWidget(befWaehlen);
    knoepfe->addWidget(befAbbrechen);
    layout->addLayout(knoepfe);
    connect(befWaehlen, &QPushButton::clicked, this, &Telewahl::befWaehlen_Click);
    connect(befAbbrechen, &QPushButton::clicked, this, &Telewahl::befAbbrechen_Click);

    // Form_Load: the stored fields.
    kombiString->setEditText(TelewahlBefehlLesen());
    // Set after addItems: because the combos are editable, the stored text shows even when it is
    // not one of the list entries.
    kombiModem->setEditText(TelewahlAnschlussLesen());
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void Telewahl::befWaehlen_Click()
{
    // A second click that arrives while a dialing is still running is dropped instead of starting
    // another session.
    if (m_waehlt)
        return;
    m_waehlt = true;
    befWaehlen->setEnabled(false);
    befAbbrechen->setEnabled(false);
    const TelewahlErgebnis ergebnis =
        TelefonnummerWaehlen(kombiModem->currentText(), kombiString->currentText(), txtNummer->text(), zeiten);
    befWaehlen->setEnabled(true);
    befAbbrechen->setEnabled(true);
    m_waehlt = false;
    // Only a finished dialing closes the dialog; any other result leaves it open, so the fields
    // can be changed and the dialing tried again.
    if (ergebnis == TelewahlErgebnis::Fertig)
        befAbbrechen_Click();
}

void Telewahl::befAbbrechen_Click()
{
    TelewahlSpeichern(kombiModem->currentText(), kombiString->currentText());
    // Calls the base reject directly: the overridden reject would call back into this method.
    QDialog::reject();
}

void Telewahl::reject()
{
    // During a dialing Escape is swallowed and the dialog stays open.
    if (!m_waehlt)
        befAbbrechen_Click();
}

void Telewahl::closeEvent(QCloseEvent *event)
{
    // The close box stores the fields like "&Abbrechen"; during a dialing it waits.
    event->ignore();
    // The event is ignored in both cases; when the dialog closes, it does so through
    // QDialog::reject inside befAbbrechen_Click.
    if (!m_waehlt)
        befAbbrechen_Click();
}

void TelefonnummerWaehlenZeigen(QWidget *parent, const QString &auswahl)
{
    const QString nummer = TelefonnummerAusAuswahl(auswahl);
    // With no digits in the selection, only the hint is shown; the dialog still opens, with an
    // empty number field.
    if (nummer.isEmpty())
        platform::MsgBox(QStringLiteral("Wenn Sie eine Telefonnummer innerhalb der Terminausgabe markieren, wir diese "
                                        "automatisch zum Wählen vorgeschlagen."),
                         platform::vbOKOnly | platform::vbInformation, QStringLiteral("Telefonnummer wählen"));
    // A local dialog: exec blocks until it closes, and the dialog is destroyed on return.
    Telewahl dialog(parent);
    dialog.txtNummer->setText(nummer);
    dialog.exec();
}
