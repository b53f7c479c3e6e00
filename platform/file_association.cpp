// Writing the desktop entry and the mime package of the game file type.
#include "platform/file_association.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace merro {

namespace {

std::string DefaultDataHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share";
  return {};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  const std::filesystem::path temporary = file.string() + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::filesystem::remove(temporary, ignored);
      return;
    }
  }
  std::filesystem::rename(temporary, file, ignored);
}

// The program's path as one argument of an Exec line. A reader takes the line apart in three
// steps: the key file's backslash escapes, then the quoting into arguments, then the "%" field
// codes. So "%" is doubled, the path is quoted when it holds a blank or a reserved
// character, and the key file's escapes are applied last, doubling every backslash.
std::string ExecArgument(const std::string& path) {
  std::string argument;
  for (char c : path) {
    if (c == '%') argument += '%';
    argument += c;
  }
  if (argument.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos) {
    std::string quoted = "\"";
    for (char c : argument) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    argument = quoted + "\"";
  }
  std::string value;
  for (char c : argument) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

}  // namespace

void AssociateGameFiles(const std::string& programDir, const std::string& programName,
                        std::string dataHome) {
  if (dataHome.empty()) dataHome = DefaultDataHome();
  if (dataHome.empty()) return;
  const std::filesystem::path base(dataHome);

  // "%f": the one game file the program opens and starts.
  std::string entry = "[Desktop Entry]\nType=Application\nName=Merro Zot\nComment=Merro Zot File\n";
  entry += "Exec=" + ExecArgument(programDir + programName) + " %f\n";
  entry += std::string("MimeType=") + kGameMimeType + ";\n";
  entry += "Terminal=false\nCategories=Game;LogicGame;\n";
  WriteText(base / "applications" / kDesktopFileName, entry);

  std::string package = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  package += "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  package += std::string("  <mime-type type=\"") + kGameMimeType + "\">\n";
  package += "    <comment>Merro Zot File</comment>\n";
  package += "    <glob pattern=\"*.zot\"/>\n";
  package += "  </mime-type>\n</mime-info>\n";
  WriteText(base / "mime" / "packages" / kMimePackageName, package);
}

}  // namespace merro
