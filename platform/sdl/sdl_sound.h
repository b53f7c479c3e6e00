// Wave files played through SDL2's audio thread, so that a sound goes on during busy waits.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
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

  bool HasDevice() const { return device_ != 0; }

 private:
  // The file's samples in the device's format; empty when it cannot be read.
  const std::vector<uint8_t>& Samples(const std::string& path);

  bool initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_{};
  std::map<std::string, std::vector<uint8_t>> cache_;
};

}  // namespace merro::sdl
