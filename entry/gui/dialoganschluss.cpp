// The dialogs the main window opens, behind the replaceable functions of Main::dialoge.
#include "base/dialog.h"
#include "dialogs/gui/formelassistent.h"
#include "dialogs/gui/monatsblatt.h"
#include "dialogs/gui/notizenfenster.h"
#include "dialogs/gui/sonderzeichen.h"
#include "dialogs/gui/suchen.h"
#include "dialogs/gui/zoomtext.h"
#include "entry/gui/dateiwahl.h"
#include "entry/gui/hauptfenster.h"

#include <QAbstractItemModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// A position in a text with CR LF breaks as a position in the field, where a break is one.
int feldPosition(const QString &text, int position)
{
    // Each CR LF before the position is counted once less. For example, in "a\r\nb", position 3
    // (before b) becomes 3 − 1 = 2, which is the position before b in "a\nb".
    return position - int(text.left(position).count(QStringLiteral("\r\n")));
}

} // namespace

void Main::dialogeEinrichten()
{
    // Datumswahl edits the copy in place, so the result starts out as the given date.
    dialoge.datumswahl = [](QWidget *eltern, const QString &titel, const QString &datum, const QString &ruecksprung) {
        QString gewaehlt = datum;
        Datumswahl(eltern, titel, gewaehlt, ruecksprung);
        return gewaehlt;
    };
    dialoge.zoom = [](QWidget *eltern, ZoomAuftrag &a) {
        // The editor works on a field like the message field and hands its text back there.
        QPlainTextEdit feld;
        feld.setFont(a.schrift);
        QString text = a.text;
        feld.setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QTextCursor c = feld.textCursor();
        // Both positions are converted from the original CR LF text. The anchor is set at the
        // start, and KeepAnchor then extends the selection to the end.
        c.setPosition(feldPosition(a.text, a.selStart));
        c.setPosition(feldPosition(a.text, a.selStart + a.selLaenge), QTextCursor::KeepAnchor);
        feld.setTextCursor(c);
        // On cancel, a.text stays untouched and false is returned.
        if (!ZoomTextBearbeiten(eltern, &feld, a.datum, a.maxLaenge))
            return false;
        // Converted back to CR LF breaks, the form the caller handed over.
        a.text = feld.toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        return true;
    };
    dialoge.formelAssistent = [](QWidget *eltern, const QString &datum) { return FormelAssistentZeigen(eltern, datum); };
    dialoge.notizen = [this](QWidget *eltern) { return NotizenZeigen(eltern, ListeAnzeige); };
    dialoge.sonderzeichen = [this](QWidget *eltern, const QString &) { return SonderzeichenWaehlen(eltern, ListeAnzeige); };
    // Collects the column-0 display text of every row and searches from row ab. It returns the hit
    // from Zeigen and writes the final search text back into text; sofort presets that text in the
    // dialog.
    dialoge.suchen = [](QWidget *eltern, QAbstractItemModel *anzeige, int ab, QString &text, bool sofort) {
        Suchen &s = SuchDialog(eltern);
        if (sofort)
            s.Vorgeben(text);
        QStringList zeilen;
        zeilen.reserve(anzeige->rowCount());
        for (int i = 0; i < anzeige->rowCount(); ++i)
            zeilen << anzeige->index(i, 0).data().toString();
        const int treffer = s.Zeigen(zeilen, ab);
        text = s.Suchtext();
        return treffer;
    };
    dialoge.dateiOeffnen = [](QWidget *eltern, const QString &titel, const QString &filter) {
        // With an empty folder and name, the proposal is relative to the current folder.
        return DateiWahl(eltern, false, titel, filter, QString(), QString());
    };
}
