// Opening a game for play from its own file or from a private copy.
#include "game/play_copy.h"

#include <filesystem>

#include "game/game_context.h"
#include "platform/files.h"

namespace merro {

namespace {

// Whether `path` lies in the program directory while the program writes elsewhere.
bool InReadOnlyProgramDir(const GameContext& program, const std::string& path) {
  const GameState& game = program.game;
  if (game.ProgramDir == game.WritableDir) return false;
  std::string programDir = game.ProgramDir;
  while (programDir.size() > 1 && programDir.back() == '/') programDir.pop_back();
  std::error_code error;
  const auto dir = std::filesystem::weakly_canonical(programDir, error);
  if (error) return false;
  const auto file = std::filesystem::weakly_canonical(path, error);
  return !error && file.parent_path() == dir;
}

}  // namespace

std::optional<std::string> OpenGameForPlay(GameContext& program, const std::string& path) {
  std::optional<std::string> error;
  if (!InReadOnlyProgramDir(program, path)) {
    error = program.files.Open(kGameHandle, path);
    if (!error) return std::nullopt;
    program.files.Close(kGameHandle);
  }
  const std::string copy = program.WritableFile(kPlayCopyName);
  if (auto copyError = CopyFile(path, copy)) return error ? error : copyError;
  if (auto openError = program.files.Open(kGameHandle, copy)) return error ? error : openError;
  return std::nullopt;
}

bool PlayingFromCopy(const GameContext& program) {
  return program.files.IsOpen(kGameHandle) &&
         program.files.PathOf(kGameHandle) == program.WritableFile(kPlayCopyName);
}

void DeletePlayCopy(GameContext& program) {
  const std::string copy = program.WritableFile(kPlayCopyName);
  if (program.files.IsOpen(kGameHandle) && program.files.PathOf(kGameHandle) == copy) return;
  DeleteFile(copy).Ignore();  // usually there is none; nothing to report either way
}

}  // namespace merro
