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
  wanted_ = wanted;
  // Opened once to know that there is a device, then closed: SDL's device thread runs even while
  // the device is paused, so the device is open only while a sound plays.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted_, &format_, 0);
  if (device_ == 0) return;
  available_ = true;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  pauser_ = std::thread([this] { CloseWhenDone(); });
}

SdlSound::~SdlSound() {
  if (pauser_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    pauser_.join();
  }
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

std::chrono::microseconds SdlSound::BufferTime() const {
  return std::chrono::microseconds(static_cast<int64_t>(format_.samples) * 1'000'000 /
                                   (format_.freq > 0 ? format_.freq : 1));
}

bool SdlSound::Running() const {
  std::lock_guard lock(mutex_);
  return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING;
}

void SdlSound::CloseWhenDone() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Asleep without a deadline while nothing plays.
    if (!pauseAt_) {
      changed_.wait(lock);
      continue;
    }
    const auto at = *pauseAt_;
    if (std::chrono::steady_clock::now() < at) {
      changed_.wait_until(lock, at);
      continue;
    }
    if (SDL_GetQueuedAudioSize(device_) > 0) {
      pauseAt_ = std::chrono::steady_clock::now() + BufferTime();
      continue;
    }
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    pauseAt_.reset();
  }
}

void SdlSound::Play(const std::string& path, bool wait) {
  if (!available_) return;
  const std::vector<uint8_t>& samples = Samples(path);
  {
    std::lock_guard lock(mutex_);
    if (device_ != 0) SDL_ClearQueuedAudio(device_);
    if (samples.empty()) return;
    if (device_ == 0) device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted_, &format_, 0);
    if (device_ == 0) return;
    SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size()));
    // The samples' own time and two of the device's buffers: the last one queued still plays
    // when the queue is empty.
    const int64_t frameBytes = int64_t{SDL_AUDIO_BITSIZE(format_.format) / 8} *
                               (format_.channels > 0 ? format_.channels : 1);
    const auto length = std::chrono::microseconds(static_cast<int64_t>(samples.size()) /
                                                  (frameBytes > 0 ? frameBytes : 1) * 1'000'000 /
                                                  (format_.freq > 0 ? format_.freq : 1));
    SDL_PauseAudioDevice(device_, 0);
    pauseAt_ = std::chrono::steady_clock::now() + length + 2 * BufferTime();
  }
  changed_.notify_all();
  if (!wait) return;
  // The queue empties when the last samples go to the device, which still has one buffer of
  // them to play.
  const auto queued = [this] {
    std::lock_guard lock(mutex_);
    return device_ != 0 && SDL_GetQueuedAudioSize(device_) > 0;
  };
  while (queued()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::this_thread::sleep_for(BufferTime());
}

}  // namespace merro::sdl
