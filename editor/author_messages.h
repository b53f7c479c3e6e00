// The texts of the editor's author tools: undo and redo, the grid, the cell readout and the
// names of the elements, mirroring and turning, and the Generate dialog.
#pragma once

namespace merro::author_text {

inline constexpr char kUndo[] = "Undo";
inline constexpr char kRedo[] = "Redo";

}  // namespace merro::author_text
