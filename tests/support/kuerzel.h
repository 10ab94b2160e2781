#pragma once
// The Alt letters (mnemonics) of a window's controls, for the window tests: two visible
// controls of one window with the same letter make Alt+letter ambiguous, so it reaches
// neither (Qt then only moves the focus between them).
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace testsupport {

// The letter after the first single "&" of a caption ("&&" is a plain "&"), upper case; null
// when there is none.
inline QChar mnemonic(const QString &text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

// One line per letter that more than one visible control of the window uses: buttons, labels
// with a buddy, group boxes, the tabs of a tab bar and the menus of the menu bar. Controls
// hidden now (on another tab page) are left out: their letters are not active.
inline QStringList duplicateMnemonics(const QWidget *window)
{
    QMap<QChar, QStringList> users;
    auto add = [&](const QString &text, const QWidget *w) {
        const QChar c = mnemonic(text);
        if (!c.isNull())
            users[c] << QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), text);
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            add(b->text(), w);
        } else if (const auto *l = qobject_cast<const QLabel *>(w)) {
            if (l->buddy())
                add(l->text(), w);
        } else if (const auto *g = qobject_cast<const QGroupBox *>(w)) {
            add(g->title(), w);
        } else if (const auto *t = qobject_cast<const QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                if (t->isTabVisible(i))
                    add(t->tabText(i), w);
            }
        } else if (const auto *m = qobject_cast<const QMenuBar *>(w)) {
            for (const QAction *a : m->actions()) {
                if (a->isVisible())
                    add(a->text(), w);
            }
        }
    }
    QStringList doppelt;
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        if (it.value().size() > 1)
            doppelt << QStringLiteral("Alt+%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    }
    return doppelt;
}

} // namespace testsupport
