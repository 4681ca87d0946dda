// The one translation between DOS paths and the host's: the whole host tree is drive C:.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "kit/dos_names.h"
#include "kit/kit.h"
#include "text/basic_text.h"

namespace kit {

namespace {

namespace fs = std::filesystem;

constexpr int kDriveC = 2;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The host name of one component in an existing directory: as spelled when that exists, else
// the one name that matches it case-blind, else the name whose short alias it is.
std::string HostComponent(const fs::path& directory, const std::string& component) {
  std::error_code error;
  if (component == "." || component == ".." || fs::exists(directory / component, error)) {
    return component;
  }
  const std::string wanted = basic::UpperCase(component);
  const std::vector<DosEntry> entries = DosEntries(directory);
  const std::string* onlyMatch = nullptr;
  int matches = 0;
  for (const DosEntry& entry : entries) {
    if (basic::UpperCase(entry.hostName) == wanted) {
      onlyMatch = &entry.hostName;
      ++matches;
    }
  }
  if (matches == 1) return *onlyMatch;
  for (const DosEntry& entry : entries) {
    if (entry.dosName != entry.hostName && entry.dosName == wanted) return entry.hostName;
  }
  return component;
}

// The name a host directory component is given in a DOS path: a backslash cannot stand in one.
std::string DosComponent(const fs::path& parent, const std::string& hostName) {
  if (hostName.find('\\') == std::string::npos) return hostName;
  for (const DosEntry& entry : DosEntries(parent)) {
    if (entry.hostName == hostName) return entry.dosName;
  }
  return hostName;
}

}  // namespace

fs::path HostPath(std::string_view dosPath) {
  dosPath = dosPath.substr(0, dosPath.find('\0'));
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    if (dosPath[0] != 'C' && dosPath[0] != 'c') return {};
    dosPath.remove_prefix(2);
  }
  std::error_code error;
  fs::path path =
      (!dosPath.empty() && IsSeparator(dosPath.front())) ? fs::path("/") : fs::current_path(error);
  bool resolving = true;
  std::size_t start = 0;
  while (start <= dosPath.size()) {
    std::size_t end = start;
    while (end < dosPath.size() && !IsSeparator(dosPath[end])) ++end;
    if (end > start) {
      const std::string component(dosPath.substr(start, end - start));
      const std::string hostName = resolving ? HostComponent(path, component) : component;
      path /= hostName;
      resolving = fs::is_directory(path, error);
    }
    start = end + 1;
  }
  return path;
}

int GetDrive() { return kDriveC; }

// C: is the only drive; selecting another one leaves it current, as DOS did for a drive that
// does not exist.
void SetDrive(int) {}

void GetCurrentDir(int drive, std::string& buffer) {
  if (drive != 0 && drive != kDriveC + 1) return;
  std::error_code error;
  const fs::path current = fs::current_path(error);
  std::string dosDirectory;
  fs::path parent = current.root_path();
  for (const fs::path& component : current.relative_path()) {
    if (component.empty()) continue;
    if (!dosDirectory.empty()) dosDirectory += '\\';
    dosDirectory += DosComponent(parent, component.string());
    parent /= component;
  }
  dosDirectory += '\0';
  if (buffer.size() < dosDirectory.size()) buffer.resize(dosDirectory.size(), ' ');
  buffer.replace(0, dosDirectory.size(), dosDirectory);
}

bool ChangeDirectory(std::string_view dosPath) {
  const fs::path path = HostPath(dosPath);
  if (path.empty()) return false;
  std::error_code error;
  fs::current_path(path, error);
  return !error;
}

}  // namespace kit
