// The editor's author tools around the board: the names of the elements (the cell readout and
// the Tool Box's tips), the readout of the cell under the pointer, and mirroring and turning
// the level as an edit.
#pragma once

#include <string>

#include "editor/edited_level.h"
#include "editor/editor_state.h"
#include "editor/level_transform.h"

namespace merro {

// The name of the element of a cell code: "green gate", "brick wall", "floor" for 0; empty for
// a code with no element.
std::string ElementName(int code);

// The tip of the Tool Box's square at palette pixel (x, y): its element's name, or that the
// square erases.
std::string PaletteTip(const ToolBox& tool, int x, int y);

// The readout of the board pixel (x, y) of the level on show: "12, 7: green gate", or empty
// outside the level.
std::string CellReadout(const Grid& grid, int x, int y);
// The pointer moved over the board while the editor edits (or left it: the readout empties).
void ShowCellUnderPointer(EditedLevel edited, EditorState& editor, int x, int y);
void ClearCellReadout(EditorState& editor);

// The editor's load: "Grid" as the settings left it, no readout.
void PrepareAuthorTools(const GameState& game, EditorState& editor);
// "Grid" clicked (its new state in the control): the lines follow, and the setting.
void ShowGridCommand(EditedLevel edited, EditorState& editor);

// Mirrors or turns the inside of the level on show, writes its record into the working copy
// and redraws it. A quarter turn of a level that is not square is refused with a message.
void TransformCommand(EditedLevel edited, EditorState& editor, LevelTransform transform);

}  // namespace merro
