// Wave files played through SDL2's audio thread, so that a sound goes on during busy waits; the
// device is closed while nothing sounds, so that an idle program makes no wake-ups.
#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sound.h"

namespace merro::sdl {

class SdlSound final : public SoundPlayer {
 public:
  // Opens the default audio device; without one every sound is silence.
  SdlSound();
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // A new sound replaces the one still playing.
  void Play(const std::string& path, bool wait) override;

  bool HasDevice() const { return available_; }
  // The device is open and runs: a sound is playing or has just ended.
  bool Running() const;

 private:
  // The file's samples in the device's format; empty when it cannot be read.
  const std::vector<uint8_t>& Samples(const std::string& path);

  // Closes the device once the queue has played out.
  void CloseWhenDone();
  std::chrono::microseconds BufferTime() const;

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::map<std::string, std::vector<uint8_t>> cache_;
  mutable std::mutex mutex_;  // guards device_ between the player and the closer
  SDL_AudioSpec wanted_{};
  bool available_ = false;
  std::condition_variable changed_;
  std::optional<std::chrono::steady_clock::time_point> pauseAt_;
  bool stop_ = false;
  std::thread pauser_;
};

}  // namespace merro::sdl
