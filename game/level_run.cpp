// The level run: Start, Stop, Pause, the level card, the countdown, the next level, the end of
// the game, and the guard that pauses a level around a dialog.
#include "game/level_run.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/board_cursor.h"
#include "game/centring.h"
#include "game/game_context.h"
#include "game/game_file.h"
#include "game/game_flow_messages.h"
#include "game/level_card_notes.h"
#include "game/level_run_messages.h"
#include "game/level_start.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/window_layout.h"

namespace merro {

namespace {

constexpr int kTimerInterval = 1000;  // ms
constexpr int kWarningSeconds = 10;
constexpr double kBetweenLevelsSeconds = 2.0;

// The card's fixed places and sizes, in pixels inside the card.
constexpr int kTitleExtraHeight = 90;
constexpr int kTitleExtraWidth = 96;
constexpr int kLabel1Left = 44, kLabel1Top = 6;
constexpr int kLabel2Left = 42, kLabel2Top = 4;
constexpr int kLabel4Top = 53;
constexpr int kLabel3Top = 68, kLabel3Width = 183, kLabel3Height = 20;
constexpr int kLabel5Top = 91;
constexpr int kCommand1Top = 112, kCommand1Width = 71, kCommand1Height = 21;

// The items of the Game menu that a running level locks.
constexpr MenuId kFileCommands[] = {MenuId::new_, MenuId::Open, MenuId::OpenS, MenuId::editt};

void SetPlayRunStepZero(GameContext& program) { program.mero.PlayRunStep = 0; }

void SetCardShown(GameContext& program, bool shown) { program.run.CardShown = shown; }

void StartTimer(GameContext& program) {
  program.mero.timerInterval = kTimerInterval;
  program.mero.Timer1.SetEnabled(true);
}

void StopTimer(GameContext& program) { program.mero.Timer1.SetEnabled(false); }

// The play time of a run counts from the card's closing, without the pauses.
void StartRunClock(GameContext& program) {
  PlayerProgress& progress = program.progress;
  progress.runStartTick = program.clock.TickCount();
  progress.pausedMilliseconds = 0;
  progress.runPaused = false;
}

void PauseRunClock(GameContext& program, bool paused) {
  PlayerProgress& progress = program.progress;
  if (paused == progress.runPaused) return;
  progress.runPaused = paused;
  const uint32_t now = program.clock.TickCount();
  if (paused)
    progress.pausedTick = now;
  else
    progress.pausedMilliseconds += now - progress.pausedTick;
}

int RunSeconds(GameContext& program) {
  PlayerProgress& progress = program.progress;
  PauseRunClock(program, false);
  const uint32_t played =
      program.clock.TickCount() - progress.runStartTick - progress.pausedMilliseconds;
  return static_cast<int>((played + 500) / 1000);
}

// "Solved in 4 moves", with the news of a best on a line of its own.
std::string SolvedMessage(int moves, bool newBest) {
  std::string text = run_text::kSolvedIn + std::to_string(moves) +
                     (moves == 1 ? run_text::kSolvedMove : run_text::kSolvedMoves);
  if (newBest) text += run_text::kNewBest;
  return text;
}

}  // namespace

void StopRecording(MainWindow& mero) {
  mero.Item(MenuId::Logging).SetChecked(false);
  mero.RL.SetVisible(false);
}

namespace {

void StopRecordingIfOn(GameContext& program) {
  if (program.mero.Item(MenuId::Logging).Checked()) StopRecording(program.mero);
}

int64_t RecordSizeAt(const FileTable& files, int64_t pos) {
  uint8_t size[2] = {0, 0};
  files.Read(kGameHandle, pos, size);
  return RecordSize(size[0], size[1]);
}

// Moves the current level on to the next record, remembering the size of the one left.
void AdvanceToNextLevel(GameContext& program) {
  const int64_t size = RecordSizeAt(program.files, program.run.LevelPos);
  program.game.leftRecordSize = size;
  program.run.LevelPos += size;
  ++program.game.LevelNumber;
}

// "Time  UNLIMITED", or the time byte's minutes and seconds: "Time  1:15".
std::string TimeByteCaption(uint8_t timeByte) {
  if (timeByte == 0) return std::string(run_text::kTimePrefix) + run_text::kUnlimited;
  return run_text::kTimePrefix + std::to_string(timeByte / 4) + ":" +
         std::to_string((timeByte % 4) * kSecondsPerTimeStep);
}

// The countdown's caption: the minutes with one leading blank, the seconds unpadded.
std::string SecondsCaption(int seconds) {
  return std::string(run_text::kTickPrefix) + " " + std::to_string(seconds / 60) + ":" +
         std::to_string(seconds % 60);
}

// A wait on the time of day that lets no window events through; it sleeps rather than spins.
void WaitBetweenLevels(Clock& clock) {
  double start = clock.SecondsOfDay();
  for (;;) {
    const double now = clock.SecondsOfDay();
    if (now < start) start = now;  // the time of day wrapped at midnight
    const double left = kBetweenLevelsSeconds - (now - start);
    if (left <= 0) return;
    clock.Sleep(TimeOfDaySleep(now, left));
  }
}

void ShowLevelCard(GameContext& program) {
  program.card.onClose = [&program] { CloseLevelCard(program); };
  program.mero.window.SetEnabled(false);
  program.ui.ShowModeless(program.card);
  program.ui.Raise(program.card);
}

// The game is solved: the password, then back onto the last level.
void EndGame(GameContext& program) {
  const bool fromGameMenu = !program.game.EditorOpen;
  if (fromGameMenu) {
    std::string password = ScramblePassword(program.files, program.game.LevelCount,
                                            ReadPasswordHeader(program.files), false);
    program.sound.Play(program.DataFile(run_text::kEndSound), true);
    program.ui.MessageBox(run_text::kGameSolved, Buttons::Ok, Icon::Information,
                          text::kProgramTitle);
    program.ui.MessageBox(run_text::kPasswordIs + password, Buttons::Ok, Icon::Information,
                          text::kProgramTitle);
    std::fill(password.begin(), password.end(), '\0');
  }
  StopLevel(program);
  if (fromGameMenu) {
    const int64_t size = program.game.leftRecordSize;
    if (size > 0 && program.run.LevelPos - size >= kFirstLevelPos) {
      program.run.LevelPos -= size;
      --program.game.LevelNumber;
    }
    program.game.leftRecordSize = 0;
  }
}

// Whether the record of the current level is whole in the file. The game may have been cut short
// or replaced while it was open: a level the count says is there but the file no longer holds is
// damage, not the end of the game.
bool CurrentLevelDamaged(const GameContext& program) {
  if (program.game.EditorOpen) return false;
  const int64_t length = program.files.Length(kGameHandle);
  const int64_t pos = program.run.LevelPos;
  if (pos >= length) return program.game.LevelNumber <= program.game.LevelCount;
  return pos + RecordSizeAt(program.files, pos) - 1 > length;
}

// The game on handle 1 can no longer be played: the level stops, the game is closed, and the
// player is told which file is damaged.
void GiveUpDamagedGame(GameContext& program) {
  StopLevel(program);
  program.files.Close(kGameHandle);
  ShowNoGame(program.game, program.mero);
  program.ui.MessageBox(program.game.GamePath + "\r" + text::kDamagedFile, Buttons::Ok,
                        Icon::Critical, text::kDamagedFileTitle);
}

enum class StartOutcome { Started, SolvedAtStart, GameOver };

// One start: the level at LevelPos, or the end of the game when no record begins there.
StartOutcome StartOneLevel(GameContext& program) {
  RunState& run = program.run;
  GameState& game = program.game;
  Engine& engine = program.engine;

  StopTimer(program);
  engine.ClearPendingSound();
  engine.ClearMoveMemory();
  const int thisStart = ++game.levelStartsAndStops;
  program.moves.Clear();
  program.progress.runReplayed = false;

  if (CurrentLevelDamaged(program)) {
    GiveUpDamagedGame(program);
    return StartOutcome::GameOver;
  }
  if (run.LevelPos >= program.files.Length(kGameHandle)) {
    EndGame(program);
    return StartOutcome::GameOver;
  }

  run.LevelActive = true;
  engine.HideCarrier();
  program.mero.Label1.SetVisible(true);
  SetPlayRunStepZero(program);

  program.events().LevelStarting();

  // A move running at a yield is asked to end; the engine abandons it when it resumes.
  if (engine.moveState() == MoveState::Waiting) engine.SetMoveState(MoveState::StopAsked);

  if (!game.EditorOpen) {
    for (MenuId name : kFileCommands) program.mero.Item(name).SetEnabled(false);
    program.mero.pausePermitted = true;
    program.mero.Item(MenuId::pause).SetChecked(false);
    program.mero.Mes.SetVisible(false);
    program.mero.Item(MenuId::stopp).SetEnabled(true);
  }

  game.TimeByte = LoadLevelForPlay(program.level, program.files, run.LevelPos);
  PrepareLevelCard(program, run_text::kLevelTitle + std::to_string(game.LevelNumber));
  RedrawBoard(program);
  ShowLevelCard(program);

  ZotAtLevelStart(program.engine, program.run);
  // A Start or Stop that came while the zotting let events through has taken over the level.
  if (game.levelStartsAndStops != thisStart) return StartOutcome::Started;

  if (!run.CardShown) program.mero.window.SetEnabled(true);
  CountLevelStart(engine, run, program.level, game.TimeByte);
  StartRunClock(program);
  PlaceMoveCounter(program.mero, program.ui, program.run);
  ResetBoardCursor(program.Keys());

  if (game.EditorOpen || program.level.BlocksLeft > 0) {
    if (!run.CardShown && game.TimeByte != 0) StartTimer(program);
    return StartOutcome::Started;
  }

  // Every block vanished at the start: solved without a move, once the player has seen the card.
  AdvanceToNextLevel(program);
  while (run.CardShown && !game.ShuttingDown) program.ui.WaitForEvents();
  StopRecordingIfOn(program);
  return StartOutcome::SolvedAtStart;
}

}  // namespace

void ShowSecondsLeft(MainWindow& mero, const GameState& game, const Level& level) {
  if (game.TimeByte != 0) mero.Label1.SetCaption(SecondsCaption(level.SecondsLeft));
}

void StartLevel(GameContext& program) {
  // Levels solved at their start follow one another in this loop rather than in nested starts,
  // so that a long run of them cannot exhaust the stack.
  while (StartOneLevel(program) == StartOutcome::SolvedAtStart) {
  }
  program.events().RefreshLogDisplay();
}

void StopLevel(GameContext& program) {
  Engine& engine = program.engine;
  MainWindow& mero = program.mero;

  engine.ClearMoveMemory();
  ++program.game.levelStartsAndStops;
  program.moves.Clear();
  program.run.LevelActive = false;
  StopTimer(program);
  engine.HideCarrier();
  mero.Label1.SetVisible(false);
  mero.Moves.SetVisible(false);
  DescribeBoard(program.Keys());
  SetPlayRunStepZero(program);
  program.level.elements.Resize(2, 2);

  StopRecordingIfOn(program);

  if (program.game.EditorOpen) {
    mero.Item(MenuId::restart).SetEnabled(false);
    mero.Item(MenuId::stopp).SetEnabled(false);
    // The editor shows the level as stored, whatever the play did to the grid.
    program.game.TimeByte = LoadLevel(program.files, program.run.LevelPos, program.level);
    RedrawBoard(program);
    program.run.EditState = EditStateValue::Editing;
    program.game.editorWindowEnabled = true;
    program.game.toolWindowEnabled = true;
    program.game.focusedWindow = "Editor";
    program.events().EditorWindowsChanged();
  } else {
    mero.Mes.SetVisible(false);
    mero.pausePermitted = false;
    mero.Item(MenuId::pause).SetChecked(false);
    for (MenuId name : kFileCommands) mero.Item(name).SetEnabled(true);
    mero.Item(MenuId::stopp).SetEnabled(false);
    program.board.Clear();
    program.board.Repaint();
  }

  program.events().RefreshLogDisplay();
}

void TogglePause(GameContext& program) {
  Engine& engine = program.engine;
  MainWindow& mero = program.mero;
  if (engine.moveState() == MoveState::Waiting) return;

  Control& pause = mero.Item(MenuId::pause);
  pause.SetChecked(!pause.Checked());

  if (pause.Checked()) {
    SetPlayRunStepZero(program);
    StopTimer(program);
    program.board.Clear();
    program.board.Repaint();
    mero.carrierShownBeforePause = program.level.carrier.visible;
    engine.HideCarrier();
    CentreInParentX(mero.Mes, mero.clientWidth);
    CentreInParentY(mero.Mes, mero.clientHeight);
    mero.Mes.SetVisible(true);
    PauseRunClock(program, true);
  } else {
    mero.Mes.SetVisible(false);
    PauseRunClock(program, false);
    RedrawBoard(program);
    engine.SetCarrierVisible(mero.carrierShownBeforePause);
    if (program.game.TimeByte != 0) StartTimer(program);
  }

  PlaceMoveCounter(mero, program.ui, program.run);
  DescribeBoard(program.Keys());
  program.events().RefreshLogDisplay();
}

void SuspendForDialog(GameContext& program) {
  GameState& game = program.game;
  const bool paused = program.mero.Item(MenuId::pause).Checked();
  if (!game.suspendOn) {
    game.suspendOn = true;
    game.suspendWasPaused = paused;
    if (program.run.LevelActive && !paused) TogglePause(program);
    if (game.EditorOpen) {
      game.suspendEditorEnabled = game.editorWindowEnabled;
      game.suspendToolEnabled = game.toolWindowEnabled;
    }
    return;
  }
  game.suspendOn = false;
  if (game.EditorOpen) {
    game.editorWindowEnabled = game.suspendEditorEnabled;
    game.toolWindowEnabled = game.suspendToolEnabled;
    program.events().EditorWindowsChanged();
  }
  // Only a level that is paused now is resumed: when the first call could not pause it (a move
  // was waiting) or a new level started meanwhile, toggling would pause a running level.
  if (program.run.LevelActive && !game.suspendWasPaused && paused) TogglePause(program);
}

void Timer1Tick(GameContext& program) {
  Level& level = program.level;
  if (level.SecondsLeft <= 0) {
    // Nothing counts below zero; a tick that arrives after the end only stops the clock.
    StopTimer(program);
    return;
  }
  --level.SecondsLeft;
  if (level.SecondsLeft <= kWarningSeconds && program.SoundOn())
    program.sound.Play(program.DataFile(run_text::kClockSound), false);
  program.mero.Label1.SetCaption(SecondsCaption(level.SecondsLeft));
  if (level.SecondsLeft != 0) return;

  StopTimer(program);
  const Answer answer = program.ui.MessageBox(run_text::kTimeOver, Buttons::YesNo, Icon::Question,
                                              run_text::kTimeOverTitle);
  if (answer == Answer::Yes)
    StartLevel(program);
  else
    StopLevel(program);
}

void LevelSolved(GameContext& program) {
  if (program.game.EditorOpen) {
    StopLevel(program);
    return;
  }
  if (program.SoundOn()) program.sound.Play(program.DataFile(run_text::kSolvedSound), false);
  const int moves = program.run.MovesMade;
  const int seconds = RunSeconds(program);
  // A game saved from the editor since it was opened is another game: its progress is its own.
  PlayerProgress& progress = program.progress;
  const size_t index = static_cast<size_t>(program.game.LevelNumber) - 1;
  if (index >= progress.checksums.size() ||
      progress.checksums[index] != RecordChecksum(program.files, kGameHandle, program.run.LevelPos))
    LoadPlayerProgress(progress, program.files, kGameHandle, program.game.GamePath);
  // A solution played back from a log is not the player's own.
  const bool newBest = !program.progress.runReplayed &&
                       RecordSolve(program.progress, program.game.LevelNumber, moves, seconds);
  // No cursor frame over the empty board while the message says how it was solved.
  HideBoardCursor(program.Keys());
  AdvanceToNextLevel(program);
  program.events().RefreshLogDisplay();
  ShowBoardMessage(program.mero, program.ui, program.run, SolvedMessage(moves, newBest));
  WaitBetweenLevels(program.clock);
  HideBoardMessage(program.mero);
  StopRecordingIfOn(program);
  StartLevel(program);
}

void PrepareLevelCard(GameContext& program, const std::string& title) {
  LevelCard& card = program.card;
  const uint8_t timeByte = program.game.TimeByte;

  SetCardShown(program, true);
  program.mero.Label1.SetCaption(TimeByteCaption(timeByte));

  const TextExtent titleSize = program.ui.MeasureText(title, card.font);
  card.form.Resize(titleSize.width + kTitleExtraWidth, titleSize.height + kTitleExtraHeight);

  // The bold italic title is wider than the plain one the card was sized from; it is drawn so
  // while the shadow behind it, the rightmost of the two, still ends inside the card.
  const TextExtent designSize = program.ui.MeasureText(title, card.titleDesignFont);
  const bool designFits = kLabel1Left + designSize.width <= card.ClientWidth();
  card.titleFont = designFits ? card.titleDesignFont : card.font;
  const TextExtent labelSize = designFits ? designSize : titleSize;
  for (Control* label : {&card.Label1, &card.Label2}) {
    label->SetCaption(title);
    label->Resize(labelSize.width, labelSize.height);
  }
  card.Label1.Move(kLabel1Left, kLabel1Top);
  card.Label2.Move(kLabel2Left, kLabel2Top);

  const TextExtent dashes = program.ui.MeasureText(card.Label4.Caption(), card.Label4Font);
  card.Label4.Resize(dashes.width, dashes.height);
  card.Label4.Move(card.Label4.Left(), kLabel4Top);

  card.label3.SetCaption(run_text::kPassCodeLine +
                         std::to_string(PassCodeOf(program.run.LevelPos, program.game.LevelCount)));
  card.label3.Resize(kLabel3Width, kLabel3Height);
  card.label3.Move(card.label3.Left(), kLabel3Top);

  card.Label5.SetCaption(TimeByteCaption(timeByte));
  const TextExtent timeLine = program.ui.MeasureText(card.Label5.Caption(), card.Label5Font);
  card.Label5.Resize(timeLine.width, timeLine.height);
  card.Label5.Move(card.Label5.Left(), kLabel5Top);

  card.Command1.Resize(kCommand1Width, kCommand1Height);
  card.Command1.Move(card.Command1.Left(), kCommand1Top);

  // The side file's entry, as long as the level is still the one it was written for (the
  // editor's test play may show a level changed since the game was opened).
  const LevelNote* note = program.progress.NoteOf(program.game.LevelNumber);
  if (note && note->checksum != RecordChecksum(program.files, kGameHandle, program.run.LevelPos))
    note = nullptr;
  AddNotesToCard(card, program.ui, note);

  card.form.Move(ScreenCentreLeft(program.ui, card.form.Width()),
                 ScreenCentreTop(program.ui, card.form.Height()));
  for (Control* control : {&card.Label4, &card.label3, &card.Command1, &card.Label5})
    CentreInParentX(*control, card.ClientWidth());
}

void CloseLevelCard(GameContext& program) {
  // The view may report one closing twice (the button, then the window going away).
  if (!program.run.CardShown) return;
  SetCardShown(program, false);
  program.ui.Hide(program.card);
  if (program.run.StartZotting) return;
  StartRunClock(program);
  program.mero.window.SetEnabled(true);
  // A level stopped while its card was up keeps its clock off.
  if (program.game.TimeByte != 0 && program.run.LevelActive) StartTimer(program);
}

}  // namespace merro
