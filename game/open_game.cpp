// Opening games for play: Open, Open And Start, and the path helpers of the captions.
#include "game/open_game.h"

#include <filesystem>
#include <optional>

#include "game/game_context.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/level_run.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

// Whether `path` lies in the program directory while the program writes elsewhere.
bool InReadOnlyProgramDir(const GameState& game, const std::string& path) {
  if (game.ProgramDir == game.WritableDir) return false;
  std::string programDir = game.ProgramDir;
  while (programDir.size() > 1 && programDir.back() == '/') programDir.pop_back();
  std::error_code error;
  const auto dir = std::filesystem::weakly_canonical(programDir, error);
  if (error) return false;
  const auto file = std::filesystem::weakly_canonical(path, error);
  return !error && file.parent_path() == dir;
}

// What a failed open puts back.
struct PreviousGame {
  std::string path;
  int levelCount = 0;
};

// The file to open: asked for, or the one the start-up chose. Nothing when the dialog was
// cancelled; `flagsToRestore` is set when the dialog's flags must be given back.
std::optional<std::string> ChooseFile(GameContext& program, std::optional<int>& flagsToRestore) {
  GameState& game = program.game;
  switch (game.StartupOpen) {
    case StartupOpenValue::CommandLineGame:
      game.StartupOpen = StartupOpenValue::Nothing;
      return game.CommandLineGame;
    case StartupOpenValue::DefaultGame:
      game.StartupOpen = StartupOpenValue::Nothing;
      return program.DataFile("Game.zot");
    case StartupOpenValue::Nothing:
      break;
  }
  flagsToRestore = game.dialogFlags;
  game.dialogFlags |= kFileMustExist;
  const FileDialogRequest request{game.dialogTitle, kGameFilter, game.GamePath, game.dialogFlags};
  return program.ui.OpenFileDialog(request);
}

// After a failure: the previous game, if there was one, on handle 1 again.
void ReopenPrevious(GameContext& program, const PreviousGame& previous) {
  GameState& game = program.game;
  if (!game.GameOpen) return;
  game.GamePath = previous.path;
  game.LevelCount = previous.levelCount;
  // Opening creates a missing file: a game removed meanwhile must not come back as an empty one.
  if (!FileExists(game.GamePath) || OpenGameForPlay(program.files, program.game, game.GamePath))
    ShowNoGame(program.game, program.mero);
}

void ShowGameOpened(GameContext& program, int levelCount) {
  GameState& game = program.game;
  game.LevelCount = levelCount;
  program.mero.window.SetCaption(text::kCaptionPrefix + FileTitle(game.GamePath) +
                                 text::kCaptionSuffix);
  game.GameOpen = true;
  // What a save of this game that was killed left beside it goes now.
  RemoveStaleReplacements(game.GamePath);
  program.run.LevelPos = kFirstLevelPos;
  game.LevelNumber = 1;
  LoadPlayerProgress(program.progress, program.files, kGameHandle, game.GamePath);
  program.mero.Item(MenuId::editt).SetEnabled(true);
  program.mero.Item(MenuId::restart).SetEnabled(true);
  program.mero.passCodePermitted = true;
  program.events().RefreshLogDisplay();
  // The logs of the selected logging file belong to the game that was open before.
  program.events().GameChanging();
}

// The checks and the opening itself; true when the game is open.
bool OpenChosenFile(GameContext& program, const std::string& file, const PreviousGame& previous) {
  GameState& game = program.game;
  Ui& ui = program.ui;
  if (IsReservedName(file, game.WorkingCopyPath, game.ScratchPath)) {
    ui.MessageBox(file + "\r" + text::kReservedFile, Buttons::Ok, Icon::Exclamation,
                  text::kProgramTitle);
    game.GamePath = previous.path;
    return false;
  }

  program.files.Close(kGameHandle);
  // Only a file that is plainly not there is reported as missing; any other trouble shows when
  // the file is opened.
  if (FileMissing(file)) {
    ui.MessageBox(file + "\r" + text::kMissingFile, Buttons::Ok, Icon::Exclamation,
                  text::kMissingFileTitle);
    ReopenPrevious(program, previous);
    return false;
  }

  if (auto error = OpenGameForPlay(program.files, program.game, file)) {
    ui.MessageBox(std::string(text::kErrorOccurred) + "\r" + *error + "\r\r" + text::kNotWritable,
                  Buttons::Ok, Icon::Critical, text::kProgramTitle);
    program.files.Close(kGameHandle);
    ReopenPrevious(program, previous);
    return false;
  }

  const int count = CountLevels(program.files, kGameHandle);
  if (count == -1 || program.files.Length(kGameHandle) < kMinGameFileLength) {
    ui.MessageBox(text::kDamagedFile, Buttons::Ok, Icon::Critical, text::kDamagedFileTitle);
    program.files.Close(kGameHandle);
    ReopenPrevious(program, previous);
    return false;
  }

  ShowGameOpened(program, count);
  return true;
}

}  // namespace

Failure OpenGameForPlay(FileTable& files, const GameState& game, const std::string& path) {
  if (InReadOnlyProgramDir(game, path)) return files.OpenForReading(kGameHandle, path);
  // Read and write where the system allows it, so that the loading of a level can take off
  // the visit marks an older version of the program left in the file.
  auto error = files.Open(kGameHandle, path);
  if (!error) return std::nullopt;
  files.Close(kGameHandle);
  if (!files.OpenForReading(kGameHandle, path)) return std::nullopt;
  files.Close(kGameHandle);
  return error;
}

void ShowNoGame(GameState& game, MainWindow& mero) {
  game.GameOpen = false;
  mero.window.SetCaption(text::kProgramTitle);
  mero.Item(MenuId::editt).SetEnabled(false);
  mero.Item(MenuId::restart).SetEnabled(false);
  mero.passCodePermitted = false;
}

void OpenGame(GameContext& program) {
  GameState& game = program.game;
  game.dialogFlags |= kHideReadOnly;
  const PreviousGame previous{game.GamePath, game.LevelCount};

  std::optional<int> flagsToRestore;
  if (const auto file = ChooseFile(program, flagsToRestore)) {
    // The dialog's current file name is the open game's path; failures put the old one back.
    game.GamePath = *file;
    if (OpenChosenFile(program, *file, previous) && game.OpenAndStart) StartLevel(program);
  }

  if (flagsToRestore) game.dialogFlags = *flagsToRestore;
  program.events().RefreshLogDisplay();
}

void OpenAndStartGame(GameContext& program) {
  GameState& game = program.game;
  game.OpenAndStart = true;
  game.dialogTitle = text::kOpenAndStartTitle;
  OpenGame(program);
  game.dialogTitle.clear();
  game.OpenAndStart = false;
}

std::string FileTitle(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind(kPathSeparator);
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace merro
