// The sun text with the day/night dial (BezSonne, BildSonne), the moon picture (BildMond)
// and the day navigation of the menu "&Für".
#include "output/gui/ausgabefenster.h"

#include "base/benutzer.h"
#include "base/clock.h"
#include "base/ini.h"
#include "output/gui/mondbild.h"
#include "output/gui/tagnacht.h"
#include "output/navigation.h"
#include "output/sonne.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

// Puts the picture box into the place the window keeps for it (name, position, tooltip).
template <typename Bild>
Bild *einsetzen(QWidget *&platz)
{
    auto *bild = new Bild(platz->parentWidget());
    bild->setObjectName(platz->objectName());
    bild->setToolTip(platz->toolTip());
    bild->move(platz->pos());
    bild->hide();
    delete platz;
    platz = bild;
    return bild;
}

} // namespace

void Ausgabefenster::astroAnlegen()
{
    einsetzen<TagNachtAnzeige>(BildSonne);
    MondAnzeige *mond = einsetzen<MondAnzeige>(BildMond);
    mond->beiDoppelklick = [this, mond] { BildMond_DblClick(NeuZeichnen, mond, Ausgabedatum); };
}

bool Ausgabefenster::tagesnavigationVorhanden()
{
    return true;
}

void Ausgabefenster::SonnenzeitenBerechnen(const QDateTime &tag)
{
    Lauf.SonnenzeitenBerechnen(tag);
}

void Ausgabefenster::SonneZeigen(const Sonnenzeiten &zeiten, const QString &text, const QDate &tag)
{
    BezSonne->setText(text);
    BezSonne->adjustSize();
    TagNachtZeichnen(zeiten, static_cast<TagNachtAnzeige *>(BildSonne));
    anordnen();
    BildSonne->setToolTip(SonnenTooltip(tag));
}

void Ausgabefenster::MondphaseZeichnen(const QDateTime &tag)
{
    ::MondphaseZeichnen(tag, NeuZeichnen, static_cast<MondAnzeige *>(BildMond));
}

void Ausgabefenster::MondZeichnen()
{
    MondphaseZeichnen(Ausgabedatum);
}

// Moves Ausgabedatum and shows the sun and moon of that day.
void Ausgabefenster::mnuAusDatum_Click(int index)
{
    // A hidden submenu keeps its shortcuts from working too.
    if (!mnuAusDatumX->menuAction()->isVisible())
        return;
    Ausgabedatum = AusgabedatumBewegen(index, Ausgabedatum, platform::now());
    TextSetzen(QStringLiteral("Bitte einen Moment Geduld ...."));
    Text->repaint();
    StatusSetzen(NavigationsStatus(Ausgabedatum.date()));
    MondphaseZeichnen(Ausgabedatum);
    SonnenzeitenBerechnen(Ausgabedatum);
    const QString kopf = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("MsgHeader1"),
                                  QStringLiteral("Meldungen für {User}."));
    TextSetzen(NavigationsText(kopf, Ausgabedatum.date(), Benutzername()));
    StatusSetzen(QStringLiteral("Bereit"));
}
