// Saving games: checks in the order the author meets them, then the header and the copy.
#include "editor/save_game.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "editor/editor_messages.h"
#include "editor/single_gate.h"
#include "game/game_file.h"
#include "game/game_state.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "platform/replace_file.h"

namespace merro {

namespace {

bool Fail(SaveState& state) {
  state.saveFailed = true;
  return false;
}

// The write test: a game made read-only is refused by its mode (root could open it for writing
// all the same); else the chosen file is opened for writing as handle 2 (it is created when
// missing) and closed again. A file that the test itself created is removed again, so that a
// save that stops later leaves nothing behind.
bool CanWrite(FileTable& files, const std::string& path) {
  if (WriteProtected(path)) return false;
  const bool existed = FileExists(path);
  const bool opened = !files.Open(kScratchHandle, path);
  files.Close(kScratchHandle);
  if (opened && !existed) DeleteFile(path).Ignore();  // an empty file the test itself made
  return opened;
}

void ShowCannotSave(Ui& ui, const std::string& path, const std::string& reason) {
  std::string text = path + "\r" + editor_text::kCannotSave;
  if (!reason.empty()) text += "\r" + reason;
  ui.MessageBox(text, Buttons::Ok, Icon::Exclamation, editor_text::kProgramTitle);
}

// The save box asks before it replaces a game that is there, as every save box does, and
// before the checks of the name that follow.
std::optional<std::string> AskForName(Ui& ui, const std::string& fileName) {
  return ui.SaveFileDialog(
      FileDialogRequest{{}, kGameFilter, fileName, kHideReadOnly | kOverwritePrompt});
}

void ShowReserved(Ui& ui) {
  ui.MessageBox(editor_text::kReservedName, Buttons::Ok, Icon::Exclamation,
                editor_text::kProgramTitle);
}

bool IsReserved(const WorkingCopyFiles& copy, const std::string& path) {
  return IsReservedName(path, copy.WorkingCopyPath, copy.ScratchPath);
}

// The chosen file name: Save asks only for a game without a name and ends on a reserved one;
// Save As always asks and asks again after a reserved one. Nothing when the save ends.
std::optional<std::string> ChooseTarget(Ui& ui, const WorkingCopyFiles& copy, SaveCommand command,
                                        const SaveState& state) {
  if (command == SaveCommand::Save) {
    std::optional<std::string> path = state.GamePath;
    if (!state.named) path = AskForName(ui, state.GamePath);
    if (path && IsReserved(copy, *path)) {
      ShowReserved(ui);
      return std::nullopt;
    }
    return path;
  }
  for (;;) {
    std::optional<std::string> path = AskForName(ui, state.GamePath);
    if (!path || !IsReserved(copy, *path)) return path;
    ShowReserved(ui);
  }
}

// Writes the scrambled password into the working copy and copies it over `path`; the reason
// when that fails. The working copy is open as handle 1 again afterwards.
Failure WriteGame(WorkingCopyFiles& copy, const std::string& password, int levelCount,
                  const std::string& path) {
  const std::string scrambled = ScramblePassword(copy.files, levelCount, password, true);
  copy.files.Close(kGameHandle);
  Failure error;
  {
    FileTable header;
    error = header.Open(kGameHandle, copy.WorkingCopyPath);
    const std::vector<uint8_t> bytes(scrambled.begin(), scrambled.end());
    if (!error && header.Write(kGameHandle, 1, bytes).Failed())
      error = std::string(editor_text::kWriteFailed);
  }
  if (!error) {
    RemoveStaleReplacements(path);  // what a save that was killed left beside the game
    Replacement game(path, ReplaceOptions{.observer = copy.writeObserver});
    const int source = ::open(copy.WorkingCopyPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
      error = SystemReason(errno);
    } else {
      const std::vector<FilePiece> whole = {FilePiece{1, ::lseek(source, 0, SEEK_END), {}}};
      if (game.AppendPieces(source, whole) || game.Commit()) error = game.Reason();
      ::close(source);
    }
  }
  if (auto reopen = copy.files.Open(kGameHandle, copy.WorkingCopyPath); reopen && !error)
    error = reopen;
  return error;
}

}  // namespace

bool SaveGame(Ui& ui, WorkingCopyFiles& copy, SaveCommand command, const SaveInputs& inputs,
              SaveState& state) {
  if (static_cast<int>(inputs.password.size()) != kPasswordLength) {
    ui.MessageBox(editor_text::kBadPassword + std::string(" ") + std::to_string(kPasswordLength) +
                      editor_text::kBadPasswordEnd,
                  Buttons::Ok, Icon::Critical, editor_text::kBadPasswordTitle);
    return Fail(state);
  }
  if (CheckSingleGates(ui, inputs.grid, std::to_string(inputs.levelNumber), GateCheckFor::Save))
    return Fail(state);

  // The dialog's file name stays as it was unless the save completes.
  const std::optional<std::string> path = ChooseTarget(ui, copy, command, state);
  if (!path) return Fail(state);
  if (!CanWrite(copy.files, *path)) {
    ShowCannotSave(ui, *path, {});
    return Fail(state);
  }

  BusyPointer busy(ui);
  if (auto error = WriteGame(copy, inputs.password, inputs.levelCount, *path)) {
    ShowCannotSave(ui, *path, *error);
    return Fail(state);
  }
  state.GamePath = *path;
  state.named = true;
  state.saveFailed = false;
  state.caption = editor_text::kEditorCaption + FileTitle(*path) + editor_text::kEditorCaptionEnd;
  if (*path == inputs.EditedGamePath) state.reopenAtFirstLevel = true;
  state.unsavedChanges = false;
  return true;
}

}  // namespace merro
