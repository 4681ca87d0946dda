// The keyword of a log line's message text that opens a call record.
#pragma once

#include <string_view>

namespace dialsum {

enum class OpeningKeyword { kNone, kDialing, kCalling, kFaxStarted };

// "Dialing" anywhere in the message wins over "Calling", which wins over "Fax started".
OpeningKeyword FindOpeningKeyword(std::string_view message);

}  // namespace dialsum
