// The `zot` command line as every sub-command reads it: one rule for options and files, one
// way of refusing a command line (the message, the sub-command's usage, status 2), the version,
// and output that did not reach standard output reported as a failure.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "support/zot_runner.h"

namespace merro {
namespace {

// Runs the tool through RunZot with one string of arguments at a time, then compares its exit
// status, standard output and standard error with exact or leading text. The refusal cases name
// files that no test makes, while the output cases use the built Game.zot and files written into a
// fresh directory. Those output cases depend on order: a game has to be built before export can
// read it.
const std::string kGame = std::string(MERRO_BIN_DIR) + "/Game.zot";
constexpr char kLevels[] = "level One\nmap\n######\n#1..1#\n######\nend\n";

class ZotCommandLine : public ::testing::Test {
 protected:
  // `args` is shell text, so a redirection appended to it, such as >/dev/full, takes effect.
  ToolResult Zot(const std::string& args) { return RunZot(args, dir.File("stderr.txt")); }
  TempDir dir;
};

TEST_F(ZotCommandLine, EveryRefusalGivesOneMessageAndTheUsageOfItsCommand) {
  struct Case {
    std::string args;
    std::string message;
    std::string usage;  // the first usage line, after "zot: usage: "
  };
  const std::string play = "zot play GAME [--level N] COLUMN,ROW|undo|redo...";
  const std::string solve = "zot solve GAME [--level N] [--max-positions P]";
  // Log cases expect this line even for replay, delete and shift, because the usage printed for
  // log starts with its list command.
  const std::string log = "zot log list LOGFILE";
  const Case cases[] = {
      {"play", "too few arguments", play},
      {"play g --level", "--level needs a value", play},
      {"play g --level 0", "--level takes a whole number from 1 to 32767, not: 0", play},
      {"play g --level 2 --level 3", "--level is given twice", play},
      {"play g 1:1", "a click is written COLUMN,ROW, not: 1:1", play},
      {"play g --speed 1", "unknown option --speed", play},
      {"info", "too few arguments", "zot info GAME"},
      {"info a b", "unexpected argument b", "zot info GAME"},
      {"solve", "too few arguments", solve},
      {"solve g --level x", "--level takes a whole number from 1 to 32767, not: x", solve},
      {"solve g --max-positions -5", "--max-positions takes a whole number from 1, not: -5", solve},
      {"build a.txt", "too few arguments", "zot build LEVELS.txt OUTPUT.zot --password PASSWORD"},
      {"build a.txt b.zot", "--password is needed",
       "zot build LEVELS.txt OUTPUT.zot --password PASSWORD"},
      {"export g", "--password is needed", "zot export GAME --password PASSWORD"},
      {"export g h --password p", "unexpected argument h", "zot export GAME --password PASSWORD"},
      {"log", "no log command given", log},
      {"log show a", "unknown log command: show", log},
      {"log list", "too few arguments", log},
      {"log replay g a --log 1", "--level is needed", log},
      {"log delete a --level 3 --to 2", "--to names a level at or above --level", log},
      {"log delete a --level 1 --log 99999",
       "--log takes a whole number from 1 to 32750, not: 99999", log},
      {"log shift a --from 2", "--by is needed", log},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const ToolResult r = Zot(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The first line with its newline: for "zot: too few arguments" the newline is at 22, so 23
    // characters are compared. Without a newline, npos + 1 wraps to 0 and the empty text fails the
    // comparison.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "zot: " + c.message + "\n");
    // The usage has to start right after that newline, at 23 in the same example, so nothing may
    // stand between message and usage.
    EXPECT_EQ(r.err.find("zot: usage: " + c.usage + "\n"), r.err.find('\n') + 1) << r.err;
  }

  // A command that is not one, or none at all: the usage of every command.
  for (const std::string args : {"frob", ""}) {
    const ToolResult r = Zot(args);
    EXPECT_EQ(r.status, 2) << args;
    // The leading newline demands a line before the usage, so the usage alone would not pass.
    EXPECT_NE(r.err.find("\nusage: zot play "), std::string::npos) << r.err;
    // Seven spaces, the width of "usage: ", line up the further commands.
    EXPECT_NE(r.err.find("\n       zot log delete "), std::string::npos) << r.err;
  }
}

TEST_F(ZotCommandLine, VersionAndHelpGoToStandardOutput) {
  const ToolResult version = Zot("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("zot ") + MERRO_VERSION + "\n");
  EXPECT_EQ(version.err, "");
  const ToolResult help = Zot("log --help");
  EXPECT_EQ(help.status, 0);
  // Searching backwards from 0 can match only at the start. Help asked of log thus begins with
  // play, where a refused log command shows only its own usage.
  EXPECT_EQ(help.out.rfind("usage: zot play ", 0), 0u) << help.out;
}

TEST_F(ZotCommandLine, OutputThatCannotBeWrittenIsAFailureOfEverySubcommand) {
  const std::string levels = dir.WriteText("levels.txt", kLevels);
  const std::string logText = "\r\nL1    -\r\n1,1\r\n\r\nL2    -\r\n";
  // Building the array also writes the log files, so list.log exists before replay names it. Shift
  // and delete get logs of their own, so a change to one leaves the other inputs alone.
  const std::string commands[] = {
      "--version",
      "--help",
      "info " + kGame,
      "play " + kGame + " 1,1",
      "solve " + kGame,
      "export " + dir.File("out.zot") + " --password abcdefgh",
      "build " + levels + " " + dir.File("out.zot") + " --password abcdefgh",
      "log list " + dir.WriteText("list.log", logText),
      "log replay " + kGame + " " + dir.File("list.log") + " --level 1",
      "log shift " + dir.WriteText("shift.log", logText) + " --from 1 --by 1",
      "log delete " + dir.WriteText("delete.log", logText) + " --level 1",
  };
  // Entry 6 is the build. It runs once ahead of the loop because export, entry 5, comes before it
  // there and needs out.zot.
  ASSERT_EQ(Zot(commands[6]).status, 0) << "the game that export reads";
  for (const std::string& args : commands) {
    SCOPED_TRACE(args);
    // /dev/full opens normally but fails writes with ENOSPC, which buffered output meets only when
    // it is flushed.
    const ToolResult r = Zot(args + " >/dev/full");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "zot: standard output: No space left on device\n");
  }
  // A closed standard output is reported alike, with its own reason.
  const ToolResult closed = Zot("info " + kGame + " >&-");
  EXPECT_EQ(closed.status, 2);
  // The shell's >&- starts the tool with descriptor 1 closed, hence EBADF here instead of ENOSPC.
  EXPECT_EQ(closed.err, "zot: standard output: Bad file descriptor\n");
}

}  // namespace
}  // namespace merro
