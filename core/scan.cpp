#include <cstdint>
#include <limits>
#include <new>
#include <string>

#include "core/dialsum.h"
#include "core/opening_keyword.h"
#include "kit/basic_text.h"
#include "kit/kit.h"

namespace dates {
void EnterDateWindow(int batchMode, std::string& startDate, std::string& endDate,
                     std::string_view firstDateField);
}

namespace dialsum {

namespace {

constexpr std::int64_t kMessageColumn = 23;
constexpr std::int64_t kDateFieldLength = 11;
constexpr int kProgressOpen = 1;
constexpr int kProgressUpdate = 2;
constexpr int kProgressClose = 3;

// The percent of the log read, rounded half to even, with the division done only when the
// figure can have changed.
class ProgressPercent {
 public:
  explicit ProgressPercent(std::int64_t total) : total_(total) {
    if (total_ <= 0) nextChange_ = std::numeric_limits<std::int64_t>::max();
  }

  int Of(std::int64_t done) {
    if (done >= nextChange_) Recompute(done);
    return percent_;
  }

 private:
  void Recompute(std::int64_t done) {
    const std::int64_t scaled = done * 100;
    std::int64_t percent = scaled / total_;
    const std::int64_t twiceRest = 2 * (scaled % total_);
    if (twiceRest > total_ || (twiceRest == total_ && percent % 2 != 0)) ++percent;
    percent_ = static_cast<int>(percent);
    // The figure first reaches percent + 1/2 here.
    nextChange_ = ((2 * percent + 1) * total_ + 199) / 200;
    if (nextChange_ <= done) nextChange_ = done + 1;
  }

  std::int64_t total_;
  std::int64_t nextChange_ = 0;
  int percent_ = 0;
};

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
    LastDate.assign(kit::Left(CurrentLine, kDateFieldLength));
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
  for (bool firstPass = true;; firstPass = false) {
    if (Log.AtEnd()) break;
    kit::ProgressBox(kProgressUpdate, title, whiteOnRed, progress.Of(CharsRead));
    if (!firstPass) {
      ReadNextLine();
      if (!IsDatedLine(CurrentLine)) continue;
      LastDate.assign(kit::Left(CurrentLine, kDateFieldLength));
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
    switch (FindOpeningKeyword(kit::Mid(CurrentLine, kMessageColumn))) {
      case OpeningKeyword::kDialing:
        end = ParseDialledCall();
        break;
      case OpeningKeyword::kCalling:
        end = ParseNodeCall();
        break;
      case OpeningKeyword::kFaxStarted:
        end = ParseFaxCall();
        break;
      case OpeningKeyword::kNone:
        end = ParseEnd::kGivenUp;
        break;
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

void Dialsum::ReadNextLine() {
  CurrentLine = Log.NextLine();
  CharsRead += static_cast<std::int64_t>(CurrentLine.size());
}

bool Dialsum::IsDatedLine(std::string_view line) {
  return static_cast<std::int64_t>(line.size()) >= kMessageColumn &&
         kit::Val(kit::Left(line, 2)) != 0.0;
}

std::string Dialsum::ProgressTitle() const {
  return "READING " + LogName + " --  PLEASE STAND BY ";
}

}  // namespace dialsum
