/*
 * Splits the command tail into words and takes the log name, the window dates and the report mode
 * from them. Splitting knows nothing of options; ApplyOptions looks each word up in one prefix
 * table, which IsOptionWord uses too, so both agree on what an option is.
 */
#include "core/command_line.h"

#include <string_view>

#include "core/dialsum.h"
#include "text/basic_text.h"

namespace dialsum {
namespace {

// The option words: a prefix, compared in upper case, and what its value sets.
enum class OptionTarget { kStartDate, kEndDate, kReportMode };

struct Option {
  std::string_view prefix;
  OptionTarget target;
};

// No prefix is the beginning of another, so the order of the rows does not matter.
constexpr Option kOptions[] = {
    {"S:", OptionTarget::kStartDate},  {"E:", OptionTarget::kEndDate},
    {"/S:", OptionTarget::kStartDate}, {"/E:", OptionTarget::kEndDate},
    {"F:", OptionTarget::kReportMode}, {"/F:", OptionTarget::kReportMode},
};

const Option* OptionOf(std::string_view word) {
  for (const Option& option : kOptions) {
    if (basic::UpperCase(basic::Left(word, option.prefix.size())) == option.prefix) return &option;
  }
  return nullptr;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsOptionWord(std::string_view word) { return OptionOf(word) != nullptr; }

std::vector<std::string> Dialsum::SplitCommandLine(std::string_view commandTail, int maxWords) {
  std::vector<std::string> words;
  bool inWord = false;
  for (const char c : commandTail) {
    if (IsSeparator(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      // Tested only where a new word begins, so the last word allowed is kept whole: with maxWords
      // 2, "a bc d" gives "a" and "bc".
      if (static_cast<int>(words.size()) == maxWords) break;
      words.emplace_back();
      inWord = true;
    }
    words.back().push_back(c);
  }
  return words;
}

void Dialsum::ApplyOptions(const std::vector<std::string>& words) {
  // The first word is also looked up as an option below, and one of up to two characters leaves
  // LogName alone.
  if (!words.empty() && words.front().size() > 2) LogName = words.front();
  for (const std::string& word : words) {
    const Option* option = OptionOf(word);
    if (option == nullptr) continue;
    // Mid counts from 1: after the three characters of "/S:" the value starts at position 4.
    const std::string_view value = basic::Mid(word, option->prefix.size() + 1);
    switch (option->target) {
      case OptionTarget::kStartDate:
        analysis.StartDate = value;
        break;
      case OptionTarget::kEndDate:
        analysis.EndDate = value;
        break;
      case OptionTarget::kReportMode:
        // "F:" alone names no letter: the mode stays as it was.
        if (!value.empty()) ReportMode = static_cast<unsigned char>(basic::UpperCase(value)[0]);
        break;
    }
    analysis.WantWindow = -1;
  }
}

}  // namespace dialsum
