#pragma once
// What every benchmark program reports besides Google Benchmark's own table:
//   StepClock    per-step times of a stepping loop, as mean/p50/p99/max counters (ms), in the
//                thread's CPU time: on a machine shared with other builds the wall clock also
//                counts the time the step waited for a core;
//   PeakMemory   the kernel's resident high-water mark, reset before each size is built, so each
//                size reports its own peak and not the largest earlier one's;
//   Summary      ratio and figure lines worked out after the run from iteration runs or, under
//                --benchmark_report_aggregates_only, from the mean aggregates, printed after the
//                table and appended to $GRIMHOLD_BENCH_SUMMARY (one tab-separated line each) for
//                `make bench`'s table of all ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchreport {

// ---- per-step times ----

class StepClock {
 public:
  explicit StepClock(size_t expected = 0) { ms_.reserve(expected); }
  void Begin() { t0_ = NowMs(); }
  void End() { ms_.push_back(NowMs() - t0_); }
  static double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
  }
  // The q-quantile (nearest rank) of the steps so far.
  double Quantile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> v = ms_;
    size_t k = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
  }
  double Mean() const {
    double s = 0;
    for (double x : ms_) s += x;
    return ms_.empty() ? 0 : s / static_cast<double>(ms_.size());
  }
  double Max() const { return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end()); }
  // mean_ms, p50_ms, p99_ms, max_ms.
  void Report(benchmark::State& state) const {
    state.counters["mean_ms"] = Mean();
    state.counters["p50_ms"] = Quantile(0.50);
    state.counters["p99_ms"] = Quantile(0.99);
    state.counters["max_ms"] = Max();
  }

 private:
  double t0_ = 0;
  std::vector<double> ms_;
};

// The benchmark's loop with one step per iteration, timed step by step.
template <class Step>
void TimeSteps(benchmark::State& state, Step step) {
  StepClock clock(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    clock.Begin();
    step();
    clock.End();
  }
  clock.Report(state);
}

// ---- memory ----

// Resident kB of a /proc/self/status field ("VmHWM:", "VmRSS:").
inline double StatusMB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  std::string f = field;
  while (std::getline(in, line))
    if (line.rfind(f, 0) == 0) return std::stod(line.substr(f.size())) / 1024.0;
  return 0;
}

// Call before building a size: gives freed memory back to the kernel and restarts its
// high-water mark from what is resident now (writing 5 to clear_refs, Linux 4.0 and later).
class PeakMemory {
 public:
  PeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    baseMB_ = StatusMB("VmRSS:");
  }
  // peakMB: the high-water mark since construction; baseMB: what was resident before.
  void Report(benchmark::State& state) const {
    state.counters["peakMB"] = StatusMB("VmHWM:");
    state.counters["baseMB"] = baseMB_;
  }

 private:
  double baseMB_ = 0;
};

// ---- summary lines ----

struct RunData {
  std::string function, args;         // "BM_X", "5000"
  std::vector<double> realMs, cpuMs;  // one per repetition (iteration runs)
  double meanAggregateMs = -1, meanAggregateCpuMs = -1;
  std::map<std::string, double> counters;  // of the last repetition, or of the mean aggregate
  // The mean over the repetitions, of the CPU time or of the wall clock.
  double TimeMs(bool wall = false) const {
    const std::vector<double>& v = wall ? realMs : cpuMs;
    if (!v.empty()) {
      double s = 0;
      for (double x : v) s += x;
      return s / static_cast<double>(v.size());
    }
    return wall ? meanAggregateMs : meanAggregateCpuMs;
  }
  double Counter(const std::string& name) const {
    auto it = counters.find(name);
    return it == counters.end() ? -1 : it->second;
  }
};

struct Row {
  std::string what;
  double value = 0;
  std::string unit;    // "x", "ms", "MB", "events/s"
  double target = -1;  // upper bound when > 0 (lower bound when `atLeast`)
  bool atLeast = false;
};

using Results = std::map<std::string, RunData>;  // by run name without the aggregate suffix
using RowMaker = std::function<std::vector<Row>(const Results&)>;

inline double ToMs(const benchmark::BenchmarkReporter::Run& r, bool wall) {
  double t = wall ? r.GetAdjustedRealTime() : r.GetAdjustedCPUTime();
  switch (r.time_unit) {
    case benchmark::kNanosecond:
      return t * 1e-6;
    case benchmark::kMicrosecond:
      return t * 1e-3;
    case benchmark::kSecond:
      return t * 1e3;
    default:
      return t;
  }
}

