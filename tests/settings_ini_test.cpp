// The initialisation file reader and writer: names without regard to case, the integer and text
// readings, and writes that keep every other line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// Exercises the initialisation file functions against real files in a temporary directory. A test
// writes a whole file with Write, calls the reader or writer on the returned path, and checks
// either the value read or, through Text, the exact contents left behind. The fixture shares
// nothing but that directory, so a test that needs Mero.ini must write it first.
class IniFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) { return dir.WriteText("Mero.ini", text); }
  std::string Text() {
    const auto bytes = dir.Read("Mero.ini");
    return {bytes.begin(), bytes.end()};
  }
  TempDir dir;
};

TEST_F(IniFileTest, IntegerReadingFollowsTheSystem) {
  const std::string path = Write(
      "[Other]\nValue=99\n"
      "[options]\n"
      "AUTO fit = 0\n"
      "Plain=12\n"
      "Trailing=12abc\n"
      "Letters=abc\n"
      "Negative=-5\n"
      "Plus=+7\n"
      "Empty=\n"
      "Spaced=   42   \n"
      ";Commented=3\n"
      "Twice=1\n"
      "Twice=2\n");
  struct Case {
    const char* key;
    int expected;
  };
  // The default 77 occurs nowhere in the file, so a 77 proves that no value was found. An empty
  // value counts as missing, but letters read as 0; of two equal keys the first decides.
  const Case cases[] = {
      {"Auto Fit", 0},   {"plain", 12}, {"Trailing", 12}, {"Letters", 0},
      {"Negative", -5},  {"Plus", 7},   {"Empty", 77},    {"Spaced", 42},
      {"Commented", 77}, {"Twice", 1},  {"Missing", 77},  {"Value", 77},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IniReadInt(path, "Options", c.key, 77), c.expected) << c.key;
  EXPECT_EQ(IniReadInt(path, "Other", "value", 77), 99);
  EXPECT_EQ(IniReadInt(dir.File("none.ini"), "Options", "Plain", 5), 5);
}

TEST_F(IniFileTest, StringReadingTrimsUnquotesAndFitsTheBuffer) {
  const std::string path =
      Write("[Options]\r\nSpeed=  123456789012345  \r\nQuoted=\"  a b \"\r\nShort=7\r\nEmpty=\r\n");
  // The last argument counts the end mark as well, so 11 leaves room for ten of the fifteen
  // digits.
  EXPECT_EQ(IniReadString(path, "OPTIONS", "speed", "-1", 11), "1234567890");
  EXPECT_EQ(IniReadString(path, "Options", "Quoted", "", 100), "  a b ");
  EXPECT_EQ(IniReadString(path, "Options", "Short", "", 11), "7");
  // Unlike the integer reading, a key that is present but empty gives the empty text and not the
  // default.
  EXPECT_EQ(IniReadString(path, "Options", "Empty", "-1", 11), "");
  EXPECT_EQ(IniReadString(path, "Options", "Missing", "-1", 11), "-1");
  // The default is cut to the size too: 3 leaves two characters.
  EXPECT_EQ(IniReadString(path, "Options", "Missing", "abcdef", 3), "ab");
}

TEST_F(IniFileTest, WriteReplacesInPlaceAndKeepsOtherLines) {
  const std::string path = Write(
      "; my settings\n"
      "[Options]\n"
      "Auto Fit=1\n"
      "  sound = 1   ; loud\n"
      "\n"
      "[Later]\n"
      "Sound=5\n");
  // The key keeps the spelling found in the file, while the spaces and the trailing remark on its
  // line are lost.
  ASSERT_TRUE(IniWriteString(path, "options", "Sound", "0"));
  EXPECT_EQ(Text(),
            "; my settings\n"
            "[Options]\n"
            "Auto Fit=1\n"
            "sound=0\n"
            "\n"
            "[Later]\n"
            "Sound=5\n");
  // A new key goes after the section's last filled line, ahead of the blank line before [Later].
  ASSERT_TRUE(IniWriteString(path, "Options", "Speed", "-1"));
  EXPECT_EQ(Text(),
            "; my settings\n"
            "[Options]\n"
            "Auto Fit=1\n"
            "sound=0\n"
            "Speed=-1\n"
            "\n"
            "[Later]\n"
            "Sound=5\n");
  EXPECT_EQ(IniReadInt(path, "Later", "Sound", 0), 5);
}

TEST_F(IniFileTest, WriteCreatesFileAndSectionAndKeepsLineEnds) {
  const std::string fresh = dir.File("new.ini");
  ASSERT_TRUE(IniWriteString(fresh, "Options", "Auto Fit", "1"));
  ASSERT_TRUE(IniWriteString(fresh, "Options", "Sound", "0"));
  const auto bytes = dir.Read("new.ini");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[Options]\nAuto Fit=1\nSound=0\n");

  // A file with Windows line ends and no line end after its last line.
  const std::string path = Write("[Other]\r\nA=1");
  ASSERT_TRUE(IniWriteString(path, "Options", "Sound", "1"));
  // The unfinished last line is closed with a bare line feed, but the added lines take the file's
  // own CR LF.
  EXPECT_EQ(Text(), "[Other]\r\nA=1\n[Options]\r\nSound=1\r\n");
  ASSERT_TRUE(IniWriteString(path, "Other", "A", "2"));
  EXPECT_EQ(IniReadInt(path, "Other", "A", 0), 2);
  EXPECT_EQ(IniReadInt(path, "Options", "Sound", 0), 1);
}

TEST_F(IniFileTest, FailedWriteLeavesTheFileAndNoTemporary) {
  const std::string path = Write("[Options]\nSound=1\n");
  // A file in a directory that does not exist cannot be written.
  EXPECT_FALSE(IniWriteString(dir.File("missing/Mero.ini"), "Options", "Sound", "0"));
  EXPECT_EQ(Text(), "[Options]\nSound=1\n");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // Only Mero.ini may remain, so a leftover temporary file would make this 2.
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace merro
