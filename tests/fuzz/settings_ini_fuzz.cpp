// Fuzz target: any bytes as a settings file must read without going astray or blocking; keys set
// in the program's order must read back as set with every other key kept, in memory and after
// the file's atomic replacement.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/ini_file.h"

using namespace merro;

namespace {

constexpr const char* kKeys[] = {"Auto Fit", "Sound", "On Top", "Auto Insert", "Show Background"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchDirectory() + "/Mero.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  IniDocument settings = IniDocument::Load(path);
  fuzz::Require(settings.source() == IniDocument::Source::Read, "a regular file reads");
  for (const char* key : {"Auto Fit", "Sound", "Speed", "Associate Extention", "Shift Enabled"}) {
    settings.ReadInt("Options", key, 1);
    settings.ReadString("Options", key, "-1", 11);
  }
  const std::string before = settings.ReadString("Other", "Kept", "none", 1000);

  for (const char* key : kKeys) settings.Set("Options", key, "1");
  settings.Set("Options", "Speed", "1234");
  fuzz::Require(settings.ReadInt("Options", "Speed", 0) == 1234, "the set key reads back");
  fuzz::Require(settings.ReadString("Other", "Kept", "none", 1000) == before, "others stay");

  // The text of the document is the document: written and read again it says the same.
  if (SaveIniDocument(settings, path)) return 0;
  const IniDocument again = IniDocument::Load(path);
  fuzz::Require(again.Text() == settings.Text(), "the file holds the document");
  for (const char* key : kKeys)
    fuzz::Require(again.ReadInt("Options", key, 0) == 1, "every set key reads back");
  fuzz::Require(again.ReadInt("Options", "Speed", 0) == 1234, "the speed reads back");
  fuzz::Require(again.ReadString("Other", "Kept", "none", 1000) == before, "others stay");
  return 0;
}
