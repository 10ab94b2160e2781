#include "base/gui/kombifelder.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

class KombiStil : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *rueckgabe) const override
    {
        // A box whose list is a menu ignores its maximum of visible rows and opens as tall
        // as the screen; as a list it shows that many rows and scrolls.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, rueckgabe);
    }

    // Qt gives an editable box a completer that fills in the rest of the first matching entry
    // whenever its edit field gets one (setEditable, setLineEdit); it is taken away before the
    // first key reaches the box, however the box came by it.
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        const QEvent::Type art = ereignis->type();
        if (art == QEvent::KeyPress || art == QEvent::InputMethod) {
            auto *kombi = qobject_cast<QComboBox *>(objekt);
            if (!kombi && qobject_cast<QLineEdit *>(objekt))
                kombi = qobject_cast<QComboBox *>(objekt->parent());
            if (kombi && kombi->lineEdit() && kombi->completer())
                kombi->setCompleter(nullptr);
        }
        return false;
    }
};

} // namespace

void KombifelderEinrichten()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || dynamic_cast<KombiStil *>(QApplication::style()))
        return;
    // On top of a fresh copy of the style in use (set by the platform or -style).
    auto *stil = new KombiStil(QStyleFactory::create(QApplication::style()->name()));
    // The application owns its style and deletes it with itself.
    QApplication::setStyle(stil);
    app->installEventFilter(stil);
}
