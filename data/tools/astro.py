#!/usr/bin/env python3
"""Writes the astronomy feed files we ship.

data/Astro.dci           equinoxes, solstices, new and full moons (FIRST_YEAR to LAST_YEAR)
data/Astro_Mond-Infos.dci moon rise, moon set and libration in longitude for every day of
                          MOON_FIRST_YEAR to MOON_LAST_YEAR at the default place of the sun
                          display (53.48 N, 10.25 E written as D.MMSS)

The seasons follow the mean-equinox polynomials with their periodic correction, the moon
phases the mean-lunation series with its periodic and planetary terms (both in the form
published by J. Meeus, "Astronomical Algorithms"). Moon rise and set come from the
low-precision lunar series of the astronomical almanac (about 0.3 degrees), searched in
ten-minute steps and refined by bisection; they are good to a few minutes. All times are
German civil time: MEZ, or MESZ from the last Sunday of March to the last Sunday of
October (switch at 01:00 UT).

The files are INI feed files, Windows-1252 with CR LF line ends:

    python3 data/tools/astro.py            # writes both files
    python3 data/tools/astro.py --check    # fails when a file is not up to date
"""
import datetime
import math
import pathlib
import sys

FIRST_YEAR = 2000
LAST_YEAR = 2060
MOON_FIRST_YEAR = 2020
MOON_LAST_YEAR = 2045

# The default place: 53 deg 48 min north, 10 deg 25 min east.
LATITUDE = 53 + 48 / 60
LONGITUDE = 10 + 25 / 60

UNIX_JD = 2440587.5
J2000 = 2451545.0


def sin_d(x):
    return math.sin(math.radians(x))


def cos_d(x):
    return math.cos(math.radians(x))


def norm360(x):
    return x % 360.0


# --- time scales -------------------------------------------------------------------

def delta_t(year):
    """TD - UT in seconds (polynomial fits of the observed and extrapolated values)."""
    t = year - 2000
    if year < 2005:
        return 63.86 + 0.3345 * t - 0.060374 * t ** 2 + 0.0017275 * t ** 3 + 0.000651814 * t ** 4 \
            + 0.00002373599 * t ** 5
    if year < 2050:
        return 62.92 + 0.32217 * t + 0.005589 * t ** 2
    return -20 + 32 * ((year - 1820) / 100) ** 2 - 0.5628 * (2150 - year)


def jd_to_datetime(jd):
    """Julian day (UT) to a naive UTC datetime, rounded to the second."""
    seconds = round((jd - UNIX_JD) * 86400)
    return datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=seconds)


def datetime_to_jd(dt):
    return UNIX_JD + (dt - datetime.datetime(1970, 1, 1)).total_seconds() / 86400


def jde_to_utc(jde):
    approx = jd_to_datetime(jde)
    return jd_to_datetime(jde - delta_t(approx.year + (approx.month - 0.5) / 12) / 86400)


def last_sunday(year, month):
    day = datetime.date(year, month + 1, 1) - datetime.timedelta(days=1) if month < 12 else datetime.date(year, 12, 31)
    while day.weekday() != 6:
        day -= datetime.timedelta(days=1)
    return day


def summer_time(utc):
    """Whether German summer time is in force at the UTC moment."""
    start = datetime.datetime.combine(last_sunday(utc.year, 3), datetime.time(1))
    end = datetime.datetime.combine(last_sunday(utc.year, 10), datetime.time(1))
    return start <= utc < end


def civil(utc):
    """The German civil time of a UTC moment and its zone name."""
    if summer_time(utc):
        return utc + datetime.timedelta(hours=2), "MESZ"
    return utc + datetime.timedelta(hours=1), "MEZ"


def civil_to_utc(local):
    """UTC of a German civil moment (the first reading in the autumn hour)."""
    for offset in (2, 1):
        utc = local - datetime.timedelta(hours=offset)
        if civil(utc)[0] == local:
            return utc
    return local - datetime.timedelta(hours=1)  # inside the spring gap


# --- seasons -----------------------------------------------------------------------

SEASON_MEAN = [
    (2451623.80984, 365242.37404, 0.05169, -0.00411, -0.00057),
    (2451716.56767, 365241.62603, 0.00325, 0.00888, -0.00030),
    (2451810.21715, 365242.01767, -0.11575, 0.00337, 0.00078),
    (2451900.05952, 365242.74049, -0.06223, -0.00823, 0.00032),
]

