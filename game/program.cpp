// The program object: its construction, the engine's host, and the menu commands by name.
#include "game/program.h"

#include <functional>
#include <map>

#include "clipboard/menu_state.h"
#include "game/level_run.h"
#include "game/open_game.h"
#include "game/pass_code.h"
#include "game/speed_menu.h"
#include "game/window_layout.h"
#include "help/help_commands.h"
#include "logging/recording.h"

namespace merro {

// The engine takes programDir in the initializer list, before the body moves the string away; run
// and files are declared ahead of engine in the class, so they already exist when it receives
// them.
Program::Program(const Platform& platform, std::string programDir, std::string writableDir)
    : ui(platform.ui),
      clock(platform.clock),
      sound(platform.sound),
      board(platform.board),
      engine(*this, run, files, board, sound, clock, programDir) {
  game.ProgramDir = std::move(programDir);
  // Reads game.ProgramDir because programDir has been moved from by now, so this must stay after
  // the line above.
  game.WritableDir = writableDir.empty() ? game.ProgramDir : std::move(writableDir);
  game.WorkingCopyPath = game.WritableDir + "T~$emp0.zot";
  game.ScratchPath = game.WritableDir + "T~$emp2.zot";
}

void Program::RecordMove(int column, int row) { AppendMoveLine(*this, column, row); }

void Program::ProcessEvents() { ui.ProcessEvents(); }

void Program::RaiseCard() {
  if (!card.closed) ui.Raise(card);
}

Answer Program::Ask(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
  return ui.MessageBox(text, buttons, icon, title);
}

void Program::RestartLevel() { StartLevel(*this); }

// The merro:: prefix is needed: inside the class the plain name finds this member, which takes no
// argument, and hides the free function.
void Program::LevelSolved() { merro::LevelSolved(*this); }

void Program::ClockTick() { Timer1Tick(*this); }

namespace {

using Command = std::function<void(Program&)>;

const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = [] {
    std::map<std::string, Command> c = {
        {"Open", OpenGame},
        {"exit",
         [](Program& p) {
           // With no Close set the command does nothing, yet RunCommand still returns true.
           if (p.mero.Close) p.mero.Close();
         }},
        {"OpenS", OpenAndStartGame},
        {"restart", StartLevel},
        {"stopp", StopLevel},
        {"pause", TogglePause},
        {"pass", PassCodeCommand},
        {"Logging", ToggleRecording},
        {"Fit_level", FitToLevel},
        {"Auto_Fit", ToggleAutoFit},
        {"Sbackg", ToggleShowBackground},
        {"on_top", ToggleOnTop},
        {"soun", [](Program& p) { p.mero.Item("soun").SetChecked(!p.mero.Item("soun").Checked()); }},
        {"Auto_Insert",
         [](Program& p) { p.mero.Item("Auto_Insert").SetChecked(!p.mero.Item("Auto_Insert").Checked()); }},
        {"autospeed", ChooseAutoSpeed},
        {"Cust", CustomSpeedCommand},
    };
    // Each handler captures its own copy of i, so "s20(4)" passes 4; the bounds match the eleven
    // entries of the Speed submenu.
    for (int i = 0; i <= 10; ++i)
      c["s20(" + std::to_string(i) + ")"] = [i](Program& p) { ChooseNumberedSpeed(p, i); };
    // Capturing the bare pointer is enough, as string literals live as long as the program.
    for (const char* name : {"contents", "Search", "Wsite", "EAuthor", "aboutm"})
      c[name] = [name](Program& p) { HelpMenuCommand(p, name); };
    return c;
  }();
  return commands;
}

}  // namespace

// The match is exact, including case; true means that the name was found, not that the command had
// an effect.
bool Program::RunCommand(const std::string& name) {
  const auto& commands = Commands();
  auto it = commands.find(name);
  if (it == commands.end()) return false;
  it->second(*this);
  return true;
}

void Program::MenuOpened(const std::string& menu) { ApplyMenuRules(*this, menu); }

}  // namespace merro
