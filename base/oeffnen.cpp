/*
 * Routes link opening, program starts and key-state queries through replaceable function slots
 * held in function-local statics. When an environment variable names a file, each request is
 * appended there as a line and reported as done instead of being performed. The setters swap a
 * slot and return the old one. An empty slot falls back: no opener gives false, no starter uses
 * QProcess::startDetached, no Caps query reads the LED files under /sys, and no Shift query gives
 * false.
 */
#include "base/oeffnen.h"

#include "base/codec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform {

namespace {

UrlOeffner &urlOeffner()
{
    static UrlOeffner o;
    return o;
}

ProgrammStarter &programmStarter()
{
    static ProgrammStarter s;
    return s;
}

TastenAbfrage &capsAbfrage()
{
    static TastenAbfrage a;
    return a;
}

TastenAbfrage &shiftAbfrage()
{
    static TastenAbfrage a;
    return a;
}

// Unattended runs record what would be opened instead of opening it.
bool protokollieren(const QString &zeile)
{
    // An unset or empty variable means requests are carried out; otherwise the line goes to that
    // file with CR LF.
    const QString datei = qEnvironmentVariable("QUENDRA_OEFFNEN");
    if (datei.isEmpty())
        return false;
    appendFile(datei, toCp1252(zeile) + "\r\n");
    return true;
}

bool standardStart(const QString &programm, const QStringList &argumente, const QString &arbeitsordner)
{
    return QProcess::startDetached(programm, argumente, arbeitsordner);
}

// Linux exposes the keyboard LEDs as /sys/class/leds/input*::capslock/brightness.
bool capsLockLed()
{
    QDirIterator it(QStringLiteral("/sys/class/leds"), {QStringLiteral("*capslock*")},
                    QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    while (it.hasNext()) {
        QFile f(it.next() + QStringLiteral("/brightness"));
        // Any matching LED with brightness above 0 counts; with no readable entry the result is
        // false.
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

} // namespace

bool UrlOeffnen(const QUrl &url)
{
    // Recording comes before the validity check, so even an invalid link is logged and reported as
    // opened.
    if (protokollieren(QStringLiteral("URL ") + url.toString(QUrl::FullyEncoded)))
        return true;
    // The call goes to a copy, so an opener that installs another one while it runs keeps running
    // intact.
    const UrlOeffner oeffner = urlOeffner();
    if (!url.isValid() || !oeffner)
        return false;
    return oeffner(url);
}

bool DateiOeffnen(const QString &pfad)
{
    return UrlOeffnen(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}

bool ProgrammStartenOhneShell(const QString &programm, const QStringList &argumente, const QString &arbeitsordner)
{
    // Arguments are joined with single blanks, unquoted: "a b" and the two arguments "a" and "b"
    // record alike.
    QString zeile = QStringLiteral("START ") + programm;
    for (const QString &a : argumente)
        zeile += QLatin1Char(' ') + a;
    zeile += QStringLiteral(" IN ") + arbeitsordner;
    if (protokollieren(zeile))
        return true;
    if (programm.isEmpty())
        return false;
    if (programmStarter())
        return programmStarter()(programm, argumente, arbeitsordner);
    return standardStart(programm, argumente, arbeitsordner);
}

bool CapsLock()
{
    if (capsAbfrage())
        return capsAbfrage()();
    return capsLockLed();
}

bool ShiftKey()
{
    if (const TastenAbfrage abfrage = shiftAbfrage())
        return abfrage();
    return false;
}

UrlOeffner setUrlOeffner(UrlOeffner oeffner)
{
    // The old slot is moved out before the new one goes in; an empty argument empties the slot and
    // so restores the fallback.
    UrlOeffner alt = std::move(urlOeffner());
    urlOeffner() = std::move(oeffner);
    return alt;
}

ProgrammStarter setProgrammStarter(ProgrammStarter starter)
{
    ProgrammStarter alt = std::move(programmStarter());
    programmStarter() = std::move(starter);
    return alt;
}

void setTastenAbfrage(TastenAbfrage capsLock, TastenAbfrage shiftKey)
{
    capsAbfrage() = std::move(capsLock);
    shiftAbfrage() = std::move(shiftKey);
}

} // namespace platform
