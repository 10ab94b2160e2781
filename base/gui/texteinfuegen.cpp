/*
 * Sorts the widget by type into two insert routines. Line edits, including the one of an editable
 * combo box, get their text rebuilt around the selection; text documents insert through a copy of
 * their cursor, which is then written back.
 */
#include "base/gui/texteinfuegen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Multi-line boxes keep their lines as paragraphs: a CR LF of the text is one break.
QString alsAbsaetze(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

void einfuegen(QLineEdit *feld, const QString &text)
{
    // Example: text "abcdef" with "cd" selected gives p 2 and laenge 2; inserting "X" gives
    // "abXef" with the caret at 3.
    const int p = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
    const int laenge = feld->hasSelectedText() ? int(feld->selectedText().size()) : 0;
    const QString alt = feld->text();
    const QString neu = alt.left(p) + text + alt.mid(p + laenge);
    feld->setText(neu);
    // The caret is clamped to the text as set, which a length limit of the line edit may have cut.
    feld->setCursorPosition(int(qMin<qsizetype>(p + text.size(), feld->text().size())));
    feld->deselect();
}

void einfuegen(QTextCursor cursor, const QString &text)
{
    // insertText replaces any selection; CR LF first becomes one line feed, so each line break is
    // one paragraph break.
    cursor.insertText(alsAbsaetze(text));
    cursor.clearSelection();
}

} // namespace

void TextEinfuegen(QWidget *textfeld, const QString &text)
{
    if (!textfeld)
        return;
    if (auto *kombi = qobject_cast<QComboBox *>(textfeld)) {
        // A combo box that is not editable has no line edit and is left alone, focus included.
        if (!kombi->lineEdit())
            return;
        einfuegen(kombi->lineEdit(), text);
    } else if (auto *zeile = qobject_cast<QLineEdit *>(textfeld)) {
        einfuegen(zeile, text);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(textfeld)) {
        // textCursor() hands back a copy; only setTextCursor moves the visible caret.
        QTextCursor c = plain->textCursor();
        einfuegen(c, text);
        plain->setTextCursor(c);
    } else if (auto *rich = qobject_cast<QTextEdit *>(textfeld)) {
        QTextCursor c = rich->textCursor();
        einfuegen(c, text);
        rich->setTextCursor(c);
    } else {
        // Leaves before setFocus, so unknown widgets keep their focus.
        return;
    }
    textfeld->setFocus(Qt::OtherFocusReason);
}
