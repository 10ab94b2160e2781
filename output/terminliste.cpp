#include "output/terminliste.h"

#include "base/codec.h"
#include "base/text.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The bytes the lines point into: a copy in memory or the mapped file. The entry program
// replaces the file by renaming a new one over it, so a mapped file never changes under
// the reader.
struct Terminliste::Puffer {
    QByteArray bytes;
    void *karte = nullptr;
    size_t kartenGroesse = 0;
    ~Puffer()
    {
        if (karte)
            munmap(karte, kartenGroesse);
    }
};

namespace {

std::array<unsigned char, 256> kleinTabelle()
{
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        const QString zeichen = platform::fromCp1252(QByteArrayView(&c, 1));
        const QByteArray k = platform::toCp1252(QString(KleinBuchstabe(zeichen.at(0))));
        t[size_t(b)] = (k.size() == 1 && k != "?") ? static_cast<unsigned char>(k.at(0)) : static_cast<unsigned char>(b);
    }
    return t;
}

const std::array<unsigned char, 256> g_klein = kleinTabelle();

// Eight bytes in file order as one number that orders as the bytes do, A-Z lowered as the
// table does; only for plain ASCII (no byte with the high bit).
inline quint64 asciiKlein(quint64 wort)
{
    const quint64 ueberZ = wort + 0x2525252525252525ull; // high bit: byte > 'Z'
    const quint64 abA = wort + 0x3F3F3F3F3F3F3F3Full;    // high bit: byte >= 'A'
    const quint64 gross = abA & ~ueberZ & 0x8080808080808080ull;
    return qFromBigEndian(wort | (gross >> 2));
}

inline const std::array<unsigned char, 256> &kleinTab()
{
    return g_klein;
}

