/*
 * Takes the program from its command tail to its exit status. Words in the tail turn on batch
 * mode, which skips the title and the menu and runs one scan; otherwise the main loop serves the
 * menu. StartUp catches what the steps throw: an ExitRequest carries the status to return, and a
 * failure gives kExitFailureReported.
 */
#include <iostream>
#include <new>
#include <string>

#include "analysis/call_tables.h"
#include "core/colours.h"
#include "core/dialsum.h"
#include "core/exit_request.h"
#include "kit/kit.h"
#include "text/basic_text.h"
#include "ui/file_finder.h"
#include "ui/frames.h"
#include "ui/menu.h"

namespace dialsum {
namespace {

enum MainMenuCommand { kCostSummary = 1, kNewUsageLog = 2, kQuitToDos = 3 };

// The current directory as DOS gives it: the buffer of 64 blanks with the path and its NUL
// written into its start.
std::string CurrentDosDirectory() {
  std::string buffer(64, ' ');
  kit::GetCurrentDir(0, buffer);
  std::string directory(basic::TrimRight(buffer));
  // Once the unused blanks are trimmed, the NUL is the last character and has to go too.
  if (!directory.empty()) directory.pop_back();
  return directory;
}

}  // namespace

int Dialsum::StartUp(std::string_view commandTail) {
  try {
    ReportMode = 'A';
    VersionLabel = "V 1.07";
    analysis.MaxEntries = 50;
    CreateCallTables(analysis);
    const std::vector<std::string> words = SplitCommandLine(commandTail, 4);
    if (!words.empty()) BatchMode = -1;
    if (!BatchMode) {
      ui::CheckMonitor(ColourDisplay);
      kit::SetColours(kYellow, kBlue);
      kit::ClearScreen();
      ShowTitle(ColourDisplay);
      kit::FlushKeys();
    }
    LogName = "Terminat.Log";
    CurrentDir = CurrentDosDirectory();
    ui::ChooseUsageLog(BatchMode, LogName, CurrentDir);
    if (!BatchMode) MainLoop();
    // MainLoop has no way to return, so these steps are for batch mode.
    ApplyOptions(words);
    ScanUsageLog();
    ExitProgram();
  } catch (const ExitRequest& request) {
    return request.status;
  } catch (const Failure& failure) {
    // Outside the scan and the summary no handler is in force: end in order.
    SayFailure(failure);
  } catch (const std::bad_alloc&) {
    std::cerr << "dialsum: out of memory\n";
  }
  return kExitFailureReported;
}

void Dialsum::MainLoop() {
  for (;;) {
    kit::ClearScreen();
    ShowHeader(LogName);
    switch (ui::MainMenu()) {
      case kCostSummary:
        analysis.WantWindow = 0;
        analysis.WindowOn = 0;
        // Left set from an earlier summary, this flag would keep the report question from being
        // asked again.
        ReportSettled = 0;
        ReportOpen = 0;
        ScanUsageLog();
        break;
      case kNewUsageLog:
        ResetAnalysis();
        ui::ChooseUsageLog(BatchMode, LogName, CurrentDir);
        ScanUsageLog();
        break;
      case kQuitToDos:
        kit::ClearScreen();
        ExitProgram();
      default:
        break;
    }
  }
}

void Dialsum::ResetAnalysis() {
  // The qualifier picks the free function; the plain name would find this method.
  dialsum::ResetAnalysis(analysis);
  ReportSettled = 0;
  ReportOpen = 0;
}

}  // namespace dialsum
