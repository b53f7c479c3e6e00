// `zot build`: compiles the text form of a game's levels into a game file under a password, with
// the side file of the levels' names and notes beside it.
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "game/game_builder.h"
#include "game/game_file.h"
#include "game/level_text.h"
#include "game/notes_builder.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr int64_t kChunk = 1 << 16;

// The whole source text; the system's reason in `error` when it cannot be read. A FIFO or a
// device is refused at once rather than waited on.
std::optional<std::string> ReadSource(const std::string& path, std::string& error) {
  FileTable files;
  if (auto failure = files.OpenForReading(kGameHandle, path)) {
    error = *failure;
    return std::nullopt;
  }
  const int64_t length = files.Length(kGameHandle);
  std::string text(static_cast<size_t>(length), '\0');
  for (int64_t at = 0; at < length; at += kChunk) {
    const int64_t count = std::min(kChunk, length - at);
    auto* out = reinterpret_cast<uint8_t*>(text.data() + at);
    if (files.Read(kGameHandle, at + 1, std::span<uint8_t>(out, static_cast<size_t>(count))) !=
        count) {
      error = "the file changed while it was read";
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace

int ZotBuild(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--password"});
  const std::vector<std::string>& files = read.Operands(2, 2);
  const std::string& source = files[0];
  const std::string& output = files[1];
  const std::string& password = read.Value("--password");
  if (password.size() != kPasswordLength)
    return FileFailure(output, "the password has exactly 8 characters");
  std::string readError;
  const auto text = ReadSource(source, readError);
  if (!text) return FileFailure(source, readError);
  std::istringstream in(*text);
  const levels::ParseResult parsed = levels::ParseLevels(in);
  if (!parsed.error.empty()) return FileFailure(source, parsed.error);

  std::vector<GameLevel> levels;
  levels.reserve(parsed.levels.size());
  for (const auto& level : parsed.levels)
    levels.push_back({level.grid, static_cast<uint8_t>(level.timeByte)});
  if (auto error = BuildGameFile(levels, password, output)) {
    std::fprintf(stderr, "zot: %s\n", error->c_str());
    return kExitRefused;
  }
  if (auto error = BuildLevelNotes(parsed.levels, output)) {
    std::fprintf(stderr, "zot: %s\n", error->c_str());
    return kExitRefused;
  }
  std::printf("zot: %s: %zu levels written\n", output.c_str(), parsed.levels.size());
  return 0;
}

}  // namespace merro
