// The program installed into a prefix other than the configured one, run from another directory
// in a real terminal: F1 finds the help topics beside the installed program.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program_runs.h"
#include "support/temp_directory.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// cmake --install of the build tree into prefix, stripped as `make install` does; its output on
// failure.
std::string InstallInto(const fs::path& prefix) {
  const fs::path log = prefix.parent_path() / "install.log";
  const std::string command = "'" + std::string(DIALSUM_CMAKE_COMMAND) + "' --install '" +
                              DIALSUM_BINARY_DIR + "' --prefix '" + prefix.string() +
                              "' --strip >'" + log.string() + "' 2>&1";
  return std::system(command.c_str()) == 0 ? "" : "install failed:\n" + FileText(log);
}

TEST(InstalledProgram, InAnotherPrefixAndRunFromAnotherDirectoryF1FindsItsHelpTopics) {
  test_support::TempDirectory scratch;
  const fs::path prefix = scratch.Path() / "elsewhere";
  ASSERT_EQ(InstallInto(prefix), "");
  const fs::path program = prefix / "bin" / "dialsum";
  const fs::path help = prefix / "share" / "dialsum" / "help";
  ASSERT_TRUE(fs::exists(help / "MENU.HLP"));
  // A topic that only this install has: the list shows that the topics come from beside it.
  std::ofstream(help / "ZPREFIX.HLP")
      << "Installed beside the program\r\nIn " << prefix.string() << ".\r\n";

  LogDirectory logs;
  TmuxSession::Options options;
  options.workingDirectory = logs.Path();
  TmuxSession session({"/usr/bin/env", "-u", "HELP", program.string()}, options);
  ASSERT_TRUE(session.WaitForText("Use Terminat.Log?", std::chrono::seconds(20))) << session.Dump();
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitForText("Main Menu")) << session.Dump();

  session.SendKeys({"F1"});
  ASSERT_TRUE(session.WaitForText("Installed beside the program")) << session.Dump();
  EXPECT_TRUE(session.WaitForText("The main menu")) << session.Dump();
  session.SendKeys({"End", "Enter"});
  EXPECT_TRUE(session.WaitForText("In " + prefix.string() + ".")) << session.Dump();
}

}  // namespace
}  // namespace e2e
