// Reading a sub-command's words for `zot`: its files in order and its options with their
// values, by one rule for every sub-command, and one way of refusing a command line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace merro {

// A command line the tool does not take. The reader and the sub-commands throw it; the tool
// catches it in one place, prints "zot: " and the message, then the sub-command's usage, and
// exits with kExitUsage. A sub-command thus reads its words straight, without a failure path
// of its own after each of them.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr int kExitUsage = 2;
inline constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();

class ZotArguments {
 public:
  // Each of `options` takes the word after it as its value; any other word that begins with
  // "--" is an unknown option; every other word is an operand.
  ZotArguments(const std::vector<std::string>& words,
               std::initializer_list<std::string_view> options);

  // The operands, refused unless there are at least `least` and at most `most` of them.
  const std::vector<std::string>& Operands(size_t least, size_t most) const;
  bool Has(std::string_view option) const { return values_.contains(std::string(option)); }
  // The value of an option that must be given.
  const std::string& Value(std::string_view option) const;
  // An option that is a whole number from 1 to `most`: `fallback` when it is not given, refused
  // when it is not given and there is no fallback.
  int64_t Count(std::string_view option, std::optional<int64_t> fallback = std::nullopt,
                int64_t most = kNoLimit) const;

 private:
  std::vector<std::string> operands_;
  std::map<std::string, std::string> values_;
};

// The usage of a sub-command ("play", "log" …) as the tool prints it after a refusal, each line
// beginning with "zot: usage: " or lined up under it.
std::string UsageOf(std::string_view command);
// The usage of every sub-command, as `zot --help` prints it.
std::string FullUsage();

}  // namespace merro
