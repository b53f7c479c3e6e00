// `zot info GAME`: the levels of a game file with their places, sizes, time bytes and pass codes.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/zot_commands.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kInfoUsage[] = "zot: usage: zot info GAME\n";
constexpr char kCannotOpen[] = "zot: Could not open the file ";

}  // namespace

int ZotInfo(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::fputs(kInfoUsage, stderr);
    return 2;
  }
  const std::string& path = args[0];
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, path)) {
    std::fprintf(stderr, "%s%s: %s\n", kCannotOpen, path.c_str(), error->c_str());
    return 2;
  }
  const int count = CountLevels(files, kGameHandle);
  if (files.Length(kGameHandle) < kMinGameFileLength || count < 1) {
    std::fprintf(stderr, "zot: %s: %s\n", path.c_str(), text::kDamagedFile);
    return 2;
  }

  std::printf("levels %d\n", count);
  int64_t pos = kFirstLevelPos;
  for (int level = 1; level <= count; ++level) {
    uint8_t size[2] = {0, 0};
    files.Read(kGameHandle, pos, size);
    const uint8_t timeByte = files.Get(kGameHandle, pos + 2 + int64_t{size[0]} * size[1]);
    std::printf("level %d position %lld size %dx%d time %d passcode %lld\n", level,
                static_cast<long long>(pos), size[0], size[1], timeByte,
                static_cast<long long>(PassCodeOf(pos, count)));
    pos = NextRecordPos(files, kGameHandle, pos);
  }
  return 0;
}

}  // namespace merro
