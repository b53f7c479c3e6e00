// The Level Editor's commands around its window: entering it, moving between levels, the test
// play, placing tools, and closing it again.
#include "editor/level_editor.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "editor/author_tools.h"
#include "editor/edit_history.h"
#include "editor/edited_level.h"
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

WorkingCopyFiles CopyOf(EditedLevel edited) {
  return {edited.files, edited.game.WorkingCopyPath, edited.game.ScratchPath};
}

EditorPosition PlaceOf(EditedLevel edited, const EditorState& editor) {
  return {edited.run.LevelPos, editor.levelShown, editor.countShown};
}

// The single-gate check of the current level before `operation`; false (the refusal shown)
// when a gate colour stands alone.
bool GatesPass(EditedLevel edited, EditorState& editor, GateCheckFor operation) {
  const std::optional<int> single =
      CheckSingleGates(edited.ui, edited.level.grid, editor.window.level1.Caption(), operation);
  if (!single) return true;
  editor.singleGateColour = *single;
  return false;
}

void RedrawUnlessSkipped(EditedLevel edited, EditorState& editor) {
  if (editor.skipRedraw)
    editor.skipRedraw = false;
  else
    RedrawBoard(edited.View());
}

void BringMainWindowForward(EditedLevel edited) {
  if (edited.mero.BringToFront) edited.mero.BringToFront();
}

void OnTopWhileScrolling(EditedLevel edited) {
  if (edited.mero.Item(MenuId::on_top).Checked()) BringMainWindowForward(edited);
}

