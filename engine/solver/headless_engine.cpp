// The engine without a window, on a private copy of the level record.
#include "engine/solver/headless_engine.h"

#include <vector>

#include "platform/anonymous_file.h"

namespace merro {

namespace {

// The record stands where a game's first record does, after the 8-byte password header.
constexpr int64_t kRecordPos = 9;

}  // namespace

HeadlessEngine::HeadlessEngine(const Grid& layout, const GateTable& gates)
    : layout_(layout), engine_(host_, run_, files_, board_, sound_, clock_, std::string()) {
  engine_.SpeedSetting = 0;  // no waits
  board_.SetSize(layout.Width(), layout.Height());
  error_ = OpenAnonymousFile(files_, kGameHandle);
  if (!error_) WriteRecord();
  run_.LevelPos = kRecordPos;
  engine_.grid = layout;
  engine_.gates = gates;
  engine_.elements = BuildElementLayer(layout);
}

void HeadlessEngine::WriteRecord() {
  // Columns, rows, the cells row by row, the time byte (none), columns, rows.
  const int w = layout_.Width(), h = layout_.Height();
  std::vector<uint8_t> record;
  record.reserve(static_cast<size_t>(w) * h + 5);
  record.push_back(static_cast<uint8_t>(w));
  record.push_back(static_cast<uint8_t>(h));
  for (int16_t cell : layout_.Cells()) record.push_back(static_cast<uint8_t>(cell));
  record.push_back(0);
  record.push_back(static_cast<uint8_t>(w));
  record.push_back(static_cast<uint8_t>(h));
  const std::vector<uint8_t> header(kRecordPos - 1, 0);
  if (!files_.Write(kGameHandle, 1, header) || !files_.Write(kGameHandle, kRecordPos, record))
    error_ = "the private copy of the level could not be written";
}

void HeadlessEngine::StartLevel() {
  engine_.grid = layout_;
  engine_.elements = BuildElementLayer(layout_);
  engine_.ClearMoveMemory();
  engine_.HideCarrier();
  engine_.moveState = MoveState::Idle;
  run_.LevelActive = true;
  run_.StartZotting = true;
  engine_.ZotOnStart();
  run_.StartZotting = false;
  run_.BlocksLeft = engine_.CountBlocks();
  run_.SecondsLeft = 0;
}

void HeadlessEngine::SetPosition(const Grid& grid, const Grid& elements, int blocks) {
  engine_.grid = grid;
  engine_.elements = elements;
  board_.Forget();
  run_.BlocksLeft = blocks;
  run_.LevelActive = true;
  run_.SecondsLeft = 0;
  host_.stuck = false;
  host_.solved = false;
}

void HeadlessEngine::SetPositionAt(const Grid& grid, const Grid& elements, int blocks,
                                   const std::vector<int32_t>& cells) {
  const int w = grid.Width();
  for (const int32_t cell : cells) {
    const int c = cell % w, r = cell / w;
    engine_.grid.Set(c, r, grid.At(c, r));
    engine_.elements.Set(c, r, elements.At(c, r));
  }
  board_.Forget();
  run_.BlocksLeft = blocks;
  run_.LevelActive = true;
  run_.SecondsLeft = 0;
  host_.stuck = false;
  host_.solved = false;
}

bool HeadlessEngine::Play(BoardClick select, BoardClick send) {
  engine_.ClickCell(select.column, select.row);
  engine_.ClickCell(send.column, send.row);
  if (!host_.stuck) return true;
  // Cut off inside a chain of arrows the move leaves its visit marks in the file, and its
  // cycle memory behind: both go, as a new start of the level would clear them.
  WriteRecord();
  engine_.ClearMoveMemory();
  engine_.moveState = MoveState::Idle;
  run_.LevelActive = true;
  return false;
}

}  // namespace merro
