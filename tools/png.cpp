// The PNG writer. The icons are small, so the image data is stored in uncompressed deflate blocks;
// that keeps the writer a page long and free of a compression library, at the cost of size.
#include "tools/png.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace merro::art {

namespace {

// Turns an image into RGBA rows, wraps them in a zlib stream without compressing them and writes
// that as a PNG of three chunks. The whole file is built in memory, each chunk getting its length
// in front and its checksum behind, and goes to disk in one write. The checksum table is computed
// on first use and then shared.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

// Starting at `from` lets Chunk leave out the length field, since a PNG checksum covers only the
// type and the data.
uint32_t Crc(const std::vector<uint8_t>& bytes, size_t from) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i) c = CrcTable()[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Be32(out, Crc(out, start));
}

// A zlib stream of stored deflate blocks.
std::vector<uint8_t> Stored(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block keeps its length in 16 bits, so longer data is split. A 256-pixel icon has
  // 262400 raw bytes: four full blocks and one of 260.
  constexpr size_t kBlock = 65535;
  size_t at = 0;
  // Testing at the end gives empty input its one final block, which the stream needs.
  do {
    const size_t n = std::min(kBlock, raw.size() - at);
    const bool last = at + n == raw.size();
    z.push_back(last ? 1 : 0);
    // The length goes low byte first, then its complement: 9264 bytes are written as 30 24 CF DB
    // in hex.
    z.push_back(static_cast<uint8_t>(n & 0xFF));
    z.push_back(static_cast<uint8_t>(n >> 8));
    z.push_back(static_cast<uint8_t>(~n & 0xFF));
    z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  // The Adler-32 checksum covers the raw bytes, not the block headers, and is stored high byte
  // first, unlike the block lengths.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);
  return z;
}

}  // namespace

bool WritePng(const Image& image, const std::string& path, Rgb transparent) {
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(image.Height()) * (1 + 4 * image.Width()));
  for (int y = 0; y < image.Height(); ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb c = image.At(x, y);
      // Transparency is decided by exact colour match, so a drawn pixel of that very colour
      // vanishes too.
      raw.insert(raw.end(), {c.r, c.g, c.b, static_cast<uint8_t>(c == transparent ? 0 : 255)});
    }
  }
  std::vector<uint8_t> header;
  Be32(header, static_cast<uint32_t>(image.Width()));
  Be32(header, static_cast<uint32_t>(image.Height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Stored(raw));
  Chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Flushing first lets a failure to write buffered bytes show in the result.
  return static_cast<bool>(out.flush());
}

}  // namespace merro::art
