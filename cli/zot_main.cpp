// The command-line tool `zot`: plays, inspects and builds game files, and lists, replays,
// shifts and deletes the logs of logging files, without a window.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"

namespace {

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return true;
  return false;
}

int Run(const std::string& command, const std::vector<std::string>& args) {
  if (command == "play") return merro::ZotPlay(args);
  if (command == "info") return merro::ZotInfo(args);
  if (command == "solve") return merro::ZotSolve(args);
  if (command == "build") return merro::ZotBuild(args);
  if (command == "export") return merro::ZotExport(args);
  if (command == "log") return merro::ZotLog(args);
  throw merro::UsageError("unknown command: " + command);
}

// What was printed must have reached standard output: a full disk or a closed pipe turns
// success into a failure that says so, whatever the sub-command.
int CheckedOutput(int status) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  const char* reason = errno != 0 ? std::strerror(errno) : "write error";
  std::fprintf(stderr, "zot: standard output: %s\n", reason);
  return 2;
}

// A standard stream that was closed before the start would hand its number to the next file
// opened, and what is printed would go into that file. Each one gets /dev/null instead, and
// standard output gets it for reading only, so that printing fails and is reported.
void HoldClosedStandardStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
    if (opened != fd && opened >= 0) ::close(opened);
  }
}

}  // namespace

int main(int argc, char** argv) {
  HoldClosedStandardStreams();
  // A file size limit then fails the write with EFBIG, which is told like a full disk, instead
  // of ending the process half way through it.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> all(argv + 1, argv + argc);
  if (AsksForHelp(all) || (all.size() == 1 && all[0] == "help")) {
    std::fputs(merro::FullUsage().c_str(), stdout);
    return CheckedOutput(0);
  }
  if (all.size() == 1 && all[0] == "--version") {
    std::printf("zot %s\n", MERRO_VERSION);
    return CheckedOutput(0);
  }
  if (all.empty()) {
    std::fprintf(stderr, "zot: no command given\n%s", merro::FullUsage().c_str());
    return merro::kExitUsage;
  }
  const std::string& command = all[0];
  const std::vector<std::string> args(all.begin() + 1, all.end());
  try {
    return CheckedOutput(Run(command, args));
  } catch (const merro::UsageError& error) {
    std::fprintf(stderr, "zot: %s\n%s", error.what(), merro::UsageOf(command).c_str());
    return merro::kExitUsage;
  }
}
