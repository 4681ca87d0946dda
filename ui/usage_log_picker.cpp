/*
 * Offers another log with the same extension when the user turns the present one down.
 */
#include <string>

#include "kit/kit.h"
#include "text/basic_text.h"
#include "ui/file_finder.h"

namespace ui {

void ChooseUsageLog(int batchMode, std::string& logName, const std::string& currentDir) {
  if (batchMode != 0) return;
  const int attr = kit::MakeAttr(15, 5);
  if (kit::YesNoBox(1, 12, "Use " + logName, attr, kit::MouseReset()) != 0) return;
  // currentDir goes in without a leading backslash; DATA and USAGE.LOG give \DATA\*.LOG.
  std::string pattern = "\\" + currentDir + "\\*." + std::string(basic::Right(logName, 3));
  int finderAttr = attr;
  int mouse = kit::MouseReset();
  const std::string chosen = FindFile(pattern, finderAttr, mouse);
  if (chosen.empty()) return;
  logName = chosen.substr(chosen.rfind('\\') + 1);
}

}  // namespace ui
