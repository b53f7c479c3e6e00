// The captions, texts and titles of the Level Editor window, the Tool Box, the Go To dialog,
// level navigation, the test play, the close question and the reopening of the game.
#pragma once

namespace merro::editor_window_text {

inline constexpr char kProgramTitle[] = "Merro Zot";

// The editor window.
inline constexpr char kEditorCaption[] = "Level Editor";
inline constexpr char kEditorCaptionOpen[] = "Level Editor [";
inline constexpr char kEditorCaptionClose[] = "]";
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

}  // namespace merro::editor_window_text
