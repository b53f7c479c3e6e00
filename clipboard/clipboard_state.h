// The special clipboard: one level image and a set of logs, held in memory for the program's run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace merro {

struct ClipboardState {
  // The highest column index, the highest row index, then every cell code row by row from row
  // 0, border included: 2 + columns x rows bytes. Empty until a level is copied; never emptied.
  std::vector<uint8_t> ClipboardLevel;
  // Whole log extents copied verbatim from a logging file, each beginning with the line break
  // before its marker.
  std::string ClipboardLogs;

  bool HoldsLevel() const { return !ClipboardLevel.empty(); }
};

}  // namespace merro
