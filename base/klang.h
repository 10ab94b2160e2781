#pragma once
// Every sound of the system goes through KlangAusgeben: "#" names are system sounds
// (six of them map to the desktop's sound theme, any other is an alias of Win.ini
// [Sounds] in the Windows folder), any other text is a wave file. The window part
// installs the real player; tests install a recording one. No sound device is no error.
#include <QString>

#include <functional>

// Plays the sound; an empty name, or a name that leads to no file, stops any wave file
// that is still playing. Wave files play on after the call returns. A file that exists but
// cannot be played is reported through FehlerMelden ("Fehler bei Tonausgabe"), once per
// file and run, so that a repeated alarm does not stack boxes.
void KlangAusgeben(const QString &name);

namespace platform {

// What the player is asked to do.
struct KlangSpieler {
    // A system sound of the theme ("dialog-warning", "dialog-question", "dialog-error",
    // "dialog-information", "phone-incoming-call", "phone-outgoing-calling") with the
    // classic beep type (16, 32, 48, 64) for a player without a theme.
    std::function<void(const QString &themenName, int beepTyp)> systemKlang;
    // Starts a wave file in the background (an earlier one stops). Returns 0, or the
    // run-time error number when the file cannot be played (321 not a sound file it can
    // decode, 70 no access, ...); no sound device is no error.
    std::function<int(const QString &datei)> dateiSpielen;
    // Stops a wave file that is still playing.
    std::function<void()> anhalten;
};

// Installs the player; returns the previous one. Without a player nothing sounds.
// $QUENDRA_KLANG naming a file replaces every player by a line per request in that file;
// a file that is no wave or Ogg file is then refused (321) as the desktop player refuses it.
KlangSpieler setKlangSpieler(KlangSpieler spieler);

// The theme name and beep type of one of the six system sounds (compared exactly),
// false for any other name.
bool systemKlangFuer(const QString &name, QString &themenName, int &beepTyp);

} // namespace platform