SEASON_TERMS = [
    (485, 324.96, 1934.136), (203, 337.23, 32964.467), (199, 342.08, 20.186),
    (182, 27.85, 445267.112), (156, 73.14, 45036.886), (136, 171.52, 22518.443),
    (77, 222.54, 65928.934), (74, 296.72, 3034.906), (70, 243.58, 9037.513),
    (58, 119.81, 33718.147), (52, 297.17, 150.678), (50, 21.02, 2281.226),
    (45, 247.54, 29929.562), (44, 325.15, 31555.956), (29, 60.93, 4443.417),
    (18, 155.12, 67555.328), (17, 288.79, 4562.452), (16, 198.04, 62894.029),
    (14, 199.76, 31436.921), (12, 95.39, 14577.848), (12, 287.11, 31931.756),
    (12, 320.81, 34777.259), (9, 227.73, 1222.114), (8, 15.45, 16859.074),
]

SEASON_NAMES = [
    "Frühlingsanfang (Tagundnachtgleiche)",
    "Sommeranfang (Sonnenwende)",
    "Herbstanfang (Tagundnachtgleiche)",
    "Winteranfang (Sonnenwende)",
]


def season_jde(year, which):
    y = (year - 2000) / 1000
    a = SEASON_MEAN[which]
    jde0 = a[0] + a[1] * y + a[2] * y ** 2 + a[3] * y ** 3 + a[4] * y ** 4
    t = (jde0 - J2000) / 36525
    w = 35999.373 * t - 2.47
    dl = 1 + 0.0334 * cos_d(w) + 0.0007 * cos_d(2 * w)
    s = sum(amp * cos_d(b + c * t) for amp, b, c in SEASON_TERMS)
    return jde0 + 0.00001 * s / dl


# --- moon phases -------------------------------------------------------------------

PLANETARY = [
    (0.000325, 299.77, 0.107408), (0.000165, 251.88, 0.016321), (0.000164, 251.83, 26.651886),
    (0.000126, 349.42, 36.412478), (0.000110, 84.66, 18.206239), (0.000062, 141.74, 53.303771),
    (0.000060, 207.14, 2.453732), (0.000056, 154.84, 7.306860), (0.000047, 34.52, 27.261239),
    (0.000042, 207.19, 0.121824), (0.000040, 291.34, 1.844379), (0.000037, 161.72, 24.198154),
    (0.000035, 239.56, 25.513099), (0.000023, 331.55, 3.592518),
]


def phase_jde(k):
    """New moon for a whole k, full moon for k + 0.5 (k counted from January 2000)."""
    t = k / 1236.85
    jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t ** 2 - 0.000000150 * t ** 3 \
        + 0.00000000073 * t ** 4
    e = 1 - 0.002516 * t - 0.0000074 * t ** 2
    m = 2.5534 + 29.10535670 * k - 0.0000014 * t ** 2 - 0.00000011 * t ** 3
    mm = 201.5643 + 385.81693528 * k + 0.0107582 * t ** 2 + 0.00001238 * t ** 3 - 0.000000058 * t ** 4
    f = 160.7108 + 390.67050284 * k - 0.0016118 * t ** 2 - 0.00000227 * t ** 3 + 0.000000011 * t ** 4
    om = 124.7746 - 1.56375588 * k + 0.0020672 * t ** 2 + 0.00000215 * t ** 3
    new = abs(k - math.floor(k)) < 0.25
    c = [
        (-0.40720 if new else -0.40614, sin_d(mm)),
        ((0.17241 if new else 0.17302) * e, sin_d(m)),
        (0.01608 if new else 0.01614, sin_d(2 * mm)),
        (0.01039 if new else 0.01043, sin_d(2 * f)),
        ((0.00739 if new else 0.00734) * e, sin_d(mm - m)),
        ((-0.00514 if new else -0.00515) * e, sin_d(mm + m)),
        ((0.00208 if new else 0.00209) * e * e, sin_d(2 * m)),
        (-0.00111, sin_d(mm - 2 * f)),
        (-0.00057, sin_d(mm + 2 * f)),
        (0.00056 * e, sin_d(2 * mm + m)),
        (-0.00042, sin_d(3 * mm)),
        (0.00042 * e, sin_d(m + 2 * f)),
        (0.00038 * e, sin_d(m - 2 * f)),
        (-0.00024 * e, sin_d(2 * mm - m)),
        (-0.00017, sin_d(om)),
        (-0.00007, sin_d(mm + 2 * m)),
        (0.00004, sin_d(2 * mm - 2 * f)),
        (0.00004, sin_d(3 * m)),
        (0.00003, sin_d(mm + m - 2 * f)),
        (0.00003, sin_d(2 * mm + 2 * f)),
        (-0.00003, sin_d(mm + m + 2 * f)),
        (0.00003, sin_d(mm - m + 2 * f)),
        (-0.00002, sin_d(mm - m - 2 * f)),
        (-0.00002, sin_d(3 * mm + m)),
        (0.00002, sin_d(4 * mm)),
    ]
    jde += sum(a * b for a, b in c)
    for i, (amp, a0, a1) in enumerate(PLANETARY):
        arg = a0 + a1 * k - (0.009173 * t ** 2 if i == 0 else 0)
        jde += amp * sin_d(arg)
    return jde


