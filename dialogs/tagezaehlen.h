#pragma once
// The day counter's rule and texts: which days of a range count, by weekday and holiday,
// and the result text with its singular and plural forms.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Box index: 0 Sunday, 1 Monday .. 6 Saturday (weekday - 1, Sunday first), 7 holidays.
inline constexpr int TageZaehlenFeiertage = 7;
// Caption of a box: "So" .. "Sa", "Feiertage".
QString TageZaehlenFeldName(int index);

// The two rows of boxes. By default every weekday counts and holidays are not treated apart.
struct Zaehlregel {
    std::array<bool, 8> zaehlen{true, true, true, true, true, true, true, false};
    std::array<bool, 8> nichtZaehlen{};
};

struct Zaehlergebnis {
    qint64 gesamt = 0;   // days from the first to the second date
    qint64 gezaehlt = 0; // of those, the counted days
};

// Counts the days after von up to and including bis (von itself is never examined): a day
// counts when its weekday box under "Zählen" is ticked, or it is a holiday and the holiday
// box is; a ticked box under "Nicht zählen" wins. The holiday feed is read only for a day
// whose decision depends on it. fortschritt gets the progress 0 to 100 whenever it changes.
Zaehlergebnis TageAuszaehlen(const QDate &von, const QDate &bis, const Zaehlregel &regel,
                             const std::function<void(int)> &fortschritt = {});

// "»31.02.2001« ist kein gültiges Datum."
QString TageZaehlenDatumFehler(const QString &text);

// The result text with CR LF line breaks, the dates as the fields show them.
QString TageZaehlenErgebnis(const QString &von, const QString &bis, const Zaehlergebnis &ergebnis,
                            const Zaehlregel &regel);
// "Tage zählen: 364 / 364"
QString TageZaehlenTitel(const Zaehlergebnis &ergebnis);

// The lists of the two date fields: today first, then 01.01. (von) or 31.12. (bis) of the
// years 1995 to 2039.
QStringList TageZaehlenDatumsliste(bool bis, const QDate &heute);
