// A logging file for one test, written from text and opened as the selected logging file, with
// the messages the operations asked to show.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logging/logging_file.h"
#include "support/temp_dir.h"

namespace merro {

// The text of a logging file as New Log and recording write it: for each log its level and its
// clicks.
struct RecordedLog {
  int level;
  std::vector<std::pair<int, int>> clicks;
};
inline std::string LogText(const std::vector<RecordedLog>& logs) {
  std::string text;
  for (const RecordedLog& log : logs) {
    text += MarkerText(log.level);
    for (const auto& [column, row] : log.clicks) text += MoveLine({column, row});
  }
  return text;
}

class LoggingFileTest : public ::testing::Test {
 protected:
  // Writes `text` as "moves.log" and opens it as the logging file.
  void Select(const std::string& text) {
    path = dir.WriteText("moves.log", text);
    ASSERT_EQ(OpenLoggingFile(files, state, path), std::nullopt);
  }
  std::string Text() const {
    const auto bytes = dir.Read("moves.log");
    return {bytes.begin(), bytes.end()};
  }
  // The files other than the logging file left in its directory (temporary files).
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
      if (entry.path().filename() != "moves.log") names.push_back(entry.path().filename());
    return names;
  }
  ShowLogMessage Show() {
    return [this](const LogMessage& message) {
      shown.push_back(message);
      return Answer::Ok;
    };
  }

  TempDir dir;
  std::string path;
  FileTable files;
  LoggingState state;
  std::vector<LogMessage> shown;
};

}  // namespace merro