# --- moon position, rise, set, libration --------------------------------------------

def moon_position(jd):
    """Ecliptic longitude, latitude and horizontal parallax of the moon (degrees)."""
    t = (jd - J2000) / 36525
    lam = 218.32 + 481267.883 * t \
        + 6.29 * sin_d(134.9 + 477198.85 * t) - 1.27 * sin_d(259.2 - 413335.38 * t) \
        + 0.66 * sin_d(235.7 + 890534.23 * t) + 0.21 * sin_d(269.9 + 954397.70 * t) \
        - 0.19 * sin_d(357.5 + 35999.05 * t) - 0.11 * sin_d(186.6 + 966404.05 * t)
    beta = 5.13 * sin_d(93.3 + 483202.03 * t) + 0.28 * sin_d(228.2 + 960400.87 * t) \
        - 0.28 * sin_d(318.3 + 6003.18 * t) - 0.17 * sin_d(217.6 - 407332.20 * t)
    par = 0.9508 + 0.0518 * cos_d(134.9 + 477198.85 * t) + 0.0095 * cos_d(259.2 - 413335.38 * t) \
        + 0.0078 * cos_d(235.7 + 890534.23 * t) + 0.0028 * cos_d(269.9 + 954397.70 * t)
    return norm360(lam), beta, par


def sun_longitude(jd):
    """Apparent-enough ecliptic longitude of the sun (degrees), for checks."""
    t = (jd - J2000) / 36525
    l0 = 280.46646 + 36000.76983 * t
    m = 357.52911 + 35999.05029 * t
    c = (1.914602 - 0.004817 * t) * sin_d(m) + 0.019993 * sin_d(2 * m) + 0.000289 * sin_d(3 * m)
    return norm360(l0 + c)


def moon_altitude(jd_ut):
    """Altitude of the moon's centre above the horizon at the default place minus the
    altitude of rise and set (parallax and refraction), in degrees."""
    jde = jd_ut + delta_t(2000 + (jd_ut - J2000) / 365.25) / 86400
    lam, beta, par = moon_position(jde)
    t = (jde - J2000) / 36525
    eps = 23.439291 - 0.0130042 * t
    ra = math.degrees(math.atan2(sin_d(lam) * cos_d(eps) - math.tan(math.radians(beta)) * sin_d(eps), cos_d(lam)))
    dec = math.degrees(math.asin(sin_d(beta) * cos_d(eps) + cos_d(beta) * sin_d(eps) * sin_d(lam)))
    tu = (jd_ut - J2000) / 36525
    gmst = 280.46061837 + 360.98564736629 * (jd_ut - J2000) + 0.000387933 * tu ** 2 - tu ** 3 / 38710000
    hour = gmst + LONGITUDE - ra
    alt = math.degrees(math.asin(sin_d(LATITUDE) * sin_d(dec) + cos_d(LATITUDE) * cos_d(dec) * cos_d(hour)))
    return alt - (0.7275 * par - 34 / 60)


def crossings(day):
    """Moon rise and set of a civil day as civil datetimes (None when there is none)."""
    start = datetime_to_jd(civil_to_utc(datetime.datetime.combine(day, datetime.time())))
    end = datetime_to_jd(civil_to_utc(datetime.datetime.combine(day + datetime.timedelta(days=1), datetime.time())))
    step = 10 / 1440
    rise = set_ = None
    a = start
    ha = moon_altitude(a)
    while a < end and (rise is None or set_ is None):
        b = min(a + step, end)
        hb = moon_altitude(b)
        if (ha < 0) != (hb < 0):
            lo, hi, hlo = a, b, ha
            for _ in range(30):
                mid = (lo + hi) / 2
                hm = moon_altitude(mid)
                if (hm < 0) == (hlo < 0):
                    lo, hlo = mid, hm
                else:
                    hi = mid
            moment = civil(jd_to_datetime((lo + hi) / 2))[0]
            if ha < 0 and rise is None:
                rise = moment
            elif ha >= 0 and set_ is None:
                set_ = moment
        a, ha = b, hb
    return rise, set_


