// Choosing the usage log: the question whether to keep it, and the file finder that picks
// another file from a directory, with the directory and file-name helpers it works through.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Asks whether to keep logName (not in batch mode); on "No" the finder offers the files of
// currentDir with the same extension, and a chosen file's name replaces logName.
void ChooseUsageLog(int batchMode, std::string& logName, const std::string& currentDir);

// The file-finder dialogue. pattern is rewritten to drive part + directory part + mask; attr 0
// becomes 112; mouse -1 uses the mouse and is refreshed. Returns the chosen file as upper-cased
// drive and directory, a backslash and the name, or empty when nothing was chosen. The current
// drive and directory are as they were when it returns.
std::string FindFile(std::string& pattern, int& attr, int& mouse);

// -1 when path names an existing directory, else 0; the current directory is kept.
int IsDirectory(std::string_view path);

// Makes the path's drive (when it has one) and then the path itself current.
void ChangeDir(std::string_view path);

// -1 when name is a legal DOS file name or mask, else 0.
int IsLegalFileName(std::string_view name);

// The finder's path text as it fits on its line: past 22 characters, the first two, "\..." and
// a tail of at most 16 characters that starts at a whole directory name.
std::string ShortenedPathText(std::string_view pathText);

// Ascending order of character codes by a diminishing-gap exchange sort.
void ExchangeSort(std::vector<std::string>& names);

}  // namespace ui
