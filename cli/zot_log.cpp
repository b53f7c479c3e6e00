// `zot log list|replay|shift|delete`: the logs of a logging file listed, replayed on a level of a
// game, renumbered and deleted by the rules of the game's own logging commands. A file that is
// changed is left either whole and old or whole and new.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/zot_arguments.h"
#include "cli/zot_commands.h"
#include "cli/zot_messages.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"
#include "platform/files.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

int Fail(const std::string& file, const std::string& what) { return FileFailure(file, what); }

// A message of the game's own, as one line about the file. A message that begins with the
// file's path and a line break names it already.
int FailWith(const std::string& file, const LogMessage& message) {
  std::string text = message.text;
  if (text.rfind(file + "\r", 0) == 0) text.erase(0, file.size() + 1);
  for (char& c : text)
    if (c == '\r') c = ' ';
  return Fail(file, text);
}

// A change of the file that failed; the file is as it was. The failure names the file itself.
int FailEdit(const std::string& file, const LogEdit& edit) {
  if (!edit.error) return Fail(file, "could not change the file");
  std::fprintf(stderr, "zot: %s\n", edit.error->c_str());
  return kExitRefused;
}

// Opens a logging file that must exist for reading through the reading handle.
Failure OpenForListing(FileTable& files, const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::string("it is a directory");
  if (auto error = files.OpenForReading(kLogHandle, path))
    return "could not read the file: " + *error;
  return std::nullopt;
}

// Opens a logging file that must exist as the logging file, locked against other writers.
Failure OpenForChanging(FileTable& files, LoggingState& state, const std::string& path) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return std::string("not a regular file");
  if (FileMissing(path)) return std::string("no such file");
  if (auto error = OpenLoggingFile(files, state, path)) return "could not open the file: " + *error;
  return std::nullopt;
}

// A level number of a logging file (as large as a level field holds, for files written by
// hand), and a log number of a level.
int LevelOption(const ZotArguments& read, std::string_view option,
                std::optional<int64_t> fallback) {
  constexpr int64_t kLargestField = 99999;
  return static_cast<int>(read.Count(option, fallback, kLargestField));
}
int LogOption(const ZotArguments& read, int64_t fallback) {
  return static_cast<int>(read.Count("--log", fallback, kMaxLogsPerLevel));
}

std::string NoSuchLog(int level, int log) {
  return "there is no log " + std::to_string(log) + " of level " + std::to_string(level);
}

// The level field as the list shows it: a level's own field (its number padded with spaces) as
// the number; any other field in double quotes, its line breaks, backslashes, quotes and other
// control bytes escaped, as no search for a level finds it.
std::string ShownField(const std::string& field) {
  if (field.size() == kLevelFieldWidth) {
    const int level = LevelNumberOf(field);
    if (level >= 1 && LevelField(level) == field) return std::to_string(level);
  }
  std::string shown = "\"";
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c == '\\' || c == '"') {
      shown += '\\';
      shown += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      shown += hex;
    } else {
      shown += c;
    }
  }
  return shown + '"';
}

int List(const std::vector<std::string>& args) {
  const ZotArguments read(args, {});
  const std::string& path = read.Operands(1, 1)[0];
  FileTable files;
  if (auto error = OpenForListing(files, path)) return Fail(path, *error);

  LogScanner markers(files);
  LogScanner moves(files);
  std::map<std::string, int> logsOfField;  // the whole field, as the search for a level sees it
  for (int64_t m = markers.FindMarker(1, 0, true); m != 0; m = markers.FindMarker(m + 1, 0, true)) {
    const std::string field = markers.LevelFieldAt(m);
    const int number = ++logsOfField[field];
    // The log starts after the line end that follows the whole field, as the search finds it.
    const int64_t start = markers.LineEndAfter(m + 3 + static_cast<int64_t>(field.size()));
    int clicks = 0;
    for (int64_t at = start;;) {
      const PlaybackStep step = ReadMove(moves, at);
      if (step.kind == PlaybackStep::Kind::EndOfLog) break;
      if (step.kind == PlaybackStep::Kind::Move) ++clicks;
    }
    std::printf("log %s %d start %lld moves %d\n", ShownField(field).c_str(), number,
                static_cast<long long>(start), clicks);
  }
  return 0;
}

