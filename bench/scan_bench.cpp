// The scan of a usage log in MB/s, beside `grep -c` for the three opening keywords and `wc -l`
// on the same file, all on a warm cache in the same run.
//
//   scan_bench --log=FILE [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/batch_scan.h"

namespace {

std::filesystem::path logPath;
std::string logName;
double logMegabytes = 0;

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

void ReportSpeed(benchmark::State& state) {
  state.counters["MB/s"] =
      benchmark::Counter(logMegabytes, benchmark::Counter::kIsIterationInvariantRate);
}

void Scan(benchmark::State& state) {
  std::int64_t calls = 0;
  for (auto _ : state) calls = bench::ScanLog(logName);
  state.counters["calls"] = static_cast<double>(calls);
  ReportSpeed(state);
}

// grep and wc write to a file: GNU grep stops at its first match when its output is /dev/null.
void RunCommand(benchmark::State& state, const std::string& command) {
  const std::string line = command + " '" + logName + "' > scan_bench.out";
  for (auto _ : state) {
    if (std::system(line.c_str()) != 0) state.SkipWithError(("failed: " + line).c_str());
  }
  std::filesystem::remove("scan_bench.out");
  ReportSpeed(state);
}

void GrepCount(benchmark::State& state) {
  RunCommand(state, "grep -c -e Dialing -e Calling -e 'Fax started'");
}

void WcLines(benchmark::State& state) { RunCommand(state, "wc -l"); }

void Register(const char* name, void (*run)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, run)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->MinTime(1.0)
      ->Repetitions(5)
      ->ComputeStatistics("min", Minimum)
      ->ReportAggregatesOnly(true);
}

// Reads the whole file once so that every contender finds it in the page cache.
void WarmCache() {
  std::ifstream in(logPath, std::ios::binary);
  std::vector<char> block(1 << 20);
  while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with("--log=")) {
      logPath = std::filesystem::absolute(argument.substr(6));
    } else {
      arguments.push_back(argv[i]);
    }
  }
  if (logPath.empty() || !std::filesystem::is_regular_file(logPath)) {
    std::cerr << "usage: scan_bench --log=FILE [benchmark options]\n";
    return 2;
  }
  int benchmarkArgc = static_cast<int>(arguments.size());
  benchmark::Initialize(&benchmarkArgc, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data())) return 2;

  logMegabytes = static_cast<double>(std::filesystem::file_size(logPath)) / 1e6;
  logName = logPath.filename().string();
  bench::EnterLogDirectory(logPath);
  WarmCache();
  std::cout << "usage log: " << logPath.string() << " (" << logMegabytes << " MB)\n";

  Register("Scan", Scan);
  Register("GrepCount", GrepCount);
  Register("WcLines", WcLines);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
