// The Searching dialog and the wait for a search that runs off the window's thread: its
// progress, its Cancel, the busy pointer, and the level clock that keeps running meanwhile.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/solver/solver.h"
#include "platform/control.h"
#include "platform/ui.h"

namespace merro {

class Engine;

// A modeless dialog: while a search runs it shows the positions seen and the depth reached and
// offers Cancel; afterwards it may show the result with Close.
struct SearchDialog final : DialogModel {
  SearchDialog() { closed = true; }
  const char* Name() const override { return "Searching"; }

  Control form{"Searching"};  // caption = the dialog's title
  Control Label1{"Label1"};   // what is being searched, or the result
  Control Progress{"Progress"};
  // The positions seen against the search's limit, in thousandths.
  Control Bar{"Bar"};
  int barValue = 0;
  static constexpr int kBarMaximum = 1000;
  Control Elapsed{"Elapsed"};  // the time the search has taken
  Control Note{"Note"};        // the clock note, visible on timed levels
  Control Cancel{"Cancel"};
  bool searching = false;
  // Runs when the player closes the dialog after the search (Close, the close box, Escape).
  std::function<void()> onClose;

  // Cancel while searching asks the search to end; Close afterwards hides the dialog (the view
  // hides it when `closed` is set).
  void PressCancel();

  // The dialog as a search starts, and its progress line.
  void Begin(const std::string& title, const std::string& text, bool clockNote,
             SolverProgress& progress);
  void ShowProgress();
  // The search's thread has ended: its last progress stays shown, the progress itself goes.
  void Detach();
  // The search has ended: the result in Label1, and Close, the search's figures gone; or no
  // result, and the caller hides the dialog.
  void Finish(const std::string& result);
  void Finish();

 private:
  SolverProgress* progress_ = nullptr;
  std::chrono::steady_clock::time_point began_;
};

// Runs `search` on a thread of its own and lets the window's events run until it ends, with the
// dialog up and the busy pointer shown. The wait stands as a move that lets events through:
// clicks on the board are refused, the menu rules treat it as a running move, and a Start that
// comes meanwhile (the clock running out, the player) cancels the search, as does anything else
// that makes `unchanged` false. Returns false when that happened: what was searched is no longer
// on the board, and the caller drops the result. The dialog stays shown; the caller finishes it.
// `title` and `text` are the dialog's; `clockNote` shows the note on the level clock.
bool SearchOffThread(Ui& ui, Engine& engine, SearchDialog& dialog, const std::string& title,
                     const std::string& text, bool clockNote,
                     const std::function<void(SolverProgress&)>& search,
                     const std::function<bool()>& unchanged);

}  // namespace merro
