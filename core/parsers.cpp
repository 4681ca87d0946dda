/*
 * Reads the rest of a call's record line by line, up to its cost line, and adds the call to its
 * category's table. Each parser draws lines into CurrentLine, picks the key from them and stops on
 * the cost line, which RecordParsedCall then reads. A parser that meets the start of another call
 * returns kRedispatch with that line still in CurrentLine, so the caller must not read on first.
 * The text fields are shared between the parsers, so what is needed later has to be copied before
 * the next read.
 */
#include <cstdint>
#include <string>

#include "core/categories.h"
#include "core/dialsum.h"
#include "kit/basic_text.h"

namespace dialsum {

namespace {

// Columns count from 1, and Instr gives 0 for text not found.
constexpr std::int64_t kMessageColumn = 23;
constexpr std::int64_t kTimeColumn = 29;      // the elapsed time of a cost line
constexpr std::int64_t kDialTextColumn = 30;  // what a node call dials
constexpr std::int64_t kNameColumn = 33;      // the name of a phonebook line
constexpr std::int64_t kStationColumn = 34;   // the identification of a fax station
constexpr std::int64_t kNumberColumn = 36;    // the number of a voice or manual call
constexpr std::int64_t kFaxToColumn = 30;     // where the "to" of a fax's start is looked for
constexpr std::size_t kShortestKey = 3;

// Found anywhere in the message text.
bool Occurs(std::string_view line, std::string_view keyword) {
  return kit::Instr(kMessageColumn, line, keyword) > 0;
}

// The message text starts with it.
bool BeginsWith(std::string_view line, std::string_view keyword) {
  return kit::Mid(line, kMessageColumn, static_cast<std::int64_t>(keyword.size())) == keyword;
}

// count characters from column from; nothing when count is below 1.
std::string_view Span(std::string_view line, std::int64_t from, std::int64_t count) {
  return count > 0 ? kit::Mid(line, from, count) : std::string_view{};
}

int ToSmallInteger(double value) { return static_cast<int>(kit::RoundHalfEven(value)); }

}  // namespace

// CurrentLine must be the cost line. An "=" that is absent or stands before the time column throws
// before a field is changed.
void Dialsum::ParseCostLine() {
  const std::int64_t equals = kit::Instr(1, CurrentLine, "=");
  if (equals < kTimeColumn) {
    throw Failure(kOtherFailure, "cost line without \"=\" after its elapsed time");
  }
  AssignSqueezed(TimeText, Span(CurrentLine, kTimeColumn, equals - kTimeColumn));
  // The parts are taken by position: "0:12:34" gives 0 hours, 12 minutes from the third character
  // on and 34 seconds from the end.
  CallHours = ToSmallInteger(kit::Val(kit::Left(TimeText, 1)));
  CallSeconds = ToSmallInteger(kit::Val(kit::Right(TimeText, 2)));
  CallMinutes = ToSmallInteger(kit::Val(kit::Mid(TimeText, 3, 2)));

  // The five characters after "=" hold the currency, so with "=" in column 40 the amount starts in
  // column 46. A comma becomes a point for Val: "1,25" is read as 1.25.
  AmountText.assign(kit::Mid(CurrentLine, equals + 6));
  if (const auto comma = AmountText.find(','); comma != std::string::npos) AmountText[comma] = '.';
  CallCost = kit::Val(AmountText);

  // The first cost line that yields a label settles it for the later ones; two characters are
  // kept.
  if (CurrencyLabel.empty()) {
    AssignSqueezed(FieldText, kit::Mid(CurrentLine, equals + 1, 5));
    CurrencyLabel.assign(kit::Left(FieldText, 2));
  }
}

// The cost line is parsed first, so a bad one throws before the table is marked used or given a
// row. key may be a view of CallKey or NodeAddress, which ParseCostLine leaves alone, but not of
// FieldText, which it can overwrite. Without a row above 0 the call is not added, yet its record
// still counts as done.
Dialsum::ParseEnd Dialsum::RecordParsedCall(Category category, std::string_view key) {
  ParseCostLine();
  CallTable& table = Tables[category];
  table.used = true;
  const int row = FindOrAddEntry(table, key, TextsOf(category).tableFullLabel);
  if (row > 0) RecordCall(table, row, CallHours, CallMinutes, CallSeconds, CallCost);
  return ParseEnd::kDone;
}

// Repeated "Dialing" lines are read over until a line tells the kind of call. "Calling" goes back
// to the caller, and a line of no known kind gives the record up.
Dialsum::ParseEnd Dialsum::ParseDialledCall() {
  for (;;) {
    ReadNextLine();
    if (BeginsWith(CurrentLine, "End") || BeginsWith(CurrentLine, "Start")) {
      return ParseEnd::kGivenUp;
    }
    if (Occurs(CurrentLine, "Calling")) return ParseEnd::kRedispatch;
    if (Occurs(CurrentLine, "Dialing")) continue;
    if (Occurs(CurrentLine, "Voice call")) return ParseVoiceCall();
    if (BeginsWith(CurrentLine, "Manual")) return ParseManualCall();
    if (Occurs(CurrentLine, "Phonebook:")) break;
    return ParseEnd::kGivenUp;
  }

  // A BBS from the phonebook: "name, number".
  const std::int64_t comma = kit::Instr(kMessageColumn, CurrentLine, ",");
  AssignSqueezed(FieldText, kit::Mid(CurrentLine, comma + 1));
  // FieldText holds the number here. Under three characters the call is given up before its cost
  // line is looked for.
  if (FieldText.size() < kShortestKey) return ParseEnd::kGivenUp;
  if (comma > 0) {
    AssignSqueezed(CallKey, Span(CurrentLine, kNameColumn, comma - kNameColumn));
  } else {
    CallKey.clear();
  }
  // The name is cut at its first dash, so "Alpha-2" is filed as "Alpha". The cut goes through
  // FieldText so that AssignSqueezed does not read from the string it is filling.
  if (const std::int64_t dash = kit::Instr(1, CallKey, "-"); dash > 0) {
    FieldText.assign(kit::Left(CallKey, dash - 1));
    AssignSqueezed(CallKey, FieldText);
  }
  while (kit::Instr(1, CurrentLine, "Costs:") == 0) ReadNextLine();
  return RecordParsedCall(kBbs, CallKey);
}

// The number is on the current line and must be taken before the next read. The line after it is
// taken as the cost line without a search.
Dialsum::ParseEnd Dialsum::ParseVoiceCall() {
  AssignSqueezed(CallKey, kit::Mid(CurrentLine, kNumberColumn));
  ReadNextLine();
  return RecordParsedCall(kVoice, CallKey);
}

// Unlike a voice call, other lines may stand between the number and the cost line.
Dialsum::ParseEnd Dialsum::ParseManualCall() {
  AssignSqueezed(CallKey, kit::Mid(CurrentLine, kNumberColumn));
  while (!Occurs(CurrentLine, "Costs:")) ReadNextLine();
  return RecordParsedCall(kManual, CallKey);
}

// Each "Calling again" starts a new round with a new DialText. The wait begins after a line with
// "Costs " and a blank; the cost line that ends the record has "Costs:".
Dialsum::ParseEnd Dialsum::ParseNodeCall() {
  NodeWait wait;
  do {
    ReadNextLine();
    DialText.assign(kit::Mid(CurrentLine, kDialTextColumn));
    while (!Occurs(CurrentLine, "Costs ")) ReadNextLine();
    wait = AwaitConnection();
  } while (wait == NodeWait::kCallingAgain);
  if (wait == NodeWait::kGivenUp) return ParseEnd::kGivenUp;
  if (wait == NodeWait::kRedispatch) return ParseEnd::kRedispatch;

  // An EMSI handshake is followed by the node's address; a YooHoo session reads none and is
  // filed under the address the last handshake left.
  for (;;) {
    if (Occurs(CurrentLine, "Receiving EMSI handshake")) {
      ReadNextLine();
      NodeAddress.assign(kit::TrimRight(kit::Mid(CurrentLine, kMessageColumn)));
      break;
    }
    ReadNextLine();
    if (Occurs(CurrentLine, "Yoohoo")) break;
  }
  while (!Occurs(CurrentLine, "Costs:")) ReadNextLine();
  return RecordParsedCall(kNode, NodeAddress);
}

// Reads on until a line settles the attempt. "BUSY" is tested before "End" and "Start", so a line
// with both does not give the call up.
Dialsum::NodeWait Dialsum::AwaitConnection() {
  for (;;) {
    ReadNextLine();
    if (Occurs(CurrentLine, "Calling")) return NodeWait::kCallingAgain;
    if (Occurs(CurrentLine, "Connect speed :")) return NodeWait::kConnected;
    if (Occurs(CurrentLine, "BUSY")) continue;
    if (BeginsWith(CurrentLine, "End") || BeginsWith(CurrentLine, "Start")) {
      return NodeWait::kGivenUp;
    }
    // Dialling the same text again belongs to this call; a different text means another call has
    // begun, and its line is left in CurrentLine.
    if (Occurs(CurrentLine, "Dialing") && kit::Mid(CurrentLine, kDialTextColumn) != DialText) {
      return NodeWait::kRedispatch;
    }
  }
}

Dialsum::ParseEnd Dialsum::ParseFaxCall() {
  for (;;) {
    ReadNextLine();
    // Tags are compared at exactly seven characters, which is why the words are cut short and
    // "Costs: " includes its blank.
    const std::string_view tag = kit::Mid(CurrentLine, kMessageColumn, 7);
    if (tag == "StartSe") {
      const std::int64_t to = kit::Instr(kFaxToColumn, CurrentLine, "to");
      AssignSqueezed(FaxNumber, kit::Mid(CurrentLine, to + 2));
      // A leading "1601" is dropped: "16015551234" becomes "5551234".
      if (kit::Left(FaxNumber, 4) == "1601") {
        FieldText.assign(kit::Mid(FaxNumber, 5));
        AssignSqueezed(FaxNumber, FieldText);
      }
    } else if (tag == "FailSen") {
      continue;
    } else if (tag == "Station") {
      // The station's own identification is the key; below three characters the dialled number
      // takes its place.
      AssignSqueezed(CallKey, kit::Mid(CurrentLine, kStationColumn));
      if (CallKey.size() < kShortestKey) CallKey = FaxNumber;
    } else if (tag == "Costs: ") {
      if (CallKey.size() < kShortestKey) CallKey = FaxNumber;
      return RecordParsedCall(kFax, CallKey);
    } else if (tag == "End") {
      return ParseEnd::kGivenUp;
    } else if (const std::string_view message = kit::Mid(CurrentLine, kMessageColumn);
               kit::Val(message) > 0) {
      // A message that starts with a positive number continues the fax number: "555" followed by
      // "1234" gives "555 1234". Other lines are read over.
      FaxNumber += ' ';
      FaxNumber += message;
    }
  }
}

}  // namespace dialsum
