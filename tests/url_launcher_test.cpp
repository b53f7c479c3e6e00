// The xdg-open launcher, run with stand-in openers: the address reaches the opener as one
// argument, its exit status decides, and an opener that keeps running counts as started.
#include "platform/url_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "support/temp_dir.h"

namespace merro {
namespace {

class UrlLauncherTest : public ::testing::Test {
 protected:
  // A shell script standing in for xdg-open.
  std::string Opener(const std::string& name, const std::string& body) {
    const std::string path = dir.WriteText(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  TempDir dir;
};

TEST_F(UrlLauncherTest, TheOpenersExitStatusTellsWhetherAHandlerWasStarted) {
  const std::string received = dir.File("received");
  XdgUrlLauncher works(Opener("works", "printf '%s|%s' \"$#\" \"$1\" > '" + received + "'"));
  const std::string url = "mailto:author@merrozot.net?subject=a b&c";
  EXPECT_TRUE(works.Open(url));
  std::ifstream in(received);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "1|" + url);

  // xdg-open's statuses: 3 no handler found, 4 the handler failed.
  for (int status : {1, 3, 4}) {
    XdgUrlLauncher fails(
        Opener("fails" + std::to_string(status), "exit " + std::to_string(status)));
    EXPECT_FALSE(fails.Open("https://www.merrozot.net/")) << status;
  }
  XdgUrlLauncher missing(dir.File("no-such-opener"));
  EXPECT_FALSE(missing.Open("https://www.merrozot.net/"));
}

TEST_F(UrlLauncherTest, AnOpenerThatWaitsForItsHandlerCountsAsStartedWithoutBlocking) {
  XdgUrlLauncher waits(Opener("waits", "sleep 5"), 0.3);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(waits.Open("https://www.merrozot.net/"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
}  // namespace merro
