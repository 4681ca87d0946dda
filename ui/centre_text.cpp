/*
 * Centres a trimmed text between blanks; one too long for the width comes back trimmed but uncut.
 */
#include "text/basic_text.h"
#include "ui/menu.h"

namespace ui {

std::string CentreText(std::string_view text, int width) {
  const std::string_view trimmed = basic::Trim(text);
  const int padding = width - static_cast<int>(trimmed.size());
  if (padding <= 0) return std::string{trimmed};
  const auto before = static_cast<std::size_t>(padding / 2);
  // Takes the odd blank: 5 splits into 2 and 3.
  const auto after = static_cast<std::size_t>(padding - padding / 2);
  return std::string(before, ' ') + std::string{trimmed} + std::string(after, ' ');
}

}  // namespace ui
