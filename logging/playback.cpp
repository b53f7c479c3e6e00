// Playing moves from the current log.
#include "logging/playback.h"

#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "logging/log_command_support.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"

namespace merro {

void PlayOneMove(GameContext& program, LoggingState& logging) {
  int& step = program.mero.PlayRunStep;
  if (!program.run.LevelActive || MoveRunning(program.engine) || !logging.FileSelected()) {
    step = 0;
    return;
  }
  FileTable& files = program.files;
  {
    BusyPointer busy(program.ui);
    if (EnsureCurrentIndex(program, logging, true)) {
      step = 0;
      return;
    }
    // A run through the log being recorded would record its own moves after it without end.
    if (step != 0 && program.RecordMoves() &&
        FindMarker(files, logging.CurrentLogStart, 0, true) == 0) {
      AskSuspended(program.ui, program, log_text::kPlayingRecordedLog, Buttons::Ok,
                   Icon::Exclamation, text::kProgramTitle);
      step = 0;
      return;
    }
  }

  const int64_t start = PlaybackPosition(files);
  const PlaybackStep move = ReadNextMove(files);
  switch (move.kind) {
    case PlaybackStep::Kind::Move: {
      program.progress.runReplayed = true;
      // A move that the click sets going remembers its line, for Undo Move to step back to.
      const MoveInLog::Played played{logging.layout, logging.CurrentLogStart, move.line,
                                     PlaybackPosition(files)};
      const size_t before = program.moves.Size();
      program.engine.ClickCell(move.click);
      if (program.moves.Size() == before + 1) program.moves.SetLastPlayed(played);
      return;
    }
    case PlaybackStep::Kind::Faulty: {
      // The pause of the dialog guard ends a run; the run goes on with the next line.
      const int runStep = step;
      AskSuspended(program.ui, program, log_text::kLogError, Buttons::Ok, Icon::Exclamation,
                   log_text::kLogErrorTitle);
      step = runStep;
      program.events().RefreshLogDisplay();
      return;
    }
    case PlaybackStep::Kind::EndOfLog:
      break;
  }

  // The end of the log: silent for a run that has played, a question for a single step.
  const bool firstStep = step == 0 || step == 1;
  step = 0;
  if (firstStep && AskSuspended(program.ui, program, log_text::kNoMovesQuestion, Buttons::YesNo,
                                Icon::Question, log_text::kNoMovesTitle) == Answer::Yes) {
    StartLevel(program);  // puts playback back at the start of the current log
    return;
  }
  // The end of the log is met again by the next attempt.
  if (logging.FileSelected()) SetPlaybackPosition(files, start);
}

void PlayMoves(GameContext& program, LoggingState& logging) {
  int& step = program.mero.PlayRunStep;
  const int level = program.game.LevelNumber;
  // The display shows a run (Stop Playing and the stop button enabled) before its first step.
  step = 1;
  program.events().RefreshLogDisplay();
  step = 0;
  do {
    ++step;
    PlayOneMove(program, logging);
  } while (step != 0 && program.game.LevelNumber == level && program.run.LevelActive);
  step = 0;
  program.events().RefreshLogDisplay();
}

void StopPlaying(MainWindow& mero) { mero.PlayRunStep = 0; }

}  // namespace merro
