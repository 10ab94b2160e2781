#pragma once
// Inserting a text at the caret of a text box.
#include <QString>

class QWidget;

// Replaces the selection of the text box (a line edit, plain or rich text edit, or an
// editable combo box) by the text, or inserts it at the caret when nothing is selected,
// puts the caret behind the inserted text and gives the box the focus. Other widgets
// and a null pointer are left alone.
void TextEinfuegen(QWidget *textfeld, const QString &text);
