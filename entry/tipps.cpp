/*
 * Picks a tip of the day from an INI-style file, avoids the numbers shown most recently, writes
 * the updated list of recent numbers back and prepares the text for display. TippZiehen reads the
 * count, the recent list, the question and the header, draws a number, saves the recent list, then
 * formats the drawn tip through TippAufbereiten. Each tip is stored under "Tip" followed by its
 * four-digit number.
 */
#include "entry/tipps.h"

#include "base/dateien.h"
#include "base/hilfe.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QDateTime>
#include <QRandomGenerator>

#include <cmath>

namespace
{

const QString kAbschnitt = QStringLiteral("Tips");

QString nummerText(int k)
{
    // Four digits with leading zeros: 7 gives "0007", used both in the key "Tip0007" and in the
    // recent list as ".0007".
    return QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
}

QString tippLesen(const QString &datei, int k)
{
    return IniLesen(datei, kAbschnitt, QStringLiteral("Tip") + nummerText(k), QString());
}

} // namespace

QString TipsDatei()
{
    return ProgrammOrdner() + QStringLiteral("/Tips.Bot");
}

QString TippAufbereiten(const QString &roh)
{
    QString t = roh.trimmed();
    t = Ersetzen(t, QStringLiteral("~"), QStringLiteral("\n\n"));
    t = Ersetzen(t, QStringLiteral("{URL}"), WebAdresse());
    if (!t.endsWith(u'.') && !t.endsWith(u'!') && !t.endsWith(u'?'))
        t += u'.';
    return t;
}

Tipp TippZiehen(const QString &datei, const std::function<double()> &zufall)
{
    Tipp tipp;
    if (!DateiVorhanden(datei))
        return tipp;
    // A count beyond every tip number reads as the largest one.
    const int n = platform::ganzeZahl(IniLesen(datei, kAbschnitt, QStringLiteral("Anzahl"), QStringLiteral("0")));
    if (n <= 0)
        return tipp;
    // The recent list is a chain of ".nnnn" entries, newest first; the default ".0000" matches no
    // draw, since draws start at 1.
    QString zuletzt = IniLesen(datei, kAbschnitt, QStringLiteral("Zuletzt"), QStringLiteral(".0000"));
    tipp.frage = IniLesen(datei, kAbschnitt, QStringLiteral("Frage"), QStringLiteral("???"));
    tipp.titel = Ersetzen(IniLesen(datei, kAbschnitt, QStringLiteral("Header"), QStringLiteral("Willkommen")),
                          QStringLiteral("{Major}"), QStringLiteral("%1").arg(VersionHaupt(), 2, 10, QLatin1Char('0')));

    // Seeded from the clock's milliseconds cut to 32 bits; the default lambda captures this local
    // by reference and is used only within this call.
    QRandomGenerator uhrGenerator{quint32(QDateTime::currentMSecsSinceEpoch())};
    const std::function<double()> ziehen = zufall ? zufall : [&uhrGenerator] { return uhrGenerator.generateDouble(); };
    int k = 1;
    for (int versuch = 1;; ++versuch) {
        // After 999 void or recent draws the first tip is taken whatever it is.
        if (versuch == 1000) {
            k = 1;
            break;
        }
        // The last number has half the chance of the others.
        k = int(std::floor(ziehen() * (n - 0.5))) + 1;
        if (!tippLesen(datei, k).isEmpty() && !zuletzt.contains(u'.' + nummerText(k)))
            break;
    }
    // Keeps up to 10 numbers, but never more than n - 1, so at least one number stays drawable;
    // with n = 1 the list becomes empty, and with n = 4 it is cut to 15 characters, dropping the
    // oldest entries.
    const int merken = n > 10 ? 10 : n - 1;
    zuletzt = (u'.' + nummerText(k) + zuletzt).left(5 * merken);
    IniSchreiben(datei, kAbschnitt, QStringLiteral("Zuletzt"), zuletzt);

    tipp.gefunden = true;
    tipp.nummer = k;
    tipp.text = TippAufbereiten(tippLesen(datei, k));
    return tipp;
}
