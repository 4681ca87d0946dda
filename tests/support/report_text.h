// Report files compared as bytes: a readable account of where two reports differ, and the
// report's own date and time masked for runs that cannot fix the clock.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test_support {

// The first differing line and both texts, numbered, with CR and LF shown.
std::string ReportDifference(std::string_view expected, std::string_view actual);

// The report dates and times of the header and of the dated failure lines, replaced by
// "MM-DD-YYYY" and "HH:MM:SS".
std::string MaskReportClock(std::string_view report);

// The report file, its date and time masked as MaskReportClock does.
std::string MaskedReport(const std::filesystem::path& report);

}  // namespace test_support
