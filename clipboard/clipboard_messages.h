// The texts that the special clipboard's commands show.
#pragma once

#include <string>

namespace merro::clipboard_text {

// Title and text of one message: the title names the state in a word, the text explains it.
inline constexpr char kEmptyTitle[] = "Empty";
inline constexpr char kNoLevel[] = "The special clipboard does not contain a level";

inline constexpr char kDifferentSizesTitle[] = "Deferent Sizes";
// The one message whose line break is a line feed.
inline constexpr char kDifferentSizes[] =
    "The size of the special clip board level is different from the size of this level.\n"
    "Do you want to resize this level to fit it ?";

// The break before the question is a carriage return, unlike the line feed in the size message
// above. The copy has already been made when this is asked, so the question concerns only the
// cutting.
inline constexpr char kCutNoTempFile[] =
    "The level and it's logs are copied, but a temporary file for deleting logs can not be "
    "created. Make sure the directory of the logging file is not write protected.\r"
    "Do you want to continue cuting the level without deleting it's logs ?";
inline constexpr char kClearNoTempFile[] =
    "Could not create a temporary file for deleting logs. Make sure the directory of the "
    "logging file is not write protected.\r"
    "Do you want to continue clearing the level without it's logs ?";
// States the problem and ends in a line break without asking anything; the two texts that follow
// hold the questions, one for pasting a level with its logs and one for logs alone.
inline constexpr char kPasteNoTempFileBefore[] =
    "Could not create a temporary file for deleting current logs before pasting. Make sure the "
    "directory of the logging file is not write protected.\r";
inline constexpr char kPasteLevelNoTempFile[] =
    "Do you want to continue pasting the level (and it's logs) without deleting the current "
    "logs ?";
inline constexpr char kPasteLogsNoTempFile[] =
    "Do you want to continue pasting the logs without deleting the current logs ?";

// The two halves enclose a level number. The space that ends this one and the space that begins
// the next keep the number apart from the words.
inline constexpr char kCutLogsBefore[] = "The logs of level ";
inline constexpr char kCutLogsAfter[] =
    " are copied, but a temporary file for deleting the logs can not be created. Make sure the "
    "directory of the logging file is not write protected.";
// Unlike the texts for cutting and clearing a level, this one offers no choice to continue.
inline constexpr char kClearLogsNoTempFile[] =
    "A temporary file for deleting the logs can not be created. Make sure the directory of the "
    "logging file is not write protected.";

// For level 12 the text begins "The logs of level 12 are copied". The number is inserted as given,
// without a range check.
inline std::string CutLogsNoTempFile(int level) {
  return kCutLogsBefore + std::to_string(level) + kCutLogsAfter;
}

}  // namespace merro::clipboard_text
