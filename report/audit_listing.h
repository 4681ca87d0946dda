// The records a scan did not count, for a person: one a line with its opening line's number,
// date and time, its reason, category and key, and what the reason means; then the count of
// each reason.
#pragma once

#include <string>

#include "analysis/analysis.h"

namespace dialsum {

// Keys are shown as the PC showed them, decoded to UTF-8 with no control byte left.
std::string AuditListing(const Analysis& analysis);

}  // namespace dialsum
