#include <cstdint>
#include <new>
#include <string>

#include "core/dialsum.h"
#include "core/keyword_set.h"
#include "core/progress_percent.h"
#include "dates/date_window.h"
#include "kit/kit.h"
#include "text/basic_text.h"

namespace dialsum {

namespace {

constexpr std::int64_t kMessageColumn = 23;
constexpr std::int64_t kDateFieldLength = 11;
constexpr int kProgressOpen = 1;
constexpr int kProgressUpdate = 2;
constexpr int kProgressClose = 3;

// The keywords that open a record; "Dialing" wins over "Calling", which wins over "Fax started".
enum OpeningWord : unsigned { kDialing = 1, kCalling = 2, kFaxStarted = 4 };
using OpeningWords = KeywordSet<"Dialing", "Calling", "Fax started">;

// Runs one step of a cost summary with its failures handled; true when the step ran to its end.
template <typename Step>
bool RunHandlingFailures(Dialsum& program, Step step) {
  try {
    step();
    return true;
  } catch (const Failure& failure) {
    program.HandleFailure(failure);
  } catch (const std::bad_alloc&) {
    program.HandleFailure(Failure(kOutOfMemory, "out of memory"));
  }
  return false;
}

}  // namespace

void Dialsum::ScanUsageLog() {
  if (!BatchMode) {
    WantWindow = kit::YesNoBox(0, 12, "Use Date Range For Report", kit::MakeAttr(kWhite, kMagenta),
                               kit::MouseReset());
  }
  if (LogProcessed && WantWindow) ResetAnalysis();
  if (!LogProcessed) RunHandlingFailures(*this, [this] { ReadUsageLog(); });
  // A summary that fails and is continued from is shown again.
  while (!RunHandlingFailures(*this, [this] { ShowSummary(); })) {
  }
}

void Dialsum::ReadUsageLog() {
  LogSize = kit::FileSize(LogName);
  CharsRead = 0;
  Log.Open(kit::HostPath(LogName));

  // The first line of the window.
  for (;;) {
    ReadNextLine();
    if (!IsDatedLine(CurrentLine)) continue;
    kit::CloseWindow(2);
    kit::CloseWindow(2);
    LastDate.assign(basic::Left(CurrentLine, kDateFieldLength));
    if (StartDate.size() < 2 || (!WantWindow && !WindowOn)) StartDate = LastDate;
    if (WantWindow) {
      dates::EnterDateWindow(BatchMode, StartDate, EndDate, LastDate);
      WindowOn = -1;
    }
    WantWindow = 0;
    if (!WindowOn || LastDate == StartDate) break;
  }

  const std::string title = ProgressTitle();
  const int whiteOnRed = kit::MakeAttr(kWhite, kRed);
  kit::ClearScreen();
  kit::ProgressBox(kProgressOpen, title, whiteOnRed, 0);
  ProgressPercent progress(LogSize);
  int percentShown = 0;
  for (bool firstPass = true;; firstPass = false) {
    if (Log.AtEnd()) break;
    // The box changes only with the percent.
    if (const int percent = progress.Of(CharsRead); percent != percentShown) {
      kit::ProgressBox(kProgressUpdate, title, whiteOnRed, percent);
      percentShown = percent;
    }
    if (!firstPass) {
      ReadNextLine();
      if (!IsDatedLine(CurrentLine)) continue;
      LastDate.assign(basic::Left(CurrentLine, kDateFieldLength));
      if (WindowOn && LastDate == EndDate) break;
    }
    DispatchRecords();
  }
  FinishScan();
}

void Dialsum::DispatchRecords() {
  ParseEnd end = ParseEnd::kGivenUp;
  do {
    CallKey.clear();
    const unsigned words = OpeningWords::FindIn(basic::Mid(CurrentLine, kMessageColumn));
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
}

void Dialsum::FinishScan(int firstStep) {
  if (firstStep <= 1 && !WindowOn) EndDate = LastDate;
  kit::ProgressBox(kProgressClose, ProgressTitle(), kit::MakeAttr(kWhite, kRed), 100);
  Log.Close();
  if (Report.IsOpen()) Report.Close();
  LogProcessed = -1;
}

bool Dialsum::IsDatedLine(std::string_view line) {
  if (static_cast<std::int64_t>(line.size()) < kMessageColumn) return false;
  // A day written as a blank or a digit and a digit, as every dated line has it, is read here;
  // anything else as a number is read.
  const char tens = line[0];
  const char units = line[1];
  if (units >= '0' && units <= '9' && (tens == ' ' || (tens >= '0' && tens <= '9'))) {
    return tens > '0' || units > '0';
  }
  return basic::Val(basic::Left(line, 2)) != 0.0;
}

std::string Dialsum::ProgressTitle() const {
  return "READING " + LogName + " --  PLEASE STAND BY ";
}

}  // namespace dialsum
