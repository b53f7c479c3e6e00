// `zot build`: compiles the text form of a game's levels into a game file under a password.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/zot_commands.h"
#include "game/game_file.h"
#include "game/pass_code.h"
#include "platform/files.h"
#include "tools/level_text.h"

namespace merro {

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "zot: %s\n", what.c_str());
  return 2;
}

// Writes the header and every record to `path`; the password header last, since its scrambling
// reads the finished level area.
std::string WriteGame(const std::vector<levels::LevelText>& levels, const std::string& password,
                      const std::string& path) {
  FileTable files;
  if (auto error = files.Open(kGameHandle, path)) return *error;
  const std::vector<uint8_t> blank(kPasswordLength, 0);
  if (!files.Write(kGameHandle, 1, blank)) return "cannot write " + path;
  int64_t pos = kFirstLevelPos;
  for (const auto& level : levels) {
    if (!WriteLevel(files, kGameHandle, pos, level.grid, static_cast<uint8_t>(level.timeByte)))
      return "cannot write " + path;
    pos += RecordSize(level.grid.Width(), level.grid.Height());
  }
  const int count = CountLevels(files, kGameHandle);
  if (count != static_cast<int>(levels.size())) return "the written file does not read back";
  const std::string scrambled = ScramblePassword(files, count, password, true);
  const std::vector<uint8_t> header(scrambled.begin(), scrambled.end());
  if (header.size() != kPasswordLength || !files.Write(kGameHandle, 1, header))
    return "cannot write the password of " + path;
  files.Close(kGameHandle);
  return {};
}

}  // namespace

int ZotBuild(const std::vector<std::string>& args) {
  if (args.size() != 4 || args[2] != "--password")
    return Fail("usage: zot build LEVELS.txt OUTPUT.zot --password PASSWORD");
  const auto inOutput = [&](const std::string& what) { return args[1] + ": " + what; };
  const std::string& source = args[0];
  const std::string& output = args[1];
  const std::string& password = args[3];
  if (password.size() != kPasswordLength)
    return Fail(inOutput("the password has exactly 8 characters"));
  const levels::ParseResult parsed = levels::ParseLevelFile(source);
  if (!parsed.error.empty()) return Fail(source + ": " + parsed.error);
  // Built beside the target and renamed over it, so a failed build leaves the old game whole.
  const std::string temp = output + ".part";
  if (std::string error = WriteGame(parsed.levels, password, temp); !error.empty()) {
    DeleteFile(temp);
    return Fail(inOutput(error));
  }
  if (auto error = RenameFile(temp, output)) {
    DeleteFile(temp);
    return Fail(inOutput(*error));
  }
  std::printf("zot: %s: %zu levels written\n", output.c_str(), parsed.levels.size());
  return 0;
}

}  // namespace merro
