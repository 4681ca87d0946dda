// The directory of the running program, from which its installed files are found wherever the
// install was moved.
#pragma once

#include <filesystem>
#include <optional>

namespace kit::detail {

// The directory holding the program's executable; nullopt when it cannot be told.
std::optional<std::filesystem::path> ProgramDirectory();

}  // namespace kit::detail
