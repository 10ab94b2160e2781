#include "output/terminliste.h"

#include "base/codec.h"
#include "base/text.h"
#include "rules/datum.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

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
    while (start < n) {
        const void *lf = std::memchr(d + start, '\n', size_t(n - start));
        const qsizetype ende = lf ? static_cast<const char *>(lf) - d : n;
        qsizetype zeilenEnde = ende;
        if (lf && zeilenEnde > start && d[zeilenEnde - 1] == '\r')
            --zeilenEnde;
        Eintrag e;
        e.anfang = quint32(start);
        e.laenge = quint32(zeilenEnde - start);
        e.tag = tagAusKopf(d + start, e.laenge);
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
    const QByteArray name = QFile::encodeName(pfad);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    auto p = std::make_shared<Puffer>();
    if (st.st_size > 0) {
        void *karte = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (karte == MAP_FAILED) {
            // Not mappable (some file systems): read it instead.
            QFile f;
            if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
                return false;
            p->bytes = f.readAll();
            if (f.error() != QFileDevice::NoError)
                return false;
            liste = ausBytes(p->bytes, kopf);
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

QDate Terminliste::datum(qsizetype i) const
{
    const qint32 t = m_eintraege[size_t(i)].tag;
    return t == kKeinTag ? QDate() : QDate::fromJulianDay(t);
}

QByteArrayView Terminliste::roh(qsizetype i, qsizetype start, qsizetype breite) const
{
    const Eintrag &e = m_eintraege[size_t(i)];
    const qsizetype laenge = e.laenge;
    if (start >= laenge)
        return {};
    const qsizetype n = breite < 0 ? laenge - start : std::min(breite, laenge - start);
    return QByteArrayView(m_daten + e.anfang + start, n);
}

QByteArrayView Terminliste::feld(qsizetype i, qsizetype start, qsizetype breite) const
{
    QByteArrayView v = roh(i, start, breite);
    qsizetype n = v.size();
    while (n > 0 && v[n - 1] == ' ')
        --n;
    return v.first(n);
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
    while (i < n) {
        // Equal bytes are skipped eight at a time; only differing ones are lowered.
        while (i + 8 <= n) {
            quint64 wa, wb;
            std::memcpy(&wa, pa + i, 8);
            std::memcpy(&wb, pb + i, 8);
            if (wa != wb)
                break;
            i += 8;
        }
        const qsizetype bis = std::min(n, i + 8);
        for (; i < bis; ++i) {
            const unsigned char ca = pa[i], cb = pb[i];
            if (ca != cb && k[ca] != k[cb])
                return k[ca] < k[cb] ? -1 : 1;
        }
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
        if ((wort & 0x8080808080808080ull) == 0) {
            // Plain ASCII: A-Z lowered in all eight bytes at once, as the table does.
            const quint64 ueberZ = wort + 0x2525252525252525ull;      // high bit: byte > 'Z'
            const quint64 abA = wort + 0x3F3F3F3F3F3F3F3Full;        // high bit: byte >= 'A'
            const quint64 gross = abA & ~ueberZ & 0x8080808080808080ull;
            return qFromBigEndian(wort | (gross >> 2));
        }
    }
    const auto &k = kleinTab();
    for (qsizetype pos = ab; pos < ab + 8; ++pos)
        wort = (wort << 8) | (pos < qsizetype(e.laenge) ? k[p[pos]] : 0);
    return wort;
}

void Terminliste::tagSortieren(std::vector<Eintrag>::iterator anfang, std::vector<Eintrag>::iterator ende) const
{
    // The lowered bytes of columns 9-40 as four numbers decide most pairs (a byte beyond the
    // line's end counts as 0; such a line is the shorter one, which the full comparison from
    // column 41 on then finds); only lines equal in all four are compared further.
    constexpr int kWoerter = 4;
    struct Schluessel {
        std::array<quint64, kWoerter> w;
        Eintrag e;
    };
    std::vector<Schluessel> schluessel;
    schluessel.reserve(size_t(ende - anfang));
    for (auto it = anfang; it != ende; ++it) {
        Schluessel s{{}, *it};
        for (int w = 0; w < kWoerter; ++w)
            s.w[size_t(w)] = schluesselWort(*it, 8 + 8 * w);
        schluessel.push_back(s);
    }
    // The file holds the lines of a day in the order of their messages, so lines with equal
    // keys mostly lie in order already: a stable sort by the keys alone, then each run of
    // equal keys is checked and sorted in full only when it is out of order.
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const Schluessel &a, const Schluessel &b) { return a.w < b.w; });
    const auto kleiner = [this](const Schluessel &a, const Schluessel &b) {
        const int v = vergleichenAb(a.e, b.e, 8 + 8 * kWoerter);
        return v != 0 ? v < 0 : a.e.anfang < b.e.anfang;
    };
    for (auto von = schluessel.begin(); von != schluessel.end();) {
        auto bis = von + 1;
        while (bis != schluessel.end() && bis->w == von->w)
            ++bis;
        if (bis - von > 1 && !std::is_sorted(von, bis, kleiner))
            std::sort(von, bis, kleiner);
        von = bis;
    }
    for (const Schluessel &s : schluessel)
        *anfang++ = s.e;
}

void Terminliste::sortieren(const std::vector<qsizetype> &bewegt)
{
    if (bewegt.empty()) {
        sortieren();
        return;
    }
    const auto kleiner = [this](const Eintrag &a, const Eintrag &b) {
        const int v = vergleichen(a, b);
        return v != 0 ? v < 0 : a.anfang < b.anfang;
    };
    std::vector<Eintrag> rest, neu;
    rest.reserve(m_eintraege.size() - bewegt.size());
    neu.reserve(bewegt.size());
    size_t k = 0;
    for (size_t i = 0; i < m_eintraege.size(); ++i) {
        if (k < bewegt.size() && size_t(bewegt[k]) == i) {
            neu.push_back(m_eintraege[i]);
            ++k;
        } else {
            rest.push_back(m_eintraege[i]);
        }
    }
    if (!std::is_sorted(rest.begin(), rest.end(), kleiner)) {
        sortieren();
        return;
    }
    std::sort(neu.begin(), neu.end(), kleiner);
    std::merge(rest.begin(), rest.end(), neu.begin(), neu.end(), m_eintraege.begin(), kleiner);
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
    const auto [kleinster, groesster] = std::minmax_element(
        m_eintraege.begin(), m_eintraege.end(), [](const Eintrag &a, const Eintrag &b) { return a.tag < b.tag; });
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
        std::sort(m_eintraege.begin(), m_eintraege.end(), [](const Eintrag &a, const Eintrag &b) {
            return a.tag != b.tag ? a.tag < b.tag : a.anfang < b.anfang;
        });
    }
    for (auto von = m_eintraege.begin(); von != m_eintraege.end();) {
        auto bis = von + 1;
        while (bis != m_eintraege.end() && bis->tag == von->tag)
            ++bis;
        if (bis - von > 1)
            tagSortieren(von, bis);
        von = bis;
    }
}
