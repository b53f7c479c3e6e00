// The Pass Word dialog `Form1` and the Level menu's Pass Code command.
#include "game/pass_code_command.h"

#include <optional>

#include "engine/engine.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/level_run_messages.h"
#include "game/pass_code.h"
#include "platform/number_text.h"

namespace merro {

// ---------------------------------------------------------------------------------------------
// The Pass Word dialog.
// ---------------------------------------------------------------------------------------------

namespace {

// Asks for a pass code or a password in one modal dialog, and turns a typed code into a jump to
// the level it names. The command pauses play, takes the text the dialog leaves in PasswordText,
// reads it as a whole number, undoes the pass code formula to get a record position, and walks the
// game's records to confirm that a level starts there. Only then is the level switched; otherwise
// the pause is taken back.
constexpr int kPassCodeHelp = 8;
constexpr int kPasswordHelp = 9;

void LoadPasswordDialog(const Ui& ui, const GameState& game, const RunState& run,
                        PasswordDialog& dialog, PasswordDialog::Mode mode) {
  dialog.mode = mode;
  dialog.accepted = false;
  dialog.form.Resize(PasswordDialog::kWidth, PasswordDialog::kHeight);
  // A third of the free space, not half, so the dialog sits left of and above the centre: on a
  // screen 1024 wide, (1024 - 318) / 3 = 235.
  dialog.form.Move((ui.ScreenWidth() - PasswordDialog::kWidth) / 3,
                   (ui.ScreenHeight() - PasswordDialog::kHeight) / 3);
  if (mode == PasswordDialog::Mode::PassCode) {
    dialog.helpContext = kPassCodeHelp;
    dialog.form.SetCaption(run_text::kPassCodeCaption);
    dialog.Label1.SetCaption(run_text::kPassCodePrompt);
    dialog.masked = false;
    dialog.Text1.SetCaption(std::to_string(PassCodeOf(run.LevelPos, game.LevelCount)));
    dialog.selectAll = true;
  } else {
    // The caption, prompt and masking stay as PasswordDialog initialises them, which is for this
    // mode.
    dialog.helpContext = kPasswordHelp;
  }
}

// In pass-code mode any text is accepted and judged later by the command; in password mode
// PasswordText is the expected text and is only compared.
void PressOk(Ui& ui, GameState& game, PasswordDialog& dialog) {
  const std::string& typed = dialog.Text1.Caption();
  if (dialog.mode == PasswordDialog::Mode::PassCode) {
    game.PasswordText = typed;
    dialog.accepted = true;
  } else if (typed == game.PasswordText) {
    dialog.accepted = true;
  } else {
    dialog.accepted = false;
    ui.Hide(dialog);
    if (!typed.empty())
      ui.MessageBox(run_text::kIncorrectPassword, Buttons::Ok, Icon::Exclamation,
                    run_text::kIncorrectPasswordTitle);
  }
  // Set on a wrong password too, so there is one try for each showing.
  dialog.closed = true;
}

void PressCancel(PasswordDialog& dialog) {
  dialog.accepted = false;
  dialog.closed = true;
}

}  // namespace

bool RunPasswordDialog(Ui& ui, GameState& game, const RunState& run, PasswordDialog::Mode mode) {
  PasswordDialog dialog;
  LoadPasswordDialog(ui, game, run, dialog, mode);
  // Both handlers refer to the local dialog, so they must not be called after this function
  // returns.
  dialog.onOk = [&ui, &game, &dialog] { PressOk(ui, game, dialog); };
  dialog.onCancel = [&dialog] { PressCancel(dialog); };
  ui.RunModal(dialog);
  return dialog.accepted;
}

// ---------------------------------------------------------------------------------------------
// The Pass Code command.
// ---------------------------------------------------------------------------------------------

namespace {

// The record position a whole code names, if it is of the form P x M1 + N x M2.
std::optional<int64_t> PositionOfCode(int64_t codeValue, int levelCount) {
  int64_t rest = 0;
  // With 10 levels, code 1118561 less 10 x 104729 leaves 71271, which is 9 x 7919: position 9. The
  // checked subtraction covers typed codes near the negative limit.
  if (__builtin_sub_overflow(codeValue, int64_t{levelCount} * kPassCodeCountFactor, &rest))
    return std::nullopt;
  if (rest % kPassCodePosFactor != 0) return std::nullopt;
  return rest / kPassCodePosFactor;
}

// The number of the level whose record starts at `pos` on handle 1, walking from the first.
std::optional<int> LevelNumberAt(const FileTable& files, int64_t pos) {
  const int64_t length = files.Length(kGameHandle);
  int64_t at = kFirstLevelPos;
  int number = 1;
  // Stops at the first record at or beyond `pos`, so a position inside a record is overshot and
  // fails the equality test below, as does one before the first record.
  while (at < length && at < pos) {
    at = NextRecordPos(files, kGameHandle, at);
    ++number;
  }
  if (at != pos || at >= length) return std::nullopt;
  return number;
}

bool PauseOffered(GameContext& program) {
  return program.mero.pausePermitted && program.engine.moveState() != MoveState::Waiting;
}

// Starts the level that a typed code names; false when it names none.
bool StartLevelOfCode(GameContext& program, int64_t codeValue) {
  const std::optional<int64_t> pos = PositionOfCode(codeValue, program.game.LevelCount);
  if (!pos) return false;
  const std::optional<int> number = LevelNumberAt(program.files, *pos);
  if (!number) return false;
  JumpToLevel(program, *pos, *number);
  return true;
}

}  // namespace

void JumpToLevel(GameContext& program, int64_t pos, int number) {
  // Recording ends while LevelPos and LevelNumber still name the old level.
  if (program.mero.Item(MenuId::Logging).Checked()) StopRecording(program.mero);
  program.run.LevelPos = pos;
  program.game.LevelNumber = number;
  program.events().RefreshLogDisplay();
  StartLevel(program);
}

void PassCodeCommand(GameContext& program) {
  const bool wasPaused = program.mero.Item(MenuId::pause).Checked();
  if (!wasPaused && PauseOffered(program)) TogglePause(program);

  program.mero.PlayRunStep = 0;
  program.events().RefreshLogDisplay();

  // A cancelled dialog leaves PasswordText untouched, so acceptance is tested before the text.
  if (RunPasswordDialog(program.ui, program.game, program.run, PasswordDialog::Mode::PassCode) &&
      !program.game.PasswordText.empty()) {
    const TypedNumber number = ReadWholeNumber(program.game.PasswordText);
    if (number.kind == TypedNumber::Kind::NotANumber) {
      program.ui.MessageBox(run_text::kNumbersOnly, Buttons::Ok, Icon::Exclamation,
                            run_text::kNumbersOnlyTitle);
      program.game.PasswordText.clear();
    } else {
      // Returning here skips the unpausing below, which is meant for the interrupted level, not
      // the one just started.
      if (number.kind == TypedNumber::Kind::Whole && StartLevelOfCode(program, number.value))
        return;
      program.ui.MessageBox(run_text::kIncorrectCode, Buttons::Ok, Icon::Exclamation,
                            run_text::kIncorrectCodeTitle);
    }
  }

  if (!wasPaused && PauseOffered(program)) TogglePause(program);
}

}  // namespace merro
