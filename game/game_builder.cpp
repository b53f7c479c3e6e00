// The game file builder: records and header through a Replacement.
#include "game/game_builder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "game/game_file.h"
#include "game/pass_code.h"
#include "platform/files.h"

namespace merro {

namespace {

constexpr char kNotRegular[] = "Not a regular file";
constexpr char kShortWrite[] = "No space left on device";

std::string Failure(const std::string& path, const char* reason) { return path + ": " + reason; }

std::vector<uint8_t> Records(const std::vector<GameLevel>& levels) {
  std::vector<uint8_t> bytes(kPasswordLength, 0);
  for (const GameLevel& level : levels) {
    const Grid& grid = level.grid;
    bytes.push_back(static_cast<uint8_t>(grid.Width()));
    bytes.push_back(static_cast<uint8_t>(grid.Height()));
    for (int y = 0; y < grid.Height(); ++y)
      for (int x = 0; x < grid.Width(); ++x) bytes.push_back(static_cast<uint8_t>(grid.At(x, y)));
    bytes.push_back(level.timeByte);
    bytes.push_back(static_cast<uint8_t>(grid.Width()));
    bytes.push_back(static_cast<uint8_t>(grid.Height()));
  }
  return bytes;
}

std::optional<std::string> WriteAt(int fd, const std::string& path, const uint8_t* data,
                                   size_t size, off_t offset) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Failure(path, n < 0 ? std::strerror(errno) : kShortWrite);
    done += static_cast<size_t>(n);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> BuildGameFile(const std::vector<GameLevel>& levels,
                                         const std::string& password, const std::string& output,
                                         const ReplaceObserver& observer) {
  // Only a regular file is replaced: a directory, a FIFO or a device in its place is refused.
  const std::string target = FollowLinks(output);
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Failure(output, S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : kNotRegular);

  RemoveStaleReplacements(output);
  Replacement replacement(output);
  if (replacement.Error()) return replacement.Error();
  if (observer) observer(ReplaceStep::Created);
  const std::string& temp = replacement.TempPath();

  const std::vector<uint8_t> bytes = Records(levels);
  if (auto error = WriteAt(replacement.Descriptor(), temp, bytes.data(), bytes.size(), 0))
    return error;
  if (observer) observer(ReplaceStep::Written);

  // The password header last, since its scrambling reads the finished level area.
  FileTable files;
  if (auto error = files.OpenForReading(kGameHandle, temp)) return Failure(temp, error->c_str());
  const int count = CountLevels(files, kGameHandle);
  if (count != static_cast<int>(levels.size()))
    return Failure(temp, "the written game does not read back");
  const std::string scrambled = ScramblePassword(files, count, password, true);
  files.Close(kGameHandle);
  if (scrambled.size() != static_cast<size_t>(kPasswordLength))
    return Failure(output, "the password has exactly 8 characters");
  if (auto error = WriteAt(replacement.Descriptor(), temp,
                           reinterpret_cast<const uint8_t*>(scrambled.data()), scrambled.size(), 0))
    return error;
  if (observer) observer(ReplaceStep::Written);
  return replacement.Commit(observer);
}

}  // namespace merro
