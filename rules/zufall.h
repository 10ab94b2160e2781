#pragma once
// The one random source of the process. It is seeded once, at its first use, so that the
// draws for different appointments are independent of each other. Tests inject their own
// numbers.
#include <functional>

// A uniform number from 0 (included) to 1 (excluded).
double Zufallszahl();
// A uniform whole number from 0 to anzahl - 1 (0 when anzahl < 1).
int ZufallsIndex(int anzahl);

// Replaces the source: each draw calls quelle (its results are clamped to [0, 1)).
// An empty function gives the process generator back.
void ZufallsquelleSetzen(std::function<double()> quelle);
// Seeds the process generator with a fixed value (reproducible runs).
void ZufallSaatSetzen(unsigned long long saat);
