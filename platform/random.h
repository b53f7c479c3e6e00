// The program's uniform random number generator: numbers r with 0 <= r < 1, seeded from the
// clock when the main window loads.
#pragma once

#include <cstdint>
#include <random>

namespace merro {

class Clock;

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Starts the sequence of numbers again from `seed`.
  virtual void Seed(uint64_t seed) = 0;
  // The next number r, 0 <= r < 1.
  virtual double Next() = 0;
};

// A seed from the time of day and the high-resolution counter, so that two starts within one
// second still draw different levels.
uint64_t SeedFromClock(Clock& clock);

// The real generator: a 64-bit Mersenne Twister from the standard library.
class SystemRandom final : public RandomSource {
 public:
  SystemRandom() = default;
  explicit SystemRandom(uint64_t seed) : engine_(seed) {}
  void Seed(uint64_t seed) override { engine_.seed(seed); }
  double Next() override;

 private:
  std::mt19937_64 engine_;
};

}  // namespace merro
