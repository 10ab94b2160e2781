// Commands of the output window: starting the entry program (menu, toolbar,
// double-click), opening links of the output, saving the output, dialing a number, tips
// and the about box.
#include "output/gui/ausgabefenster.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/programm.h"
#include "entry/gui/infofenster.h"
#include "entry/gui/tippsfenster.h"
#include "output/eingabestart.h"
#include "output/gui/telewahlfenster.h"
#include "output/speichern.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

bool Ausgabefenster::befehlVorhanden(Befehl befehl)
{
    switch (befehl) {
    case Befehl::Speichern:
    case Befehl::Drucken:
    case Befehl::Termineingabe:
    case Befehl::Waehlen:
    case Befehl::Tipps:
    case Befehl::Info:
        return true;
    }
    return false;
}

void Ausgabefenster::PulSpeichern_Click()
{
    if (NurLesen())
        return;
    AusgabeSpeichern(TextInhalt(), SpeicherName);
}

QString Ausgabefenster::Auswahl() const
{
    return Text->textCursor().selectedText();
}

void Ausgabefenster::mnuPrgDorvelin_Click()
{
    platform::setMousePointer(platform::vbHourglass);
    const bool gestartet = EingabeprogrammStarten(Auswahl());
    platform::setMousePointer(platform::vbDefault);
    // A failed start was reported; the output stays on screen.
    if (gestartet)
        PulEnde_Click();
}

void Ausgabefenster::Text_DblClick()
{
    // The word under the mouse reaches from blank to blank, so that addresses and paths
    // are taken whole.
    QTextCursor c = Text->textCursor();
    if (c.hasSelection()) {
        const QTextBlock block = Text->document()->findBlock(c.selectionStart());
        const QString zeile = block.text();
        int anfang = c.selectionStart() - block.position();
        int ende = c.selectionEnd() - block.position();
        if (anfang >= 0 && ende <= zeile.size()) {
            while (anfang > 0 && !zeile.at(anfang - 1).isSpace())
                --anfang;
            while (ende < zeile.size() && !zeile.at(ende).isSpace())
                ++ende;
            c.setPosition(block.position() + anfang);
            c.setPosition(block.position() + ende, QTextCursor::KeepAnchor);
            Text->setTextCursor(c);
        }
    }
    if (VerweisDoppelklick(Auswahl()) == Doppelklick::KeinVerweis)
        mnuPrgDorvelin_Click();
}

void Ausgabefenster::mnuTeleWaehlen_Click()
{
    TelefonnummerWaehlenZeigen(this, Auswahl());
}

void Ausgabefenster::mnuTips_Click()
{
    TipsZeigen(this);
}

void Ausgabefenster::PulInfo_Click()
{
    InfoZeigen(this);
    // The box may have covered the moon.
    MondphaseZeichnen(Ausgabedatum);
}
