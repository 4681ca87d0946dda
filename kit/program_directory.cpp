/*
 * Finds the program's directory through Linux's /proc/self/exe link; a failed read gives nullopt,
 * not an exception.
 */
#include "kit/program_directory.h"

#include <system_error>

namespace kit::detail {

std::optional<std::filesystem::path> ProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return program.parent_path();
}

}  // namespace kit::detail
