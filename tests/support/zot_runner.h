// Runs the zot tool as a user would, from the program directory, and keeps what it printed.
#pragma once

#include <string>

namespace merro {

struct ToolResult {
  int status = -1;  // the exit status; -1 when the tool did not end by itself
  std::string out;
  std::string err;
};

// Runs `zot ARGS`. `prefix` stands before the command (environment settings, `timeout 10`);
// standard error goes through `errFile`, or into `out` when `errFile` is empty.
ToolResult RunZot(const std::string& args, const std::string& errFile,
                  const std::string& prefix = "");

}  // namespace merro
