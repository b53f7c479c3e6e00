// The texts, titles and captions of the Level Editor: its window, the Tool Box and Go To, its
// checks, level properties, level insertion and deletion, saving and closing.
#pragma once

namespace merro::editor_text {

inline constexpr char kProgramTitle[] = "Merro Zot";

// The single-gate check: "Level " + level + " has only one " + colour + the operation's wording.
inline constexpr char kSingleGateTitle[] = "Single gates";
inline constexpr char kSingleGateLevel[] = "Level ";
inline constexpr char kSingleGateHasOnlyOne[] = " has only one ";
inline constexpr const char* kGateColourNames[] = {"green", "blue", "yellow", "violet", "brown"};
inline constexpr char kGateRule[] =
    " gate. Gates (for any color) should be more than one gate (or no gate) because if a block "
    "entered a gate it should come out from an other one.";
inline constexpr char kGateNext[] =
    " You can not move to the next level until you remove the single gate.";
inline constexpr char kGatePrevious[] =
    " You can not move to the previous level until you remove the single gate.";
inline constexpr char kGateGoTo[] =
    " You can not move to another level until you remove the single gate.";
inline constexpr char kGatePlay[] = " Remove the single gates then try to play again.";
inline constexpr char kGateCheck[] = " Remove the single gates then try to check again.";
inline constexpr char kGateInsertBefore[] =
    " You can not insert before this level until you remove the single gate.";
inline constexpr char kGateInsertAfter[] =
    " You can not insert after this level until you remove the single gate.";
inline constexpr char kGateSave[] = " Remove the single gates then try to save again.";

// Level properties.
inline constexpr char kInvalidSize[] = "Columns or rows should be between 3 and 180 (Inclusive).";
inline constexpr char kInvalidSizeTitle[] = "Invalid size";
inline constexpr char kTimeRange[] =
    "Time Should be between 0 and 63.75 minutes (0 For Unlimited time). I will set it to 0. You "
    "can change it if you want";
inline constexpr char kTimeRangeTitle[] = "Time limit";
inline constexpr char kTimeRounded[] = "Time for this level will be rounded to ";
inline constexpr char kTimeRoundedTitle[] = "Round";

// Inserting and deleting levels.
inline constexpr char kMaximumLevels[] =
    "This game file contains 32600 levels. You can not create more than 32600 levels in one game "
    "file";
inline constexpr char kMaximumLevelsTitle[] = "Maximum";
inline constexpr char kOnlyLevel[] = "This is the only level in this game. It can't be deleted";
inline constexpr char kOnlyLevelTitle[] = "Can't Delete";
inline constexpr char kConfirmDelete[] = "Are you sure that you want to delete this level";
inline constexpr char kConfirmDeleteLogs[] = " and it's logs (if any exist)";
inline constexpr char kConfirmDeleteEnd[] = " ?";
inline constexpr char kLogTempFailed[] =
    "Could not create a temporary file for deleting logs. Make sure the directory of the logging "
    "file is not write protected.\rDo you want to continue deleting the level without it's logs ?";

// A change whose rewrite of the working copy failed: the path of the working copy, a line
// break, this text, a line break and the system's description of the error.
inline constexpr char kWorkingCopyFailed[] =
    "The level could not be changed, because the working copy of the game could not be "
    "rewritten. The game and the level are as they were. Make sure the disk is not full and "
    "the directory is not write protected. The system's reason:";

// The reason given when a write into the working copy at a place failed.
inline constexpr char kWriteFailed[] = "A write into the working copy failed.";

// Saving.
inline constexpr char kBadPassword[] = "Can not save. The password should be exactly";
inline constexpr char kBadPasswordEnd[] = " Characters.";
inline constexpr char kBadPasswordTitle[] = "Bad Password";
inline constexpr char kReservedName[] =
    "This file name is used by Merro Zot. Choose an other name.";
inline constexpr char kCannotSave[] =
    "Can not save to this file. Make sure no other program is using it";
inline constexpr char kEditorCaption[] = "Level Editor [";
inline constexpr char kEditorCaptionEnd[] = "]";

// The editor window.
inline constexpr char kEditorInitialCaption[] = "Level Editor";
inline constexpr char kUntitledCaption[] = "Level Editor [UNTITLED.ZOT]";
inline constexpr char kUntitledFile[] = "Untitled.zot";
inline constexpr char kGameControl[] = "Game Control";
inline constexpr char kPasswordLabel[] = "Password :";
inline constexpr char kCountPrefix[] = "Number of levels : ";
inline constexpr char kSave[] = "Save";
inline constexpr char kSaveAs[] = "Save As";
inline constexpr char kClose[] = "Close";
inline constexpr char kLevelControl[] = "Level Control";
inline constexpr char kLevelLabel[] = "Level :";
inline constexpr char kGo[] = "Go";
inline constexpr char kPassCodeLabel[] = "Pass code :";
inline constexpr char kSizeLabel[] = "Size :";
inline constexpr char kColumnsLabel[] = "Columns   X";
inline constexpr char kRowsLabel[] = "Rows";
inline constexpr char kTimeLabel[] = "Time :";
inline constexpr char kMinutesLabel[] = "Minutes";
inline constexpr char kApplySize[] = "Apply Size";
inline constexpr char kPlay[] = "Play";
inline constexpr char kRandom[] = "Random";
inline constexpr char kClear[] = "Clear";
inline constexpr char kDelete[] = "Delete";
inline constexpr char kInsertBefore[] = "Insert Before";
inline constexpr char kInsertAfter[] = "Insert After";
inline constexpr char kPrevious[] = "<< Previous";
inline constexpr char kNext[] = "Next  >>";
inline constexpr char kInitialColumns[] = "15";
inline constexpr char kInitialRows[] = "10";
inline constexpr char kInitialTime[] = "4";

// The Tool Box.
inline constexpr char kToolBoxCaption[] = "Tool Box";

// The Go To dialog and its command.
inline constexpr char kGoCaption[] = "Go To";
inline constexpr char kGoPrompt[] = "Go to level number :";
inline constexpr char kOk[] = "OK";
inline constexpr char kCancel[] = "Cancel";
inline constexpr char kNumbersOnly[] = "Enter numbers only.";
inline constexpr char kNumbersOnlyTitle[] = "Invalid";
inline constexpr char kNoLevel[] = "Level does not exist";
inline constexpr char kNoLevelTitle[] = "No level";

// The close request.
inline constexpr char kSaveChanges[] = "Save changes to ";
inline constexpr char kSaveChangesEnd[] = " ?";
inline constexpr char kKeepLoggingChanges[] =
    "Do you want keep changes done to the logging file ?\r\rYes: Will keep changes\rNo: Will "
    "(restore) undo all changes done since you selected the logging file.";

// Reopening the game when the editor closes: the path, a line break and the text.
inline constexpr char kReopenMissing[] =
    "Could not reopen this game file because it does not exist !";
inline constexpr char kReopenMissingTitle[] = "Error";
inline constexpr char kReopenError[] =
    "While trying to reopen this game file, the following error occurred:";
inline constexpr char kReopenNotWritable[] =
    "Be sure that the file (or it's path) is not read only or write protected, or an other "
    "program is using the file.";
inline constexpr char kReopenDamaged[] = "Warning. Could not access the file ";
inline constexpr char kReopenDamagedEnd[] = ". It is either damaged or is not a standard ZOT file.";
inline constexpr char kReopenDamagedTitle[] = "File Error";

// The working copy of a new or edited game could not be made: the reason, then this advice.
inline constexpr char kNoWorkingCopy[] =
    "The Level Editor could not make its working copy of the game, so it can not open:";
inline constexpr char kNoWorkingCopyAdvice[] =
    "Make sure the disk is not full and the directory is not write protected.";

}  // namespace merro::editor_text
