/*
 * Builds the listing as one string: a line for each listed record, a note of how many were left
 * out, then the counts by reason and their total. The column widths are fixed in RecordLine and
 * CountLine, which pad through the two alignment helpers.
 */
#include "report/audit_listing.h"

#include <cstddef>

#include "report/export_texts.h"
#include "text/cp437.h"

namespace dialsum {
namespace {

// Width counts bytes, so text with longer UTF-8 characters would be padded too little. Text over
// the width is kept whole and pushes the rest of the line to the right.
std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string LeftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string RecordLine(const NotCountedRecord& record) {
  const ReasonTexts& reason = TextsOf(record.reason);
  const std::string category =
      record.category ? std::string(CategoryWordOf(*record.category)) : "-";
  // The quotes tell an empty key, shown as "", from a missing one, shown as a bare dash.
  const std::string key = record.key ? '"' + cp437::GlyphsToUtf8(*record.key) + '"' : "-";
  // Aligned by the log's own characters, one byte each, before they become glyphs.
  return RightAligned(std::to_string(record.line), 8) + "  " +
         cp437::GlyphsToUtf8(RightAligned(record.date, 11)) + " " +
         cp437::GlyphsToUtf8(LeftAligned(record.time, 8)) + "  " +
         LeftAligned(std::string(reason.word), 13) + "  " + LeftAligned(category, 6) + "  " + key +
         "  " + std::string(reason.sentence) + "\n";
}

std::string CountLine(std::string_view word, std::int64_t count) {
  return LeftAligned(std::string(word), 14) + RightAligned(std::to_string(count), 8) + "\n";
}

}  // namespace

std::string AuditListing(const Analysis& analysis) {
  const NotCountedRecords& records = analysis.NotCounted;
  std::string listing;
  for (const NotCountedRecord& record : records.listed) listing += RecordLine(record);
  if (records.Dropped() > 0) {
    listing += std::to_string(records.Dropped()) + " more not listed\n";
  }
  listing += "\n";
  // The index serves as the reason's number too, so kReasonTexts has to keep the order of
  // NotCountedReason.
  for (std::size_t reason = 0; reason < kReasonTexts.size(); ++reason) {
    listing += CountLine(kReasonTexts[reason].word,
                         records.CountOf(static_cast<NotCountedReason>(reason)));
  }
  listing += CountLine("total", records.Total());
  return listing;
}

}  // namespace dialsum
