// Fuzz target: the Pass Code command on any game file with any typed text. A level starts
// exactly when the text is a whole number equal to the pass code of one of the game's records,
// and then it is that record's level.
#include <cctype>
#include <memory>
#include <optional>

#include "app/program.h"
#include "fuzz_support.h"
#include "game/game_file.h"
#include "game/level_run.h"
#include "game/pass_code.h"
#include "game/pass_code_command.h"
#include "testing/scripted_platform.h"

using namespace merro;

namespace {

constexpr size_t kMaxTyped = 16;

// The typed text as the dialog's number, read here independently of the program: blanks around
// it, a sign, digits, and a fraction that may only be zeros.
std::optional<int64_t> WholeNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  const size_t last = text.find_last_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  const std::string t = text.substr(i, last - i + 1);
  i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  __int128 value = 0;
  size_t digits = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i, ++digits)
    value = value * 10 + (t[i] - '0');
  if (i < t.size() && t[i] == '.') {
    for (++i; i < t.size() && t[i] == '0'; ++i) ++digits;
    if (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
  }
  if (i != t.size() || digits == 0 || value > INT64_MAX) return std::nullopt;
  return static_cast<int64_t>(negative ? -value : value);
}

const std::string& ProgramDir() {
  static const std::string dir = fuzz::ScratchDirectory() + "/";
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte says how long the typed text is; it follows; the rest is the game file.
  if (size < 1) return 0;
  const size_t typedLength = std::min<size_t>(data[0] % (kMaxTyped + 1), size - 1);
  const std::string typed(reinterpret_cast<const char*>(data + 1), typedLength);
  fuzz::MemoryFile memory(data + 1 + typedLength, size - 1 - typedLength);
  if (!memory.ok()) return 0;

  ScriptedUi ui;
  ScriptedClock clock;
  RecordingSound sound;
  RecordingBoard board;
  auto program = std::make_unique<Program>(Platform{ui, clock, sound, board}, ProgramDir());
  Program& p = *program;
  if (p.files.Open(kGameHandle, memory.Path())) return 0;
  const int count = CountLevels(p.files, kGameHandle);
  if (count < 1 || p.files.Length(kGameHandle) < kMinGameFileLength) return 0;
  p.game.GamePath = memory.Path();
  p.game.GameOpen = true;
  p.game.LevelCount = count;
  p.run.LevelPos = kFirstLevelPos;
  p.game.LevelNumber = 1;
  p.engine.SetSpeed(0);
  p.mero.Item("restart").SetEnabled(true);
  p.mero.passCodePermitted = true;
  p.mero.pausePermitted = false;
  ui.onProcessEvents = [&p] {
    if (p.run.CardShown) CloseLevelCard(p);
  };
  ui.dialogScripts["Form1"].push_back([&typed](DialogModel& model) {
    auto& dialog = dynamic_cast<PasswordDialog&>(model);
    dialog.Text1.SetCaption(typed);
    dialog.onOk();
  });

  // The oracle: the record whose pass code the text is, walking the chain from the first.
  std::optional<int64_t> wanted;
  int wantedNumber = 0;
  if (const auto number = WholeNumber(typed)) {
    int64_t pos = kFirstLevelPos;
    for (int level = 1; level <= count; ++level) {
      if (PassCodeOf(pos, count) == *number) {
        wanted = pos;
        wantedNumber = level;
        break;
      }
      pos = NextRecordPos(p.files, kGameHandle, pos);
    }
  }

  PassCodeCommand(p);
  const bool started = !ui.modelessShown.empty();
  fuzz::Require(started == wanted.has_value(), "a level starts exactly for a record's code");
  if (started && p.run.LevelActive && ui.modelessShown.size() == 1) {
    fuzz::Require(p.run.LevelPos == *wanted, "the level started is the code's record");
    fuzz::Require(p.game.LevelNumber == wantedNumber, "the level's number is the record's");
  }
  if (!started && !typed.empty()) fuzz::Require(!ui.messages.empty(), "a refusal is shown");
  return 0;
}
