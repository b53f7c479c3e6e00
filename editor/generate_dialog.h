// The Generate dialog: the Random dialog's eight family counts, the moves a level must need at
// least and the time to search, and the search for the hardest level proven solvable, with its
// tries, the best level so far, Stop and Cancel.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>

#include "editor/level_generator.h"
#include "editor/random_dialog.h"
#include "platform/control.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace merro {

class GenerateDialog final : public DialogModel {
 public:
  // Outer size of the dialog, in pixels.
  static constexpr int kWidth = 372;
  static constexpr int kHeight = 232;
  static constexpr int kMaxLength = 5;  // characters of a box
  static constexpr int kMaxSeconds = 3600;

  // `logs` may be null (no logging file is ever selected).
  GenerateDialog(Ui& ui, RandomSource& seeds, RandomLevelHost& host, RandomLevelTarget level,
                 RandomLevelLogs* logs = nullptr);
  GenerateDialog(const GenerateDialog&) = delete;
  GenerateDialog& operator=(const GenerateDialog&) = delete;

  const char* Name() const override { return "Generate"; }

  Control form;
  // The count boxes and their labels, in the order of the families.
  std::array<Control, kFamilies> Labels;
  std::array<Control, kFamilies> Boxes;
  Control MovesLabel, Moves, MovesUnit;     // "At least" K "moves"
  Control TimeLabel, Seconds, TimeUnit;     // "Search for" N "seconds"
  Control Tries;                            // "Tries: N"
  Control Best;                             // "Best: K moves"
  Control Start, Stop, Command2, Command3;  // Command2 "OK", Command3 "Cancel"

  // The worker threads of a search; the longest the window's thread sleeps on its events
  // between two showings of the tries (any event or the search's end wakes it sooner).
  int threads = 1;
  std::chrono::milliseconds progressPeriod{100};
  // Each try's own search limits.
  SolverLimits limits = GenerateRequest{}.limits;
  // Tries of one search at most (0: as many as the time allows); for tests.
  int64_t maxTries = 0;

  // The view shows the tries and the best so far whenever this runs.
  std::function<void()> onProgress;

  bool accepted = false;
  bool searching() const { return searching_; }
  // The level of the last search: on the board while the dialog is open.
  const std::optional<GeneratedLevel>& Found() const { return found_; }

  FamilyCounts Counts() const;
  int MinMoves() const;
  int BudgetSeconds() const;

  // --- Events ---
  void BoxLostFocus(Control& box);
  // Searches until the time is up, the tries are used, Stop, OK or Cancel. False when the counts do
  // not fit (the message was shown) or no level was found.
  bool PressStart();
  void PressStop();  // the search ends; the best level so far stays
  // As Random's OK: the level's logs question, then the level is kept. During a search that
  // has found a level, the search ends first and its best level is the one taken.
  void PressOk();
  void PressCancel();  // ends a search, then the level as it was comes back

  // The Generate command: the dialog with the Random dialog's counts, run modally; the level
  // found is written into the working copy on OK. True when a level was kept.
  bool RunCommand(const FamilyCounts& counts);

 private:
  void Close(bool accept);
  void ShowProgress(const LevelGenerator& generator);
  void FollowButtons();

  Ui& ui_;
  RandomSource& seeds_;
  RandomLevelHost& host_;
  RandomLevelTarget level_;
  NoLevelLogs noLogs_;
  RandomLevelLogs* logs_;
  Grid kept_;
  std::optional<GeneratedLevel> found_;
  bool searching_ = false;
  bool stopAsked_ = false;
  bool cancelAsked_ = false;
  bool okAsked_ = false;
  bool bestSoFar_ = false;  // the running search has found a level
};

}  // namespace merro
