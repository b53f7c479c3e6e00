// The settings: every key read with its default, the speed value's reading, and the options
// written back at exit in their order, leaving other lines alone.
#include "game/settings.h"

#include <gtest/gtest.h>

#include "platform/ini_file.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

class SettingsTest : public ProgramTest {
 protected:
  bool Checked(const char* item) { return p().mero.Item(item).Checked(); }
  // The three permissions: Auto Initialize Logs, Auto Update Logs, Shift Logs.
  std::vector<bool> Permissions() {
    const MainWindow& m = p().mero;
    return {m.autoInitLogsPermitted, m.autoUpdateLogsPermitted, m.shiftLogsPermitted};
  }
  std::string SettingsText() {
    const auto bytes = dir.Read("Mero.ini");
    return {bytes.begin(), bytes.end()};
  }
};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  // Start from states opposite to the defaults, so that every one must be set.
  for (const char* item : {"Auto_Fit", "soun", "on_top", "Sbackg", "Auto_Init_Log", "Auto_Update"})
    p().mero.Item(item).SetChecked(false);
  p().mero.Item("Auto_Insert").SetChecked(true);
  p().engine.SetSpeed(55);

  ReadSettings(p());
  for (const char* item : {"Auto_Fit", "soun", "on_top", "Sbackg", "Auto_Init_Log", "Auto_Update"})
    EXPECT_TRUE(Checked(item)) << item;
  EXPECT_FALSE(Checked("Auto_Insert"));
  EXPECT_EQ(p().engine.Speed(), -1);
  EXPECT_EQ(Permissions(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(p().game.AutoInitLogKey, 0);
  EXPECT_EQ(p().game.AutoUpdateLogsKey, 0);
  EXPECT_EQ(p().game.ShiftEnabledKey, 0);
}

TEST_F(SettingsTest, EveryKeyIsApplied) {
  dir.WriteText("Mero.ini",
                "[Options]\n"
                "Auto Fit=0\nSound=0\nOn Top=0\nAuto Insert=1\nShow Background=0\n"
                "Auto Init Log=1\nAuto Update Logs=2\nShift Enabled=-1\nSpeed=1234\n");
  ReadSettings(p());
  for (const char* item : {"Auto_Fit", "soun", "on_top", "Sbackg"})
    EXPECT_FALSE(Checked(item)) << item;
  EXPECT_TRUE(Checked("Auto_Insert"));
  // The permissions do not change the automatisms' own start state.
  EXPECT_TRUE(Checked("Auto_Init_Log"));
  EXPECT_TRUE(Checked("Auto_Update"));
  EXPECT_EQ(Permissions(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(p().game.AutoInitLogKey, 1);
  EXPECT_EQ(p().game.AutoUpdateLogsKey, 2);
  EXPECT_EQ(p().game.ShiftEnabledKey, -1);
  EXPECT_EQ(p().engine.Speed(), 1234);
}

TEST_F(SettingsTest, JunkValuesReadAsZero) {
  dir.WriteText("Mero.ini", "[Options]\nAuto Fit=yes\nSound=on\nShift Enabled=x\nSpeed=fast\n");
  ReadSettings(p());
  EXPECT_FALSE(Checked("Auto_Fit"));
  EXPECT_FALSE(Checked("soun"));
  EXPECT_FALSE(p().mero.shiftLogsPermitted);
  EXPECT_EQ(p().engine.Speed(), 0);
}

TEST(SpeedValue, RangeRoundingAndJunk) {
  struct Case {
    const char* text;
    int32_t expected;
  };
  const Case cases[] = {
      {"-1", -1},
      {"0", 0},
      {"3000", 3000},
      {"2147482500", 2147482500},
      {"2147482501", 3000},
      {"9999999999", 3000},
      {"-5", 3000},
      {"-1.5", 3000},
      {"-0.5", 0},
      {"2.5", 2},
      {"3.5", 4},
      {"7.49", 7},
      {"1e3", 1000},
      {"  42", 42},
      {"12abc", 12},
      {"abc", 0},
      {"", 0},
      {"0x10", 0},
      {"inf", 0},
      {"1e400", 3000},
  };
  for (const Case& c : cases) EXPECT_EQ(SpeedValueOf(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(SettingsTest, SpeedTakesAtMostTenCharacters) {
  // Eleven characters: the first ten decide, out of range in the first case, in it in the second.
  dir.WriteText("Mero.ini", "[Options]\nSpeed=99999999999\n");
  ReadSettings(p());
  EXPECT_EQ(p().engine.Speed(), 3000);
  dir.WriteText("Mero.ini", "[Options]\nSpeed=12345678905\n");
  ReadSettings(p());
  EXPECT_EQ(p().engine.Speed(), 1234567890);
}

TEST_F(SettingsTest, WriteKeepsOrderPermissionsAndOtherLines) {
  dir.WriteText("Mero.ini",
                "; hand-made\n[Options]\nShift Enabled=1\nSound=1\nAssociate Extention=0\n"
                "[Mine]\nX=1\n");
  p().mero.Item("soun").SetChecked(false);
  p().mero.Item("Auto_Fit").SetChecked(true);
  p().mero.Item("on_top").SetChecked(false);
  p().mero.Item("Auto_Insert").SetChecked(true);
  p().mero.Item("Sbackg").SetChecked(true);
  p().engine.SetSpeed(2500);
  WriteSettings(p());
  EXPECT_EQ(SettingsText(),
            "; hand-made\n[Options]\nShift Enabled=1\nSound=0\nAssociate Extention=0\n"
            "Auto Fit=1\nOn Top=0\nAuto Insert=1\nShow Background=1\nSpeed=2500\n"
            "[Mine]\nX=1\n");
}

TEST_F(SettingsTest, WrittenFileHasTheSixKeysInOrderAndReadsBack) {
  p().mero.Item("soun").SetChecked(false);
  p().engine.SetSpeed(-1);
  WriteSettings(p());
  EXPECT_EQ(SettingsText(),
            "[Options]\nAuto Fit=1\nSound=0\nOn Top=0\nAuto Insert=0\nShow Background=1\n"
            "Speed=-1\n");
  Restart();
  ReadSettings(p());
  EXPECT_FALSE(Checked("soun"));
  EXPECT_TRUE(Checked("Auto_Fit"));
}

}  // namespace
}  // namespace merro

namespace merro {
namespace {

// A program whose program directory is not where it writes (a read-only install).
TEST(SettingsOfAReadOnlyInstall, ReadTheShippedFileUntilTheProgramWritesItsOwn) {
  TempDir programDir, writableDir;
  programDir.WriteText("Mero.ini", "[Options]\r\nShift Enabled=1\r\nSound=0\r\n");
  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  Program program(Platform{ui, clock, sound, board}, programDir.Path(), writableDir.Path());
  ReadSettings(program);
  EXPECT_EQ(program.game.ShiftEnabledKey, 1);
  EXPECT_FALSE(program.mero.Item("soun").Checked());

  program.mero.Item("soun").SetChecked(true);
  WriteSettings(program);
  const std::string own = writableDir.File("Mero.ini");
  EXPECT_EQ(IniReadInt(own, "Options", "Shift Enabled", 0), 1);
  EXPECT_EQ(IniReadInt(own, "Options", "Sound", 0), 1);
  // The shipped file is left as it was, and the program's own file is read from now on.
  EXPECT_EQ(IniReadInt(programDir.File("Mero.ini"), "Options", "Sound", 1), 0);
  program.mero.Item("soun").SetChecked(false);
  ReadSettings(program);
  EXPECT_TRUE(program.mero.Item("soun").Checked());
}

}  // namespace
}  // namespace merro
