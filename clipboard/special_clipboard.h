// The special clipboard's commands: Cut, Copy, Paste and Clear of the Level Editor's level with
// its logs, and the Logs Only commands on the logs of the level played or edited.
#pragma once

#include "clipboard/clipboard_state.h"
#include "logging/logging_state.h"

namespace merro {

class GameContext;

// What the commands need of the Level Editor; the composition root implements it.
class ClipboardEditor {
 public:
  virtual ~ClipboardEditor() = default;
  // The number of the level shown in the editor (`level1`).
  virtual int CurrentLevel() = 0;
  // The editor's unsaved-changes flag.
  virtual void MarkUnsaved() = 0;
  // Paste's resize: the size boxes show columns x rows, the level grid is resized as Apply Size
  // does (without its redraw) and its record in the working copy replaced by one of the new
  // size. False when the working copy could not be rebuilt: the level then keeps its size.
  virtual bool ResizeLevel(int columns, int rows) = 0;
};

// What the commands work on: the program, its clipboard, its logging and its editor.
struct ClipboardContext {
  GameContext& program;
  ClipboardState& clipboard;
  LoggingState& logging;
  ClipboardEditor& editor;
};

// A logging file is selected and Auto Update Logs is checked: the level's logs go with it.
bool LogsFollowEdits(const GameContext& program, const LoggingState& logging);

// The Level menu's commands on the editor's level.
void CopyLevel(ClipboardContext c);
void CutLevel(ClipboardContext c);
void PasteLevel(ClipboardContext c);
void ClearLevel(ClipboardContext c);
// The inside of the editor's level emptied, written into the working copy and drawn.
void ClearLevelCells(ClipboardContext c);

// The Logs Only commands, on `LevelNumber` while a level is active, else the editor's level.
void CutLogs(ClipboardContext c);
void CopyLogs(ClipboardContext c);
void PasteLogs(ClipboardContext c);
void ClearLogs(ClipboardContext c);
void CopyLogsAndKeep(ClipboardContext c);
void PasteLogsAndKeep(ClipboardContext c);

}  // namespace merro
