#include <algorithm>
#include <cmath>
#include <string>

#include "core/centred_column.h"
#include "core/dialsum.h"
#include "core/key_wait.h"
#include "kit/kit.h"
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

void Dialsum::CreateCallTables() {
  for (CallTable& table : Tables) {
    table.rows.assign(static_cast<std::size_t>(MaxEntries) + 1, CallEntry{});
    table.used = false;
  }
}

// A row is free while it has no entry number, so every key, the empty one included, claims a
// row of its own and no call is hidden or counted under another key.
int Dialsum::FindOrAddEntry(CallTable& table, std::string_view key, std::string_view label) {
  const int lastRow = std::min(MaxEntries, static_cast<int>(table.rows.size()) - 1);
  // Most keys differ from a row's in length or in their last character (numbers share their
  // beginnings): those are passed over before whole texts are compared.
  const char lastCharacter = key.empty() ? '\0' : key.back();
  for (int row = 1; row <= lastRow; ++row) {
    CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
    const std::string& rowKey = entry.key;
    // Only a row with an empty key can be free.
    if (rowKey.empty() && entry.entryNumber.empty()) {
      entry.key.assign(key);
      entry.entryNumber = std::to_string(row);
      return row;
    }
    if (rowKey.size() == key.size() && (key.empty() || rowKey.back() == lastCharacter) &&
        rowKey == key) {
      return row;
    }
  }
  ShowTableFull(key, label);
  return 0;
}

void Dialsum::RecordCall(CallTable& table, int row, int hours, int minutes, int seconds,
                         double cost) {
  CallEntry& entry = table.rows[static_cast<std::size_t>(row)];
  const double costSum = entry.cost + cost;
  if (!std::isfinite(costSum)) {
    throw Failure(kOtherFailure, "cost sum too large for the call to " + entry.key);
  }
  entry.calls += 1;
  entry.hours += hours;
  entry.minutes += minutes;
  entry.seconds += seconds;
  entry.cost = costSum;
}

void Dialsum::ShowTableFull(std::string_view key, std::string_view label) {
  const std::string firstLine = "Your Call to " + std::string(key) + " exceeded the maximum";
  const std::string secondLine = "Number of " + std::string(label) + " calls allowed (50)";
  const int whiteOnRed = kit::MakeAttr(kWhite, kRed);
  kit::OpenWindow(9, 8, 9, 64, whiteOnRed, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(11, CentredColumn(firstLine), firstLine, whiteOnRed);
  kit::FastPrint(13, CentredColumn(secondLine), secondLine, whiteOnRed);
  kit::FastPrint(15, 23, "and was not included in the summary", whiteOnRed);
  kit::MessageBar(kHitAnyKey);
  kit::CloseWindow(2);
}

void Dialsum::ResetAnalysis() {
  for (CallTable& table : Tables) {
    for (CallEntry& entry : table.rows) entry = CallEntry{};
    table.used = false;
  }
  LogProcessed = 0;
  WindowOn = 0;
  CurrencyLabel.clear();
  ReportSettled = 0;
  ReportOpen = 0;
}

}  // namespace dialsum
