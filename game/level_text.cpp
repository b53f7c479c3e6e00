// Reading the level text: the parser and the checks of each level.
#include "game/level_text.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace merro::levels {

std::string CheckLevel(const Grid& grid) {
  const int w = grid.Width(), h = grid.Height();
  if (w < kMinSide || h < kMinSide || w > kMaxSide || h > kMaxSide)
    return "a level has 3 to 180 columns and rows";
  std::array<int, kColours> gates{};
  for (int r = 0; r < h; ++r) {
    // The border first, in the order cells are read; then one pass over the row for gates.
    const bool borderRow = r == 0 || r == h - 1;
    for (int c = 0; c < w; c += borderRow || c == w - 1 ? 1 : w - 1) {
      if (!IsWall(grid.At(c, r)))
        return "the border cell " + std::to_string(c) + "," + std::to_string(r) + " is no wall";
    }
    const int16_t* row = grid.Cells().data() + static_cast<size_t>(r) * w;
    // Written so that the compiler compares many cells at once.
    unsigned anyGate = 0;
    for (int c = 0; c < w; ++c)
      anyGate |=
          static_cast<uint16_t>(row[c] - code::kFirstGate) <= code::kLastGate - code::kFirstGate;
    if (!anyGate) continue;
    for (int c = 0; c < w; ++c)
      if (IsGate(row[c])) ++gates[row[c] - code::kFirstGate];
  }
  for (int k = 0; k < kColours; ++k)
    if (gates[k] == 1) return "colour " + std::to_string(k + 1) + " has a single gate";
  return {};
}

namespace {

std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool ParseInt(const std::string& s, int& out) {
  const std::optional<int> value = merro::ParseInt(s);
  if (value) out = *value;
  return value.has_value();
}

bool ParseSolution(const std::string& text, std::vector<Click>& out) {
  std::optional<std::vector<Click>> clicks = ParseClicks(text);
  if (!clicks) return false;
  out.insert(out.end(), clicks->begin(), clicks->end());
  return true;
}

// The text of a message with its control characters shown as "\xNN": a NUL byte would end the
// message where it stands, and a line break or an escape sequence would garble the terminal.
std::string Escaped(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      shown += c;
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    shown += code;
  }
  return shown;
}

}  // namespace

std::optional<LevelText> LevelReader::Fail(int line, const std::string& what) {
  error_ = "line " + std::to_string(line) + ": " + Escaped(what);
  done_ = true;
  return std::nullopt;
}

namespace {

// The cell code of every character as the grid holds it, -1 for one outside the legend.
constexpr std::array<int16_t, 256> kCellOfChar = [] {
  std::array<int16_t, 256> table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = kCodeOfChar[i];
  return table;
}();

}  // namespace

bool LevelReader::FillGrid(LevelText& level) {
  const int w = static_cast<int>(rowLengths_[0]), h = static_cast<int>(rowLengths_.size());
  int16_t* cells = level.grid.ResizeForWriting(w, h);
  const char* row = mapChars_.data();
  for (int r = 0; r < h; ++r) {
    if (rowLengths_[static_cast<size_t>(r)] != static_cast<size_t>(w)) {
      Fail(lineNo_ - h + r, "rows of a map have one length");
      return false;
    }
    // One pass without a branch per cell; a character outside the legend is looked for only
    // in a row that has one.
    int unknown = 0;
    for (int c = 0; c < w; ++c) {
      const int16_t code = kCellOfChar[static_cast<unsigned char>(row[c])];
      unknown |= code;
      cells[c] = code;
    }
    if (unknown < 0) {
      for (int c = 0; c < w; ++c)
        if (cells[c] < 0) {
          Fail(lineNo_ - h + r, std::string("unknown cell '") + row[c] + "'");
          return false;
        }
    }
    row += w;
    cells += w;
  }
  return true;
}

std::optional<LevelText> LevelReader::Next() {
  if (done_) return std::nullopt;
  std::optional<LevelText> current;
  bool inMap = false;
  mapChars_.clear();
  rowLengths_.clear();
  while (std::getline(in_, raw_)) {
    ++lineNo_;
    const std::string_view line = Trim(raw_);
    if (inMap) {
      if (line != "end") {
        mapChars_.append(line);
        rowLengths_.push_back(line.size());
        continue;
      }
      if (rowLengths_.empty()) return Fail(lineNo_, "empty map");
      if (!FillGrid(*current)) return std::nullopt;
      if (std::string problem = CheckLevel(current->grid); !problem.empty())
        return Fail(current->line, current->name + ": " + problem);
      for (const Click& click : current->solution)
        if (!current->grid.Contains(click.column, click.row))
          return Fail(current->line, current->name + ": a solution click lies outside the level");
      ++levels_;
      return current;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string key(line.substr(0, space));
    const std::string value(space == std::string_view::npos ? "" : Trim(line.substr(space)));
    if (key == "level") {
      if (current) return Fail(lineNo_, "level without a map");
      current = LevelText{};
      current->name = value;
      current->line = lineNo_;
      continue;
    }
    if (!current) return Fail(lineNo_, "expected 'level NAME'");
    if (key == "note") {
      current->note += (current->note.empty() ? "" : " ") + value;
    } else if (key == "time") {
      if (!ParseInt(value, current->timeByte) || current->timeByte < 0 || current->timeByte > 255)
        return Fail(lineNo_, "time is 0 to 255 quarter minutes");
    } else if (key == "solution") {
      if (!ParseSolution(value, current->solution))
        return Fail(lineNo_, "solution clicks are COLUMN,ROW");
    } else if (key == "map") {
      inMap = true;
    } else {
      return Fail(lineNo_, "unknown key '" + key + "'");
    }
  }
  if (inMap) return Fail(lineNo_, "map without 'end'");
  if (current) return Fail(lineNo_, "level without a map");
  if (levels_ == 0) return Fail(lineNo_, "no level");
  done_ = true;
  return std::nullopt;
}

ParseResult ParseLevels(std::istream& in) {
  ParseResult result;
  LevelReader reader(in);
  while (auto level = reader.Next()) result.levels.push_back(std::move(*level));
  result.error = reader.Error();
  return result;
}

ParseResult ParseLevelFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {{}, "cannot read " + path};
  return ParseLevels(in);
}

}  // namespace merro::levels
