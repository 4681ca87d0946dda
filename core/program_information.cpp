#include "core/program_information.h"

namespace dialsum {

InformationRequest RequestedInformation(const std::vector<std::string>& words) {
  if (words.empty()) return InformationRequest::kNone;
  const std::string& first = words.front();
  if (first == "--help" || first == "/?") return InformationRequest::kUsage;
  if (first == "--version") return InformationRequest::kVersion;
  return InformationRequest::kNone;
}

std::string UsageText() {
  return R"(Usage: dialsum
       dialsum [LOG] [S:YYMMDD] [E:YYMMDD] [F:letter]
       dialsum --help | /? | --version

Dialsum sums up the time and cost of the calls recorded in the usage log of the
comms program Terminate, per system and per number, and writes the summary to
the report file Dialsum.log.

Without a word on the command line Dialsum runs interactively: the title, the
choice of the usage log, and a menu for cost summaries. With any word it runs a
batch summary: no question is asked and the report file is written at once.

Batch words (in either case; S:, E:, F: may also be written /S:, /E:, /F:):
  LOG        a first word longer than two characters names the usage log
             (default Terminat.Log, in the current directory)
  S:YYMMDD   the first day of the date window
  E:YYMMDD   the first day after the date window
  F:O        replace the report file; any other letter appends (the default)
  Any of S:, E:, F: sets a date window; without S: it starts at the first
  dated line, without E: it runs to the end of the log.

Files:
  Terminat.Log  the usage log, read only
  Dialsum.log   the report file, in the current directory
  *.HLP         help topics, from the directory named by HELP, else ./HELP,
                else the installed help directory

Exit status:
  0  interactive run ended, or the batch report was written
  1  batch: a failure was written to the report file in place of the summary
  2  batch: the usage log was not found; interactive: no terminal
)";
}

std::string VersionText(std::string_view versionLabel) {
  return "Dialsum " + std::string(versionLabel) + "\n";
}

}  // namespace dialsum
