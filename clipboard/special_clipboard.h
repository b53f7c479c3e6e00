// The special clipboard's commands: Cut, Copy, Paste and Clear of the Level Editor's level with
// its logs, and the Logs Only commands on the logs of the level played or edited.
#pragma once

#include "clipboard/clipboard_state.h"
#include "editor/edited_level.h"
#include "editor/editor_state.h"
#include "logging/log_command_context.h"
#include "logging/logging_state.h"

namespace merro {

// What the commands work on: the editor's level on show, what the logging commands work
// through, the clipboard, the logging state and the Level Editor.
struct ClipboardContext {
  EditedLevel edited;
  LogCommandContext log;
  ClipboardState& clipboard;
  LoggingState& logging;
  EditorState& editor;
};

// The Level menu's commands on the editor's level.
void CopyLevelCommand(ClipboardContext c);
void CutLevelCommand(ClipboardContext c);
void PasteLevelCommand(ClipboardContext c);
void ClearLevelCommand(ClipboardContext c);
// The inside of the editor's level emptied, written into the working copy and drawn (the
// editor's own Clear, without the logs).
void ClearLevelCells(ClipboardContext c);

// The Logs Only commands, on `LevelNumber` while a level is active, else the editor's level.
void CutLogs(ClipboardContext c);
void CopyLogs(ClipboardContext c);
void PasteLogs(ClipboardContext c);
void ClearLogs(ClipboardContext c);
void CopyLogsAndKeep(ClipboardContext c);
void PasteLogsAndKeep(ClipboardContext c);

}  // namespace merro
