// The one reader of zot's command lines and the usage of its sub-commands.
#include "cli/zot_arguments.h"

#include <algorithm>
#include <array>

namespace merro {

namespace {

// Sorts a sub-command's words into operands and option values, hands them out on request, and lays
// out usage text from one table. The constructor does the sorting and refuses unknown, valueless
// or repeated options; the accessors refuse a wrong operand count, a missing option or a bad
// number only when asked. Each refusal is a thrown UsageError, so a caller gets a usable value or
// no return at all.
struct Usage {
  std::string_view command;
  std::vector<std::string_view> lines;
};

const std::array<Usage, 6>& Usages() {
  static const std::array<Usage, 6> usages = {{
      {"play", {"zot play GAME [--level N] COLUMN,ROW|undo|redo..."}},
      {"info", {"zot info GAME"}},
      {"solve", {"zot solve GAME [--level N] [--max-positions P]"}},
      {"build", {"zot build LEVELS.txt OUTPUT.zot --password PASSWORD"}},
      {"export", {"zot export GAME --password PASSWORD"}},
      {"log",
       {"zot log list LOGFILE", "zot log replay GAME LOGFILE --level N [--log K]",
        "zot log shift LOGFILE --from N --by K",
        "zot log delete LOGFILE --level N [--to M] [--log K]"}},
  }};
  return usages;
}

// Appends the lines; the text's first line begins with `first`, the others line up under it.
void Lines(const std::vector<std::string_view>& lines, std::string_view first, std::string& text) {
  const std::string indent(first.size(), ' ');
  for (std::string_view line : lines) {
    // The test is on the whole text, not on this call, so FullUsage, which passes one string
    // through the entire table, shows "usage: " once.
    text += text.empty() ? first : std::string_view(indent);
    text += line;
    text += '\n';
  }
}

}  // namespace

ZotArguments::ZotArguments(const std::vector<std::string>& words,
                           std::initializer_list<std::string_view> options) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.rfind("--", 0) != 0) {
      operands_.push_back(word);
      continue;
    }
    if (std::find(options.begin(), options.end(), word) == options.end())
      throw UsageError("unknown option " + word);
    if (i + 1 == words.size()) throw UsageError(word + " needs a value");
    if (values_.contains(word)) throw UsageError(word + " is given twice");
    // The value is taken whatever it looks like: "--password --level" stores "--level" as the
    // password. The increment keeps the loop from reading it again as a word of its own.
    values_[word] = words[++i];
  }
}

const std::vector<std::string>& ZotArguments::Operands(size_t least, size_t most) const {
  if (operands_.size() < least) throw UsageError("too few arguments");
  if (operands_.size() > most) throw UsageError("unexpected argument " + operands_[most]);
  return operands_;
}

const std::string& ZotArguments::Value(std::string_view option) const {
  const auto it = values_.find(std::string(option));
  if (it == values_.end()) throw UsageError(std::string(option) + " is needed");
  return it->second;
}

int64_t ZotArguments::Count(std::string_view option, std::optional<int64_t> fallback,
                            int64_t most) const {
  if (!Has(option)) {
    if (!fallback) Value(option);  // refused: the option is needed
    // The fallback is not held to the range: `zot log delete` passes 0 for --log, which a typed
    // value cannot be.
    return *fallback;
  }
  const std::string& text = Value(option);
  // Digits only, and few enough of them that the number fits.
  int64_t n = 0;
  // Eighteen digits stay below 10^18, under the int64_t maximum of about 9.2 x 10^18, so the sum
  // below cannot overflow. Leading zeros count towards the eighteen.
  bool whole = !text.empty() && text.size() <= 18;
  for (char c : text) {
    if (c < '0' || c > '9') {
      whole = false;
      break;
    }
    if (whole) n = n * 10 + (c - '0');
  }
  if (!whole || n < 1 || n > most) {
    const std::string range = most == kNoLimit ? "from 1" : "from 1 to " + std::to_string(most);
    throw UsageError(std::string(option) + " takes a whole number " + range + ", not: " + text);
  }
  return n;
}

std::string UsageOf(std::string_view command) {
  std::string text;
  for (const Usage& usage : Usages())
    if (usage.command == command) Lines(usage.lines, "zot: usage: ", text);
  // A command that matches no entry leaves the text empty and gets the full usage.
  return text.empty() ? FullUsage() : text;
}

std::string FullUsage() {
  std::string text;
  for (const Usage& usage : Usages()) Lines(usage.lines, "usage: ", text);
  return text;
}

}  // namespace merro
