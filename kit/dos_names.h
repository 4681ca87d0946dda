// How a host directory looks to a DOS program: the names DOS can hold as they stand, short
// aliases for the others, and the DOS wildcard match. Shared by the path and search services.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// A name DOS can hold: 1-8 characters, optionally a dot and 1-3 more, none of them a blank, a
// control character or one of "*+,/:;<=>?[\]| and the double quote. Letter case is kept.
bool IsDosName(std::string_view name);

// The short alias of a long name with numeric tail n: upper case, blanks and dots dropped,
// characters DOS cannot hold made "_", the extension taken after the last dot.
std::string ShortAlias(std::string_view longName, int n);

struct DosEntry {
  std::string hostName;
  std::string dosName;  // hostName itself, or its short alias
};

// Every entry of a directory (none when it cannot be read), in byte order of the host names.
// Long names get the first alias tail not taken, case-blind, by a name or an earlier alias.
std::vector<DosEntry> DosEntries(const std::filesystem::path& directory);

// The DOS match of a mask against a DOS name, name and extension compared separately and
// case-blind: "*" fills the rest of its part with "?", and "?" matches one character or the
// end of the part.
bool DosWildcardMatches(std::string_view mask, std::string_view dosName);

}  // namespace kit
