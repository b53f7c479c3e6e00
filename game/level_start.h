// Loading a level of the open game for play: its record read into the level, the element layer
// built. The engine's level start (engine/level_start.h) takes it from there.
#pragma once

#include <cstdint>

#include "engine/level.h"
#include "engine/level_start.h"
#include "platform/files.h"

namespace merro {

// Reads the record at `pos` of handle 1 into the level's record, grid and gate table and builds
// the element layer; the time byte comes back.
uint8_t LoadLevelForPlay(Level& level, FileTable& files, int64_t pos);

}  // namespace merro
