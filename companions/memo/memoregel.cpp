#include "companions/memo/memoregel.h"

#include "base/clock.h"
#include "base/datumstexte.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"

#include <QFileInfo>

namespace {

const QString kAbschnitt = QString::fromUtf16(MemoAbschnitt);

bool gleicheMinute(const QDateTime &a, const QDateTime &b)
{
    return a.date() == b.date() && a.time().hour() == b.time().hour() && a.time().minute() == b.time().minute();
}

// letzte_Ausgabe as a moment, resolved only when its text is new to the scheduler.
bool stempelLesen(MemoGedaechtnis &g, const QString &text, const QDateTime &jetzt, QDateTime &zeitpunkt)
{
    if (!g.stempelGelesen || g.stempel != text) {
        QDateTime gelesen; // stays invalid when the text is no date
        platform::parseStoredDateTime(text, jetzt, gelesen);
        g.stempelGelesen = true;
        g.stempel = text;
        g.stempelZeitpunkt = gelesen;
    }
    zeitpunkt = g.stempelZeitpunkt;
    return zeitpunkt.isValid();
}

} // namespace

MemoEinstellungen MemoEinstellungen::lesen()
{
    MemoEinstellungen e;
    e.startAlsSymbol = Val(IniLesen(QString(), kAbschnitt, QStringLiteral("MemoStartAsSym"), QStringLiteral("1"))) != 0;
    e.naechsteAbs = IniLesen(QString(), kAbschnitt, QStringLiteral("MemoNextAbs"), QStringLiteral("01:00:00"));
    e.naechsteRel = IniLesen(QString(), kAbschnitt, QStringLiteral("MemoNextRel"), QStringLiteral("12"));
    return e;
}

void MemoEinstellungen::schreiben() const
{
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("MemoStartAsSym"),
                 startAlsSymbol ? QStringLiteral("1") : QStringLiteral("0"));
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("MemoNextAbs"), naechsteAbs.trimmed());
    IniSchreiben(QString(), kAbschnitt, QStringLiteral("MemoNextRel"), naechsteRel.trimmed());
}

QString MemoLetzteAusgabe()
{
    return IniLesen(QString(), kAbschnitt, QStringLiteral("letzte_Ausgabe"), QStringLiteral("???"));
}

QString MemoProgrammOrdner()
{
    return IniLesen(QString(), kAbschnitt, QStringLiteral("Dir"), QString());
}

MemoLage MemoRegelPruefen(const QDateTime &jetzt, qint64 monotonMs, const QString &letzteAusgabe,
                          const QString &abs, const QString &rel, MemoGedaechtnis &gedaechtnis)
{
    MemoLage lage;
    QDateTime letzte;
    bool bekannt = stempelLesen(gedaechtnis, letzteAusgabe, jetzt, letzte);
    if (bekannt) {
        const qint64 s = letzte.secsTo(jetzt);
        // A run stamped in the future (clock changed, another machine) counts as unknown.
        if (s < 0)
            bekannt = false;
        else
            lage.spanne = s;
    }
    lage.bezLastTime = bekannt ? QStringLiteral("vor ") + DauerText(double(lage.spanne)) + u'.' : QStringLiteral("?");

    const double stunden = Val(rel);
    const double grenze = stunden * 3600.0;
    lage.uhrzeitFaellig = jetzt.toString(QStringLiteral("hh:mm")) == abs.left(5);
    lage.abstandFaellig = bekannt && double(lage.spanne) > grenze;
    // A run stamped in this minute has answered the clock time already. On other days the
    // 60-second rule says the same; in the repeated autumn hour the minute comes twice.
    const bool uhrzeitOffen = lage.uhrzeitFaellig && !(bekannt && gleicheMinute(letzte, jetzt));
    lage.starten = bekannt && stunden > 0 && lage.spanne >= 60 && (uhrzeitOffen || lage.abstandFaellig);

    // The output program did not record a run since our last start: that start has
    // answered the rule once already.
    const QDateTime &start = gedaechtnis.letzterStart;
    if (lage.starten && start.isValid() && start <= jetzt && gedaechtnis.ausgabeBeimStart == letzteAusgabe) {
        const bool uhrzeit = uhrzeitOffen && !gleicheMinute(start, jetzt);
        const bool abstand = lage.abstandFaellig && double(start.secsTo(jetzt)) > grenze;
        lage.starten = uhrzeit || abstand;
    }
    // A run misread as older than it is (a stamp from another clock or another zone) must
    // not start the program at every tick: the scheduler's own last start counts too.
    if (lage.starten && gedaechtnis.startMonoton >= 0 && monotonMs - gedaechtnis.startMonoton < 60000)
        lage.starten = false;
    return lage;
}

void MemoStartVermerken(MemoGedaechtnis &gedaechtnis, const QDateTime &jetzt, qint64 monotonMs,
                        const QString &letzteAusgabe)
{
    gedaechtnis.letzterStart = jetzt;
    gedaechtnis.startMonoton = monotonMs;
    gedaechtnis.ausgabeBeimStart = letzteAusgabe;
}

QString MemoTitel(const QDateTime &jetzt)
{
    return QStringLiteral("Dorvel Memo, ") + jetzt.toString(QStringLiteral("h:mm"));
}

MemoAufruf MemoAufrufFuer(const QString &dir, const QString &name, const QStringList &argumente)
{
    MemoAufruf a;
    a.argumente = argumente;
    QString ordner = platform::slashes(dir.trimmed());
    while (ordner.size() > 1 && ordner.endsWith(u'/'))
        ordner.chop(1);
    a.ordner = ordner;
    if (ordner.isEmpty())
        return a;
    for (const QString &datei : {name, name + QStringLiteral(".exe")}) {
        const QString pfad = platform::resolveIn(ordner, datei);
        if (QFileInfo(pfad).isFile()) {
            a.programm = pfad;
            break;
        }
    }
    return a;
}

MemoAufruf MemoAusgabeAufruf(const QString &dir)
{
    return MemoAufrufFuer(dir, QStringLiteral("dorvel"), {QStringLiteral("/n")});
}

MemoAufruf MemoEingabeAufruf(const QString &dir)
{
    return MemoAufrufFuer(dir, QStringLiteral("dorvelin"), {});
}
