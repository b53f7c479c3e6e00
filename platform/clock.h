// Clocks: the high-resolution counter, the millisecond tick count and the time of day.
#pragma once

#include <cstdint>
#include <optional>

namespace merro {

class Clock {
 public:
  virtual ~Clock() = default;
  // Counts per second of the high-resolution counter; nothing when there is none.
  virtual std::optional<int64_t> PerformanceFrequency() = 0;
  virtual int64_t PerformanceCounter() = 0;
  // Milliseconds since some start, wrapping at 2^32.
  virtual uint32_t TickCount() = 0;
  // Seconds since midnight, with a fraction.
  virtual double SecondsOfDay() = 0;
  // Sleeps for `seconds` (nothing when not above 0), letting nothing else run meanwhile.
  virtual void Sleep(double seconds) = 0;
  // Runs an empty counting loop of `turns` turns (the numbered speeds of the animations).
  virtual void CountingLoop(int64_t turns) = 0;
};

// The real clocks of this machine.
class SystemClock final : public Clock {
 public:
  std::optional<int64_t> PerformanceFrequency() override;
  int64_t PerformanceCounter() override;
  uint32_t TickCount() override;
  double SecondsOfDay() override;
  void Sleep(double seconds) override;
  void CountingLoop(int64_t turns) override;
};

constexpr double kSecondsPerDay = 24 * 3600.0;

// How long a wait on the time of day that has `left` seconds to go at `now` may sleep in one go:
// no further than midnight, where such a wait takes its start again as the time of day wraps.
double TimeOfDaySleep(double now, double left);

}  // namespace merro
