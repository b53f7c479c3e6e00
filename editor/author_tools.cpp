// The element names, the cell readout, and mirroring and turning the level on show.
#include "editor/author_tools.h"

#include "editor/author_messages.h"
#include "editor/edit_history.h"
#include "editor/editor_messages.h"
#include "editor/level_edit.h"
#include "game/game_file.h"
#include "game/window_layout.h"

namespace merro {

namespace t = author_text;

std::string ElementName(int c) {
  static const char* const kColourNames[kColours] = {"green", "blue", "yellow", "violet", "brown"};
  // The colour is the distance of the code from the first code of its family, so the codes of a
  // family must run without gaps in the order of kColourNames. The third gate, kFirstGate + 2,
  // gives index 2 and reads "yellow gate". The Is... test ahead of each call keeps the index
  // inside the array.
  const auto coloured = [](int first, int c, const char* element) {
    return std::string(kColourNames[c - first]) + " " + element;
  };
  if (c == code::kEmpty) return t::kFloor;
  if (IsBlock(c)) return coloured(code::kFirstBlock, c, "block");
  if (IsLock(c)) return coloured(code::kFirstLock, c, "lock");
  if (IsGate(c)) return coloured(code::kFirstGate, c, "gate");
  if (IsPasser(c)) return coloured(code::kFirstPasser, c, "passer");
  if (IsChanger(c)) return coloured(code::kFirstChanger, c, "changer");
  switch (c) {
    case 6:
      return t::kSteelWall;
    case 7:
      return t::kBrickWall;
    case 8:
      return t::kGrateWall;
    case code::kArrowUp:
      return t::kUpArrow;
    case code::kArrowRight:
      return t::kRightArrow;
    case code::kArrowDown:
      return t::kDownArrow;
    case code::kArrowLeft:
      return t::kLeftArrow;
    case code::kVerticalPass:
      return t::kVerticalPass;
    case code::kHorizontalPass:
      return t::kHorizontalPass;
    case code::kBackArrow:
      return t::kBackArrow;
    case code::kTimeBonus:
      return t::kTimeBonus;
    case code::kTimePenalty:
      return t::kTimePenalty;
    case code::kBlockEater:
      return t::kBlockEater;
    case code::kWallMaker:
      return t::kWallMaker;
    default:
      // An unnamed code is no error here: the tip stays empty, and the readout ends after its
      // colon.
      return {};
  }
}

std::string PaletteTip(const ToolBox& tool, int x, int y) {
  // Negative pixels are turned away before the division, because integer division rounds toward
  // zero: a pixel just left of the box would otherwise count as column 0 and get that square's
  // tip.
  if (x < 0 || y < 0) return {};
  const int c = tool.CodeAt(x / kCellPixels, y / kCellPixels);
  return c == code::kEmpty ? t::kEraseTip : ElementName(c);
}

std::string CellReadout(const Grid& grid, int x, int y) {
  if (x < 0 || y < 0) return {};
  const int c = x / kCellPixels, r = y / kCellPixels;
  // At is reached only for a cell inside the level, so a pointer beyond the last column or row
  // gives an empty readout.
  if (!grid.Contains(c, r)) return {};
  return std::to_string(c) + ", " + std::to_string(r) + ": " + ElementName(grid.At(c, r));
}

void ShowCellUnderPointer(EditedLevel edited, EditorState& editor, int x, int y) {
  // Only the level being edited is named: a test play or a search leaves the readout empty.
  const bool editing = EditorEditing(edited.game, edited.run);
  editor.window.Cell.SetCaption(editing ? CellReadout(edited.level.grid, x, y) : std::string());
}

void ClearCellReadout(EditorState& editor) { editor.window.Cell.SetCaption({}); }

void PrepareAuthorTools(const GameState& game, EditorState& editor) {
  editor.window.Grid.SetChecked(game.editorGrid);
  ClearCellReadout(editor);
}

void ShowGridCommand(EditedLevel edited, EditorState& editor) {
  // The setting is stored before FollowGrid runs, since FollowGrid is handed the same game state.
  edited.game.editorGrid = editor.window.Grid.Checked();
  FollowGrid(edited.board, edited.game, edited.run, edited.level.grid);
}

void TransformCommand(EditedLevel edited, EditorState& editor, LevelTransform transform) {
  if (!EditorEditing(edited.game, edited.run)) return;
  // A reference into the level on show, so it keeps the old cells until the assignment near the
  // end. The write that takes a failed change back depends on that.
  Grid& grid = edited.level.grid;
  if (!TransformFits(grid, transform)) {
    edited.ui.MessageBox(t::kTurnNeedsSquare, Buttons::Ok, Icon::Information, t::kTurnTitle);
    return;
  }
  const Grid turned = Transformed(grid, transform);
  // A mirror keeps the columns and rows, and a turn gets this far only when the level is square,
  // so the new record is as long as the old one and can be written over it without moving the
  // records behind. The file comes first: the level in memory changes only once the write has
  // succeeded.
  if (WriteLevel(edited.files, kGameHandle, edited.run.LevelPos, turned, edited.game.TimeByte)
          .Failed()) {
    // What part of it went out is taken back as far as the disk lets it.
    WriteLevel(edited.files, kGameHandle, edited.run.LevelPos, grid, edited.game.TimeByte).Ignore();
    ShowWorkingCopyFailure(edited.ui,
                           {edited.files, edited.game.WorkingCopyPath, edited.game.ScratchPath},
                           editor_text::kWriteFailed);
    return;
  }
  grid = turned;
  // The gates are derived from the cells, which have just moved, so they are worked out again
  // before the board is drawn.
  edited.level.gates = GatesOf(grid);
  editor.unsavedChanges = true;
  RedrawBoard(edited.View());
}

}  // namespace merro
