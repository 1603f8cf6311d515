#pragma once

// Small pieces shared by the benchmarks that measure the viewer from
// outside: percentiles, table cells and CPU rates read from /proc.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "proc_readings.h"

namespace vva::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The p-th percentile (0 to 1) of `values`, interpolated; NaN when empty.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const double rank = p * static_cast<double>(values.size() - 1);
  const auto lo = static_cast<std::size_t>(std::floor(rank));
  const auto hi = std::min(lo + 1, values.size() - 1);
  return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
}

// A table cell: `value` by the printf `format`, or a dash when unknown.
inline std::string Format(double value, const char* format) {
  if (std::isnan(value)) return "—";
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// CPU seconds a second of processes `pid` and `other_pid` over `seconds`,
// from their utime+stime; NaN for one that has gone.
inline void MeasureCpu(int pid, int other_pid, int seconds, double& program, double& other) {
  const double p0 = harness::CpuSeconds(pid).value_or(NAN);
  const double o0 = harness::CpuSeconds(other_pid).value_or(NAN);
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double elapsed = Seconds(Clock::now() - t0);
  program = (harness::CpuSeconds(pid).value_or(NAN) - p0) / elapsed;
  other = (harness::CpuSeconds(other_pid).value_or(NAN) - o0) / elapsed;
}

}  // namespace vva::bench
