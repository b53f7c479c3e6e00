// The Random dialog's rules: the count boxes, Apply's pool and scatter, OK, Cancel and the
// Random command around them.
#include "editor/random_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "editor/random_messages.h"
#include "game/centring.h"
#include "game/game_file.h"
#include "game/window_layout.h"

namespace merro {

namespace {

// Fills the inside of a level with a random arrangement and lets the user keep or drop it. Apply
// turns the box texts into counts, checks that they fit, builds a pool with one code per inside
// cell and deals it out over the grid. Only the grid changes at that point; the working copy is
// written once OK has closed the dialog. RunCommand holds a copy of the grid from before the
// dialog and puts it back unless the new level was accepted and written.
constexpr const char* kBoxNames[kFamilies] = {"Text1", "Text2", "Text3", "Text4",
                                              "Text5", "Text6", "Text7", "Text8"};
constexpr const char* kLabelNames[kFamilies] = {"Label1", "Label2", "Label3", "Label4",
                                                "Label5", "Label6", "Label7", "Label8"};

// floor(r * n), kept within 0 to n - 1 whatever the generator gives.
int Draw(RandomSource& random, int n) {
  // n must be at least 1. The negated test also catches NaN, and the upper bound catches a
  // generator that returns 1: with n = 5, 0.99 gives 4 and 1.0 gives 5, cut to 4.
  const double k = std::floor(random.Next() * n);
  if (!(k >= 0)) return 0;
  return k >= n ? n - 1 : static_cast<int>(k);
}

// The family's first code and how many codes follow it (the arrows' two runs apart).
struct CodeRange {
  int first;
  int count;
};
// Indexed by Family, so the rows must keep the order of that enum.
constexpr CodeRange kRanges[kFamilies] = {
    {code::kFirstBlock, 5},   {code::kFirstWall, 3}, {code::kArrowUp, 4},
    {code::kFirstLock, 5},    {code::kFirstGate, 5}, {code::kFirstPasser, 5},
    {code::kFirstChanger, 5}, {code::kTimeBonus, 4},
};
constexpr CodeRange kPassArrows = {code::kVerticalPass, 3};

}  // namespace

// Examples: "-3.7x" gives 3, "1d2" gives 100, "abc" gives 0.
int CountOf(const std::string& text) {
  // The number at the start: blanks, a sign, digits with a fraction, an exponent.
  static const std::regex kNumber(R"(^[ \t]*[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)");
  std::smatch match;
  if (!std::regex_search(text, match, kNumber)) return 0;
  std::string number = match.str();
  // strtod knows no D exponent, so both cases become e first.
  std::replace(number.begin(), number.end(), 'd', 'e');
  std::replace(number.begin(), number.end(), 'D', 'e');
  const double value = std::floor(std::fabs(std::strtod(number.c_str(), nullptr)));
  // Written as a negation so that infinity, from a text such as "1e999", also ends here and never
  // reaches the cast to int.
  if (!(value < kMaxCount)) return kMaxCount;
  return static_cast<int>(value);
}

std::string NormalisedCount(const std::string& text) { return std::to_string(CountOf(text)); }

int InsideCells(const Grid& grid) {
  return std::max(0, grid.Width() - 2) * std::max(0, grid.Height() - 2);
}

std::vector<int> MakePool(const FamilyCounts& counts, int insideCells, RandomSource& random) {
  std::vector<int> pool(static_cast<size_t>(std::max(0, insideCells)), code::kEmpty);
  size_t next = 0;
  // Stops at the end of the pool, so counts that are too large lose their last elements instead of
  // writing past it.
  auto put = [&](CodeRange range, int elements) {
    for (int i = 0; i < elements && next < pool.size(); ++i)
      pool[next++] = range.first + Draw(random, range.count);
  };
  for (int f = 0; f < kFamilies; ++f) {
    if (static_cast<Family>(f) != Family::Arrows) {
      put(kRanges[f], counts[f]);
      continue;
    }
    // The arrows are split between one-way arrows and pass and back arrows by one draw.
    const int split = Draw(random, counts[f] + 1);
    put(kRanges[f], split);
    put(kPassArrows, counts[f] - split);
  }
  return pool;
}

// Deals without replacement, so each pool entry lands in at most one cell. The pool is taken by
// value because dealing uses it up.
void ScatterPool(std::vector<int> pool, Grid& grid, RandomSource& random) {
  int last = static_cast<int>(pool.size()) - 1;
  for (int r = 1; r < grid.Height() - 1; ++r) {
    for (int c = 1; c < grid.Width() - 1; ++c) {
      if (last < 0) return;  // the pool has one entry per inside cell
      const int k = Draw(random, last + 1);
      grid.Set(c, r, pool[k]);
      // The last live entry fills the hole: from {7, 8, 0}, drawing k = 0 places 7 and leaves {0,
      // 8} for the next cell.
      pool[k] = pool[last];
      --last;
    }
  }
}

RandomDialog::RandomDialog(Ui& ui, RandomSource& random, RandomLevelHost& host,
                           RandomLevelTarget level, RandomLevelLogs* logs)
    : form("Random1", text::kRandomCaption),
      Panel1("Panel1"),
      Command2("Command2", text::kRandomOk),
      Apply("Apply", text::kRandomApply),
      Command3("Command3", text::kRandomCancel),
      Ontop("Ontop", text::kRandomOnTop),
      ui_(ui),
      random_(random),
      host_(host),
      level_(level),
      logs_(logs ? logs : &noLogs_) {
  for (int f = 0; f < kFamilies; ++f) {
    Box(static_cast<Family>(f)) = Control(kBoxNames[f], text::kRandomInitialCounts[f]);
    Label(static_cast<Family>(f)) = Control(kLabelNames[f], text::kRandomLabels[f]);
  }
  form.SetVisible(false);
  // OK stays disabled until an Apply succeeds, so there is a random level to accept.
  Command2.SetEnabled(false);
  Ontop.SetChecked(false);
}

Control& RandomDialog::Box(Family family) {
  // The cast only removes the const that BoxOf adds; the control belongs to this non-const object.
  return const_cast<Control&>(BoxOf(static_cast<int>(family)));
}

const Control& RandomDialog::BoxOf(int index) const {
  const Control* boxes[kFamilies] = {&Text1, &Text2, &Text3, &Text4,
                                     &Text5, &Text6, &Text7, &Text8};
  return *boxes[index];
}

Control& RandomDialog::Label(Family family) {
  Control* labels[kFamilies] = {&Label1, &Label2, &Label3, &Label4,
                                &Label5, &Label6, &Label7, &Label8};
  return *labels[static_cast<int>(family)];
}

// Reads the texts through CountOf, so a box not yet normalised counts the same as it will after
// losing focus.
FamilyCounts RandomDialog::Counts() const {
  FamilyCounts counts{};
  for (int f = 0; f < kFamilies; ++f) counts[f] = CountOf(BoxOf(f).Caption());
  return counts;
}

void RandomDialog::Load() {
  // Centred from top to bottom, its right edge on the screen's right edge.
  form.Resize(kWidth, kHeight);
  form.Move(ui_.ScreenWidth() - kWidth, ScreenCentreTop(ui_, kHeight));
  loaded = true;
}

void RandomDialog::BoxLostFocus(Family family) {
  Control& box = Box(family);
  box.SetCaption(NormalisedCount(box.Caption()));
}

void RandomDialog::BoxEnter(Family family) {
  BoxLostFocus(family);
  PressApply();
}

// The check comes before any draw, so a refused Apply leaves grid and OK button alone. A repeated
// Apply replaces the whole inside and does not add to the previous result.
bool RandomDialog::PressApply() {
  const FamilyCounts counts = Counts();
  int64_t sum = 0;
  for (int count : counts) sum += count;
  const int inside = InsideCells(level_.grid);
  if (sum > inside) {
    ui_.MessageBox(text::kTooManyElements, Buttons::Ok, Icon::Exclamation,
                   text::kTooManyElementsTitle);
    return false;
  }
  Command2.SetEnabled(true);
  ScatterPool(MakePool(counts, inside, random_), level_.grid, random_);
  host_.RedrawLevel();
  if (!Ontop.Checked()) host_.BringMainWindowToFront();
  return true;
}

bool AskAboutLevelLogs(Ui& ui, RandomLevelLogs& logs) {
  // Asked first, so the search for logs is skipped when logs do not follow edits.
  if (!logs.LogsFollowEdits()) return true;
  const BusyPointer busy(ui);
  if (!logs.CurrentLevelHasLogs()) return true;
  switch (ui.MessageBox(text::kRandomLevelHasLogs, Buttons::YesNoCancel, Icon::Question,
                        text::kRandomTitle)) {
    case Answer::Yes:
      if (logs.DeleteCurrentLevelLogs()) return true;
      ui.MessageBox(text::kRandomNoTempFile, Buttons::Ok, Icon::Exclamation, text::kRandomTitle);
      return false;
    case Answer::No:
      return true;
    // Cancel, and any answer other than Yes or No, keeps the dialog open.
    default:
      return false;
  }
}

void RandomDialog::PressOk() {
  if (AskAboutLevelLogs(ui_, *logs_)) Close(true);
}

void RandomDialog::PressCancel() { Close(false); }

void RandomDialog::OnTopClicked() {
  if (Ontop.Checked()) ui_.Raise(*this);
}

void RandomDialog::Close(bool accept) {
  accepted = accept;
  // The dialog object is used again, so the next run must also begin with an Apply before OK.
  Command2.SetEnabled(false);
  form.SetVisible(false);
  closed = true;
}

bool RandomDialog::RunCommand() {
  // Copied before the dialog runs, because Apply writes straight into the grid that level_ refers
  // to.
  const Grid kept = level_.grid;
  if (!loaded) Load();
  accepted = false;
  form.SetVisible(true);
  ui_.RunModal(*this);
  // A dialog that went away by other means than its buttons was cancelled.
  if (form.Visible()) Close(false);

  // Reached with accepted false, or after a failed write that KeepRandomLevel has already
  // reported; either way the old grid is restored and redrawn.
  if (accepted && KeepRandomLevel(ui_, host_, level_, kept)) return true;
  level_.grid = kept;
  host_.RedrawLevel();
  return false;
}

bool KeepRandomLevel(Ui& ui, RandomLevelHost& host, const RandomLevelTarget& level,
                     const Grid& kept) {
  // The host is told only after the write succeeded, so a failed one does not mark the editor
  // changed.
  if (!WriteLevel(level.files, kGameHandle, level.LevelPos, level.grid, level.TimeByte).Failed()) {
    host.LevelAccepted();
    return true;
  }
  // The working copy must keep matching the level shown: the record as it was, if it can.
  ui.MessageBox(text::kRandomNotWritten, Buttons::Ok, Icon::Exclamation, text::kRandomTitle);
  // The result is ignored because the user has already been told of the failure.
  WriteLevel(level.files, kGameHandle, level.LevelPos, kept, level.TimeByte).Ignore();
  return false;
}

}  // namespace merro
