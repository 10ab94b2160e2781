#!/usr/bin/env python3
"""Writes data/Feiertag.dci, the holiday feed file we ship.

Fixed holidays go into [Zyklisch] ("dd.mm", every year). Holidays that move with Easter,
the Day of Prayer and Repentance and the holidays that exist only in some years go into
[Einmalig] ("dd.mm.yyyy") for the years FIRST_YEAR to LAST_YEAR; an [Einmalig] entry
replaces the [Zyklisch] one of its day.

The file is Windows-1252 with CR LF line ends, as every feed file.

    python3 data/tools/feiertage.py            # writes data/Feiertag.dci
    python3 data/tools/feiertage.py --check    # fails when the file is not up to date
"""
import datetime
import pathlib
import sys

FIRST_YEAR = 1991
LAST_YEAR = 2099

ALLGEMEIN = [
    ("Beschreibung", "Feiertage in Deutschland (regionale mit den Kürzeln ihrer Länder)"),
    ("DruckFarbe", "rot"),
    ("Info0", ""),
    ("Info1", ""),
    ("Info2", ""),
]

ZYKLISCH = [
    ("01.01", "Neujahr"),
    ("06.01", "Heilige Drei Könige (BW, BY, ST)"),
    ("01.05", "Tag der Arbeit"),
    ("15.08", "Mariä Himmelfahrt (BY, SL)"),
    ("03.10", "Tag der Deutschen Einheit"),
    ("31.10", "Reformationstag (regional)"),
    ("01.11", "Allerheiligen (BW, BY, NW, RP, SL)"),
    ("25.12", "1. Weihnachtstag"),
    ("26.12", "2. Weihnachtstag"),
]


def easter_sunday(year):
    """Easter Sunday of the Gregorian calendar (anonymous Gregorian algorithm)."""
    a = year % 19
    b, c = divmod(year, 100)
    d, e = divmod(b, 4)
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = divmod(c, 4)
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    month, day = divmod(h + l - 7 * m + 114, 31)
    return datetime.date(year, month, day + 1)


def day_of_prayer(year):
    """Wednesday before 23 November."""
    d = datetime.date(year, 11, 22)
    while d.weekday() != 2:
        d -= datetime.timedelta(days=1)
    return d


def one_time_entries(year):
    """(date, name, replaces) for the year; replaces: the entry stands for the fixed
    holiday of its day instead of being added to it."""
    easter = easter_sunday(year)

    def after_easter(days):
        return easter + datetime.timedelta(days=days)

    entries = [
        (after_easter(-2), "Karfreitag", False),
        (easter, "Ostersonntag", False),
        (after_easter(1), "Ostermontag", False),
        (after_easter(39), "Christi Himmelfahrt", False),
        (after_easter(49), "Pfingstsonntag", False),
        (after_easter(50), "Pfingstmontag", False),
        (after_easter(60), "Fronleichnam (BW, BY, HE, NW, RP, SL)", False),
        (day_of_prayer(year), "Buß- und Bettag" if year <= 1994 else "Buß- und Bettag (SN)", False),
    ]
    if year == 2017:
        entries.append((datetime.date(2017, 10, 31), "Reformationstag (500. Jahrestag, bundesweit)", True))
    if year >= 2019:
        entries.append((datetime.date(year, 3, 8), "Internationaler Frauentag (BE)" if year < 2023
                        else "Internationaler Frauentag (BE, MV)", False))
        entries.append((datetime.date(year, 9, 20), "Weltkindertag (TH)", False))
    if year in (2020, 2025):
        entries.append((datetime.date(year, 5, 8), "Tag der Befreiung (BE)", False))
    return entries


def build():
    fixed = dict(ZYKLISCH)
    lines = ["[Allgemein]"]
    lines += [f"{k}={v}" for k, v in ALLGEMEIN]
    lines += ["", "[Zyklisch]"]
    lines += [f"{k}={v}" for k, v in ZYKLISCH]
    lines += ["", "[Einmalig]"]
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        days = {}
        for date, name, replaces in sorted(one_time_entries(year)):
            key = date.strftime("%d.%m.%Y")
            if key not in days:
                # A one-time entry replaces the fixed one of its day, so a fixed holiday on
                # the same day is named again in front (in 2008 Ascension Day fell on 1 May).
                base = fixed.get(key[:5])
                days[key] = name if replaces or base is None else base + "~" + name
            else:
                days[key] += "~" + name
        lines += [f"{k}={v}" for k, v in days.items()]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main():
    target = pathlib.Path(__file__).resolve().parent.parent / "Feiertag.dci"
    content = build()
    if "--check" in sys.argv[1:]:
        if not target.exists() or target.read_bytes() != content:
            print(f"{target} is not up to date; run {sys.argv[0]}", file=sys.stderr)
            return 1
        return 0
    target.write_bytes(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
