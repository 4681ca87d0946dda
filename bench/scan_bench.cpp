// The batch program over generated usage logs, beside `grep -c` for the three opening keywords
// and `wc -l` on the same files, each a process of its own as a user would run it; a log of 200
// keys against one of 40 of the same size; the peak resident memory of the batch runs. All
// repetitions are interleaved at random, so that a slow spell of a shared machine falls on every
// contender alike, and the closing table gives each figure as min and median.
//
//   scan_bench --program=DIALSUM --generator=GEN_USAGE_LOG --logs=DIR [Google Benchmark options]
//
// The logs are generated into DIR once and kept there.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct UsageLog {
  const char* size;  // as gen_usage_log takes it
  int keys;
  fs::path Path(const fs::path& directory) const {
    return directory / ("bench-" + std::string(size) + "-" + std::to_string(keys) + ".log");
  }
};

constexpr UsageLog kSmall{"10M", 40};
constexpr UsageLog kSpeedLogs[] = {{"20M", 40}, {"200M", 40}, {"1G", 40}};
constexpr UsageLog kManyKeys{"200M", 200};
constexpr const char* kOutput = "scan_bench.out";

fs::path program;
fs::path generator;
fs::path logDirectory;

struct Outcome {
  double seconds = 0;
  bool ok = false;
};

// Runs the command in the log directory with standard input from /dev/null and standard output
// into a file: GNU grep stops at its first match when its output is /dev/null, and the batch
// program must see no terminal.
Outcome RunProcess(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, kOutput, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return outcome;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return outcome;
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

void Measure(benchmark::State& state, const std::vector<std::string>& command,
             const fs::path& log) {
  const double megabytes = static_cast<double>(fs::file_size(log)) / 1e6;
  double seconds = 0;
  for (auto _ : state) {
    const Outcome outcome = RunProcess(command);
    if (!outcome.ok) {
      state.SkipWithError("the command failed");
      break;
    }
    state.SetIterationTime(outcome.seconds);
    seconds += outcome.seconds;
    // The batch program appends its report: one report a run keeps the file small.
    fs::remove("Dialsum.log");
  }
  // Worked out here: the library's rates divide by the time of this process, not the child's.
  if (seconds > 0) {
    state.counters["MB/s"] = megabytes * static_cast<double>(state.iterations()) / seconds;
  }
}

// The peak resident memory of the batch program, as GNU time reads it. Not from this process's
// wait: a child spawned from here starts out with this process's peak, which an exec keeps.
void MeasureMemory(benchmark::State& state, const fs::path& log) {
  constexpr const char* kPeakFile = "scan_bench.peak";
  double peak = 0;
  for (auto _ : state) {
    const Outcome outcome = RunProcess(
        {"/usr/bin/time", "-f", "%M", "-o", kPeakFile, program.string(), log.filename().string()});
    if (!outcome.ok) {
      state.SkipWithError("the batch run under /usr/bin/time failed");
      break;
    }
    state.SetIterationTime(outcome.seconds);
    double kilobytes = 0;
    std::ifstream(kPeakFile) >> kilobytes;
    peak = std::max(peak, kilobytes / 1024.0);
    fs::remove("Dialsum.log");
  }
  fs::remove(kPeakFile);
  state.counters["peak_MB"] = peak;
}

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

double Maximum(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

std::string NameOf(std::string_view contender, const UsageLog& log) {
  return std::string(contender) + "/" + log.size + "/" + std::to_string(log.keys) + "keys";
}

benchmark::internal::Benchmark* Shaped(benchmark::internal::Benchmark* benchmark) {
  return benchmark->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->ComputeStatistics("min", Minimum)
      ->ComputeStatistics("max", Maximum)
      ->DisplayAggregatesOnly(true);
}

void Register(std::string_view contender, const UsageLog& log,
              std::vector<std::string> (*command)(const fs::path&)) {
  const fs::path path = log.Path(logDirectory);
  Shaped(benchmark::RegisterBenchmark(
      NameOf(contender, log).c_str(),
      [path, command](benchmark::State& state) { Measure(state, command(path), path); }));
}

// The memory is the same from run to run: a few runs tell it.
void RegisterMemory(const UsageLog& log) {
  const fs::path path = log.Path(logDirectory);
  Shaped(benchmark::RegisterBenchmark(NameOf("Memory", log).c_str(), [path](
                                                                         benchmark::State& state) {
    MeasureMemory(state, path);
  }))->Repetitions(3);
}

std::vector<std::string> BatchCommand(const fs::path& log) {
  return {program.string(), log.filename().string()};
}
std::vector<std::string> GrepCommand(const fs::path& log) {
  return {"grep", "-c", "-e", "Dialing", "-e", "Calling", "-e", "Fax started", log.string()};
}
std::vector<std::string> WcCommand(const fs::path& log) { return {"wc", "-l", log.string()}; }

// Keeps the min and median of every benchmark, and closes with the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.error_occurred) continue;
      Figures& figures = figures_[run.run_name.function_name];
      if (run.aggregate_name == "min") figures.minimum = run.GetAdjustedRealTime();
      if (run.aggregate_name == "median") figures.median = run.GetAdjustedRealTime();
      if (const auto peak = run.counters.find("peak_MB");
          run.aggregate_name == "max" && peak != run.counters.end()) {
        figures.peakMegabytes = peak->second;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-22s %18s %18s\n", "", "min", "median");
    for (const UsageLog& log : kSpeedLogs) {
      Ratio(std::string("batch / grep, ") + log.size, NameOf("Batch", log), NameOf("Grep", log));
      Ratio(std::string("batch / wc -l, ") + log.size, NameOf("Batch", log), NameOf("Wc", log));
    }
    Ratio(std::string("200 keys / 40, ") + kManyKeys.size, NameOf("Batch", kManyKeys),
          NameOf("Batch", {kManyKeys.size, 40}));
    for (const UsageLog& log : {kSmall, kSpeedLogs[2]}) {
      std::printf("peak resident memory of a batch run, %s: %.2f MB\n", log.size,
                  figures_[NameOf("Memory", log)].peakMegabytes);
    }
  }

 private:
  struct Figures {
    double minimum = 0;
    double median = 0;
    double peakMegabytes = 0;
  };

  void Ratio(const std::string& title, const std::string& numerator,
             const std::string& denominator) {
    const Figures& top = figures_[numerator];
    const Figures& bottom = figures_[denominator];
    if (bottom.minimum <= 0 || bottom.median <= 0) return;
    std::printf("%-22s %18.2f %18.2f\n", title.c_str(), top.minimum / bottom.minimum,
                top.median / bottom.median);
  }

  std::map<std::string, Figures> figures_;
};

// Reads the file once so that every contender finds it in the page cache.
void WarmCache(const fs::path& log) {
  std::ifstream in(log, std::ios::binary);
  std::vector<char> block(1 << 20);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
  }
}

