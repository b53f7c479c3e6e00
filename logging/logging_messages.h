// The texts, titles and questions of solution logging: the log counter, missing logs, faulty
// moves, navigation and deletion of logs, and shifting logs.
#pragma once

#include <string>

namespace merro::text {

// The log counter's texts.
inline constexpr char kLogPrefix[] = " Log:  ";
inline constexpr char kLogNotIndexed[] = " Log:  N/I";
inline constexpr char kLogSeparator[] = " / ";
inline constexpr char kNoLogs[] = " Log:  No Logs";

// A missing log, shown once when the index of a level without logs is built.
inline constexpr char kNoLogTitle[] = "No Log";
inline constexpr char kNoLogBefore[] = "There is no log (L";
inline constexpr char kNoLogInFile[] = ") in the file:";
inline constexpr char kNoLogAdvice[] =
    "Be sure that you click (New Log) in the Game menu before you click (Record Moves).";

inline std::string NoLogText(int level, const std::string& loggingFilePath) {
  return std::string(kNoLogBefore) + std::to_string(level) + kNoLogInFile + "\r" + loggingFilePath +
         "\r" + kNoLogAdvice;
}

// A move line that is not two numbers.
inline constexpr char kLogErrorTitle[] = "Log Error";
inline constexpr char kLogError[] =
    "There is an error in the logging file. This move will be skiped";

// Stepping between the logs of a level.
inline constexpr char kLastLogTitle[] = "Last Log";
inline constexpr char kNoLogBeforeCurrent[] = ") before the current log in the file:";
inline constexpr char kNoLogAfterCurrent[] = ") after the current log in the file:";
inline constexpr char kOnlyOneLog[] =
    "There is only one log for the current level in the current logging file.";
inline constexpr char kLogNumberPrompt[] = "Enter a log number from 1 to ";
inline constexpr char kLogNumberPromptEnd[] = " to go to.";
inline constexpr char kInvalidLogNumber[] =
    "Invalid log number. Make sure the number you enter is between 1 and ";
inline constexpr char kNumbersOnly[] = "Enter numbers only.";

// Delete Log.
inline constexpr char kDeleteLogQuestion[] = "Are You sure you want to delete log ";
inline constexpr char kDeleteLogQuestionEnd[] = " ?";
inline constexpr char kCannotDeleteLog[] =
    "Can not delete the log. An error happened while creating a temporary file.\r"
    "Make sure the path of the logging file is not write protected.";

inline std::string DeleteLogQuestion(int log) {
  return std::string(kDeleteLogQuestion) + std::to_string(log) + kDeleteLogQuestionEnd;
}

// Shift Logs and its Apply button.
inline constexpr char kShiftDisabled[] =
    "Shifting logs is currently disabled for security. You can enable it by seting the (Shift "
    "Enabled) option in the Mero.ini file to 1";
inline constexpr char kShiftWarning[] =
    "Shifting logs is an advanced feature. It is NOT recommended that you use it unless you "
    "know exactly what you are doing. Are you sure you want to shift the logs ?";
inline constexpr char kNothingToShift[] =
    "This logging file does not contain any logs to be shifted !";
inline constexpr char kShiftNotNumbers[] = "Enter only numbers for the (levels from) and shift.";
inline constexpr char kShiftFirstLevelRange[] =
    "For the (levels from), enter values only from 1 to 32600";
inline constexpr char kShiftRangeBefore[] =
    "For this logging file, the (shift)+(levels from) should be MORE than 0, and (shift) should "
    "be LESS than ";
inline constexpr char kShiftRangeAfter[] = ".";
inline constexpr char kShiftNoTempFile[] =
    "Could not create a temporary file for deleting overlaping logs. Make sure the directory of "
    "the logging file is not write protected.";

inline std::string NothingToShiftText(const std::string& loggingFilePath) {
  return loggingFilePath + "\r" + kNothingToShift;
}
inline std::string ShiftRangeText(const std::string& loggingFilePath, int highestLevel) {
  return loggingFilePath + "\r" + kShiftRangeBefore + std::to_string(32601 - highestLevel) +
         kShiftRangeAfter;
}

}  // namespace merro::text
