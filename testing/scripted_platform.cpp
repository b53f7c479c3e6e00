// The scripted platform's answers and records.
#include "testing/scripted_platform.h"

#include <algorithm>
#include <cmath>

namespace merro {

// Answers user interface, clock, sound and board calls from fields that a test fills beforehand,
// and keeps what was asked in public fields for it to check. Dialog requests are recorded before
// an answer is taken, so a call that finds its queue empty still shows up. Both kinds of wait go
// through ProcessEvents, whose running count selects the scripted action; a timed wait with no
// action due and no Wake passes its time on the clock. The mutex guards just the wake flag, so the
// other fields belong to the thread that drives the interface.
Answer ScriptedUi::MessageBox(const std::string& text, Buttons buttons, Icon icon,
                              const std::string& title) {
  messages.push_back({text, buttons, icon, title});
  if (!answers.empty()) {
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  if (defaultAnswer) return *defaultAnswer;
  return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
}

std::optional<std::string> ScriptedUi::InputBox(const std::string& prompt, const std::string& title,
                                                const std::string& text) {
  inputRequests.push_back({prompt, title, text});
  if (inputs.empty()) return std::nullopt;
  // The queued entry is itself optional: a scripted nullopt cancels this one box while later boxes
  // still get their texts.
  std::optional<std::string> answer = std::move(inputs.front());
  inputs.pop_front();
  return answer;
}

std::optional<std::string> ScriptedUi::OpenFileDialog(const FileDialogRequest& request) {
  openRequests.push_back(request);
  if (openFiles.empty()) return std::nullopt;
  auto name = openFiles.front();
  openFiles.pop_front();
  return name;
}

std::optional<std::string> ScriptedUi::SaveFileDialog(const FileDialogRequest& request) {
  saveRequests.push_back(request);
  if (saveFiles.empty()) return std::nullopt;
  auto name = saveFiles.front();
  saveFiles.pop_front();
  return name;
}

void ScriptedUi::RunModal(DialogModel& dialog) {
  modalRuns.push_back(dialog.Name());
  dialog.closed = false;
  auto it = dialogScripts.find(dialog.Name());
  if (it != dialogScripts.end() && !it->second.empty()) {
    // Taken off the queue before it runs, so that a handler which opens the same dialog again gets
    // the next script and not itself.
    auto script = std::move(it->second.front());
    it->second.pop_front();
    script(dialog);
  }
  dialog.closed = true;
}

void ScriptedUi::ShowModeless(DialogModel& dialog) {
  dialog.closed = false;
  modelessShown.push_back(dialog.Name());
}

void ScriptedUi::Hide(DialogModel& dialog) { dialog.closed = true; }

void ScriptedUi::Raise(DialogModel& dialog) { raised.push_back(dialog.Name()); }

void ScriptedUi::SetBusy(bool busy) {
  busyDepth += busy ? 1 : -1;
  busyChanges.push_back(busy);
}

void ScriptedUi::ProcessEvents() {
  ++yields;
  auto it = atYield.find(yields);
  if (it != atYield.end()) {
    // Moved out and erased first: the action may call ProcessEvents or add entries to the map
    // while it runs.
    auto action = std::move(it->second);
    atYield.erase(it);
    action();
  }
  if (onProcessEvents) onProcessEvents();
}

void ScriptedUi::WaitForEvents() {
  ++waits;
  ProcessEvents();
}

void ScriptedUi::WaitForEvents(std::chrono::milliseconds timeout) {
  ++waits;
  ++timedWaits;
  // Looked up before ProcessEvents, which raises the count and erases the entry. After 4 yields,
  // an action at 5 ends this wait with no time passed.
  const bool eventDue = atYield.count(yields + 1) > 0;
  ProcessEvents();
  if (eventDue) return;
  {
    std::unique_lock lock(wakeMutex_);
    // A Wake that came before this point is remembered in the flag and ends the wait at once;
    // several of them count as one.
    if (wakeChanged_.wait_for(lock, wakeWait, [this] { return woken_; })) {
      woken_ = false;
      return;
    }
  }
  if (timeout.count() > 0) {
    timeWaited += timeout;
    if (clock) clock->Pass(timeout.count() / 1000.0);
  }
}

void ScriptedUi::Wake() {
  {
    const std::lock_guard lock(wakeMutex_);
    woken_ = true;
  }
  wakeChanged_.notify_all();
}

TextExtent ScriptedUi::MeasureText(const std::string& text, const Font& font) const {
  // A fixed pitch of six tenths of the font's pixel height per character, seven in bold.
  const double pixels = font.pointSize * 96.0 / 72.0;
  // At 12 points a character is 16 pixels high, so ten plain ones measure 96 by 18. The length is
  // in bytes, so a multibyte character counts more than once.
  const double pitch = font.bold ? 0.7 : 0.6;
  return {static_cast<int>(std::lround(text.size() * pixels * pitch)),
          static_cast<int>(std::lround(pixels * 1.15))};
}

std::vector<std::string> ScriptedUi::MessageTexts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages) texts.push_back(m.text);
  return texts;
}

double ScriptedClock::Pass(double seconds) {
  // Wraps at midnight: one second passed from half a second before it gives 0.5.
  now = std::fmod(now + seconds, kSecondsPerDay);
  return now;
}

void ScriptedClock::Sleep(double seconds) {
  if (seconds <= 0) return;
  slept += seconds;
  Pass(seconds);
}

std::optional<int64_t> ScriptedClock::PerformanceFrequency() {
  if (!hasCounter) return std::nullopt;
  // Must agree with the factor 1e6 in PerformanceCounter, or measured times come out scaled.
  return 1'000'000;
}

int64_t ScriptedClock::PerformanceCounter() { return static_cast<int64_t>(Pass(step) * 1e6); }

uint32_t ScriptedClock::TickCount() { return static_cast<uint32_t>(Pass(step) * 1000.0); }

double ScriptedClock::SecondsOfDay() { return Pass(step); }

void RecordingSound::Play(const std::string& path, bool wait) {
  const auto slash = path.find_last_of('/');
  played.push_back({slash == std::string::npos ? path : path.substr(slash + 1), wait});
}

std::vector<std::string> RecordingSound::Files() const {
  std::vector<std::string> files;
  for (const auto& p : played) files.push_back(p.file);
  return files;
}

int RecordingBoard::TileAt(int column, int row) const {
  auto it = cells.find({column, row});
  return it == cells.end() ? -1 : it->second;
}

void RecordingBoard::DrawTile(int tile, int x, int y) {
  cells[{x / kCellPixels, y / kCellPixels}] = tile;
}

void RecordingBoard::Fill(int x, int y, int width, int height) {
  // Starts at the cell that holds the corner and erases each cell the area touches, even in part:
  // from a cell's edge, one pixel more than a cell's width clears two columns.
  for (int cy = y / kCellPixels; cy * kCellPixels < y + height; ++cy)
    for (int cx = x / kCellPixels; cx * kCellPixels < x + width; ++cx) cells.erase({cx, cy});
}

void RecordingBoard::Clear() {
  cells.clear();
  arrow.reset();
  ++clears;
}

void RecordingBoard::CarrierFromBoard(int x, int y) {
  carrierTile = TileAt(x / kCellPixels, y / kCellPixels);
}

void RecordingBoard::MoveCarrier(int x, int y) {
  carrierX = x;
  carrierY = y;
}

void RecordingBoard::PutCarrier(int x, int y) {
  // A carrier picked up from an empty cell stores -1 here, which TileAt reports just as it does a
  // missing entry.
  cells[{x / kCellPixels, y / kCellPixels}] = carrierTile;
}

}  // namespace merro
