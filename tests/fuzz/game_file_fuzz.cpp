// Fuzz target: any bytes as a game file must scan and load without reading or writing astray
// (every cell its byte less one visit mark, in the grid and in the file); a game's password
// survives scrambling, and the walk backwards retraces the walk forwards where the trailing
// sizes agree with the leading ones.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "game/game_file.h"
#include "game/pass_code.h"

using namespace merro;

namespace {

constexpr int kMaxLoaded = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::MemoryFile memory(data, size);
  if (!memory.ok()) return 0;
  FileTable files;
  if (files.Open(kGameHandle, memory.Path())) return 0;
  const int levels = CountLevels(files, kGameHandle);
  fuzz::Require(levels == -1 || (levels >= 1 && levels <= kMaxLevelCount), "a count or -1");
  if (levels < 1) return 0;

  // Forwards, loading each level; the visit marks come off in the file too.
  std::vector<int64_t> starts;
  bool trailingSizesAgree = true;
  int64_t pos = kFirstLevelPos;
  for (int i = 0; i < levels; ++i) {
    starts.push_back(pos);
    uint8_t size2[2];
    files.Read(kGameHandle, pos, size2);
    const int64_t next = NextRecordPos(files, kGameHandle, pos);
    uint8_t trailing[2];
    files.Read(kGameHandle, next - 2, trailing);
    trailingSizesAgree = trailingSizesAgree && trailing[0] == size2[0] && trailing[1] == size2[1];
    if (i < kMaxLoaded) {
      Level level;
      LoadLevel(files, pos, level);
      const Grid& grid = level.grid;
      fuzz::Require(grid.Width() == size2[0] && grid.Height() == size2[1], "the grid's size");
      for (int y = 0; y < grid.Height(); ++y)
        for (int x = 0; x < grid.Width(); ++x) {
          const uint8_t given = data[pos - 1 + 2 + y * grid.Width() + x];
          const int loaded = given >= code::kVisitMark ? given - code::kVisitMark : given;
          fuzz::Require(grid.At(x, y) == loaded, "a cell is its byte less one visit mark");
          fuzz::Require(files.Get(kGameHandle, pos + 2 + y * grid.Width() + x) == loaded,
                        "the file holds the cell as loaded");
        }
    }
    pos = next;
  }
  fuzz::Require(pos == files.Length(kGameHandle) + 1, "the records fill the file");

  // Backwards from the last record.
  if (trailingSizesAgree) {
    int64_t back = starts.back();
    for (int i = levels - 1; i > 0; --i) {
      back = PreviousRecordPos(files, kGameHandle, back);
      fuzz::Require(back == starts[static_cast<size_t>(i - 1)], "the walk back retraces");
    }
    fuzz::Require(PreviousRecordPos(files, kGameHandle, back) == kFirstLevelPos, "none before 9");
  }

  // The password header, unscrambled and scrambled again, is the header.
  const std::string header = ReadPasswordHeader(files);
  const std::string plain = ScramblePassword(files, levels, header, false);
  fuzz::Require(ScramblePassword(files, levels, plain, true) == header, "scrambling inverts");
  return 0;
}
