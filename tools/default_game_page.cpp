// Writes the help page of the default game: default_game_page LEVELS.txt OUT.html.
#include "tools/default_game_page.h"

#include <cstdio>
#include <fstream>

// Parses the level text, then writes the page built from it. A parse error returns before the
// output is opened, so an existing page stays as it was. Status 2 means wrong usage, 1 a failed
// read or write.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s LEVELS.txt OUT.html\n", argv[0]);
    return 2;
  }
  const merro::levels::ParseResult parsed = merro::levels::ParseLevelFile(argv[1]);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], parsed.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << merro::levels::DefaultGamePage(parsed.levels);
  // Closing flushes the buffer, so the check below covers a failed open, write or flush alike.
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
