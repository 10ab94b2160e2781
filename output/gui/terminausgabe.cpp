// The day output in the window: the run (Ausgabelauf) reads, rolls forward, computes and
// exports; the window shows its progress and the output and comes to the front.
#include "output/gui/ausgabefenster.h"

#include <QPlainTextEdit>

void Ausgabefenster::Fortschritt(const QString &stufe)
{
    Text->setPlainText(QStringLiteral("Bitte einen Moment Geduld ... ") + stufe + QStringLiteral(" ..."));
}

void Ausgabefenster::TermineAusgeben()
{
    Lauf.TermineAusgeben();
}

void Ausgabefenster::Zeigen()
{
    show();
}

void Ausgabefenster::AusgabeZeigen(const QString &text)
{
    if (!isVisible())
        show();
    TextSetzen(text);
    Text->moveCursor(QTextCursor::Start);
}

void Ausgabefenster::NachVorne()
{
    ZeitBringOnTop.start();
}

void Ausgabefenster::Drucken()
{
    PulDrucken_Click();
}
