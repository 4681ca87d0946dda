#include "program_runs.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>

#include "tmux_session.h"

namespace e2e {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string MaskDigits(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return text;
}

}  // namespace

LogDirectory::LogDirectory() {
  std::string name = (std::filesystem::temp_directory_path() / "dialsum-e2e-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  path_ = name;
  for (const char* log : {"Terminat.Log", "Other.Log"}) {
    std::filesystem::copy_file(std::filesystem::path(DIALSUM_FIXTURE_DIR) / "e2e" / log,
                               path_ / log);
  }
}

LogDirectory::~LogDirectory() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

bool LogDirectory::HasReport() const { return std::filesystem::exists(path_ / "Dialsum.log"); }

std::string LogDirectory::MaskedReport() const {
  static const std::regex header("^(     Report Date: )(.{10})( +Time Of Report: )(.{8})");
  static const std::regex failure("^(\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d)");
  const std::string report = ReadAll(path_ / "Dialsum.log");
  std::string masked;
  std::size_t start = 0;
  while (start < report.size()) {
    std::size_t end = report.find('\n', start);
    end = end == std::string::npos ? report.size() : end + 1;
    std::string line = report.substr(start, end - start);
    std::smatch parts;
    if (std::regex_search(line, parts, header)) {
      line = parts[1].str() + MaskDigits(parts[2]) + parts[3].str() + MaskDigits(parts[4]) +
             parts.suffix().str();
    } else if (std::regex_search(line, parts, failure)) {
      line = MaskDigits(parts[1]) + parts.suffix().str();
    }
    masked += line;
    start = end;
  }
  return masked;
}

std::string Golden(std::string_view name, const std::string& actual) {
  const std::filesystem::path path = std::filesystem::path(DIALSUM_GOLDEN_DIR) / "e2e" / name;
  const char* rewrite = std::getenv("DIALSUM_REWRITE_GOLDEN");
  if (rewrite != nullptr && std::string_view(rewrite) == "1") {
    std::ofstream(path, std::ios::binary) << actual;
  }
  return ReadAll(path);
}

DetachedRun RunWithoutTerminal(const std::vector<std::string>& arguments,
                               const std::filesystem::path& directory) {
  const std::filesystem::path outputPath = directory / "stdout.txt";
  const std::filesystem::path errorsPath = directory / "stderr.txt";
  const std::string program = BuiltProgram("dialsum").string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    setsid();
    const int input = open("/dev/null", O_RDONLY);
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (input < 0 || output < 0 || errors < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  DetachedRun run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadAll(outputPath);
  run.errors = ReadAll(errorsPath);
  std::filesystem::remove(outputPath);
  std::filesystem::remove(errorsPath);
  return run;
}

}  // namespace e2e
