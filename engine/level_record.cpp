// Encoding and decoding level records.
#include "engine/level_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace merro {

std::vector<uint8_t> EncodeLevelRecord(const Grid& grid, uint8_t timeByte) {
  const int columns = grid.Width();
  const int rows = grid.Height();
  std::vector<uint8_t> record;
  record.reserve(static_cast<size_t>(RecordSize(columns, rows)));
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  for (const int16_t cell : grid.Cells()) record.push_back(static_cast<uint8_t>(cell));
  record.push_back(timeByte);
  record.push_back(static_cast<uint8_t>(columns));
  record.push_back(static_cast<uint8_t>(rows));
  return record;
}

namespace {

// The cells are decoded thirty-two at a time, and a stretch of kBlock cells is noted when it
// holds a rare byte (a visit mark or a gate): only noted stretches are looked at again.
constexpr size_t kBlock = 64;
// The most stretches a record holds: its sizes are single bytes.
constexpr size_t kMostBlocks = (255 * 255 + kBlock - 1) / kBlock;
constexpr uint8_t kHasMark = 1;
constexpr uint8_t kHasGate = 2;

// Cell bytes as vectors (GCC's and Clang's vector extensions: SSE2, AVX2 or NEON where there is
// one, plain code elsewhere); their comparisons give 0xFF in each lane that holds.
using Bytes32 = uint8_t __attribute__((vector_size(32)));
using Bytes16 = uint8_t __attribute__((vector_size(16)));

// Thirty-two bytes as thirty-two 16-bit codes: each byte followed by a zero byte is its code on
// a little-endian machine.
[[gnu::always_inline]] inline void StoreWidened(const Bytes32& bytes, int16_t* out) {
  static_assert(std::endian::native == std::endian::little);
  const Bytes32 zero{};
  const Bytes32 low =
      __builtin_shufflevector(bytes, zero, 0, 32, 1, 33, 2, 34, 3, 35, 4, 36, 5, 37, 6, 38, 7, 39,
                              8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47);
  const Bytes32 high = __builtin_shufflevector(bytes, zero, 16, 48, 17, 49, 18, 50, 19, 51, 20, 52,
                                               21, 53, 22, 54, 23, 55, 24, 56, 25, 57, 26, 58, 27,
                                               59, 28, 60, 29, 61, 30, 62, 31, 63);
  std::memcpy(out, &low, sizeof low);
  std::memcpy(out + 16, &high, sizeof high);
}

// Whether any lane of a comparison's result holds.
[[gnu::always_inline]] inline bool AnyLane(const Bytes32& lanes) {
  uint64_t words[4];
  std::memcpy(words, &lanes, sizeof words);
  return (words[0] | words[1] | words[2] | words[3]) != 0;
}

// `count` cells one by one: widened into the grid (and the element layer), visit marks taken
// off in the record too. Returns kHasMark and kHasGate for what it met.
template <bool kElements>
uint8_t WidenEach(uint8_t* in, size_t count, int16_t* grid, int16_t* elements) {
  uint8_t rare = 0;
  for (size_t i = 0; i < count; ++i) {
    uint8_t c = in[i];
    if (c >= code::kVisitMark) {
      c = static_cast<uint8_t>(c - code::kVisitMark);
      in[i] = c;
      rare |= kHasMark;
    }
    if (IsGate(c)) rare |= kHasGate;
    grid[i] = c;
    if constexpr (kElements) elements[i] = c >= code::kFirstWall ? c : 0;
  }
  return rare;
}

// The whole-cells pass: every cell widened, thirty-two at a time, with the stretches that hold
// rare bytes noted in `flags`. A stretch with a visit mark (left by a run that ended inside a
// move) is done again one by one, which takes its marks off. Returns the flags of all
// stretches together.
template <bool kElements>
[[gnu::always_inline]] inline uint8_t WidenAll(uint8_t* in, size_t cells, int16_t* grid,
                                               int16_t* elements, uint8_t* flags) {
  const auto elementsAt = [&](size_t at) { return kElements ? elements + at : nullptr; };
  uint8_t all = 0;
  size_t at = 0;
  for (; at + kBlock <= cells; at += kBlock) {
    Bytes32 marks{}, gates{};
    for (size_t i = at; i < at + kBlock; i += 32) {
      Bytes32 b;
      std::memcpy(&b, in + i, sizeof b);
      marks |= reinterpret_cast<Bytes32>(b >= code::kVisitMark);
      gates |= reinterpret_cast<Bytes32>(static_cast<Bytes32>(b - code::kFirstGate) < kColours);
      StoreWidened(b, grid + i);
      if constexpr (kElements)
        StoreWidened(b & reinterpret_cast<Bytes32>(b >= code::kFirstWall), elements + i);
    }
    uint8_t f = AnyLane(gates) ? kHasGate : 0;
    if (AnyLane(marks)) f = WidenEach<kElements>(in + at, kBlock, grid + at, elementsAt(at));
    flags[at / kBlock] = f;
    all |= f;
  }
  if (at < cells) {
    const uint8_t f = WidenEach<kElements>(in + at, cells - at, grid + at, elementsAt(at));
    flags[at / kBlock] = f;
    all |= f;
  }
  return all;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Sixteen cell bytes widened into the grid and, with kElements, into the element layer; the
// element codes are made from the widened codes, which needs no second widening.
template <bool kElements>
[[gnu::target("avx2"), gnu::always_inline]] inline void WidenSixteenAvx2(const uint8_t* in,
                                                                         int16_t* grid,
                                                                         int16_t* elements) {
  const __m256i codes = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(grid), codes);
  if constexpr (kElements) {
    const __m256i element = _mm256_cmpgt_epi16(codes, _mm256_set1_epi16(code::kFirstWall - 1));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(elements), _mm256_and_si256(codes, element));
  }
}