int Replay(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--level", "--log"});
  const std::vector<std::string>& operands = read.Operands(2, 2);
  const int level = LevelOption(read, "--level", std::nullopt);
  const int log = LogOption(read, 1);
  const std::string& game = operands[0];
  const std::string& path = operands[1];
  FileTable files;
  if (auto error = OpenForListing(files, path)) return Fail(path, *error);
  LogScanner scanner(files, kLogHandle, 4096);
  int64_t at = scanner.LogStartByNumber(level, log);
  if (at == 0) return Fail(path, NoSuchLog(level, log));

  return PlayLevel(game, level, [&]() -> std::optional<ZotStep> {
    for (;;) {
      const PlaybackStep step = ReadMove(scanner, at);
      if (step.kind == PlaybackStep::Kind::EndOfLog) return std::nullopt;
      if (step.kind == PlaybackStep::Kind::Move) return ZotStep{ZotStep::Kind::Click, step.click};
      std::fprintf(stderr, "zot: %s: position %lld: %s\n", path.c_str(),
                   static_cast<long long>(step.line), log_text::kLogError);
    }
  });
}

int Shift(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--from", "--by"});
  const std::string& path = read.Operands(1, 1)[0];
  const std::string& from = read.Value("--from");
  const std::string& by = read.Value("--by");

  // The file stays locked while its renumbered copy is made beside it and put in its place, so
  // that it is never left half renumbered.
  FileTable files;
  LoggingState state;
  if (auto error = OpenForChanging(files, state, path)) return Fail(path, *error);
  RemoveStaleReplacements(path);
  const int highest = HighestLevel(files);
  if (highest == 0) return Fail(path, log_text::kNothingToShift);
  const ShiftCheck check = CheckShift(path, from, by, highest);
  if (check.refusal) return FailWith(path, *check.refusal);
  if (check.nothingToDo) {
    std::printf("renumbered 0\n");
    return 0;
  }
  const ShiftOutcome outcome = ApplyShift(files, state, from, by, highest);
  if (outcome.message) return FailWith(path, *outcome.message);
  if (!outcome.renumbered.Ok()) return FailEdit(path, outcome.renumbered);
  std::printf("renumbered %d\n", outcome.renumbered.logs);
  return 0;
}

int Delete(const std::vector<std::string>& args) {
  const ZotArguments read(args, {"--level", "--to", "--log"});
  const std::string& path = read.Operands(1, 1)[0];
  const int level = LevelOption(read, "--level", std::nullopt);
  const int to = LevelOption(read, "--to", level);
  const int log = LogOption(read, 0);
  const bool oneLog = read.Has("--log");
  if (oneLog && read.Has("--to"))
    throw UsageError("--log deletes one log of one level; it does not go with --to");
  if (to < level) throw UsageError("--to names a level at or above --level");
  FileTable files;
  LoggingState state;
  if (auto error = OpenForChanging(files, state, path)) return Fail(path, *error);
  RemoveStaleReplacements(path);

  LogEdit edit;
  if (oneLog) {
    EnsureIndex(files, state, level, false, nullptr);
    if (state.LogCount < log) return Fail(path, NoSuchLog(level, log));
    state.CurrentLog = log;
    state.CurrentLogStart = LogStartByNumber(files, level, log);
    edit = DeleteLog(files, state);
  } else {
    edit = DeleteLevelLogs(files, state, level, to);
  }
  if (!edit.Ok()) return FailEdit(path, edit);
  std::printf("removed %d\n", edit.logs);
  return 0;
}

}  // namespace

int ZotLog(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("no log command given");
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "list") return List(rest);
  if (args[0] == "replay") return Replay(rest);
  if (args[0] == "shift") return Shift(rest);
  if (args[0] == "delete") return Delete(rest);
  throw UsageError("unknown log command: " + args[0]);
}

}  // namespace merro
