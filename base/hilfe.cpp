/*
 * Finds help folders, maps topic numbers to their pages and hands a page to the installed viewer
 * or, without one, to the desktop opener. It also builds web addresses from the [Internet]
 * settings. It wraps message and input boxes so that a help topic is held in a global while the
 * box is open. The viewer and the box help are the two pieces of state that all calls share.
 */
#include "base/hilfe.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Empty until setHilfeAnzeige; then pages go to DateiOeffnen and HilfeSchliessen does nothing.
std::function<void(const QString &)> g_anzeige;
// Set only while a box is shown and restored afterwards, so a box opened from inside another gives
// the outer topic back.
MeldungsHilfe g_meldungsHilfe;

// Default of WebAdresse when the setting is missing.
const QString kStandardAdresse = QStringLiteral("https://www.quendras.de/");

// Keeps the mouse pointer of the screen and shows the hourglass until the end of the scope.
class Sanduhr
{
public:
    // The old pointer is taken before switching, so the destructor restores it on every return
    // path.
    Sanduhr()
        : m_alt(platform::mousePointer())
    {
        platform::setMousePointer(platform::vbHourglass);
    }
    ~Sanduhr() { platform::setMousePointer(m_alt); }

private:
    int m_alt;
};

// An empty page closes the viewer; without a viewer it is dropped.
void seiteZeigen(const QString &seite)
{
    if (g_anzeige)
        g_anzeige(seite);
    else if (!seite.isEmpty())
        platform::DateiOeffnen(seite);
}

} // namespace

QString HilfeDateiSuchen(const QString &datei)
{
    Sanduhr sanduhr;
    QString name = platform::slashes(datei.trimmed());
    if (name.isEmpty())
        return QString();
    // A help folder found earlier is taken as it is.
    const QString selbst = platform::resolve(name + QStringLiteral("/index.html"));
    // Example: "/p/hilfe/Dorvel" with an index.html inside is returned as its own absolute path.
    if (name.contains(u'/') && DateiVorhanden(selbst))
        return QFileInfo(selbst).absolutePath();
    QStringList ordner;
    // A name with a folder has that folder searched first; only its last part is kept as the name,
    // so "sub/Dorvel.hlp" searches "sub" for "Dorvel.hlp".
    if (name.contains(u'/')) {
        ordner << platform::folderOf(name);
        name = name.mid(name.lastIndexOf(u'/') + 1);
    }
    // The help "file" NAME.hlp is the folder hilfe/NAME with its contents page.
    QString stamm = name;
    // The suffix is cut in any case: "Dorvel.HLP" gives the stem "Dorvel", looked up as
    // <folder>/hilfe/Dorvel/index.html; a bare ".hlp" gives an empty stem and "".
    if (stamm.endsWith(QStringLiteral(".hlp"), Qt::CaseInsensitive))
        stamm.chop(4);
    if (stamm.isEmpty())
        return QString();
    ordner << ProgrammOrdner() << QDir::currentPath() << WindowsOrdner() << SystemOrdner();
    for (const QString &o : ordner) {
        // An empty folder would turn the path into "/hilfe/..." at the root.
        if (o.isEmpty())
            continue;
        const QString inhalt =
            platform::resolve(o + QStringLiteral("/hilfe/") + stamm + QStringLiteral("/index.html"));
        if (DateiVorhanden(inhalt))
            return QFileInfo(inhalt).absolutePath();
    }
    return QString();
}

QString HilfeSeite(const QString &hilfeOrdner, int thema)
{
    if (hilfeOrdner.isEmpty())
        return QString();
    // Topic 0 or below always gives the contents page; topic 12 tries "12.html" first.
    if (thema > 0) {
        const QString seite = platform::resolveIn(hilfeOrdner, QString::number(thema) + QStringLiteral(".html"));
        // Only a page that is not there falls back to the contents; one that cannot be read
        // (a pipe, a folder) is passed on and reported by the viewer.
        if (QFileInfo::exists(seite))
            return seite;
    }
    return platform::resolveIn(hilfeOrdner, QStringLiteral("index.html"));
}

bool HilfeDateiLesen(const QString &pfad, QByteArray &bytes, QString *fehler)
{
    // The read stops at HilfeHoechstgroesse bytes; the reason goes to fehler when it is given.
    return platform::readFile(pfad, bytes, fehler, HilfeHoechstgroesse);
}

QString HilfeFehlerSeite(const QString &pfad, const QString &fehler)
{
    // Path and error text are both escaped, so a "<" or "&" in them shows as it is.
    return QStringLiteral("<html><head><title>Seite nicht lesbar</title></head><body><p>Die Hilfeseite »")
        + pfad.toHtmlEscaped() + QStringLiteral("« kann nicht gelesen werden.</p><p>") + fehler.toHtmlEscaped()
        + QStringLiteral("</p></body></html>");
}

