/*
 * Sorts the program's arguments into options and batch words, and supplies the texts for help,
 * version and an unknown option. ReadProgramOptions takes the leading words that start with "-"
 * through the table of option words, whose entries set fields of ProgramOptions, and joins the
 * remaining arguments into one command tail. The caller is to look at unknownOption first, then at
 * information, and only then at the export form and the tail, because the reading can stop before
 * the tail is filled.
 */
#include "core/program_information.h"

#include <algorithm>
#include <iterator>

#include "core/dialsum.h"

namespace dialsum {
namespace {

constexpr std::string_view kEndOfOptions = "--";

// One option word and what it sets. A word that asks for information ends the reading.
struct OptionWord {
  // Empty for an option without a short form. It cannot match by accident, because the words
  // looked up start with "-".
  std::string_view shortForm;
  std::string_view longForm;
  void (*apply)(ProgramOptions& options);
};

// Words match in exact case, so "-V" is known and "-v" is not. The export options set the same
// field, so the last one given wins. A new entry also needs its lines in UsageText, which is not
// built from this table.
constexpr OptionWord kOptionWords[] = {
    {"-h", "--help", [](ProgramOptions& o) { o.information = InformationRequest::kUsage; }},
    {"-V", "--version", [](ProgramOptions& o) { o.information = InformationRequest::kVersion; }},
    {"", "--csv", [](ProgramOptions& o) { o.exportForm = ExportForm::kCsv; }},
    {"", "--json", [](ProgramOptions& o) { o.exportForm = ExportForm::kJson; }},
    {"", "--audit", [](ProgramOptions& o) { o.exportForm = ExportForm::kAudit; }},
};

// The pointer leads into the constant table and stays valid for the whole run; it is null for an
// unknown word.
const OptionWord* FindOptionWord(std::string_view word) {
  const auto found =
      std::find_if(std::begin(kOptionWords), std::end(kOptionWords), [&](const OptionWord& option) {
        return word == option.shortForm || word == option.longForm;
      });
  return found == std::end(kOptionWords) ? nullptr : found;
}

// Gives the single string a DOS program would get: "Terminat.Log" and "S:950101" become
// "Terminat.Log S:950101". The bounds between arguments are lost, so an argument with a blank
// inside is split again later. An empty range gives an empty tail.
std::string JoinedByBlanks(std::vector<std::string>::const_iterator first,
                           std::vector<std::string>::const_iterator last) {
  std::string tail;
  for (auto word = first; word != last; ++word) {
    if (word != first) tail += ' ';
    tail += *word;
  }
  return tail;
}

}  // namespace

// For --csv Terminat.Log S:950101 the export form is CSV and the tail "Terminat.Log S:950101". The
// reading stops at the first word without a leading "-", so an option placed after the log's name
// stays in the tail.
ProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments) {
  ProgramOptions options;
  auto tail = arguments.begin();  // the first argument not read as an option
  for (auto word = tail; word != arguments.end(); ++word) {
    // An argument of blanks or tabs alone adds no word to the command tail: no DOS word either.
    if (Dialsum::SplitCommandLine(*word, 1).empty()) continue;
    if (!word->starts_with('-')) break;
    // Moved on before the test for "--", so that this word is left out of the tail too: "-- -x"
    // gives the tail "-x".
    tail = std::next(word);
    if (*word == kEndOfOptions) break;
    const OptionWord* option = FindOptionWord(*word);
    if (option == nullptr) {
      // The first unknown word ends the reading with the tail still empty.
      options.unknownOption = *word;
      return options;
    }
    option->apply(options);
    // Words after a request for help or version are not looked at, so "--help --other" prints the
    // help and reports no error.
    if (options.information != InformationRequest::kNone) return options;
  }
  options.commandTail = JoinedByBlanks(tail, arguments.end());
  // "/?" has no leading "-" and so ends the loop above as a batch word; it is recognised here, and
  // only as the first word of the tail. It also counts after an export option, where the help then
  // goes first.
  const std::vector<std::string> first = Dialsum::SplitCommandLine(options.commandTail, 1);
  if (!first.empty() && first.front() == "/?") options.information = InformationRequest::kUsage;
  return options;
}

