// Insertions into the message: the zoom editor, the formula assistant, the birthday
// formula, notes, special characters and the file link. Each ends by storing the pane
// into the current entry.
#include "base/dialog.h"
#include "base/gui/fenster.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"
#include "entry/listenbefehle.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextCursor>

void Main::bezZoomMeldung_Click()
{
    if (!dialoge.zoom)
        return;
    ZoomAuftrag auftrag;
    auftrag.text = STMeldung->toPlainText();
    auftrag.text.replace(u'\n', QStringLiteral("\r\n"));
    auftrag.maxLaenge = 1024;
    const QTextCursor c = STMeldung->textCursor();
    // Positions count a line break as two characters, as the text handed over does.
    const QString vorher = STMeldung->toPlainText().left(c.selectionStart());
    const QString auswahl = c.selectedText().replace(QChar::ParagraphSeparator, u'\n');
    auftrag.selStart = int(c.selectionStart() + vorher.count(u'\n'));
    auftrag.selLaenge = int(auswahl.size() + auswahl.count(u'\n'));
    auftrag.schrift = STMeldung->font();
    auftrag.titel = ZoomTitel(STDatum->text());
    auftrag.datum = STDatum->text();
    if (!dialoge.zoom(this, auftrag))
        return;
    // A locked message (read-only mode) can be read in the editor, not changed.
    if (NurLesen() || STMeldung->isReadOnly())
        return;
    QString text = auftrag.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text != STMeldung->toPlainText()) {
        m_fuellen = true;
        STMeldung->setPlainText(text);
        m_fuellen = false;
    }
    FeldGeaendert(0);
}

void Main::mnuFormelAssistent_Click()
{
    if (!dialoge.formelAssistent)
        return;
    const QString formel = dialoge.formelAssistent(this, STDatum->text());
    if (formel.isEmpty())
        return;
    meldungEinfuegen(formel);
}

void Main::mnuWizardGeb_Click()
{
    meldungEinfuegen(GeburtstagsFormel(STDatum->text()));
    m_fuellen = true;
    SKZyklus->setEditText(QStringLiteral("1J"));
    m_fuellen = false;
    FeldGeaendert(0);
}

void Main::PulNotizEinfg_Click()
{
    if (!dialoge.notizen)
        return;
    const QString notiz = dialoge.notizen(this);
    if (notiz.isEmpty())
        return;
    meldungEinfuegen(notiz);
}

void Main::PulSonderzeichenEinfg_Click()
{
    if (!dialoge.sonderzeichen)
        return;
    const QString zeichen = dialoge.sonderzeichen(this, SchriftAlsText(ListeAnzeige));
    if (zeichen.isEmpty())
        return;
    meldungEinfuegen(zeichen);
}

void Main::PulPrgStartEinfg_Click()
{
    if (!dialoge.dateiOeffnen)
        return;
    // The dialog may change the current folder; it is made current again afterwards.
    const QString ordner = QDir::currentPath();
    const QString pfad = dialoge.dateiOeffnen(
        this, QStringLiteral("Welche Datei soll geöffnet werden?"),
        QStringLiteral("Programme|*.exe;*.com;*.bat;*.pif|Alles|*.*|Daten|*.xls;*.dat;*.mdb|Text|*.doc;*.txt|"
                       "Multi-Media|*.wav;*.bmp;*.jpg;*.gif"));
    QDir::setCurrent(ordner);
    if (pfad.isEmpty())
        return;
    QString fehler;
    const QString meldung = DateiVerweisMeldung(pfad, &fehler);
    if (meldung.isNull()) {
        platform::MsgBox(fehler, platform::vbExclamation | platform::vbOKOnly, QStringLiteral("Meldung öffnet Datei"));
        return;
    }
    m_fuellen = true;
    STMeldung->setPlainText(meldung);
    STMeldung->moveCursor(QTextCursor::End);
    m_fuellen = false;
    STMeldung->setFocus(Qt::OtherFocusReason);
    FeldGeaendert(0);
}
