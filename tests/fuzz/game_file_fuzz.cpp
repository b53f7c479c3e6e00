// Fuzz target: any bytes as a game file must scan and load without reading or writing astray.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int fd = memfd_create("game", 0);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) {
    close(fd);
    return 0;
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  merro::FileTable files;
  if (!files.Open(merro::kGameHandle, path)) {
    const int levels = merro::CountLevels(files, merro::kGameHandle);
    int64_t pos = merro::kFirstLevelPos;
    for (int i = 0; i < levels && i < 64; ++i) {
      merro::Grid grid;
      merro::GateTable gates;
      uint8_t timeByte = 0;
      merro::LoadLevel(files, pos, grid, gates, timeByte);
      pos = merro::NextRecordPos(files, merro::kGameHandle, pos);
    }
  }
  close(fd);
  return 0;
}