bool Generate(const UsageLog& log) {
  const fs::path path = log.Path(logDirectory);
  if (fs::exists(path)) return true;
  const std::string command = "'" + generator.string() + "' --days 3650 --seed 1 --keys " +
                              std::to_string(log.keys) + " --size " + log.size + " --output '" +
                              path.string() + "'";
  std::cout << "generating " << path.string() << std::endl;
  return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--program=")) {
      program = fs::absolute(argument.substr(10));
    } else if (argument.starts_with("--generator=")) {
      generator = fs::absolute(argument.substr(12));
    } else if (argument.starts_with("--logs=")) {
      logDirectory = fs::absolute(argument.substr(7));
    } else {
      arguments.push_back(argv[i]);
    }
  }
  if (!fs::is_regular_file(program) || !fs::is_regular_file(generator) ||
      !fs::is_directory(logDirectory)) {
    std::cerr << "usage: scan_bench --program=DIALSUM --generator=GEN_USAGE_LOG --logs=DIR "
                 "[benchmark options]\n";
    return 2;
  }
  // Unless told otherwise: enough repetitions for a median, all of them interleaved.
  std::string repetitions = "--benchmark_repetitions=15";
  std::string interleaving = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), interleaving.data()});
  int benchmarkArgc = static_cast<int>(arguments.size());
  benchmark::Initialize(&benchmarkArgc, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data())) return 2;

  std::vector<UsageLog> logs{kSmall, kManyKeys};
  logs.insert(logs.end(), std::begin(kSpeedLogs), std::end(kSpeedLogs));
  for (const UsageLog& log : logs) {
    if (!Generate(log)) return 1;
  }
  fs::current_path(logDirectory);
  for (const UsageLog& log : logs) WarmCache(log.Path(logDirectory));

  for (const UsageLog& log : kSpeedLogs) {
    Register("Batch", log, BatchCommand);
    Register("Grep", log, GrepCommand);
    Register("Wc", log, WcCommand);
  }
  Register("Batch", kManyKeys, BatchCommand);
  RegisterMemory(kSmall);
  RegisterMemory(kSpeedLogs[2]);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove(kOutput);
  return 0;
}
