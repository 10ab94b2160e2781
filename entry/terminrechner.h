#pragma once
// Date reading and date moving for passes over a whole appointment table. A table of
// thousands of lines holds a few hundred dates and a dozen codes: each distinct date text,
// code and move is worked out once per pass and then looked up. The results are exactly
// those of SortierTextDatum, Terminabstand and DatumVerschieben.
#include "rules/datum.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <unordered_map>

class Terminrechner
{
public:
    // SortierTextDatum of the first 8 characters of the line.
    QDate datum(QStringView zeile);
    // Terminabstand::lesen of a code.
    Terminabstand abstand(QStringView code);
    // DatumVerschieben(Terminabstand::lesen(code), datum).
    QDate verschieben(QStringView code, const QDate &datum);
    // DatumVerschieben(Terminabstand::rueckwaerts(code), datum).
    QDate zurueck(QStringView code, const QDate &datum);

private:
    QDate bewegen(QStringView code, const QDate &datum, bool rueckwaerts);
    std::unordered_map<quint32, QDate> m_daten;
    std::unordered_map<quint64, Terminabstand> m_abstaende;
    std::unordered_map<quint64, QDate> m_zuege;
};

// "yyyymmdd" of a date of the years 0 to 9999, as SortierText writes it.
QString SortierTextSchnell(const QDate &datum);
