/*
 * Capitalises words in one pass over lower-cased, trimmed text, with a flag that carries each word
 * start to the next character.
 */
#include "dates/text_case.h"

#include "text/basic_text.h"

namespace dates {
namespace {

constexpr std::string_view kWordStarters = " -'.(\"";

}  // namespace

std::string ProperCase(std::string_view text) {
  std::string result{basic::Trim(basic::LowerCase(text))};
  bool capitaliseNext = true;
  for (char& ch : result) {
    if (kWordStarters.find(ch) != std::string_view::npos) {
      capitaliseNext = true;
    } else {
      if (capitaliseNext) ch = basic::UpperLetter(ch);
      capitaliseNext = false;
    }
  }
  // Lower-casing came first, so "MCDONALD" also arrives here as "Mcdonald" and becomes "McDonald".
  if (result.size() > 2 && result.starts_with("Mc")) result[2] = basic::UpperLetter(result[2]);
  return result;
}

}  // namespace dates
