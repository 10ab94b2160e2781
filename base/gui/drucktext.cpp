/*
 * Lays text onto Printer(). TextAnDrucker reads the text one word at a time and breaks the line
 * before any word that would reach right. It stops at the bottom margin and returns the rest, so a
 * caller can print it on the next page. DruckFusszeile prints FusszeilenText in a small italic
 * font near the page bottom unless the ini switch is "0".
 */
#include "base/gui/drucktext.h"

#include "base/clock.h"
#include "base/gui/drucker.h"
#include "base/ini.h"
#include "base/programm.h"

QString TextAnDrucker(QString &text, double &left, double &top, double &right, double &bottom)
{
    Drucker &d = Printer();
    if (left >= 0)
        d.setCurrentX(left);
    if (top >= 0)
        d.setCurrentY(top);
    if (right < 0 || right <= left)
        right = d.ScaleWidth() - 1;
    if (bottom < 0 || bottom <= top)
        bottom = d.ScaleHeight() - 2 * d.TextHeight(QStringLiteral("Ay"));

    bool gemeldet = false;
    // One report per call: the same failing printer would otherwise ask at every word.
    auto fehlerGemeldet = [&]() -> bool {
        if (!d.Fehler())
            return false;
        if (gemeldet) {
            d.FehlerLoeschen();
            return false;
        }
        gemeldet = true;
        return d.FehlerMelden(QStringLiteral("Fehler bei der Textformatierung.")) != 5;
    };

    while (!text.isEmpty()) {
        QString wort;
        while (!text.isEmpty()) {
            const QChar c = text.front();
            text.remove(0, 1);
            if (c == u'\n')
                continue;
            wort += c;
            if (c == u' ' || c == u'-' || c == u'\r')
                break;
        }
        QString gemessen = wort;
        gemessen.remove(u'\r');
        // CR is left out of the measure and two blanks are added as slack, so a word breaks the
        // line slightly before it would touch right.
        if (d.CurrentX() + d.TextWidth(gemessen + QStringLiteral("  ")) >= right) {
            d.Print();
            if (left >= 0)
                d.setCurrentX(left);
        }
        // Checked after the possible line break, so a word that would push past the bottom comes
        // back at the start of the remainder.
        if (d.CurrentY() + 1.5 * d.TextHeight(QStringLiteral("ABCxyz")) >= bottom)
            return wort + text;
        d.PrintOhneZeilenende(wort);
        if (fehlerGemeldet())
            return QString();
        if (d.CurrentX() < left)
            d.setCurrentX(left);
    }
    return QString();
}

QString TextAnDrucker(const QString &text, double left, double top, double right, double bottom)
{
    QString t = text;
    return TextAnDrucker(t, left, top, right, bottom);
}

QString FusszeilenText()
{
    return QStringLiteral("Quendras-Dorvel ") + QString::number(VersionHaupt()) + QStringLiteral(" · Ausdruck vom ")
           + platform::dateText(platform::today());
}

void DruckFusszeile(double left)
{
    Drucker &d = Printer();
    d.setFontName(QStringLiteral("Arial"));
    d.setFontSize(6);
    d.setFontBold(false);
    d.setForeColor(Qt::black);
    d.setFontItalic(true);
    const QString text = FusszeilenText();
    if (IniLesen(QString(), QString(), QStringLiteral("Fusszeile"), QStringLiteral("1")) != QStringLiteral("0")) {
        d.setCurrentY(d.ScaleTop() + d.ScaleHeight() - 2.5 * d.TextHeight(text));
        d.setCurrentX(left);
        d.PrintOhneZeilenende(text);
    }
    d.setFontItalic(false);
}
