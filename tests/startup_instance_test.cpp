// One instance per user, and the association files written for the desktop.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/file_association.h"
#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace merro {
namespace {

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

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileAssociation, DesktopEntryStartsTheProgramOnZotFiles) {
  TempDir home;
  AssociateGameFiles("/opt/merro zot/", "merrozot", home.Path());
  const std::string entry = ReadText(home.File("applications/merrozot.desktop"));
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

}  // namespace
}  // namespace merro
