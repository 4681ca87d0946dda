#include "analysis/squeeze_spaces.h"

#include <algorithm>

#include "text/basic_text.h"

namespace dialsum {

void AssignSqueezed(std::string& out, std::string_view text) {
  out.assign(basic::Trim(text));
  const auto bothBlanks = [](char left, char right) { return left == ' ' && right == ' '; };
  out.erase(std::unique(out.begin(), out.end(), bothBlanks), out.end());
}

std::string SqueezeSpaces(std::string_view text) {
  std::string squeezed;
  AssignSqueezed(squeezed, text);
  return squeezed;
}

}  // namespace dialsum
