// Reading numbers out of text.
#include "platform/number_text.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace merro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at `from` (sign, mantissa, exponent); 0 when none starts there.
size_t NumberLength(std::string_view s, size_t from) {
  size_t i = from;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const auto digits = [&] {
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i - start;
  };
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    // Digits on both sides of the point count together, so "5." and ".5" are numbers and "." alone
    // is not.
    mantissa += digits();
  }
  if (mantissa == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    const size_t mark = i++;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // An exponent mark without digits is not part of the number: for "12e+" the position goes back
    // to the "e" and the length is 2.
    if (digits() == 0) i = mark;
  }
  return i - from;
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t length = NumberLength(text, i);
  if (length == 0) return std::nullopt;
  // strtod gets a copy of the measured part only. Given the whole text it would also take forms
  // that NumberLength leaves out, such as hexadecimal: "0x10" gives 0 here, not 16.
  return std::strtod(std::string(text.substr(i, length)).c_str(), nullptr);
}

std::optional<double> ParseDecimal(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  const size_t length = NumberLength(text, i);
  // The number must reach the trimmed end, so "12 3" gives nothing.
  if (length == 0 || i + length != end) return std::nullopt;
  return std::strtod(std::string(text.substr(i, length)).c_str(), nullptr);
}

TypedNumber ReadWholeNumber(std::string_view text) {
  size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  TypedNumber number{TypedNumber::Kind::Whole, 0};
  bool digits = false, overflow = false, fraction = false;
  for (; i < end && IsDigit(text[i]); ++i) {
    digits = true;
    const int digit = text[i] - '0';
    // Negative numbers are built downwards, so that the lowest 64-bit value, which has no positive
    // counterpart, can be read. After an overflow the scan goes on, since the rest may still hold
    // a fraction or a stray character.
    if (__builtin_mul_overflow(number.value, 10, &number.value) ||
        __builtin_add_overflow(number.value, negative ? -digit : digit, &number.value))
      overflow = true;
  }
  if (i < end && text[i] == '.') {
    for (++i; i < end && IsDigit(text[i]); ++i) {
      digits = true;
      fraction = fraction || text[i] != '0';
    }
  }
  if (i != end || !digits) return {};
  // A fraction is reported before an overflow when a text has both.
  if (fraction)
    number.kind = TypedNumber::Kind::Fraction;
  else if (overflow)
    number.kind = TypedNumber::Kind::TooLarge;
  return number;
}

std::optional<int> ParseInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  const size_t digits = text.size() - i;
  // Nine digits make at most 999999999, which fits an int, so the loop needs no overflow test.
  if (digits < 1 || digits > 9) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

int32_t LeadingInt32(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) negative = text[i++] == '-';
  uint32_t number = 0;
  // Unsigned arithmetic makes the wrapping well defined: "4294967295" comes out as -1.
  for (; i < text.size() && IsDigit(text[i]); ++i)
    number = number * 10u + static_cast<uint32_t>(text[i] - '0');
  if (negative) number = 0u - number;
  return static_cast<int32_t>(number);
}

double RoundHalfEven(double value) {
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // then put back.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(mode);
  return rounded;
}

}  // namespace merro