void PlaceEditorWindow(EditedLevel edited, EditorState& editor) {
  Control& form = editor.window.form;
  if (editor.windowLeft == -1 && editor.windowTop == -1) {
    form.Move(edited.ui.ScreenWidth() - form.Width(),
              edited.ui.ScreenHeight() - form.Height() - kBottomGap);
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

void ShowSizeAndTime(EditedLevel edited, Editor& w) {
  w.Xsize.SetCaption(std::to_string(edited.level.grid.Width()));
  w.Ysize.SetCaption(std::to_string(edited.level.grid.Height()));
  w.Time1.SetCaption(TimeText(edited.game.TimeByte));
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
    ShowNoGame(program.game, program.mero);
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
  if (auto error = CreateWorkingCopy(program.files, program.game, {})) {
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
  if (!RunPasswordDialog(program.ui, program.game, program.run, PasswordDialog::Mode::Password)) {
    game.PasswordText.clear();
    ReopenGameForPlay(program);
    return;
  }
  game.EditedGamePath = game.GamePath;
  if (auto error = CreateWorkingCopy(program.files, program.game, game.GamePath)) {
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
  PrepareAuthorTools(program.game, editor);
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
  FollowUndoButtons(program.game, editor);

  FollowGrid(program.board, program.game, program.run, program.level.grid);
  ShowToolBox(program, editor);
  w.form.SetVisible(true);
  program.ui.ShowModeless(w);
  program.events().RefreshLogDisplay();
}

// --- Moving between levels ---

void ShowLevelNumbers(EditedLevel edited, EditorState& editor) {
  Editor& w = editor.window;
  w.level1.SetCaption(std::to_string(editor.levelShown));
  w.total.SetCaption(t::kCountPrefix + std::to_string(editor.countShown));
  w.PassC.SetCaption(PassCodeText(edited.run.LevelPos, editor.countShown));
}

void ShowCurrentLevel(EditedLevel edited, EditorState& editor) {
  Editor& w = editor.window;
  edited.game.TimeByte = LoadLevel(edited.files, edited.run.LevelPos, edited.level);
  if (edited.run.EditState == EditStateValue::Editing) {
    w.Xsize.SetCaption(std::to_string(edited.level.grid.Width()));
    w.Ysize.SetCaption(std::to_string(edited.level.grid.Height()));
  }
  RedrawBoard(edited.View());
  w.Nextt.SetEnabled(HasNextLevel(edited.files, edited.run.LevelPos));
  w.Prev.SetEnabled(edited.run.LevelPos > kFirstLevelPos);
  ShowLevelNumbers(edited, editor);
  w.Time1.SetCaption(TimeText(edited.game.TimeByte));
  editor.timeTyped = false;
  editor.lastPlaced.reset();
  FollowUndoButtons(edited.game, editor);
  OnTopWhileScrolling(edited);
}

void NextLevel(EditedLevel edited, EditorState& editor) {
  if (!GatesPass(edited, editor, GateCheckFor::Next)) return;
  const BusyPointer busy(edited.ui);
  editor.window.Prev.SetEnabled(true);
  edited.run.LevelPos = NextRecordPos(edited.files, kGameHandle, edited.run.LevelPos);
  ++editor.levelShown;
  ShowCurrentLevel(edited, editor);
}

void PreviousLevel(EditedLevel edited, EditorState& editor) {
  if (!GatesPass(edited, editor, GateCheckFor::Previous)) return;
  const BusyPointer busy(edited.ui);
  editor.window.Nextt.SetEnabled(true);
  edited.run.LevelPos = PreviousRecordPos(edited.files, kGameHandle, edited.run.LevelPos);
  --editor.levelShown;
  ShowCurrentLevel(edited, editor);
}

void GoToLevel(EditedLevel edited, EditorState& editor) {
  if (!GatesPass(edited, editor, GateCheckFor::GoTo)) return;
  std::string text;
  {
    GoDialog dialog;
    dialog.Load(editor.window.form.Left(), editor.window.form.Top());
    edited.ui.RunModal(dialog);
    text = dialog.Text1.Caption();
  }  // unloaded: empty the next time
  if (text.empty()) return;
  const std::optional<double> value = ParseDecimal(text);
  if (!value) {
    edited.ui.MessageBox(t::kNumbersOnly, Buttons::Ok, Icon::Information, t::kNumbersOnlyTitle);
    return;
  }
  const double n = RoundHalfEven(*value);
  if (!(n <= editor.countShown) || !(n > 0)) {
    edited.ui.MessageBox(t::kNoLevel, Buttons::Ok, Icon::Information, t::kNoLevelTitle);
    return;
  }
  // The pointer is busy for the walk, not over the dialog while the author types.
  const BusyPointer busy(edited.ui);
  const int number = static_cast<int>(n);
  edited.run.LevelPos = RecordPosOfLevel(edited.files, number);
  editor.levelShown = number;
  ShowCurrentLevel(edited, editor);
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

void ApplySizeCommand(EditedLevel edited, EditorState& editor) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(edited);
  if (ApplySize(edited.ui, copy, PlaceOf(edited, editor), edited.level, edited.game.TimeByte,
                w.Xsize.Caption(), w.Ysize.Caption()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawUnlessSkipped(edited, editor);
}

void CommitTimeBox(EditedLevel edited, EditorState& editor) {
  // The text is committed once: the messages below take the focus from the box, and its losing
  // the focus then finds nothing left to commit.
  editor.timeTyped = false;
  WorkingCopyFiles copy = CopyOf(edited);
  const TimeCommit commit = CommitTime(edited.ui, copy, edited.run.LevelPos,
                                       editor.window.Time1.Caption(), edited.game.TimeByte);
  editor.window.Time1.SetCaption(commit.text);
  edited.game.TimeByte = commit.TimeByte;
}

void CommitTypedTime(EditedLevel edited, EditorState& editor) {
  if (edited.game.EditorOpen && editor.timeTyped) CommitTimeBox(edited, editor);
}

void ClearCommand(EditedLevel edited, EditorState& editor) {
  WorkingCopyFiles copy = CopyOf(edited);
  if (ClearLevel(edited.ui, copy, edited.run.LevelPos, edited.level, edited.game.TimeByte) !=
      EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(edited.View());
}

void InsertCommand(EditedLevel edited, EditorState& editor, EditorLogging& logging,
                   InsertSide side) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(edited);
  EditorPosition place = PlaceOf(edited, editor);
  if (InsertLevel(edited.ui, copy, side, place, edited.level, edited.game.TimeByte,
                  w.Xsize.Caption(), w.Ysize.Caption(),
                  logging.FollowingLogs()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(edited.View());
  edited.run.LevelPos = place.LevelPos;
  editor.levelShown = place.number;
  editor.countShown = place.count;
  editor.history.LevelInserted(place.number);
  FollowUndoButtons(edited.game, editor);
  if (side == InsertSide::Before)
    w.Nextt.SetEnabled(true);
  else
    w.Prev.SetEnabled(true);
  ShowLevelNumbers(edited, editor);
  OnTopWhileScrolling(edited);
}

void DeleteCommand(EditedLevel edited, EditorState& editor, EditorLogging& logging) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(edited);
  EditorPosition place = PlaceOf(edited, editor);
  const int deleted = place.number;
  if (DeleteLevel(edited.ui, copy, place, edited.level, edited.game.TimeByte,
                  logging.FollowingLogs()) != EditOutcome::Done)
    return;
  editor.unsavedChanges = true;
  RedrawBoard(edited.View());
  edited.run.LevelPos = place.LevelPos;
  editor.levelShown = place.number;
  editor.countShown = place.count;
  editor.history.LevelDeleted(deleted);
  FollowUndoButtons(edited.game, editor);
  w.Prev.SetEnabled(HasPreviousLevel(place.LevelPos));
  w.Nextt.SetEnabled(HasNextLevel(edited.files, place.LevelPos));
  ShowLevelNumbers(edited, editor);
  ShowSizeAndTime(edited, w);
}

void SaveEditedGame(EditedLevel edited, EditorState& editor, SaveCommand command) {
  Editor& w = editor.window;
  WorkingCopyFiles copy = CopyOf(edited);
  SaveState state{edited.game.GamePath,      editor.named,          editor.saveFailed,
                  editor.reopenAtFirstLevel, editor.unsavedChanges, w.form.Caption()};
  const SaveInputs inputs{w.PassW.Caption(), edited.level.grid, editor.levelShown,
                          editor.countShown, edited.game.EditedGamePath};
  const bool saved = SaveGame(edited.ui, copy, command, inputs, state);
  editor.saveFailed = state.saveFailed;
  if (!saved) return;
  edited.game.GamePath = state.GamePath;
  editor.named = state.named;
  editor.reopenAtFirstLevel = state.reopenAtFirstLevel;
  editor.unsavedChanges = state.unsavedChanges;
  w.form.SetCaption(state.caption);
  edited.game.LevelCount = editor.countShown;
}

// --- Closing ---

bool EditorCloseRequest(EditedLevel edited, EditorState& editor, EditorLogging& logging) {
  if (!editor.unsavedChanges) return true;
  CommitTypedTime(edited, editor);
  const Answer answer =
      edited.ui.MessageBox(t::kSaveChanges + FileTitle(edited.game.GamePath) + t::kSaveChangesEnd,
                           Buttons::YesNoCancel, Icon::Question, t::kProgramTitle);
  if (answer == Answer::Cancel) return false;
  if (answer == Answer::Yes) {
    SaveEditedGame(edited, editor, SaveCommand::Save);
    return !editor.saveFailed;
  }
  if (logging.BackupHeld() && edited.ui.MessageBox(t::kKeepLoggingChanges, Buttons::YesNo,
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
  DiscardWorkingCopy(program.files, program.game);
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

void PlaceCell(EditedLevel edited, EditorState& editor, int buttons, int c, int r) {
  Grid& grid = edited.level.grid;
  const int width = grid.Width();
  const int height = grid.Height();
  if (c < 0 || r < 0 || c >= width || r >= height) return;

  // The right button alone erases: pressed, or the only one held while moving.
  const int cell = buttons == kRightButton ? code::kEmpty : editor.tool.toolCode;
  const bool inside = c >= 1 && c <= width - 2 && r >= 1 && r <= height - 2;
  if (!inside && !IsWall(cell)) return;

  // The byte goes first: a working copy that cannot take it (a full disk) keeps the level and
  // the board as they are, so that what is shown is always what would be saved.
  const int64_t at = edited.run.LevelPos + 2 + int64_t{r} * width + c;
  if (edited.files.Put(kGameHandle, at, static_cast<uint8_t>(cell)).Failed()) {
    edited.ui.Beep();
    return;
  }
  grid.Set(c, r, cell);
  editor.unsavedChanges = true;
  // The palette square the frame marks holds the tile of the chosen code, so copying it is
  // drawing that tile; the cell reaches the screen with the board's next paint, which the
  // event loop runs between two mouse moves, so the board is not repainted whole.
  if (cell != code::kEmpty)
    edited.board.DrawTile(cell - 1, kCellPixels * c, kCellPixels * r);
  else
    edited.board.Fill(kCellPixels * c, kCellPixels * r, kCellPixels, kCellPixels);
}

}  // namespace

void PlaceTool(EditedLevel edited, EditorState& editor, int buttons, double x, double y) {
  const auto [c, r] = CellAt(x, y);
  PlaceCell(edited, editor, buttons, c, r);
  editor.lastPlaced = EditorState::PlacedCell{c, r, buttons};
}

void PlaceStroke(EditedLevel edited, EditorState& editor, int buttons, double x, double y) {
  const auto [toC, toR] = CellAt(x, y);
  if (!editor.lastPlaced || editor.lastPlaced->buttons != buttons ||
      (editor.lastPlaced->column == toC && editor.lastPlaced->row == toR)) {
    PlaceTool(edited, editor, buttons, x, y);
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
    PlaceCell(edited, editor, buttons, c, r);
  }
  editor.lastPlaced->column = toC;
  editor.lastPlaced->row = toR;
}

// --- The windows around the main window ---

void FollowEditorWindows(EditedLevel edited, EditorState& editor) {
  if (!edited.game.EditorOpen) return;
  FollowGrid(edited.board, edited.game, edited.run, edited.level.grid);
  editor.window.form.SetEnabled(edited.game.editorWindowEnabled);
  editor.tool.form.SetEnabled(edited.game.toolWindowEnabled);
  // What the readout named is not what a test play or a search shows.
  if (!EditorEditing(edited.game, edited.run)) ClearCellReadout(editor);
  if (edited.game.focusedWindow == "Editor" && editor.window.TakeFocus)
    editor.window.TakeFocus();
  else if (edited.game.focusedWindow == "Mero")
    BringMainWindowForward(edited);
}

void EditorWindowsMinimised(EditedLevel edited, EditorState& editor, bool minimised) {
  if (!edited.game.EditorOpen) return;
  if (minimised) {
    editor.window.form.SetVisible(false);
    edited.ui.Hide(editor.window);
    editor.tool.form.SetVisible(false);
    edited.ui.Hide(editor.tool);
    return;
  }
  editor.tool.form.SetVisible(true);
  edited.ui.ShowModeless(editor.tool);
  editor.window.form.SetVisible(true);
  edited.ui.ShowModeless(editor.window);
}

}  // namespace merro
