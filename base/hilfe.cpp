#include "base/hilfe.h"

#include "base/dialog.h"

namespace {
std::function<void(const QString &)> g_anzeige;
std::function<bool(const QString &)> g_oeffner;
MeldungsHilfe g_meldungsHilfe;
} // namespace

QString HilfeDateiSuchen(const QString &) { return QString(); }
QString HilfeSeite(const QString &, int) { return QString(); }
void HilfeZeigen(const QString &, int) {}
void HilfeInhaltZeigen(const QString &) {}
void HilfeSchliessen() {}
void WerbungZeigen() {}
void WerbungInhalt() {}
QString WebAdresse() { return QString(); }
QString InternetSeite(const QString &) { return QString(); }
void InternetSeiteAufrufen(const QString &) {}
int MsgBoxMitHilfe(const QString &text, int flags, const QString &title, const QString &, int)
{
    return platform::MsgBox(text, flags, title);
}
QString InputBoxMitHilfe(const QString &prompt, const QString &title, const QString &proposal, const QString &, int)
{
    return platform::InputBox(prompt, title, proposal);
}
MeldungsHilfe AktuelleMeldungsHilfe() { return g_meldungsHilfe; }
void setHilfeAnzeige(std::function<void(const QString &)> anzeige) { g_anzeige = std::move(anzeige); }
void setSeitenOeffner(std::function<bool(const QString &)> oeffner) { g_oeffner = std::move(oeffner); }
