// How many processors this program may run on, for sizing its worker threads.
#pragma once

namespace merro {

// The processors the calling thread may be scheduled on (its affinity, as `taskset`, a container
// or a batch system sets it), at least 1. The machine's whole count where that cannot be read.
int UsableProcessors();

}  // namespace merro
