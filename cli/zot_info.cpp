// `zot info GAME`: the levels of a game file with their places, sizes, time bytes and pass codes.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "game/game_file.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

// Refuses a file that is too short or has no level, then walks the records from kFirstLevelPos and
// prints a line for each, reading only the size and time bytes and leaving the cells unread.
int ZotInfo(const std::vector<std::string>& args) {
  const ZotArguments read(args, {});
  const std::string& path = read.Operands(1, 1)[0];
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, path)) return FileFailure(path, *error);
  const int count = CountLevels(files, kGameHandle);
  if (files.Length(kGameHandle) < kMinGameFileLength || count < 1) return NotAGame(path);

  std::printf("levels %d\n", count);
  int64_t pos = kFirstLevelPos;
  for (int level = 1; level <= count; ++level) {
    uint8_t size[2] = {0, 0};
    files.Read(kGameHandle, pos, size);
    // The time byte follows the two size bytes and the cells: for a 10x5 level at position 100 the
    // cells fill 102 to 151 and the time byte is at 152.
    const uint8_t timeByte = files.Get(kGameHandle, pos + 2 + int64_t{size[0]} * size[1]);
    std::printf("level %d position %lld size %dx%d time %d passcode %lld\n", level,
                static_cast<long long>(pos), size[0], size[1], timeByte,
                static_cast<long long>(PassCodeOf(pos, count)));
    pos = NextRecordPos(files, kGameHandle, pos);
  }
  return 0;
}

}  // namespace merro
