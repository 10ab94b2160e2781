// The menu bar of the entry window and the small commands that live only there: starting
// the output program, the expert settings editor, help and web pages, companion programs.
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/gui/menuepunkt.h"
#include "base/gui/setupspezial.h"
#include "base/gui/startermenue.h"
#include "base/hilfe.h"
#include "base/programm.h"
#include "entry/gui/hauptfenster.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString kHilfeDatei = QStringLiteral("Dorvel.hlp");

QAction *eintrag(QMenu *menu, const char *name, const char *titel, const QKeySequence &taste = {})
{
    return Menuepunkt(menu, name, QString::fromUtf8(titel), taste);
}

QMenu *untermenue(QMenu *menu, const char *name, const char *titel)
{
    QMenu *m = menu->addMenu(QString::fromUtf8(titel));
    m->setObjectName(QString::fromUtf8(name));
    m->menuAction()->setObjectName(QString::fromUtf8(name) + QStringLiteral("_Eintrag"));
    return m;
}

} // namespace

void Main::MenueAnlegen()
{
    QMenuBar *leiste = menuBar();
    leiste->setObjectName(QStringLiteral("Menueleiste"));

    // --- Datei
    QMenu *datei = leiste->addMenu(QStringLiteral("&Datei"));
    datei->setObjectName(QStringLiteral("PulDatei"));
    connect(eintrag(datei, "PulSpeichern", "&Speichern", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered,
            this, [this] { Speichern(); });
    datei->addSeparator();
    connect(eintrag(datei, "PulBeenden", "&Beenden"), &QAction::triggered, this, [this] { PulBeenden_Click(); });
    connect(eintrag(datei, "PulBeendenUndSpeichern", "Speichern und Be&enden", QKeySequence(Qt::Key_F12)),
            &QAction::triggered, this, [this] { PulBeendenUndSpeichern_Click(); });

    // --- Weiteres
    QMenu *weiteres = leiste->addMenu(QStringLiteral("&Weiteres"));
    weiteres->setObjectName(QStringLiteral("mnuWeiteres"));
    QMenu *ordne = untermenue(weiteres, "PulOrdne", "&Ordnen nach");
    connect(eintrag(ordne, "PulOrdneDatum", "&Datum", QKeySequence(Qt::CTRL | Qt::Key_F4)), &QAction::triggered,
            this, [this] {
                // Typed changes of the pane go into the table before it is reordered.
                TerminUebernehmen();
                PulOrdneDatum_Click();
            });
    weiteres->addSeparator();
    connect(eintrag(weiteres, "PulGoDorvel", "&Terminausgabe starten...."), &QAction::triggered, this,
            [this] { PulGoDorvel_Click(); });
    QMenu *programme = untermenue(weiteres, "mnuProgramme", "&Zusätzliche Programme");
    mnuPrg = ProgrammMenueAnlegen(programme);
    for (int i = 0; i < mnuPrg.size(); ++i)
        mnuPrg[i]->setObjectName(QStringLiteral("mnuPrg(%1)").arg(i));
    connect(weiteres, &QMenu::aboutToShow, this, [this] { ProgrammMenueAnpassen(mnuPrg); });
    weiteres->addSeparator();
    connect(eintrag(weiteres, "befSetupSpeziell", "Einstellungen &spezial..."), &QAction::triggered, this,
            [this] { befSetupSpeziell_Click(); });

    // --- Hilfe
    QMenu *hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->setObjectName(QStringLiteral("PulHilfe"));
    connect(eintrag(hilfe, "PulAnleitung", "&Anleitung..."), &QAction::triggered, this,
            [this] { PulAnleitung_Click(); });
    connect(eintrag(hilfe, "mnuAGB", "Allgemeine &Geschäftsbedingungen..."), &QAction::triggered, this,
            [] { WerbungZeigen(); });
    hilfe->addSeparator();
    connect(eintrag(hilfe, "PulWerbung", "&Werbung..."), &QAction::triggered, this, [] { WerbungInhalt(); });
    QMenu *web = untermenue(hilfe, "mnuHlpWeb", "Inter&net");
    connect(eintrag(web, "mnuURLHomePage", "&Homepage"), &QAction::triggered, this,
            [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteHome)); });
    connect(eintrag(web, "mnuURLUpdate", "&Update (Infos und Download)"), &QAction::triggered, this,
            [] { InternetSeiteAufrufen(QString::fromLatin1(SeiteUpdate)); });

    // F1 anywhere in the window: the help contents of the program.
    auto *f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("HilfeTaste"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    addAction(f1);
    connect(f1, &QAction::triggered, this, [this] { PulAnleitung_Click(); });
}

bool Main::PulGoDorvel_Click()
{
    // Saving does nothing in read-only mode; the output program starts all the same.
    Speichern();
    platform::setMousePointer(platform::vbHourglass);
    // A bare name: the program folder is looked in first; "/n" lifts the once-a-day rule.
    const bool gestartet = ProgrammAusfuehren(QStringLiteral("dorvel /n"));
    platform::setMousePointer(platform::vbDefault);
    if (!gestartet)
        platform::MsgBox(QStringLiteral("Die Terminausgabe (dorvel) konnte nicht gestartet werden."),
                         platform::vbExclamation | platform::vbOKOnly, QString());
    return gestartet;
}

void Main::befSetupSpeziell_Click()
{
    if (NurLesen())
        return;
    SetupSpezial();
}

void Main::PulAnleitung_Click()
{
    HilfeInhaltZeigen(kHilfeDatei);
}
