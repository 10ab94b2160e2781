#include "output/tagesausgabe.h"

#include "base/clock.h"
#include "base/codec.h"
#include "base/datumstexte.h"
#include "base/fehler.h"
#include "base/ini.h"
#include "base/benutzer.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"
#include "rules/einzug.h"
#include "rules/filter.h"
#include "rules/formeln.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

inline char16_t klein(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return KleinBuchstabe(QChar(c)).unicode();
}

// Compares a field in lower case with a lower-case key.
bool gleichKlein(QStringView feld, QStringView schluessel)
{
    if (feld.size() != schluessel.size())
        return false;
    for (qsizetype i = 0; i < feld.size(); ++i)
        if (klein(feld[i].unicode()) != schluessel[i].unicode())
            return false;
    return true;
}

QStringView rechtsGetrimmt(QStringView s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Few distinct codes occur in a table; parsing each once keeps the due test cheap.
class AbstandSpeicher
{
public:
    const Terminabstand &lesen(QStringView code, bool rueckwaerts)
    {
        for (int i = 0; i < anzahl; ++i)
            if (eintraege[i].rueckwaerts == rueckwaerts && eintraege[i].code == code)
                return eintraege[i].abstand;
        Eintrag &e = eintraege[naechster];
        naechster = (naechster + 1) % kPlaetze;
        if (anzahl < kPlaetze)
            ++anzahl;
        e.code = code.toString();
        e.rueckwaerts = rueckwaerts;
        e.abstand = rueckwaerts ? Terminabstand::rueckwaerts(code) : Terminabstand::lesen(code);
        return e.abstand;
    }

private:
    static constexpr int kPlaetze = 32;
    struct Eintrag {
        QString code;
        bool rueckwaerts = false;
        Terminabstand abstand;
    };
    Eintrag eintraege[kPlaetze];
    int anzahl = 0;
    int naechster = 0;
};

QString kopfzeile(const AusgabeEinstellungen &e, const QDate &heute)
{
    QString h = e.msgHeader1.trimmed();
    if (!h.isEmpty()) {
        h += u'~';
        h = Ersetzen(h, QStringLiteral("~"), kCrLf);
        h = Ersetzen(h, QStringLiteral("{User}"), e.benutzername);
    }
    h += DatumFormatieren(QStringLiteral("dddd, d. mmmm yyyy"), platform::dateText(heute));
    h += QStringLiteral(", ") + QString::number(Kalenderwoche(heute)) + QStringLiteral(". Woche") + kCrLf;
    return h;
}

} // namespace

AusgabeEinstellungen AusgabeEinstellungen::lesen()
{
    AusgabeEinstellungen e;
    const QString abschnitt = QStringLiteral("Dorvel");
    e.msgHeader1 = IniLesen(QString(), abschnitt, QStringLiteral("MsgHeader1"), e.msgHeader1);
    e.useMeldenAn4Out = Val(IniLesen(QString(), abschnitt, QStringLiteral("UseMeldenAn4Out"), QStringLiteral("1"))) != 0;
    e.dciOut = IniLesen(QString(), abschnitt, QStringLiteral("DCIout"), e.dciOut);
    e.dorvelAusBeiNix = Val(IniLesen(QString(), abschnitt, QStringLiteral("DorvelAusBeiNix"), QStringLiteral("0"))) != 0;
    e.sound = IniLesen(QString(), abschnitt, QStringLiteral("Sound"), e.sound);
    e.soundFile = IniLesen(QString(), abschnitt, QStringLiteral("SoundFile"), QString());
    e.benutzername = Benutzername();
    return e;
}

QStringList AusgabeEinstellungen::einzugsDateien() const
{
    const int n = Zerlegen(dciOut, QStringLiteral("*"));
    QStringList namen;
    for (int i = 1; i <= n; ++i)
        namen << Teil[i];
    return namen;
}

QStringList EinzugsTexteLesen(const AusgabeEinstellungen &einstellungen, const QDate &tag)
{
    QStringList texte;
    for (const QString &name : einstellungen.einzugsDateien())
        texte << EinzugsText(name, tag);
    return texte;
}

QString Tagesausgabe::text() const
{
    QString t;
    t.reserve(abschnitte[0].size() + abschnitte[1].size() + abschnitte[2].size() + abschnitte[3].size() +
              abschnitte[5].size() + 90);
    t += abschnitte[0];
    t += QString(80, u'_');
    t += kCrLf;
    t += kCrLf;
    t += abschnitte[1];
    t += abschnitte[2];
    t += abschnitte[3];
    t += abschnitte[5];
    return t;
}

