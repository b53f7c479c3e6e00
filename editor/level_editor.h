// The Level Editor's commands around its window: Create New and Edit, the editor's load, moving
// between levels, the test play, placing the chosen tool on the board, the close request and
// the unload that reopens the game.
#pragma once

#include <string>

#include "editor/edited_level.h"
#include "editor/editor_state.h"
#include "editor/level_insert_delete.h"
#include "editor/save_game.h"

namespace merro {

class GameContext;

// Entering and leaving the editor and its test play close and open games, lock the Game menu,
// start levels and tell the subsystems above: they take the whole game flow. The commands on
// the level on show take only its pieces (`EditedLevel`).

// The Game menu's "Create &New...": the editor on a new game of one empty level.
void CreateNewGame(GameContext& program, EditorState& editor, EditorLogging& logging);
// The Game menu's "&Edit...": asks the game's password, then the editor on a copy of the game.
void EditGame(GameContext& program, EditorState& editor, EditorLogging& logging);

// The editor's load, once the working copy is open as handle 1 (a new game: `EditState` is
// NewGame and the copy is empty).
void LoadEditor(GameContext& program, EditorState& editor);

// Loads the record at `LevelPos` of the working copy and shows it with its number, size, time
// and pass code; the previous and next buttons follow.
void ShowCurrentLevel(EditedLevel edited, EditorState& editor);
// `level1`, `total` and `PassC` from the number and count shown and `LevelPos`.
void ShowLevelNumbers(EditedLevel edited, EditorState& editor);

// "<< Previous", "Next  >>", "Go".
void PreviousLevel(EditedLevel edited, EditorState& editor);
void NextLevel(EditedLevel edited, EditorState& editor);
void GoToLevel(EditedLevel edited, EditorState& editor);
// "Play": the test play of the current level.
void PlayLevel(GameContext& program, EditorState& editor);

// "Apply Size", the time box losing the focus, "Clear", "Insert Before", "Insert After",
// "Delete", "Save" and "Save As" on the current level and the working copy.
void ApplySizeCommand(EditedLevel edited, EditorState& editor);
void CommitTimeBox(EditedLevel edited, EditorState& editor);
// Commits the time box when a key went into it since its last commit, before a command that
// takes the editor elsewhere: the time's messages come first and the command then goes on.
void CommitTypedTime(EditedLevel edited, EditorState& editor);
void ClearCommand(EditedLevel edited, EditorState& editor);
void InsertCommand(EditedLevel edited, EditorState& editor, EditorLogging& logging,
                   InsertSide side);
void DeleteCommand(EditedLevel edited, EditorState& editor, EditorLogging& logging);
void SaveEditedGame(EditedLevel edited, EditorState& editor, SaveCommand command);

// The close request: may ask to save; false keeps the editor open.
bool EditorCloseRequest(EditedLevel edited, EditorState& editor, EditorLogging& logging);
// The unload: the working copy goes, the game that was open before is opened again.
void UnloadEditor(GameContext& program, EditorState& editor, EditorLogging& logging);
// "Close", the window's close box and the main window's close: the request, then the unload.
void CloseEditor(GameContext& program, EditorState& editor, EditorLogging& logging);

// The board's mouse while the editor edits: a button pressed (`buttons` is that button) or the
// mouse moved with `buttons` held (1 left, 2 right, 4 middle), at board pixels (x, y). Places
// the chosen tool into the level, on the board and into the working copy.
void PlaceTool(EditedLevel edited, EditorState& editor, int buttons, double x, double y);
// The mouse moved to (x, y) with `buttons` held: places the tool on every cell of the line from
// the stroke's last cell to this one (a stroke starts with PlaceTool).
void PlaceStroke(EditedLevel edited, EditorState& editor, int buttons, double x, double y);

// The editor's and the Tool Box's enabled states and focus follow the game flow's values.
void FollowEditorWindows(EditedLevel edited, EditorState& editor);
// The main window was minimised (true) or restored: the editor and the Tool Box go with it.
void EditorWindowsMinimised(EditedLevel edited, EditorState& editor, bool minimised);

}  // namespace merro