// The text starts right behind the opening parenthesis, so no empty line comes first. A closing
// parenthesis directly followed by a quotation mark would end the literal early. The options,
// batch words and exit statuses are written out by hand and have to be kept in step with the code
// that handles them.
std::string UsageText() {
  return R"(Usage: dialsum
       dialsum [--] [LOG] [S:YYMMDD] [E:YYMMDD] [F:letter]
       dialsum --csv | --json | --audit [--] [LOG] [S:YYMMDD] [E:YYMMDD]
       dialsum -h | --help | /? | -V | --version

Dialsum sums up the time and cost of the calls recorded in the usage log of the
comms program Terminate, per system and per number, and writes the summary to
the report file Dialsum.log.

Without a word on the command line Dialsum runs interactively: the title, the
choice of the usage log, and a menu for cost summaries. With any word it runs a
batch summary: no question is asked and the report file is written at once.

Options (before the batch words; any other word beginning with - is an error):
  -h, --help     print this text
  -V, --version  print the version
  --csv          print the summary as CSV on standard output
  --json         print the summary and the calls not counted as JSON
  --audit        print the calls that were not counted, and why
  --             end the options, so that a log named -x can follow

Batch words (in either case; S:, E:, F: may also be written /S:, /E:, /F:):
  LOG        a first word longer than two characters names the usage log
             (default Terminat.Log, in the current directory)
  S:YYMMDD   the first day of the date window
  E:YYMMDD   the first day after the date window
  F:O        replace the report file; any other letter appends (the default)
  Any of S:, E:, F: sets a date window; without S: it starts at the first
  dated line, without E: it runs to the end of the log. Its days need not
  have calls: it holds the lines dated from S: up to the day before E:.
  The record that its first line opens is read even when that line is
  dated E: or later, as when S: and E: are the same day.

--csv, --json and --audit read the log as a batch run does, with the same
words, write no report file and show no screen.
  CSV (UTF-8, one row per entry, no total rows):
    category,name,calls,seconds,cost,cost_per_call,currency
  JSON: log, period (start, end), currency, categories (category, calls,
    seconds, cost, entries: name, calls, seconds, cost, cost_per_call), the
    grand calls, seconds and cost, not_counted (line, date, time, category,
    name, reason) and not_counted_unlisted.
  Audit: one line per call not counted, then the count of each reason:
    given_up       not connected (busy, session ended, another call began)
    key_too_short  a phonebook number under 3 characters: not filed
    table_full     its table was full: made, but not in the summary
    log_ended      the log ended inside the call's record
    bad_cost_line  its cost line has no elapsed time
    scan_failed    another failure stopped the scan inside the record
  Example: dialsum --csv Terminat.Log S:950101 E:950201 > january.csv

Files:
  Terminat.Log  the usage log, read only
  Dialsum.log   the report file, in the current directory
  *.HLP         help topics, from the directory named by HELP, else ./HELP,
                else the installed help directory

Exit status:
  0  interactive run ended, or the batch report (or export) was written
  1  batch: a failure was written to the report file in place of the summary
     (an export says it on standard error)
  2  batch: the usage log was not found; an unknown option; interactive: no
     terminal
)";
}

// The label brings its own "V": "V 1.07" gives "Dialsum V 1.07".
std::string VersionText(std::string_view versionLabel) {
  return "Dialsum " + std::string(versionLabel) + "\n";
}

// The line break is part of the text, so the caller writes it out as it is.
std::string UnknownOptionText(std::string_view word) {
  return "dialsum: unknown option '" + std::string(word) + "'; try 'dialsum --help'\n";
}

}  // namespace dialsum
