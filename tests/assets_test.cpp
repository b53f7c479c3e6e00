// The generated pictures and sounds in the program directory: their formats, sizes and what
// tells the tiles apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The slash at the end lets a bare file name be appended directly, as Load and the sound test do.
const std::string kBin = std::string(MERRO_BIN_DIR) + "/";
// Tiles stand side by side in one row of the sheet, so 48 tiles of 25 pixels make the 1200 pixels
// of all.bmp.
constexpr int kTile = 25;

// A file that can't be opened yields an empty vector, because the iterator meets the end at once.
// The readers below then refuse it through their size checks, and no separate test for existence
// is needed.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number of at most 4 bytes, taking the highest byte first: B0 04 gives
// 0x04, then 0x04B0, which is 1200. An offset past the end throws from at() instead of reading
// foreign memory.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + i);
  return v;
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;  // top row first, 0xRRGGBB
  // There is no range check, so callers must know the picture's size first; a Picture that failed
  // to load has no pixels at all.
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Reads a 24-bit uncompressed bottom-up BMP; nothing when the file is anything else.
std::optional<Picture> ReadBmp(const std::string& path, std::string& why) {
  const auto b = ReadAll(path);
  // The size test must stand first, since it guards b[0] and b[1]. 54 bytes are the 14-byte file
  // header and the 40-byte picture header, so the fields read below exist. The comma operator sets
  // the reason and still returns nothing.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return why = "no BMP header", std::nullopt;
  if (Le(b, 2, 4) != b.size()) return why = "file size field", std::nullopt;
  // In order: the size of the picture header, one plane, 24 bits per pixel and no compression. A
  // palette or another header size would put the pixels in a form the loop below can't read.
  if (Le(b, 14, 4) != 40 || Le(b, 26, 2) != 1 || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0)
    return why = "not a plain 24-bit picture", std::nullopt;
  Picture p;
  p.width = static_cast<int>(Le(b, 18, 4));
  // A top-down picture stores a negative height; the cast makes it negative again and the check
  // below refuses it.
  p.height = static_cast<int>(Le(b, 22, 4));  // positive: bottom-up
  const size_t offset = Le(b, 10, 4);
  // Rows are padded to a multiple of 4 bytes: 9 pixels take 27 bytes, and (27 + 3) / 4 * 4 gives
  // 28.
  const size_t rowBytes = (static_cast<size_t>(p.width) * 3 + 3) / 4 * 4;
  // Demanding the exact file length also keeps the pixel loop within the buffer.
  if (p.width <= 0 || p.height <= 0 || offset + rowBytes * p.height != b.size())
    return why = "pixel data does not fill the file", std::nullopt;
  for (int y = 0; y < p.height; ++y) {
    // The last stored row is the top one, so y = 0 reads the row that starts height - 1 rows after
    // the offset.
    const size_t row = offset + rowBytes * (p.height - 1 - y);
    for (int x = 0; x < p.width; ++x) {
      const size_t at = row + 3 * static_cast<size_t>(x);
      // The file holds blue, green, red; they are swapped into 0xRRGGBB.
      p.rgb.push_back((uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 1]} << 8) | b[at]);
    }
  }
  return p;
}

// A failure is recorded with its reason, yet the test runs on with an empty 0 x 0 picture. Tests
// that index pixels therefore assert the width first.
Picture Load(const std::string& name) {
  std::string why;
  auto p = ReadBmp(kBin + name, why);
  EXPECT_TRUE(p) << name << ": " << why;
  return p.value_or(Picture{});
}

// The weights add up to 1, so the result runs from 0 for black to 255 for white.
double Luma(uint32_t c) {
  return 0.299 * ((c >> 16) & 255) + 0.587 * ((c >> 8) & 255) + 0.114 * (c & 255);
}

// The pixels of the tile of cell code `code` (1 to 48).
std::vector<uint32_t> TilePixels(const Picture& sheet, int code) {
  // Code 1 starts at x = 0 and code 48 at x = 1175. The 625 pixels come row by row, so pixel (x,
  // y) of the tile is at y * kTile + x.
  std::vector<uint32_t> out;
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) out.push_back(sheet.At(kTile * (code - 1) + x, y));
  return out;
}

