// Files by number: 1-based positions, reads past the end, the handles' limits, the whole-file
// operations' errors, and the temporary files made beside a logging file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "game/game_file.h"
#include "game/open_game.h"
#include "platform/files.h"
#include "platform/replace_file.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

TEST(FileTable, PositionsCountFromOneAndReadsPastTheEndAreZero) {
  TempDir dir;
  const std::string path = dir.Write("f.bin", {10, 20, 30});
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path));
  EXPECT_EQ(files.Length(kGameHandle), 3);
  EXPECT_EQ(files.Get(kGameHandle, 1), 10);
  EXPECT_EQ(files.Get(kGameHandle, 3), 30);
  EXPECT_EQ(files.Get(kGameHandle, 4), 0);
  EXPECT_EQ(files.Get(kGameHandle, 0), 0);

  uint8_t bytes[4] = {9, 9, 9, 9};
  EXPECT_EQ(files.Read(kGameHandle, 2, bytes), 2);
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{20, 30, 0, 0}));

  // A write behind the end lengthens the file; position 0 is no position.
  EXPECT_FALSE(files.Put(kGameHandle, 5, 50));
  EXPECT_TRUE(files.Put(kGameHandle, 0, 1).Failed());
  EXPECT_EQ(dir.Read("f.bin"), (std::vector<uint8_t>{10, 20, 30, 0, 50}));

  // A write the disk refuses names the file and the system's reason.
  {
    ScopedFileSizeLimit full(5);
    EXPECT_EQ(files.Put(kGameHandle, 6, 60), path + ": File too large");
    const uint8_t more[2] = {1, 2};
    EXPECT_EQ(files.Write(kGameHandle, 5, more), path + ": File too large");
  }
  EXPECT_EQ(dir.Read("f.bin"), (std::vector<uint8_t>{10, 20, 30, 0, 1}))
      << "what part went out stays written";
}

TEST(FileTable, HandlesOutsideTheTableAndClosedHandlesDoNothing) {
  TempDir dir;
  const std::string path = dir.Write("f.bin", {1});
  FileTable files;
  for (int handle : {-1, FileTable::kHandles}) {
    EXPECT_TRUE(files.Open(handle, path).has_value()) << handle;
    EXPECT_FALSE(files.IsOpen(handle));
    EXPECT_TRUE(files.Put(handle, 1, 2).Failed());
    EXPECT_EQ(files.Length(handle), 0);
    files.Close(handle);
  }
  EXPECT_EQ(files.Get(kScratchHandle, 1), 0);
  EXPECT_TRUE(files.Put(kScratchHandle, 1, 2).Failed());
  EXPECT_EQ(files.PathOf(kScratchHandle), "");

  // Opening a handle again moves it to the new file.
  const std::string other = dir.Write("g.bin", {7, 7});
  ASSERT_FALSE(files.Open(kGameHandle, path));
  ASSERT_FALSE(files.Open(kGameHandle, other));
  EXPECT_EQ(files.PathOf(kGameHandle), other);
  EXPECT_EQ(files.Length(kGameHandle), 2);
}

TEST(FileTable, OpeningForReadingNeedsTheFileAndADirectoryIsNoFile) {
  TempDir dir;
  FileTable files;
  EXPECT_EQ(files.OpenForReading(kLogHandle, dir.File("none.log")), "No such file or directory");
  EXPECT_FALSE(FileExists(dir.File("none.log")));
  // Opening for reading and writing makes the file.
  EXPECT_FALSE(files.Open(kLogHandle, dir.File("new.log")));
  EXPECT_TRUE(FileExists(dir.File("new.log")));

  EXPECT_EQ(files.Open(kGameHandle, dir.Path()), "Is a directory");
  EXPECT_FALSE(files.IsOpen(kGameHandle));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_TRUE(FileMissing(dir.Path()));
  EXPECT_TRUE(FileMissing(dir.File("none.log")));
  EXPECT_TRUE(FileMissing(dir.File("new.log/below")));
  EXPECT_FALSE(FileMissing(dir.File("new.log")));
}

TEST(WholeFiles, ErrorsAreTheSystemsDescriptions) {
  TempDir dir;
  const std::string missing = dir.File("none.zot");
  EXPECT_EQ(CopyFile(missing, dir.File("copy.zot")), "No such file or directory");
  EXPECT_FALSE(FileExists(dir.File("copy.zot")));
  EXPECT_EQ(RenameFile(missing, dir.File("moved.zot")), "No such file or directory");
  EXPECT_EQ(DeleteFile(missing), "No such file or directory");

  const std::string game = dir.Write("game.zot", {1, 2, 3, 4});
  EXPECT_FALSE(CopyFile(game, dir.File("copy.zot")));
  EXPECT_EQ(dir.Read("copy.zot"), (std::vector<uint8_t>{1, 2, 3, 4}));
  // A copy over an existing longer file leaves nothing of it behind.
  dir.Write("long.zot", std::vector<uint8_t>(100, 9));
  EXPECT_FALSE(CopyFile(game, dir.File("long.zot")));
  EXPECT_EQ(dir.Read("long.zot"), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(TemporaryFiles, NamedLogWithFourHexDigitsBesideTheLoggingFile) {
  TempDir dir;
  const std::string logging = dir.WriteText("moves.log", "");
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    // With or without the final separator.
    const std::string directory = DirectoryOf(logging) + (i % 2 ? "/" : "");
    LockedTempFile made;
    ASSERT_FALSE(CreateLockedLogTemp(directory, made));
    ::close(made.fd);
    const std::optional<std::string> path = made.path;
    EXPECT_EQ(DirectoryOf(*path), DirectoryOf(logging));
    const std::string name = FileTitle(*path);
    ASSERT_EQ(name.size(), 11u) << name;
    EXPECT_EQ(name.substr(0, 3), "Log");
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 3), 7u) << name;
    EXPECT_EQ(name.substr(7), ".TMP");
    EXPECT_EQ(std::filesystem::file_size(*path), 0u);
    // The program never takes its own temporary files for games or logging files.
    EXPECT_TRUE(IsReservedName(*path, "", ""));
    names.insert(*path);
  }
  EXPECT_EQ(names.size(), 20u);
  LockedTempFile none;
  EXPECT_EQ(CreateLockedLogTemp(dir.File("no such directory"), none),
            dir.File("no such directory") + ": No such file or directory");
}

}  // namespace
}  // namespace merro
