// The one whole-file replacement: pieces of a sparse source, links, the mode kept, and the faults
// a user's machine meets (no space, no permission, a kill at each step), each leaving the old file
// or the new one and, after the cleaner, nothing beside it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/replace_file.h"
#include "support/file_faults.h"
#include "support/killed_writer.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

TEST(ReplaceFile, PiecesOfASparseSourceAtShiftedPlacesStaySparse) {
  TempDir dir;
  const std::string source = dir.File("source");
  const int64_t length = 64 << 20;
  const int fd = ::open(source.c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, length), 0);
  std::vector<int64_t> marks;
  for (int64_t at = 100; at < length; at += 1 << 20) {
    const uint8_t byte = static_cast<uint8_t>(at >> 20) | 1;
    ASSERT_EQ(::pwrite(fd, &byte, 1, at), 1);
    marks.push_back(at);
  }
  ::close(fd);

  // Insert 1001 bytes after the first 50: everything behind moves by a length of no block.
  const std::vector<uint8_t> inserted(1001, 9);
  ASSERT_FALSE(ReplaceFileFromPieces(
      source, dir.File("target"),
      {FilePiece{1, 50, {}}, FilePiece{1, 0, inserted}, FilePiece{51, length - 50, {}}}));
  const auto before = dir.Read("source");
  const auto after = dir.Read("target");
  ASSERT_EQ(after.size(), before.size() + inserted.size());
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 50, after.begin()));
  EXPECT_TRUE(std::equal(inserted.begin(), inserted.end(), after.begin() + 50));
  EXPECT_TRUE(std::equal(before.begin() + 50, before.end(), after.begin() + 1051));
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("target").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, 2 * 8192 * static_cast<int64_t>(marks.size()) + 8192);

  // Shifted again and again, the data stays as small: blocks of zeros are never written.
  for (int round = 0; round < 3; ++round) {
    const int64_t size = static_cast<int64_t>(dir.Read("target").size());
    ASSERT_FALSE(ReplaceFileFromPieces(dir.File("target"), dir.File("target"),
                                       {FilePiece{1, 0, inserted}, FilePiece{1, size, {}}}));
  }
  ASSERT_EQ(::stat(dir.File("target").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, 2 * 8192 * static_cast<int64_t>(marks.size()) + 8192);

  // A piece beyond the source's end: refused, and no target is left.
  EXPECT_TRUE(ReplaceFileFromPieces(source, dir.File("bad"), {FilePiece{length, 2, {}}}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad")));
}

TEST(ReplaceFile, CopyReplacesTheFileALinkNamesAndKeepsTheLink) {
  TempDir dir;
  const std::string source = dir.Write("source", {1, 2, 3});
  const std::string real = dir.Write("real.zot", {9});
  std::filesystem::create_symlink(real, dir.File("link.zot"));
  ASSERT_FALSE(ReplaceFileWithCopy(source, dir.File("link.zot")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.zot")));
  EXPECT_EQ(dir.Read("real.zot"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(ReplaceFileWithCopy(dir.File("missing"), real));
  EXPECT_EQ(dir.Read("real.zot"), (std::vector<uint8_t>{1, 2, 3}));

  // A link to a file not there yet (saving a new game through a link): the file is made where
  // the link points, and the link stays.
  std::filesystem::create_symlink(dir.File("new.zot"), dir.File("pending.zot"));
  ASSERT_FALSE(ReplaceFileWithCopy(source, dir.File("pending.zot")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("pending.zot")));
  EXPECT_EQ(dir.Read("new.zot"), (std::vector<uint8_t>{1, 2, 3}));
}

// The names in a directory.
std::vector<std::string> Names(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReplaceFile, TheModeIsKeptAndANewFileGetsTheUsualOne) {
  TempDir dir;
  const std::string game = dir.WriteText("game.zot", "old");
  ASSERT_EQ(::chmod(game.c_str(), 0604), 0);
  ASSERT_FALSE(ReplaceFile(game, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(game.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  const mode_t mask = ::umask(022);
  ASSERT_FALSE(ReplaceFile(dir.File("fresh.zot"), "new"));
  ::umask(mask);
  ASSERT_EQ(::stat(dir.File("fresh.zot").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"fresh.zot", "game.zot"}));
}

enum class Fault { NoSpace, NoPermission };

struct FaultCase {
  Fault fault;
  std::string reason;
  bool created;  // whether the temporary file could still be made
};

class ReplaceFault : public ::testing::TestWithParam<FaultCase> {};

// A full disk (the kernel's own file size limit) and a write-protected directory: the old file
// stays, nothing is left beside it, and the failure names the file and the system's reason.
TEST_P(ReplaceFault, LeavesTheOldFileAndNamesTheTargetAndTheReason) {
  const FaultCase& c = GetParam();
  TempDir dir;
  std::filesystem::create_directory(dir.File("games"));
  const std::string game = dir.WriteText("games/game.zot", "the old game");
  std::string failure;
  bool created = false;
  {
    std::unique_ptr<ScopedFileSizeLimit> full;
    std::unique_ptr<ScopedReadOnlyDirectory> readOnly;
    std::unique_ptr<ScopedPermissionChecks> asUser;
    if (c.fault == Fault::NoSpace) {
      full = std::make_unique<ScopedFileSizeLimit>(100);
    } else {
      readOnly = std::make_unique<ScopedReadOnlyDirectory>(dir.File("games"));
      asUser = std::make_unique<ScopedPermissionChecks>();
    }
    Replacement replacement(game);
    created = replacement.Created();
    Failure error = replacement.Append(std::string(4096, 'x'));
    if (!error) error = replacement.Commit();
    ASSERT_TRUE(error);
    failure = *error;
  }
  EXPECT_EQ(created, c.created);
  EXPECT_EQ(failure, game + ": " + c.reason);
  EXPECT_EQ(Text(game), "the old game");
  EXPECT_EQ(Names(dir.File("games")), (std::vector<std::string>{"game.zot"}));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplaceFault,
    ::testing::Values(FaultCase{Fault::NoSpace, "File too large", true},
                      FaultCase{Fault::NoPermission,
                                "could not create a temporary file beside it: Permission denied",
                                false}));

// A writer killed with SIGKILL after each step leaves the old file or the new one; the next
// start's cleaner takes away what it left, and only that.
TEST(ReplaceFile, KilledAtEachStepLeavesOldOrNewAndTheCleanerTakesTheRest) {
  for (const TempNaming naming : {TempNaming::BesideTarget, TempNaming::LogTemp}) {
    for (const ReplaceStep killAt : kEveryReplaceStep) {
      SCOPED_TRACE(static_cast<int>(killAt));
      TempDir dir;
      const std::string path = dir.WriteText("moves.log", "old");
      const std::string other = dir.WriteText("other.log.AbC123", "not ours: another name");
      ASSERT_TRUE(KilledAt(killAt, [&](ReplaceObserver kill) {
        Replacement replacement(path, ReplaceOptions{.naming = naming, .observer = kill});
        replacement.Append(std::string_view("new")).Ignore();
        replacement.Commit().Ignore();
      }));
      EXPECT_EQ(Text(path), killAt == ReplaceStep::Renamed ? "new" : "old");
      RemoveStaleReplacements(path);
      EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"moves.log", "other.log.AbC123"}));
    }
  }
}

// The cleaner leaves what is not its own to take: a temporary name held by a living writer, a
// directory or a link of such a name, and files that merely look alike.
TEST(ReplaceFile, TheCleanerTakesOnlyDeadWritersRegularFiles) {
  TempDir dir;
  const std::string path = dir.WriteText("game.zot", "game");
  dir.WriteText("game.zot.dead01", "left by a kill");
  dir.WriteText(".game.zot.dead02", "left by an older version");
  dir.WriteText("Log0A1F.TMP", "a backup left by a kill");
  dir.WriteText("game.zot.toolong1", "not a name it makes");
  dir.WriteText("Log0A1G.TMP", "not a name it makes");
  std::filesystem::create_directory(dir.File("game.zot.subdir"));
  std::filesystem::create_symlink(path, dir.File("game.zot.link01"));
  LockedTempFile held;
  ASSERT_FALSE(CreateLockedLogTemp(dir.Path(), held));
  Replacement living(path);
  ASSERT_TRUE(living.Created());
  RemoveStaleReplacements(path);
  std::vector<std::string> expected = {
      "Log0A1G.TMP",       "game.zot",          "game.zot.link01",          "game.zot.subdir",
      "game.zot.toolong1", FileName(held.path), FileName(living.TempPath())};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir.Path()), expected);
  ::close(held.fd);
}

TEST(ReplaceFile, ADanglingLinkGetsItsFileMadeWhereItPoints) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("real"));
  std::filesystem::create_symlink("real/settings.ini", dir.File("settings.ini"));
  ASSERT_FALSE(ReplaceFile(dir.File("settings.ini"), "[Options]\r\n"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.File("settings.ini")));
  EXPECT_EQ(Text(dir.File("real/settings.ini")), "[Options]\r\n");
  EXPECT_EQ(Names(dir.File("real")), (std::vector<std::string>{"settings.ini"}));
}

}  // namespace
}  // namespace merro
