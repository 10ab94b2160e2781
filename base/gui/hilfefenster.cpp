#include "base/gui/hilfefenster.h"

#include "base/codec.h"
#include "base/fehler.h"
#include "base/gui/fenster.h"
#include "base/gui/textquellen.h"
#include "base/hilfe.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace {

// Reads every page, style sheet and image itself, through the file helpers: the reader of
// QTextBrowser (and of QTextDocument and QImage behind it) opens any path and reads it to its
// end, so a pipe in a page's place would hang the program and a link to /dev/zero fill the
// memory. A page that cannot be read shows the error page, an image the placeholder.
class HilfeBrowser : public QTextBrowser
{
public:
    explicit HilfeBrowser(QWidget *eltern)
        : QTextBrowser(eltern)
    {
        // Images and style sheets of a page: relative to the page, never past the helpers.
        document()->setResourceProvider([this](const QUrl &name) { return TextQuelleLesen(aufgeloest(name)); });
    }

    QVariant loadResource(int type, const QUrl &name) override
    {
        // Data inside the page is no file: the document decodes it itself.
        if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
            return QVariant();
        const QUrl url = aufgeloest(name);
        if (type == QTextDocument::ImageResource || type == QTextDocument::StyleSheetResource)
            return TextQuelleLesen(url);
        m_basis = url;
        QByteArray bytes;
        QString fehler;
        if (url.isLocalFile() && HilfeDateiLesen(url.toLocalFile(), bytes, &fehler))
            return bytes;
        return HilfeFehlerSeite(url.isLocalFile() ? url.toLocalFile() : url.toString(),
                                fehler.isEmpty() ? SystemFehlerText(platform::kNoRegularFile, QString()) : fehler);
    }

private:
    QUrl aufgeloest(const QUrl &name) const
    {
        return name.isRelative() ? (m_basis.isValid() ? m_basis : source()).resolved(name) : name;
    }

    // The page that relative links and images of the document start from.
    QUrl m_basis;
};

class HilfeWidget : public QWidget
{
public:
    HilfeWidget()
        : QWidget(nullptr, Qt::Window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("Hilfe"));
        m_browser = new HilfeBrowser(this);
        m_browser->setOpenExternalLinks(true);
        auto *inhalt = new QPushButton(QStringLiteral("&Inhalt"), this);
        auto *zurueck = new QPushButton(QStringLiteral("&Zurück"), this);
        auto *vor = new QPushButton(QStringLiteral("&Vor"), this);
        auto *schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
        zurueck->setEnabled(false);
        vor->setEnabled(false);
        connect(inhalt, &QPushButton::clicked, this, [this] {
            m_browser->setSource(QUrl::fromLocalFile(HilfeSeite(m_ordner, 0)));
        });
        connect(zurueck, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
        connect(vor, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
        connect(schliessen, &QPushButton::clicked, this, &QWidget::close);
        // Esc closes the window, wherever its focus is.
        auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(esc, &QShortcut::activated, this, &QWidget::close);
        connect(m_browser, &QTextBrowser::backwardAvailable, zurueck, &QWidget::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, vor, &QWidget::setEnabled);
        connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
            const QString titel = m_browser->documentTitle();
            setWindowTitle(titel.isEmpty() ? QStringLiteral("Hilfe") : QStringLiteral("Hilfe - ") + titel);
        });
        auto *knoepfe = new QHBoxLayout;
        knoepfe->addWidget(inhalt);
        knoepfe->addWidget(zurueck);
        knoepfe->addWidget(vor);
        knoepfe->addStretch();
        knoepfe->addWidget(schliessen);
        auto *anordnung = new QVBoxLayout(this);
        anordnung->addLayout(knoepfe);
        anordnung->addWidget(m_browser);
        resize(600, 520);
    }

    void zeigen(const QString &seite)
    {
        m_ordner = QFileInfo(seite).absolutePath();
        m_browser->setSource(QUrl::fromLocalFile(seite));
    }

    QTextBrowser *browser() const { return m_browser; }

private:
    QTextBrowser *m_browser;
    QString m_ordner;
};

QPointer<HilfeWidget> g_fenster;

} // namespace

void HilfeFensterEinrichten()
{
    setHilfeAnzeige(&HilfeFensterZeigen);
}

void HilfeFensterZeigen(const QString &seite)
{
    if (seite.isEmpty()) {
        if (g_fenster)
            g_fenster->close();
        return;
    }
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == g_fenster)
        modal = nullptr;
    if (!g_fenster) {
        g_fenster = new HilfeWidget;
        // A new window opens centred on its owner's screen, whole on it; the place is set
        // before the window manager maps it. An open window stays where the user put it.
        FensterMittigImSchirm(g_fenster, modal ? modal->window() : HauptFenster());
    }
    g_fenster->zeigen(seite);
    // Help asked for from a modal dialog or box belongs to it: otherwise the dialog would
    // block the very window it opened until it is closed itself.
    g_fenster->winId();
    g_fenster->windowHandle()->setTransientParent(modal ? modal->window()->windowHandle() : nullptr);
    if (g_fenster->isMinimized())
        g_fenster->showNormal();
    else
        g_fenster->show();
    g_fenster->raise();
    g_fenster->activateWindow();
}

QWidget *HilfeFenster()
{
    return g_fenster.data();
}
