// The Levels dialog: every level of the open game with its name, whether it is solved, the
// player's best moves and time and the par, and Start on a solved level or the first unsolved.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/player_progress.h"
#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

class GameContext;

struct LevelsDialog final : DialogModel {
  const char* Name() const override { return "Levels"; }

  struct Row {
    int level = 0;
    std::string name;  // empty when the game has no side file for it
    bool solved = false;
    std::optional<int> bestMoves;
    std::optional<int> par;
    std::optional<int> bestSeconds;
    bool startable = false;  // solved, or the first level not solved
  };
  // The columns' headings and a row's texts under them.
  static const std::vector<std::string>& Headings();
  static std::vector<std::string> Cells(const Row& row);

  Control form{"Levels"};
  Control Start{"Start"};
  Control Close{"Close"};
  std::vector<Row> rows;
  int selected = -1;  // the index of the row chosen, -1 for none
  bool started = false;

  // The view's events: a row chosen, Start (or a double click on a startable row), Close.
  void Select(int index);
  void PressStart();
  void PressClose();
};

// Fills the dialog from the open game: its levels, their notes and the player's bests; the
// current level's row selected.
void FillLevelsDialog(const PlayerProgress& progress, const GameState& game, LevelsDialog& dialog);

// The Level menu's Levels command: the running level paused around the dialog, and Start
// starting the chosen level as a correct pass code does.
void LevelsCommand(GameContext& program);

}  // namespace merro
