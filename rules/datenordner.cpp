#include "rules/datenordner.h"

namespace {

struct Pfade {
    QString ordner, termine, alt, notiz, einmalig;
};

Pfade &pfade()
{
    static Pfade p;
    return p;
}

} // namespace

void DatenOrdnerSetzen()
{
}

QString DatenOrdner() { return pfade().ordner; }
QString TermineDatei() { return pfade().termine; }
QString AltDatei() { return pfade().alt; }
QString NotizDatei() { return pfade().notiz; }
QString EinmaligDatei() { return pfade().einmalig; }
