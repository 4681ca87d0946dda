// The summary's figures as the exports write them: one entry per table row in the order the
// summary shows them, every time in seconds and every cost rounded as the report rounds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace dialsum {

struct EntryFigures {
  std::string key;  // as the log gives it, in code page 437
  std::int64_t calls = 0;
  std::int64_t seconds = 0;
  std::string cost;  // "12.34"
  std::string costPerCall;
};

struct CategoryFigures {
  Category category = kBbs;
  std::int64_t calls = 0;
  std::int64_t seconds = 0;
  std::string cost;
  std::vector<EntryFigures> entries;
};

struct SummaryFigures {
  std::vector<CategoryFigures> categories;  // the used ones, in summary order
  std::int64_t calls = 0;
  std::int64_t seconds = 0;
  std::string cost;
};

// The tables must have been summarised.
SummaryFigures SummaryFiguresOf(const Analysis& analysis);

}  // namespace dialsum
