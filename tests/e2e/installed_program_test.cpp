// The program installed into a prefix other than the configured one, run from another directory
// in a real terminal: F1 finds the help topics beside the installed program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialsum_in_terminal.h"
#include "support/file_bytes.h"
#include "support/temp_directory.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// cmake --install of the build tree into prefix, stripped as `make install` does; its output on
// failure.
std::string InstallInto(const fs::path& prefix) {
  const fs::path log = prefix.parent_path() / "install.log";
  const std::string command = "'" + std::string(DIALSUM_CMAKE_COMMAND) + "' --install '" +
                              DIALSUM_BINARY_DIR + "' --prefix '" + prefix.string() +
                              "' --strip >'" + log.string() + "' 2>&1";
  return std::system(command.c_str()) == 0 ? "" : "install failed:\n" + dialsum::ReadFileBytes(log);
}

using InstalledProgram = DialsumInTerminal;

TEST_F(InstalledProgram, InAnotherPrefixAndRunFromAnotherDirectoryF1FindsItsHelpTopics) {
  test_support::TempDirectory scratch;
  const fs::path prefix = scratch.Path() / "elsewhere";
  ASSERT_EQ(InstallInto(prefix), "");
  const fs::path installed = prefix / "bin" / "dialsum";
  const fs::path help = prefix / "share" / "dialsum" / "help";
  ASSERT_TRUE(fs::exists(help / "MENU.HLP"));
  // A topic that only this install has: the list shows that the topics come from beside it.
  std::ofstream(help / "ZPREFIX.HLP")
      << "Installed beside the program\r\nIn " << prefix.string() << ".\r\n";

  TmuxSession::Options options;
  options.workingDirectory = logs.Path();
  TmuxSession session({"/usr/bin/env", "-u", "HELP", installed.string()}, options);
  ASSERT_NO_FATAL_FAILURE(StartToMainMenu(session));

  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("Installed beside the program")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("The main menu")) << session.Dump();
  session.SendKeys({"End", "Enter"});
  EXPECT_TRUE(session.WaitForText("In " + prefix.string() + ".")) << session.Dump();
}

}  // namespace
}  // namespace e2e
