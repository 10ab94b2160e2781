#pragma once
// Stored appointment lines for fixtures; only for tests linked with the entry library.
#include "entry/terminzeile.h"

#include <QString>

namespace testsupport {

// A stored line from its fields, padded as the write rules do.
inline QString terminzeile(const QString &datum, const QString &ab, const QString &bis, const QString &zyklus,
                           const QString &meldung, const QString &filter = QStringLiteral("-"),
                           const QString &an = QStringLiteral("Alle"))
{
    return TerminzeileBauen(Termin{datum, ab, bis, filter, zyklus, an, meldung});
}

} // namespace testsupport
