// Reading numbers out of text, with the rules the program's boxes, settings and tools use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace merro {

// The decimal number at the start of a text (blanks first, sign, digits, fraction, exponent),
// as the reading of a typed number does: "12abc" is 12; nothing when the text starts otherwise.
std::optional<double> LeadingNumber(std::string_view text);

// The whole text as a decimal number (sign, fraction and exponent allowed, blanks around it).
std::optional<double> ParseDecimal(std::string_view text);

// The whole text as a whole number of the dialog boxes: blanks around, a sign, digits and a
// fraction of zeros allowed; tells a fraction and a number too large for 64 bits apart.
struct TypedNumber {
  enum class Kind { NotANumber, Fraction, TooLarge, Whole };
  Kind kind = Kind::NotANumber;
  int64_t value = 0;
};
TypedNumber ReadWholeNumber(std::string_view text);

// The whole text as an int: an optional minus and 1 to 9 digits, nothing else.
std::optional<int> ParseInt(std::string_view text);

// The leading whole number as the system's settings reading takes it: an optional sign, then
// decimal digits for as long as they go (none: 0), wrapping at 32 bits.
int32_t LeadingInt32(std::string_view text);

// Rounds to the nearest whole number, halves to the even neighbour (2.5 to 2, 3.5 to 4).
double RoundHalfEven(double value);

}  // namespace merro