double MeanLuma(const std::vector<uint32_t>& pixels) {
  double sum = 0;
  for (uint32_t c : pixels) sum += Luma(c);
  return sum / pixels.size();
}

TEST(AssetPictures, HaveTheirSizesAsPlain24BitPictures) {
  const struct {
    const char* name;
    int width, height;
  } kPictures[] = {{"all.bmp", 1200, 25},   {"mark.bmp", 9, 9},      {"Intro256.bmp", 606, 203},
                   {"Tbackg.bmp", 64, 64},  {"Cuspeed.bmp", 32, 32}, {"Form1.bmp", 32, 32},
                   {"merrozot.bmp", 48, 48}};
  for (const auto& expected : kPictures) {
    SCOPED_TRACE(expected.name);
    const Picture p = Load(expected.name);
    EXPECT_EQ(p.width, expected.width);
    EXPECT_EQ(p.height, expected.height);
    // A picture of one colour would be a failed drawing.
    EXPECT_GT(std::set<uint32_t>(p.rgb.begin(), p.rgb.end()).size(), 3u);
  }
}

TEST(AssetPictures, ProgramIconAlsoComesAsXpmOfTheSameSize) {
  const auto bytes = ReadAll(kBin + "merrozot.xpm");
  const std::string text(bytes.begin(), bytes.end());
  // With 0 as the start position rfind can match only at the very beginning, which makes this a
  // prefix test.
  ASSERT_EQ(text.rfind("/* XPM */", 0), 0u);
  EXPECT_NE(text.find("\"48 48 "), std::string::npos);
  // One quoted line per row after the header and the colours.
  const size_t rows = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_GT(rows, 48u);
}

TEST(TileSheet, EveryToolBoxTileLooksDifferent) {
  const Picture sheet = Load("all.bmp");
  ASSERT_EQ(sheet.width, 1200);
  // Starting b after a checks each of the 741 pairs once.
  for (int a = 1; a <= 39; ++a)
    for (int b = a + 1; b <= 39; ++b) {
      const auto pa = TilePixels(sheet, a), pb = TilePixels(sheet, b);
      int differing = 0;
      for (size_t i = 0; i < pa.size(); ++i) differing += pa[i] != pb[i] ? 1 : 0;
      // Far more than a few stray pixels: a glance must tell them apart.
      EXPECT_GT(differing, 40) << "codes " << a << " and " << b;
    }
}

TEST(TileSheet, BlockColoursCarryShapesOfTheirOwn) {
  // Without hue, the dark mark on each block face still has a shape of its own.
  const Picture sheet = Load("all.bmp");
  std::vector<std::vector<bool>> masks;
  for (int colour = 1; colour <= 5; ++colour) {
    const auto pixels = TilePixels(sheet, colour);
    std::vector<double> inner;
    // The middle 17 x 17 pixels, leaving a rim of 4 on each side, so the tile's edge takes no part
    // in the comparison.
    for (int y = 4; y < 21; ++y)
      for (int x = 4; x < 21; ++x) inner.push_back(Luma(pixels[y * kTile + x]));
    std::vector<double> sorted = inner;
    // The median stands for the brightness of the face, which holds while the mark covers less
    // than half of the square. It is taken from a copy because the mask needs the pixels in their
    // places.
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double face = sorted[sorted.size() / 2];
    std::vector<bool> mask;
    // The limit is relative, so light and dark colours are treated alike: a face of 150 counts
    // pixels below 105 as the mark.
    for (double l : inner) mask.push_back(l < 0.7 * face);
    masks.push_back(mask);
  }
  for (size_t a = 0; a < masks.size(); ++a) {
    EXPECT_GT(std::count(masks[a].begin(), masks[a].end(), true), 15) << "colour " << a + 1;
    for (size_t b = a + 1; b < masks.size(); ++b) {
      int differing = 0;
      for (size_t i = 0; i < masks[a].size(); ++i) differing += masks[a][i] != masks[b][i] ? 1 : 0;
      EXPECT_GT(differing, 20) << "colours " << a + 1 << " and " << b + 1;
    }
  }
}

