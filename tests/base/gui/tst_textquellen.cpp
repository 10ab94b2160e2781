// Files that rich text names never reach Qt's own reader: labels show their text as it is,
// so a text whose tags name a pipe, a device, a folder or an over-long file neither waits
// for a pipe's other end nor fills the memory; the help window's reader goes through the
// file helpers and answers what it cannot read with a placeholder.
#include "base/gui/meldungen.h"
#include "base/gui/textquellen.h"
#include "base/hilfe.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Puts the kind of thing at the path; the pipe a guard watches (or a path that is none).
QString anlegen(const QString &pfad, const QString &art)
{
    if (art == QLatin1String("picture")) {
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::red);
        bild.save(pfad, "PNG");
    } else if (art == QLatin1String("style sheet")) {
        testsupport::writeFile(pfad, "p { color: red; }");
    } else if (art == QLatin1String("pipe")) {
        testsupport::makePipe(pfad);
        return pfad;
    } else if (art == QLatin1String("folder")) {
        QDir().mkpath(pfad);
    } else if (art == QLatin1String("over-long file")) {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.resize(HilfeHoechstgroesse * 8);
    } else {
        QFile::link(art == QLatin1String("device") ? QStringLiteral("/dev/null") : QStringLiteral("/dev/zero"), pfad);
    }
    return pfad + QStringLiteral(".keine");
}

} // namespace

class TstTextQuellen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { FensterDiensteEinrichten(); }

    // A label (made before or after the text is set, in a window or in an input box) shows
    // a text with tags as it is and loads nothing it names.
    void beschriftung_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("wo");
        for (const char *art : {"pipe", "link to /dev/zero", "device", "folder"})
            for (const char *wo : {"label", "label in a window", "input box"})
                QTest::addRow("%s, %s", art, wo) << QString::fromLatin1(art) << QString::fromLatin1(wo);
    }
    void beschriftung()
    {
        QFETCH(QString, art);
        QFETCH(QString, wo);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("bild.png"));
        const QString rohr = anlegen(pfad, art);
        const QString text = QStringLiteral("<p>Bild: <img src=\"%1\"></p>").arg(QUrl::fromLocalFile(pfad).toString());
        {
            testsupport::PipeWatch wache(rohr);
            testsupport::MemoryWatch speicher;
            if (wo == QLatin1String("label")) {
                QLabel l(text);
                l.show();
                l.grab();
                QCOMPARE(l.textFormat(), Qt::PlainText);
            } else if (wo == QLatin1String("label in a window")) {
                QWidget fenster;
                auto *l = new QLabel(&fenster);
                auto *anordnung = new QVBoxLayout(&fenster);
                anordnung->addWidget(l);
                fenster.show();
                l->setText(text);
                fenster.adjustSize();
                fenster.grab();
                QCOMPARE(l->textFormat(), Qt::PlainText);
            } else {
                QInputDialog box;
                box.setLabelText(text);
                box.show();
                box.grab();
                QLabel *l = box.findChild<QLabel *>();
                QVERIFY(l);
                QCOMPARE(l->text(), text);
            }
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
    }

    // The reader of the help window: a picture, a style sheet, and the placeholder for
    // everything it cannot read; a relative name stands for a file of the current folder.
    void quelleLesen_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<bool>("relativ");
        for (const char *art :
             {"picture", "style sheet", "pipe", "link to /dev/zero", "device", "folder", "over-long file"}) {
            QTest::addRow("%s", art) << QString::fromLatin1(art) << false;
            QTest::addRow("%s, relative", art) << QString::fromLatin1(art) << true;
        }
    }
    void quelleLesen()
    {
        QFETCH(QString, art);
        QFETCH(bool, relativ);
        QTemporaryDir dir;
        const QString name = art == QLatin1String("style sheet") ? QStringLiteral("stil.css") : QStringLiteral("bild.png");
        const QString pfad = dir.filePath(name);
        const QString rohr = anlegen(pfad, art);
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        QVariant gelesen;
        {
            testsupport::PipeWatch wache(rohr);
            testsupport::MemoryWatch speicher;
            gelesen = TextQuelleLesen(relativ ? QUrl(name) : QUrl::fromLocalFile(pfad));
            QVERIFY2(!wache.released(), "waited at the pipe");
        }
        QDir::setCurrent(alt);
        if (art == QLatin1String("style sheet")) {
            QCOMPARE(gelesen.toString(), QStringLiteral("p { color: red; }"));
            return;
        }
        QCOMPARE(gelesen.userType(), QMetaType::QImage);
        QCOMPARE(gelesen.value<QImage>().size(), art == QLatin1String("picture") ? QSize(40, 30) : QSize(16, 16));
        QCOMPARE(TextQuelleLesen(QUrl(QStringLiteral("https://example.org/bild.png"))), QVariant());
    }
};

QTEST_MAIN(TstTextQuellen)
#include "tst_textquellen.moc"
