#include "base/gui/qttexte.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

bool QtTexteDeutsch()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    // The output program replaces its application object once; the catalogue goes with it.
    static QPointer<QTranslator> geladen;
    if (geladen && geladen->parent() == app)
        return true;
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto *katalog = new QTranslator(app);
    // "qt_de" pulls in the catalogues of the modules; "qtbase_de" alone covers the widgets.
    if (!katalog->load(QStringLiteral("qt_de"), ordner) && !katalog->load(QStringLiteral("qtbase_de"), ordner)) {
        delete katalog;
        return false;
    }
    QCoreApplication::installTranslator(katalog);
    geladen = katalog;
    return true;
}
