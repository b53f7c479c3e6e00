// The menu commands by the names of their items.
#include <functional>
#include <map>
#include <set>

#include "app/program.h"
#include "editor/level_editor.h"
#include "game/hint.h"
#include "game/level_run.h"
#include "game/levels_dialog.h"
#include "game/open_game.h"
#include "game/pass_code_command.h"
#include "game/speed_menu.h"
#include "game/window_layout.h"
#include "help/help_commands.h"
#include "logging/log_command_support.h"
#include "logging/log_navigation.h"
#include "logging/logging_selection.h"
#include "logging/playback.h"
#include "logging/recording.h"
#include "logging/shift_dialog.h"

namespace merro {

namespace {

using Command = std::function<void(Program&)>;

// Only flips the mark on the menu item. The sound and Auto_Insert commands do nothing more than
// this, so the mark itself holds the setting.
void ToggleCheck(Control& item) { item.SetChecked(!item.Checked()); }

// The table is built once, on the first call, and handed out by reference afterwards. Its entries
// hold no Program: each gets the one it works on as an argument when it runs, so nothing in the
// table ties it to one instance.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = [] {
    std::map<std::string, Command> c = {
        {"Open", [](Program& p) { OpenGame(p); }},
        {"exit",
         [](Program& p) {
           // Close is tested before the call, so "exit" does nothing while no handler is set, and
           // RunCommand still returns true.
           if (p.mero.Close) p.mero.Close();
         }},
        {"OpenS", [](Program& p) { OpenAndStartGame(p); }},
        {"restart", [](Program& p) { StartLevel(p); }},
        {"stopp", [](Program& p) { StopLevel(p); }},
        {"pause", [](Program& p) { TogglePause(p); }},
        {"pass", [](Program& p) { PassCodeCommand(p); }},
        {"Levels", [](Program& p) { LevelsCommand(p); }},
        {"Hint", [](Program& p) { HintCommand(p, p.hint); }},
        {"Undo", [](Program& p) { p.UndoCommand(); }},
        {"Redo", [](Program& p) { p.RedoCommand(); }},
        {"Select_log", [](Program& p) { SelectLoggingFile(p, p.logging); }},
        {"Close_log", [](Program& p) { CloseLoggingFile(p, p.logging); }},
        {"Restore", [](Program& p) { RestoreLoggingFileCommand(p, p.logging); }},
        {"Indicat", [](Program& p) { NewLog(p, p.logging); }},
        {"Delete_log", [](Program& p) { DeleteLogCommand(p, p.logging); }},
        {"Logging", [](Program& p) { ToggleRecording(p, p.logging); }},
        {"Play_one_move", [](Program& p) { PlayOneMove(p, p.logging); }},
        {"Play_moves", [](Program& p) { PlayMoves(p, p.logging); }},
        {"Stop_playing", [](Program& p) { StopPlaying(p.mero); }},
        {"Previous_log", [](Program& p) { PreviousLog(p, p.logging); }},
        {"Next_log", [](Program& p) { NextLog(p, p.logging); }},
        {"Log_number", [](Program& p) { GoToLogNumber(p, p.logging); }},
        {"Auto_Init_Log", [](Program& p) { ToggleAutoInitLogs(p, p.logging); }},
        {"Auto_Update", [](Program& p) { ToggleAutoUpdateLogs(p); }},
        {"Fit_level", [](Program& p) { FitToLevel(p); }},
        {"Auto_Fit", [](Program& p) { ToggleAutoFit(p); }},
        {"Sbackg", [](Program& p) { ToggleShowBackground(p.mero, p.backgnd); }},
        {"on_top", [](Program& p) { ToggleOnTop(p.mero); }},
        {"soun", [](Program& p) { ToggleCheck(p.mero.Item(MenuId::soun)); }},
        {"Auto_Insert", [](Program& p) { ToggleCheck(p.mero.Item(MenuId::Auto_Insert)); }},
        {"autospeed", [](Program& p) { ChooseAutoSpeed(p.engine, p.mero); }},
        {"Cust", [](Program& p) { CustomSpeedCommand(p); }},
        {"new", [](Program& p) { CreateNewGame(p, p.editor, p); }},
        {"editt", [](Program& p) { EditGame(p, p.editor, p); }},
        {"Ran_men", [](Program& p) { p.RunRandom(); }},
        {"shift_logs", [](Program& p) { ShiftLogsCommand(p, p.logging, p.editor.levelShown); }},
        {"Cut", [](Program& p) { p.AsEditStep([&p] { CutLevelCommand(p.Clipboard()); }); }},
        {"Copy", [](Program& p) { CopyLevelCommand(p.Clipboard()); }},
        {"Paste", [](Program& p) { p.AsEditStep([&p] { PasteLevelCommand(p.Clipboard()); }); }},
        {"Clear1", [](Program& p) { p.AsEditStep([&p] { ClearLevelCommand(p.Clipboard()); }); }},
        {"LCut", [](Program& p) { CutLogs(p.Clipboard()); }},
        {"LCopy", [](Program& p) { CopyLogs(p.Clipboard()); }},
        {"LPaste", [](Program& p) { PasteLogs(p.Clipboard()); }},
        {"LClear", [](Program& p) { ClearLogs(p.Clipboard()); }},
        {"LCopy_Keep", [](Program& p) { CopyLogsAndKeep(p.Clipboard()); }},
        {"LPaste_Keep", [](Program& p) { PasteLogsAndKeep(p.Clipboard()); }},
    };
    // The five help items share one body that passes its own name on. The lambda keeps just the
    // pointer, which stays valid because string literals live as long as the program.
    for (const char* name : {"contents", "Search", "Wsite", "EAuthor", "aboutm"})
      c[name] = [name](Program& p) {
        // The context is put together when the command runs, not when the table is built, so it
        // carries the viewer, launcher and move state of that moment. main sets the viewer and
        // launcher only after the Program is constructed.
        HelpMenuCommand(
            {p.ui, p, p.helpViewer, p.urlLauncher, p.game.ProgramDir, p.engine.moveState()}, name);
      };
    // Both ends count, so this makes eleven names, "s20(0)" to "s20(10)". The number is captured
    // by value, since i changes with every pass: "s20(4)" always chooses speed 4.
    for (int i = 0; i <= 10; ++i)
      c["s20(" + std::to_string(i) + ")"] = [i](Program& p) {
        ChooseNumberedSpeed(p.engine, p.mero, i);
      };
    return c;
  }();
  return commands;
}

