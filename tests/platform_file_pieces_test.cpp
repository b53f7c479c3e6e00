// Files built from pieces of another and copies that replace their target: the bytes, the holes
// of a sparse source, and what a refused build leaves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/file_pieces.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

TEST(FilePieces, PiecesOfASparseSourceAtShiftedPlacesStaySparse) {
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
  ASSERT_FALSE(WriteFileFromPieces(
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
    ASSERT_FALSE(WriteFileFromPieces(dir.File("target"), dir.File("next"),
                                     {FilePiece{1, 0, inserted}, FilePiece{1, size, {}}}));
    std::filesystem::rename(dir.File("next"), dir.File("target"));
  }
  ASSERT_EQ(::stat(dir.File("target").c_str(), &st), 0);
  EXPECT_LT(st.st_blocks * 512, 2 * 8192 * static_cast<int64_t>(marks.size()) + 8192);

  // A piece beyond the source's end: refused, and no target is left.
  EXPECT_TRUE(WriteFileFromPieces(source, dir.File("bad"), {FilePiece{length, 2, {}}}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad")));
}

TEST(FilePieces, CopyReplacesTheFileALinkNamesAndKeepsTheLink) {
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

}  // namespace
}  // namespace merro
