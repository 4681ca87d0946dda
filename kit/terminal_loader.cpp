#include "kit/terminal_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "kit/program_directory.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

using MakeBackend = Backend* (*)(std::string& error);

constexpr const char* kEntry = "DialsumMakeTerminalBackend";

// Beside the program in the build, installed as seen from the program, so that an install moved
// to another prefix finds it, then where it was configured to be installed.
std::vector<fs::path> ModuleCandidates() {
  std::vector<fs::path> candidates;
  if (const std::optional<fs::path> program = detail::ProgramDirectory()) {
    candidates.push_back(*program / DIALSUM_TERMINAL_MODULE_NAME);
    candidates.push_back(*program / DIALSUM_TERMINAL_MODULE_FROM_PROGRAM);
  }
  candidates.emplace_back(DIALSUM_TERMINAL_MODULE);
  return candidates;
}

}  // namespace

std::unique_ptr<Backend> LoadTerminalBackend(std::string& error) {
  std::string reason = "not found";
  for (const fs::path& candidate : ModuleCandidates()) {
    std::error_code missing;
    if (!fs::exists(candidate, missing)) continue;
    // Kept loaded for the rest of the run: the back end's code and its signal handlers live there.
    void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      reason = dlerror();
      continue;
    }
    const auto make = reinterpret_cast<MakeBackend>(dlsym(module, kEntry));
    if (make == nullptr) {
      reason = candidate.string() + " has no " + kEntry;
      continue;
    }
    return std::unique_ptr<Backend>(make(error));
  }
  error = "the terminal back end " DIALSUM_TERMINAL_MODULE_NAME " cannot be loaded: " + reason;
  return nullptr;
}

}  // namespace kit
