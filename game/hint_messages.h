// The texts and captions of the Hint command and of the Searching dialog.
#pragma once

namespace merro::hint_text {

inline constexpr char kHintTitle[] = "Hint";
inline constexpr char kSearching[] = "Searching for the shortest way to the end...";
inline constexpr char kPositionsSeen[] = "Positions seen: ";
inline constexpr char kDepthReached[] = "Depth reached: ";
inline constexpr char kTimeSpent[] = "Time spent: ";
inline constexpr char kSeconds[] = " s";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kClose[] = "Close";
// The search plays a timed level as if it had no limit.
inline constexpr char kClockNote[] = "The level clock is not taken into account.";

// The results.
inline constexpr char kMovesLeftPrefix[] = "Move the marked block the way the arrow points: ";
inline constexpr char kOneMoveLeft[] = "1 move to the end from here.";
inline constexpr char kMovesLeftSuffix[] = " moves to the end from here.";
inline constexpr char kNoSolution[] =
    "There is no solution from here.\rDo you want to restart the level?";
inline constexpr char kNoAnswer[] = "No answer within the limits.";

}  // namespace merro::hint_text