// The console table as usual, then the rows.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter(std::string program, std::vector<RowMaker> makers, OutputOptions options)
      : ConsoleReporter(options), program_(std::move(program)), makers_(std::move(makers)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      RunData& d = results_[r.run_name.str()];
      d.function = r.run_name.function_name;
      d.args = r.run_name.args;
      bool iteration = r.run_type == Run::RT_Iteration;
      bool mean = r.run_type == Run::RT_Aggregate && r.aggregate_name == "mean";
      if (iteration) {
        d.realMs.push_back(ToMs(r, true));
        d.cpuMs.push_back(ToMs(r, false));
      }
      if (mean) {
        d.meanAggregateMs = ToMs(r, true);
        d.meanAggregateCpuMs = ToMs(r, false);
      }
      if (iteration || (mean && d.realMs.empty()))
        for (const auto& [name, c] : r.counters) d.counters[name] = c.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::vector<Row> rows;
    for (const RowMaker& m : makers_)
      for (Row& r : m(results_)) rows.push_back(std::move(r));
    if (rows.empty()) return;
    const char* path = std::getenv("GRIMHOLD_BENCH_SUMMARY");
    std::ofstream file;
    if (path && *path) file.open(path, std::ios::app);
    for (const Row& r : rows) {
      char value[64], target[64] = "";
      std::snprintf(value, sizeof value, r.unit == "x" ? "%.3f%s" : "%.2f %s", r.value,
                    r.unit.c_str());
      const char* verdict = "";
      if (r.target > 0) {
        std::snprintf(target, sizeof target, "%s %.2f%s", r.atLeast ? ">=" : "<=", r.target,
                      r.unit == "x" ? "x" : "");
        bool ok = r.atLeast ? r.value >= r.target : r.value <= r.target;
        verdict = ok ? "ok" : "OVER";
        if (r.atLeast && !ok) verdict = "UNDER";
      }
      GetOutputStream() << program_ << ": " << r.what << " = " << value
                        << (r.target > 0 ? std::string("  (target ") + target + ", " + verdict + ")"
                                         : std::string())
                        << "\n";
      if (file)
        file << program_ << "\t" << r.what << "\t" << value << "\t" << target << "\t" << verdict
             << "\n";
    }
    GetOutputStream() << std::flush;
  }

 private:
  std::string program_;
  std::vector<RowMaker> makers_;
  Results results_;
};

// Engine over raw for every argument set the two functions share, from their mean CPU times
// (`wall`: wall clock, for programs whose work waits on other threads or the network).
inline RowMaker RatioOf(std::string what, std::string engineFn, std::string rawFn,
                        double target = -1, bool wall = false) {
  return [=](const Results& res) {
    std::vector<Row> rows;
    for (const auto& [name, e] : res) {
      if (e.function != engineFn) continue;
      for (const auto& [name2, r] : res) {
        if (r.function != rawFn || r.args != e.args) continue;
        double a = e.TimeMs(wall), b = r.TimeMs(wall);
        if (a <= 0 || b <= 0) continue;
        std::string label = e.args.empty() ? what : what + " " + e.args;
        rows.push_back({label, a / b, "x", target});
      }
    }
    return rows;
  };
}

// One counter of every run of a function, with the run's arguments in the label.
inline RowMaker CounterOf(std::string what, std::string fn, std::string counter, std::string unit,
                          double target = -1, bool atLeast = false) {
  return [=](const Results& res) {
    std::vector<Row> rows;
    for (const auto& [name, d] : res) {
      if (d.function != fn) continue;
      double v = d.Counter(counter);
      if (v < 0) continue;
      std::string label = d.args.empty() ? what : what + " " + d.args;
      rows.push_back({label, v, unit, target, atLeast});
    }
    return rows;
  };
}

// The same rows, with a target on those whose label ends with `suffix` (one size of several).
inline RowMaker WithTarget(RowMaker maker, std::string suffix, double target) {
  return [=](const Results& res) {
    std::vector<Row> rows = maker(res);
    for (Row& r : rows)
      if (r.what.size() >= suffix.size() &&
          r.what.compare(r.what.size() - suffix.size(), suffix.size(), suffix) == 0)
        r.target = target;
    return rows;
  };
}

// Runs the registered benchmarks with the summary reporter. `defaults` are flags placed before
// the command line's, so the command line wins.
inline int Main(int argc, char** argv, const char* program, std::vector<RowMaker> makers,
                std::vector<std::string> defaults = {}) {
  std::vector<char*> args = {argv[0]};
  for (std::string& d : defaults) args.push_back(d.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  // The console options the library would pick for its own reporter: colour on a terminal
  // unless --benchmark_color says otherwise, tables with --benchmark_counters_tabular.
  bool color = isatty(STDOUT_FILENO) != 0, tabular = false;
  for (char* a : args) {
    std::string s = a;
    if (s.rfind("--benchmark_color=", 0) == 0) {
      std::string v = s.substr(18);
      color = v == "true" || v == "yes" || v == "1" || (v == "auto" && isatty(STDOUT_FILENO));
    }
    if (s.rfind("--benchmark_counters_tabular", 0) == 0)
      tabular =
          s == "--benchmark_counters_tabular" || s.substr(28) == "=true" || s.substr(28) == "=1";
  }
  int options = benchmark::ConsoleReporter::OO_None;
  if (color) options |= benchmark::ConsoleReporter::OO_Color;
  if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  SummaryReporter reporter(program, std::move(makers),
                           static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace benchreport
