// A private file without a name, over mkstemp and unlink.
#include "platform/anonymous_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace merro {

// Creates a uniquely named file, closes it, opens it again through the file table and then unlinks
// it; the open handle keeps the contents reachable.
Failure OpenAnonymousFile(FileTable& files, int handle) {
  std::error_code error;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  std::string pattern = ((error ? std::filesystem::path("/tmp") : dir) / "zot-XXXXXX").string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::string(std::strerror(errno));
  ::close(fd);
  // Must precede the unlink, because it opens by name.
  auto opened = files.Open(handle, pattern);
  ::unlink(pattern.c_str());
  return opened;
}

}  // namespace merro
