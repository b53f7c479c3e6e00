// One instance per writable directory, and the association files written for the desktop.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/file_association.h"
#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

// The lock lasts as long as the object that holds it. Leaving the inner scope destroys `second`
// and then `first`, so `again` gets the lock only if neither of them leaves anything behind that
// blocks it.
TEST(InstanceLock, SecondInstanceIsRefusedUntilTheFirstEnds) {
  TempDir dir;
  {
    InstanceLock first(dir.Path());
    EXPECT_TRUE(first.Acquired());
    InstanceLock second(dir.Path());
    EXPECT_FALSE(second.Acquired());
  }
  InstanceLock again(dir.Path());
  EXPECT_TRUE(again.Acquired());
}

// Whether a copy started in another process, with a runtime directory of its own (another login),
// gets the lock of `directory`.
bool AnotherProcessGetsTheLock(const std::string& directory) {
  // Made before the fork, so both processes know its path. The child leaves through _exit, which
  // runs no destructors, so only the parent deletes the directory, once the child has ended.
  const TempDir ownRuntime;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("XDG_RUNTIME_DIR", ownRuntime.Path().c_str(), 1);
    const InstanceLock lock(directory);
    ::_exit(lock.Acquired() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal counts as not getting the lock.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(InstanceLock, TheLockLivesWithTheWritableDirectoryNotTheSession) {
  TempDir writable, other;
  const InstanceLock first(writable.Path());
  ASSERT_TRUE(first.Acquired());
  EXPECT_EQ(first.Path(), writable.File("merrozot.lock"));
  EXPECT_FALSE(AnotherProcessGetsTheLock(writable.Path()));
  EXPECT_TRUE(AnotherProcessGetsTheLock(other.Path())) << "a copy with files of its own runs";
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// search for its text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileAssociation, DesktopEntryStartsTheProgramOnZotFiles) {
  TempDir home;
  AssociateGameFiles("/opt/merro zot/", "merrozot", home.Path());
  const std::string entry = ReadText(home.File("applications/merrozot.desktop"));
  // rfind from position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  // A blank in the path would split it into two arguments: the path is quoted.
  EXPECT_NE(entry.find("\nExec=\"/opt/merro zot/merrozot\" %f\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=application/x-merrozot;\n"), std::string::npos);
  const std::string mime = ReadText(home.File("mime/packages/merrozot.xml"));
  EXPECT_NE(mime.find("<mime-type type=\"application/x-merrozot\">"), std::string::npos);
  EXPECT_NE(mime.find("<glob pattern=\"*.zot\"/>"), std::string::npos);
}

TEST(FileAssociation, PlainPathIsWrittenAsItIs) {
  TempDir home;
  AssociateGameFiles("/opt/merro/", "merrozot", home.Path());
  EXPECT_NE(
      ReadText(home.File("applications/merrozot.desktop")).find("\nExec=/opt/merro/merrozot %f\n"),
      std::string::npos);
}

// The program path of an Exec line read back as a desktop reads it: the key file's escapes, the
// quoting of the first argument, then "%%" as a literal "%".
std::string ProgramOfExecLine(const std::string& entry) {
  // The 6 skips the newline and "Exec=". The entry must hold an Exec line below its first line.
  const size_t start = entry.find("\nExec=") + 6;
  const std::string line = entry.substr(start, entry.find('\n', start) - start);
  std::string value;
  for (size_t i = 0; i < line.size(); ++i) {
    // A backslash in the last place has nothing to escape and is kept.
    if (line[i] != '\\' || i + 1 == line.size()) {
      value += line[i];
      continue;
    }
    const char c = line[++i];
    // A character without a meaning of its own here stands for itself, so two backslashes become
    // one.
    value += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
  }
  std::string argument;
  size_t i = 0;
  if (!value.empty() && value[0] == '"') {
    for (i = 1; i < value.size() && value[i] != '"'; ++i) {
      // The character after a backslash is taken as it is, so an escaped quote does not end the
      // argument.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      argument += value[i];
    }
    ++i;
  } else {
    for (; i < value.size() && value[i] != ' '; ++i) argument += value[i];
  }
  // In the quoted case `i` is already past the closing quote, so both forms must leave the same
  // rest.
  EXPECT_EQ(value.substr(i), " %f") << line;
  std::string program;
  for (size_t k = 0; k < argument.size(); ++k) {
    program += argument[k];
    // The second sign of a pair is skipped: "50%% off" gives "50% off", while a single "%" stays.
    if (argument[k] == '%' && k + 1 < argument.size() && argument[k + 1] == '%') ++k;
  }
  return program;
}

TEST(FileAssociation, EveryProgramPathComesBackWhole) {
  const char* const dirs[] = {"/opt/merro/",       "/opt/merro zot/",  "/opt/50% off/",
                              "/opt/back\\slash/", "/opt/\"quoted\"/", "/opt/$HOME`x`/",
                              "/opt/tab\there/",   "/opt/a;b&c|d/",    "/opt/100%/"};
  for (const char* dir : dirs) {
    SCOPED_TRACE(dir);
    TempDir home;
    AssociateGameFiles(dir, "merrozot", home.Path());
    EXPECT_EQ(ProgramOfExecLine(ReadText(home.File("applications/merrozot.desktop"))),
              std::string(dir) + "merrozot");
  }
}

TEST(FileAssociation, PercentAndBackslashAreEscapedForTheDesktop) {
  TempDir home;
  // This path holds one backslash. Quoting doubles it to two, and the key file's escapes double
  // those to four, which the C++ literal below writes as eight. The percent sign is only doubled
  // once.
  AssociateGameFiles("/opt/a%b c\\d/", "merrozot", home.Path());
  EXPECT_NE(ReadText(home.File("applications/merrozot.desktop"))
                .find("\nExec=\"/opt/a%%b c\\\\\\\\d/merrozot\" %f\n"),
            std::string::npos);
}

}  // namespace
}  // namespace merro
