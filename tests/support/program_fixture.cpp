// Helpers of the program fixture: level records and game files built from rows of codes.
#include "support/program_fixture.h"

#include "game/game_file.h"
#include "game/level_run.h"
#include "game/pass_code.h"

namespace merro {

// Builds game files from rows of codes and brings them into use. LevelRecord makes one record,
// GameBytes joins records behind an 8-byte header, and StartOneLevelGame writes such a file and
// starts a level from it. WritePassword works on a file already on disk and writes over its
// beginning.
std::vector<uint8_t> LevelRecord(const std::vector<std::vector<int>>& rows, int timeByte) {
  const int height = static_cast<int>(rows.size());
  const int width = height ? static_cast<int>(rows[0].size()) : 0;
  std::vector<uint8_t> r = {static_cast<uint8_t>(width), static_cast<uint8_t>(height)};
  for (const auto& row : rows)
    for (int c : row) r.push_back(static_cast<uint8_t>(c));
  // The time byte and a second copy of the size close the record, so it takes width * height + 5
  // bytes: 14 for a 3 x 3 level.
  r.push_back(static_cast<uint8_t>(timeByte));
  r.push_back(static_cast<uint8_t>(width));
  r.push_back(static_cast<uint8_t>(height));
  return r;
}

std::vector<uint8_t> GameBytes(const std::vector<std::vector<uint8_t>>& records,
                               const std::string& header) {
  std::vector<uint8_t> bytes(header.begin(), header.end());
  // A shorter header is filled with zeros and a longer one is cut, so the first record starts at
  // offset 8.
  bytes.resize(8, 0);
  for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
  return bytes;
}

void ProgramTest::StartOneLevelGame(const std::vector<uint8_t>& record) {
  const std::string path = dir.Write("game.zot", GameBytes({record}));
  ASSERT_FALSE(p().files.Open(kGameHandle, path));
  p().game.GamePath = path;
  p().game.GameOpen = true;
  p().game.LevelCount = 1;
  p().run.LevelPos = kFirstLevelPos;
  p().engine.SetSpeed(0);
  StartLevel(p());
  CloseLevelCard(p());
  ASSERT_TRUE(p().run.LevelActive);
}

void WritePassword(const std::string& path, const std::string& password) {
  FileTable files;
  ASSERT_FALSE(files.Open(kGameHandle, path).has_value());
  // The level count goes into the scrambling, so the records must be in the file before the
  // password.
  const int count = CountLevels(files, kGameHandle);
  const std::string scrambled = ScramblePassword(files, count, password, true);
  ASSERT_FALSE(
      files.Write(kGameHandle, 1, std::vector<uint8_t>(scrambled.begin(), scrambled.end())));
}

}  // namespace merro
