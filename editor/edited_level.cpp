// The editor's pieces of the game flow's state.
#include "editor/edited_level.h"

#include "game/game_context.h"

namespace merro {

EditedLevel::EditedLevel(GameContext& program)
    : files(program.files),
      ui(program.ui),
      level(program.level),
      run(program.run),
      game(program.game),
      mero(program.mero),
      engine(program.engine),
      board(program.board) {}

}  // namespace merro