def libration_longitude(jd):
    """Optical libration of the moon in longitude (degrees)."""
    t = (jd - J2000) / 36525
    lam, beta, _ = moon_position(jd)
    node = 125.0445479 - 1934.1362891 * t
    arg_lat = 93.2720950 + 483202.0175233 * t
    inc = 1.54242
    w = lam - node
    a = math.degrees(math.atan2(sin_d(w) * cos_d(beta) * cos_d(inc) - sin_d(beta) * sin_d(inc),
                                cos_d(w) * cos_d(beta)))
    lib = norm360(a - arg_lat)
    return lib - 360 if lib > 180 else lib


def hhmm(moment):
    # Minutes rounded half up from the seconds.
    moment = moment + datetime.timedelta(seconds=30)
    return moment.strftime("%H:%M")


def libration_text(value):
    text = "%+.1f" % value
    return text.replace(".", ",") + "°"


# --- files -------------------------------------------------------------------------

def season_entries():
    entries = {}
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for which in range(4):
            local, zone = civil(jde_to_utc(season_jde(year, which)))
            entries.setdefault(local.date(), []).append((local, "%s %s Uhr %s" % (SEASON_NAMES[which], hhmm(local)[:5], zone)))
    k = math.floor((FIRST_YEAR - 2000) * 12.3685) - 2
    while True:
        for name, kk in (("Neumond", k), ("Vollmond", k + 0.5)):
            local, zone = civil(jde_to_utc(phase_jde(kk)))
            if FIRST_YEAR <= local.year <= LAST_YEAR:
                entries.setdefault(local.date(), []).append((local, "%s %s Uhr %s" % (name, hhmm(local), zone)))
        k += 1
        if jde_to_utc(phase_jde(k)).year > LAST_YEAR:
            break
    return entries


def astro_text():
    lines = [
        "[Allgemein]",
        "Beschreibung=Astronomische Ereignisse: Jahreszeiten, Neumond und Vollmond %d-%d (MEZ/MESZ)"
        % (FIRST_YEAR, LAST_YEAR),
        "DruckFarbe=blau",
        "Info0=",
        "Info1=",
        "Info2=",
        "",
        "[Zyklisch]",
        "",
        "[Einmalig]",
    ]
    entries = season_entries()
    for day in sorted(entries):
        texts = [text for _, text in sorted(entries[day])]
        lines.append("%s=%s" % (day.strftime("%d.%m.%Y"), "~".join(texts)))
    return lines


def moon_text():
    lines = [
        "[Allgemein]",
        "Beschreibung=Mondaufgang, Monduntergang und Libration %d-%d für 53°48' N, 10°25' O (MEZ/MESZ)"
        % (MOON_FIRST_YEAR, MOON_LAST_YEAR),
        "DruckFarbe=grau",
        "Info0=",
        "Info1=",
        "Info2=",
        "",
        "[Zyklisch]",
        "",
        "[Einmalig]",
    ]
    day = datetime.date(MOON_FIRST_YEAR, 1, 1)
    last = datetime.date(MOON_LAST_YEAR, 12, 31)
    while day <= last:
        rise, set_ = crossings(day)
        parts = []
        if rise is not None:
            parts.append("Auf " + hhmm(rise))
        if set_ is not None:
            parts.append("Unt " + hhmm(set_))
        noon = datetime_to_jd(civil_to_utc(datetime.datetime.combine(day, datetime.time(12))))
        parts.append("Lib " + libration_text(libration_longitude(noon)))
        lines.append("%s=Mond: %s" % (day.strftime("%d.%m.%Y"), ", ".join(parts)))
        day += datetime.timedelta(days=1)
    return lines


def encode(lines):
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def main():
    data = pathlib.Path(__file__).resolve().parent.parent
    files = {data / "Astro.dci": encode(astro_text()), data / "Astro_Mond-Infos.dci": encode(moon_text())}
    if "--check" in sys.argv[1:]:
        stale = [p.name for p, b in files.items() if not p.exists() or p.read_bytes() != b]
        if stale:
            print("not up to date: " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    for path, content in files.items():
        path.write_bytes(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