qint32 tagAusKopf(const char *k, qsizetype laenge)
{
    if (laenge < 8)
        return std::numeric_limits<qint32>::min();
    unsigned z[8];
    for (int i = 0; i < 8; ++i) {
        z[i] = unsigned(static_cast<unsigned char>(k[i])) - unsigned('0');
        if (z[i] > 9)
            return std::numeric_limits<qint32>::min();
    }
    // The Gregorian calendar as QDate counts it (no year 0), worked out here because every
    // line of the file passes this.
    const int j = int(z[0] * 1000 + z[1] * 100 + z[2] * 10 + z[3]);
    const int m = int(z[4] * 10 + z[5]), t = int(z[6] * 10 + z[7]);
    static constexpr int kMonatsTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool schalt = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
    if (j < 1 || m < 1 || m > 12 || t < 1 || t > kMonatsTage[m - 1] + (m == 2 && schalt ? 1 : 0))
        return std::numeric_limits<qint32>::min();
    const int a = (14 - m) / 12;
    const qint64 y = j + 4800 - a;
    const qint64 mm = m + 12 * a - 3;
    return qint32(t + (153 * mm + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
}

// Makes the pages of [von, bis) present in one call where the system can: the table is
// written front to back once, and a fault for each fresh page costs far more.
void vorbelegen(const void *von, const void *bis)
{
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t seite = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t a = (reinterpret_cast<uintptr_t>(von) + seite - 1) & ~(seite - 1);
    const uintptr_t b = reinterpret_cast<uintptr_t>(bis) & ~(seite - 1);
    if (a < b)
        madvise(reinterpret_cast<void *>(a), b - a, MADV_POPULATE_WRITE); // a failure only costs the faults
#else
    Q_UNUSED(von);
    Q_UNUSED(bis);
#endif
}

} // namespace

Terminliste::Terminliste() = default;

unsigned char Terminliste::klein(unsigned char c)
{
    return kleinTab()[c];
}

bool Terminliste::aufteilen(QByteArray *kopf)
{
    m_eintraege.clear();
    const char *d = m_daten;
    const qsizetype n = m_groesse;
    if (n > qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    qsizetype start = 0;
    if (kopf) {
        const void *lf = n ? std::memchr(d, '\n', size_t(n)) : nullptr;
        qsizetype ende = lf ? static_cast<const char *>(lf) - d : n;
        start = lf ? ende + 1 : n;
        if (lf && ende > 0 && d[ende - 1] == '\r')
            --ende;
        *kopf = QByteArray(d, ende);
    }
    // Roughly one line per 60 bytes; the vector grows as needed.
    m_eintraege.reserve(size_t(std::max<qsizetype>(16, (n - start) / 60)));
    // The file is sorted by date: a line mostly starts as the one before, whose day is kept.
    quint64 letzterKopf = 0;
    qint32 letzterTag = kKeinTag;
    size_t vorbelegt = 0;
    while (start < n) {
        if (m_eintraege.size() == vorbelegt) {
            constexpr size_t kSchub = 16384; // entries, 192 KB
            vorbelegt = std::min(m_eintraege.size() + kSchub, m_eintraege.capacity());
            vorbelegen(m_eintraege.data() + m_eintraege.size(), m_eintraege.data() + vorbelegt);
        }
        const void *lf = std::memchr(d + start, '\n', size_t(n - start));
        const qsizetype ende = lf ? static_cast<const char *>(lf) - d : n;
        qsizetype zeilenEnde = ende;
        if (lf && zeilenEnde > start && d[zeilenEnde - 1] == '\r')
            --zeilenEnde;
        Eintrag e;
        e.anfang = quint32(start);
        e.laenge = quint32(zeilenEnde - start);
        if (e.laenge >= 8) {
            quint64 kopfWort;
            std::memcpy(&kopfWort, d + start, 8);
            if (kopfWort != letzterKopf || letzterTag == kKeinTag) {
                letzterKopf = kopfWort;
                letzterTag = tagAusKopf(d + start, e.laenge);
            }
            e.tag = letzterTag;
        } else {
            e.tag = kKeinTag;
        }
        m_eintraege.push_back(e);
        start = ende + 1;
    }
    return true;
}

Terminliste Terminliste::ausBytes(QByteArray bytes, QByteArray *kopf)
{
    Terminliste l;
    auto p = std::make_shared<Puffer>();
    p->bytes = std::move(bytes);
    l.m_daten = p->bytes.constData();
    l.m_groesse = p->bytes.size();
    l.m_puffer = std::move(p);
    if (!l.aufteilen(kopf))
        l.m_eintraege.clear();
    return l;
}

bool Terminliste::ausDatei(const QString &pfad, Terminliste &liste, QByteArray *kopf)
{
    // A pipe or device in the file's place is refused, without waiting for it.
    int fehler = 0;
    const int fd = platform::openRegularFile(pfad, O_RDONLY, &fehler);
    if (fd < 0) {
        platform::setLastFileError(pfad, fehler);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        platform::setLastFileError(pfad, errno);
        ::close(fd);
        return false;
    }
    auto p = std::make_shared<Puffer>();
    if (st.st_size > 0) {
        void *karte = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (karte == MAP_FAILED) {
            // Not mappable (some file systems): read it instead.
            ::close(fd);
            QByteArray bytes;
            if (!platform::readFile(pfad, bytes))
                return false;
            liste = ausBytes(std::move(bytes), kopf);
            return true;
        }
        p->karte = karte;
        p->kartenGroesse = size_t(st.st_size);
    }
    ::close(fd);
    liste = Terminliste();
    liste.m_daten = static_cast<const char *>(p->karte);
    liste.m_groesse = qsizetype(p->kartenGroesse);
    liste.m_puffer = std::move(p);
    return liste.aufteilen(kopf);
}

Terminliste Terminliste::ausZeilen(const QStringList &zeilen)
{
    QByteArray b;
    for (const QString &z : zeilen) {
        b += platform::toCp1252(z);
        b += '\n';
    }
    return ausBytes(std::move(b));
}

void Terminliste::kopfBytes(const Eintrag &e, char kopf[8]) const
{
    if (e.tag != kKeinTag) {
        const QDate d = QDate::fromJulianDay(e.tag);
        const int j = d.year(), m = d.month(), t = d.day();
        const int ziffern[8] = {j / 1000, j / 100 % 10, j / 10 % 10, j % 10, m / 10, m % 10, t / 10, t % 10};
        for (int k = 0; k < 8; ++k)
            kopf[k] = char('0' + ziffern[k]);
        return;
    }
    std::memcpy(kopf, m_daten + e.anfang, std::min<size_t>(8, e.laenge));
}

QString Terminliste::zeile(qsizetype i) const
{
    const Eintrag &e = m_eintraege[size_t(i)];
    QByteArray b(m_daten + e.anfang, e.laenge);
    if (e.tag != kKeinTag)
        kopfBytes(e, b.data());
    return platform::fromCp1252(b);
}

QStringList Terminliste::zeilen() const
{
    QStringList l;
    l.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        l << zeile(i);
    return l;
}

void Terminliste::datumSetzen(qsizetype i, const QDate &datum)
{
    Eintrag &e = m_eintraege[size_t(i)];
    if (!datum.isValid() || datum.year() < 1 || datum.year() > 9999 || e.laenge < 8)
        return;
    e.tag = qint32(datum.toJulianDay());
}

int Terminliste::vergleichen(const Eintrag &a, const Eintrag &b) const
{
    const auto &k = kleinTab();
    if (a.tag != kKeinTag && b.tag != kKeinTag) {
        // Columns 1-8 are the date digits of both: the day numbers decide.
        if (a.tag != b.tag)
            return a.tag < b.tag ? -1 : 1;
        return vergleichenAb(a, b, 8);
    }
    char ka[8] = {}, kb[8] = {};
    kopfBytes(a, ka);
    kopfBytes(b, kb);
    const qsizetype ab = std::min<qsizetype>(std::min(a.laenge, b.laenge), 8);
    for (qsizetype i = 0; i < ab; ++i) {
        const unsigned char ca = static_cast<unsigned char>(ka[i]), cb = static_cast<unsigned char>(kb[i]);
        if (ca != cb && k[ca] != k[cb])
            return k[ca] < k[cb] ? -1 : 1;
    }
    return vergleichenAb(a, b, ab);
}

int Terminliste::vergleichenAb(const Eintrag &a, const Eintrag &b, qsizetype ab) const
{
    const auto &k = kleinTab();
    const qsizetype n = std::min(a.laenge, b.laenge);
    const unsigned char *pa = reinterpret_cast<const unsigned char *>(m_daten + a.anfang);
    const unsigned char *pb = reinterpret_cast<const unsigned char *>(m_daten + b.anfang);
    qsizetype i = ab;
    // Equal bytes are skipped eight at a time; only the first differing byte is lowered.
    while (i + 8 <= n) {
        quint64 wa, wb;
        std::memcpy(&wa, pa + i, 8);
        std::memcpy(&wb, pb + i, 8);
        const quint64 x = qFromLittleEndian(wa ^ wb);
        if (x == 0) {
            i += 8;
            continue;
        }
        i += std::countr_zero(x) / 8;
        const unsigned char ca = pa[i], cb = pb[i];
        if (k[ca] != k[cb])
            return k[ca] < k[cb] ? -1 : 1;
        ++i;
    }
    for (; i < n; ++i) {
        const unsigned char ca = pa[i], cb = pb[i];
        if (ca != cb && k[ca] != k[cb])
            return k[ca] < k[cb] ? -1 : 1;
    }
    if (a.laenge == b.laenge)
        return 0;
    return a.laenge < b.laenge ? -1 : 1;
}

int Terminliste::vergleichen(qsizetype a, qsizetype b) const
{
    return vergleichen(m_eintraege[size_t(a)], m_eintraege[size_t(b)]);
}

quint64 Terminliste::schluesselWort(const Eintrag &e, qsizetype ab) const
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(m_daten + e.anfang);
    quint64 wort = 0;
    if (ab + 8 <= qsizetype(e.laenge)) {
        std::memcpy(&wort, p + ab, 8);
        if ((wort & 0x8080808080808080ull) == 0)
            return asciiKlein(wort); // A-Z lowered in all eight bytes at once
    }
    const auto &k = kleinTab();
    for (qsizetype pos = ab; pos < ab + 8; ++pos)
        wort = (wort << 8) | (pos < qsizetype(e.laenge) ? k[p[pos]] : 0);
    return wort;
}

// Scratch space reused for every day of one sort.
struct Terminliste::Sortierpuffer {
    std::vector<Kopf> roh;        // the distinct heads of the day as they are
    std::vector<Kopf> klein;      // the same lowered
    std::vector<quint32> erste;   // per head: its first line
    std::vector<quint32> gruppe;  // per line: the index of its head
    std::vector<quint32> platz;   // hash table of the heads: index + 1, 0 when free
    std::vector<quint32> folge;   // head indexes by lowered head
    std::vector<quint32> anzahl;  // per head: its lines, then where they end
    std::vector<Eintrag> eintraege;
};

namespace {

// The heads are columns 9-37, the columns before the message, in four words: the last
// keeps its first five bytes, as a number of the bytes in order and as it lies in memory.
constexpr int kKopfRest = int(Terminspalte::Meldung - 8 - 8 * 3);
constexpr quint64 kOhneMeldung = ~quint64(0) << (8 * (8 - kKopfRest));
constexpr quint64 kOhneMeldungRoh =
    std::endian::native == std::endian::little ? ~quint64(0) >> (8 * (8 - kKopfRest)) : kOhneMeldung;

} // namespace

Terminliste::Kopf Terminliste::kopfRoh(const Eintrag &e) const
{
    static_assert(kKopfWoerter == 4 && kKopfRest > 0 && kKopfRest <= 8);
    Kopf k{};
    if (e.laenge >= 8 + sizeof(k))
        std::memcpy(k.data(), m_daten + e.anfang + 8, sizeof(k));
    else
        std::memcpy(k.data(), m_daten + e.anfang + 8, e.laenge - 8); // bytes beyond the end: 0
    k[kKopfWoerter - 1] &= kOhneMeldungRoh;
    return k;
}

Terminliste::Kopf Terminliste::kopfSchluessel(const Eintrag &e) const
{
    Kopf k;
    for (int w = 0; w < kKopfWoerter; ++w)
        k[size_t(w)] = schluesselWort(e, 8 + 8 * w);
    k[kKopfWoerter - 1] &= kOhneMeldung;
    return k;
}

void Terminliste::tagSortieren(Eintrag *anfang, Eintrag *ende, Sortierpuffer &p) const
{
    // The file holds the lines of a day in the order of their messages, so lines equal in
    // the columns before the message (their head) mostly lie in order already. The lines
    // are grouped by their head as it stands (a day has a few dozen distinct ones), the
    // groups are ordered by the lowered head and the lines put in that order by counting,
    // keeping their order within a group; the lines of equal lowered heads are then
    // checked and sorted in full only when they are out of order.
    const size_t n = size_t(ende - anfang);
    size_t bits = 1;
    while ((size_t(1) << bits) < 2 * n)
        ++bits;
    const size_t maske = (size_t(1) << bits) - 1;
    p.platz.assign(maske + 1, 0);
    p.roh.clear();
    p.erste.clear();
    p.gruppe.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Kopf k = kopfRoh(anfang[i]);
        quint64 h = 0;
        for (quint64 w : k)
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        for (size_t pos = size_t(h >> (64 - bits));; pos = (pos + 1) & maske) {
            const quint32 g = p.platz[pos];
            if (g == 0) {
                p.roh.push_back(k);
                p.erste.push_back(quint32(i));
                p.platz[pos] = quint32(p.roh.size());
                p.gruppe[i] = quint32(p.roh.size() - 1);
                break;
            }
            if (p.roh[g - 1] == k) {
                p.gruppe[i] = g - 1;
                break;
            }
        }
    }
    const size_t koepfe = p.roh.size();
    p.klein.resize(koepfe);
    for (size_t g = 0; g < koepfe; ++g)
        p.klein[g] = kopfSchluessel(anfang[p.erste[g]]);
    p.folge.resize(koepfe);
    std::iota(p.folge.begin(), p.folge.end(), 0u);
    std::sort(p.folge.begin(), p.folge.end(), [&](quint32 a, quint32 b) { return p.klein[a] < p.klein[b]; });
    p.anzahl.assign(koepfe, 0);
    for (size_t i = 0; i < n; ++i)
        ++p.anzahl[p.gruppe[i]];
    quint32 ziel = 0;
    for (quint32 g : p.folge) {
        const quint32 zahl = p.anzahl[g];
        p.anzahl[g] = ziel;
        ziel += zahl;
    }
    p.eintraege.resize(n);
    for (size_t i = 0; i < n; ++i)
        p.eintraege[p.anzahl[p.gruppe[i]]++] = anfang[i];
    std::copy(p.eintraege.begin(), p.eintraege.end(), anfang);
    // Lines of equal lowered heads are compared from the message on: their bytes before it
    // are equal up to the shorter line's end (a byte beyond the end counted as 0).
    const auto kleiner = [this](const Eintrag &a, const Eintrag &b) {
        const int v = vergleichenAb(a, b, Terminspalte::Meldung);
        return v != 0 ? v < 0 : a.anfang < b.anfang;
    };
    Eintrag *von = anfang;
    for (size_t f = 0; f < koepfe;) {
        size_t bisF = f + 1;
        while (bisF < koepfe && p.klein[p.folge[bisF]] == p.klein[p.folge[f]])
            ++bisF;
        Eintrag *const bis = anfang + p.anzahl[p.folge[bisF - 1]];
        if (bis - von > 1 && !std::is_sorted(von, bis, kleiner))
            std::sort(von, bis, kleiner);
        von = bis;
        f = bisF;
    }
}

