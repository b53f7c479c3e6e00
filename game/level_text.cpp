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
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int v = grid.At(c, r);
      const bool border = c == 0 || r == 0 || c == w - 1 || r == h - 1;
      if (border && !IsWall(v))
        return "the border cell " + std::to_string(c) + "," + std::to_string(r) + " is no wall";
      if (IsGate(v)) ++gates[v - code::kFirstGate];
    }
  for (int k = 0; k < kColours; ++k)
    if (gates[k] == 1) return "colour " + std::to_string(k + 1) + " has a single gate";
  return {};
}

namespace {

std::string Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r");
  return std::string(s.substr(first, last - first + 1));
}

bool ParseInt(const std::string& s, int& out) {
  const std::optional<int> value = merro::ParseInt(s);
  if (value) out = *value;
  return value.has_value();
}

bool ParseSolution(const std::string& text, std::vector<Click>& out) {
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    const std::optional<Click> click = ParseClick(word);
    if (!click) return false;
    out.push_back(*click);
  }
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

ParseResult ParseLevels(std::istream& in) {
  ParseResult result;
  auto fail = [&](int line, const std::string& what) {
    result.error = "line " + std::to_string(line) + ": " + Escaped(what);
    return result;
  };
  std::optional<LevelText> current;
  bool inMap = false;
  std::vector<std::string> rows;
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (inMap) {
      if (line != "end") {
        rows.push_back(line);
        continue;
      }
      inMap = false;
      if (rows.empty()) return fail(lineNo, "empty map");
      const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
      current->grid = Grid(w, h);
      for (int r = 0; r < h; ++r) {
        if (static_cast<int>(rows[r].size()) != w)
          return fail(lineNo - h + r, "rows of a map have one length");
        for (int c = 0; c < w; ++c) {
          const auto code = CodeOf(rows[r][c]);
          if (!code) return fail(lineNo - h + r, std::string("unknown cell '") + rows[r][c] + "'");
          current->grid.Set(c, r, *code);
        }
      }
      if (std::string problem = CheckLevel(current->grid); !problem.empty())
        return fail(current->line, current->name + ": " + problem);
      for (const Click& click : current->solution)
        if (!current->grid.Contains(click.column, click.row))
          return fail(current->line, current->name + ": a solution click lies outside the level");
      result.levels.push_back(std::move(*current));
      current.reset();
      rows.clear();
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : Trim(line.substr(space));
    if (key == "level") {
      if (current) return fail(lineNo, "level without a map");
      current = LevelText{};
      current->name = value;
      current->line = lineNo;
      continue;
    }
    if (!current) return fail(lineNo, "expected 'level NAME'");
    if (key == "note") {
      current->note += (current->note.empty() ? "" : " ") + value;
    } else if (key == "time") {
      if (!ParseInt(value, current->timeByte) || current->timeByte < 0 || current->timeByte > 255)
        return fail(lineNo, "time is 0 to 255 quarter minutes");
    } else if (key == "solution") {
      if (!ParseSolution(value, current->solution))
        return fail(lineNo, "solution clicks are COLUMN,ROW");
    } else if (key == "map") {
      inMap = true;
    } else {
      return fail(lineNo, "unknown key '" + key + "'");
    }
  }
  if (inMap) return fail(lineNo, "map without 'end'");
  if (current) return fail(lineNo, "level without a map");
  if (result.levels.empty()) return fail(lineNo, "no level");
  return result;
}

ParseResult ParseLevelFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {{}, "cannot read " + path};
  return ParseLevels(in);
}

}  // namespace merro::levels
