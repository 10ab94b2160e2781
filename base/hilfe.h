#pragma once
// Help and web pages. A help "file" NAME.hlp is the folder hilfe/NAME/ with index.html
// (contents) and <topic>.html per topic number, shown in the help window of the window part.
#include <QString>

#include <functional>

// Looks for the help file in the program folder, the current folder, the Windows folder and
// the System folder, in this order; returns the help folder found (case kept) or "".
QString HilfeDateiSuchen(const QString &datei);
// The page of a topic inside a found help folder (index.html for topic 0 or a missing topic;
// a topic page that is there but no file to read is kept, so the viewer reports it).
QString HilfeSeite(const QString &hilfeOrdner, int thema);
// Help pages, their style sheets and images are read through the file helpers like every
// data file, and never more than this many bytes of one.
inline constexpr qint64 HilfeHoechstgroesse = qint64(8) << 20;
// Reads a help page or image; false and the German error text when it cannot be read (a
// pipe, a device, a folder, a file longer than HilfeHoechstgroesse).
bool HilfeDateiLesen(const QString &pfad, QByteArray &bytes, QString *fehler = nullptr);
// The page the help window shows in place of one it cannot read.
QString HilfeFehlerSeite(const QString &pfad, const QString &fehler);
// Shows a topic; a help file found nowhere gives the message "Kann die Hilfe »...« nicht finden.".
void HilfeZeigen(const QString &datei, int thema);
// Shows the contents page of a help file.
void HilfeInhaltZeigen(const QString &datei);
// Closes the help window (when the program ends).
void HilfeSchliessen();
// Terms of use: topic 1002 of "Werbung.hlp".
void WerbungZeigen();
// Contents of "Werbung.hlp", or "Kann leider keine Werbung finden!".
void WerbungInhalt();

// Page keys of InternetSeiteAufrufen (compared in lower case).
inline constexpr const char *SeiteHome = "home";
inline constexpr const char *SeiteUpdate = "dorvel-update";
// The maker's web-site address ([Internet] Adresse of Quendra.ini, with a default).
QString WebAdresse();
// The full address that a page key opens (an unknown key gives the start page).
QString InternetSeite(const QString &schluessel);
// Opens the page in the browser, after a notice at most once in 60 days.
void InternetSeiteAufrufen(const QString &schluessel);

// Message and input boxes with a Help button: the flag of the classic box, and the help
// topic that a real box shows (HilfeZeigen) when its Help button is pressed. The topic is
// set only while the box is shown.
inline constexpr int vbMsgBoxHelpButton = 16384;
struct MeldungsHilfe {
    QString datei;
    int thema = 0;
};
int MsgBoxMitHilfe(const QString &text, int flags, const QString &title, const QString &hilfeDatei, int thema);
QString InputBoxMitHilfe(const QString &prompt, const QString &title, const QString &proposal,
                         const QString &hilfeDatei, int thema);
// The help of the box being shown (empty datei when it has none).
MeldungsHilfe AktuelleMeldungsHilfe();

// The window part installs the viewer: it shows a page of a help folder, "" closes it.
// Without a viewer a page is handed to the desktop opener (platform::DateiOeffnen).
void setHilfeAnzeige(std::function<void(const QString &seite)> anzeige);
