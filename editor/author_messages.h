// The texts of the editor's author tools: undo and redo, the grid, the cell readout and the
// names of the elements, mirroring and turning, and the Generate dialog.
#pragma once

namespace merro::author_text {

inline constexpr char kUndo[] = "Undo";
inline constexpr char kRedo[] = "Redo";

// The names of the elements, in the cell readout and the Tool Box's tips; coloured elements are
// named "green gate", "blue block" and so on.
inline constexpr char kFloor[] = "floor";
inline constexpr char kSteelWall[] = "steel wall";
inline constexpr char kBrickWall[] = "brick wall";
inline constexpr char kGrateWall[] = "grate wall";
inline constexpr char kUpArrow[] = "up arrow";
inline constexpr char kRightArrow[] = "right arrow";
inline constexpr char kDownArrow[] = "down arrow";
inline constexpr char kLeftArrow[] = "left arrow";
inline constexpr char kVerticalPass[] = "vertical pass arrow";
inline constexpr char kHorizontalPass[] = "horizontal pass arrow";
inline constexpr char kBackArrow[] = "back arrow";
inline constexpr char kTimeBonus[] = "time bonus";
inline constexpr char kTimePenalty[] = "time penalty";
inline constexpr char kBlockEater[] = "block eater";
inline constexpr char kWallMaker[] = "wall maker";
inline constexpr char kEraseTip[] = "erase (floor)";

// Mirroring and turning, and the grid.
inline constexpr char kMirrorLeftRight[] = "Flip \u2194";
inline constexpr char kMirrorTopBottom[] = "Flip \u2195";
inline constexpr char kQuarterTurn[] = "Turn \u21BB";
inline constexpr char kTurnNeedsSquare[] =
    "Only a square level can be turned. Mirror it, or give it as many rows as columns first.";
inline constexpr char kTurnTitle[] = "Turn";
inline constexpr char kGrid[] = "Grid";

// Generate.
inline constexpr char kGenerate[] = "Generate...";
inline constexpr char kGenerateCaption[] = "Generate";
inline constexpr char kMovesLabel[] = "At least";
inline constexpr char kMovesUnit[] = "moves";
inline constexpr char kInitialMoves[] = "6";
inline constexpr char kTimeLabel[] = "Search for";
inline constexpr char kTimeUnit[] = "seconds";
inline constexpr char kInitialSeconds[] = "20";
inline constexpr char kStart[] = "Start";
inline constexpr char kStop[] = "Stop";
inline constexpr char kTriesPrefix[] = "Tries: ";
inline constexpr char kBestPrefix[] = "Best: ";
inline constexpr char kBestNone[] = "none yet";
inline constexpr char kBestNoneFound[] = "none found";
inline constexpr char kMovesSuffix[] = " moves";
inline constexpr char kOneMoveSuffix[] = " move";

}  // namespace merro::author_text
