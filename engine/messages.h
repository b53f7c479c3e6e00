// The engine's texts, titles and wave files, in one place.
#pragma once

namespace merro::text {

inline constexpr char kStuckQuestion[] = "The block is stuck in a cycle. Do you want to restart ?";
inline constexpr char kStuckTitle[] = "Stuck";

inline constexpr char kBadSpeed[] = "Enter numbers only";
inline constexpr char kBadSpeedTitle[] = "Bad speed";
inline constexpr char kSpeedLimits[] = "Speed should be between -4294915 up to 50";
inline constexpr char kSpeedLimitsTitle[] = "Speed limits";

}  // namespace merro::text

namespace merro::wave {

inline constexpr char kMetal[] = "Metal1.wav";   // an arrow sends a block on, or it is turned back
inline constexpr char kGate[] = "gate2.wav";     // a gate jump
inline constexpr char kChanger[] = "gate4.wav";  // a changer recolours a block
inline constexpr char kTimeBonus[] = "timeinc2.wav";
inline constexpr char kTimePenalty[] = "timedec1.wav";
inline constexpr char kWallMaker[] = "const1.wav";
inline constexpr char kZot[] = "zot1.wav";       // blocks, locks and eaten blocks vanishing
inline constexpr char kBump[] = "japablk2.wav";  // a block comes to rest against an obstacle
inline constexpr char kRefusal[] = "non.wav";    // a click that cannot be used

}  // namespace merro::wave
