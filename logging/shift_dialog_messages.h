// The captions of the Shift dialog.
#pragma once

namespace merro::shift_text {

// Fixed texts that the ShiftDialog constructor hands to its form, labels and buttons; the two
// input boxes get none and start empty.
inline constexpr char kCaption[] = "Shift Logs";
inline constexpr char kLabel1[] =
    "Enter the first level and shift. (If the shift is negative, overlaping old logs will be "
    "deleted).";
inline constexpr char kLabel2[] = "Levels From :";
inline constexpr char kLabel3[] = "Shift :";
inline constexpr char kApply[] = "Apply";
inline constexpr char kClose[] = "Close";

}  // namespace merro::shift_text
