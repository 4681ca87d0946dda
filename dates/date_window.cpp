/*
 * Settles the two report dates in the caller's strings, either by converting them in place or by
 * asking for them in a box. The start has to be accepted before the end is asked for, because the
 * end's default is worked out from it. Both ways then meet in the same last steps: blanking a
 * leading zero and pausing.
 */
#include "dates/date_window.h"

#include "dates/date_field.h"
#include "dates/date_forms.h"
#include "dates/pause.h"
#include "kit/kit.h"

namespace dates {
namespace {

constexpr std::string_view kRefusal = "INVALID DATE ENTERED -- TRY AGAIN";
constexpr int kMessageColumn = 23;
constexpr int kDateColumn = 45;
constexpr int kPromptFormatColumn = 39;
// The prompt line is pieced together by column: "DD/MM/YY" fills 39 to 46, "format: " fills 48 to
// 55, and the field begins at 56.
constexpr int kPromptFormatTailColumn = 48;
constexpr int kFieldColumn = 56;

// Each question uses two rows of the box: the prompt on row, and the refusal or accepted date on
// row + 2.
struct Question {
  int row;
  int promptColumn;
  std::string_view prompt;
  std::string_view usedLabel;
};

constexpr Question kStartQuestion{9, 16, "Enter Starting Date in ", "Starting Date used is "};
constexpr Question kEndQuestion{13, 17, "Enter Ending Date in ", " Ending  Date used is "};

int DialogueColour() { return kit::MakeAttr(15, 5); }
int RefusalColour() { return kit::MakeAttr(15, 4); }
int AcceptedColour() { return kit::MakeAttr(14, 5); }

std::string Ask(const Question& question, const std::string& defaultEntry) {
  kit::FastPrint(question.row, question.promptColumn, question.prompt, DialogueColour());
  kit::FastPrint(question.row, kPromptFormatColumn, "DD/MM/YY", DialogueColour());
  kit::FastPrint(question.row, kPromptFormatTailColumn, "format: ", DialogueColour());
  kit::Locate(question.row, kFieldColumn);
  return DateField(defaultEntry);
}

void Refuse(const Question& question) {
  kit::Beep();
  kit::Beep();
  kit::FastPrint(question.row + 2, kMessageColumn, kRefusal, RefusalColour());
}

// Label and date together are 22 + 11 = 33 characters, just the length of kRefusal, so an accepted
// date wipes out an earlier refusal completely.
void ShowAccepted(const Question& question, const std::string& date) {
  kit::FastPrint(question.row + 2, kMessageColumn, question.usedLabel, AcceptedColour());
  kit::FastPrint(question.row + 2, kDateColumn, date, AcceptedColour());
}

void AskBothDates(std::string& startDate, std::string& endDate, std::string_view firstDateField) {
  kit::ClearScreen();
  kit::OpenWindow(8, 11, 9, 60, DialogueColour(), 2, 2, 41);

  std::string startEntry;
  for (;;) {
    startEntry = Ask(kStartQuestion, StartDefault(firstDateField));
    // The caller's string is written even for a refused entry; the loop ends only once a valid one
    // has replaced it.
    startDate = EntryToDateField(startEntry);
    if (IsValidEntry(startEntry)) break;
    Refuse(kStartQuestion);
  }
  ShowAccepted(kStartQuestion, startDate);

  // Starting from the start entry makes the first offer one month later: "15/01/95" leads to
  // "15/02/95". After a refusal, the day comes from the refused entry instead.
  std::string lastEntry = startEntry;
  for (;;) {
    lastEntry = Ask(kEndQuestion, EndDefault(lastEntry, startEntry));
    endDate = EntryToDateField(lastEntry);
    if (IsValidEntry(lastEntry)) break;
    Refuse(kEndQuestion);
  }
  ShowAccepted(kEndQuestion, endDate);
}

void ConvertCommandLineDate(std::string& date) {
  if (const auto converted = YymmddToDateField(date)) date = *converted;
}

// Once converted, a value of six characters is one that was no YYMMDD date: it has no
// date-field form and stays exactly as given.
bool KeptAsGiven(const std::string& date) { return date.size() == 6; }

}  // namespace

void EnterDateWindow(int batchMode, std::string& startDate, std::string& endDate,
                     std::string_view firstDateField) {
  if (batchMode) {
    ConvertCommandLineDate(startDate);
    ConvertCommandLineDate(endDate);
  } else {
    AskBothDates(startDate, endDate, firstDateField);
  }
  for (std::string* date : {&startDate, &endDate}) {
    // A kept value such as "012345" (month 23) must not lose its leading zero.
    if (!KeptAsGiven(*date)) BlankLeadingZero(*date);
  }
  PauseSeconds(3);
  // Batch mode opened no box, so there is nothing of its own to close.
  if (!batchMode) kit::CloseWindow(2);
}

}  // namespace dates
