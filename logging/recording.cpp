// Recording moves: move lines, New Log, Record Moves and the logging steps of a level start.
#include "logging/recording.h"

#include <array>
#include <string>

#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "logging/log_command_support.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

// The start of the level's last log, or 1 when the level has none (then `found` is false).
int64_t LastLogStart(const FileTable& files, int level, bool& found) {
  LogScanner scanner(files);
  int64_t last = 0;
  for (int64_t s = scanner.NextLogStart(1, level); s != 0; s = scanner.NextLogStart(s, level))
    last = s;
  found = last != 0;
  return found ? last : 1;
}

// Recording must begin on a line of its own: a file that ends without a line break gets one.
Failure EndWithLineBreak(FileTable& files, LoggingState& logging) {
  const int64_t length = LogLength(files);
  if (length == 0) return std::nullopt;
  if (length > 1) {
    std::array<uint8_t, 2> tail{};
    files.Read(kLogHandle, length - 1, tail);
    if (tail[0] == '\r' && tail[1] == '\n') return std::nullopt;
  }
  return AppendToLog(files, logging, "\r\n");
}

}  // namespace

MoveInLog AppendMoveLine(LogCommandContext c, LoggingState& logging, Click click) {
  if (!logging.FileSelected()) return {};
  int64_t start = 0;
  if (auto failure = AppendClickLine(c.files, logging, click, start)) {
    ReportLogWriteFailure(c, logging, failure);
    return {};
  }
  MoveInLog line;
  line.recorded = {logging.moveLinesStretch, start};
  return line;
}

void NewLog(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (!c.run.LevelActive && !c.game.EditorOpen) return;
  BusyPointer busy(c.ui);
  const int level = CurrentLogLevel(c.game);
  EnsureIndex(c.files, logging, level, false, {});
  if (logging.LogCount >= kMaxLogsPerLevel) {
    AskSuspended(c.ui, c.pause, log_text::kTooManyLogs, Buttons::Ok, Icon::Exclamation,
                 text::kProgramTitle);
    return;
  }
  if (auto failure = AppendToLog(c.files, logging, MarkerText(level))) {
    ReportLogWriteFailure(c, logging, failure);
    return;
  }
  if (logging.LogCount > 0) {
    ++logging.LogCount;  // the current log and the playback position stay
  } else {
    // The new log is the level's first: it becomes current, with playback at its start.
    logging.IndexedLevel = 0;
    EnsureIndex(c.files, logging, level, false, {});
  }
  c.events.RefreshLogDisplay();
}

void ToggleRecording(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (RecordMovesOn(c.mero)) {
    StopRecording(c.mero);
    return;
  }
  c.mero.Item(MenuId::Logging).SetChecked(true);
  c.mero.RL.SetVisible(true);

  FileTable& files = c.files;
  if (c.run.LevelActive || c.game.EditorOpen) {
    int64_t playback = PlaybackPosition(files);
    {
      BusyPointer busy(c.ui);
      const int level = CurrentLogLevel(c.game);
      bool levelHasLog = false;
      const int64_t last = LastLogStart(files, level, levelHasLog);
      if (!levelHasLog || NextLogStart(files, last, 0, true) != 0) {
        // Asked inside the dialog guard, unless a dialog around this command holds it already.
        const bool guard = !c.game.suspendOn;
        if (guard) c.pause.SuspendForDialog();
        const Answer answer =
            c.ui.MessageBox(log_text::NoLogAtEndQuestion(c.mero.recordMovesTag, level),
                            Buttons::YesNo, Icon::Question, text::kProgramTitle);
        if (guard) c.pause.SuspendForDialog();
        if (answer == Answer::Yes) {
          EnsureIndex(files, logging, level, false, {});
          const int before = logging.LogCount;
          NewLog(c, logging);
          const bool added = logging.LogCount != before;
          if (added && logging.LogCount == 1) playback = PlaybackPosition(files);
          // Refused (the level has the most logs it may have): the moves would go on into a
          // log of another level, so recording stays off.
          if (!added) StopRecording(c.mero);
        } else {
          StopRecording(c.mero);
        }
      }
    }
    SetPlaybackPosition(files, playback);
  }
  if (RecordMovesOn(c.mero)) ReportLogWriteFailure(c, logging, EndWithLineBreak(files, logging));
}

void LevelStartLogging(LogCommandContext c, LoggingState& logging) {
  if (!logging.FileSelected()) return;
  if (c.mero.Item(MenuId::Auto_Init_Log).Checked()) {
    BusyPointer busy(c.ui);
    EnsureCurrentIndex(c, logging, false);
  }
  if (logging.IndexedLevel == c.game.LevelNumber && logging.LogCount > 0)
    SetPlaybackPosition(c.files, logging.CurrentLogStart);
  if (c.mero.Item(MenuId::Auto_Insert).Checked()) NewLog(c, logging);
}

}  // namespace merro
