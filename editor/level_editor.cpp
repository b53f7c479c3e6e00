// The Level Editor's commands around its window: entering it, moving between levels, the test
// play, placing tools, and closing it again.
#include "editor/level_editor.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "editor/author_tools.h"
#include "editor/edit_history.h"
#include "editor/editor_messages.h"
#include "editor/go_dialog.h"
#include "editor/level_edit.h"
#include "editor/level_insert_delete.h"
#include "editor/level_properties.h"
#include "editor/save_game.h"
#include "editor/single_gate.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/pass_code_command.h"
#include "game/window_layout.h"
#include "game/working_copy.h"
#include "platform/number_text.h"

namespace merro {

namespace t = editor_text;

namespace {

constexpr int kBottomGap = 28;         // the editor's bottom above the screen's bottom at first
constexpr uint8_t kNewLevelTime = 16;  // 4 minutes
constexpr int kRightButton = 2;

// The Game menu's commands that the editor locks while it is open.
constexpr MenuId kLockedCommands[] = {MenuId::restart, MenuId::new_, MenuId::Open, MenuId::OpenS};

WorkingCopyFiles CopyOf(GameContext& program) {
  return {program.files, program.game.WorkingCopyPath, program.game.ScratchPath};
}

EditorPosition PlaceOf(GameContext& program, const EditorState& editor) {
  return {program.run.LevelPos, editor.levelShown, editor.countShown};
}

// The single-gate check of the current level before `operation`; false (the refusal shown)
// when a gate colour stands alone.
bool GatesPass(GameContext& program, EditorState& editor, GateCheckFor operation) {
  const std::optional<int> single =
      CheckSingleGates(program.ui, program.level.grid, editor.window.level1.Caption(), operation);
  if (!single) return true;
  editor.singleGateColour = *single;
  return false;
}

void RedrawUnlessSkipped(GameContext& program, EditorState& editor) {
  if (editor.skipRedraw)
    editor.skipRedraw = false;
  else
    RedrawBoard(program);
}

void BringMainWindowForward(GameContext& program) {
  if (program.mero.BringToFront) program.mero.BringToFront();
}

void OnTopWhileScrolling(GameContext& program) {
  if (program.mero.Item(MenuId::on_top).Checked()) BringMainWindowForward(program);
}

void PlaceEditorWindow(GameContext& program, EditorState& editor) {
  Control& form = editor.window.form;
  if (editor.windowLeft == -1 && editor.windowTop == -1) {
    form.Move(program.ui.ScreenWidth() - form.Width(),
              program.ui.ScreenHeight() - form.Height() - kBottomGap);
  } else {
    form.Move(editor.windowLeft, editor.windowTop);
  }
}

void LockMainWindowCommands(GameContext& program, EditorState& editor) {
  MainWindow& mero = program.mero;
  mero.window.SetCaption(t::kProgramTitle);
  program.game.EditorOpen = true;
  for (MenuId item : kLockedCommands) mero.Item(item).SetEnabled(false);
  editor.editMenuWasEnabled = mero.Item(MenuId::editt).Enabled();
  mero.Item(MenuId::editt).SetEnabled(false);
  mero.passCodePermitted = false;
  editor.tool.toolCode = 1;
  program.engine.HideCarrier();
}

// The first level of a new game, in the size the boxes show at the load.
Grid FirstLevelGrid() {
  return NewLevelGrid({std::stoi(t::kInitialColumns), std::stoi(t::kInitialRows)});
}

// Shows the new game's first level, which CreateNewGame put into the working copy.
void CreateFirstLevel(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  program.run.LevelPos = kFirstLevelPos;
  program.level.grid = FirstLevelGrid();
  program.level.gates = GatesOf(program.level.grid);
  RedrawBoard(program);
  program.game.TimeByte = kNewLevelTime;
  editor.countShown = 1;
  editor.levelShown = 1;
  program.game.GamePath = program.WritableFile(t::kUntitledFile);
  w.form.SetCaption(t::kUntitledCaption);
}

void ShowSizeAndTime(GameContext& program, Editor& w) {
  w.Xsize.SetCaption(std::to_string(program.level.grid.Width()));
  w.Ysize.SetCaption(std::to_string(program.level.grid.Height()));
  w.Time1.SetCaption(TimeText(program.game.TimeByte));
}

void TakeExistingGame(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  w.PassW.SetCaption(program.game.PasswordText);
  program.game.PasswordText.clear();
  program.game.TimeByte = LoadLevel(program.files, program.run.LevelPos, program.level);
  RedrawBoard(program);
  editor.named = true;
  editor.countShown = program.game.LevelCount;
  w.form.SetCaption(t::kEditorCaption + FileTitle(program.game.GamePath) + t::kEditorCaptionEnd);
  editor.levelShown = program.game.LevelNumber;
  ShowSizeAndTime(program, w);
}

void ShowToolBox(GameContext& program, EditorState& editor) {
  ToolBox& tool = editor.tool;
  tool.Reset();
  tool.form.SetEnabled(program.game.toolWindowEnabled);
  tool.Load(program.ui.ScreenHeight());
  tool.form.SetVisible(true);
  program.ui.ShowModeless(tool);
}

// The game that was open before the editor took handle 1, open again for play; no game is open
// when it cannot be opened any more.
void ReopenGameForPlay(GameContext& program) {
  program.files.Close(kGameHandle);
  if (!program.game.GameOpen) return;
  if (FileMissing(program.game.GamePath) ||
      OpenGameForPlay(program.files, program.game, program.game.GamePath)) {
    program.files.Close(kGameHandle);
    ShowNoGame(program);
  }
}

// The working copy could not be made: the game that was open is open again for play.
void RefuseWorkingCopy(GameContext& program, const std::string& reason) {
  program.run.EditState = EditStateValue::None;
  program.ui.MessageBox(
      std::string(t::kNoWorkingCopy) + "\r" + reason + "\r\r" + t::kNoWorkingCopyAdvice,
      Buttons::Ok, Icon::Critical, t::kProgramTitle);
  ReopenGameForPlay(program);
}

// The game reopened after editing, with the messages of the three ways it can fail (none
// while the program shuts down). False when no game is open afterwards.
bool ReopenEditedGame(GameContext& program, EditorState& editor) {
  GameState& game = program.game;
  const bool quiet = game.ShuttingDown;
  const auto tell = [&](const std::string& text, Icon icon, const char* title) {
    if (!quiet) program.ui.MessageBox(text, Buttons::Ok, icon, title);
  };
  game.GamePath = game.EditedGamePath;
  const std::string& path = game.GamePath;
  if (FileMissing(path)) {
    tell(path + "\r" + t::kReopenMissing, Icon::Exclamation, t::kReopenMissingTitle);
    return false;
  }
  if (auto error = OpenGameForPlay(program.files, game, path)) {
    tell(path + "\r" + t::kReopenError + "\r" + *error + "\r\r" + t::kReopenNotWritable,
         Icon::Critical, t::kProgramTitle);
    program.files.Close(kGameHandle);
    return false;
  }
  const int count = CountLevels(program.files, kGameHandle);
  if (count == -1 || program.files.Length(kGameHandle) < kMinGameFileLength) {
    tell(t::kReopenDamaged + FileTitle(path) + t::kReopenDamagedEnd, Icon::Critical,
         t::kReopenDamagedTitle);
    program.files.Close(kGameHandle);
    return false;
  }
  game.LevelCount = count;
  program.mero.window.SetCaption(std::string("Merro Zot [") + FileTitle(path) + "]");
  program.mero.Item(MenuId::restart).SetEnabled(true);
  program.mero.passCodePermitted = true;
  if (editor.reopenAtFirstLevel) {
    program.run.LevelPos = kFirstLevelPos;
    game.LevelNumber = 1;
  } else {
    program.run.LevelPos = editor.playLevelPos;
    game.LevelNumber = editor.playLevelNumber;
  }
  return true;
}

// The record of level `number`: `number` - 1 records on from the first.
int64_t RecordPosOfLevel(const FileTable& files, int number) {
  int64_t pos = kFirstLevelPos;
  for (int n = 1; n < number; ++n) pos = NextRecordPos(files, kGameHandle, pos);
  return pos;
}

}  // namespace

// --- Entering the editor ---

void CreateNewGame(GameContext& program, EditorState& editor, EditorLogging& logging) {
  GameState& game = program.game;
  logging.CloseLoggingFile();
  program.files.Close(kGameHandle);
  game.EditedGamePath = game.GamePath;
  program.level.grid = Grid(4, 4);
  program.run.EditState = EditStateValue::NewGame;
  if (auto error = CreateWorkingCopy(program, {})) {
    RefuseWorkingCopy(program, *error);
    return;
  }
  // The working copy holds the first level before the editor shows it: one it cannot take (a
  // full disk) is a working copy that could not be made.
  if (auto error =
          WriteLevel(program.files, kGameHandle, kFirstLevelPos, FirstLevelGrid(), kNewLevelTime)) {
    RefuseWorkingCopy(program, *error);
    return;
  }
  game.PasswordText.clear();
  LoadEditor(program, editor);
}

void EditGame(GameContext& program, EditorState& editor, EditorLogging& logging) {
  GameState& game = program.game;
  {
    const BusyPointer busy(program.ui);
    game.PasswordText =
        ScramblePassword(program.files, game.LevelCount, ReadPasswordHeader(program.files), false);
    program.files.Close(kGameHandle);
  }
  if (!RunPasswordDialog(program, PasswordDialog::Mode::Password)) {
    game.PasswordText.clear();
    ReopenGameForPlay(program);
    return;
  }
  game.EditedGamePath = game.GamePath;
  if (auto error = CreateWorkingCopy(program, game.GamePath)) {
    game.PasswordText.clear();
    RefuseWorkingCopy(program, *error);
    return;
  }
  LoadEditor(program, editor);
  logging.OfferLoggingFileForEdit();
}

void LoadEditor(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  w.Reset();
  PlaceEditorWindow(program, editor);
  editor.skipRedraw = false;
  editor.reopenAtFirstLevel = false;
  editor.playLevelPos = program.run.LevelPos;
  editor.playLevelNumber = program.game.LevelNumber;
  editor.saveFailed = false;
  editor.named = false;
  editor.timeTyped = false;
  editor.history.Clear();
  editor.stroke.reset();
  PrepareAuthorTools(program, editor);
  editor.lastPlaced.reset();

  LockMainWindowCommands(program, editor);
  program.game.editorWindowEnabled = true;
  program.game.toolWindowEnabled = true;

  if (program.run.EditState == EditStateValue::NewGame)
    CreateFirstLevel(program, editor);
  else
    TakeExistingGame(program, editor);
  ShowLevelNumbers(program, editor);

  program.run.EditState = EditStateValue::Editing;
  w.Prev.SetEnabled(program.run.LevelPos > kFirstLevelPos);
  w.Nextt.SetEnabled(HasNextLevel(program.files, program.run.LevelPos));
  editor.unsavedChanges = false;
  FollowUndoButtons(program, editor);

  FollowGrid(program.board, program.game, program.run, program.level.grid);
  ShowToolBox(program, editor);
  w.form.SetVisible(true);
  program.ui.ShowModeless(w);
  program.events().RefreshLogDisplay();
}

// --- Moving between levels ---

void ShowLevelNumbers(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  w.level1.SetCaption(std::to_string(editor.levelShown));
  w.total.SetCaption(t::kCountPrefix + std::to_string(editor.countShown));
  w.PassC.SetCaption(PassCodeText(program.run.LevelPos, editor.countShown));
}

void ShowCurrentLevel(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  program.game.TimeByte = LoadLevel(program.files, program.run.LevelPos, program.level);
  if (program.run.EditState == EditStateValue::Editing) {
    w.Xsize.SetCaption(std::to_string(program.level.grid.Width()));
    w.Ysize.SetCaption(std::to_string(program.level.grid.Height()));
  }
  RedrawBoard(program);
  w.Nextt.SetEnabled(HasNextLevel(program.files, program.run.LevelPos));
  w.Prev.SetEnabled(program.run.LevelPos > kFirstLevelPos);
  ShowLevelNumbers(program, editor);
  w.Time1.SetCaption(TimeText(program.game.TimeByte));
  editor.timeTyped = false;
  editor.lastPlaced.reset();
  FollowUndoButtons(program, editor);
  OnTopWhileScrolling(program);
}

void NextLevel(GameContext& program, EditorState& editor) {
  if (!GatesPass(program, editor, GateCheckFor::Next)) return;
  const BusyPointer busy(program.ui);
  editor.window.Prev.SetEnabled(true);
  program.run.LevelPos = NextRecordPos(program.files, kGameHandle, program.run.LevelPos);
  ++editor.levelShown;
  ShowCurrentLevel(program, editor);
}

void PreviousLevel(GameContext& program, EditorState& editor) {
  if (!GatesPass(program, editor, GateCheckFor::Previous)) return;
  const BusyPointer busy(program.ui);
  editor.window.Nextt.SetEnabled(true);
  program.run.LevelPos = PreviousRecordPos(program.files, kGameHandle, program.run.LevelPos);
  --editor.levelShown;
  ShowCurrentLevel(program, editor);
}

void GoToLevel(GameContext& program, EditorState& editor) {
  if (!GatesPass(program, editor, GateCheckFor::GoTo)) return;
  std::string text;
  {
    GoDialog dialog;
    dialog.Load(editor.window.form.Left(), editor.window.form.Top());
    program.ui.RunModal(dialog);
    text = dialog.Text1.Caption();
  }  // unloaded: empty the next time
  if (text.empty()) return;
  const std::optional<double> value = ParseDecimal(text);
  if (!value) {
    program.ui.MessageBox(t::kNumbersOnly, Buttons::Ok, Icon::Information, t::kNumbersOnlyTitle);
    return;
  }
  const double n = RoundHalfEven(*value);
  if (!(n <= editor.countShown) || !(n > 0)) {
    program.ui.MessageBox(t::kNoLevel, Buttons::Ok, Icon::Information, t::kNoLevelTitle);
    return;
  }
  // The pointer is busy for the walk, not over the dialog while the author types.
  const BusyPointer busy(program.ui);
  const int number = static_cast<int>(n);
  program.run.LevelPos = RecordPosOfLevel(program.files, number);
  editor.levelShown = number;
  ShowCurrentLevel(program, editor);
}

// --- The test play ---

void PlayLevel(GameContext& program, EditorState& editor) {
  if (!GatesPass(program, editor, GateCheckFor::Play)) return;
  GameState& game = program.game;
  program.run.EditState = EditStateValue::None;
  game.editorWindowEnabled = false;
  game.toolWindowEnabled = false;
  program.run.LevelActive = true;
  program.engine.HideCarrier();
  program.mero.Label1.SetVisible(true);
  game.focusedWindow = "Mero";
  FollowEditorWindows(program, editor);
  game.LevelNumber = editor.levelShown;
  game.LevelCount = editor.countShown;
  StartLevel(program);
  // A Stop that came while the start let events through has ended the play already.
  if (!program.run.LevelActive) return;
  program.mero.Item(MenuId::restart).SetEnabled(true);
  program.mero.Item(MenuId::stopp).SetEnabled(true);
  program.events().RefreshLogDisplay();
}

// --- Level properties, inserting, deleting and saving ---

void ApplySizeCommand(GameContext& program, EditorState& editor) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(program);
  if (ApplySize(program.ui, copy, PlaceOf(program, editor), program.level, program.game.TimeByte,
                w.Xsize.Caption(), w.Ysize.Caption()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawUnlessSkipped(program, editor);
}

void CommitTimeBox(GameContext& program, EditorState& editor) {
  // The text is committed once: the messages below take the focus from the box, and its losing
  // the focus then finds nothing left to commit.
  editor.timeTyped = false;
  WorkingCopyFiles copy = CopyOf(program);
  const TimeCommit commit = CommitTime(program.ui, copy, program.run.LevelPos,
                                       editor.window.Time1.Caption(), program.game.TimeByte);
  editor.window.Time1.SetCaption(commit.text);
  program.game.TimeByte = commit.TimeByte;
}

void CommitTypedTime(GameContext& program, EditorState& editor) {
  if (program.game.EditorOpen && editor.timeTyped) CommitTimeBox(program, editor);
}

void ClearCommand(GameContext& program, EditorState& editor) {
  WorkingCopyFiles copy = CopyOf(program);
  if (ClearLevel(program.ui, copy, program.run.LevelPos, program.level, program.game.TimeByte) !=
      EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(program);
}

void InsertCommand(GameContext& program, EditorState& editor, EditorLogging& logging,
                   InsertSide side) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(program);
  EditorPosition place = PlaceOf(program, editor);
  if (InsertLevel(program.ui, copy, side, place, program.level, program.game.TimeByte,
                  w.Xsize.Caption(), w.Ysize.Caption(),
                  logging.FollowingLogs()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(program);
  program.run.LevelPos = place.LevelPos;
  editor.levelShown = place.number;
  editor.countShown = place.count;
  editor.history.LevelInserted(place.number);
  FollowUndoButtons(program, editor);
  if (side == InsertSide::Before)
    w.Nextt.SetEnabled(true);
  else
    w.Prev.SetEnabled(true);
  ShowLevelNumbers(program, editor);
  OnTopWhileScrolling(program);
}

void DeleteCommand(GameContext& program, EditorState& editor, EditorLogging& logging) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(program);
  EditorPosition place = PlaceOf(program, editor);
  const int deleted = place.number;
  if (DeleteLevel(program.ui, copy, place, program.level, program.game.TimeByte,
                  logging.FollowingLogs()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(program);
  program.run.LevelPos = place.LevelPos;
  editor.levelShown = place.number;
  editor.countShown = place.count;
  editor.history.LevelDeleted(deleted);
  FollowUndoButtons(program, editor);
  w.Prev.SetEnabled(HasPreviousLevel(place.LevelPos));
  w.Nextt.SetEnabled(HasNextLevel(program.files, place.LevelPos));
  ShowLevelNumbers(program, editor);
  ShowSizeAndTime(program, w);
}

void SaveEditedGame(GameContext& program, EditorState& editor, SaveCommand command) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(program);
  SaveState state{program.game.GamePath,     editor.named,          editor.saveFailed,
                  editor.reopenAtFirstLevel, editor.unsavedChanges, w.form.Caption()};
  const SaveInputs inputs{w.PassW.Caption(), program.level.grid, editor.levelShown,
                          editor.countShown, program.game.EditedGamePath};
  const bool saved = SaveGame(program.ui, copy, command, inputs, state);
  editor.saveFailed = state.saveFailed;
  if (!saved) return;
  program.game.GamePath = state.GamePath;
  editor.named = state.named;
  editor.reopenAtFirstLevel = state.reopenAtFirstLevel;
  editor.unsavedChanges = state.unsavedChanges;
  w.form.SetCaption(state.caption);
  program.game.LevelCount = editor.countShown;
}

// --- Closing ---

bool EditorCloseRequest(GameContext& program, EditorState& editor, EditorLogging& logging) {
  if (!editor.unsavedChanges) return true;
  CommitTypedTime(program, editor);
  const Answer answer =
      program.ui.MessageBox(t::kSaveChanges + FileTitle(program.game.GamePath) + t::kSaveChangesEnd,
                            Buttons::YesNoCancel, Icon::Question, t::kProgramTitle);
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::Yes) {
    SaveEditedGame(program, editor, SaveCommand::Save);
    return !editor.saveFailed;
  }
  if (logging.BackupHeld() && program.ui.MessageBox(t::kKeepLoggingChanges, Buttons::YesNo,
                                                    Icon::Question, t::kProgramTitle) == Answer::No)
    logging.RestoreLoggingFile();
  return true;
}

void UnloadEditor(GameContext& program, EditorState& editor, EditorLogging& logging) {
  GameState& game = program.game;
  MainWindow& mero = program.mero;
  editor.windowLeft = editor.window.form.Left();
  editor.windowTop = editor.window.form.Top();
  program.run.EditState = EditStateValue::None;
  editor.history.Clear();
  editor.stroke.reset();
  DiscardWorkingCopy(program);
  editor.window.form.SetVisible(false);
  program.ui.Hide(editor.window);
  editor.tool.Timer1.SetEnabled(false);
  editor.tool.form.SetVisible(false);
  program.ui.Hide(editor.tool);
  if (game.GameOpen && !ReopenEditedGame(program, editor)) game.GameOpen = false;

  program.board.Clear();
  program.board.Repaint();
  game.EditorOpen = false;
  FollowGrid(program.board, program.game, program.run, program.level.grid);
  for (MenuId item : {MenuId::new_, MenuId::Open, MenuId::OpenS}) mero.Item(item).SetEnabled(true);
  mero.Item(MenuId::editt).SetEnabled(game.GameOpen && editor.editMenuWasEnabled);
  program.events().RefreshLogDisplay();
  logging.CloseLoggingFile();
}

void CloseEditor(GameContext& program, EditorState& editor, EditorLogging& logging) {
  if (!program.game.EditorOpen) return;
  if (!EditorCloseRequest(program, editor, logging)) return;
  UnloadEditor(program, editor, logging);
}

// --- Placing ---

namespace {

// The cell under board pixels (x, y): whole numbers dropped towards zero, so that a pointer
// dragged just left of or above the board still counts as column or row 0.
std::pair<int, int> CellAt(double x, double y) {
  return {static_cast<int>(std::lround(x)) / kCellPixels,
          static_cast<int>(std::lround(y)) / kCellPixels};
}

void PlaceCell(GameContext& program, EditorState& editor, int buttons, int c, int r) {
  Grid& grid = program.level.grid;
  const int width = grid.Width();
  const int height = grid.Height();
  if (c < 0 || r < 0 || c >= width || r >= height) return;

  // The right button alone erases: pressed, or the only one held while moving.
  const int cell = buttons == kRightButton ? code::kEmpty : editor.tool.toolCode;
  const bool inside = c >= 1 && c <= width - 2 && r >= 1 && r <= height - 2;
  if (!inside && !IsWall(cell)) return;

  // The byte goes first: a working copy that cannot take it (a full disk) keeps the level and
  // the board as they are, so that what is shown is always what would be saved.
  const int64_t at = program.run.LevelPos + 2 + int64_t{r} * width + c;
  if (program.files.Put(kGameHandle, at, static_cast<uint8_t>(cell)).Failed()) {
    program.ui.Beep();
    return;
  }
  grid.Set(c, r, cell);
  editor.unsavedChanges = true;
  // The palette square the frame marks holds the tile of the chosen code, so copying it is
  // drawing that tile; the cell reaches the screen with the board's next paint, which the
  // event loop runs between two mouse moves, so the board is not repainted whole.
  if (cell != code::kEmpty)
    program.board.DrawTile(cell - 1, kCellPixels * c, kCellPixels * r);
  else
    program.board.Fill(kCellPixels * c, kCellPixels * r, kCellPixels, kCellPixels);
}

}  // namespace

void PlaceTool(GameContext& program, EditorState& editor, int buttons, double x, double y) {
  const auto [c, r] = CellAt(x, y);
  PlaceCell(program, editor, buttons, c, r);
  editor.lastPlaced = EditorState::PlacedCell{c, r, buttons};
}

void PlaceStroke(GameContext& program, EditorState& editor, int buttons, double x, double y) {
  const auto [toC, toR] = CellAt(x, y);
  if (!editor.lastPlaced || editor.lastPlaced->buttons != buttons ||
      (editor.lastPlaced->column == toC && editor.lastPlaced->row == toR)) {
    PlaceTool(program, editor, buttons, x, y);
    return;
  }
  // A quick drag reports its pointer a few cells apart: every cell of the straight line from
  // the last one placed is placed, each once (Bresenham's walk over the cells).
  int c = editor.lastPlaced->column;
  int r = editor.lastPlaced->row;
  const int dc = std::abs(toC - c);
  const int dr = -std::abs(toR - r);
  const int stepC = c < toC ? 1 : -1;
  const int stepR = r < toR ? 1 : -1;
  int error = dc + dr;
  while (c != toC || r != toR) {
    const int twice = 2 * error;
    if (twice >= dr) {
      error += dr;
      c += stepC;
    }
    if (twice <= dc) {
      error += dc;
      r += stepR;
    }
    PlaceCell(program, editor, buttons, c, r);
  }
  editor.lastPlaced->column = toC;
  editor.lastPlaced->row = toR;
}

// --- The windows around the main window ---

void FollowEditorWindows(GameContext& program, EditorState& editor) {
  if (!program.game.EditorOpen) return;
  FollowGrid(program.board, program.game, program.run, program.level.grid);
  editor.window.form.SetEnabled(program.game.editorWindowEnabled);
  editor.tool.form.SetEnabled(program.game.toolWindowEnabled);
  if (program.game.focusedWindow == "Editor" && editor.window.TakeFocus)
    editor.window.TakeFocus();
  else if (program.game.focusedWindow == "Mero")
    BringMainWindowForward(program);
}

void EditorWindowsMinimised(GameContext& program, EditorState& editor, bool minimised) {
  if (!program.game.EditorOpen) return;
  if (minimised) {
    editor.window.form.SetVisible(false);
    program.ui.Hide(editor.window);
    editor.tool.form.SetVisible(false);
    program.ui.Hide(editor.tool);
    return;
  }
  editor.tool.form.SetVisible(true);
  program.ui.ShowModeless(editor.tool);
  editor.window.form.SetVisible(true);
  program.ui.ShowModeless(editor.window);
}

}  // namespace merro
