/*
 * Runs a dialog modally and returns its exec() result. When platform::dialogsAuto() is set, it
 * first writes the caption and the text to standard error as one line, with every line break
 * turned into '~', and queues a reject for when the event loop starts.
 */
#include "entry/gui/formautomatik.h"

#include "base/dialog.h"

#include <QDialog>
#include <QTimer>

#include <cstdio>

int FormZeigen(QDialog &form, const QString &text)
{
    if (platform::dialogsAuto()) {
        QString flach = text;
        flach.replace(QStringLiteral("\r\n"), QStringLiteral("~"));
        flach.replace(u'\n', u'~');
        const QByteArray zeile = QStringLiteral("[Formular] %1: %2\n").arg(form.windowTitle(), flach).toUtf8();
        std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stderr);
        std::fflush(stderr);
        QTimer::singleShot(0, &form, &QDialog::reject);
    }
    return form.exec();
}
