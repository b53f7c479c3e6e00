// Runs the zot tool and keeps what it printed.
#include "support/zot_runner.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace merro {

// Runs the tool through the shell, collecting its output from a pipe until it ends, then its exit
// status and any separate error file. The arguments reach the shell unquoted, so callers must
// quote special characters themselves.
ToolResult RunZot(const std::string& args, const std::string& errFile, const std::string& prefix) {
  const std::string redirect = errFile.empty() ? " 2>&1" : " 2>" + errFile;
  const std::string command =
      (prefix.empty() ? "" : prefix + " ") + std::string(MERRO_BIN_DIR) + "/zot " + args + redirect;
  ToolResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.out.append(buffer.data(), n);
  // pclose waits for the command to end, so the error file is read after that.
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  if (!errFile.empty()) {
    std::ifstream err(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
  }
  return result;
}

}  // namespace merro
