// The option words of the command line, read before any screen is shown: what `dialsum --help`
// and `dialsum --version` print, and which words are left for the DOS command tail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/export_run.h"

namespace dialsum {

enum class InformationRequest { kNone, kUsage, kVersion };

struct ProgramOptions {
  InformationRequest information = InformationRequest::kNone;
  // What --csv, --json or --audit asks for in place of the report file; the last one counts.
  std::optional<ExportForm> exportForm;
  // The first word that begins with "-" and is no option; empty when there is none.
  std::string unknownOption;
  // The words after the options, joined by single blanks as DOS handed a program its tail.
  std::string commandTail;
};

// Option words come first and are not counted among the four DOS words: "-h"/"--help",
// "-V"/"--version", "--csv", "--json", "--audit", and "--", which ends them. The first word that
// does not begin with "-" starts the DOS words. The first of help, version and an unknown word
// decides; a first DOS word "/?" asks for the usage text, as DOS programs did.
ProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText(std::string_view versionLabel);
// One line for standard error.
std::string UnknownOptionText(std::string_view word);

}  // namespace dialsum
