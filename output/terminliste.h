#pragma once
// The appointment table of one run of the output program. The lines stay the bytes of
// the file (Windows-1252) and are never turned into text as a whole: the roll-forward,
// the sort and the due test read their columns in place, and only the lines that are
// reported are decoded. A line moved forward keeps its bytes and carries its new date.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

class Terminliste
{
public:
    Terminliste();

    // The lines of a text (CR LF or LF line ends; a final line end adds no empty line).
    // With kopf, the first line is handed back there and is not part of the table.
    static Terminliste ausBytes(QByteArray bytes, QByteArray *kopf = nullptr);
    // The same for a file, which is mapped, not copied. False when it cannot be read
    // (also when it is larger than 4 GB).
    static bool ausDatei(const QString &pfad, Terminliste &liste, QByteArray *kopf = nullptr);
    // Lines given as text (written as Windows-1252).
    static Terminliste ausZeilen(const QStringList &zeilen);

    qsizetype size() const { return qsizetype(m_eintraege.size()); }
    bool isEmpty() const { return m_eintraege.empty(); }

    // The line as text, with its new date when it was moved forward.
    QString zeile(qsizetype i) const;
    QStringList zeilen() const;

    // The date of columns 1-8 (invalid when they hold no valid "yyyymmdd").
    QDate datum(qsizetype i) const
    {
        const qint32 t = m_eintraege[size_t(i)].tag;
        return t == kKeinTag ? QDate() : QDate::fromJulianDay(t);
    }
    // The same as a Julian day number (the lowest qint64, Tagesdatum::kKein, when none).
    qint64 tagnummer(qsizetype i) const
    {
        const qint32 t = m_eintraege[size_t(i)].tag;
        return t == kKeinTag ? std::numeric_limits<qint64>::min() : qint64(t);
    }
    // Column bytes of the stored line from the 0-based start, at most breite bytes
    // (breite < 0: to the end), trailing blanks removed; empty for a shorter line.
    // Columns 1-8 are read through datum().
    // Inline: the roll-forward and the day output read several columns of every line.
    QByteArrayView feld(qsizetype i, qsizetype start, qsizetype breite) const
    {
        const QByteArrayView v = roh(i, start, breite);
        qsizetype n = v.size();
        while (n > 0 && v.data()[n - 1] == ' ')
            --n;
        return QByteArrayView(v.data(), n);
    }
    // Column bytes, trailing blanks kept.
    QByteArrayView roh(qsizetype i, qsizetype start, qsizetype breite) const
    {
        const Eintrag &e = m_eintraege[size_t(i)];
        const qsizetype laenge = e.laenge;
        if (start >= laenge)
            return {};
        const qsizetype n = breite < 0 ? laenge - start : std::min(breite, laenge - start);
        return QByteArrayView(m_daten + e.anfang + start, n);
    }

    // Gives the line a new date (columns 1-8 as "yyyymmdd").
    void datumSetzen(qsizetype i, const QDate &datum);
    // Keeps the lines for which behalten(i) is true, in their order.
    template<typename F>
    void behalten(F behalten)
    {
        qsizetype ziel = 0;
        for (qsizetype i = 0; i < size(); ++i)
            if (behalten(i))
                m_eintraege[size_t(ziel++)] = m_eintraege[size_t(i)];
        m_eintraege.resize(size_t(ziel));
    }
    // Ascending by the whole line, letters compared without regard to case (by their
    // Windows-1252 codes); equal lines keep their order.
    void sortieren();
    // The same when only the lines in bewegt (indexes in ascending order) may be out of
    // place: when the others are in the order of their days, the moved lines are put among
    // them by their days and only each day is sorted.
    void sortieren(const std::vector<qsizetype> &bewegt);
    // The comparison of sortieren: <0, 0, >0.
    int vergleichen(qsizetype a, qsizetype b) const;

    // Windows-1252 code of the lower-case form of a byte.
    static unsigned char klein(unsigned char c);

    struct Puffer;

private:
    // 12 bytes a line: a table of 100,000 lines stays small.
    struct Eintrag {
        quint32 anfang = 0;
        quint32 laenge = 0;
        qint32 tag = 0; // Julian day of columns 1-8 (as moved), or kKeinTag
    };
    static constexpr qint32 kKeinTag = std::numeric_limits<qint32>::min();

    bool aufteilen(QByteArray *kopf);
    // Columns 1-8 of the line as they now read.
    void kopfBytes(const Eintrag &e, char kopf[8]) const;
    int vergleichen(const Eintrag &a, const Eintrag &b) const;
    // The same from the 0-based column ab on, the bytes before it being equal.
    int vergleichenAb(const Eintrag &a, const Eintrag &b, qsizetype ab) const;
    // Eight lowered bytes from the 0-based column ab as one number (bytes beyond the end: 0).
    quint64 schluesselWort(const Eintrag &e, qsizetype ab) const;
    // Columns 9-37 lowered (bytes beyond the end: 0), as numbers in the order of the bytes.
    static constexpr int kKopfWoerter = 4;
    using Kopf = std::array<quint64, kKopfWoerter>;
    Kopf kopfSchluessel(const Eintrag &e) const;
    // The same bytes as they stand, for grouping equal heads.
    Kopf kopfRoh(const Eintrag &e) const;
    struct Sortierpuffer;
    // Orders the lines of each day (columns 1-8 equal) as sortieren does; the table must be
    // in the order of its days and every line must carry a date.
    void tageSortieren();
    void tagSortieren(Eintrag *anfang, Eintrag *ende, Sortierpuffer &puffer) const;

    std::shared_ptr<const Puffer> m_puffer;
    const char *m_daten = nullptr;
    qsizetype m_groesse = 0;
    std::vector<Eintrag> m_eintraege;
};
