// The settings file when it is not an ordinary file: unreadable, read-only, a FIFO, a link; and
// the one atomic write at exit, with what a killed write leaves cleaned up at the next start.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "game/settings.h"
#include "game/startup.h"
#include "platform/ini_file.h"
#include "support/killed_writer.h"
#include "support/program_fixture.h"

namespace merro {
namespace {

namespace fs = std::filesystem;

constexpr char kFileOfTheUser[] =
    "; mine\n[Options]\nSound=0\nShift Enabled=1\nSpeed=2500\n[Mine]\nKeep=this\n";

class SettingsFiles : public ProgramTest {
 protected:
  std::string Settings() const { return dir.File("Mero.ini"); }
  std::string Text(const std::string& path) const {
    const IniDocument document = IniDocument::Load(path);
    return document.source() == IniDocument::Source::Read ? document.Text() : "<unreadable>";
  }
  // The options as the user left them in the menu, all opposite to the defaults.
  void ChangeEveryOption() {
    for (const char* item : {"Auto_Fit", "soun", "on_top", "Sbackg"})
      p().mero.Item(item).SetChecked(false);
    p().mero.Item("Auto_Insert").SetChecked(true);
    p().engine.SetSpeed(777);
  }
  void ExpectDefaults() {
    for (const char* item : {"Auto_Fit", "soun", "on_top", "Sbackg"})
      EXPECT_TRUE(p().mero.Item(item).Checked()) << item;
    EXPECT_FALSE(p().mero.Item("Auto_Insert").Checked());
    EXPECT_EQ(p().engine.Speed(), -1);
    EXPECT_EQ(p().game.ShiftEnabledKey, 0);
  }
  // Names in the directory other than `except`.
  std::vector<std::string> OtherEntries(const std::string& except = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      if (entry.path().filename() != except) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// What must not be replaced, and the defaults it gives. Each case leaves the file (its kind, its
// mode, its bytes) as it was and shows no message.
TEST_F(SettingsFiles, AFileThatCannotBeReadGivesTheDefaultsAndIsLeftAsItIs) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    bool needsNoRoot;  // a file without read permission is readable to the superuser
  };
  const Case cases[] = {
      {"a directory", [](const std::string& p) { fs::create_directory(p); }, false},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
      // A regular file whose every read fails (EIO): an injected read error.
      {"a link to a file that fails to read",
       [](const std::string& p) { fs::create_symlink("/proc/self/mem", p); }, false},
      {"a file without read permission",
       [this](const std::string& p) {
         dir.WriteText("Mero.ini", kFileOfTheUser);
         ::chmod(p.c_str(), 0200);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsNoRoot && ::geteuid() == 0) continue;
    Restart();
    fs::remove_all(Settings());
    c.make(Settings());
    struct stat before {};
    ASSERT_EQ(::lstat(Settings().c_str(), &before), 0);

    ReadSettings(p());
    ExpectDefaults();
    ChangeEveryOption();
    Shutdown(p());

    struct stat after {};
    ASSERT_EQ(::lstat(Settings().c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    EXPECT_EQ(OtherEntries("Mero.ini"), std::vector<std::string>{});
    EXPECT_TRUE(ui.messages.empty());
    ::chmod(Settings().c_str(), 0600);
    fs::remove_all(Settings());
  }
}

TEST_F(SettingsFiles, AReadOnlyFileKeepsTheValuesItsOwnerPinned) {
  dir.WriteText("Mero.ini", kFileOfTheUser);
  ASSERT_EQ(::chmod(Settings().c_str(), 0444), 0);
  ReadSettings(p());
  EXPECT_FALSE(p().mero.Item("soun").Checked());
  EXPECT_EQ(p().engine.Speed(), 2500);

  ChangeEveryOption();
  p().mero.Item("soun").SetChecked(true);
  Shutdown(p());
  EXPECT_EQ(Text(Settings()), kFileOfTheUser);
  struct stat st {};
  ASSERT_EQ(::stat(Settings().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(OtherEntries("Mero.ini"), std::vector<std::string>{});
  EXPECT_TRUE(ui.messages.empty());

  // The next run starts on the pinned values again.
  Restart();
  ReadSettings(p());
  EXPECT_FALSE(p().mero.Item("soun").Checked());
  EXPECT_EQ(p().engine.Speed(), 2500);
}

TEST_F(SettingsFiles, ALinkIsWrittenThroughToItsTargetAndStaysALink) {
  const std::string target = dir.WriteText("real.ini", kFileOfTheUser);
  fs::create_symlink("real.ini", Settings());
  ReadSettings(p());
  EXPECT_EQ(p().engine.Speed(), 2500);
  p().engine.SetSpeed(40);
  Shutdown(p());
  EXPECT_TRUE(fs::is_symlink(Settings()));
  EXPECT_EQ(IniReadInt(target, "Options", "Speed", 0), 40);
  EXPECT_EQ(IniReadString(target, "Mine", "Keep", "", 100), "this");

  // A dangling link: the file is made where the link points.
  fs::remove(target);
  Shutdown(p());
  EXPECT_TRUE(fs::is_symlink(Settings()));
  EXPECT_EQ(IniReadInt(target, "Options", "Speed", 0), 40);
  EXPECT_EQ(OtherEntries(), (std::vector<std::string>{"Mero.ini", "real.ini"}));
}

TEST_F(SettingsFiles, ExitWritesOnceInOrderAndKeepsLinesAddedMeanwhile) {
  dir.WriteText("Mero.ini", kFileOfTheUser);
  ReadSettings(p());
  // The user edits the file while the program runs.
  dir.WriteText("Mero.ini", std::string(kFileOfTheUser) + "[Later]\nAdded=1\n");
  std::vector<ReplaceStep> steps;
  WriteSettings(p(), [&](ReplaceStep step) { steps.push_back(step); });
  EXPECT_EQ(steps, (std::vector<ReplaceStep>{ReplaceStep::Created, ReplaceStep::Written,
                                             ReplaceStep::Synced, ReplaceStep::Renamed}));
  EXPECT_EQ(Text(Settings()),
            "; mine\n[Options]\nSound=0\nShift Enabled=1\nSpeed=2500\nAuto Fit=1\nOn Top=1\n"
            "Auto Insert=0\nShow Background=1\n[Mine]\nKeep=this\n[Later]\nAdded=1\n");
}

TEST_F(SettingsFiles, StaleTemporariesOfTheProgramGoAtStart) {
  dir.WriteText("Mero.ini", kFileOfTheUser);
  dir.WriteText("Mero.ini.aB3xY9", "[Options]\nSound=1\n");  // left by a killed write
  dir.WriteText("Mero.ini.bak", "kept");                     // not a name the program makes
  dir.WriteText("Mero.ini.Q1w2E3x", "kept");
  fs::create_directory(dir.File("Mero.ini.D1r000"));
  const std::string victim = dir.WriteText("victim.txt", "kept");
  fs::create_symlink(victim, dir.File("Mero.ini.L1nk00"));
  // A write in progress holds its file locked.
  const std::string live = dir.WriteText("Mero.ini.L1ve00", "");
  const int fd = ::open(live.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  ASSERT_TRUE(MainWindowLoad(p()));
  ::close(fd);
  EXPECT_EQ(OtherEntries(), (std::vector<std::string>{
                                "Mero.ini", "Mero.ini.D1r000", "Mero.ini.L1nk00", "Mero.ini.L1ve00",
                                "Mero.ini.Q1w2E3x", "Mero.ini.bak", "victim.txt"}));
  EXPECT_EQ(Text(victim), "kept");
  EXPECT_EQ(Text(Settings()), kFileOfTheUser);
}

// The write at exit killed at each of its steps: the file is the old one or the new one, and the
// next start leaves no temporary file.
TEST_F(SettingsFiles, KillAtEveryStepOfTheWriteLeavesOldOrNewAndNoStrayFile) {
  const std::string newText =
      "; mine\n[Options]\nSound=0\nShift Enabled=1\nSpeed=777\nAuto Fit=0\nOn Top=0\n"
      "Auto Insert=1\nShow Background=0\n[Mine]\nKeep=this\n";
  for (const ReplaceStep killAt : kEveryReplaceStep) {
    SCOPED_TRACE(static_cast<int>(killAt));
    Restart();
    dir.WriteText("Mero.ini", kFileOfTheUser);
    ReadSettings(p());
    ChangeEveryOption();
    ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) { WriteSettings(p(), kill); }));
    EXPECT_EQ(Text(Settings()), killAt == ReplaceStep::Renamed ? newText : kFileOfTheUser);

    Restart();
    ASSERT_TRUE(MainWindowLoad(p()));
    EXPECT_EQ(OtherEntries(), std::vector<std::string>{"Mero.ini"});
    EXPECT_EQ(p().engine.Speed(), killAt == ReplaceStep::Renamed ? 777 : 2500);
  }
}

}  // namespace
}  // namespace merro
