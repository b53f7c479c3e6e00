// The real clocks, over the C++ and POSIX clocks.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

namespace merro {

namespace {

// The counter counts microseconds from the program's start: waits need no finer steps, and the
// value stays far below the 10^15 above which the animations stop trusting it.
const auto kCounterStart = std::chrono::steady_clock::now();

}  // namespace

std::optional<int64_t> SystemClock::PerformanceFrequency() { return 1'000'000; }

int64_t SystemClock::PerformanceCounter() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               kCounterStart)
      .count();
}

uint32_t SystemClock::TickCount() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

double SystemClock::SecondsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

void SystemClock::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double TimeOfDaySleep(double now, double left) {
  const double toMidnight = kSecondsPerDay - now;
  // A leap second reads past the day's end; the wait then sleeps its whole time.
  return toMidnight > 0 ? std::min(left, toMidnight) : left;
}

void SystemClock::CountingLoop(int64_t turns) {
  // The loop must really run: its length is what a numbered speed means.
  for (int64_t i = 0; i < turns; ++i) asm volatile("" ::: "memory");
}

}  // namespace merro
