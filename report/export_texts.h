// The words of the exports and the audit: stable, for the programs that read them, and the
// sentence that tells a person what each reason means.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "analysis/categories.h"
#include "analysis/not_counted.h"

namespace dialsum {

constexpr std::string_view CategoryWordOf(Category category) {
  // In the order the tables are created: B, N, V, F, M.
  constexpr std::array<std::string_view, kCategoryCount> kWords{"bbs", "node", "voice", "fax",
                                                                "manual"};
  return kWords[category];
}

struct ReasonTexts {
  std::string_view word;
  std::string_view sentence;
};

inline constexpr std::array<ReasonTexts, static_cast<std::size_t>(NotCountedReason::kReasonCount)>
    kReasonTexts{{
        {"given_up",
         "Given up before it connected: the line was busy, the session ended or another call "
         "began."},
        {"key_too_short", "Its phonebook number has fewer than 3 characters: it was not filed."},
        {"table_full", "Its table was full: the call was made but is not in the summary."},
        {"log_ended", "The usage log ended inside the record."},
        {"bad_cost_line", "Its cost line has no \"=\" after the elapsed time: it cannot be read."},
        {"scan_failed", "The scan failed inside the record."},
    }};

constexpr const ReasonTexts& TextsOf(NotCountedReason reason) {
  return kReasonTexts[static_cast<std::size_t>(reason)];
}

}  // namespace dialsum
