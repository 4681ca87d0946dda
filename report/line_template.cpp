/*
 * Turns values into fixed-width text in two steps: a number first becomes rounded decimal digits,
 * and the digits are then laid out in a field. FormatLine walks the pieces with one LineWriter,
 * whose Format finds the fields, takes the next value for each and appends the result. The
 * position in the values runs on across pieces, so their order must follow the fields of the whole
 * template. Finish comes last, since it checks that no value is left over and moves the line out.
 * DecimalText uses the digit step alone, so it rounds as a field does.
 */
#include "report/line_template.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace dialsum {
namespace {

struct NumericField {
  std::size_t width = 0;
  bool hasPoint = false;
  int decimals = 0;
  bool digitBeforePoint = false;
  bool thousands = false;
};

// A number as unsigned decimal digits, rounded to the field's decimals.
struct Digits {
  bool negative = false;
  std::string whole;     // no leading zeros; "0" below 1
  std::string fraction;  // exactly the field's decimals
};

bool StartsNumericField(std::string_view format, std::size_t at) {
  if (format[at] == '#') return true;
  return format[at] == '.' && at + 1 < format.size() && format[at + 1] == '#';
}

// Takes in as much as can belong to the field: "#,###.##" gives width 8, 2 decimals and grouping.
// A second point ends the field, but a point or comma right after the last "#" is part of it, so
// "##." has width 3. The caller checks StartsNumericField first, which makes the width at least 1.
NumericField ReadNumericField(std::string_view format, std::size_t at) {
  NumericField field;
  std::size_t end = at;
  for (; end < format.size(); ++end) {
    const char ch = format[end];
    if (ch == '.' && !field.hasPoint) {
      field.hasPoint = true;
    } else if (ch == '#') {
      if (field.hasPoint) {
        ++field.decimals;
      } else {
        field.digitBeforePoint = true;
      }
    } else if (ch == ',') {
      field.thousands = field.thousands || !field.hasPoint;
    } else {
      break;
    }
  }
  field.width = end - at;
  return field;
}

// Width of the text field that starts at a backslash, or 0 when the backslash is literal.
std::size_t TextFieldWidth(std::string_view format, std::size_t at) {
  if (format[at] != '\\') return 0;
  std::size_t end = at + 1;
  while (end < format.size() && format[end] == ' ') ++end;
  if (end < format.size() && format[end] == '\\') return end - at + 1;
  return 0;
}

// Adds one unit in the last place of a string of decimal digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Reached when no digit below 9 took the carry: "999" is "000" by now and becomes "1000".
  digits.insert(digits.begin(), '1');
}

Digits DigitsOf(std::int64_t number, int decimals) {
  Digits digits;
  digits.negative = number < 0;
  // Negating as unsigned also holds for the smallest int64, whose magnitude does not fit in an
  // int64.
  const std::uint64_t magnitude =
      digits.negative ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
  digits.whole = std::to_string(magnitude);
  digits.fraction.assign(decimals, '0');
  return digits;
}

// Rounds half away from zero on the exact binary value: the expansion is asked for with at
// least as many decimals as the double has, so no rounding happens in the conversion itself.
Digits DigitsOf(double number, int decimals) {
  if (!std::isfinite(number)) throw std::invalid_argument("a numeric field needs a finite number");
  Digits digits;
  digits.negative = number < 0;
  const double magnitude = std::fabs(number);
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  // The last bit of the double is worth 2^(exponent - 53), and a multiple of 2^-k ends within k
  // decimals. For 2.5 the exponent is 2, which gives 51.
  const int exactDecimals = std::max(0, std::numeric_limits<double>::digits - exponent);
  // The one decimal beyond the field's is the digit that decides the rounding; it also ensures
  // that a point is written.
  const int precision = std::max(decimals + 1, exactDecimals);

  std::string expansion(std::numeric_limits<double>::max_exponent10 + precision + 8, '\0');
  const auto result = std::to_chars(expansion.data(), expansion.data() + expansion.size(),
                                    magnitude, std::chars_format::fixed, precision);
  expansion.resize(result.ptr - expansion.data());

  const std::size_t point = expansion.find('.');
  std::string kept = expansion.substr(0, point) + expansion.substr(point + 1, decimals);
  // The expansion is exact, so the first dropped digit settles the rounding alone. 9.96875 to 1
  // decimal keeps "99", sees a 6 and becomes "100".
  if (expansion[point + 1 + decimals] >= '5') Increment(kept);
  // Split from the end, because a carry may have made the whole part longer: "100" gives "10" and
  // "0".
  digits.whole = kept.substr(0, kept.size() - decimals);
  digits.fraction = kept.substr(kept.size() - decimals);
  return digits;
}

