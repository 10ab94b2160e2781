/*
 * Builds the tip-of-the-day dialog: a white framed panel with a picture, a bold heading and
 * wrapped tip text, buttons for the next tip and for closing, and a checkbox tied to the AutoTip
 * setting. The constructor takes the tips source once into m_datei, sets the checkbox from AutoTip
 * (default on) and draws the first tip. Each further tip comes from TippZiehen and sets the
 * heading, the caption and the text. When no tip is found, the dialog switches to a no-tips state
 * that disables Next and unticks the checkbox.
 */
#include "entry/gui/tippsfenster.h"

#include "base/ini.h"
#include "base/numbers.h"
#include "entry/gui/bilder.h"
#include "entry/gui/formautomatik.h"
#include "entry/tipps.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Tips::Tips(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Tips"));
    setWindowTitle(QStringLiteral("Willkommen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The icon is copied from the owner's top-level window; without an owner the dialog keeps its
    // default icon.
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
    m_datei = TipsDatei();

    auto *rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Bezeichnung1"));
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setAutoFillBackground(true);
    QPalette pal = rahmen->palette();
    pal.setColor(QPalette::Window, Qt::white);
    rahmen->setPalette(pal);

    Anzeige = new QLabel(rahmen);
    Anzeige->setObjectName(QStringLiteral("Anzeige"));
    Anzeige->setPixmap(AnzeigeBild());
    Anzeige->setAlignment(Qt::AlignTop);
    bezTip0 = new QLabel(QStringLiteral("Wussten Sie schon..."), rahmen);
    bezTip0->setObjectName(QStringLiteral("bezTip0"));
    QFont fett = bezTip0->font();
    fett.setBold(true);
    // The heading is 1.3 times the label's font size: 9 pt becomes 11.7 pt.
    fett.setPointSizeF(fett.pointSizeF() * 1.3);
    bezTip0->setFont(fett);
    bezTip = new QLabel(rahmen);
    bezTip->setObjectName(QStringLiteral("bezTip"));
    bezTip->setWordWrap(true);
    bezTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bezTip->setMinimumSize(360, 150);

    auto *innen = new QGridLayout(rahmen);
    // The picture spans both rows of column 0; column 1 takes all extra width for the text.
    innen->addWidget(Anzeige, 0, 0, 2, 1);
    innen->addWidget(bezTip0, 0, 1);
    innen->addWidget(bezTip, 1, 1);
    innen->setColumnStretch(1, 1);

    befNext = new QPushButton(QStringLiteral("&Nächster Tipp"), this);
    befNext->setObjectName(QStringLiteral("befNext"));
    befAbbrechen = new QPushButton(QStringLiteral("&Schließen"), this);
    befAbbrechen->setObjectName(QStringLiteral("befAbbrechen"));
    befAbbrechen->setDefault(true);
    strgAutoTip = new QCheckBox(QStringLiteral("&Tipps bei jedem Programm-Start anzeigen"), this);
    strgAutoTip->setObjectName(QStringLiteral("strgAutoTip"));

    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(befNext);
    knoepfe->addWidget(befAbbrechen);
    knoepfe->addStretch();
    auto *oben = new QHBoxLayout;
    oben->addWidget(rahmen, 1);
    oben->addLayout(knoepfe);
    auto *alles = new QVBoxLayout(this);
    alles->addLayout(oben);
    alles->addWidget(strgAutoTip);
    // The dialog's size follows the layout's size hint and cannot be resized by hand, so a longer
    // tip grows the dialog.
    alles->setSizeConstraint(QLayout::SetFixedSize);

    connect(befNext, &QPushButton::clicked, this, &Tips::befNext_Click);
    // Esc and the close box end the same way.
    connect(befAbbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Also when the program changes the box (load, no tips).
    connect(strgAutoTip, &QCheckBox::toggled, this, [](bool an) {
        // Every toggle writes the setting, including the setChecked calls below. setChecked(true)
        // on the initially unticked box writes "1"; setChecked(false) on an already unticked box
        // emits nothing and writes nothing.
        IniSchreiben(QString(), QString(), QStringLiteral("AutoTip"), an ? QStringLiteral("1") : QStringLiteral("0"));
    });

    // Any AutoTip value whose Val is nonzero ticks the box.
    strgAutoTip->setChecked(Val(IniLesen(QString(), QString(), QStringLiteral("AutoTip"), QStringLiteral("1"))) != 0);
    // The first tip is drawn in the constructor, before the dialog is shown.
    befNext_Click();
}

void Tips::befNext_Click()
{
    const Tipp t = TippZiehen(m_datei);
    if (!t.gefunden) {
        keineTipps();
        return;
    }
    bezTip0->setText(t.frage);
    setWindowTitle(t.titel);
    bezTip->setText(t.text);
}

void Tips::keineTipps()
{
    bezTip0->setText(QStringLiteral("Keine Tipps gefunden!"));
    bezTip->clear();
    befNext->setEnabled(false);
    // Through the toggled connection, unticking stores AutoTip as "0".
    strgAutoTip->setChecked(false);
}

// The dialog lives on the stack; FormZeigen receives the heading and the tip joined by "~".
void TipsZeigen(QWidget *owner)
{
    Tips form(owner);
    FormZeigen(form, form.bezTip0->text() + u'~' + form.bezTip->text());
}
