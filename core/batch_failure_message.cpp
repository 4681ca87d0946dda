/*
 * Picks the wording by failure code, then by how far the scan had come: a record in hand adds a
 * line number, and otherwise the text carries none.
 */
#include "core/batch_failure_message.h"

#include "core/command_line.h"

namespace dialsum {
namespace {

std::string AtLine(std::int64_t line) { return " (line " + std::to_string(line) + ")"; }

}  // namespace

std::string BatchFailureMessage(const Failure& failure, std::string_view logName,
                                const ScanPosition& position) {
  const std::string log(logName);
  switch (failure.Code()) {
    case kFileNotFound: {
      std::string message = "dialsum: " + log + " not found";
      // The first word was taken as the log's name, but it is an option word.
      if (IsOptionWord(logName)) {
        message += "; put the usage log first: dialsum Terminat.Log " + log;
      }
      return message;
    }
    case kPastEndOfFile:
      // The end of the log is no line to look up, so the line that opened the unfinished record is
      // named.
      if (position.recordLine > 0) {
        return "dialsum: " + log + ": the usage log ends inside a call record" +
               AtLine(position.recordLine);
      }
      return "dialsum: " + log + ": " +
             (position.dated ? "no dated line on or after the start of the date window"
                             : "the usage log has no dated line");
    default:
      if (position.recordLine > 0) {
        return "dialsum: " + log + ": " + failure.what() + AtLine(position.linesRead);
      }
      return "dialsum: " + log + ": " + failure.what();
  }
}

}  // namespace dialsum
