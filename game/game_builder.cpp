// The game file builder: records and header through a Replacement.
#include "game/game_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kNotRegular[] = "Not a regular file";

std::string Refusal(const std::string& path, const char* reason) { return path + ": " + reason; }

void AppendRecord(const GameLevel& level, std::vector<uint8_t>& bytes) {
  const Grid& grid = level.grid;
  bytes.push_back(static_cast<uint8_t>(grid.Width()));
  bytes.push_back(static_cast<uint8_t>(grid.Height()));
  const size_t at = bytes.size();
  bytes.resize(at + grid.Cells().size());
  std::transform(grid.Cells().begin(), grid.Cells().end(),
                 bytes.begin() + static_cast<ptrdiff_t>(at),
                 [](int16_t cell) { return static_cast<uint8_t>(cell); });
  bytes.push_back(level.timeByte);
  bytes.push_back(static_cast<uint8_t>(grid.Width()));
  bytes.push_back(static_cast<uint8_t>(grid.Height()));
}

}  // namespace

Failure BuildGameFile(const std::vector<GameLevel>& levels, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer) {
  if (levels.size() > static_cast<size_t>(kMaxGameLevels))
    return output + ": a game holds at most " + std::to_string(kMaxGameLevels) + " levels, not " +
           std::to_string(levels.size());
  size_t at = 0;
  return BuildGameFile(
      [&](std::optional<GameLevel>& level) -> Failure {
        if (at < levels.size()) level = levels[at++];
        return std::nullopt;
      },
      password, output, observer);
}

Failure BuildGameFile(const LevelSource& next, const std::string& password,
                      const std::string& output, const ReplaceObserver& observer) {
  // Only a regular file is replaced: a directory, a FIFO or a device in its place is refused;
  // and, as the editor's Save refuses it, a game made read-only.
  const std::string target = FollowLinks(output);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode))
      return Refusal(output, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegular);
    if (WriteProtected(target)) return Refusal(output, std::strerror(EACCES));
  }

  RemoveStaleReplacements(output);
  Replacement replacement(output, ReplaceOptions{.observer = observer});
  if (replacement.Error()) return replacement.Error();
  const std::string& temp = replacement.TempPath();

  std::vector<uint8_t> bytes(kPasswordLength, 0);
  int64_t written = 0;
  for (;;) {
    std::optional<GameLevel> level;
    if (auto error = next(level)) return error;
    if (!level) break;
    if (++written > kMaxGameLevels) {
      // Counted to the end for the message, without writing.
      for (;;) {
        std::optional<GameLevel> more;
        if (auto error = next(more)) return error;
        if (!more) break;
        ++written;
      }
      return output + ": a game holds at most " + std::to_string(kMaxGameLevels) + " levels, not " +
             std::to_string(written);
    }
    AppendRecord(*level, bytes);
    // Written in pieces of about a megabyte: few calls, and little held.
    if (bytes.size() >= (size_t{1} << 20)) {
      if (auto error = replacement.Append(bytes)) return error;
      bytes.clear();
    }
  }
  if (auto error = replacement.Append(bytes)) return error;
  // The password header last, since its scrambling reads the finished level area.
  if (auto error = replacement.WriteAt(0, {})) return error;  // everything on the file
  FileTable files;
  if (files.OpenForReading(kGameHandle, temp))
    return Refusal(output, "the written game does not read back");
  const int count = CountLevels(files, kGameHandle);
  if (count != written) return Refusal(output, "the written game does not read back");
  const std::string scrambled = ScramblePassword(files, count, password, true);
  files.Close(kGameHandle);
  if (scrambled.size() != static_cast<size_t>(kPasswordLength))
    return Refusal(output, "the password has exactly 8 characters");
  if (auto error = replacement.WriteAt(
          0, std::span(reinterpret_cast<const uint8_t*>(scrambled.data()), scrambled.size())))
    return error;
  return replacement.Commit();
}

}  // namespace merro
