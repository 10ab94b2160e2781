/*
 * Holds the appointment lines as a flat list model for the views, together with the current index
 * m_aktuell, the unsaved flag and the vorgemerkt list of expired appointments. Single edits go
 * through zeileSetzen, anhaengen and entfernen, which send the matching row signals and mark the
 * table unsaved. Whole-list passes (expiry, sorting) work on a copy and put it back with
 * alleSetzen, a model reset that leaves the unsaved flag to the caller. ListenPruefen restores the
 * rule that the table holds at least one line and that m_aktuell points into it.
 */
#include "entry/termintabelle.h"

#include "base/clock.h"
#include "base/ini.h"
#include "entry/listenbefehle.h"

Termintabelle::Termintabelle(QObject *parent)
    : QAbstractListModel(parent)
{
}

QString Termintabelle::zeile(int i) const
{
    return i >= 0 && i < m_zeilen.size() ? m_zeilen.at(i) : QString();
}

QString Termintabelle::anzeige(int i) const
{
    return i >= 0 && i < m_zeilen.size() ? Anzeigezeile(m_zeilen.at(i)) : QString();
}

void Termintabelle::setUngespeichert(bool wert)
{
    // The signal is sent only on a real transition, so listeners see one signal per change of
    // state.
    if (m_ungespeichert == wert)
        return;
    m_ungespeichert = wert;
    emit ungespeichertGeaendert(wert);
}

void Termintabelle::alleSetzen(QStringList zeilen)
{
    // A full reset makes views drop every row index; it does not touch the unsaved flag or
    // m_aktuell.
    beginResetModel();
    m_zeilen = std::move(zeilen);
    endResetModel();
}

void Termintabelle::zeileSetzen(int i, const QString &zeile)
{
    // Out-of-range indexes and unchanged lines are ignored, so a no-op neither notifies views nor
    // marks the table unsaved.
    if (i < 0 || i >= m_zeilen.size() || m_zeilen.at(i) == zeile)
        return;
    m_zeilen[i] = zeile;
    const QModelIndex ix = index(i);
    emit dataChanged(ix, ix, {Qt::DisplayRole});
    setUngespeichert(true);
}

void Termintabelle::anhaengen(const QString &zeile)
{
    const int n = anzahl();
    beginInsertRows(QModelIndex(), n, n);
    m_zeilen.append(zeile);
    endInsertRows();
    setUngespeichert(true);
}

void Termintabelle::entfernen(int i)
{
    if (i < 0 || i >= m_zeilen.size())
        return;
    beginRemoveRows(QModelIndex(), i, i);
    m_zeilen.removeAt(i);
    endRemoveRows();
    setUngespeichert(true);
}

void Termintabelle::ListenPruefen()
{
    if (m_zeilen.isEmpty()) {
        // The stand-in line of an empty table; it does not count as a change.
        beginInsertRows(QModelIndex(), 0, 0);
        m_zeilen.append(Platzhaltertermin());
        endInsertRows();
    }
    // Clamps the index into the list: with 3 lines, 7 becomes 2 and -1 becomes 0. After the
    // placeholder there is one line, so the index is 0.
    if (m_aktuell < 0)
        m_aktuell = 0;
    if (m_aktuell > anzahl() - 1)
        m_aktuell = anzahl() - 1;
}

Termineingaben Termintabelle::TerminAnzeigen()
{
    // ListenPruefen first guarantees that m_aktuell names an existing line.
    ListenPruefen();
    return TermineingabenAusZeile(m_zeilen.at(m_aktuell));
}

bool Termintabelle::TerminUebernehmen(const Termineingaben &felder, QStringList *abgelehnt)
{
    if (m_aktuell < 0 || m_aktuell >= anzahl())
        return false;
    // The fields are merged into the current line. An unchanged result returns false and leaves
    // the unsaved flag alone.
    const QString neu = TerminzeileUebernehmen(felder, m_zeilen.at(m_aktuell), abgelehnt);
    if (neu == m_zeilen.at(m_aktuell))
        return false;
    zeileSetzen(m_aktuell, neu);
    return true;
}

