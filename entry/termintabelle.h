#pragma once
// The appointment table of the entry program: one stored line per appointment, the
// current index, the unsaved flag and the expired appointments waiting for the archive.
// As a list model it also is the display list: row i shows the display line of line i.
#include "entry/ablauf.h"
#include "entry/terminzeile.h"

#include <QAbstractListModel>
#include <QDate>
#include <QStringList>

#include <functional>

// The commands that add lines refuse above this many lines.
inline constexpr int TerminGrenze = 30000;

class Termintabelle : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit Termintabelle(QObject *parent = nullptr);

    // --- the table -------------------------------------------------------------------
    const QStringList &zeilen() const { return m_zeilen; }
    int anzahl() const { return int(m_zeilen.size()); }
    QString zeile(int i) const;
    // The display line of line i (date, weekday, message as stored).
    QString anzeige(int i) const;

    // The current appointment; -1 means none.
    int aktuell() const { return m_aktuell; }
    void setAktuell(int i) { m_aktuell = i; }

    // True while the table differs from the file.
    bool ungespeichert() const { return m_ungespeichert; }
    void setUngespeichert(bool wert);

    // Replaces the whole table (the display list is rebuilt). Does not mark it unsaved:
    // loading uses it.
    void alleSetzen(QStringList zeilen);
    // Changes of the table; each marks it unsaved.
    void zeileSetzen(int i, const QString &zeile);
    void anhaengen(const QString &zeile);
    void entfernen(int i);

    // True after a save that did not complete, until the next one succeeds.
    bool speicherFehler() const { return m_speicherFehler; }
    void setSpeicherFehler(bool wert) { m_speicherFehler = wert; }

    // --- edit pane -----------------------------------------------------------------------
    // Makes the table non-empty (placeholder line) and clamps the current index into it.
    void ListenPruefen();
    // The edit fields of the current line (after ListenPruefen).
    Termineingaben TerminAnzeigen();
    // Builds the line from the fields and stores it at the current index when it differs.
    // Codes that are not valid keep the stored code; their field names go to *abgelehnt.
    // Returns true when the line changed.
    bool TerminUebernehmen(const Termineingaben &felder, QStringList *abgelehnt = nullptr);
    // Appends a complete appointment and makes it current. Empty codes take the presets
    // [Dorvel] Tagefrüher / Tagespäter; a date that is no date becomes today. Returns 1,
    // or 0 (nothing changed) when the table holds more than TerminGrenze lines.
    int TerminHinzufuegen(const QString &datum, const QString &meldenAb, const QString &meldenBis,
                          const QString &meldenAn, const QString &filter, const QString &zyklus,
                          const QString &meldung);

    // --- expiry and sort ---------------------------------------------------------------
    // The expiry pass on the table; the removed one-time appointments are added to the
    // entries waiting for the archive. Marks the table unsaved when it changed.
    AblaufErgebnis AbgelaufeneVerarbeiten(const QDate &heute);
    // Sorts by date and makes the line current again that was current before (the last
    // line with the same codes and message). Marks the table unsaved when the order changed.
    void NachDatumOrdnen();

    // Sorts by message (NachMeldungOrdnen) and makes the last line equal to the current one
    // current again. Marks the table unsaved when the order changed.
    void NachMeldungSortieren();

    // Expired appointments taken out of the table and not yet in the archive. They are
    // archived by the next successful save and dropped when the program ends unsaved.
    QList<AbgelaufenerTermin> &vorgemerkt() { return m_vorgemerkt; }

    // --- status -------------------------------------------------------------------------
    // The texts of the status panel "Status" ("Termine laden...", "Bereit", ...). The
    // window shows them at once.
    void statusMelden(const QString &text);
    std::function<void(const QString &)> statusAnzeige;

    // --- list model ---------------------------------------------------------------------
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void ungespeichertGeaendert(bool ungespeichert);

private:
    QStringList m_zeilen;
    int m_aktuell = -1;
    bool m_ungespeichert = false;
    bool m_speicherFehler = false;
    QList<AbgelaufenerTermin> m_vorgemerkt;
};