Tagesausgabe TagesausgabeBerechnen(const QStringList &termine, const QDateTime &jetzt,
                                   const AusgabeEinstellungen &einstellungen, const QStringList &einzugsTexte,
                                   const QString &sonnenText, const StartMeldungHandler &startMeldung)
{
    Tagesausgabe a;
    auto &s = a.abschnitte;
    const QDate heute = jetzt.date();
    const QString heuteText = platform::dateText(heute);
    s[7] = sonnenText;
    s[0] = kopfzeile(einstellungen, heute);

    // The own user key: the first 7 characters of the user name, lower case, trimmed.
    const QString benutzerSchluessel = KleinText(einstellungen.benutzername.left(7)).trimmed();
    static const QString alle = QStringLiteral("alle");

    AbstandSpeicher abstaende;
    for (const QString &zeile : termine) {
        const TerminzeileTeile t = TerminzeileZerlegen(zeile);
        const QDate datum = SortierTextDatum(t.terminDatum);
        if (!datum.isValid())
            continue;
        const QDate erster = DatumVerschieben(abstaende.lesen(t.meldenAb, true), datum);
        if (!erster.isValid() || erster > heute)
            continue;
        const QDate letzter = DatumVerschieben(abstaende.lesen(t.meldenBis, false), datum);
        if (!letzter.isValid() || letzter < heute)
            continue;

        const bool eigener = gleichKlein(t.meldenAn, benutzerSchluessel) || gleichKlein(t.meldenAn, alle);
        if (!eigener && einstellungen.useMeldenAn4Out)
            continue;

        const QString datumText = platform::dateText(datum);
        if (!t.filter.isEmpty() && t.filter != u"-" &&
            FilterErfuellt(t.filter, jetzt, datumText, platform::dateText(erster)) == 0)
            continue;

        QString text = FormelnAuswerten(rechtsGetrimmt(t.meldung).toString(), jetzt, datumText);
        const QString namenszusatz =
            eigener ? QString() : QStringLiteral(" {") + GrossKlein(KleinText(t.meldenAn.toString())) + u'}';
        if (text.startsWith(u'@')) {
            // The target is opened; only a notice that it was not comes into the list.
            text = startMeldung ? startMeldung(text) : QString();
            if (text.isEmpty())
                continue;
        }
        text += namenszusatz;

        QString eintrag;
        eintrag.reserve(20 + text.size());
        eintrag += datum == heute ? u'*' : u' ';
        eintrag += datumText;
        eintrag += QStringLiteral(" (");
        eintrag += platform::weekdayShort(datum.dayOfWeek());
        eintrag += QStringLiteral("): ");
        eintrag += text;
        eintrag += kCrLf;
        s[datum < heute ? 1 : datum == heute ? 2 : 3] += eintrag;
        ++a.meldungenAnzahl;
    }

    for (const QString &roh : einzugsTexte) {
        if (roh.isEmpty())
            continue;
        const QString t = FormelnAuswerten(roh, jetzt, heuteText);
        s[5] += kCrLf + t + kCrLf;
        ++a.meldungenAnzahl;
    }

    if (a.meldungenAnzahl == 0)
        s[2] = QStringLiteral("Für heute liegen keine Meldungen vor.") + kCrLf;

    // Continuation lines start under the first character of the message text.
    const QString umbruch = kCrLf + QString(18, u' ');
    for (QString &abschnitt : s)
        if (abschnitt.contains(u"°°"))
            abschnitt.replace(QStringLiteral("°°"), umbruch);
    return a;
}

TermineDateiInhalt TermineDateiAuswerten(const QByteArray &bytes)
{
    TermineDateiInhalt d;
    const QString text = platform::fromCp1252(bytes);
    QStringList zeilen = platform::splitLines(text);
    const QString kopf = zeilen.isEmpty() ? QString() : zeilen.first();
    d.version = Val(QStringView(kopf).mid(11, 99));
    if (d.version < 4) {
        d.status = TermineDateiInhalt::AlteVersion;
        return d;
    }
    if (!zeilen.isEmpty())
        zeilen.removeFirst();
    d.zeilen = std::move(zeilen);
    d.status = TermineDateiInhalt::Gelesen;
    return d;
}

TermineDateiInhalt TermineDateiLesen(const QString &pfad)
{
    TermineDateiInhalt d;
    const QString datei = platform::resolve(pfad);
    const QFileInfo info(datei);
    if (pfad.isEmpty() || !info.exists()) {
        d.status = TermineDateiInhalt::Fehlt;
        return d;
    }
    QByteArray bytes;
    QString fehler;
    if (info.isDir() || !platform::readFile(datei, bytes, &fehler)) {
        d.status = TermineDateiInhalt::Unlesbar;
        d.fehlerNummer = info.isDir() ? 75 : DateiFehlerNummer(datei, false);
        if (d.fehlerNummer == 0 || d.fehlerNummer == 53)
            d.fehlerNummer = 75;
        d.fehlerText = FehlerText(d.fehlerNummer);
        return d;
    }
    return TermineDateiAuswerten(bytes);
}

QString AlteVersionTitel(double version)
{
    return QStringLiteral("Dorvel ") + platform::formatNumber(version / 100.0, 2);
}