void Terminliste::tageSortieren()
{
    Sortierpuffer puffer;
    Eintrag *const ende = m_eintraege.data() + m_eintraege.size();
    for (Eintrag *von = m_eintraege.data(); von != ende;) {
        Eintrag *bis = von + 1;
        while (bis != ende && bis->tag == von->tag)
            ++bis;
        if (bis - von > 1)
            tagSortieren(von, bis, puffer);
        von = bis;
    }
}

void Terminliste::sortieren(const std::vector<qsizetype> &bewegt)
{
    if (bewegt.empty()) {
        sortieren();
        return;
    }
    // The unmoved lines of a file written by date are in the order of their days (not
    // within a day): the moved ones are put among them by their days, in place, and then
    // each day is sorted. Anything else takes the full sort.
    const size_t n = m_eintraege.size();
    qint32 letzter = std::numeric_limits<qint32>::min();
    for (size_t i = 0, k = 0; i < n; ++i) {
        const qint32 tag = m_eintraege[i].tag;
        if (tag == kKeinTag) {
            sortieren();
            return;
        }
        if (k < bewegt.size() && size_t(bewegt[k]) == i) {
            ++k;
            continue;
        }
        if (tag < letzter) {
            sortieren();
            return;
        }
        letzter = tag;
    }
    std::vector<Eintrag> neu;
    neu.reserve(bewegt.size());
    size_t ziel = size_t(bewegt.front());
    for (size_t i = ziel, k = 0; i < n; ++i) {
        if (k < bewegt.size() && size_t(bewegt[k]) == i) {
            neu.push_back(m_eintraege[i]);
            ++k;
        } else {
            m_eintraege[ziel++] = m_eintraege[i];
        }
    }
    std::sort(neu.begin(), neu.end(), [](const Eintrag &a, const Eintrag &b) { return a.tag < b.tag; });
    // From the back: each moved line goes behind the unmoved lines of its day.
    size_t schreiben = n, lesen = ziel, j = neu.size();
    while (j > 0) {
        if (lesen > 0 && m_eintraege[lesen - 1].tag > neu[j - 1].tag)
            m_eintraege[--schreiben] = m_eintraege[--lesen];
        else
            m_eintraege[--schreiben] = neu[--j];
    }
    tageSortieren();
}

