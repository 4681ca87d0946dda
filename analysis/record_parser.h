// The record parsers: from the line that opens a call record they read on through its lines,
// decide the category and the key, read the cost line and file the call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/analysis.h"
#include "analysis/failure.h"
#include "analysis/scan_events.h"
#include "analysis/usage_log_reader.h"

namespace dialsum {

class RecordParser {
 public:
  RecordParser(UsageLogReader& log, Analysis& analysis, ScanEvents& events)
      : log_(log), analysis_(analysis), events_(events) {}

  // The next line of the log into CurrentLine.
  void ReadNextLine() { CurrentLine = log_.NextLine(); }

  enum class ParseEnd { kDone, kGivenUp, kRedispatch };
  // Each starts on the line in hand, the one that opened the record, and ends with the line
  // that ended it in hand.
  ParseEnd ParseDialledCall();
  ParseEnd ParseVoiceCall();
  ParseEnd ParseManualCall();
  ParseEnd ParseNodeCall();
  ParseEnd ParseFaxCall();
  // Reads the call's time and cost from the line in hand, and the currency once per reset.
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
  // kept from record to record for the whole run.
  std::string NodeAddress;
  std::string FaxNumber;
  int CallHours = 0;
  int CallMinutes = 0;
  int CallSeconds = 0;
  double CallCost = 0.0;

 private:
  // What ended a node call's wait for the connection.
  enum class NodeWait { kConnected, kCallingAgain, kGivenUp, kRedispatch };
  NodeWait AwaitConnection();
  // The line in hand opens a record; its category, when the opening tells it.
  void OpenRecord(std::optional<Category> category);
  void NoteNotCounted(NotCountedReason reason, bool listAlways = false);
  ParseEnd GiveUp(NotCountedReason reason);
  // The key the record in hand is filed under, once the parser has read it.
  std::optional<std::string> KnownKey() const;
  // SqueezeSpaces of a text, as a view: into the text itself when no run of blanks stands
  // inside it, else into SqueezeRoom.
  std::string_view Squeezed(std::string_view text);

  UsageLogReader& log_;
  Analysis& analysis_;
  ScanEvents& events_;
  // What the audit needs of the record in hand, should it not be counted: the opening line's
  // number and its date and time columns, kept as the line itself is soon read over.
  static constexpr std::size_t kOpeningHeadLength = 20;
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
