#include "rules/programmstart.h"

QString ProgrammstartAusMeldung(const QString &meldung, ProgrammstartErgebnis *)
{
    return meldung;
}

bool OrdnerWechseln(const QString &)
{
    return false;
}

int VerweisArt(const QString &)
{
    return 0;
}

bool VerweisOeffnen(const QString &)
{
    return false;
}

bool MailSenden(const QString &, const QString &, const QString &)
{
    return false;
}
