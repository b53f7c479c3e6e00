// The usable processor count, from the scheduler's affinity mask.
#include "platform/processors.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace merro {

int UsableProcessors() {
  // std::thread::hardware_concurrency counts every processor of the machine, also those this
  // process is kept off; threads beyond the allowed ones only take turns on them.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace merro
