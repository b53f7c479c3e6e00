// Animation waits: the high-resolution counter, the tick counter or the counting loop.
#include <cmath>

#include "engine/engine.h"

namespace merro {

namespace {

struct WaitLength {
  double milliseconds;  // Auto with the high-resolution counter
  int tickChanges;      // Auto with the tick counter
  int turnsFactor;      // numbered speeds: turns per unit of the setting
};

WaitLength LengthOf(Wait kind) {
  switch (kind) {
    case Wait::SlidePixel:
      return {2.2, 1, 1};  // the tick counter waits once per two pixels
    case Wait::ZotFrame:
      return {25, 4, 7};
    case Wait::EaterFrame:
      return {27, 6, 9};
    case Wait::LockFrame:
      return {27, 6, 8};
    case Wait::StartZotFrame:
      return {13, 3, 4};
  }
  return {0, 0, 0};
}

constexpr double kCounterLimit = 1e15;
// The end of a timed wait, in seconds, that is counted out rather than slept.
constexpr double kCountedTail = 0.0004;

}  // namespace

bool Engine::CounterUsable() {
  const auto frequency = clock_.PerformanceFrequency();
  if (!frequency || *frequency <= 0) return false;
  // The counter's two halves read as high x 2^32 + low: its plain signed value.
  return static_cast<double>(clock_.PerformanceCounter()) < kCounterLimit;
}

void Engine::WaitMilliseconds(double milliseconds) {
  const auto frequency = clock_.PerformanceFrequency();
  if (!frequency) return;
  const auto ticks = static_cast<int64_t>(std::floor(*frequency * milliseconds / 1000.0));
  const int64_t t0 = clock_.PerformanceCounter();
  // A counter that runs backwards ends the wait rather than hang it.
  for (;;) {
    const int64_t t = clock_.PerformanceCounter();
    if (t >= t0 + ticks || t < t0) return;
    // Most of the wait is slept, so that an animation does not keep a core busy; its last part
    // is counted out, since a sleep may end late by a scheduler's turn.
    const double left = static_cast<double>(t0 + ticks - t) / static_cast<double>(*frequency);
    if (left > kCountedTail) clock_.Sleep(left - kCountedTail);
  }
}

void Engine::WaitTickChanges(int changes) {
  for (int i = 0; i < changes; ++i) {
    const uint32_t t = clock_.TickCount();
    while (clock_.TickCount() == t) {
    }
  }
}

void Engine::WaitStep(Wait kind, bool counterUsable) {
  const WaitLength length = LengthOf(kind);
  if (speedSetting_ < 0) {
    if (counterUsable)
      WaitMilliseconds(length.milliseconds);
    else
      WaitTickChanges(length.tickChanges);
  } else if (speedSetting_ > 0) {
    clock_.CountingLoop(int64_t{speedSetting_} * length.turnsFactor);
  }
}

void Engine::WaitUnit(Wait kind) { WaitStep(kind, speedSetting_ < 0 && CounterUsable()); }

}  // namespace merro
