// `zot log list|replay|shift|delete`: the logs of a logging file listed, replayed on a level of a
// game, renumbered and deleted by the rules of the game's own logging commands. A file that is
// changed is left either whole and old or whole and new.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "cli/zot_commands.h"
#include "logging/log_deletion.h"
#include "logging/log_shift.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"
#include "platform/files.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

constexpr int kExitError = 2;

constexpr char kLogUsage[] =
    "zot: usage: zot log list LOGFILE\n"
    "            zot log replay GAME LOGFILE --level N [--log K]\n"
    "            zot log shift LOGFILE --from N --by K\n"
    "            zot log delete LOGFILE --level N [--to M] [--log K]\n";

int Usage() {
  std::fputs(kLogUsage, stderr);
  return kExitError;
}

int Fail(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "zot: %s: %s\n", file.c_str(), what.c_str());
  return kExitError;
}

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
  return kExitError;
}

// The words of a sub-command: its files in order and its options with their values.
struct Arguments {
  std::vector<std::string> files;
  std::map<std::string, std::string> options;
  std::string error;
};

Arguments ReadArguments(const std::vector<std::string>& args,
                        const std::vector<std::string>& known) {
  Arguments read;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      read.files.push_back(arg);
      continue;
    }
    if (std::find(known.begin(), known.end(), arg) == known.end()) {
      read.error = "unknown option " + arg;
      return read;
    }
    if (i + 1 >= args.size()) {
      read.error = arg + " needs a value";
      return read;
    }
    read.options[arg] = args[++i];
  }
  return read;
}

// A whole number of at least 1.
std::optional<int> Count(const std::string& text) {
  static const std::regex kWhole(R"(\d{1,9})");
  if (!std::regex_match(text, kWhole)) return std::nullopt;
  const int n = std::stoi(text);
  return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

// Reads an option that is a whole number of at least 1; `fallback` when it is absent.
bool CountOption(const Arguments& read, const std::string& name, std::optional<int> fallback,
                 int& out) {
  const auto it = read.options.find(name);
  if (it == read.options.end()) {
    if (!fallback) {
      std::fprintf(stderr, "zot: %s is needed\n", name.c_str());
      return false;
    }
    out = *fallback;
    return true;
  }
  const auto n = Count(it->second);
  if (!n) {
    std::fprintf(stderr, "zot: %s takes a whole number from 1, not: %s\n", name.c_str(),
                 it->second.c_str());
    return false;
  }
  out = *n;
  return true;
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

std::string NoSuchLog(int level, int log) {
  return "there is no log " + std::to_string(log) + " of level " + std::to_string(level);
}

// The level field as the list shows it: up to its line end, without trailing spaces.
std::string ShownField(std::string field) {
  const size_t lineEnd = field.find_first_of("\r\n");
  if (lineEnd != std::string::npos) field.erase(lineEnd);
  while (!field.empty() && field.back() == ' ') field.pop_back();
  return field;
}

int List(const std::vector<std::string>& args) {
  const Arguments read = ReadArguments(args, {});
  if (!read.error.empty() || read.files.size() != 1) return Usage();
  const std::string& path = read.files[0];
  FileTable files;
  if (auto error = OpenForListing(files, path)) return Fail(path, *error);

  LogScanner markers(files);
  LogScanner moves(files);
  std::map<std::string, int> logsOfField;  // the whole field, as the search for a level sees it
  for (int64_t m = markers.FindMarker(1, 0, true); m != 0; m = markers.FindMarker(m + 1, 0, true)) {
    const std::string field = markers.LevelFieldAt(m);
    const int number = ++logsOfField[field];
    const int64_t start = markers.LineEndAfter(m + 3);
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
  const Arguments read = ReadArguments(args, {"--level", "--log"});
  if (!read.error.empty()) {
    std::fprintf(stderr, "zot: %s\n", read.error.c_str());
    return Usage();
  }
  if (read.files.size() != 2) return Usage();
  int level = 0, log = 0;
  if (!CountOption(read, "--level", std::nullopt, level) || !CountOption(read, "--log", 1, log))
    return kExitError;
  const std::string& game = read.files[0];
  const std::string& path = read.files[1];
  FileTable files;
  if (auto error = OpenForListing(files, path)) return Fail(path, *error);
  LogScanner scanner(files, kLogHandle, 4096);
  int64_t at = scanner.LogStartByNumber(level, log);
  if (at == 0) return Fail(path, NoSuchLog(level, log));

  return PlayLevel(game, level, [&]() -> std::optional<ZotClick> {
    for (;;) {
      const PlaybackStep step = ReadMove(scanner, at);
      if (step.kind == PlaybackStep::Kind::EndOfLog) return std::nullopt;
      if (step.kind == PlaybackStep::Kind::Move) return ZotClick{step.column, step.row};
      std::fprintf(stderr, "zot: %s: position %lld: %s\n", path.c_str(),
                   static_cast<long long>(step.line), log_text::kLogError);
    }
  });
}

int Shift(const std::vector<std::string>& args) {
  const Arguments read = ReadArguments(args, {"--from", "--by"});
  if (!read.error.empty()) {
    std::fprintf(stderr, "zot: %s\n", read.error.c_str());
    return Usage();
  }
  if (read.files.size() != 1 || !read.options.contains("--from") || !read.options.contains("--by"))
    return Usage();
  const std::string& path = read.files[0];
  const std::string& from = read.options.at("--from");
  const std::string& by = read.options.at("--by");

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
  const Arguments read = ReadArguments(args, {"--level", "--to", "--log"});
  if (!read.error.empty()) {
    std::fprintf(stderr, "zot: %s\n", read.error.c_str());
    return Usage();
  }
  if (read.files.size() != 1) return Usage();
  int level = 0, to = 0, log = 0;
  if (!CountOption(read, "--level", std::nullopt, level) || !CountOption(read, "--to", level, to) ||
      !CountOption(read, "--log", 0, log))
    return kExitError;
  const bool oneLog = read.options.contains("--log");
  if (oneLog && read.options.contains("--to")) {
    std::fputs("zot: --log deletes one log of one level; it does not go with --to\n", stderr);
    return kExitError;
  }
  if (to < level) {
    std::fputs("zot: --to names a level at or above --level\n", stderr);
    return kExitError;
  }
  const std::string& path = read.files[0];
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
  if (args.empty()) return Usage();
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "list") return List(rest);
  if (args[0] == "replay") return Replay(rest);
  if (args[0] == "shift") return Shift(rest);
  if (args[0] == "delete") return Delete(rest);
  std::fprintf(stderr, "zot: unknown log command: %s\n", args[0].c_str());
  return Usage();
}

}  // namespace merro
