// The texts that solution logging shows.
#pragma once

namespace merro::log_text {

// The log counter's texts.
inline constexpr char kLogPrefix[] = " Log:  ";
inline constexpr char kLogNotIndexed[] = " Log:  N/I";
inline constexpr char kLogSeparator[] = " / ";
inline constexpr char kNoLogs[] = " Log:  No Logs";

}  // namespace merro::log_text
