#include "base/gui/textquellen.h"

#include "base/hilfe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QImageReader>
#include <QLabel>

QVariant TextQuelleLesen(const QUrl &url)
{
    if (!url.isLocalFile() && !url.scheme().isEmpty())
        return QVariant();
    const QString pfad = url.isLocalFile() ? url.toLocalFile() : url.path();
    QByteArray bytes;
    if (!pfad.isEmpty() && HilfeDateiLesen(pfad, bytes)) {
        if (pfad.endsWith(QLatin1String(".css"), Qt::CaseInsensitive))
            return QString::fromUtf8(bytes);
        QBuffer puffer(&bytes);
        QImageReader leser(&puffer);
        // A small file may still unpack into a huge picture.
        leser.setAllocationLimit(int(HilfeHoechstgroesse >> 20) * 8);
        const QImage bild = leser.read();
        if (!bild.isNull())
            return bild;
    }
    QImage ersatz(16, 16, QImage::Format_RGB32);
    ersatz.fill(Qt::lightGray);
    return ersatz;
}

namespace {

// Sets a label to plain text before it is first shown or measured: the text of an automatic
// label is only taken as HTML when it is laid out.
class NurText : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto *l = qobject_cast<QLabel *>(o); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
        return false;
    }
};

} // namespace

void BeschriftungenNurText()
{
    QCoreApplication *app = QCoreApplication::instance();
    // Once per application object.
    static const char *const kEingerichtet = "quendraBeschriftungenNurText";
    if (!app || app->property(kEingerichtet).toBool())
        return;
    app->setProperty(kEingerichtet, true);
    app->installEventFilter(new NurText(app));
}
