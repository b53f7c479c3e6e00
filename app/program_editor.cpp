// The program's Level Editor: the editor window's events, the Random dialog it opens, the
// board's mouse while editing, and the editor's calls into logging.
#include "app/program.h"
#include "editor/author_tools.h"
#include "editor/level_editor.h"
#include "game/move_undo.h"
#include "game/window_layout.h"
#include "logging/log_undo.h"
#include "logging/logging_selection.h"
#include "logging/recording.h"

namespace merro {

// What the Random dialog asks of the editor and the windows around it.
class Program::RandomHost final : public RandomLevelHost {
 public:
  explicit RandomHost(Program& program) : program_(program) {}
  void RedrawLevel() override { RedrawBoard(program_); }
  void BringMainWindowToFront() override {
    if (program_.mero.BringToFront) program_.mero.BringToFront();
  }
  void LevelAccepted() override { program_.editor.unsavedChanges = true; }

 private:
  Program& program_;
};

// Here, where the Random dialog's host is complete.
Program::Program(const Platform& platform, std::string programDir, std::string writableDir)
    : GameContext(platform, std::move(programDir), std::move(writableDir)) {
  SetEvents(*this);
  InstallEditor();
}

Program::~Program() = default;

void Program::InstallEditor() {
  random.Seed(SeedFromClock(clock));
  randomHost_ = std::make_unique<RandomHost>(*this);
  randomDialog = std::make_unique<RandomDialog>(
      ui, random, *randomHost_, RandomLevelTarget{level.grid, files, run.LevelPos, game.TimeByte},
      this);
  generateDialog = std::make_unique<GenerateDialog>(
      ui, random, *randomHost_, RandomLevelTarget{level.grid, files, run.LevelPos, game.TimeByte},
      this);
  editor.window.onEvent = [this](EditorEvent event) { EditorEventArrived(event); };
}

void Program::RunRandom() {
  if (!game.EditorOpen || run.LevelActive) return;
  AsEditStep([this] { randomDialog->RunCommand(); });
}

void Program::RunGenerate() {
  if (!EditorEditing(game, run)) return;
  AsEditStep([this] { generateDialog->RunCommand(randomDialog->Counts()); });
}

void Program::AsEditStep(const std::function<void()>& edit) {
  EditStepScope step(*this, editor);
  edit();
}

void Program::EditorKey(EditorEvent event) {
  const Editor& w = editor.window;
  const Control* button = event == EditorEvent::Prev      ? &w.Prev
                          : event == EditorEvent::Nextt   ? &w.Nextt
                          : event == EditorEvent::Save_As ? &w.Save_As
                                                          : nullptr;
  if (!button || !button->Enabled() || !w.form.Enabled() || !EditorEditing(game, run)) return;
  EditorEventArrived(event);
}

// One command per key, following the state as the menu rules do: a level on the board (a test
// play included) takes back its moves, the editor its edits.
void Program::UndoCommand() {
  if (run.LevelActive)
    UndoMoveInLog(*this, logging);
  else if (game.EditorOpen)
    UndoEdit(*this, editor);
}

void Program::RedoCommand() {
  if (run.LevelActive)
    RedoMoveInLog(*this, logging);
  else if (game.EditorOpen)
    RedoEdit(*this, editor);
}

void Program::EditorEventArrived(EditorEvent event) {
  if (!game.EditorOpen) return;
  EndStroke(*this, editor);
  // A button goes on from the time the box holds: its messages first, then the button's own
  // work (the buttons leave the focus where it was, so the box has not lost it).
  const bool typing = event == EditorEvent::PassWKey || event == EditorEvent::Time1Key ||
                      event == EditorEvent::Time1LostFocus;
  if (!typing && editor.timeTyped) AsEditStep([this] { CommitTypedTime(*this, editor); });
  switch (event) {
    case EditorEvent::Prev:
      PreviousLevel(*this, editor);
      break;
    case EditorEvent::Nextt:
      NextLevel(*this, editor);
      break;
    case EditorEvent::Go1:
      GoToLevel(*this, editor);
      break;
    case EditorEvent::play:
      PlayLevel(*this, editor);
      break;
    case EditorEvent::Check:
      CheckLevel(*this, editor, levelCheck, hint.searching);
      break;
    case EditorEvent::Random:
      RunRandom();
      break;
    case EditorEvent::Generate:
      RunGenerate();
      break;
    case EditorEvent::MirrorLeftRight:
      AsEditStep([this] { TransformCommand(*this, editor, LevelTransform::MirrorLeftRight); });
      break;
    case EditorEvent::MirrorTopBottom:
      AsEditStep([this] { TransformCommand(*this, editor, LevelTransform::MirrorTopBottom); });
      break;
    case EditorEvent::QuarterTurn:
      AsEditStep([this] { TransformCommand(*this, editor, LevelTransform::QuarterTurn); });
      break;
    case EditorEvent::GridClicked:
      ShowGridCommand(*this, editor);
      break;
    case EditorEvent::clos:
    case EditorEvent::CloseBox:
      merro::CloseEditor(*this, editor, *this);
      break;
    case EditorEvent::PassWKey:
      editor.unsavedChanges = true;
      break;
    case EditorEvent::Time1Key:
      editor.unsavedChanges = true;
      editor.timeTyped = true;
      break;
    case EditorEvent::Time1LostFocus:
      AsEditStep([this] { CommitTypedTime(*this, editor); });
      break;
    case EditorEvent::Savee:
      SaveEditedGame(*this, editor, SaveCommand::Save);
      break;
    case EditorEvent::Save_As:
      SaveEditedGame(*this, editor, SaveCommand::SaveAs);
      break;
    case EditorEvent::apply:
      AsEditStep([this] { ApplySizeCommand(*this, editor); });
      break;
    case EditorEvent::Clearrb:
      // The Level menu's Clear, which takes the level's logs along.
      AsEditStep([this] { ClearLevelCommand(Clipboard()); });
      break;
    case EditorEvent::Undo:
      UndoEdit(*this, editor);
      break;
    case EditorEvent::Redo:
      RedoEdit(*this, editor);
      break;
    case EditorEvent::Delt:
      DeleteCommand(*this, editor, *this);
      break;
    case EditorEvent::InsertB:
      InsertCommand(*this, editor, *this, InsertSide::Before);
      break;
    case EditorEvent::InsertA:
      InsertCommand(*this, editor, *this, InsertSide::After);
      break;
  }
}

void Program::EditorWindowsChanged() { FollowEditorWindows(*this, editor); }

void Program::MainWindowMinimised(bool minimised) {
  EditorWindowsMinimised(*this, editor, minimised);
}

void Program::CloseEditor() { merro::CloseEditor(*this, editor, *this); }

bool Program::BackupHeld() { return !logging.BackupPath.empty(); }

void Program::RestoreLoggingFile() { merro::RestoreLoggingFile(*this, logging); }

void Program::CloseLoggingFile() { merro::CloseLoggingFile(*this, logging); }

void Program::OfferLoggingFileForEdit() { merro::OfferLoggingFileForEdit(*this, logging); }

}  // namespace merro
