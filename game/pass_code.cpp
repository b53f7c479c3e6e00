// Pass codes of levels, the Pass Code command, the Pass Word dialog and the password scrambler.
#include "game/pass_code.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "game/game_file.h"

namespace merro {

int64_t PassCodeOf(int64_t pos, int levelCount) {
  return pos * kPassCodePosFactor + int64_t{levelCount} * kPassCodeCountFactor;
}

// ---------------------------------------------------------------------------------------------
// The password scrambler.
//
// Inputs: the characters, the direction, the length L of the file on handle 1, the level count
// N, and 256 samples of the level area, positions 9 to L (never the 8 header bytes):
//   - sample i (0 to 255) starts at position 9 + floor(i * A / 256), A = L - 8 being the area's
//     length, and reads forward over at most kSampleWindow bytes, never past L, for the first
//     byte that is neither 0 nor a wall (6, 7, 8) once a visit mark is taken off (a byte of 100
//     or more counts as the byte minus 100). The sample is that byte, or 0 when there is none.
// Key: the 64-bit FNV-1a hash of the 256 samples, then of L and of N, each as 8 little-endian
//   bytes.
// Permutation: the byte values 0 to 255 in order, shuffled by Fisher-Yates with SplitMix64
//   seeded by the key: for j from 255 down to 1, swap entries j and (next() mod (j + 1)).
// Mapping: the character c at place k (0 for the first) becomes perm[(c + offset(k)) mod 256],
//   offset(k) = 31k + 17 + (L mod 65521)(2k + 1) + N(k + 3), taken mod 256. Unscrambling maps
//   back through the inverse permutation and subtracts the same offset.
// The file is only read, at explicit positions, so handle 1 is left as it was.
// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kSamples = 256;
constexpr int64_t kSampleWindow = 16;
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001b3ULL;

uint64_t FnvByte(uint64_t hash, uint8_t byte) { return (hash ^ byte) * kFnvPrime; }

uint64_t FnvWord(uint64_t hash, uint64_t word) {
  for (int i = 0; i < 8; ++i) hash = FnvByte(hash, static_cast<uint8_t>(word >> (8 * i)));
  return hash;
}

uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

bool CountsAsSample(uint8_t byte) {
  return byte != code::kEmpty && !(byte >= code::kFirstWall && byte <= code::kLastWall);
}

std::array<uint8_t, kSamples> SampleLevelArea(const FileTable& files, int64_t length) {
  std::array<uint8_t, kSamples> samples{};
  const int64_t area = length - (kFirstLevelPos - 1);
  if (area <= 0) return samples;
  std::array<uint8_t, kSampleWindow> window{};
  for (int i = 0; i < kSamples; ++i) {
    const int64_t start = kFirstLevelPos + i * area / kSamples;
    const int64_t count = std::min(kSampleWindow, length - start + 1);
    files.Read(kGameHandle, start, std::span<uint8_t>(window.data(), static_cast<size_t>(count)));
    for (int64_t j = 0; j < count; ++j) {
      uint8_t byte = window[j];
      if (byte >= code::kVisitMark) byte -= code::kVisitMark;
      if (CountsAsSample(byte)) {
        samples[i] = byte;
        break;
      }
    }
  }
  return samples;
}

std::array<uint8_t, 256> Permutation(uint64_t key) {
  std::array<uint8_t, 256> perm{};
  std::iota(perm.begin(), perm.end(), uint8_t{0});
  uint64_t state = key;
  for (int j = 255; j >= 1; --j) {
    const int k = static_cast<int>(SplitMix64(state) % static_cast<uint64_t>(j + 1));
    std::swap(perm[j], perm[k]);
  }
  return perm;
}

uint8_t Offset(size_t place, int64_t length, int levelCount) {
  const uint64_t k = place;
  const uint64_t l = static_cast<uint64_t>(length) % 65521;
  const uint64_t n = static_cast<uint64_t>(static_cast<uint32_t>(levelCount));
  return static_cast<uint8_t>(31 * k + 17 + l * (2 * k + 1) + n * (k + 3));
}

}  // namespace

std::string ScramblePassword(FileTable& files, int levelCount, const std::string& chars,
                             bool scramble) {
  const int64_t length = files.Length(kGameHandle);
  uint64_t key = kFnvOffset;
  for (uint8_t sample : SampleLevelArea(files, length)) key = FnvByte(key, sample);
  key = FnvWord(key, static_cast<uint64_t>(length));
  key = FnvWord(key, static_cast<uint64_t>(static_cast<int64_t>(levelCount)));

  const std::array<uint8_t, 256> perm = Permutation(key);
  std::array<uint8_t, 256> inverse{};
  for (int v = 0; v < 256; ++v) inverse[perm[v]] = static_cast<uint8_t>(v);

  std::string out = chars;
  for (size_t k = 0; k < out.size(); ++k) {
    const uint8_t c = static_cast<uint8_t>(out[k]);
    const uint8_t offset = Offset(k, length, levelCount);
    const uint8_t mapped = scramble ? perm[static_cast<uint8_t>(c + offset)]
                                    : static_cast<uint8_t>(inverse[c] - offset);
    out[k] = static_cast<char>(mapped);
  }
  return out;
}

}  // namespace merro
