// A numbered failure of the program, thrown at the failing step and handled in one place.
#pragma once

#include <stdexcept>
#include <string>

namespace dialsum {

inline constexpr int kFileNotFound = 53;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kPastEndOfFile = 62;
inline constexpr int kOtherFailure = 5;  // any other kind ("illegal function call")

class Failure : public std::runtime_error {
 public:
  Failure(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

}  // namespace dialsum
