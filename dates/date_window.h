// The date window of a report: the first date counted and the first date not counted.
#pragma once

#include <string>
#include <string_view>

namespace dates {

// Settles startDate and endDate in the date-field form of a usage-log line (' 5/Jan/1995').
// Interactive (batchMode 0): asks for both in a box, offering defaults made from
// firstDateField (the date field of the log's first dated line), until both are valid.
// Batch (batchMode != 0): converts each value of six characters from YYMMDD and leaves other
// values, and six characters that are not a YYMMDD date, as they are. Either way the dates
// then stay on view for 3 seconds.
void EnterDateWindow(int batchMode, std::string& startDate, std::string& endDate,
                     std::string_view firstDateField);

}  // namespace dates
