// Finding the data and the writable directory in a build tree and in an installed tree.
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace merro {
namespace {

TEST(LocateProgram, DataBesideTheProgramIsABuildTreeThatWritesIntoItself) {
  TempDir tree, user;
  tree.WriteText("all.bmp", "x");
  const ProgramLocation location = LocateProgram(tree.Path(), user.Path());
  EXPECT_EQ(location.dataDir, tree.Path());
  EXPECT_EQ(location.writableDir, tree.Path());
  EXPECT_FALSE(location.installed);
}

TEST(LocateProgram, AnInstalledTreeReadsShareAndNeverWritesIntoItself) {
  TempDir prefix, user;
  std::filesystem::create_directories(prefix.File("bin"));
  std::filesystem::create_directories(prefix.File("share/merrozot"));
  prefix.WriteText("share/merrozot/all.bmp", "x");
  // The prefix is writable here, as a prefix in the user's home is: it is written all the same
  // nowhere but in the user's directory.
  const ProgramLocation location = LocateProgram(prefix.File("bin"), user.File("merrozot"));
  EXPECT_EQ(location.dataDir, prefix.File("share/merrozot") + "/");
  EXPECT_EQ(location.writableDir, user.File("merrozot") + "/");
  EXPECT_TRUE(location.installed);
}

TEST(LocateProgram, WithoutDataAnywhereTheProgramDirectoryIsKept) {
  TempDir tree, user;
  const ProgramLocation location = LocateProgram(tree.Path(), user.Path());
  EXPECT_EQ(location.dataDir, tree.Path());
  EXPECT_FALSE(location.installed);
}

TEST(UserDataDirectory, FollowsXdgDataHome) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string restore = saved ? saved : "";
  setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
  EXPECT_EQ(UserDataDirectory(), "/tmp/data-home/merrozot/");
  if (saved) {
    setenv("XDG_DATA_HOME", restore.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace
}  // namespace merro
