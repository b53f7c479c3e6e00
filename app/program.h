// The program: the composition root that owns every subsystem's state, plugs the subsystems
// into the game flow's events and runs the menu commands.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "clipboard/clipboard_state.h"
#include "clipboard/special_clipboard.h"
#include "editor/editor_state.h"
#include "editor/generate_dialog.h"
#include "editor/level_check.h"
#include "editor/random_dialog.h"
#include "game/game_context.h"
#include "game/hint.h"
#include "game/menu_rules.h"
#include "logging/logging_state.h"
#include "platform/random.h"

namespace merro {

class Program final : public GameContext,
                      public GameEvents,
                      public EditorLogging,
                      public LevelLogs,
                      public RandomLevelLogs {
 public:
  Program(const Platform& platform, std::string programDir, std::string writableDir = {});
  ~Program() override;

  LoggingState logging;
  HintState hint;
  LevelCheckState levelCheck;
  EditorState editor;
  // The program's random numbers, seeded from the clock, and the Random dialog that draws
  // them, kept between uses.
  SystemRandom random;
  std::unique_ptr<RandomDialog> randomDialog;
  std::unique_ptr<GenerateDialog> generateDialog;
  ClipboardState clipboard;

  // The special clipboard's commands work on these.
  ClipboardContext Clipboard() { return {*this, *this, clipboard, logging, editor}; }

  // The Random command of the editor's "Random" button and the Level menu's "&Random...".
  void RunRandom();
  // The editor's "Generate..." button.
  void RunGenerate();
  // An event of the Level Editor window.
  void EditorEventArrived(EditorEvent event);
  // Runs `edit` on the editor's level as one step of its history.
  void AsEditStep(const std::function<void()>& edit);
  // Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z): the moves of a level on the board (a test play
  // included), else the edits of the editor's level.
  void UndoCommand();
  void RedoCommand();
  // A key of the editor's (Page Up: "<< Previous", Page Down: "Next  >>", Ctrl+Shift+S: "Save
  // As"): the event of its button while the button and the window are enabled.
  void EditorKey(EditorEvent event);

  // A menu command by the name of its item ("Open", "restart", "s20(4)"…); false when unknown.
  bool RunCommand(const std::string& name);
  // A top menu is being opened: hide the start hint, then compute the enabled states.
  void MenuOpened(const std::string& menu);
  // The board's mouse, in board pixels: a button pressed, the mouse moved with a button down,
  // a click (a left press and release over the board, at the place of the press). `button` is
  // 1 left, 2 right; `shift` the state of the shift keys.
  void BoardPress(int button, int shift, int x, int y);
  void BoardMove(int button, int shift, int x, int y);
  // A mouse button released over the board or after a press on it.
  void BoardRelease(int button);
  void BoardClick();
  // A key of keyboard play on the board; false when it is not the board's (no level is played).
  // A key that clicks goes the way of a mouse click at the cursor.
  bool BoardKeyPressed(BoardKey key, bool shift);
  // Where the board's mouse was pressed or moved last, board pixels: a click clicks there.
  int BoardPressX() const { return pressX_; }
  int BoardPressY() const { return pressY_; }

  // The facts the menu rules are made of, as they are now.
  MenuFacts Facts() const;

  // The game flow's events.
  MoveInLog WriteMoveLine(Click click) override;
  void LevelStarting() override;
  void GameChanging() override;
  void RefreshLogDisplay() override;
  void ResetLogging() override;
  void ShuttingDown() override;
  void EditorWindowsChanged() override;
  void MainWindowMinimised(bool minimised) override;
  void CloseEditor() override;

  // The editor's calls into logging.
  LevelLogs* FollowingLogs() override;
  bool BackupHeld() override;
  void RestoreLoggingFile() override;
  void CloseLoggingFile() override;
  void OfferLoggingFileForEdit() override;

  // The logs that follow the editor's edits (Insert, Delete, Random).
  void RenumberLogs(int first, int shift) override;
  bool DeleteLevelLogs(int level) override;
  bool LogsFollowEdits() override;
  bool CurrentLevelHasLogs() override;
  bool DeleteCurrentLevelLogs() override;

 private:
  class RandomHost;
  void InstallEditor();
  std::unique_ptr<RandomHost> randomHost_;
  int pressX_ = 0, pressY_ = 0;
};

}  // namespace merro
