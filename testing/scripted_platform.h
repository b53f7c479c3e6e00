// The scripted platform: a user interface that answers from a script and records everything it
// was shown, a fake clock, a sound player and a board that record what they were asked to do.
// Tests, benchmarks and fuzzers run the program on it; the product never links it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/board_surface.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/ui.h"

namespace merro {

class ScriptedClock;

struct ShownMessage {
  std::string text;
  Buttons buttons;
  Icon icon;
  std::string title;
  bool operator==(const ShownMessage&) const = default;
};

class ScriptedUi final : public Ui {
 public:
  // Answers for the coming message boxes, in order. With none left, a box is answered with its
  // first button (Ok or Yes) — unless `defaultAnswer` says otherwise.
  std::deque<Answer> answers;
  std::optional<Answer> defaultAnswer;
  // Answers typed into the coming input boxes, in order; nothing (cancel) when empty.
  std::deque<std::optional<std::string>> inputs;
  // Names the file dialogs return, in order; nothing (cancel) when empty.
  std::deque<std::optional<std::string>> openFiles;
  std::deque<std::optional<std::string>> saveFiles;
  // Handlers for modal dialogs by form name, used in order. A handler acts on the model (types
  // into it, presses its buttons); when it leaves the dialog open, the run ends it as cancelled
  // by setting `closed`. With none for a name, the dialog is closed at once.
  std::map<std::string, std::deque<std::function<void(DialogModel&)>>> dialogScripts;
  // Runs at the n-th (1-based) call of ProcessEvents, once.
  std::map<int, std::function<void()>> atYield;
  // Runs at every call of ProcessEvents, after `atYield`.
  std::function<void()> onProcessEvents;
  // The clock on which a timed wait's time passes (none: it takes no time). A timed wait lets the
  // events of its turn run (`atYield`, `onProcessEvents`) and ends there when `atYield` had one
  // for it; otherwise it sleeps for real up to `wakeWait` for another thread's Wake, so that a
  // wait on a worker does not spin, and when none comes its whole time passes on the clock at
  // once. No outcome depends on `wakeWait` unless a test counts on a Wake coming within it.
  ScriptedClock* clock = nullptr;
  std::chrono::milliseconds wakeWait{10};

  // What was shown.
  std::vector<ShownMessage> messages;
  struct InputRequest {
    std::string prompt;
    std::string title;
    std::string text;
    bool operator==(const InputRequest&) const = default;
  };
  std::vector<InputRequest> inputRequests;
  std::vector<FileDialogRequest> openRequests;
  std::vector<FileDialogRequest> saveRequests;
  std::vector<std::string> modalRuns;  // form names, in order
  std::vector<std::string> modelessShown;
  std::vector<std::string> raised;
  int yields = 0;
  int waits = 0;
  int timedWaits = 0;
  std::chrono::milliseconds timeWaited{0};  // what the timed waits passed on the clock, summed
  int beeps = 0;
  int busyDepth = 0;  // > 0 while the busy pointer is shown
  std::vector<bool> busyChanges;

  int screenWidth = 1024;
  int screenHeight = 768;

  Answer MessageBox(const std::string& text, Buttons buttons, Icon icon,
                    const std::string& title) override;
  std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                      const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  void RunModal(DialogModel& dialog) override;
  void ShowModeless(DialogModel& dialog) override;
  void Hide(DialogModel& dialog) override;
  void Raise(DialogModel& dialog) override;
  void SetBusy(bool busy) override;
  void Beep() override { ++beeps; }
  void ProcessEvents() override;
  void WaitForEvents() override;
  void WaitForEvents(std::chrono::milliseconds timeout) override;
  void Wake() override;
  TextExtent MeasureText(const std::string& text, const Font& font) const override;
  int ScreenWidth() const override { return screenWidth; }
  int ScreenHeight() const override { return screenHeight; }

  // The texts of all messages shown, for short checks.
  std::vector<std::string> MessageTexts() const;

 private:
  std::mutex wakeMutex_;
  std::condition_variable wakeChanged_;
  bool woken_ = false;
};

// A clock that moves only when read: every read of a clock advances fake time by `step`
// seconds, so that busy waits end quickly and cost nothing.
class ScriptedClock final : public Clock {
 public:
  double now = 12 * 3600.0;  // seconds of the day
  double step = 0.001;
  bool hasCounter = true;
  int64_t countingTurns = 0;  // turns asked of the counting loop, summed

  std::optional<int64_t> PerformanceFrequency() override;
  int64_t PerformanceCounter() override;
  uint32_t TickCount() override;
  double SecondsOfDay() override;
  double slept = 0;  // seconds asked of Sleep, summed
  // Sleeping passes its whole time at once.
  void Sleep(double seconds) override;
  void CountingLoop(int64_t turns) override { countingTurns += turns; }
  // Time passes without a read: a wait's. Returns the time of day after it.
  double Pass(double seconds);
};

struct PlayedSound {
  std::string file;  // the file name, without the directory
  bool wait;
  bool operator==(const PlayedSound&) const = default;
};

class RecordingSound final : public SoundPlayer {
 public:
  std::vector<PlayedSound> played;
  void Play(const std::string& path, bool wait) override;
  std::vector<std::string> Files() const;
};

// A board that keeps which tile (or nothing) each cell shows, and where the carrier is.
class RecordingBoard final : public BoardSurface {
 public:
  // Tile shown at a cell: -1 for a filled (empty) cell.
  std::map<std::pair<int, int>, int> cells;
  int carrierTile = -1;
  int carrierX = 0, carrierY = 0;
  bool carrierVisible = false;
  int repaints = 0;
  int carrierRepaints = 0;
  int clears = 0;

  int TileAt(int column, int row) const;
  bool tilesLoadable = true;
  std::string tilesPath;
  bool LoadTiles(const std::string& path) override {
    tilesPath = path;
    return tilesLoadable;
  }
  void DrawTile(int tile, int x, int y) override;
  void Fill(int x, int y, int width, int height) override;
  void Clear() override;
  void Repaint() override { ++repaints; }
  void CarrierFromBoard(int x, int y) override;
  void CarrierFromTile(int tile) override { carrierTile = tile; }
  void MoveCarrier(int x, int y) override;
  void ShowCarrier(bool visible) override { carrierVisible = visible; }
  void RepaintCarrier() override { ++carrierRepaints; }
  void PutCarrier(int x, int y) override;
  // The cell lines as last shown: 0 x 0 when none.
  int gridColumns = 0, gridRows = 0;
  void ShowGrid(int columns, int rows) override {
    gridColumns = columns;
    gridRows = rows;
  }

  // The arrow while it is shown.
  struct Arrow {
    int x = 0, y = 0, direction = 0;
    bool operator==(const Arrow&) const = default;
  };
  std::optional<Arrow> arrow;
  int arrowsShown = 0;
  void ShowArrow(int x, int y, int direction) override {
    arrow = Arrow{x, y, direction};
    ++arrowsShown;
  }
  void HideArrow() override { arrow.reset(); }
};

}  // namespace merro
