#include "base/programm.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {
bool g_nurLesen = false;
QString g_versionsText;
bool g_endet = false;
bool g_befehlszeileGesetzt = false;
QStringList g_befehlszeile;
std::function<void(int)> g_sofortEnde;
} // namespace

int VersionHaupt() { return 4; }
int VersionNeben() { return 10; }
int VersionRevision() { return 0; }

QString VersionErmitteln()
{
    g_versionsText = QStringLiteral("%1.%2%3")
                         .arg(VersionHaupt())
                         .arg(VersionNeben(), 2, 10, QLatin1Char('0'))
                         .arg(VersionRevision(), 4, 10, QLatin1Char('0'));
    return g_versionsText;
}

QString VersionsText() { return g_versionsText; }

QString VersionsAnzeige()
{
    return QStringLiteral("%1.%2.%3")
        .arg(VersionHaupt())
        .arg(VersionNeben(), 2, 10, QLatin1Char('0'))
        .arg(VersionRevision(), 4, 10, QLatin1Char('0'));
}

bool NurLesen() { return g_nurLesen; }
void NurLesenSetzen(bool wert) { g_nurLesen = wert; }

void SchreibschutzPruefen() { SchreibschutzPruefen(Befehlszeile()); }
void SchreibschutzPruefen(const QStringList &) { g_nurLesen = false; }

QStringList Befehlszeile()
{
    if (g_befehlszeileGesetzt)
        return g_befehlszeile;
    return QCoreApplication::arguments().mid(1);
}

void BefehlszeileSetzen(const QStringList &argumente)
{
    g_befehlszeile = argumente;
    g_befehlszeileGesetzt = true;
}

bool SchalterGesetzt(const QString &schalter) { return SchalterGesetzt(Befehlszeile(), schalter); }
bool SchalterGesetzt(const QStringList &argumente, const QString &schalter)
{
    for (const QString &a : argumente)
        if (a.compare(schalter, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
QString SchalterWert(const QString &praefix) { return SchalterWert(Befehlszeile(), praefix); }
QString SchalterWert(const QStringList &argumente, const QString &praefix)
{
    for (const QString &a : argumente)
        if (a.startsWith(praefix, Qt::CaseInsensitive))
            return a.mid(praefix.size());
    return QString();
}

bool DateiReservierung(int, QString &) { return true; }
bool DateiReservierung(int modus)
{
    QString leer;
    return DateiReservierung(modus, leer);
}
bool ReservierungErneuern() { return false; }
void IniDateienUmstellen() {}
void StartVermerken() { VersionErmitteln(); }
void EndeVermerken() {}
void ProgrammBeenden(int code)
{
    g_endet = true;
    ProgrammSofortBeenden(code);
}
bool ProgrammEndetGerade() { return g_endet; }
void ProgrammSofortBeenden(int code)
{
    if (g_sofortEnde) {
        g_sofortEnde(code);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(code);
}
void setSofortEndeHandler(std::function<void(int)> handler) { g_sofortEnde = std::move(handler); }
QString ProgrammDateiFinden(const QString &, const QString &) { return QString(); }
bool ProgrammAusfuehren(const QString &, const QString &) { return false; }
