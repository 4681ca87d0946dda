// The record parsers: from the line that opens a call record they read on through its lines,
// decide the category and the key, read the cost line and file the call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/categories.h"
#include "analysis/failure.h"
#include "analysis/record_sink.h"
#include "analysis/usage_log_reader.h"

namespace dialsum {

class RecordParser {
 public:
  RecordParser(UsageLogReader& log, RecordSink& sink) : log_(log), sink_(sink) {}

  // The next line of the log into CurrentLine.
  void ReadNextLine() { CurrentLine = log_.NextLine(); }

  enum class ParseEnd { kDone, kGivenUp, kRedispatch };
  // Hands the line in hand to its parser, and each line a parser stops at to the next one; a
  // failure inside a record is noted as its last record not counted and leaves as it came.
  void ParseRecords();
  // The line that opened the record a parser has in hand, 0 when none: where a failure that
  // ends the scan inside a record began.
  std::int64_t RecordLine() const { return recordLine_; }
  // Each starts on the line in hand, the one that opened the record, and ends with the line
  // that ended it in hand.
  ParseEnd ParseDialledCall();
  ParseEnd ParseVoiceCall();
  ParseEnd ParseManualCall();
  ParseEnd ParseNodeCall();
  ParseEnd ParseFaxCall();
  // Reads the call's time, cost and currency field from the line in hand.
  void ParseCostLine();
  // The recording step common to every parser.
  ParseEnd RecordParsedCall(Category category, std::string_view key);
  // A failure ended the record in hand: it is the last record not counted.
  void NoteFailure(const Failure& failure);

  // The line in hand, shared with the scan: a view into the reader's block.
  std::string_view CurrentLine;
  // The key of the record being parsed; the scan empties it before each dispatch.
  std::string CallKey;
  // The address read after the last EMSI handshake, and the number of the last fax sent:
  // kept from record to record for the whole run. A reader that starts inside the log has not
  // read them: it holds kNotYetRead in their place until it reads its own.
  std::string NodeAddress;
  std::string FaxNumber;
  static constexpr std::string_view kNotYetRead = "\n";  // a line end, which no line holds
  int CallHours = 0;
  int CallMinutes = 0;
  int CallSeconds = 0;
  double CallCost = 0.0;
  std::string_view CurrencyField;  // a view into the cost line

 private:
  // What ended a node call's wait for the connection.
  enum class NodeWait { kConnected, kCallingAgain, kGivenUp, kRedispatch };
  NodeWait AwaitConnection();
  // The line in hand opens a record; its category, when the opening tells it.
  void OpenRecord(std::optional<Category> category);
  void NoteNotCounted(NotCountedReason reason, bool listAlways = false);
  ParseEnd GiveUp(NotCountedReason reason);
  // The key the record in hand is filed under, once the parser has read it.
  std::optional<std::string_view> KnownKey();
  // The fax number, which a fax without a number of its own is filed under.
  const std::string& FaxNumberInUse();
  // SqueezeSpaces of a text, as a view: into the text itself when no run of blanks stands
  // inside it, else into SqueezeRoom.
  std::string_view Squeezed(std::string_view text);

  RecordOpening Opening() const;

  UsageLogReader& log_;
  RecordSink& sink_;
  std::int64_t recordLine_ = 0;
  // What the audit needs of the record in hand, should it not be counted: the opening line's
  // number and its date and time columns, kept as the line itself is soon read over.
  std::int64_t openingLine_ = 0;
  std::array<char, kOpeningHeadLength> openingHead_{};
  std::size_t openingHeadSize_ = 0;
  std::optional<Category> recordCategory_;
  bool keyKnown_ = false;
  // What a failure other than the end of the log means for the record in hand.
  NotCountedReason failureReason_ = NotCountedReason::kScanFailed;

  // Room for the texts a record is read into, kept from record to record.
  std::string DialText;
  std::string SqueezeRoom;
  std::string AmountText;
  std::string FieldText;
};

}  // namespace dialsum
