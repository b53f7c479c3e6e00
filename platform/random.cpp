// The real random number generator and its clock seed.
#include "platform/random.h"

#include <cmath>

#include "platform/clock.h"

namespace merro {

uint64_t SeedFromClock(Clock& clock) {
  const double seconds = clock.SecondsOfDay();
  const auto micros = static_cast<uint64_t>(std::llround(seconds * 1e6));
  const auto counter = static_cast<uint64_t>(clock.PerformanceCounter());
  // Spread the two values over all bits (the mixing step of SplitMix64).
  uint64_t seed = micros ^ (counter * 0x9E3779B97F4A7C15ULL);
  seed = (seed ^ (seed >> 30)) * 0xBF58476D1CE4E5B9ULL;
  seed = (seed ^ (seed >> 27)) * 0x94D049BB133111EBULL;
  return seed ^ (seed >> 31);
}

double SystemRandom::Next() {
  // The top 53 bits of one draw as a fraction: exactly uniform and never 1, which
  // std::generate_canonical does not promise on every library (it may round up to 1).
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

}  // namespace merro
