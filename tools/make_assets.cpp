// Writes the program's pictures and wave files into the directory given as the only argument.
#include <cstdio>
#include <string>

#include "tools/art.h"

// Draws each picture in turn, writes it under its fixed name, then writes the sounds, and reports
// success only if every step succeeded.
int main(int argc, char** argv) {
  using namespace merro::art;
  if (argc != 2) {
    std::fputs("usage: merro_make_assets OUTPUT_DIRECTORY\n", stderr);
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = WriteBmp(TileSheet(), dir + "all.bmp");
  // The call stands to the left of `&& ok`, so it runs even after an earlier failure, and one bad
  // file does not hold back the rest.
  ok = WriteBmp(SelectionMark(), dir + "mark.bmp") && ok;
  ok = WriteBmp(Splash(), dir + "Intro256.bmp") && ok;
  ok = WriteBmp(BackgroundTile(), dir + "Tbackg.bmp") && ok;
  ok = WriteBmp(SpeedIcon(), dir + "Cuspeed.bmp") && ok;
  ok = WriteBmp(KeyIcon(), dir + "Form1.bmp") && ok;
  ok = WriteBmp(ProgramIcon(), dir + "merrozot.bmp") && ok;
  ok = WriteXpm(ProgramIcon(), "merrozot", dir + "merrozot.xpm") && ok;
  ok = WriteSounds(dir) && ok;
  if (!ok) {
    std::fprintf(stderr, "merro_make_assets: could not write every file into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
