// What `dialsum --help` and `dialsum --version` print, before any screen is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dialsum {

enum class InformationRequest { kNone, kUsage, kVersion };

// Decided by the first command-line word alone: "--help", "/?", "--version".
InformationRequest RequestedInformation(const std::vector<std::string>& words);

std::string UsageText();
std::string VersionText(std::string_view versionLabel);

}  // namespace dialsum
