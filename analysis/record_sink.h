// Where the record parsers hand what they find: each call they file and each record they do not
// count. A scan hands both straight on to the analysis (AnalysisSink); a part of the log read on
// a thread of its own keeps them, to be handed on in the order of the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/categories.h"
#include "analysis/not_counted.h"

namespace dialsum {

// How much of a record's opening line is kept for the audit: its date and time columns.
inline constexpr std::size_t kOpeningHeadLength = 20;

// The line that opened a record; the views last as long as the call they are handed to.
struct RecordOpening {
  std::int64_t line = 0;  // 1-based, counted from where the reader began
  std::string_view head;  // the opening line's first characters, its date and time among them
  std::optional<Category> category;
};

struct FoundCall {
  RecordOpening opening;
  Category category = kBbs;
  std::string_view key;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  double cost = 0.0;
  std::string_view currencyField;  // the cost line's characters after its "=", where the
                                   // currency stands
};

struct SkippedRecord {
  RecordOpening opening;
  std::optional<std::string_view> key;
  NotCountedReason reason = NotCountedReason::kGivenUp;
  bool listAlways = false;  // the failure that ends a scan is listed whatever the list holds
};

class RecordSink {
 public:
  virtual ~RecordSink() = default;
  virtual void FileCall(const FoundCall& call) = 0;
  virtual void NoteNotCounted(const SkippedRecord& record) = 0;
  // A fax record needs the fax number that the lines before the reader's start left, and the
  // reader was not given it; only a part of the log read on its own thread starts so.
  virtual void EarlierFaxNumberNeeded() {}
};

}  // namespace dialsum
