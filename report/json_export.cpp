#include "report/json_export.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "analysis/calendar_date.h"
#include "report/export_texts.h"
#include "report/summary_figures.h"
#include "text/cp437.h"

namespace dialsum {
namespace {

using Json = nlohmann::ordered_json;

// A cost as the report rounded it, as a number.
double Number(const std::string& decimal) {
  double value = 0.0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  return value;
}

// YYYY-MM-DD, or null for a date that is no day of the calendar.
Json IsoDate(std::string_view dateField) {
  const std::optional<CalendarDate> date = ReadDateField(dateField);
  if (!date) return nullptr;
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
  return text;
}

Json EntryJson(const EntryFigures& entry) {
  return {{"name", cp437::ToUtf8(entry.key)},
          {"calls", entry.calls},
          {"seconds", entry.seconds},
          {"cost", Number(entry.cost)},
          {"cost_per_call", Number(entry.costPerCall)}};
}

Json CategoryJson(const CategoryFigures& category) {
  Json entries = Json::array();
  for (const EntryFigures& entry : category.entries) entries.push_back(EntryJson(entry));
  return {{"category", CategoryWordOf(category.category)},
          {"calls", category.calls},
          {"seconds", category.seconds},
          {"cost", Number(category.cost)},
          {"entries", std::move(entries)}};
}

Json NotCountedJson(const NotCountedRecord& record) {
  return {{"line", record.line},
          {"date", cp437::ToUtf8(record.date)},
          {"time", cp437::ToUtf8(record.time)},
          {"category", record.category ? Json(CategoryWordOf(*record.category)) : Json(nullptr)},
          {"name", record.key ? Json(cp437::ToUtf8(*record.key)) : Json(nullptr)},
          {"reason", TextsOf(record.reason).word}};
}

}  // namespace

std::string SummaryJson(const Analysis& analysis, std::string_view logName) {
  const SummaryFigures summary = SummaryFiguresOf(analysis);
  Json categories = Json::array();
  for (const CategoryFigures& category : summary.categories) {
    categories.push_back(CategoryJson(category));
  }
  Json notCounted = Json::array();
  for (const NotCountedRecord& record : analysis.NotCounted.listed) {
    notCounted.push_back(NotCountedJson(record));
  }
  const Json object{
      {"log", logName},
      {"period", {{"start", IsoDate(analysis.StartDate)}, {"end", IsoDate(analysis.EndDate)}}},
      {"currency", cp437::ToUtf8(analysis.CurrencyLabel)},
      {"categories", std::move(categories)},
      {"calls", summary.calls},
      {"seconds", summary.seconds},
      {"cost", Number(summary.cost)},
      {"not_counted", std::move(notCounted)},
      {"not_counted_unlisted", analysis.NotCounted.Dropped()}};
  // The log name is the command line's, in the system's own encoding.
  std::string text = object.dump(2, ' ', false, Json::error_handler_t::replace);
  // The library escapes the control bytes below the blank; DEL, the last one, is escaped here.
  // Outside a string every byte is a printable one, so each DEL stands in a text.
  for (std::size_t at = text.find('\x7f'); at != std::string::npos; at = text.find('\x7f', at)) {
    text.replace(at, 1, "\\u007f");
  }
  return text + "\n";
}

}  // namespace dialsum
