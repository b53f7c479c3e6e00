// The scripted random number generator for tests: the given numbers in order, then a fixed
// sequence of a known seed; it remembers the seeds it was given and how often it was drawn.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/random.h"

namespace merro {

class ScriptedRandom final : public RandomSource {
 public:
  static constexpr uint64_t kFixedSeed = 20261221;

  // The coming draws, in order; each must lie in [0, 1).
  std::deque<double> values;
  // What was asked of it.
  std::vector<uint64_t> seeds;
  int draws = 0;

  void Seed(uint64_t seed) override { seeds.push_back(seed); }
  double Next() override {
    ++draws;
    if (values.empty()) return fallback_.Next();
    const double r = values.front();
    values.pop_front();
    return r;
  }

 private:
  // Once the given numbers are used up; the same sequence in every run, whatever was seeded.
  SystemRandom fallback_{kFixedSeed};
};

}  // namespace merro
