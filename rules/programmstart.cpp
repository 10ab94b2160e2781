/*
 * Carries out reminder texts that begin with "@": "@target" or "@question@target" opens a file,
 * starts a program or follows a link. ProgrammstartAusMeldung takes the target from StartZiel and
 * asks for a Yes when a question is given or the text came from an expansion. It suppresses the
 * start while Caps Lock or Shift is active, and otherwise zielOeffnen chooses how to open the
 * target. The outcome comes back both in a ProgrammstartErgebnis and as replacement text.
 * VerweisArt and VerweisOeffnen classify and open selected text as mail, web address or file, and
 * MailSenden builds an encoded mailto link.
 */
#include "rules/programmstart.h"

#include "base/dateien.h"
#include "base/dialog.h"
#include "base/hilfe.h"
#include "base/klang.h"
#include "base/oeffnen.h"
#include "base/paths.h"
#include "base/clock.h"
#include "base/text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

// A link with a scheme of its own ("https:", "mailto:"); a drive letter "C:" is none.
bool istLink(const QString &ziel)
{
    const qsizetype doppelpunkt = ziel.indexOf(u':');
    if (doppelpunkt < 2)
        return false;
    // The scheme starts with a letter and goes on with letters, digits, "+", "-" or ".", so "1a:x"
    // and "a b:x" are no links.
    for (qsizetype i = 0; i < doppelpunkt; ++i) {
        const QChar c = ziel.at(i);
        const bool erlaubt = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
                             || (i > 0 && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
        if (!erlaubt)
            return false;
    }
    return true;
}

// The program file of a command line: as written, without ".exe", or from the search path.
QString programmFinden(const QString &name)
{
    QStringList kandidaten{name};
    // "x.EXE" gives the candidates "x.EXE" and "x", so a program file without the suffix is found
    // too.
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        kandidaten.append(name.left(name.size() - 4));
    for (const QString &k : kandidaten) {
        if (k.isEmpty())
            continue;
        // A name with a folder is taken only as that path and need only be a file; a bare name
        // must resolve to an executable file, else the executable search path is tried.
        if (k.contains(u'/')) {
            const QFileInfo fi(platform::resolve(k));
            if (fi.isFile())
                return fi.absoluteFilePath();
        } else {
            const QFileInfo fi(platform::resolve(k));
            if (fi.isFile() && fi.isExecutable())
                return fi.absoluteFilePath();
            const QString gefunden = QStandardPaths::findExecutable(k);
            if (!gefunden.isEmpty())
                return gefunden;
        }
    }
    return QString();
}

struct Start {
    // The defaults mean success, so "return {}" reports an opened target with no reason.
    ProgrammstartErgebnis::Art art = ProgrammstartErgebnis::Geoeffnet;
    QString grund;
};

Start fehlschlag(const QString &grund)
{
    return {ProgrammstartErgebnis::Fehlgeschlagen, grund};
}

// A target that holds ".exe": a command line. The program runs to the first ".exe" (so a
// folder with blanks needs no quotes), the arguments follow it.
Start befehlStarten(const QString &ziel)
{
    QString programm;
    QStringList argumente;
    // A quoted program path is split by QProcess::splitCommand; otherwise everything through the
    // first ".exe" is the program: "C:/Meine Programme/x.exe -a b" gives that program and the
    // arguments "-a" and "b".
    if (ziel.startsWith(u'"')) {
        const QStringList teile = QProcess::splitCommand(ziel);
        if (!teile.isEmpty()) {
            programm = teile.first();
            argumente = teile.mid(1);
        }
    } else {
        const qsizetype ende = ziel.indexOf(QLatin1String(".exe"), 0, Qt::CaseInsensitive) + 4;
        programm = ziel.left(ende).trimmed();
        argumente = QProcess::splitCommand(ziel.mid(ende));
    }
    programm = platform::slashes(programm);
    const QString ordner = platform::folderOf(programm);
    // The folder is checked first so a missing folder gets its own reason instead of "not found".
    if (!ordner.isEmpty() && !QFileInfo(platform::resolve(ordner)).isDir())
        return fehlschlag(QStringLiteral("den Ordner »") + ordner + QStringLiteral("« gibt es nicht"));
    const QString datei = programmFinden(programm);
    if (datei.isEmpty())
        return fehlschlag(QStringLiteral("das Programm wurde nicht gefunden"));
    if (!platform::ProgrammStartenOhneShell(datei, argumente, QFileInfo(datei).absolutePath()))
        return fehlschlag(QStringLiteral("das Programm konnte nicht gestartet werden"));
    return {};
}

Start zielOeffnen(const QString &ziel)
{
    if (ziel.isEmpty())
        return fehlschlag(QStringLiteral("es ist kein Ziel angegeben"));
    // No file or program name holds a NUL character.
    if (ziel.contains(QChar(0)))
        return fehlschlag(QStringLiteral("die Datei wurde nicht gefunden"));
    // Checked before the link test, so any target holding ".exe" goes to befehlStarten.
    if (ziel.contains(QLatin1String(".exe"), Qt::CaseInsensitive))
        return befehlStarten(ziel);
    if (istLink(ziel)) {
        const QUrl url(ziel, QUrl::TolerantMode);
        if (!platform::UrlOeffnen(url))
            return fehlschlag(QStringLiteral("der Verweis konnte nicht geöffnet werden"));
        return {};
    }
    const QString pfad = platform::slashes(ziel);
    const QString ordner = platform::folderOf(pfad);
    if (!ordner.isEmpty() && !QFileInfo(platform::resolve(ordner)).isDir())
        return fehlschlag(QStringLiteral("den Ordner »") + ordner + QStringLiteral("« gibt es nicht"));
    const QFileInfo fi(platform::resolve(pfad));
    if (!fi.exists())
        return fehlschlag(QStringLiteral("die Datei wurde nicht gefunden"));
    // An executable file is started without arguments; other files, and folders, go to
    // DateiOeffnen.
    if (fi.isFile() && fi.isExecutable()) {
        if (!platform::ProgrammStartenOhneShell(fi.absoluteFilePath(), {}, fi.absolutePath()))
            return fehlschlag(QStringLiteral("das Programm konnte nicht gestartet werden"));
        return {};
    }
    if (!platform::DateiOeffnen(fi.absoluteFilePath()))
        return fehlschlag(QStringLiteral("die Datei konnte nicht geöffnet werden"));
    return {};
}

} // namespace