void HilfeZeigen(const QString &datei, int thema)
{
    const QString ordner = HilfeDateiSuchen(datei);
    if (!ordner.isEmpty()) {
        seiteZeigen(HilfeSeite(ordner, thema));
        return;
    }
    // The sound plays before the message box, which waits for the user.
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    platform::MsgBox(QStringLiteral("Kann die Hilfe »") + KleinText(datei) + QStringLiteral("« nicht finden."),
                     platform::vbOKOnly | platform::vbExclamation);
}

void HilfeInhaltZeigen(const QString &datei)
{
    HilfeZeigen(datei, 0);
}

void HilfeSchliessen()
{
    if (g_anzeige)
        g_anzeige(QString());
}

void WerbungZeigen()
{
    HilfeZeigen(QStringLiteral("Werbung.hlp"), 1002);
}

void WerbungInhalt()
{
    // Always the contents page, with its own message when the folder is missing.
    const QString ordner = HilfeDateiSuchen(QStringLiteral("werbung.hlp"));
    if (!ordner.isEmpty()) {
        seiteZeigen(HilfeSeite(ordner, 0));
        return;
    }
    KlangAusgeben(QStringLiteral("#SystemExclamation"));
    platform::MsgBox(QStringLiteral("Kann leider keine Werbung finden!"), platform::vbOKOnly | platform::vbExclamation);
}

QString WebAdresse()
{
    // An empty file name reads the default settings file.
    return IniLesen(QString(), QStringLiteral("Internet"), QStringLiteral("Adresse"), kStandardAdresse);
}

QString InternetSeite(const QString &schluessel)
{
    QString pfad;
    // The key is trimmed and lowered first; any other key, SeiteHome included, reads SeiteHome
    // with an empty default, which gives the bare site address.
    if (KleinText(schluessel.trimmed()) == QLatin1String(SeiteUpdate))
        pfad = IniLesen(QString(), QStringLiteral("Internet"), QStringLiteral("SeiteUpdate"),
                        QStringLiteral("dorvel/index.html#update"));
    else
        pfad = IniLesen(QString(), QStringLiteral("Internet"), QStringLiteral("SeiteHome"), QString());
    // The path is appended directly after the address, with no separator added.
    return WebAdresse() + pfad;
}

void InternetSeiteAufrufen(const QString &schluessel)
{
    const QString adresse = InternetSeite(schluessel);
    // FrageFaellig stores the new time stamp before returning true, so cancelling the notice still
    // counts as asked for the next 60 days.
    if (FrageFaellig(QStringLiteral("Browser1stHTML2nd"), 60)) {
        const QString text = QStringLiteral("Es wird jetzt die Seite »") + adresse
            + QStringLiteral("« im Internet aufgerufen.\r\n\r\n")
            + QStringLiteral("Falls Ihr System die Verbindung zum Internet nicht automatisch herstellt, "
                             "so sollten Sie dies zuvor manuell erledigen.\r\n\r\n")
            + QStringLiteral("Möchten Sie fortfahren?");
        if (platform::MsgBox(text, platform::vbOKCancel, QStringLiteral("Internet-Seite aufrufen")) != platform::vbOK)
            return;
    }
    // The hourglass is shown only while the browser is being started.
    Sanduhr sanduhr;
    platform::UrlOeffnen(QUrl(adresse));
}

int MsgBoxMitHilfe(const QString &text, int flags, const QString &title, const QString &hilfeDatei, int thema)
{
    const MeldungsHilfe vorher = g_meldungsHilfe;
    g_meldungsHilfe = {hilfeDatei, thema};
    // The Help button flag is added to the caller's flags; the answer comes back unchanged.
    const int antwort = platform::MsgBox(text, flags | vbMsgBoxHelpButton, title);
    g_meldungsHilfe = vorher;
    return antwort;
}

QString InputBoxMitHilfe(const QString &prompt, const QString &title, const QString &proposal,
                         const QString &hilfeDatei, int thema)
{
    // The previous help is kept so that it is restored after the box, as in MsgBoxMitHilfe.
    const MeldungsHilfe vorher = g_meldungsHilfe;
    g_meldungsHilfe = {hilfeDatei, thema};
    const QString antwort = platform::InputBox(prompt, title, proposal);
    g_meldungsHilfe = vorher;
    return antwort;
}

MeldungsHilfe AktuelleMeldungsHilfe()
{
    return g_meldungsHilfe;
}

void setHilfeAnzeige(std::function<void(const QString &)> anzeige)
{
    // Passing an empty function switches back to the desktop opener.
    g_anzeige = std::move(anzeige);
}
