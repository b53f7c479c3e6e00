// Finding the data directory and the writable directory of the program.
#include "platform/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files.h"

namespace merro {

namespace {

// Decides between two layouts by looking for this marker file, first beside the program and then
// in the installed data directory. User directories come from the environment, and creating them
// is a separate step.
constexpr char kMarkerFile[] = "all.bmp";

std::string WithSlash(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

}  // namespace

ProgramLocation LocateProgram(const std::string& programDir, const std::string& userDataDir) {
  const std::string beside = WithSlash(programDir);
  ProgramLocation location;
  if (!FileExists(beside + kMarkerFile)) {
    std::error_code error;
    // Resolves the ".." so that /usr/bin/ gives /usr/share/merrozot; the error code keeps a
    // failure from throwing.
    const auto installed =
        std::filesystem::weakly_canonical(std::filesystem::path(beside + kInstalledDataDir), error);
    if (!error && FileExists((installed / kMarkerFile).string())) {
      location.dataDir = WithSlash(installed.string());
      location.writableDir = WithSlash(userDataDir);
      location.installed = true;
      return location;
    }
  }
  location.dataDir = beside;
  // Also reached when neither place has the marker.
  location.writableDir = ::access(beside.c_str(), W_OK) == 0 ? beside : WithSlash(userDataDir);
  return location;
}

std::string UserDataDirectory() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset.
  const std::string base =
      dataHome && *dataHome ? dataHome : std::string(home ? home : "") + "/.local/share";
  return base + "/merrozot/";
}

bool MakeDirectories(const std::string& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // The creation error is overwritten here: only the directory's existence counts.
  return std::filesystem::is_directory(dir, error);
}

}  // namespace merro