int Termintabelle::TerminHinzufuegen(const QString &datum, const QString &meldenAb,
                                     const QString &meldenBis, const QString &meldenAn,
                                     const QString &filter, const QString &zyklus,
                                     const QString &meldung)
{
    // Above TerminGrenze nothing is added and 0 is returned; otherwise 1. Empty arguments take
    // defaults, and an unreadable date becomes today.
    if (anzahl() > TerminGrenze)
        return 0;
    Termineingaben e;
    const QDate d = platform::toDate(datum);
    e.datum = platform::dateText(d.isValid() ? d : platform::today());
    e.von = meldenAb.isEmpty() ? IniLesen(QString(), QString(), QStringLiteral("Tagefrüher"), QStringLiteral("1T"))
                               : meldenAb;
    e.bis = meldenBis.isEmpty() ? IniLesen(QString(), QString(), QStringLiteral("Tagespäter"), QStringLiteral("-"))
                                : meldenBis;
    e.adresse = meldenAn.isEmpty() ? QStringLiteral("Alle") : meldenAn;
    e.filter = filter.isEmpty() ? QStringLiteral("-") : filter;
    e.zyklus = zyklus.isEmpty() ? QStringLiteral("-") : zyklus;
    e.meldung = meldung.isEmpty() ? QStringLiteral("?") : meldung;
    // A blank line is appended and made current, then the fields are merged into it.
    anhaengen(QStringLiteral(" "));
    m_aktuell = anzahl() - 1;
    TerminUebernehmen(e);
    return 1;
}

AblaufErgebnis Termintabelle::AbgelaufeneVerarbeiten(const QDate &heute)
{
    const QString vorher = zeile(m_aktuell);
    QStringList zeilen = m_zeilen;
    AblaufErgebnis r = ::AbgelaufeneVerarbeiten(zeilen, heute, &m_vorgemerkt);
    // The pass works on a copy. The copy replaces the table when the pass changed it or failed,
    // and only a change marks the table unsaved.
    if (r.geaendert || !r.ok) {
        alleSetzen(std::move(zeilen));
        if (r.geaendert)
            setUngespeichert(true);
    }
    if (r.ok) {
        // The pass ends with the sort by date, which selects the current line again.
        statusMelden(QStringLiteral("Termine nach Datum ordnen"));
        // The line that was current is found again by its key after the sort.
        m_aktuell = NeuauswahlIndex(m_zeilen, NeuauswahlSchluessel(vorher));
        statusMelden(QStringLiteral("Bereit"));
    }
    // An emptied table gets its placeholder line again.
    ListenPruefen();
    return r;
}

void Termintabelle::NachDatumOrdnen()
{
    statusMelden(QStringLiteral("Termine nach Datum ordnen"));
    const QString vorher = zeile(m_aktuell);
    if (m_zeilen.isEmpty())
        m_zeilen.append(Platzhaltertermin());
    QStringList zeilen = m_zeilen;
    statusMelden(QStringLiteral("Termine nach Datum ordnen #2"));
    // When the sort reports no change, the table is reset with its own lines, so views still
    // refresh but nothing is marked unsaved.
    if (::NachDatumOrdnen(zeilen)) {
        alleSetzen(std::move(zeilen));
        setUngespeichert(true);
    } else {
        alleSetzen(m_zeilen);
    }
    m_aktuell = NeuauswahlIndex(m_zeilen, NeuauswahlSchluessel(vorher));
    statusMelden(QStringLiteral("Bereit"));
}

void Termintabelle::NachMeldungSortieren()
{
    statusMelden(QStringLiteral("Termine nach Meldung ordnen"));
    const QString vorher = zeile(m_aktuell);
    QStringList zeilen = NachMeldungOrdnen(m_zeilen);
    const bool geaendert = zeilen != m_zeilen;
    alleSetzen(std::move(zeilen));
    if (geaendert)
        setUngespeichert(true);
    m_aktuell = 0;
    // The loop keeps the last match, so among equal lines the last one is selected; without a
    // match the first line is.
    for (int i = 0; i < anzahl(); ++i) {
        if (m_zeilen.at(i) == vorher)
            m_aktuell = i;
    }
    statusMelden(QStringLiteral("Bereit"));
}

void Termintabelle::statusMelden(const QString &text)
{
    if (statusAnzeige)
        statusAnzeige(text);
}

int Termintabelle::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent has no child rows.
    return parent.isValid() ? 0 : anzahl();
}

QVariant Termintabelle::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= anzahl())
        return QVariant();
    // Only the display role has data, the line as Anzeigezeile renders it.
    if (role == Qt::DisplayRole)
        return Anzeigezeile(m_zeilen.at(index.row()));
    return QVariant();
}