// The logging commands that the log bar's buttons refuse while a move runs. The menu's items
// may still be enabled then (the log display is refreshed during a run), so the commands are
// refused here too, whichever way they come.
bool WaitsForTheMove(const std::string& name) {
  // Names are matched exactly, letter case included. Undo, Redo, Stop_playing, Auto_Init_Log and
  // Auto_Update are not in the set, so they go through during a move. A new command that must wait
  // has to be added here by its table name.
  static const std::set<std::string> kLoggingCommands = {
      "Select_log",    "Close_log",  "Restore",      "Indicat",  "Delete_log", "Logging",
      "Play_one_move", "Play_moves", "Previous_log", "Next_log", "Log_number", "shift_logs"};
  return kLoggingCommands.contains(name);
}

}  // namespace

// The result says whether the name is known, not whether the command did anything. An unknown name
// returns false before any state is touched.
bool Program::RunCommand(const std::string& name) {
  const auto& commands = Commands();
  auto it = commands.find(name);
  if (it == commands.end()) return false;
  // This comes before the typed time is taken, so a refused command changes nothing and leaves
  // that time waiting in its box. It returns true because the name was recognised.
  if (WaitsForTheMove(name) && MoveRunning(engine)) return true;
  // A menu command while the editor is open takes the time typed into its box first.
  if (game.EditorOpen && editor.timeTyped) AsEditStep([this] { CommitTypedTime(*this, editor); });
  // The typed time's edit step has ended by now, so a command such as Cut or Paste opens a step of
  // its own and works on a level that already has the new time.
  it->second(*this);
  return true;
}

}  // namespace merro
