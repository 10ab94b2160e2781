/*
 * Holds one process-wide generator behind a mutex, seeded lazily on the first draw unless a fixed
 * seed was set first; an injected function, while set, takes the place of the generator and its
 * values are clamped to [0, 1).
 */
#include "rules/zufall.h"

#include <QDateTime>

#include <cmath>
#include <mutex>
#include <random>

namespace {

struct Quelle {
    std::mutex sperre;
    std::mt19937_64 generator;
    bool gesaet = false;
    std::function<double()> ersatz;
};

Quelle &quelle()
{
    static Quelle q;
    return q;
}

void saeen(Quelle &q)
{
    // Seeded once; the device mixes in entropy, the clock covers systems without it.
    std::random_device geraet;
    std::seed_seq saat{quint64(geraet()), quint64(geraet()),
                       quint64(QDateTime::currentMSecsSinceEpoch()),
                       quint64(reinterpret_cast<quintptr>(&q))};
    q.generator.seed(saat);
    q.gesaet = true;
}

} // namespace

double Zufallszahl()
{
    Quelle &q = quelle();
    std::lock_guard<std::mutex> halt(q.sperre);
    if (q.ersatz) {
        const double x = q.ersatz();
        // Written as !(x > 0.0) so that NaN and negatives both become 0.
        if (!(x > 0.0))
            return 0.0;
        if (x >= 1.0)
            return std::nextafter(1.0, 0.0);
        return x;
    }
    if (!q.gesaet)
        saeen(q);
    // 53 random bits: uniform on [0, 1), never 1.
    return double(q.generator() >> 11) * 0x1.0p-53;
}

int ZufallsIndex(int anzahl)
{
    if (anzahl < 1)
        return 0;
    const int i = int(Zufallszahl() * anzahl);
    // Guards rounding: the product stays below anzahl, but the last index is kept as a bound.
    return i < anzahl ? i : anzahl - 1;
}

void ZufallsquelleSetzen(std::function<double()> ersatz)
{
    Quelle &q = quelle();
    std::lock_guard<std::mutex> halt(q.sperre);
    q.ersatz = std::move(ersatz);
}

void ZufallSaatSetzen(unsigned long long saat)
{
    Quelle &q = quelle();
    std::lock_guard<std::mutex> halt(q.sperre);
    q.generator.seed(saat);
    // Marking it seeded stops the first draw from reseeding over the fixed value.
    q.gesaet = true;
}
