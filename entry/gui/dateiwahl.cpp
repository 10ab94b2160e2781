/*
 * Answers a file choice in one of three ways: an installed answer function, an unattended mode
 * that reports the choice to standard error and answers with the proposal, or a real QFileDialog.
 * antwortQuelle keeps the answer function in a function-local static that setDateiWahlAntwort
 * writes and DateiWahl reads. An empty std::function tests false, so the real dialog comes back.
 * The proposal is the name joined to the folder, made absolute whenever platform::absoluteName
 * returns something.
 */
#include "entry/gui/dateiwahl.h"

#include "base/dialog.h"
#include "base/paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>

namespace
{

DateiWahlAntwort &antwortQuelle()
{
    static DateiWahlAntwort a;
    return a;
}

// "Terminsaustausch|*.dv$|Alles|*.*|" -> "Terminsaustausch (*.dv$);;Alles (*)"
QString qtFilter(const QString &filter)
{
    const QStringList teile = filter.split(u'|');
    QStringList ergebnis;
    // Walks the name/pattern pairs. The empty element after the final "|" has no partner, so the
    // loop stops there, and pairs with an empty name are skipped.
    for (int i = 0; i + 1 < teile.size(); i += 2) {
        if (teile[i].isEmpty())
            continue;
        QString muster = teile[i + 1];
        // Qt writes "all files" as "*" and separates patterns with spaces, not semicolons.
        muster.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        muster.replace(u';', u' ');
        ergebnis << teile[i] + QStringLiteral(" (") + muster + u')';
    }
    return ergebnis.join(QStringLiteral(";;"));
}

} // namespace

void setDateiWahlAntwort(DateiWahlAntwort antwort)
{
    antwortQuelle() = std::move(antwort);
}

QString DateiWahl(QWidget *owner, bool speichern, const QString &titel, const QString &filter, const QString &ordner,
                  const QString &name)
{
    const QString basis = ordner.isEmpty() ? QDir::currentPath() : ordner;
    // Without a current folder a relative proposal stays relative: the file helpers then
    // report its missing folder instead of taking a place in "/".
    const QString gegeben = ordner.isEmpty() ? name : QDir(ordner).filePath(name);
    const QString absolut = platform::absoluteName(gegeben);
    const QString vorschlag = absolut.isEmpty() ? gegeben : absolut;
    // An installed answer takes precedence over both the unattended mode and the dialog.
    if (antwortQuelle())
        return antwortQuelle()(speichern, titel, vorschlag);
    if (platform::dialogsAuto()) {
        const QByteArray zeile = QStringLiteral("[Dateiwahl] %1: %2\n").arg(titel, vorschlag).toUtf8();
        std::fwrite(zeile.constData(), 1, size_t(zeile.size()), stderr);
        std::fflush(stderr);
        // Unattended, an open dialog answers null when the proposal is not an existing file.
        if (!speichern && !QFileInfo(vorschlag).isFile())
            return QString();
        return vorschlag;
    }
    QFileDialog dialog(owner, titel, basis, qtFilter(filter));
    dialog.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A save choice returns an existing file without asking for confirmation.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
