// The record parsers: from the line that opens a call record they read on through its lines,
// decide the category and the key, read the cost line and file the call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analysis/analysis.h"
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
  ParseEnd GiveUp(NotCountedReason reason);
  // SqueezeSpaces of a text, as a view: into the text itself when no run of blanks stands
  // inside it, else into SqueezeRoom.
  std::string_view Squeezed(std::string_view text);

  UsageLogReader& log_;
  Analysis& analysis_;
  ScanEvents& events_;
  std::int64_t openingLine_ = 0;  // the line that opened the record in hand

  // Room for the texts a record is read into, kept from record to record.
  std::string DialText;
  std::string SqueezeRoom;
  std::string AmountText;
  std::string FieldText;
};

}  // namespace dialsum