void Terminliste::sortieren()
{
    // Equal lines keep their order: the earlier line lies earlier in the bytes.
    const auto kleiner = [this](const Eintrag &a, const Eintrag &b) {
        const int v = vergleichen(a, b);
        return v != 0 ? v < 0 : a.anfang < b.anfang;
    };
    // The file is written sorted by date, so most tables are sorted already.
    if (std::is_sorted(m_eintraege.begin(), m_eintraege.end(), kleiner))
        return;
    // Between lines of different days the day numbers decide: the lines are put in the order
    // of their days first, on the numbers alone, and only the lines of one day are then
    // compared by their bytes (few comparisons, on lines that lie close together).
    const bool alleMitTag = std::none_of(m_eintraege.begin(), m_eintraege.end(),
                                         [](const Eintrag &e) { return e.tag == kKeinTag; });
    if (!alleMitTag) {
        std::sort(m_eintraege.begin(), m_eintraege.end(), kleiner);
        return;
    }
    const auto nachTag = [](const Eintrag &a, const Eintrag &b) { return a.tag < b.tag; };
    if (!std::is_sorted(m_eintraege.begin(), m_eintraege.end(), nachTag)) {
        const auto [kleinster, groesster] = std::minmax_element(m_eintraege.begin(), m_eintraege.end(), nachTag);
        const qint64 tage = qint64(groesster->tag) - kleinster->tag + 1;
        if (tage <= 4 * qint64(m_eintraege.size()) + 1024) {
            // Counting by day: the days of a table span a few years at most.
            const qint32 erster = kleinster->tag;
            std::vector<quint32> anfang(size_t(tage) + 1, 0);
            for (const Eintrag &e : m_eintraege)
                ++anfang[size_t(e.tag - erster) + 1];
            for (size_t t = 1; t < anfang.size(); ++t)
                anfang[t] += anfang[t - 1];
            std::vector<Eintrag> geordnet(m_eintraege.size());
            for (const Eintrag &e : m_eintraege)
                geordnet[anfang[size_t(e.tag - erster)]++] = e;
            m_eintraege = std::move(geordnet);
        } else {
            std::sort(m_eintraege.begin(), m_eintraege.end(), nachTag);
        }
    }
    tageSortieren();
}
