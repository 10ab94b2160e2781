/*
 * Moves the output day by the index of a menu entry and builds the window texts for a day.
 * AusgabedatumBewegen turns the index into a number of days; NavigationsText and NavigationsStatus
 * format the heading block and the status line.
 */
#include "output/navigation.h"

#include "base/clock.h"
#include "base/datumstexte.h"
#include "base/text.h"
#include "rules/einzug.h"

QDateTime AusgabedatumBewegen(int index, const QDateTime &ausgabedatum, const QDateTime &jetzt)
{
    int tage = 0;
    switch (index) {
    case SchrittHeute:
        // Today means the current moment, including its time of day.
        return jetzt;
    case SchrittTagZurueck:
        tage = -1;
        break;
    case SchrittTagVor:
        tage = 1;
        break;
    case SchrittWocheZurueck:
        tage = -7;
        break;
    case SchrittWocheVor:
        tage = 7;
        break;
    default:
        // Separators and any unknown index leave the day unchanged.
        return ausgabedatum;
    }
    // Calendar days on the wall clock: the time of day stays across a summer-time switch.
    return QDateTime(ausgabedatum.date().addDays(tage), ausgabedatum.time());
}

QString NavigationsText(const QString &msgHeader1, const QDate &tag, const QString &benutzer)
{
    QString text = msgHeader1.trimmed() + u'~' +
                   DatumFormatieren(QStringLiteral("dddd, d. mmmm yyyy"), platform::dateText(tag)) +
                   QStringLiteral(", ") + QString::number(Kalenderwoche(tag)) + QStringLiteral(". Woche~") +
                   QString(80, u'_') + QStringLiteral("~~") +
                   QStringLiteral("Nur astronomische Anzeigen, keine Meldungen!~");
    // The "~" markers become line breaks before "{User}" is replaced, so a tilde in the user name
    // stays a tilde; "~~" gives the empty line.
    text = Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
    return Ersetzen(text, QStringLiteral("{User}"), benutzer);
}

QString NavigationsStatus(const QDate &tag)
{
    return QStringLiteral("Terminausgabe für den ") + platform::dateText(tag) + QStringLiteral("  läuft...");
}
