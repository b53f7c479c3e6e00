// Playing wave files with SDL2: loaded once, converted to the device's format, queued.
#include "platform/sdl/sdl_sound.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace merro::sdl {

namespace {

constexpr int kFrequency = 44100;
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

SdlSound::SdlSound() {
  // SDL would otherwise take over SIGINT and SIGTERM from the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  initialised_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kFrequency;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferFrames;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &format_, 0);
  if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

SdlSound::~SdlSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<uint8_t>& SdlSound::Samples(const std::string& path) {
  auto cached = cache_.find(path);
  if (cached != cache_.end()) return cached->second;
  std::vector<uint8_t>& samples = cache_[path];

  SDL_AudioSpec fileFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &fileFormat, &buffer, &length)) return samples;
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, fileFormat.format, fileFormat.channels, fileFormat.freq,
                        format_.format, format_.channels, format_.freq) >= 0) {
    std::vector<uint8_t> work(static_cast<size_t>(length) * convert.len_mult);
    std::memcpy(work.data(), buffer, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed == 0 || SDL_ConvertAudio(&convert) == 0) {
      const size_t converted = convert.needed ? static_cast<size_t>(convert.len_cvt) : length;
      work.resize(converted);
      samples = std::move(work);
    }
  }
  SDL_FreeWAV(buffer);
  return samples;
}

void SdlSound::Play(const std::string& path, bool wait) {
  if (device_ == 0) return;
  const std::vector<uint8_t>& samples = Samples(path);
  SDL_ClearQueuedAudio(device_);
  if (samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
  if (!wait) return;
  // The queue empties when the last samples go to the device, which still has one buffer of
  // them to play.
  while (SDL_GetQueuedAudioSize(device_) > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const auto bufferTime = std::chrono::microseconds(
      static_cast<int64_t>(format_.samples) * 1'000'000 / (format_.freq > 0 ? format_.freq : 1));
  std::this_thread::sleep_for(bufferTime);
}

}  // namespace merro::sdl
