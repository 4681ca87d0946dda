// Formatted lines in the manner of BASIC's PRINT USING, for the summary screen and the report
// file. A template is a list of pieces: format pieces hold fields and literal characters,
// literal pieces (the currency label) are copied as they stand, whatever they hold.
//
// Fields of a format piece:
//   numeric  a run of "#" with at most one "." and any number of ","; "." may also start it
//            when a "#" follows. Width is the run's length; the value is rounded half away
//            from zero (on the double's exact value) to the "#"s after the ".", right-aligned;
//            "," before the "." groups the whole part in threes; a value too wide is written
//            in full behind a "%" and the rest of the line moves right.
//   text     "\", blanks, "\": width counts both backslashes; left-aligned, padded or cut.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dialsum {

// The value for one field: a number for a numeric field, a text for a text field.
class FieldValue {
 public:
  FieldValue(double number) : value_(number) {}
  FieldValue(std::int64_t number) : value_(number) {}
  FieldValue(int number) : value_(std::int64_t{number}) {}
  FieldValue(std::string_view text) : value_(text) {}
  FieldValue(const char* text) : value_(std::string_view(text)) {}
  FieldValue(const std::string& text) : value_(std::string_view(text)) {}

  const std::variant<double, std::int64_t, std::string_view>& Get() const { return value_; }

 private:
  std::variant<double, std::int64_t, std::string_view> value_;
};

struct TemplatePiece {
  enum class Kind { kFormat, kLiteral };
  Kind kind;
  std::string_view text;
};

inline TemplatePiece FormatPiece(std::string_view text) {
  return {TemplatePiece::Kind::kFormat, text};
}
inline TemplatePiece LiteralPiece(std::string_view text) {
  return {TemplatePiece::Kind::kLiteral, text};
}

using LineTemplate = std::vector<TemplatePiece>;

// The number as a numeric field rounds it, with "." for the point and no grouping or padding:
// DecimalText(1234.565, 2) is "1234.57". Throws std::invalid_argument for a number not finite.
std::string DecimalText(double value, int decimals);

// Builds the line from the pieces, each field taking the next value. Throws
// std::invalid_argument when the values do not match the fields in number or kind, or a
// number is not finite.
std::string FormatLine(const LineTemplate& pieces, std::initializer_list<FieldValue> values);

}  // namespace dialsum
