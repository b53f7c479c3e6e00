// The texts that solution logging shows: the log counter, missing logs, faulty moves, stepping
// between and deleting logs, and shifting logs.
#pragma once

#include <string>

namespace merro::log_text {

// The log counter's texts.
inline constexpr char kLogPrefix[] = " Log:  ";
inline constexpr char kLogNotIndexed[] = " Log:  N/I";
inline constexpr char kLogSeparator[] = " / ";
inline constexpr char kNoLogs[] = " Log:  No Logs";

// A missing log, shown once when the index of a level without logs is built.
inline constexpr char kNoLogTitle[] = "No Log";
// Ends inside an open bracket, so the level number must follow directly and the next piece must
// begin with the closing bracket, as kNoLogInFile, kNoLogBeforeCurrent and kNoLogAfterCurrent do.
// NoLogText and LastLogText both start with it, so a change here shows in both.
inline constexpr char kNoLogBefore[] = "There is no log (L";
inline constexpr char kNoLogInFile[] = ") in the file:";
inline constexpr char kNoLogAdvice[] =
    "Be sure that you click (New Log) in the Game menu before you click (Record Moves).";

// Joins the pieces into three lines parted by carriage returns: the sentence, the path, the
// advice. Level 7 gives "There is no log (L7) in the file:" as the first line. The pieces hold no
// line breaks of their own, so these have to be added here.
inline std::string NoLogText(int level, const std::string& loggingFilePath) {
  return std::string(kNoLogBefore) + std::to_string(level) + kNoLogInFile + "\r" + loggingFilePath +
         "\r" + kNoLogAdvice;
}

// A move line that is not two numbers.
inline constexpr char kLogErrorTitle[] = "Log Error";
// PlayOneMove shows this for a faulty line and then puts the run's step counter back, so a run
// under way goes on after the message instead of ending.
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
// Has no end of its own: InvalidLogNumberText adds the highest number and the full stop.
inline constexpr char kInvalidLogNumber[] =
    "Invalid log number. Make sure the number you enter is between 1 and ";
inline constexpr char kNumbersOnly[] = "Enter numbers only.";

// Delete Log.
inline constexpr char kDeleteLogQuestion[] = "Are You sure you want to delete log ";
inline constexpr char kDeleteLogQuestionEnd[] = " ?";
inline constexpr char kCannotDeleteLog[] =
    "Can not delete the log. An error happened while creating a temporary file.\r"
    "Make sure the path of the logging file is not write protected.";

// Takes the number of a log, not a level, so there is no "(L" in the text: 3 gives "Are You sure
// you want to delete log 3 ?".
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
// The 32600 here and the 32601 in ShiftRangeText stand for the same highest level and must change
// together.
inline constexpr char kShiftFirstLevelRange[] =
    "For the (levels from), enter values only from 1 to 32600";
// The shift may be negative as long as the first level stays above 0: from level 10, a shift of -9
// reaches level 1, while -10 would reach 0 and is outside the range.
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
// The bound shown is exclusive and depends on the highest level passed in. With highestLevel 100
// the text says LESS than 32501, so the largest shift is 32500, which takes level 100 to 32600.
// With highestLevel 32600 the bound is 1, which leaves no upward shift.
inline std::string ShiftRangeText(const std::string& loggingFilePath, int highestLevel) {
  return loggingFilePath + "\r" + kShiftRangeBefore + std::to_string(32601 - highestLevel) +
         kShiftRangeAfter;
}

// Select, Close and Restore Logging File, and the logging options.
inline constexpr char kLogFilter[] = "Solution Logging File (*.log)|*.log|All Files (*.*)|*.*";
inline constexpr char kSelectLogTitle[] = "Select Logging File";
// RefusalOf puts the chosen path and a carriage return in front. The refusal is decided before
// anything is closed, so the logging file selected until then stays selected and recording goes
// on.
inline constexpr char kLogIsTempFile[] =
    "This file is a temporary file used by Merro Zot. You can not select it.";
// Must itself be written in lower case, because IsUninstallFile lowers only the chosen name; a
// capital here would never match. Only the part after the last path separator is compared, so the
// name is refused in every directory.
inline constexpr char kUninstallFileName[] = "vu4doza.log";  // compared in lower case
inline constexpr char kLogIsUninstallFile[] =
    "This file is the uninstallation file of Merro Zot. It is not a logging file. You can not "
    "select it.";
// Asked by RestoreLoggingFileCommand only; RestoreLoggingFile acts without a question. A
// successful restore keeps the backup, so a later one goes back to the same state.
inline constexpr char kRestoreQuestion[] =
    "Are you sure you want to restore (Undo Chagnes) to the logging file.\r\r"
    "Note: This will undo all changes done since you selected the logging file.";
// Restore could not copy the backup beside the logging file; the file stays as it is.
inline constexpr char kNoTempFileText[] =
    "No temporary file could be made in the directory of the logging file.";
// Shared by Auto Initialize Logs and Auto Update Logs. It comes up only when a checked option is
// about to be unchecked, and any answer but Yes leaves the check mark on.
inline constexpr char kUncheckQuestion[] =
    "Unchecking this option is NOT recomended. Are you sure you want to uncheck it ?";
inline constexpr char kSelectForEditQuestion[] =
    "If you have created a logging file for this game, you should select the logging file such "
    "that it is updated to the changes you make in the game. Select your logging file even if "
    "you are not going to record any new logs. Do you want to select a logging file ?";

// A write to the logging file that failed, or found the file changed behind the program's back.
inline constexpr char kLogChangedBehind[] =
    "the file was changed or replaced by another program while Merro Zot held it";
inline constexpr char kLogWriteFailedBefore[] = "Merro Zot could not write to the logging file:";
inline constexpr char kLogWriteFailedAfter[] =
    "Recording is switched off. The file ends as it did before this write.";
inline constexpr char kLogChangedBefore[] =
    "The logging file was changed or replaced by another program while it was selected:";
inline constexpr char kLogChangedAfter[] =
    "Merro Zot has closed it and left it as it is, and records nothing more into it. Select it "
    "again to go on.";

// New Log and Record Moves.
inline constexpr char kTooManyLogs[] =
    "Can not add more than 32750 logs (for a level) in a logging file. This is the maximum.";
// Starts in lower case because NoLogAtEndQuestion puts the caller's tag in front of it.
inline constexpr char kNoLogAtEndBefore[] = "log (L";
inline constexpr char kNoLogAtEndAfter[] =
    ") found at the end of the current logging file. Remember that recording always writes at "
    "the end of the logging file, not at the current playing position. Also, a new log is "
    "always added to the end of the logging file.\r"
    "Do you want to add a new log ?\r\r"
    "Yes: add a new log and start recording.\r"
    "No: cancel recording.";

// No space is added after the tag, so it must bring its own. Level 5 gives the tag followed by
// "log (L5) found at the end of the current logging file."
inline std::string NoLogAtEndQuestion(const std::string& tag, int level) {
  return tag + kNoLogAtEndBefore + std::to_string(level) + kNoLogAtEndAfter;
}

// Undo Move while recording, when the log can no longer follow the board.
inline constexpr char kUndoNotAtEndOfLog[] =
    "The move was taken back, but its lines are no longer the last lines of the logging file, "
    "so they could not be taken off it.\rRecording is switched off, so that the log does not "
    "go on from a board it did not reach.";
inline constexpr char kUndoNotRecorded[] =
    "The move was taken back, but it was made while Record Moves was off, so the logging file "
    "does not hold it.\rRecording is switched off, so that the log does not go on from a board "
    "it did not reach.";

// Play One Move and Play Moves.
inline constexpr char kPlayingRecordedLog[] =
    "You can not play the current log because you are recording to it.\r"
    "Doing so will record an infinite squence of moves in the log.\r"
    "You should stop recording (or add a new log) then try again.";
inline constexpr char kNoMovesTitle[] = "No Moves";
// Asked when the end of the log is met by a single step or by the first step of a run; a run past
// its first step ends silently. Yes restarts the level; otherwise the playback position is put
// back, so the next attempt meets the end again.
inline constexpr char kNoMovesQuestion[] =
    "No more moves for this level are available in the current log. You should restart the "
    "level if you want to replay the moves.\r"
    "Do you want to restart ?";

// Previous Log, Next Log and Log Number.
inline std::string LastLogText(int level, bool before, const std::string& loggingFilePath) {
  // The brackets around the choice are needed because + binds tighter than the conditional
  // operator. Level 4 with before set gives "There is no log (L4) before the current log in the
  // file:", then the path and the advice on lines of their own.
  return std::string(kNoLogBefore) + std::to_string(level) +
         (before ? kNoLogBeforeCurrent : kNoLogAfterCurrent) + "\r" + loggingFilePath + "\r" +
         kNoLogAdvice;
}
// The std::string from to_string makes these additions possible, since two character arrays cannot
// be added to each other. A count of 12 gives "Enter a log number from 1 to 12 to go to."
inline std::string LogNumberPrompt(int count) {
  return kLogNumberPrompt + std::to_string(count) + kLogNumberPromptEnd;
}
inline std::string InvalidLogNumberText(int count) {
  return kInvalidLogNumber + std::to_string(count) + ".";
}

}  // namespace merro::log_text
