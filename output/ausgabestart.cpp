/*
 * Decisions and small helpers for the start of the output program, most of them on values of the
 * [Dorvel] section: the command-line switches, the once-a-day rule, the recorded dates, the end
 * moment, the proposed file name and the call of the entry program. AusgabeHeutePruefen reads the
 * settings and leaves the decision to TagesregelEntscheiden, which needs no file.
 */
#include "output/ausgabestart.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"

#include <cmath>

AusgabeSchalter AusgabeSchalter::aus(const QStringList &args)
{
    AusgabeSchalter b;
    // text keeps every argument, unknown ones too; the switches are matched per argument, so "/n
    // /p" given as one argument sets neither.
    b.text = KleinText(args.join(u' ').trimmed());
    for (const QString &a : args) {
        const QString k = KleinText(a.trimmed());
        if (k == u"/n")
            b.n = true;
        else if (k == u"/p")
            b.p = true;
        else if (k == u"readonly")
            b.readonly = true;
    }
    return b;
}

Tagesregel TagesregelEntscheiden(const QString &heuteNichtMehr, const QString &nurEinmal, bool schalterN,
                                 const QString &letzteAusgabe, const QDate &heute)
{
    const QString heuteText = platform::dateText(heute);
    // Order matters: the "not today" date wins even over "/n"; then AusgabeNurEinmal of 0 or "/n"
    // lets the run go on; only then is the last run compared, by its first 10 characters (the date
    // part), which the default "xxx" never equals.
    if (heuteNichtMehr == heuteText)
        return Tagesregel::HeuteNichtMehr;
    if (Val(nurEinmal) == 0)
        return Tagesregel::Weiter;
    if (schalterN)
        return Tagesregel::Weiter;
    if (letzteAusgabe.left(10) == heuteText)
        return Tagesregel::SchonGelaufen;
    return Tagesregel::Weiter;
}

Tagesregel AusgabeHeutePruefen(bool schalterN, const QDate &heute)
{
    const QString nichtMehr = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("AusgabeHeuteNichtMehr"));
    const QString nurEinmal = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("AusgabeNurEinmal"),
                                       QStringLiteral("1"));
    const QString letzte = IniLesen(QString(), QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe"),
                                    QStringLiteral("xxx"));
    return TagesregelEntscheiden(nichtMehr, nurEinmal, schalterN, letzte, heute);
}

void LetzteAusgabeVermerken(const QDateTime &jetzt)
{
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("letzte_Ausgabe"), platform::dateTimeText(jetzt));
}

void AusgabeHeuteAbschalten(const QDate &heute)
{
    IniSchreiben(QString(), QStringLiteral("Dorvel"), QStringLiteral("AusgabeHeuteNichtMehr"),
                 platform::dateText(heute));
}

// The value is truncated toward zero, e.g. "90.9" gives 90 seconds, and held within ±100000000000
// seconds.
QDateTime EndeZeitpunktBerechnen(const QDateTime &start, const QString &autoEnde)
{
    // Beyond a few thousand years the end never comes; keep the arithmetic in range.
    return start.addSecs(platform::ganzeZahl<qint64>(std::trunc(Val(autoEnde)), -100000000000, 100000000000));
}

bool EndeErreicht(const QDateTime &jetzt, const QDateTime &ende)
{
    return jetzt.secsTo(ende) < 0;
}

QString SpeicherNameFuer(const QDate &tag)
{
    return QStringLiteral("Dorvel-") + tag.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");
}

Programmaufruf EingabeprogrammAufruf(const QString &programmOrdner, const QString &geheZuText)
{
    Programmaufruf a;
    // The program is always looked up in the given folder, whatever the current folder is.
    a.programm = platform::resolveIn(programmOrdner, QStringLiteral("dorvelin"));
    if (!geheZuText.isEmpty()) {
        QString t = geheZuText;
        t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        // Control characters and the text box's paragraph marks would end up in the
        // search of the entry program; blanks do no harm there.
        for (QChar &c : t)
            if (c.category() == QChar::Other_Control || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = u' ';
        // Padded or cut to exactly 15 characters, e.g. "Arzt" gives "/GeheZu:Arzt" and 11 blanks;
        // CR LF pairs become one blank before single control characters are replaced.
        a.argumente << QStringLiteral("/GeheZu:") + t.leftJustified(15, u' ', true);
    }
    return a;
}
