#pragma once
// Tips of the day from "Tips.Bot" in the program folder: a settings-format file with the
// section [Tips] (Anzahl, Tip0001.., Frage, Header, Zuletzt). The draw avoids the tips
// shown last and writes the new list of recent tips back.
#include <QString>

#include <functional>

// The tips file of the installation.
QString TipsDatei();

struct Tipp {
    bool gefunden = false; // false: the no-tips state
    int nummer = 0;
    QString frage; // question line
    QString titel; // form caption
    QString text;  // the tip, ready to show
};

// Draws and shows-ready one tip. zufall gives numbers in [0, 1); without one the
// generator is seeded from the clock.
Tipp TippZiehen(const QString &datei, const std::function<double()> &zufall = {});

// The shown form of a stored tip: trimmed, "~" as an empty line, "{URL}" as the web-site
// address, a closing "." unless it ends in ".", "!" or "?".
QString TippAufbereiten(const QString &roh);
