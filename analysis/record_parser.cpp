#include "analysis/record_parser.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "analysis/block_marks.h"
#include "analysis/categories.h"
#include "analysis/cost_line_numbers.h"
#include "analysis/dated_line.h"
#include "analysis/failure.h"
#include "analysis/keyword_set.h"
#include "analysis/squeeze_spaces.h"
#include "text/basic_text.h"

namespace dialsum {

namespace {

constexpr std::int64_t kTimeColumn = 29;      // the elapsed time of a cost line
constexpr std::int64_t kDialTextColumn = 30;  // what a node call dials
constexpr std::int64_t kNameColumn = 33;      // the name of a phonebook line
constexpr std::int64_t kStationColumn = 34;   // the identification of a fax station
constexpr std::int64_t kNumberColumn = 36;    // the number of a voice or manual call
constexpr std::int64_t kFaxToColumn = 30;     // where the "to" of a fax's start is looked for
constexpr std::size_t kShortestKey = 3;

// The keywords that open a record; "Dialing" wins over "Calling", which wins over "Fax started".
enum OpeningWord : unsigned { kDialing = 1, kCalling = 2, kFaxStarted = 4 };
using OpeningWords = KeywordSet<"Dialing", "Calling", "Fax started">;

// The keywords each step of a record looks for; a keyword occurs in a line when it is found in
// the message text.
using DialledLineWords = KeywordSet<"Calling", "Dialing", "Voice call", "Phonebook:">;
enum DialledLineWord : unsigned {
  kDialledCalling = 1,
  kDialledDialing = 2,
  kVoiceCall = 4,
  kPhonebook = 8
};
using WaitingLineWords = KeywordSet<"Calling", "Connect speed :", "BUSY", "Dialing">;
enum WaitingLineWord : unsigned {
  kWaitingCalling = 1,
  kConnectSpeed = 2,
  kBusy = 4,
  kWaitingDialing = 8
};
using ConnectedLineWords = KeywordSet<"Receiving EMSI handshake", "Yoohoo">;
enum ConnectedLineWord : unsigned { kEmsi = 1, kYoohoo = 2 };
// The reader marks where these may begin.
constexpr std::string_view kCostWord = "Costs:";
constexpr std::string_view kTariffWord = "Costs ";
static_assert(kCostWord.starts_with(kMarkedPair) && kTariffWord.starts_with(kMarkedPair));

template <class Words>
unsigned WordsIn(std::string_view line) {
  return Words::FindIn(MessageText(line));
}

// A dialled call or a node call's wait ends at the end or start of a session.
bool EndsTheWait(std::string_view message) {
  return message.starts_with("End") || message.starts_with("Start");
}

// count characters from column from; nothing when count is below 1.
std::string_view Span(std::string_view line, std::int64_t from, std::int64_t count) {
  return count > 0 ? basic::Mid(line, from, count) : std::string_view{};
}

// Two characters at most are read, so the value fits; a whole value needs no rounding.
int ToSmallInteger(double value) {
  const int whole = static_cast<int>(value);
  return whole == value ? whole : static_cast<int>(basic::RoundHalfEven(value));
}

}  // namespace

void RecordParser::ParseRecords() {
  ParseEnd end = ParseEnd::kGivenUp;
  try {
    do {
      recordLine_ = log_.LinesRead();
      CallKey.clear();
      const unsigned words = OpeningWords::FindIn(MessageText(CurrentLine));
      if (words & kDialing) {
        end = ParseDialledCall();
      } else if (words & kCalling) {
        end = ParseNodeCall();
      } else if (words & kFaxStarted) {
        end = ParseFaxCall();
      } else {
        end = ParseEnd::kGivenUp;
      }
    } while (end == ParseEnd::kRedispatch);
  } catch (const Failure& failure) {
    // Only a parser fails here, inside the record it opened.
    NoteFailure(failure);
    throw;
  }
  recordLine_ = 0;
}

void RecordParser::ParseCostLine() {
  const std::int64_t equals = basic::Instr(1, CurrentLine, "=");
  if (equals < kTimeColumn) {
    failureReason_ = NotCountedReason::kBadCostLine;
    throw Failure(kOtherFailure, "cost line without \"=\" after its elapsed time");
  }
  const std::string_view timeField = Span(CurrentLine, kTimeColumn, equals - kTimeColumn);
  if (const std::optional<ClockTime> clock = ReadClockTime(timeField)) {
    CallHours = clock->hours;
    CallMinutes = clock->minutes;
    CallSeconds = clock->seconds;
  } else {
    const std::string_view time = Squeezed(timeField);
    CallHours = ToSmallInteger(basic::Val(basic::Left(time, 1)));
    CallSeconds = ToSmallInteger(basic::Val(basic::Right(time, 2)));
    CallMinutes = ToSmallInteger(basic::Val(basic::Mid(time, 3, 2)));
  }

  // The amount may have a decimal comma: its first comma is read as the point.
  const std::string_view amount = basic::Mid(CurrentLine, equals + 6);
  if (const std::optional<double> cost = ReadAmount(amount)) {
    CallCost = *cost;
  } else if (const auto comma = amount.find(','); comma != std::string_view::npos) {
    AmountText.assign(amount);
    AmountText[comma] = '.';
    CallCost = basic::Val(AmountText);
  } else {
    CallCost = basic::Val(amount);
  }

  CurrencyField = basic::Mid(CurrentLine, equals + 1, 5);
}

std::string_view RecordParser::Squeezed(std::string_view text) {
  const std::string_view trimmed = basic::Trim(text);
  if (!HasBlankRun(trimmed)) return trimmed;
  AssignSqueezed(SqueezeRoom, trimmed);
  return SqueezeRoom;
}

RecordParser::ParseEnd RecordParser::RecordParsedCall(Category category, std::string_view key) {
  recordCategory_ = category;
  keyKnown_ = true;
  ParseCostLine();
  sink_.FileCall(
      {Opening(), category, key, CallHours, CallMinutes, CallSeconds, CallCost, CurrencyField});
  return ParseEnd::kDone;
}

void RecordParser::NoteFailure(const Failure& failure) {
  NoteNotCounted(failure.Code() == kPastEndOfFile ? NotCountedReason::kLogEnded : failureReason_,
                 true);
  failureReason_ = NotCountedReason::kScanFailed;
}

void RecordParser::OpenRecord(std::optional<Category> category) {
  openingLine_ = log_.LinesRead();
  // An opening line is a dated line, longer than its head: the copy is of a fixed length.
  if (CurrentLine.size() >= kOpeningHeadLength) {
    std::memcpy(openingHead_.data(), CurrentLine.data(), kOpeningHeadLength);
    openingHeadSize_ = kOpeningHeadLength;
  } else {
    openingHeadSize_ = CurrentLine.size();
    std::memcpy(openingHead_.data(), CurrentLine.data(), openingHeadSize_);
  }
  recordCategory_ = category;
  keyKnown_ = false;
}

RecordOpening RecordParser::Opening() const {
  return {openingLine_, std::string_view(openingHead_.data(), openingHeadSize_), recordCategory_};
}

void RecordParser::NoteNotCounted(NotCountedReason reason, bool listAlways) {
  sink_.NoteNotCounted({Opening(), KnownKey(), reason, listAlways});
}

RecordParser::ParseEnd RecordParser::GiveUp(NotCountedReason reason) {
  NoteNotCounted(reason);
  return ParseEnd::kGivenUp;
}

std::optional<std::string_view> RecordParser::KnownKey() {
  if (!keyKnown_ || !recordCategory_) return std::nullopt;
  switch (*recordCategory_) {
    case kNode:
      return NodeAddress;
    case kFax:
      return CallKey.size() < kShortestKey ? std::string_view(FaxNumberInUse()) : CallKey;
    default:
      return CallKey;
  }
}

const std::string& RecordParser::FaxNumberInUse() {
  if (FaxNumber.starts_with(kNotYetRead)) sink_.EarlierFaxNumberNeeded();
  return FaxNumber;
}

RecordParser::ParseEnd RecordParser::ParseDialledCall() {
  OpenRecord(std::nullopt);
  for (;;) {
    ReadNextLine();
    const std::string_view message = MessageText(CurrentLine);
    if (EndsTheWait(message)) return GiveUp(NotCountedReason::kGivenUp);
    const unsigned words = DialledLineWords::FindIn(message);
    if (words & kDialledCalling) {
      NoteNotCounted(NotCountedReason::kGivenUp);
      return ParseEnd::kRedispatch;
    }
    if (words & kDialledDialing) continue;
    if (words & kVoiceCall) return ParseVoiceCall();
    if (message.starts_with("Manual")) return ParseManualCall();
    if (words & kPhonebook) break;
    return GiveUp(NotCountedReason::kGivenUp);
  }

  // A BBS from the phonebook: "name, number".
  recordCategory_ = kBbs;
  const std::int64_t comma = basic::Instr(kMessageColumn, CurrentLine, ",");
  std::string_view name;
  if (comma > 0) name = Squeezed(Span(CurrentLine, kNameColumn, comma - kNameColumn));
  // What stands before a dash of a squeezed name has no run of blanks left to shrink.
  if (const auto dash = name.find('-'); dash != std::string_view::npos) {
    name = basic::Trim(name.substr(0, dash));
  }
  CallKey.assign(name);
  keyKnown_ = true;
  // Squeezing keeps a text's two ends and something between them: only a short text squeezes
  // to fewer characters than the key needs.
  if (basic::Trim(basic::Mid(CurrentLine, comma + 1)).size() < kShortestKey) {
    return GiveUp(NotCountedReason::kKeyTooShort);
  }
  while (!log_.HoldsMarkedWord(CurrentLine, kCostWord)) ReadNextLine();
  return RecordParsedCall(kBbs, CallKey);
}

RecordParser::ParseEnd RecordParser::ParseVoiceCall() {
  CallKey.assign(Squeezed(basic::Mid(CurrentLine, kNumberColumn)));
  recordCategory_ = kVoice;
  keyKnown_ = true;
  ReadNextLine();
  return RecordParsedCall(kVoice, CallKey);
}

RecordParser::ParseEnd RecordParser::ParseManualCall() {
  CallKey.assign(Squeezed(basic::Mid(CurrentLine, kNumberColumn)));
  recordCategory_ = kManual;
  keyKnown_ = true;
  while (!log_.HoldsMarkedWord(MessageText(CurrentLine), kCostWord)) ReadNextLine();
  return RecordParsedCall(kManual, CallKey);
}

RecordParser::ParseEnd RecordParser::ParseNodeCall() {
  NodeWait wait;
  // A node called again while waiting gives up the call before and opens its own.
  for (OpenRecord(kNode);; OpenRecord(kNode)) {
    ReadNextLine();
    DialText.assign(basic::Mid(CurrentLine, kDialTextColumn));
    while (!log_.HoldsMarkedWord(MessageText(CurrentLine), kTariffWord)) ReadNextLine();
    wait = AwaitConnection();
    if (wait != NodeWait::kCallingAgain) break;
    NoteNotCounted(NotCountedReason::kGivenUp);
  }
  if (wait == NodeWait::kGivenUp) return GiveUp(NotCountedReason::kGivenUp);
  if (wait == NodeWait::kRedispatch) {
    NoteNotCounted(NotCountedReason::kGivenUp);
    return ParseEnd::kRedispatch;
  }

  // An EMSI handshake is followed by the node's address; a YooHoo session reads none and is
  // filed under the address the last handshake left.
  for (unsigned words = WordsIn<ConnectedLineWords>(CurrentLine);;) {
    if (words & kEmsi) {
      ReadNextLine();
      NodeAddress.assign(basic::TrimRight(MessageText(CurrentLine)));
      break;
    }
    ReadNextLine();
    words = WordsIn<ConnectedLineWords>(CurrentLine);
    if (words & kYoohoo) break;
  }
  keyKnown_ = true;
  while (!log_.HoldsMarkedWord(MessageText(CurrentLine), kCostWord)) ReadNextLine();
  return RecordParsedCall(kNode, NodeAddress);
}

RecordParser::NodeWait RecordParser::AwaitConnection() {
  for (;;) {
    ReadNextLine();
    const std::string_view message = MessageText(CurrentLine);
    const unsigned words = WaitingLineWords::FindIn(message);
    if (words & kWaitingCalling) return NodeWait::kCallingAgain;
    if (words & kConnectSpeed) return NodeWait::kConnected;
    if (words & kBusy) continue;
    if (EndsTheWait(message)) return NodeWait::kGivenUp;
    if ((words & kWaitingDialing) && basic::Mid(CurrentLine, kDialTextColumn) != DialText) {
      return NodeWait::kRedispatch;
    }
  }
}

RecordParser::ParseEnd RecordParser::ParseFaxCall() {
  OpenRecord(kFax);
  for (;;) {
    ReadNextLine();
    const std::string_view tag = basic::Mid(CurrentLine, kMessageColumn, 7);
    if (tag == "StartSe") {
      const std::int64_t to = basic::Instr(kFaxToColumn, CurrentLine, "to");
      FaxNumber.assign(Squeezed(basic::Mid(CurrentLine, to + 2)));
      if (basic::Left(FaxNumber, 4) == "1601") {
        FieldText.assign(basic::Mid(FaxNumber, 5));
        AssignSqueezed(FaxNumber, FieldText);
      }
      keyKnown_ = true;
    } else if (tag == "FailSen") {
      continue;
    } else if (tag == "Station") {
      CallKey.assign(Squeezed(basic::Mid(CurrentLine, kStationColumn)));
      if (CallKey.size() < kShortestKey) CallKey = FaxNumberInUse();
      keyKnown_ = true;
    } else if (tag == "Costs: ") {
      if (CallKey.size() < kShortestKey) CallKey = FaxNumberInUse();
      return RecordParsedCall(kFax, CallKey);
    } else if (tag == "End") {
      return GiveUp(NotCountedReason::kGivenUp);
    } else if (const std::string_view message = MessageText(CurrentLine); basic::Val(message) > 0) {
      FaxNumber += ' ';
      FaxNumber += message;
    }
  }
}

}  // namespace dialsum
