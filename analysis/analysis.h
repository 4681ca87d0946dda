// What the scan of a usage log found: the five call tables, the date window it read, the
// currency of its cost lines and the records it did not count. A value: it draws nothing and
// knows no screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/categories.h"
#include "analysis/key_index.h"
#include "analysis/not_counted.h"

namespace dialsum {

struct CallEntry {
  std::string key;
  std::string entryNumber;  // the row's number as decimal text once claimed; empty while free
  std::int64_t calls = 0;
  std::int64_t hours = 0;  // time parts are summed separately and carried only when printed
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  double cost = 0.0;
};

struct CallTable {
  std::vector<CallEntry> rows;  // rows 0 .. MaxEntries; row 0 holds the category total
  bool used = false;            // a call of this category reached its recording step
  KeyIndex index;               // the rows of the keys, kept by FindOrAddEntry
};

struct Analysis {
  int MaxEntries = 50;
  std::array<CallTable, kCategoryCount> Tables;

  // The date window: as given until the scan puts it into the date-field form of the log.
  std::string StartDate;
  std::string EndDate;
  int WantWindow = 0;  // the next scan applies a window
  int WindowOn = 0;    // the last scan applied one

  int LogProcessed = 0;
  std::int64_t LogSize = 0;
  std::string LastDate;  // the date field of the last dated line the scan read
  std::string CurrencyLabel;
  NotCountedRecords NotCounted;
};

}  // namespace dialsum
