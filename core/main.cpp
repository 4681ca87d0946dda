#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "core/dialsum.h"
#include "core/export_run.h"
#include "core/program_information.h"
#include "kit/backend.h"
#include "kit/terminal/terminal_backend.h"

namespace {

constexpr int kNoTerminal = 2;

// The arguments from first on joined by single blanks, as DOS handed a program its command tail.
std::string CommandTail(int first, int argc, char** argv) {
  std::string tail;
  for (int i = first; i < argc; ++i) {
    if (i > first) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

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
  std::unique_ptr<kit::Backend> terminal = kit::MakeTerminalBackend(error);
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

}  // namespace

int main(int argc, char** argv) {
  // The export options come before the DOS words and are not counted among them.
  std::optional<dialsum::ExportForm> exportForm;
  int firstWord = 1;
  for (; firstWord < argc; ++firstWord) {
    const std::optional<dialsum::ExportForm> form = dialsum::ExportOptionOf(argv[firstWord]);
    if (!form) break;
    exportForm = form;
  }
  const std::string tail = CommandTail(firstWord, argc, argv);
  const auto words = dialsum::Dialsum::SplitCommandLine(tail);
  auto program = std::make_unique<dialsum::Dialsum>();
  switch (dialsum::RequestedInformation(words)) {
    case dialsum::InformationRequest::kUsage:
      std::cout << dialsum::UsageText();
      return 0;
    case dialsum::InformationRequest::kVersion:
      std::cout << dialsum::VersionText(program->VersionLabel);
      return 0;
    case dialsum::InformationRequest::kNone:
      break;
  }
  try {
    TerminalRelease release;
    if (exportForm) {
      kit::InstallBackend(kit::MakeUnattendedBackend());
      return program->RunExport(*exportForm, tail, std::cout);
    }
    if (!InstallBackEnd(!words.empty(), program->ScreenUnseen)) return kNoTerminal;
    return program->StartUp(tail);
  } catch (const std::exception& unexpected) {
    std::cerr << "dialsum: " << unexpected.what() << "\n";
    return dialsum::Dialsum::kExitFailureReported;
  }
}
