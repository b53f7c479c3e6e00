// A temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace merro {

// Owns a fresh directory under the system's temporary path and reads and writes files in it by
// name. The constructor creates the directory and the destructor deletes it with its contents, so
// copying is forbidden: two owners would delete the same tree. A name may lead into a
// subdirectory, which must exist before a file is written there.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "merrozot-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The directory, ending in the path separator.
  std::string Path() const { return path_.string() + "/"; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return File(name);
  }
  std::string WriteText(const std::string& name, const std::string& text) const {
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out << text;
    return File(name);
  }
  std::vector<uint8_t> Read(const std::string& name) const {
    // A file that cannot be opened reads as an empty vector, just like an empty file.
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

}  // namespace merro
