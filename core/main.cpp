#include <csignal>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/dialsum.h"
#include "core/program_information.h"
#include "core/standard_output.h"
#include "kit/backend.h"
#include "kit/terminal_loader.h"
#include "kit/terminal_presence.h"

namespace {

constexpr int kNoTerminal = 2;
constexpr int kUsageError = 2;

// Gives the terminal back on every way out of main.
class TerminalRelease {
 public:
  TerminalRelease() = default;
  TerminalRelease(const TerminalRelease&) = delete;
  TerminalRelease& operator=(const TerminalRelease&) = delete;
  ~TerminalRelease() { kit::InstallBackend(kit::MakeUnattendedBackend()); }
};

// A batch run draws on the terminal only when both standard streams are one, and runs unseen
// otherwise; an interactive run needs a terminal. False when the run cannot go on.
bool InstallBackEnd(bool batchMode, bool& unseen) {
  unseen = false;
  if (batchMode && !kit::StandardStreamsAreTerminals()) {
    kit::InstallBackend(kit::MakeUnattendedBackend());
    unseen = true;
    return true;
  }
  if (!batchMode && !kit::StandardStreamsAreTerminals() && !kit::ControllingTerminalAvailable()) {
    std::cerr << "dialsum: the interactive program needs a terminal; to write a batch summary "
                 "without one, name the usage log: dialsum TERMINAT.LOG\n";
    return false;
  }
  std::string error;
  std::unique_ptr<kit::Backend> terminal = kit::LoadTerminalBackend(error);
  if (terminal) {
    kit::InstallBackend(std::move(terminal));
    return true;
  }
  std::cerr << "dialsum: " << error << "\n";
  if (!batchMode) return false;
  kit::InstallBackend(kit::MakeUnattendedBackend());
  unseen = true;
  return true;
}

// The help or the version has been written: a failure to write it is said, not hidden.
int InformationStatus() {
  return dialsum::FlushedToStandardOutput(std::cout) ? 0 : dialsum::Dialsum::kExitFailureReported;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a limit on the size of files a write fails with EFBIG, which the report file puts right;
  // by default the signal would end the run in the middle of the report.
  std::signal(SIGXFSZ, SIG_IGN);
  const dialsum::ProgramOptions options =
      dialsum::ReadProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.unknownOption.empty()) {
    std::cerr << dialsum::UnknownOptionText(options.unknownOption);
    return kUsageError;
  }
  auto program = std::make_unique<dialsum::Dialsum>();
  switch (options.information) {
    case dialsum::InformationRequest::kUsage:
      std::cout << dialsum::UsageText();
      return InformationStatus();
    case dialsum::InformationRequest::kVersion:
      std::cout << dialsum::VersionText(program->VersionLabel);
      return InformationStatus();
    case dialsum::InformationRequest::kNone:
      break;
  }
  try {
    TerminalRelease release;
    if (options.exportForm) {
      kit::InstallBackend(kit::MakeUnattendedBackend());
      return program->RunExport(*options.exportForm, options.commandTail, std::cout);
    }
    const bool batchMode = !dialsum::Dialsum::SplitCommandLine(options.commandTail).empty();
    if (!InstallBackEnd(batchMode, program->ScreenUnseen)) return kNoTerminal;
    return program->StartUp(options.commandTail);
  } catch (const std::exception& unexpected) {
    dialsum::Dialsum::SayFailure(unexpected);
    return dialsum::Dialsum::kExitFailureReported;
  }
}
