// The usable processor count follows the thread's affinity.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <thread>

#include "platform/processors.h"

namespace merro {
namespace {

TEST(UsableProcessors, CountsOnlyTheProcessorsTheThreadMayRunOn) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(UsableProcessors(), CPU_COUNT(&all));
  EXPECT_LE(UsableProcessors(), static_cast<int>(std::thread::hardware_concurrency()));

  // A thread kept to one processor may use one, whatever the machine has.
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  int counted = 0;
  std::thread kept([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    if (pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0) counted = UsableProcessors();
  });
  kept.join();
  EXPECT_EQ(counted, 1);
}

}  // namespace
}  // namespace merro
