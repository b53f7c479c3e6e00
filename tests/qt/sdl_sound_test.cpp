// The SDL sound device: running while a sound plays, paused again once it has played out, so
// that an idle program makes no wake-ups.
#include "platform/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace merro::sdl {
namespace {

bool PausesWithin(const SdlSound& sound, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (sound.Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return !sound.Running();
}

TEST(SdlSound, RunsTheDeviceOnlyWhileASoundPlays) {
  SdlSound sound;
  if (!sound.HasDevice()) GTEST_SKIP() << "no audio device";
  const std::string wave = std::string(MERRO_BIN_DIR) + "/Metal1.wav";
  EXPECT_FALSE(sound.Running()) << "opened running";

  sound.Play(wave, false);
  EXPECT_TRUE(sound.Running());
  EXPECT_TRUE(PausesWithin(sound, std::chrono::seconds(10)));

  // A sound that replaces one still playing keeps the device running for its own length.
  sound.Play(wave, false);
  sound.Play(wave, true);
  EXPECT_TRUE(PausesWithin(sound, std::chrono::seconds(10)));

  // A file that cannot be read sounds nothing and starts nothing.
  sound.Play(std::string(MERRO_BIN_DIR) + "/no such sound.wav", false);
  EXPECT_FALSE(sound.Running());
}

}  // namespace
}  // namespace merro::sdl
