// Undo and redo of moves, followed in the logging file.
#include "logging/log_undo.h"

#include "game/game_context.h"
#include "game/game_flow_messages.h"
#include "game/move_undo.h"
#include "logging/log_command_support.h"
#include "logging/logging_file.h"
#include "logging/logging_messages.h"

namespace merro {

namespace {

// Whether the move was played from the log that is current now, in the file as it is laid out
// now.
bool PlayedFromCurrentLog(const GameContext& program, const LoggingState& logging,
                          const MoveInLog::Played& played) {
  return played.layout != 0 && played.layout == logging.layout &&
         logging.IndexedLevel == program.game.LevelNumber && logging.LogCount > 0 &&
         logging.CurrentLogStart == played.log && played.end <= logging.KnownLength + 1;
}

// The recorded lines of the move taken back go off the end of the file.
void TakeBackRecordedLines(GameContext& program, LoggingState& logging,
                           const MoveInLog::Recorded& line) {
  const bool recorded = line.stretch != 0;
  if (recorded && line.stretch == logging.moveLinesStretch && line.at >= 1 &&
      line.at <= logging.KnownLength) {
    ReportLogWriteFailure(program, logging, CutLogBackTo(program.files, logging, line.at));
    return;
  }
  StopRecording(program.mero);
  AskSuspended(program.ui, program,
               recorded ? log_text::kUndoNotAtEndOfLog : log_text::kUndoNotRecorded, Buttons::Ok,
               Icon::Exclamation, text::kProgramTitle);
}

}  // namespace

void UndoMoveInLog(GameContext& program, LoggingState& logging) {
  if (!MoveUndoable(program)) return;
  const MoveInLog place = program.moves.Last().log;
  UndoMove(program);
  if (!logging.FileSelected()) return;
  if (program.RecordMoves()) TakeBackRecordedLines(program, logging, place.recorded);
  if (logging.FileSelected() && PlayedFromCurrentLog(program, logging, place.played))
    SetPlaybackPosition(program.files, place.played.at);
  program.events().RefreshLogDisplay();
}

void RedoMoveInLog(GameContext& program, LoggingState& logging) {
  if (!MoveRedoable(program)) return;
  const MoveInLog::Played played = program.moves.Next().log.played;
  const size_t before = program.moves.Size();
  RedoMove(program);
  if (!logging.FileSelected() || program.moves.Size() != before + 1) return;
  if (PlayedFromCurrentLog(program, logging, played)) {
    program.moves.SetLastPlayed(played);
    SetPlaybackPosition(program.files, played.end);
  }
  program.events().RefreshLogDisplay();
}

}  // namespace merro
