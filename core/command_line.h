// The option words of a batch command line.
#pragma once

#include <string_view>

namespace dialsum {

// The word starts with an option's prefix, in any case.
bool IsOptionWord(std::string_view word);

}  // namespace dialsum
