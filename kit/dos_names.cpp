/*
 * Gives host files names a DOS program can use and matches those names against DOS masks.
 * DosEntries reads the whole directory first, reserves the names that already fit, and only then
 * hands out aliases, so an alias cannot collide with a real name later in the list. Matching
 * brings mask and name into the same padded 11-character form and compares them place by place.
 */
#include "kit/dos_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <system_error>

#include "text/basic_text.h"

namespace kit {

namespace {

constexpr std::string_view kCharsDosCannotHold = "\"*+,/:;<=>?[\\]|";

bool IsDosNameChar(char c) {
  // Plain char may be signed, so the code is taken unsigned; otherwise bytes from 128 up would
  // look negative and be turned down.
  const auto code = static_cast<unsigned char>(c);
  if (code >= 128) return true;
  return code > 32 && code != 127 && c != '.' &&
         kCharsDosCannotHold.find(c) == std::string_view::npos;
}

bool IsDosNamePart(std::string_view part, std::size_t maxLength) {
  return !part.empty() && part.size() <= maxLength && std::ranges::all_of(part, IsDosNameChar);
}

std::string AliasPart(std::string_view text) {
  std::string part;
  for (char c : text) {
    if (c == ' ' || c == '.') continue;
    part += IsDosNameChar(c) ? c : '_';
  }
  return basic::UpperCase(part);
}

// The 11-character form DOS compared: name padded to 8, extension to 3, "*" spread as "?".
std::string FcbForm(std::string_view name) {
  const auto field = [](std::string_view part, std::size_t width) {
    std::string out;
    for (char c : part) {
      if (out.size() == width) break;
      if (c == '*') {
        out.resize(width, '?');
        break;
      }
      out += c;
    }
    out.resize(width, ' ');
    return out;
  };
  const auto dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
  return basic::UpperCase(field(stem, 8) + field(extension, 3));
}

}  // namespace

bool IsDosName(std::string_view name) {
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return IsDosNamePart(name, 8);
  return IsDosNamePart(name.substr(0, dot), 8) && IsDosNamePart(name.substr(dot + 1), 3);
}

std::string ShortAlias(std::string_view longName, int n) {
  // Leading dots are skipped so that ".profile" has a stem and becomes "PROFIL~1", not an
  // extension alone.
  const auto firstKept = longName.find_first_not_of('.');
  const std::string_view name =
      firstKept == std::string_view::npos ? std::string_view{} : longName.substr(firstKept);
  const auto lastDot = name.rfind('.');
  const std::string stem = AliasPart(name.substr(0, lastDot));
  const std::string extension =
      lastDot == std::string_view::npos ? std::string{} : AliasPart(name.substr(lastDot + 1));
  const std::string tail = "~" + std::to_string(n);
  // The stem gives way to the tail: "Long File Name.html" with n = 12 becomes "LONGF~12.HTM". The
  // min keeps the unsigned subtraction from wrapping.
  std::string alias = stem.substr(0, 8 - std::min<std::size_t>(tail.size(), 8)) + tail;
  if (!extension.empty()) alias += "." + extension.substr(0, 3);
  return alias;
}

std::vector<DosEntry> DosEntries(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  // Directory order is unspecified, so sorting is what gives the same set of files the same
  // aliases each time.
  std::ranges::sort(names);

  std::set<std::string> taken;
  for (const std::string& name : names) {
    if (IsDosName(name)) taken.insert(basic::UpperCase(name));
  }
  // Aliases sharing a first-tail form continue that form's count.
  std::map<std::string, int> nextTail;
  std::vector<DosEntry> entries;
  entries.reserve(names.size());
  for (const std::string& name : names) {
    if (IsDosName(name)) {
      entries.push_back({name, name});
      continue;
    }
    // The counter is a reference into the map, so raising it is remembered for the next name of
    // this form: "longname one.txt" gets LONGNA~1.TXT and "longname two.txt" gets LONGNA~2.TXT.
    int& n = nextTail.try_emplace(ShortAlias(name, 1), 1).first->second;
    std::string alias = ShortAlias(name, n);
    while (!taken.insert(alias).second) alias = ShortAlias(name, ++n);
    ++n;
    entries.push_back({name, std::move(alias)});
  }
  return entries;
}

bool DosWildcardMatches(std::string_view mask, std::string_view dosName) {
  const std::string pattern = FcbForm(mask);
  const std::string name = FcbForm(dosName);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A "?" also matches the padding blanks, but a blank in the mask matches only a blank: "*"
    // alone finds README and not README.TXT.
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

}  // namespace kit
