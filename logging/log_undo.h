// Undo Move and Redo Move with a logging file selected: while recording, the move's lines taken
// off the end of the file and written again; after playing from a log, the playback position
// stepped back to the move's line and on past it again.
#pragma once

#include "logging/logging_state.h"

namespace merro {

class GameContext;

// Undo Move. While Record Moves is on, the move's lines go off the end of the file in one
// truncation, so that the log plays back to the board shown; where they are not the file's
// last lines any more (or the move was not recorded), recording switches off with a message
// that says why. A move played from the current log puts the playback position back at its
// line, so that the next Play One Move plays it again.
void UndoMoveInLog(GameContext& program, LoggingState& logging);
// Redo Move. The move played again is recorded as any move is; one that was played from the
// current log puts the playback position past its line again.
void RedoMoveInLog(GameContext& program, LoggingState& logging);

}  // namespace merro
