/*
 * Checks a name against the eight-plus-three form, with * and ? let through so that masks pass.
 */
#include <string_view>

#include "ui/file_finder.h"

namespace ui {

namespace {

constexpr std::string_view kBadChars = "/\\[]:|<>+=;,\"";

}  // namespace

int IsLegalFileName(std::string_view name) {
  if (name.empty()) return 0;
  for (char c : name) {
    if (static_cast<unsigned char>(c) <= 32 || kBadChars.find(c) != std::string_view::npos) {
      return 0;
    }
  }
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) return name.size() > 8 ? 0 : -1;
  // ABCDEFGH.TXT just passes: dot is 8, and 12 - 9 leaves 3.
  if (dot + 1 > 9 || name.size() - (dot + 1) > 3) return 0;
  return -1;
}

}  // namespace ui