QString StartZiel(const QString &meldung)
{
    // The first character is dropped unread; "@Frage@C:/a.txt" and "@C:/a.txt" both give
    // "C:/a.txt".
    const QString rest = meldung.mid(1);
    const qsizetype zweites = rest.indexOf(u'@');
    return zweites < 0 ? rest : rest.mid(zweites + 1);
}

AtHerkunft StartHerkunft(const QString &gespeichert, const QString &erweitert)
{
    // "@{x}" expanded into anything else counts as computed, as does stored text without a leading
    // "@".
    return gespeichert.startsWith(u'@') && erweitert == gespeichert ? AtHerkunft::Gespeichert : AtHerkunft::Berechnet;
}

QString StartStandardfrage(const QString &ziel)
{
    return QStringLiteral("Soll die Datei »") + ziel + QStringLiteral("« geöffnet werden?");
}

QString ProgrammstartAusMeldung(const QString &meldung, ProgrammstartErgebnis *ergebnis, AtHerkunft herkunft)
{
    ProgrammstartErgebnis e;
    if (!meldung.startsWith(u'@')) {
        if (ergebnis)
            *ergebnis = e;
        return meldung;
    }
    const QString rest = meldung.mid(1);
    const qsizetype zweites = rest.indexOf(u'@');
    const QString ziel = StartZiel(meldung);
    e.ziel = ziel;
    // An opened or declined target empties the reminder text; every other outcome returns a "Nicht
    // geöffnet" line naming the target and reason.
    auto fertig = [&](ProgrammstartErgebnis::Art art, const QString &grund) {
        e.art = art;
        e.grund = grund;
        if (ergebnis)
            *ergebnis = e;
        if (art == ProgrammstartErgebnis::Geoeffnet || art == ProgrammstartErgebnis::Abgelehnt)
            return QString(QLatin1String(""));
        // The reminder must not vanish: the output shows what was not opened, and why.
        return QStringLiteral("Nicht geöffnet: »") + e.ziel + QStringLiteral("« (") + grund + u')';
    };

    const bool berechnet = herkunft == AtHerkunft::Berechnet;
    if (zweites >= 0 || berechnet) {
        // A question or target that the expansion produced is not the user's own: it might
        // hide what is opened. Such a start needs a deliberate Yes.
        QString frage = berechnet ? QString() : rest.left(zweites);
        // Trailing "°°" pairs are stripped; a question left empty falls back to the standard one.
        while (frage.endsWith(QStringLiteral("°°")))
            frage.chop(2);
        if (frage.isEmpty())
            frage = StartStandardfrage(ziel);
        KlangAusgeben(QStringLiteral("#SystemQuestion"));
        int knoepfe = platform::vbYesNo | platform::vbQuestion;
        if (berechnet)
            knoepfe |= platform::vbDefaultButton2;
        if (platform::MsgBox(frage, knoepfe, QStringLiteral("Dorvel Programmstart")) != platform::vbYes)
            return fertig(ProgrammstartErgebnis::Abgelehnt, QString());
    }

    // Checked after the question, so a confirmed start can still be suppressed; Caps Lock is named
    // when both keys apply.
    const bool caps = platform::CapsLock();
    const bool shift = platform::ShiftKey();
    if (caps || shift)
        return fertig(ProgrammstartErgebnis::Unterdrueckt,
                      caps ? QStringLiteral("die Feststelltaste ist eingeschaltet")
                           : QStringLiteral("die Umschalttaste ist gedrückt"));

    // The process's current folder stays as it is: a program gets its own folder as its
    // working folder instead.
    const Start s = zielOeffnen(ziel.trimmed());
    return fertig(s.art, s.grund);
}

