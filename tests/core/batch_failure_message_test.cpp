/*
 * Checks the message made for a failed batch run, over a table of cases. Each case builds a
 * Failure from its code and text, passes it with the log's name and a scan position to
 * BatchFailureMessage, and compares the whole string. The code picks the kind of wording, and the
 * position settles the cause or the line named.
 */
#include "core/batch_failure_message.h"

#include <gtest/gtest.h>

#include <string>

namespace dialsum {
namespace {

TEST(BatchFailureMessage, NamesTheLogAndTheCause) {
  struct Case {
    int code;
    std::string what;
    std::string logName;
    // A read past the end names the first number, 12 of {12, 40, true}; another failure names the
    // second, 15 of {12, 15, true}. When the first is 0, no line is named.
    ScanPosition position;
    std::string message;
  };
  const Case cases[] = {
      {kFileNotFound,
       "usage log not found: x",
       "Missing.Log",
       {},
       "dialsum: Missing.Log not found"},
      // An option word taken as the log's name, in either case and either form.
      {kFileNotFound,
       "",
       "F:O",
       {},
       "dialsum: F:O not found; put the usage log first: dialsum "
       "Terminat.Log F:O"},
      {kFileNotFound,
       "",
       "/s:950101",
       {},
       "dialsum: /s:950101 not found; put the usage log "
       "first: dialsum Terminat.Log /s:950101"},
      {kFileNotFound, "", "Fax.Log", {}, "dialsum: Fax.Log not found"},
      {kPastEndOfFile,
       "",
       "Terminat.Log",
       {12, 40, true},
       "dialsum: Terminat.Log: the usage log ends inside a call record (line 12)"},
      {kPastEndOfFile,
       "",
       "Terminat.Log",
       {0, 40, true},
       "dialsum: Terminat.Log: no dated line on or after the start of the date window"},
      {kPastEndOfFile,
       "",
       "Terminat.Log",
       {0, 3, false},
       "dialsum: Terminat.Log: the usage log has no dated line"},
      {kOtherFailure,
       "cost line without \"=\" after its elapsed time",
       "Terminat.Log",
       {12, 15, true},
       "dialsum: Terminat.Log: cost line without \"=\" after its elapsed time (line 15)"},
      {kOtherFailure,
       "no call to report",
       "Terminat.Log",
       {0, 90, true},
       "dialsum: Terminat.Log: no call to report"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BatchFailureMessage(Failure(c.code, c.what), c.logName, c.position), c.message);
  }
}

}  // namespace
}  // namespace dialsum
