// The Generate dialog's rules: its boxes, the search it runs while the window's events go on,
// and OK and Cancel as the Random dialog has them.
#include "editor/generate_dialog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/author_messages.h"
#include "editor/random_messages.h"
#include "game/game_file.h"
#include "platform/processors.h"

namespace merro {

namespace t = author_text;

namespace {

// Searches for random levels from the counts, moves and seconds typed into the boxes, and lets the
// author keep or drop the best one. RunCommand saves the board in kept_, runs the dialog modally,
// then leaves either the found level or kept_ on the board. PressStart runs the search in its own
// event loop, so the other buttons' handlers are called while it is still running; they then set
// flags, which the loop reads to end the search. FollowButtons derives what is enabled from
// searching_, bestSoFar_ and found_.
constexpr const char* kBoxNames[kFamilies] = {"Text1", "Text2", "Text3", "Text4",
                                              "Text5", "Text6", "Text7", "Text8"};
constexpr const char* kLabelNames[kFamilies] = {"Label1", "Label2", "Label3", "Label4",
                                                "Label5", "Label6", "Label7", "Label8"};

std::string MovesText(int moves) {
  return std::to_string(moves) + (moves == 1 ? t::kOneMoveSuffix : t::kMovesSuffix);
}

// A seed of 64 bits from two draws of the program's generator.
uint64_t SeedFrom(RandomSource& random) {
  // Scales one draw to 32 bits: 0.5 becomes 2147483648. The draw has to be below 1, as 1.0 would
  // need a 33rd bit.
  const auto half = [&random] {
    return static_cast<uint64_t>(std::floor(random.Next() * 4294967296.0));
  };
  // A statement of its own fixes the first draw as the high half; within one expression the order
  // of the two calls would be unspecified.
  const uint64_t high = half();
  return (high << 32) | half();
}

}  // namespace

// With null `logs`, logs_ points at the member noLogs_, so PressOk can use it without a test. A
// copied dialog would still point into the first one, which the deleted copy operations rule out.
GenerateDialog::GenerateDialog(Ui& ui, RandomSource& seeds, RandomLevelHost& host,
                               RandomLevelTarget level, RandomLevelLogs* logs)
    : form("Generate", t::kGenerateCaption),
      MovesLabel("MovesLabel", t::kMovesLabel),
      Moves("Moves", t::kInitialMoves),
      MovesUnit("MovesUnit", t::kMovesUnit),
      TimeLabel("TimeLabel", t::kTimeLabel),
      Seconds("Seconds", t::kInitialSeconds),
      TimeUnit("TimeUnit", t::kTimeUnit),
      Tries("Tries"),
      Best("Best"),
      Start("Start", t::kStart),
      Stop("Stop", t::kStop),
      Command2("Command2", text::kRandomOk),
      Command3("Command3", text::kRandomCancel),
      ui_(ui),
      seeds_(seeds),
      host_(host),
      level_(level),
      logs_(logs ? logs : &noLogs_) {
  for (int f = 0; f < kFamilies; ++f) {
    Labels[f] = Control(kLabelNames[f], text::kRandomLabels[f]);
    Boxes[f] = Control(kBoxNames[f], text::kRandomInitialCounts[f]);
  }
  // Between 1 and 8 workers: 16 usable processors give 8.
  threads = std::clamp(UsableProcessors(), 1, 8);
  form.Resize(kWidth, kHeight);
  form.SetVisible(false);
  FollowButtons();
}

FamilyCounts GenerateDialog::Counts() const {
  FamilyCounts counts{};
  for (int f = 0; f < kFamilies; ++f) counts[f] = CountOf(Boxes[f].Caption());
  return counts;
}

int GenerateDialog::MinMoves() const { return std::max(1, CountOf(Moves.Caption())); }

// A count of 0 becomes 1 and 5000 becomes 3600, so a search has a time limit whatever was typed.
int GenerateDialog::BudgetSeconds() const {
  return std::clamp(CountOf(Seconds.Caption()), 1, kMaxSeconds);
}

// Writes back the value a search would use, so that the box shows it. Boxes are told apart by
// address, so the argument must be the dialog's own control and not a copy.
void GenerateDialog::BoxLostFocus(Control& box) {
  if (&box == &Moves)
    box.SetCaption(std::to_string(MinMoves()));
  else if (&box == &Seconds)
    box.SetCaption(std::to_string(BudgetSeconds()));
  else
    box.SetCaption(NormalisedCount(box.Caption()));
}

void GenerateDialog::FollowButtons() {
  Start.SetEnabled(!searching_);
  Stop.SetEnabled(searching_);
  // OK takes the best level so far, during a search too: it ends the search first.
  Command2.SetEnabled(searching_ ? bestSoFar_ : found_.has_value());
  for (Control& box : Boxes) box.SetEnabled(!searching_);
  Moves.SetEnabled(!searching_);
  Seconds.SetEnabled(!searching_);
}

// Also refreshes bestSoFar_, so during a search OK becomes available at the first showing after a
// level was found, not at the moment it was found.
void GenerateDialog::ShowProgress(const LevelGenerator& generator) {
  Tries.SetCaption(t::kTriesPrefix + std::to_string(generator.Tries()));
  const std::optional<GeneratedLevel> best = generator.Best();
  Best.SetCaption(t::kBestPrefix + (best ? MovesText(best->moves) : std::string(t::kBestNone)));
  bestSoFar_ = best.has_value();
  FollowButtons();
  if (onProgress) onProgress();
}

bool GenerateDialog::PressStart() {
  // The loop below lets window events run, so Start could be called again from inside this call.
  if (searching_) return false;
  for (Control& box : Boxes) BoxLostFocus(box);
  BoxLostFocus(Moves);
  BoxLostFocus(Seconds);
  const FamilyCounts counts = Counts();
  // 64 bits, so that eight large counts cannot overflow the sum.
  int64_t sum = 0;
  for (int count : counts) sum += count;
  // Measured against kept_, the level from before the command, since the board may already show
  // the result of an earlier search.
  if (sum > InsideCells(kept_)) {
    ui_.MessageBox(text::kTooManyElements, Buttons::Ok, Icon::Exclamation,
                   text::kTooManyElementsTitle);
    return false;
  }

  GenerateRequest request{.level = kept_,
                          .counts = counts,
                          .minMoves = MinMoves(),
                          .budget = std::chrono::seconds(BudgetSeconds()),
                          .maxTries = maxTries,
                          .seed = SeedFrom(seeds_),
                          .threads = threads,
                          .limits = limits};
  LevelGenerator generator(std::move(request));
  searching_ = true;
  stopAsked_ = cancelAsked_ = okAsked_ = bestSoFar_ = false;
  found_.reset();
  FollowButtons();
  // The window's thread sleeps on its events; the search's end wakes it.
  generator.Start([this] { ui_.Wake(); });
  // The tries are shown once a period, not at every event that wakes the loop.
  auto nextShow = std::chrono::steady_clock::now();
  // A wait of zero only asks whether the search is over; the sleeping is done by
  // WaitForEventsUntil.
  while (!generator.WaitFor(std::chrono::milliseconds(0))) {
    if (std::chrono::steady_clock::now() >= nextShow) {
      ShowProgress(generator);
      nextShow = std::chrono::steady_clock::now() + progressPeriod;
    }
    WaitForEventsUntil(ui_, nextShow);
    // Cancelling does not leave the loop: it goes on until WaitFor reports the end, and only then
    // is the result read.
    if (stopAsked_ || cancelAsked_ || okAsked_) generator.Cancel();
  }
  // Has to be cleared before PressOk is called below, which would otherwise just set okAsked_
  // again and return.
  searching_ = false;
  found_ = generator.Best();
  ShowProgress(generator);
  if (!found_) Best.SetCaption(std::string(t::kBestPrefix) + t::kBestNoneFound);
  FollowButtons();
  if (onProgress) onProgress();

  // Tested before found_ and okAsked_, so Cancel wins even when a level was found.
  if (cancelAsked_) {
    Close(false);
    return false;
  }
  if (!found_) return false;
  // The level found is on the board while the author decides.
  level_.grid = found_->level;
  host_.RedrawLevel();
  if (okAsked_) {
    PressOk();
    return true;
  }
  host_.BringMainWindowToFront();
  return true;
}

void GenerateDialog::PressStop() {
  if (searching_) stopAsked_ = true;
}

void GenerateDialog::PressOk() {
  // During a search the search ends first; its loop then goes on as OK.
  if (searching_) {
    // Without a level so far the press is ignored and the search goes on.
    if (bestSoFar_) okAsked_ = true;
    return;
  }
  if (!found_) return;
  // If the question returns false, the dialog stays open and found_ is kept, so OK can be pressed
  // again.
  if (AskAboutLevelLogs(ui_, *logs_)) Close(true);
}

void GenerateDialog::PressCancel() {
  // A running search ends first; its loop then closes the dialog.
  if (searching_) {
    cancelAsked_ = true;
    return;
  }
  Close(false);
}

void GenerateDialog::Close(bool accept) {
  accepted = accept;
  form.SetVisible(false);
  closed = true;
}

bool GenerateDialog::RunCommand(const FamilyCounts& counts) {
  kept_ = level_.grid;
  for (int f = 0; f < kFamilies; ++f) Boxes[f].SetCaption(std::to_string(counts[f]));
  found_.reset();
  accepted = false;
  Tries.SetCaption(t::kTriesPrefix + std::string("0"));
  Best.SetCaption(std::string(t::kBestPrefix) + t::kBestNone);
  FollowButtons();
  form.SetVisible(true);
  ui_.RunModal(*this);
  // A form still visible means the modal run ended without Close, which counts as Cancel.
  if (form.Visible()) Close(false);

  if (accepted && found_) {
    level_.grid = found_->level;
    // When this returns false, control falls through to the lines that put kept_ back.
    if (KeepRandomLevel(ui_, host_, level_, kept_)) {
      host_.RedrawLevel();
      return true;
    }
  }
  level_.grid = kept_;
  host_.RedrawLevel();
  return false;
}

}  // namespace merro
