#include <new>

#include "core/colours.h"
#include "core/dialsum.h"
#include "kit/kit.h"

namespace dialsum {

namespace {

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
    analysis.WantWindow = kit::YesNoBox(0, 12, "Use Date Range For Report",
                                        kit::MakeAttr(kWhite, kMagenta), kit::MouseReset());
  }
  if (analysis.LogProcessed && analysis.WantWindow) ResetAnalysis();
  if (!analysis.LogProcessed) RunHandlingFailures(*this, [this] { ReadUsageLog(); });
  // A summary that fails and is continued from is shown again.
  while (!RunHandlingFailures(*this, [this] { ShowSummary(); })) {
  }
}

void Dialsum::ReadUsageLog() {
  scan.ReadUsageLog(kit::HostPath(LogName), kit::FileSize(LogName));
  if (Report.IsOpen()) Report.Close();
}

void Dialsum::FinishScan(int firstStep) {
  scan.FinishScan(firstStep);
  if (Report.IsOpen()) Report.Close();
}

}  // namespace dialsum
