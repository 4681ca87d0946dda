// Blank normalisation of the texts read from a log line.
#pragma once

#include <string>
#include <string_view>

namespace dialsum {

// Trims blanks at both ends and shrinks each run of blanks to one. The length is its size().
std::string SqueezeSpaces(std::string_view text);
// The same into a text whose room is kept; text must not be a view into out.
void AssignSqueezed(std::string& out, std::string_view text);
// Whether two blanks stand side by side in the text, a run that squeezing would shrink.
bool HasBlankRun(std::string_view text);

}  // namespace dialsum
