// The Searching dialog's texts and the wait for a search on another thread.
#include "game/search_dialog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <new>

#include "game/game_context.h"
#include "game/hint_messages.h"

namespace merro {

namespace {

// The longest the window's thread sleeps on its events between two showings of the progress;
// any event (Cancel, the level clock, a screen reader's question) or the search's end wakes it
// sooner.
constexpr std::chrono::milliseconds kProgressPeriod{100};

}  // namespace

void SearchDialog::PressCancel() {
  if (searching) {
    if (progress_) progress_->cancel = true;
    return;
  }
  closed = true;
  if (onClose) onClose();
}

void SearchDialog::Begin(const std::string& title, const std::string& text, bool clockNote,
                         SolverProgress& progress) {
  progress_ = &progress;
  began_ = std::chrono::steady_clock::now();
  barValue = 0;
  searching = true;
  form.SetCaption(title);
  Label1.SetCaption(text);
  Note.SetCaption(hint_text::kClockNote);
  Note.SetVisible(clockNote);
  for (Control* figures : {&Progress, &Bar, &Elapsed}) figures->SetVisible(true);
  Cancel.SetCaption(hint_text::kCancel);
  ShowProgress();
}

void SearchDialog::ShowProgress() {
  if (!progress_) return;
  Progress.SetCaption(hint_text::kPositionsSeen + std::to_string(progress_->positions.load()) +
                      "\r" + hint_text::kDepthReached + std::to_string(progress_->depth.load()));
  const int64_t limit = progress_->limit.load();
  if (limit > 0)
    barValue = static_cast<int>(
        std::min<int64_t>(kBarMaximum, progress_->positions.load() * kBarMaximum / limit));
  const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - began_)
                          .count() /
                      100;
  Elapsed.SetCaption(hint_text::kTimeSpent + std::to_string(tenths / 10) + "." +
                     std::to_string(tenths % 10) + hint_text::kSeconds);
}

void SearchDialog::Detach() {
  ShowProgress();
  progress_ = nullptr;
}

void SearchDialog::Finish(const std::string& result) {
  Detach();
  searching = false;
  Label1.SetCaption(result);
  // The figures told how the search went; the result is told in words alone.
  Progress.SetCaption({});
  for (Control* figures : {&Progress, &Bar, &Elapsed}) figures->SetVisible(false);
  Cancel.SetCaption(hint_text::kClose);
}

void SearchDialog::Finish() { Finish(Label1.Caption()); }

bool SearchOffThread(Ui& ui, Engine& engine, SearchDialog& dialog, const std::string& title,
                     const std::string& text, bool clockNote,
                     const std::function<void(SolverProgress&)>& search,
                     const std::function<bool()>& unchanged) {
  SolverProgress progress;
  const auto interrupted = [&] {
    return engine.moveState() == MoveState::StopAsked || !unchanged();
  };

  dialog.Begin(title, text, clockNote, progress);
  ui.ShowModeless(dialog);
  ui.SetBusy(true);
  engine.SetMoveState(MoveState::Waiting);

  std::atomic<bool> ended{false};
  std::future<void> done = std::async(std::launch::async, [&ui, &search, &progress, &ended] {
    // The window's thread sleeps until this, however the search ends.
    const auto tellEnd = [&ui, &ended] {
      ended = true;
      ui.Wake();
    };
    // Out of memory before the search's own limit: the caller's result stays "no answer".
    try {
      search(progress);
    } catch (const std::bad_alloc&) {
    } catch (...) {
      tellEnd();
      throw;
    }
    tellEnd();
  });
  // The progress is shown once a period, not at every event: a screen reader's questions come
  // by the hundred and each wakes the loop.
  auto nextShow = std::chrono::steady_clock::now() + kProgressPeriod;
  while (!ended) {
    WaitForEventsUntil(ui, nextShow);
    if (interrupted()) progress.cancel = true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= nextShow) {
      dialog.ShowProgress();
      nextShow = now + kProgressPeriod;
    }
  }
  done.get();
  dialog.Detach();

  const bool kept = !interrupted();
  // The engine's own convention for a move that was asked to end: cut off, which the next click
  // takes for no move at all.
  if (engine.moveState() == MoveState::StopAsked)
    engine.SetMoveState(MoveState::CutOff);
  else if (engine.moveState() == MoveState::Waiting)
    engine.SetMoveState(MoveState::Idle);
  ui.SetBusy(false);
  return kept;
}

}  // namespace merro
