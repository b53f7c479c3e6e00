// Fuzz target: any bytes as a settings file must read without going astray, and a written key
// must read back as written with the rest of the file kept.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini_file.h"

namespace {

const std::string& Directory() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "merrozot-ini-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Directory() + "/Mero.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  for (const char* key : {"Auto Fit", "Sound", "Speed", "Associate Extention"}) {
    merro::IniReadInt(path, "Options", key, 1);
    merro::IniReadString(path, "Options", key, "-1", 11);
  }
  const std::string before = merro::IniReadString(path, "Other", "Kept", "none", 1000);
  if (!merro::IniWriteString(path, "Options", "Speed", "1234")) return 0;
  if (merro::IniReadInt(path, "Options", "Speed", 0) != 1234) std::abort();
  if (merro::IniReadString(path, "Other", "Kept", "none", 1000) != before) std::abort();
  return 0;
}
