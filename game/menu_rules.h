// The enabled states of the Game, Level and Options menus as functions of the program's facts.
#pragma once

#include <string>

#include "engine/engine.h"

namespace merro {

class MainWindow;

// Everything the rules are made of, gathered by the program from its subsystems.
struct MenuFacts {
  MoveState move = MoveState::Idle;
  bool levelActive = false;
  bool editorOpen = false;
  bool gameOpen = false;
  bool paused = false;
  bool pausePermitted = false;     // Pause's permission
  bool passCodePermitted = false;  // Pass Code's permission
  int playRunStep = 0;             // the step count of a Play Moves run; 0 when none runs
  // Logging.
  bool loggingFile = false;
  bool backupHeld = false;
  bool notIndexed = false;  // the log index belongs to another level than the current one
  int logCount = 0;
  int currentLog = 0;
  bool autoInitLogKey = false;
  bool autoUpdateLogsKey = false;
  // The special clipboard.
  bool clipboardHoldsLevel = false;
  // The Level Editor's history of the level on show.
  bool editUndoable = false;
  bool editRedoable = false;
  bool moveUndoable = false;  // MoveUndoable: a level is played between moves, a move to undo
  bool moveRedoable = false;

  bool NoMove() const { return move == MoveState::Idle || move == MoveState::CutOff; }
};

void ApplyGameMenuRules(MainWindow& mero, const MenuFacts& facts);
void ApplyLevelMenuRules(MainWindow& mero, const MenuFacts& facts);
void ApplyOptionsMenuRules(MainWindow& mero, const MenuFacts& facts);
// Opening a top menu: hides the start hint and applies that menu's rules (Help has none).
void ApplyMenuRules(MainWindow& mero, const MenuFacts& facts, const std::string& menu);

}  // namespace merro