std::string GroupThousands(const std::string& whole) {
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped;
}

std::string WriteNumber(const NumericField& field, const Digits& digits) {
  const std::string sign = digits.negative ? "-" : "";
  std::string written = sign + (field.thousands ? GroupThousands(digits.whole) : digits.whole);
  if (field.hasPoint) {
    written += "." + digits.fraction;
    // Below 1 the zero before the point is shown only where the field has a digit position
    // there and the zero fits beside the sign.
    const bool dropZero = !field.digitBeforePoint || written.size() > field.width;
    // In "#.##" the value -0.5 would be "-0.50", five characters for a width of four, so it
    // becomes "-.50".
    if (digits.whole == "0" && dropZero) written = sign + "." + digits.fraction;
  }
  // The sign and the grouping commas count towards the width: "#,###" holds 1234 as "1,234" but
  // writes -1234 as "%-1,234".
  if (written.size() > field.width) return "%" + written;
  return std::string(field.width - written.size(), ' ') + written;
}

class LineWriter {
 public:
  LineWriter(const FieldValue* first, const FieldValue* last) : next_(first), end_(last) {}

  void Format(std::string_view format) {
    std::size_t at = 0;
    while (at < format.size()) {
      if (StartsNumericField(format, at)) {
        const NumericField field = ReadNumericField(format, at);
        line_ += WriteNumber(field, NextDigits(field.decimals));
        // Advances by the field's own width, not by the length written, which is longer after an
        // overflow.
        at += field.width;
      } else if (const std::size_t width = TextFieldWidth(format, at); width > 0) {
        const std::string_view text = NextText().substr(0, width);
        line_ += text;
        line_.append(width - text.size(), ' ');
        at += width;
      } else {
        line_ += format[at++];
      }
    }
  }

  void Literal(std::string_view text) { line_ += text; }

  std::string Finish() {
    if (next_ != end_) throw std::invalid_argument("more values than fields in a line template");
    return std::move(line_);
  }

 private:
  const FieldValue& NextValue() {
    if (next_ == end_) throw std::invalid_argument("more fields than values in a line template");
    return *next_++;
  }

  Digits NextDigits(int decimals) {
    const auto& value = NextValue().Get();
    if (const auto* number = std::get_if<double>(&value)) return DigitsOf(*number, decimals);
    // Integers have their own conversion, so those beyond 2^53 keep digits that a double would
    // lose.
    if (const auto* number = std::get_if<std::int64_t>(&value)) return DigitsOf(*number, decimals);
    throw std::invalid_argument("a numeric field needs a number");
  }

  std::string_view NextText() {
    const auto* text = std::get_if<std::string_view>(&NextValue().Get());
    if (text == nullptr) throw std::invalid_argument("a text field needs a text");
    return *text;
  }

  // Points into the caller's value list, which must outlive the writer.
  const FieldValue* next_;
  const FieldValue* end_;
  std::string line_;
};

}  // namespace

std::string DecimalText(double value, int decimals) {
  const Digits digits = DigitsOf(value, decimals);
  std::string text = (digits.negative ? "-" : "") + digits.whole;
  if (decimals > 0) text += "." + digits.fraction;
  return text;
}

std::string FormatLine(const LineTemplate& pieces, std::initializer_list<FieldValue> values) {
  LineWriter writer(values.begin(), values.end());
  for (const TemplatePiece& piece : pieces) {
    if (piece.kind == TemplatePiece::Kind::kFormat) {
      writer.Format(piece.text);
    } else {
      writer.Literal(piece.text);
    }
  }
  return writer.Finish();
}

}  // namespace dialsum
