// Loading a level of the open game for play.
#include "game/level_start.h"

#include "game/game_file.h"

namespace merro {

uint8_t LoadLevelForPlay(Level& level, FileTable& files, int64_t pos) {
  return LoadLevel(files, pos, level, Level::ElementLayer::Built);
}

}  // namespace merro
