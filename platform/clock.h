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
  void CountingLoop(int64_t turns) override;
};

}  // namespace merro