// The whole-cells pass of WidenAll with AVX2, written with its instructions because the
// compilers' own translation of the vectors above widens in three shuffles where one
// zero-extending load does, and tests a stretch's lanes through four moves where one test does:
// on a dense level loaded for play that arithmetic, not the stores, was most of the pass.
template <bool kElements>
[[gnu::target("avx2")]] uint8_t WidenAllAvx2(uint8_t* in, size_t cells, int16_t* grid,
                                             int16_t* elements, uint8_t* flags) {
  const auto elementsAt = [&](size_t at) { return kElements ? elements + at : nullptr; };
  const __m256i markFloor = _mm256_set1_epi8(static_cast<char>(code::kVisitMark));
  const __m256i firstGate = _mm256_set1_epi8(code::kFirstGate);
  const __m256i lastGateStep = _mm256_set1_epi8(kColours - 1);
  uint8_t all = 0;
  size_t at = 0;
  for (; at + kBlock <= cells; at += kBlock) {
    __m256i marks = _mm256_setzero_si256();
    __m256i gates = _mm256_setzero_si256();
    for (size_t i = at; i < at + kBlock; i += 32) {
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
      marks = _mm256_or_si256(marks, _mm256_cmpeq_epi8(_mm256_max_epu8(b, markFloor), b));
      const __m256i colour = _mm256_sub_epi8(b, firstGate);
      gates =
          _mm256_or_si256(gates, _mm256_cmpeq_epi8(_mm256_min_epu8(colour, lastGateStep), colour));
      WidenSixteenAvx2<kElements>(in + i, grid + i, elementsAt(i));
      WidenSixteenAvx2<kElements>(in + i + 16, grid + i + 16, elementsAt(i + 16));
    }
    uint8_t f = _mm256_testz_si256(gates, gates) ? 0 : kHasGate;
    if (!_mm256_testz_si256(marks, marks))
      f = WidenEach<kElements>(in + at, kBlock, grid + at, elementsAt(at));
    flags[at / kBlock] = f;
    all |= f;
  }
  if (at < cells) {
    const uint8_t f = WidenEach<kElements>(in + at, cells - at, grid + at, elementsAt(at));
    flags[at / kBlock] = f;
    all |= f;
  }
  return all;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// The pass for the grid alone or with the element layer (`elements` not null): with AVX2 where
// the processor has it and the fastest pass is asked for, else the plain vectors.
uint8_t WidenAllCells(uint8_t* in, size_t cells, int16_t* grid, int16_t* elements, uint8_t* flags,
                      [[maybe_unused]] CellPass pass) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (pass == CellPass::Fastest && HasAvx2())
    return elements ? WidenAllAvx2<true>(in, cells, grid, elements, flags)
                    : WidenAllAvx2<false>(in, cells, grid, nullptr, flags);
#endif
  return elements ? WidenAll<true>(in, cells, grid, elements, flags)
                  : WidenAll<false>(in, cells, grid, nullptr, flags);
}

