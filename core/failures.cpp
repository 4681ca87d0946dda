/*
 * Brings a failed run to its end, either through the summary after all or by throwing ExitRequest.
 * HandleFailure chooses the way: a batch run writes the failure to the report file and ends, while
 * an interactive one asks whether to go on. The report routines leave ExitStatus and ReportOpen
 * behind for ExitProgram, which reads them to add the closing lines and give the status, so they
 * must run before it. A further failure during this handling goes to AbandonRun and not back to
 * HandleFailure, so the handling cannot loop.
 */
#include <iostream>
#include <string>
#include <string_view>

#include "core/batch_failure_message.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "core/exit_request.h"
#include "core/key_wait.h"
#include "kit/kit.h"
#include "report/report_clock.h"

namespace dialsum {
namespace {

constexpr std::string_view kLogNotFoundFirstLine =
    "DESIGNATED USAGE LOG NOT FOUND IN CURRENT DIRECTORY";
constexpr std::string_view kLogNotFoundSecondLine =
    "PLEASE ENSURE ALL DIALSUM FILES ARE IN COMMS DIRECTORY";
constexpr std::string_view kLogNotFoundReport = " not found. Program Aborting";
constexpr std::string_view kContinueQuestion = "End of File reached abnormally. Continue?";
constexpr std::string_view kEndOfFileReport = "While Attempting to use: ";
constexpr std::string_view kEndOfFileExplanation[] = {
    "Dialsum has detected an error in the Usage Log causing an abnormal",
    "abort.  Either the Phone Number or Elapsed Time is missing  from",
    "the usage log (probably the latter). Or there is no EOF Marker",
    "Please check the log and ensure that for each connect there is a",
    " corresponding elapsed time ",
};
constexpr std::string_view kNothingToProcess = "Nothing to process in: ";
constexpr std::string_view kGreeting = "Thank You for Using DIALSUM";

// A shortage of memory while the summary is shown is met by showing it again; the read of the
// log cannot be repeated without counting calls twice.
constexpr int kShortageRetries = 3;

std::string DateAndTime() {
  // One reading of the clock serves both parts, so date and time cannot fall on different sides of
  // midnight.
  const LocalTime now = CurrentLocalTime();
  return ReportDate(now) + " " + ReportTime(now);
}

// A failure's lines follow what the report holds: the open report, or the file's end.
void OpenToAppend(ReportFile& report) {
  if (!report.IsOpen()) report.Open(kit::HostPath(kReportFileName), true);
}

// DOS's "CLS" at the end of the run.
void ClearForDos() {
  kit::SetColours(7, kBlack);
  kit::ClearScreen();
}

}  // namespace

void Dialsum::HandleFailure(const Failure& failure) {
  // The first three shortages after the log was processed take this way; a fourth, or one before
  // LogProcessed is set, is handled like other failures below.
  if (failure.Code() == kOutOfMemory && analysis.LogProcessed &&
      ShortageRetries < kShortageRetries) {
    ++ShortageRetries;
    FinishScanAfterFailure(2);
    return;
  }
  kit::ClearScreen();
  if (BatchMode) SayBatchFailure(failure);
  if (failure.Code() == kFileNotFound) {
    if (BatchMode) {
      ReportLogNotFound();
    } else {
      ShowLogNotFound();
    }
    ExitProgram();
  }
  if (BatchMode) {
    ReportBatchFailure(failure);
    ExitProgram();
  }
  // Held while the screen is up, the line is printed once the terminal is given back.
  if (dynamic_cast<const ReportFileFailure*>(&failure) != nullptr) {
    // The question below speaks of the end of the file, so a failure of the report file is also
    // given in its own words.
    SayFailure(failure);
  }
  const int answer =
      kit::YesNoBox(1, 10, kContinueQuestion, kit::MakeAttr(kWhite, kRed), kit::MouseReset());
  // Set before the summary is built, so that the part of the log already read counts as processed.
  analysis.LogProcessed = -1;
  if (!answer) ExitProgram();
  FinishScanAfterFailure(1);
}

void Dialsum::SayBatchFailure(const Failure& failure) const {
  const ScanPosition position{scan.RecordLine(), scan.LinesRead(), !analysis.LastDate.empty()};
  std::cerr << BatchFailureMessage(failure, LogName, position) << "\n";
}

void Dialsum::SayFailure(const std::exception& failure) {
  std::cerr << "dialsum: " << failure.what() << "\n";
}

// Shared by the retry and the "continue" answer. A failure in here ends the run with
// kExitFailureReported.
void Dialsum::FinishScanAfterFailure(int firstStep) {
  // A report the failure broke off is not kept: the file stays as it was.
  Report.Drop();
  try {
    FinishScan(firstStep);
  } catch (const Failure& failure) {
    AbandonRun(failure);
  }
}

void Dialsum::ShowLogNotFound() {
  const int attr = kit::MakeAttr(kWhite, kRed);
  kit::OpenWindow(8, 8, 6, 64, attr, kit::kDoubleFrame, kit::kBlankShadowRight, 10);
  kit::FastPrint(10, 21, kLogNotFoundFirstLine, attr);
  kit::FastPrint(12, 13, kLogNotFoundSecondLine, attr);
}

// The status is set first because ExitProgram throws it later; if the write fails, AbandonRun ends
// with 1 in place of this 2.
void Dialsum::ReportLogNotFound() {
  ExitStatus = kExitLogNotFound;
  try {
    OpenToAppend(Report);
    Report.WriteLine(DateAndTime() + " " + LogName + std::string(kLogNotFoundReport));
  } catch (const Failure& failure) {
    AbandonRun(failure);
  }
  ReportOpen = -1;
}

// The end-of-file explanation is written for kPastEndOfFile alone, the "Nothing to process" line
// for each failure that comes here. HandleFailure has already said the first failure on standard
// error, so a write failure with the same text is not said twice; the string_view makes that a
// comparison of text and not of addresses.
void Dialsum::ReportBatchFailure(const Failure& failure) {
  ExitStatus = kExitFailureReported;
  try {
    OpenToAppend(Report);
    ReportOpen = -1;
    if (failure.Code() == kPastEndOfFile) {
      Report.WriteLine(std::string(kEndOfFileReport) + LogName);
      for (const std::string_view line : kEndOfFileExplanation) Report.WriteLine(line);
    }
    Report.WriteLine(DateAndTime() + " " + std::string(kNothingToProcess) + LogName);
  } catch (const Failure& writeFailure) {
    // A report that could not be opened fails the same way again here.
    AbandonRun(writeFailure, std::string_view(writeFailure.what()) == failure.what());
  }
}

void Dialsum::AbandonRun(const Failure& failure, bool alreadySaid) {
  // Nothing may be added to the report from here on. The screen is cleared before the message is
  // printed, and the exception is thrown directly, since ExitProgram itself calls this routine.
  ReportOpen = 0;
  Report.Drop();
  ClearForDos();
  if (!alreadySaid) SayFailure(failure);
  throw ExitRequest{kExitFailureReported};
}

void Dialsum::ExitProgram() {
  if (BatchMode) {
    // Close is inside the try as well, so that a failure it throws ends with status 1 and not with
    // an ExitStatus that may still be 0.
    if (ReportOpen && Report.IsOpen()) {
      try {
        Report.WriteLine("");
        Report.WriteLine(std::string(20, ' ') + std::string(kGreeting));
        Report.Close();
      } catch (const Failure& failure) {
        AbandonRun(failure);
      }
    }
    ClearForDos();
    throw ExitRequest{ExitStatus};
  }
  const int attr = kit::MakeAttr(kWhite, kMagenta);
  kit::OpenWindow(21, 23, 3, 35, attr, kit::kDoubleFrame, 0, 1);
  kit::FastPrint(22, 26, kGreeting, attr);
  kit::MessageBar(kHitAnyKey);
  kit::CloseWindow(2);
  ClearForDos();
  throw ExitRequest{0};
}

}  // namespace dialsum