TEST(TileSheet, VanishingFramesFadeTowardsBlack) {
  const Picture sheet = Load("all.bmp");
  // The frames a lock and the level start show alone must fade as well as the full run.
  double previous = 1e9;
  // Only the even codes, 40 to 48, must get steadily darker; the loop at the end asks of
  // neighbouring frames just that they differ.
  for (int code = 40; code <= 48; code += 2) {
    const double mean = MeanLuma(TilePixels(sheet, code));
    EXPECT_LT(mean, previous) << "frame " << code;
    previous = mean;
  }
  EXPECT_GT(MeanLuma(TilePixels(sheet, 40)), 100.0);
  EXPECT_LT(MeanLuma(TilePixels(sheet, 48)), 10.0);
  for (int code = 40; code < 48; ++code)
    EXPECT_NE(TilePixels(sheet, code), TilePixels(sheet, code + 1)) << "frame " << code;
}

struct Wave {
  int rate = 0;
  std::vector<int16_t> samples;
  // One sample is one moment because ReadWave accepts mono only; it also refuses a rate of 0,
  // which would spoil the division.
  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};

std::optional<Wave> ReadWave(const std::string& path, std::string& why) {
  const auto b = ReadAll(path);
  // Compares four bytes without a range check, so the length must be known to suffice before each
  // call.
  auto tag = [&](size_t at, const char* t) { return std::equal(t, t + 4, b.begin() + at); };
  if (b.size() < 44 || !tag(0, "RIFF") || !tag(8, "WAVE"))
    return why = "no RIFF/WAVE", std::nullopt;
  if (Le(b, 4, 4) + 8 != b.size()) return why = "RIFF size field", std::nullopt;
  Wave w;
  bool haveFormat = false;
  // Walks the chunks in whatever order they come and skips unknown ones. A 16-byte "fmt " chunk at
  // 12 puts the next chunk at 36.
  for (size_t at = 12; at + 8 <= b.size();) {
    const size_t size = Le(b, at + 4, 4);
    if (at + 8 + size > b.size()) return why = "chunk runs past the end", std::nullopt;
    if (tag(at, "fmt ")) {
      if (Le(b, at + 8, 2) != 1 || Le(b, at + 22, 2) != 16)
        return why = "not 16-bit PCM", std::nullopt;
      if (Le(b, at + 10, 2) != 1) return why = "not mono", std::nullopt;
      w.rate = static_cast<int>(Le(b, at + 12, 4));
      haveFormat = true;
    } else if (tag(at, "data")) {
      for (size_t i = 0; i + 1 < size; i += 2)
        w.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
    }
    // A chunk of odd length is followed by a padding byte that its size does not count: size 5
    // moves on by 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || w.rate <= 0 || w.samples.empty())
    return why = "no format or data", std::nullopt;
  return w;
}

TEST(AssetSounds, AreShortCleanPcmWaves) {
  const struct {
    const char* name;
    double maxSeconds;
  } kSounds[] = {{"Metal1.wav", 0.6},   {"gate2.wav", 0.8},     {"gate4.wav", 0.8},
                 {"timeinc2.wav", 0.8}, {"timedec1.wav", 0.8},  {"const1.wav", 0.6},
                 {"zot1.wav", 0.25},    {"japablk2.wav", 0.15}, {"non.wav", 0.6},
                 {"Fini.wav", 1.99},    {"clock.wav", 0.2},     {"End.wav", 3.0},
                 {"gong.wav", 5.0}};
  for (const auto& sound : kSounds) {
    SCOPED_TRACE(sound.name);
    std::string why;
    const auto wave = ReadWave(kBin + sound.name, why);
    ASSERT_TRUE(wave) << why;
    EXPECT_GT(wave->Seconds(), 0.02);
    EXPECT_LE(wave->Seconds(), sound.maxSeconds);
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which does not fit in 16 bits.
    for (int16_t s : wave->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 0.9 * 32768) << "clipping";
    EXPECT_GT(peak, 0.3 * 32768) << "too quiet to hear";
    // Fades at both ends: no click when the sound starts or is cut at its end.
    EXPECT_LT(std::abs(wave->samples.front()), 300);
    EXPECT_LT(std::abs(wave->samples.back()), 300);
  }
}

}  // namespace