// The gate table of the cells, as entering every gate in reading order would fill it: a
// colour's first gate in slot 1 and, when it has more than one, its last gate in slot 2. So
// only the first gates are looked for from the front and the last ones from the back.
void FindGates(const uint8_t* cells, size_t count, int columns, const uint8_t* flags,
               GateTable& gates) {
  const auto colourOf = [&](size_t i) {
    return static_cast<uint8_t>(cells[i] - code::kFirstGate);  // kColours and more: no gate
  };
  const size_t blocks = (count + kBlock - 1) / kBlock;
  std::array<int64_t, kColours> first;
  first.fill(-1);
  int missing = kColours;
  for (size_t b = 0; b < blocks && missing > 0; ++b) {
    if ((flags[b] & kHasGate) == 0) continue;
    const size_t end = std::min(count, (b + 1) * kBlock);
    for (size_t i = b * kBlock; i < end && missing > 0; ++i) {
      const uint8_t g = colourOf(i);
      if (g < kColours && first[g] < 0) {
        first[g] = static_cast<int64_t>(i);
        --missing;
      }
    }
  }
  std::array<int64_t, kColours> last;
  last.fill(-1);
  int wanted = kColours - missing;
  for (size_t b = blocks; b-- > 0 && wanted > 0;) {
    if ((flags[b] & kHasGate) == 0) continue;
    const size_t end = std::min(count, (b + 1) * kBlock);
    for (size_t i = end; wanted > 0 && i-- > b * kBlock;) {
      const uint8_t g = colourOf(i);
      if (g < kColours && last[g] < 0) {
        last[g] = static_cast<int64_t>(i);
        --wanted;
      }
    }
  }
  for (int g = 0; g < kColours; ++g) {
    if (first[g] < 0) continue;
    gates.Enter(g + 1, static_cast<int>(first[g] % columns), static_cast<int>(first[g] / columns));
    if (last[g] != first[g])
      gates.Enter(g + 1, static_cast<int>(last[g] % columns), static_cast<int>(last[g] / columns));
  }
}

// A record cut short by the end of a damaged file: what is missing reads as 0.
bool DecodeShortRecord(std::span<uint8_t> record, Grid& grid, GateTable& gates, uint8_t& timeByte,
                       Grid* elements) {
  const auto byteAt = [&](size_t i) -> uint8_t { return i < record.size() ? record[i] : 0; };
  const int columns = byteAt(0);
  const int rows = byteAt(1);
  grid.Resize(columns, rows);
  bool marked = false;
  size_t at = kRecordHeader;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x, ++at) {
      int b = byteAt(at);
      if (b >= code::kVisitMark) {
        b -= code::kVisitMark;
        record[at] = static_cast<uint8_t>(b);
        marked = true;
      }
      if (IsGate(b)) gates.Enter(b - code::kFirstGate + 1, x, y);
      grid.Set(x, y, b);
    }
  timeByte = byteAt(at);
  if (elements) *elements = BuildElementLayer(grid);
  return marked;
}

}  // namespace

bool DecodeLevelRecord(std::span<uint8_t> record, Grid& grid, GateTable& gates, uint8_t& timeByte,
                       Grid* elements, CellPass pass) {
  gates.Clear();
  if (record.size() < kRecordHeader)
    return DecodeShortRecord(record, grid, gates, timeByte, elements);
  const int columns = record[0];
  const int rows = record[1];
  const size_t cells = static_cast<size_t>(columns) * rows;
  if (record.size() < kRecordHeader + cells + 1)
    return DecodeShortRecord(record, grid, gates, timeByte, elements);

  uint8_t* in = record.data() + kRecordHeader;
  int16_t* gridCells = grid.ResizeForWriting(columns, rows);
  std::array<uint8_t, kMostBlocks> flags;
  int16_t* elementCells = elements ? elements->ResizeForWriting(columns, rows) : nullptr;
  const uint8_t rare = WidenAllCells(in, cells, gridCells, elementCells, flags.data(), pass);
  if (rare & kHasGate) FindGates(in, cells, columns, flags.data(), gates);
  timeByte = in[cells];
  return (rare & kHasMark) != 0;
}

}  // namespace merro
