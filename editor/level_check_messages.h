// The texts of the Level Editor's solvability check and of its replay of the solution.
#pragma once

namespace merro::level_check_text {

inline constexpr char kCheck[] = "Check";  // the button, and the title of what it shows
inline constexpr char kSearching[] = "Searching for a shortest solution of this level...";
inline constexpr char kSolvablePrefix[] = "Solvable in ";
inline constexpr char kOneMove[] = " move";
inline constexpr char kMoves[] = " moves";
inline constexpr char kWatchQuestion[] = "Watch it played?";
inline constexpr char kNotSolvable[] = "Not solvable";
inline constexpr char kNoAnswer[] = "No answer within the limits";

}  // namespace merro::level_check_text