bool OrdnerWechseln(const QString &pfad)
{
    if (pfad.isEmpty())
        return true;
    QString p = platform::slashes(pfad);
    // A trailing slash is removed except on the bare "/", which would otherwise become empty.
    if (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return QDir::setCurrent(platform::resolve(p));
}

int VerweisArt(const QString &text)
{
    const QString roh = text.trimmed();
    const QString t = KleinText(roh);
    int art = 0;
    if (EmailPruefen(t))
        art |= VerweisEmail;
    if ((t.contains(QLatin1String("https://")) && t.size() > 16) || (t.contains(QLatin1String("http://")) && t.size() > 15)
        || (t.contains(QLatin1String("ftp://")) && t.size() > 15) || (t.contains(QLatin1String("www.")) && t.size() > 7))
        art |= VerweisWeb;
    // A file is considered only when nothing else matched and the text does not read as a date, so
    // "01.02.2003" is never taken as a file name.
    if (art == 0 && !roh.isEmpty()) {
        QDate d;
        if (!platform::parseDate(roh, d) && DateiVorhanden(platform::slashes(roh)))
            art |= VerweisDatei;
    }
    return art;
}

bool VerweisOeffnen(const QString &text)
{
    const QString t = text.trimmed();
    const int art = VerweisArt(t);
    if (art & VerweisEmail)
        return MailSenden(t, QStringLiteral("Dorvel - ") + WebAdresse(), QString());
    if (art & VerweisWeb) {
        // The address starts at its scheme or at "www."; anything selected in front is dropped.
        const QString klein = KleinText(t);
        qsizetype start = -1;
        for (const char *marke : {"https://", "http://", "ftp://", "www."}) {
            const qsizetype p = klein.indexOf(QLatin1String(marke));
            if (p >= 0 && (start < 0 || p < start))
                start = p;
        }
        const QUrl url = QUrl::fromUserInput(t.mid(start < 0 ? 0 : start));
        return url.isValid() && platform::UrlOeffnen(url);
    }
    if (art & VerweisDatei)
        return platform::DateiOeffnen(platform::resolve(platform::slashes(t)));
    return false;
}

bool MailSenden(const QString &adresse, const QString &betreff, const QString &text)
{
    const QString a = adresse.trimmed();
    if (!EmailPruefen(a)) {
        platform::MsgBox(a + QStringLiteral(" ist keine gültige eMail-Adresse."), platform::vbExclamation,
                         QStringLiteral("eMail versenden"));
        return false;
    }
    QString b = betreff;
    // Long subjects are cut to 77 characters plus "...", 80 in all, before line breaks become
    // blanks.
    if (b.size() > 80)
        b = b.left(77) + QStringLiteral("...");
    b.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    b.replace(u'\r', u' ');
    b.replace(u'\n', u' ');
    // An empty subject or body is sent as a single blank, since "~" in the body marks a line
    // break.
    if (b.isEmpty())
        b = QStringLiteral(" ");
    QString t = text;
    t.replace(u'~', QStringLiteral("\r\n"));
    if (t.isEmpty())
        t = QStringLiteral(" ");
    // Every part percent-encoded, so "&", "?", "#" and line breaks reach the mail program.
    const QByteArray link = QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(a, "@")
                            + QByteArrayLiteral("?subject=") + QUrl::toPercentEncoding(b)
                            + QByteArrayLiteral("&body=") + QUrl::toPercentEncoding(t);
    return platform::UrlOeffnen(QUrl::fromEncoded(link, QUrl::StrictMode));
}
