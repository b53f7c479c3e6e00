// Menu commands by name: Exit closes the main window as its close box does; unknown names fail.
#include <gtest/gtest.h>

#include "support/program_fixture.h"

namespace merro {
namespace {

using ProgramCommands = ProgramTest;

TEST_F(ProgramCommands, ExitClosesTheMainWindowAndUnknownNamesAreRefused) {
  int closes = 0;
  p().mero.Close = [&] { ++closes; };
  EXPECT_TRUE(p().RunCommand("exit"));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(p().RunCommand("no such command"));
  EXPECT_EQ(closes, 1);
}

TEST_F(ProgramCommands, OptionTogglesReverseTheirCheckMarks) {
  for (const char* name : {"soun", "Auto_Insert"}) {
    const bool before = p().mero.Item(name).Checked();
    EXPECT_TRUE(p().RunCommand(name));
    EXPECT_NE(p().mero.Item(name).Checked(), before) << name;
  }
}

}  // namespace
}  // namespace merro
