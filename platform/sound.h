// Playing wave files: the one sound channel of the program.
#pragma once

#include <string>

namespace merro {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays the wave file at `path`. With `wait`, returns when it has ended; otherwise at once,
  // while it plays. A file that is missing or cannot be played gives silence, never an error.
  virtual void Play(const std::string& path, bool wait) = 0;
};

class SilentSound final : public SoundPlayer {
 public:
  void Play(const std::string&, bool) override {}
};

}  // namespace merro
