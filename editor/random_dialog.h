// The Random dialog `Random1` and the Random command: the inside of the current level filled
// with a random arrangement of elements in the counts the author gives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/level_grid.h"
#include "platform/control.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/ui.h"

namespace merro {

// The element families of the count boxes, in the order of the boxes.
enum class Family { Blocks, Walls, Arrows, Locks, Gates, Passers, Changers, Tools };
inline constexpr int kFamilies = 8;
using FamilyCounts = std::array<int, kFamilies>;

// What OK asks of the logging subsystem; the logging subsystem implements it.
class RandomLevelLogs {
 public:
  virtual ~RandomLevelLogs() = default;
  // A logging file is selected and Auto Update Logs is checked.
  virtual bool LogsFollowEdits() = 0;
  // Whether the Level Editor's current level has logs (FindMarker from position 1, with the
  // playback position put back afterwards).
  virtual bool CurrentLevelHasLogs() = 0;
  // DeleteLevelLogs for the current level alone; false when no temporary file could be made.
  virtual bool DeleteCurrentLevelLogs() = 0;
};

// No logging file selected: OK asks no question.
class NoLevelLogs final : public RandomLevelLogs {
 public:
  bool LogsFollowEdits() override { return false; }
  bool CurrentLevelHasLogs() override { return false; }
  bool DeleteCurrentLevelLogs() override { return true; }
};

// OK's question about the level's logs, when logs follow edits and the level has some: Yes
// deletes them (with a message when that fails), No keeps them. False when the level may not be
// replaced (Cancel, or the deletion failed): the dialog stays open.
bool AskAboutLevelLogs(Ui& ui, RandomLevelLogs& logs);

// What the dialog asks of the editor and the windows around it.
class RandomLevelHost {
 public:
  virtual ~RandomLevelHost() = default;
  // RedrawBoard: the board shows the level grid as it now stands.
  virtual void RedrawLevel() = 0;
  // Brings the main window in front of the dialog, so that the new level is seen whole.
  virtual void BringMainWindowToFront() = 0;
  // The random level was kept: the editor's unsaved-changes flag.
  virtual void LevelAccepted() = 0;
};

// The level the dialog fills: the level grid and the record of it in the working copy.
struct RandomLevelTarget {
  Grid& grid;
  FileTable& files;
  const int64_t& LevelPos;  // the record on handle 1
  const uint8_t& TimeByte;
};

// Writes the level grid, as the dialog left it, into the working copy and marks the editor
// changed. When the write fails it says so and writes `kept` back, so that the working copy keeps
// matching the level the caller then shows. True when the new level was written.
bool KeepRandomLevel(Ui& ui, RandomLevelHost& host, const RandomLevelTarget& level,
                     const Grid& kept);

// The count box rule: the whole part of the absolute value of the number at the start of the
// text, 0 when there is none. Counts above kMaxCount (none of which fits any level) are kept
// at kMaxCount, so that the count always fits the box's five characters.
inline constexpr int kMaxCount = 99999;
int CountOf(const std::string& text);
std::string NormalisedCount(const std::string& text);

// The pool of an Apply: `insideCells` entries, filled from the first on, family by family, one
// draw per element; the entries after the last element stay 0. The counts must fit.
std::vector<int> MakePool(const FamilyCounts& counts, int insideCells, RandomSource& random);
// Scatters the pool over the inside of the grid, row by row and each row from the left, one
// draw per cell; the border ring does not change. The pool has one entry per inside cell.
void ScatterPool(std::vector<int> pool, Grid& grid, RandomSource& random);
// (width - 2) x (height - 2), 0 for a grid too small to have an inside.
int InsideCells(const Grid& grid);

class RandomDialog final : public DialogModel {
 public:
  // Outer size of the dialog, in pixels.
  static constexpr int kWidth = 346;
  static constexpr int kHeight = 164;
  static constexpr int kMaxLength = 5;  // characters of a count box

  // `logs` may be null (no logging subsystem: no logging file is ever selected).
  RandomDialog(Ui& ui, RandomSource& random, RandomLevelHost& host, RandomLevelTarget level,
               RandomLevelLogs* logs = nullptr);
  RandomDialog(const RandomDialog&) = delete;
  RandomDialog& operator=(const RandomDialog&) = delete;

  const char* Name() const override { return "Random1"; }

  // The dialog: caption, place and outer size; visible while it is shown.
  Control form;
  // Count boxes (caption = the text in the box) and their labels; Text1 to Text4 in the left
  // column, Text5 to Text8 in the right one.
  Control Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8;
  Control Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8;
  Control Panel1;    // the thin vertical panel between the columns and the buttons
  Control Command2;  // "OK"
  Control Apply;
  Control Command3;  // "Cancel"
  Control Ontop;

  // The result flag, read by the Random command when the dialog has closed.
  bool accepted = false;
  // The dialog has been placed on the screen (its load); it is hidden, never unloaded, after.
  bool loaded = false;

  Control& Box(Family family);
  Control& Label(Family family);
  // The counts as Apply reads them.
  FamilyCounts Counts() const;

  // --- Events, as the view forwards them (it copies a box's typed text into its model first) ---
  void Load();
  void BoxLostFocus(Family family);
  void BoxEnter(Family family);  // Enter in a box: normalise it and Apply
  // Apply: false when the counts do not fit (the message was shown, the level is unchanged).
  bool PressApply();
  void PressOk();
  void PressCancel();
  void OnTopClicked();  // after the box's new state is in `Ontop`

  // The Random command (the editor's "Random" button and the Level menu's "&Random..."): shows
  // the dialog modally and keeps or drops its level. True when a random level was kept and
  // written to the working copy.
  bool RunCommand();

  void SetLogs(RandomLevelLogs* logs) { logs_ = logs ? logs : &noLogs_; }

 private:
  const Control& BoxOf(int index) const;
  void Close(bool accept);

  Ui& ui_;
  RandomSource& random_;
  RandomLevelHost& host_;
  RandomLevelTarget level_;
  NoLevelLogs noLogs_;
  RandomLevelLogs* logs_;
};

}  // namespace merro
